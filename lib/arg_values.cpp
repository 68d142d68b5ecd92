#include "lib/arg_values.h"
#include "exec/number_text.h"
#include "exec/var.h"
#include "objects/value_util.h"

namespace tdw::lib {

const Value& ArgValue(const Value& v) { return v.IsVariable() ? v.variable()->Resolve()->value : v; }

StringView ArgText(const Value& v, String& scratch) {
    switch (v.kind()) {
    case TokenKind::String: return v.text();
    case TokenKind::Integer: scratch = IntegerToString(v.integer()); return scratch;
    case TokenKind::Float: scratch = FloatToString(v.flt()); return scratch;
    case TokenKind::Variable: return ArgText(v.variable()->Resolve()->value, scratch);
    default: return {};
    }
}

TokenKind ArgNumberKind(const Value& v) {
    switch (v.kind()) {
    case TokenKind::Integer: return TokenKind::Integer;
    case TokenKind::Float: return TokenKind::Float;
    case TokenKind::String: return ClassifyNumber(v.text(), true, false, true);
    case TokenKind::Variable: return ArgNumberKind(v.variable()->Resolve()->value);
    default: return TokenKind::String;
    }
}

int64_t ArgInteger(const Value& v) {
    switch (v.kind()) {
    case TokenKind::Integer: return v.integer();
    case TokenKind::Float: {
        double f = v.flt();
        // Out-of-range and NaN floats have no integer value; give the nearest limit.
        if (!(f == f)) return 0;
        if (f >= 9223372036854775807.0) return INT64_MAX;
        if (f <= -9223372036854775808.0) return INT64_MIN;
        return int64_t(f);
    }
    case TokenKind::String: return TextToInteger(v.text());
    case TokenKind::Variable: return ArgInteger(v.variable()->Resolve()->value);
    default: return 0;
    }
}

double ArgFloat(const Value& v) {
    switch (v.kind()) {
    case TokenKind::Integer: return double(v.integer());
    case TokenKind::Float: return v.flt();
    case TokenKind::String: return TextToFloat(v.text());
    case TokenKind::Variable: return ArgFloat(v.variable()->Resolve()->value);
    default: return 0;
    }
}

bool ArgToNumber(const Value& v, Value& out) {
    switch (ArgNumberKind(v)) {
    case TokenKind::Integer: out = Value(ArgInteger(v)); return true;
    case TokenKind::Float: out = Value(ArgFloat(v)); return true;
    default: return false;
    }
}

}  // namespace tdw::lib

namespace tdw::lib {

void RaiseArgTypeError(ResultToken& result, int oneBasedIndex, StringView expected, const Value& actual) {
    Raise(result, ThrowParamRequires(oneBasedIndex, expected, actual));
}

bool TextArg(ResultToken& result, Value** params, int count, int index, String& scratch, StringView& out) {
    if (ArgOmitted(params, count, index)) {
        out = {};
        return true;
    }
    const Value& v = *params[index];
    const Value& held = ArgValue(v);
    if (held.IsObject()) {
        RaiseArgTypeError(result, index + 1, u"String", held);
        return false;
    }
    out = ArgText(held, scratch);
    return true;
}

bool IntegerArg(ResultToken& result, Value** params, int count, int index, int64_t& out) {
    if (ArgOmitted(params, count, index)) return true;
    const Value& v = *params[index];
    if (ArgNumberKind(v) == TokenKind::String) {
        RaiseArgTypeError(result, index + 1, u"Integer", ArgValue(v));
        return false;
    }
    out = ArgInteger(v);
    return true;
}

bool NumberArg(ResultToken& result, Value** params, int count, int index, Value& out) {
    Value omitted = Value::Omitted();
    const Value& v = index < count ? *params[index] : omitted;
    if (ArgToNumber(v, out)) return true;
    RaiseArgTypeError(result, index + 1, u"Number", ArgValue(v));
    return false;
}

}  // namespace tdw::lib
