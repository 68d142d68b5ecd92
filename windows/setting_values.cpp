#include "windows/setting_values.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"

namespace tdw::windows {

bool ParseStyleChange(const Value& v, LONG current, LONG& out) {
    if (v.IsInteger() || v.IsFloat()) {
        out = LONG(ValueToInteger(v));
        return true;
    }
    String t = ValueText(v);
    StringView s = t;
    char16_t op = 0;
    if (!s.empty() && (s[0] == u'+' || s[0] == u'-' || s[0] == u'^')) {
        op = s[0];
        s.remove_prefix(1);
    }
    if (ClassifyNumber(s, false, false, false) != TokenKind::Integer) return false;
    LONG n = LONG(TextToInteger(s));
    out = op == u'+' ? (current | n) : op == u'-' ? (current & ~n) : op == u'^' ? (current ^ n) : n;
    return true;
}

bool ParseOnOffToggle(Value** p, int count, int index, int& out) {
    out = -1;
    if (lib::ArgOmitted(p, count, index)) return true;
    String t = ValueText(Resolve(*p[index]));
    if (NamesEqual(t, u"On")) out = 1;
    else if (NamesEqual(t, u"Off")) out = 0;
    else if (NamesEqual(t, u"Toggle")) out = -1;
    else if (ClassifyNumber(t) == TokenKind::Integer) {
        int64_t n = TextToInteger(t);
        if (n != 1 && n != 0 && n != -1) return false;
        out = int(n);
    } else return false;
    return true;
}

}  // namespace tdw::windows
