local Vec = {}
Vec.__index = Vec
function Vec.new(x, y) return setmetatable({x = x, y = y}, Vec) end
function Vec:add(o) return Vec.new(self.x + o.x, self.y + o.y) end
function Vec:dot(o) return self.x * o.x + self.y * o.y end
local acc = Vec.new(0, 0)
local d = 0
for i = 1, 200000 do
    local v = Vec.new(i, 1)
    acc = acc:add(v)
    d = (d + acc:dot(v)) % 1000003
end
print(acc.x .. " " .. acc.y .. " " .. d)
