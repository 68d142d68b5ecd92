#!/usr/bin/env python3
"""Writes the JSON document the json benchmark reads: hot lists like the viewer's, about 1 MB."""
import json, random, sys

rng = random.Random(7)
words = ["alpha", "beta", "gamma", "delta", "热点", "新闻", "科技", "体育", "quote\"d", "tab\tbed", "slash/ed"]
doc = []
for n in range(25):
    content = []
    for i in range(220):
        title = " ".join(rng.choice(words) for _ in range(6)) + f" #{i}"
        content.append({"title": title, "href": f"https://example.com/{n}/{i}?q={rng.randint(0, 99999)}",
                        "rank": i + 1, "score": round(rng.random() * 1000, 3), "hot": rng.random() < 0.5,
                        "extra": None})
    doc.append({"hot_name": f"list{n}", "content": content})
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(doc, f, ensure_ascii=False, indent=1)
