class Vec:
    def __init__(self, x, y):
        self.x = x
        self.y = y
    def add(self, o):
        return Vec(self.x + o.x, self.y + o.y)
    def dot(self, o):
        return self.x * o.x + self.y * o.y

acc = Vec(0, 0)
d = 0
for i in range(1, 200001):
    v = Vec(i, 1)
    acc = acc.add(v)
    d = (d + acc.dot(v)) % 1000003
print(acc.x, acc.y, d)
