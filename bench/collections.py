arr = []
for i in range(1, 200001):
    arr.append(i * 2)
s = 0
for v in arr:
    s += v
for i in range(len(arr)):
    s += arr[i]
m = {}
seed = 12345
for i in range(1, 100001):
    seed = (seed * 1103515245 + 12345) % 2147483648
    m["k" + str(seed)] = i
for i in range(1, 100001):
    m[i] = i
hits = 0
for i in range(1, 100001):
    if i in m:
        hits += m[i]
cnt = 0
for k, v in m.items():
    cnt += 1
print(s, hits, cnt)
