# The same one-pass, character-driven reader as the language version.
import os, re

END = re.compile(r"[\]\},\s]|$")


def is_int(s):
    return re.fullmatch(r"\s*[+-]?(0[xX][0-9a-fA-F]+|\d+)\s*", s) is not None


def is_float(s):
    return re.fullmatch(r"\s*[+-]?(\d+\.\d*|\.\d+|\d+)([eE][+-]?\d+)?\s*", s) is not None and not is_int(s)


def jxon_load(src):
    key, is_key = "", False
    tree = []
    stack = [tree]
    is_arr = {id(tree): 1}
    nxt = '"{[01234567890-tfn'
    pos = 0
    n = len(src)
    while pos < n:
        ch = src[pos]
        pos += 1
        if ch in " \t\n\r":
            continue
        if ch not in nxt:
            pass  # the diagnostic is composed and unused in the reader too
        obj = stack[0]
        is_array = isinstance(obj, list)
        i = "{[".find(ch) + 1 if ch in "{[" else 0
        if i:
            val = {} if i == 1 else []
            if is_array:
                obj.append(val)
            else:
                obj[key] = val
            stack.insert(0, val)
            is_key = ch == "{"
            is_arr[id(val)] = not is_key
            nxt = '"' + ("}" if is_key else "{[]0123456789-tfn")
        elif ch in "}]":
            stack.pop(0)
            nxt = "" if stack[0] is tree else (",]" if is_arr[id(stack[0])] else ",}")
        elif ch in ",:":
            is_key = (not is_array) and ch == ","
            nxt = '"' if is_key else '"{[0123456789-tfn'
        else:
            if ch == '"':
                i = pos - 1
                val = None
                while True:
                    i = src.find('"', i + 1)
                    if i < 0:
                        break
                    val = src[pos:i].replace("\\\\", "\\u005C")
                    if not val.endswith("\\"):
                        break
                if i < 0:
                    pos -= 1
                    nxt = "'"
                    continue
                pos = i + 1
                for a, b in (("\\/", "/"), ('\\"', '"'), ("\\b", "\b"), ("\\f", "\f"), ("\\n", "\n"), ("\\r", "\r"), ("\\t", "\t")):
                    val = val.replace(a, b)
                j = -1
                bad = False
                while True:
                    j = val.find("\\", j + 1)
                    if j < 0:
                        break
                    if val[j + 1:j + 2] != "u":
                        bad = True
                        break
                    code = int(val[j + 2:j + 6], 16)
                    if code < 0x100:
                        val = val[:j] + chr(code) + val[j + 6:]
                if bad:
                    continue
                if is_key:
                    key = val
                    nxt = ":"
                    continue
            else:
                m = END.search(src, pos - 1)
                val = src[pos - 1:m.start()]
                if is_int(val):
                    val = int(val, 0) if "x" in val.lower() else int(val)
                elif is_float(val):
                    val = float(val)
                elif val in ("true", "false"):
                    val = 1 if val == "true" else 0
                elif val == "null":
                    val = ""
                pos = m.start()
            if is_array:
                obj.append(val)
            else:
                obj[key] = val
            nxt = "" if obj is tree else (",]" if is_array else ",}")
    return tree[0]


with open(os.environ["TDW_BENCH_DOC"], encoding="utf-8") as f:
    doc = jxon_load(f.read())
total = sum(len(e["title"]) for lst in doc for e in lst["content"])
print(len(doc), total)
