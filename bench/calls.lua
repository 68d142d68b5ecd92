local function fib(n)
    if n < 2 then return n end
    return fib(n - 1) + fib(n - 2)
end
local function makeCounter()
    local count = 0
    return function() count = count + 1; return count end
end
local r = fib(25)
local c = makeCounter()
for _ = 1, 300000 do c() end
print(r .. " " .. c())
