parts = []
for i in range(1, 200001):
    parts.append("ab" + str(i) + ",")
s = "".join(parts)
n = 0
pos = 0
while True:
    pos = s.find("99,", pos)
    if pos < 0:
        break
    n += 1
    pos += 3
t = s.replace("ab", "x")
u = []
for i in range(1, 20001):
    u.append(s[i * 7 - 1:i * 7 - 1 + 5])
u = "".join(u)
print(len(s), n, len(t), len(u))
