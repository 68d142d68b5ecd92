local arr = {}
for i = 1, 200000 do arr[#arr + 1] = i * 2 end
local sum = 0
for _, v in ipairs(arr) do sum = sum + v end
for i = 1, #arr do sum = sum + arr[i] end
local m = {}
local seed = 12345
for i = 1, 100000 do
    seed = (seed * 1103515245 + 12345) % 2147483648
    m["k" .. seed] = i
end
for i = 1, 100000 do m[i] = i end
local hits = 0
for i = 1, 100000 do
    if m[i] ~= nil then hits = hits + m[i] end
end
local cnt = 0
for k, v in pairs(m) do cnt = cnt + 1 end
print(sum .. " " .. hits .. " " .. cnt)
