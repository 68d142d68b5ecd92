def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)

def make_counter():
    count = 0
    def inc():
        nonlocal count
        count += 1
        return count
    return inc

r = fib(25)
c = make_counter()
for _ in range(300000):
    c()
print(r, c())
