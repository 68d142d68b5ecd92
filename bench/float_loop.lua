local x = 0.0
for i = 1, 2000000 do
    x = x + i * 0.5 / (i + 1.0)
end
print(string.format("%.3f", x))
