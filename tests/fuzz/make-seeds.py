#!/usr/bin/env python3
"""Builds the starting seeds of the fuzz targets that do not read whole files, from the
test scripts and fixtures of the tree (the script targets take those files as they are):

  tests/fuzz/make-seeds.py regex|text_decode OUTDIR

regex: every RegExMatch / RegExReplace / ~= call with literal arguments found in the test
scripts, the shared acceptance cases, the benchmarks and the payload, as a fuzz input
(control byte, pattern NUL subject NUL replacement), plus a few engine features that the
scripts do not show.

text_decode: texts of the tree (test scripts with Chinese and emoji, mixed line ends)
encoded as each file encoding, with and without a byte-order mark, a few of them longer
than the streams' 8 KB buffer."""
import hashlib, re, sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT_DIRS = [ROOT / "tests" / "scripts", Path("/work/shared/acceptance"), ROOT / "bench", ROOT / "payload"]
LIT = r'"((?:[^"`\n]|`.)*)"'
CALL = re.compile(r'RegEx(Match|Replace)\(\s*' + LIT + r'\s*,\s*' + LIT + r'(?:\s*,\s*' + LIT + r')?')
OPERATOR = re.compile(LIT + r'\s*~=\s*' + LIT)
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "a": "\a", "b": "\b", "f": "\f", "v": "\v", "s": " "}

EXTRA = [  # (pattern, subject, replacement)
    ("(?C1)a(?C2)b", "xab", "$0"), ("C)a+b", "aaab", "<$0>"), ("(*MARK:m)a|(*MARK:n)b", "b", "$U0"),
    ("(?<n>a)|(?<n>b)", "b", "${n}"), ("J)(?<x>a)|(?<x>b)", "ab", "${X}"), ("a\\Kb", "ab", "[$0]"),
    ("(?=a\\K)", "aaa", "-"), ("\\p{Lu}+", "abCDe", "$L0"), ("^(a|b\\1)+$", "abab", ""), ("(?R)?x", "xxx", "$1"),
    ("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$9${10}"), ("S)\\d+", "a1b22", "#"), ("x)a # c\n b", "ab", "$$"),
    ("`a)a$", "a\u2028", "!"), ("\r\n)^", "a\r\nb", ">"), ("(a*)*b", "a" * 30, "x"), (".", "a\U0001F600b", "[$0]"),
    ("(?i)straße", "STRASSE", "$T0"), ("[[:alpha:]]+", "\u00e9t\u00e9", "$U0"), ("(?|(a)|(b))", "ab", "$1"),
]


def unescape(text):
    return re.sub(r"`(.)", lambda m: ESCAPES.get(m.group(1).lower(), m.group(1)), text)


def triples():
    for d in SCRIPT_DIRS:
        for path in sorted(d.rglob("*.tdw")):
            text = path.read_text(encoding="utf-8", errors="replace")
            for m in CALL.finditer(text):
                subject, pattern, replacement = unescape(m.group(2)), unescape(m.group(3)), m.group(4)
                yield pattern, subject, unescape(replacement) if replacement is not None else ""
            for m in OPERATOR.finditer(text):
                yield unescape(m.group(2)), unescape(m.group(1)), ""
    yield from EXTRA


# Indices into text_decode.cpp's kEncodings.
TEXT_ENCODINGS = [(0, "utf-8", b""), (0, "utf-8", b"\xef\xbb\xbf"), (1, "utf-8", b""), (2, "utf-16-le", b"\xff\xfe"),
                  (3, "utf-16-le", b""), (2, "utf-8", b"\xef\xbb\xbf"), (0, "utf-16-le", b"\xff\xfe"),
                  (5, "cp1252", b""), (6, "cp437", b""), (8, "cp866", b""), (16, "ascii", b"")]


def text_seeds():
    texts = ["a\r\nb\rc\nd\r", "\u4e2d\u6587 \U0001F600 caf\u00e9\r\n", "\r", "\n\n\r\r\n", ""]
    for d in SCRIPT_DIRS:
        for path in sorted(d.rglob("*.tdw"))[:400:40]:
            texts.append(path.read_text(encoding="utf-8", errors="replace")[:1500])
    long_line = ("x" * 8189) + "\r\n\u00e9\U0001F600\r\n"  # the CR LF and a pair straddle the 8 KB refill
    seeds = []
    for i, text in enumerate(texts):
        for index, codec, bom in TEXT_ENCODINGS:
            body = bom + text.encode(codec, errors="replace")
            seeds.append(bytes([index, i % 4]) + body)
    for index, codec, bom in TEXT_ENCODINGS[:5]:
        seeds.append(bytes([index, 1]) + bom + long_line.encode(codec))
    return seeds


def main():
    target, out = sys.argv[1], Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    if target == "text_decode":
        seeds = set(text_seeds())
        for data in seeds:
            (out / hashlib.sha1(data).hexdigest()).write_bytes(data)
        print(f"{len(seeds)} text_decode seeds in {out}")
        return
    if target != "regex":
        sys.exit("seeds are generated for regex and text_decode; the script targets use the .tdw files")
    seen = set()
    for i, (pattern, subject, replacement) in enumerate(triples()):
        body = "\0".join([pattern, subject, replacement]).encode("utf-8", "surrogatepass")
        data = bytes([0x19 | (i % 4) << 5]) + body  # start 0, all matches, each callout answer
        if data in seen:
            continue
        seen.add(data)
        (out / hashlib.sha1(data).hexdigest()).write_bytes(data)
    print(f"{len(seen)} regex seeds in {out}")


if __name__ == "__main__":
    main()
