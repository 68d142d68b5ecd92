/*
 * Evaluates the unary and binary expression operators on Values. BinaryOperation settles object
 * equality, concatenation and the class test first, then classifies both operands with NumKind and
 * takes a text, integer or float path. Numeric strings are converted only once classified. A
 * failing operator raises its error, returns that result and leaves out untouched.
 */
#include "exec/operators.h"

#include <cmath>

#include "exec/errors.h"
#include "exec/error_report.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "loader/expr.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw {

// The view points into v or into buf, so both must outlive it, and buf needs kNumberBufferSize
// characters. Objects and other kinds give an empty view, which is why callers deal with objects
// beforehand.
StringView TextOfValue(const Value& v, char16_t* buf) {
    switch (v.kind()) {
    case TokenKind::String: return v.text();
    case TokenKind::Integer: return StringView(buf, FormatInteger(v.integer(), buf));
    case TokenKind::Float: return StringView(buf, FormatFloat(v.flt(), buf));
    default: return StringView();
    }
}

// The value must already hold a text block. Appending uses the block's spare room when TryAppend
// accepts it and otherwise moves the text to a larger block.
void AppendInPlace(Value& text, StringView more) {
    TextBlock* blk = text.block();
    if (blk->TryAppend(more)) return;
    size_t len = blk->length;
    // Reserves at least the current length again, so repeated appends copy rarely. With 100
    // characters and 10 more, extra is 110: the new text takes 110 of 210 and 100 stay spare.
    size_t extra = more.size() + (len < 64 ? 64 : len);
    TextBlock* nb;
    try {
        nb = TextBlock::Make(blk->View(), extra);
    } catch (...) {
        text = Value();  // a variable whose text cannot grow is left empty
        throw;
    }
    // The old block is still owned by text here, so more may be a view into it; it is replaced
    // only afterwards.
    nb->TryAppend(more);
    text = Value::AdoptText(nb);
}

namespace {

// String as the result means "not usable as a number", which also covers objects and omitted
// values. AsInt and AsFloat rely on this check having passed.
TokenKind NumKind(const Value& v) {
    if (v.IsInteger() || v.IsFloat()) return v.kind();
    if (v.IsString()) return ClassifyNumber(v.text(), true, false, true);
    return TokenKind::String;
}

int64_t AsInt(const Value& v) {
    if (v.IsInteger()) return v.integer();
    if (v.IsFloat()) return int64_t(v.flt());
    return TextToInteger(v.text());
}
double AsFloat(const Value& v) {
    if (v.IsFloat()) return v.flt();
    if (v.IsInteger()) return double(v.integer());
    return TextToFloat(v.text());
}

ExecResult EvalError() { return ReportError(ErrorClass::Error, u"Error evaluating expression.", {}, ExecResult::Fail); }
ExecResult DivZero() { return ReportError(ErrorClass::ZeroDivisionError, u"Divide by zero.", {}, ExecResult::Fail); }

// Power of integers by repeated squaring (wrapping).
int64_t IntPow(int64_t base, int64_t exp) {
    // Unsigned, because signed overflow would be undefined. For 3 to the power 5 the result goes
    // 1, 3, 3, 243 while b goes 3, 9, 81. The exponent must not be negative; the caller handles
    // that case itself.
    uint64_t result = 1, b = uint64_t(base);
    while (exp > 0) {
        if (exp & 1) result *= b;
        b *= b;
        exp >>= 1;
    }
    return int64_t(result);
}

}  // namespace

ExecResult Concatenate(const Value& a, const Value& b, Value& out) {
    if (a.IsObject()) return ThrowTypeError(u"String", a);
    if (b.IsObject()) return ThrowTypeError(u"String", b);
    char16_t ba[kNumberBufferSize], bb[kNumberBufferSize];
    StringView x = TextOfValue(a, ba), y = TextOfValue(b, bb);
    TextBlock* blk = TextBlock::Make(x, y.size());
    blk->TryAppend(y);
    out = Value::AdoptText(blk);
    return ExecResult::Ok;
}

ExecResult IsOperation(const Value& value, const Value& cls, Value& out) {
    Object* c = cls.IsObject() ? AsObject(cls.object()) : nullptr;
    Object* proto = nullptr;
    if (c) {
        // A plain own Prototype value is taken directly. An entry with accessors is left to the
        // Invoke below.
        PropEntry* e = c->FindOwn(u"Prototype");
        if (e && !e->prop && e->value.IsObject()) proto = AsObject(e->value.object());
        if (!proto) {
            // A Prototype reached through the chain (a subclass object without its own).
            ResultToken r;
            Value self = cls;
            if (c->Invoke(r, kInvokeGet, u"Prototype", self, nullptr, 0) == ExecResult::Ok && r.value.IsObject())
                proto = AsObject(r.value.object());
        }
    }
    if (!proto) return ThrowTypeError(u"Object", cls);
    // An object starts at its base, so a prototype is not an instance of itself. Other values
    // start at the prototype for their type, which does count.
    IObject* base;
    if (value.IsObject()) base = value.object()->GetBase();
    else base = PrototypeForValue(value);
    bool found = false;
    for (IObject* b = base; b; b = b->GetBase())
        if (b == proto) {
            found = true;
            break;
        }
    out = Value(int64_t(found ? 1 : 0));
    return ExecResult::Ok;
}

ExecResult BinaryOperation(int sym, const Value& a, const Value& b, Value& out) {
    bool equality = sym == SYM_EQUAL || sym == SYM_EQUALCASE || sym == SYM_NOTEQUAL || sym == SYM_NOTEQUALCASE;
    // Objects compare by identity, and an object never equals a non-object. This must precede
    // classification, which would treat objects as text.
    if (equality && (a.IsObject() || b.IsObject())) {
        bool same = a.IsObject() && b.IsObject() && a.object() == b.object();
        if (sym == SYM_NOTEQUAL || sym == SYM_NOTEQUALCASE) same = !same;
        out = Value(int64_t(same));
        return ExecResult::Ok;
    }
    if (sym == SYM_CONCAT) return Concatenate(a, b, out);
    if (sym == SYM_IS) return IsOperation(a, b, out);

    TokenKind ka = NumKind(a), kb = NumKind(b);
    bool text = ka == TokenKind::String || kb == TokenKind::String;
    // Two numeric strings compare as text, so "1.0" and "1" differ, but "1.0" equals the integer 1
    // because one side is a real number.
    if (equality && !text && !(a.IsNumber() || b.IsNumber())) text = true;
    if (text) {
        if (equality) {
            char16_t ba[kNumberBufferSize], bb[kNumberBufferSize];
            StringView x = TextOfValue(a, ba), y = TextOfValue(b, bb);
            // Whole texts, length-aware: a NUL is an ordinary character.
            bool eq = (sym == SYM_EQUAL || sym == SYM_NOTEQUAL) ? EqualsNoCase(x, y) : x == y;
            if (sym == SYM_NOTEQUAL || sym == SYM_NOTEQUALCASE) eq = !eq;
            out = Value(int64_t(eq));
            return ExecResult::Ok;
        }
        return ThrowTypeError(u"Number", ka == TokenKind::String ? a : b);
    }
    // Division goes the float way even for two integers: 6 / 3 gives 2.0.
    bool useFloat = ka == TokenKind::Float || kb == TokenKind::Float || sym == SYM_DIV;
    if (!useFloat) {
        int64_t x = AsInt(a), y = AsInt(b);
        switch (sym) {
        case SYM_EQUAL:
        case SYM_EQUALCASE: out = Value(int64_t(x == y)); return ExecResult::Ok;
        case SYM_NOTEQUAL:
        case SYM_NOTEQUALCASE: out = Value(int64_t(x != y)); return ExecResult::Ok;
        case SYM_LT: out = Value(int64_t(x < y)); return ExecResult::Ok;
        case SYM_GT: out = Value(int64_t(x > y)); return ExecResult::Ok;
        case SYM_LTOE: out = Value(int64_t(x <= y)); return ExecResult::Ok;
        case SYM_GTOE: out = Value(int64_t(x >= y)); return ExecResult::Ok;
        // Addition, subtraction and multiplication go through uint64_t so that overflow wraps
        // instead of being undefined.
        case SYM_ADD: out = Value(int64_t(uint64_t(x) + uint64_t(y))); return ExecResult::Ok;
        case SYM_SUB: out = Value(int64_t(uint64_t(x) - uint64_t(y))); return ExecResult::Ok;
        case SYM_MUL: out = Value(int64_t(uint64_t(x) * uint64_t(y))); return ExecResult::Ok;
        case SYM_FLOORDIV:
            if (y == 0) return DivZero();
            // The smallest int64_t divided by -1 overflows and can trap, so this divisor negates
            // with wrapping. Other quotients truncate toward zero: -7 by 2 gives -3.
            if (y == -1) out = Value(int64_t(0 - uint64_t(x)));
            else out = Value(x / y);
            return ExecResult::Ok;
        case SYM_BITAND: out = Value(x & y); return ExecResult::Ok;
        case SYM_BITOR: out = Value(x | y); return ExecResult::Ok;
        case SYM_BITXOR: out = Value(x ^ y); return ExecResult::Ok;
        case SYM_SHL:
            // C++ leaves shifts of a 64-bit value by a negative count or by 64 and more undefined,
            // so they are refused.
            if (y < 0 || y > 63) return EvalError();
            out = Value(int64_t(uint64_t(x) << y));
            return ExecResult::Ok;
        case SYM_SHR:
            if (y < 0 || y > 63) return EvalError();
            out = Value(x >> y);
            return ExecResult::Ok;
        case SYM_POWER:
            if (y >= 0) {
                if (x == 0 && y == 0) return EvalError();
                out = Value(IntPow(x, y));
                return ExecResult::Ok;
            }
            if (x == 0) return DivZero();
            {
                // A negative exponent gives a float. The power is taken of the magnitude and an
                // odd exponent restores the sign: -2 to the power -3 is 0.125, then -0.125.
                double r = std::pow(std::fabs(double(x)), double(y));
                if (x < 0 && (y & 1)) r = -r;
                out = Value(r);
            }
            return ExecResult::Ok;
        default: return EvalError();
        }
    }
    double x = AsFloat(a), y = AsFloat(b);
    switch (sym) {
    case SYM_EQUAL:
    case SYM_EQUALCASE: out = Value(int64_t(x == y)); return ExecResult::Ok;
    case SYM_NOTEQUAL:
    case SYM_NOTEQUALCASE: out = Value(int64_t(x != y)); return ExecResult::Ok;
    case SYM_LT: out = Value(int64_t(x < y)); return ExecResult::Ok;
    case SYM_GT: out = Value(int64_t(x > y)); return ExecResult::Ok;
    case SYM_LTOE: out = Value(int64_t(x <= y)); return ExecResult::Ok;
    case SYM_GTOE: out = Value(int64_t(x >= y)); return ExecResult::Ok;
    case SYM_ADD: out = Value(x + y); return ExecResult::Ok;
    case SYM_SUB: out = Value(x - y); return ExecResult::Ok;
    case SYM_MUL: out = Value(x * y); return ExecResult::Ok;
    case SYM_DIV:
        if (y == 0.0) return DivZero();
        out = Value(x / y);
        return ExecResult::Ok;
    case SYM_POWER:
        if (x == 0.0 && y < 0) return DivZero();
        if (x == 0.0 && y == 0.0) return EvalError();
        // A negative base has a real result only for a whole exponent. The magnitude is raised and
        // negated for odd exponents: -2.0 to the power 3.0 gives 8, then -8.
        if (x < 0) {
            if (y != std::floor(y)) return EvalError();
            double r = std::pow(-x, y);
            // fmod keeps the sign of y and gives -1 for -3, so the test is against zero rather
            // than 1.
            if (std::fmod(y, 2.0) != 0.0) r = -r;
            out = Value(r);
            return ExecResult::Ok;
        }
        out = Value(std::pow(x, y));
        return ExecResult::Ok;
    // These operators take integers only; a float is refused even when whole, and the error names
    // the left operand if both are floats.
    case SYM_FLOORDIV:
    case SYM_BITAND:
    case SYM_BITOR:
    case SYM_BITXOR:
    case SYM_SHL:
    case SYM_SHR: return ThrowTypeError(u"Integer", ka == TokenKind::Float ? a : b);
    default: return EvalError();
    }
}

ExecResult UnaryOperation(int sym, const Value& a, Value& out) {
    switch (sym) {
    case SYM_NOT:
    case SYM_LOWNOT: out = Value(int64_t(a.IsOmitted() ? 0 : !ValueTruth(a))); return ExecResult::Ok;
    case SYM_NEGATE:
    case SYM_PLUS: {
        TokenKind k = NumKind(a);
        if (k == TokenKind::String) return ThrowTypeError(u"Number", a);
        if (k == TokenKind::Integer) {
            int64_t v = AsInt(a);
            // Negating through uint64_t wraps the smallest int64_t to itself.
            out = Value(sym == SYM_NEGATE ? int64_t(0 - uint64_t(v)) : v);
        } else {
            double v = AsFloat(a);
            out = Value(sym == SYM_NEGATE ? -v : v);
        }
        return ExecResult::Ok;
    }
    case SYM_BITNOT: {
        TokenKind k = NumKind(a);
        if (k != TokenKind::Integer) return ThrowTypeError(u"Integer", a);
        out = Value(~AsInt(a));
        return ExecResult::Ok;
    }
    default: return EvalError();
    }
}

// Adds delta while keeping the number's kind: an integer or integer text stays an integer, a float
// stays a float.
ExecResult StepNumber(const Value& v, int delta, Value& out) {
    TokenKind k = NumKind(v);
    if (k == TokenKind::String) return ThrowTypeError(u"Number", v);
    // A negative delta is sign-extended before the unsigned addition, so 5 with -1 wraps round to
    // 4.
    if (k == TokenKind::Integer) out = Value(int64_t(uint64_t(AsInt(v)) + uint64_t(int64_t(delta))));
    else out = Value(AsFloat(v) + double(delta));
    return ExecResult::Ok;
}

}  // namespace tdw
