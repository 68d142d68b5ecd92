import re
n = 0
total = 0
for i in range(1, 100001):
    line = "user" + str(i) + "@host" + str(i % 97) + ".example.com id=" + str(i * 7)
    m = re.search(r"(\w+)@(\w+)\.example\.com id=(\d+)", line)
    if m:
        n += 1
        total += int(m.group(3))
s = re.sub(r"(\w+)", r"<\1>", "aaa bbb ccc ddd eee fff")
print(n, total, s)
