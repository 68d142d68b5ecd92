local parts = {}
for i = 1, 200000 do parts[#parts + 1] = "ab" .. i .. "," end
local s = table.concat(parts)
local n, pos = 0, 1
while true do
    local a = string.find(s, "99,", pos, true)
    if not a then break end
    n = n + 1
    pos = a + 3
end
local t = string.gsub(s, "ab", "x")
local u = {}
for i = 1, 20000 do u[#u + 1] = string.sub(s, i * 7, i * 7 + 4) end
u = table.concat(u)
print(#s .. " " .. n .. " " .. #t .. " " .. #u)
