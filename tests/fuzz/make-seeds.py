#!/usr/bin/env python3
"""Builds the starting seeds of the fuzz targets that do not read whole files, from the
test scripts and fixtures of the tree (the script targets take those files as they are):

  tests/fuzz/make-seeds.py regex OUTDIR

regex: every RegExMatch / RegExReplace / ~= call with literal arguments found in the test
scripts, the shared acceptance cases, the benchmarks and the payload, as a fuzz input
(control byte, pattern NUL subject NUL replacement), plus a few engine features that the
scripts do not show."""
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


def main():
    target, out = sys.argv[1], Path(sys.argv[2])
    if target != "regex":
        sys.exit("only the regex seeds are generated; the script targets use the .tdw files")
    out.mkdir(parents=True, exist_ok=True)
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
