-- Lua has no regular expressions; its patterns do the same match here.
local n, total = 0, 0
for i = 1, 100000 do
    local line = "user" .. i .. "@host" .. (i % 97) .. ".example.com id=" .. (i * 7)
    local a, b, c = string.match(line, "(%w+)@(%w+)%.example%.com id=(%d+)")
    if a then n = n + 1; total = total + tonumber(c) end
end
local s = string.gsub("aaa bbb ccc ddd eee fff", "(%w+)", "<%1>")
print(n .. " " .. total .. " " .. s)
