x = 0.0
for i in range(1, 2000001):
    x = x + i * 0.5 / (i + 1.0)
print(round(x, 3))
