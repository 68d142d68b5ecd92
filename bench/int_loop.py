s = 0
i = 0
while i < 3000000:
    s = s + i * 2 - (i // 3)
    i += 1
print(s)
