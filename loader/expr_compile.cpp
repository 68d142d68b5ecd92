// The expression compiler: tokenizes an argument (with the fat-arrow functions the first
// scan defined) and converts the infix tokens to postfix with an operator-precedence stack.
#include <cstring>

#include "exec/error_report.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "exec/var.h"
#include "loader/expr.h"
#include "loader/func_def.h"
#include "loader/keywords.h"
#include "loader/line.h"
#include "loader/scopes.h"
#include "objects/array.h"
#include "objects/func.h"
#include "objects/object_functions.h"

namespace tdw {

std::vector<CompiledExpr*>& AllExpressions() {
    static std::vector<CompiledExpr*> all;
    return all;
}

// The operator functions the compiler calls for literals and "~=".
IObject* ArrayLiteralFunc() {
    static BuiltInFunc* f = new BuiltInFunc(u"Array", ArrayLiteralRoutine, 0, 255, 0);
    return f;
}
IObject* ObjectLiteralFunc() {
    static BuiltInFunc* f = new BuiltInFunc(u"Object", BuiltIn_ObjectLiteral, 0, 255, 0);
    return f;
}
IObject* IsSetFunc();  // exec/isset.cpp

namespace {

const int kPrec[SYM_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0,   // operands
    0,                        // begin
    82, 82,                   // post ++ --
    86,                       // property
    2, 2, 2, 2, 2, 2,         // closers, openers
    6,                        // comma
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,  // assignments
    11, 11,                   // ternary
    16, 20,                   // or, and
    28,                       // is
    30, 30, 30, 30,           // equality
    34, 34, 34, 34,           // relational
    36,                       // regex match
    38,                       // concat
    4,                        // percent
    42, 46, 50,               // bit or, xor, and
    54, 54,                   // shifts
    62,                       // floor divide
    58, 58,                   // add, sub
    62, 62,                   // mul, div
    73,                       // power
    25,                       // low not
    67, 67, 67, 67, 67,       // negate, plus, ref, not, bitnot
    86,                       // isset
    77, 77,                   // pre ++ --
    86,                       // call
    0, 0, 0,                  // unset, reserved, end
    0, 0,                     // nop, incdec member
};

bool IsAssignSym(int s) { return s >= SYM_ASSIGN && s <= SYM_ASSIGN_CONCAT; }
bool IsPrefixSym(int s) { return (s >= SYM_LOWNOT && s <= SYM_BITNOT) || s == SYM_PRE_INC || s == SYM_PRE_DEC; }
bool IsBinarySym(int s) {
    return (s >= SYM_IS && s <= SYM_POWER && s != SYM_PERCENT) || s == SYM_PERCENT || s == SYM_OR || s == SYM_AND;
}

const StringView kOperatorChars = u" \t<>=/|^,?:*&~!()[]{}%+-\n.";
bool IsOperatorChar(char16_t c) { return kOperatorChars.find(c) != StringView::npos; }

enum : uint8_t { kTokExpandMark = 0x80, kTokGroupParen = 0x40 };

struct InTok {
    ExprToken t;
    String name;
    uint32_t pos = 0;  // position in the text, for error messages
    bool blank = false;
};

enum OpenerKind { kGroup, kCallParen, kIndex, kArrayLit, kObjLit };

struct StackEnt {
    int sym;            // operator symbol, or SYM_OPAREN / SYM_OBRACKET / SYM_OBRACE for openers
    OpenerKind kind = kGroup;
    CallDesc* desc = nullptr;   // openers of calls; member assignment descriptors
    size_t outIndex = 0;        // and/or/ternary: their token in the output
    int args = 0;               // completed arguments
    size_t argStart = 0;        // output size when the current argument began
    bool anySep = false;        // a comma was seen
    bool memberSet = false;     // an assignment to a property or item
    bool memberCompound = false;
    int posInText = 0;
};

class Compiler {
public:
    Compiler(Line* line, int argIndex, FuncDef* scope)
        : line_(line), arg_(line->args[size_t(argIndex)]), s_(arg_.text), scope_(scope) {}

    CompiledExpr* Run(int argIndex);

private:
    bool Error(StringView msg, size_t pos) {
        return LoadError(msg, StringView(s_).substr(pos < s_.size() ? pos : s_.size()), line_->lineNumber);
    }
    bool IsLit(size_t i) const { return i < arg_.literal.size() && arg_.literal[i]; }
    bool LastIsOperand() const {
        if (in_.empty()) return false;
        int s = in_.back().t.sym;
        return IsOperandSym(s) || s == SYM_CPAREN || s == SYM_CBRACKET || s == SYM_CBRACE || s == SYM_POST_INC ||
               s == SYM_POST_DEC || s == SYM_PROPERTY || s == SYM_DYNAMIC;
    }
    bool BeforeOperand(bool blank, size_t pos) {
        if (!LastIsOperand()) return true;
        if (!blank) return Error(u"Missing space or operator before this.", pos);
        Push(SYM_CONCAT, pos);
        return true;
    }
    InTok& Push(int sym, size_t pos) {
        in_.emplace_back();
        in_.back().t.sym = uint8_t(sym);
        in_.back().pos = uint32_t(pos);
        return in_.back();
    }
    bool Tokenize(size_t from, size_t to);
    bool ComputedName(size_t& i, size_t to, bool member, bool blank);
    bool ToPostfix();
    bool PopOperator(StackEnt& e);
    bool EmitMemberSet(StackEnt& e);
    bool CheckMissingOperand(size_t k);

    Line* line_;
    ArgRecord& arg_;
    const String& s_;
    FuncDef* scope_;
    std::vector<InTok> in_;
    std::vector<ExprToken> out_;
    std::vector<String> outNames_;
    size_t fat_ = 0;
};

bool Compiler::ComputedName(size_t& i, size_t to, bool member, bool blank) {
    // Parts: runs of name characters and %expr% groups, alternating.
    if (!member && !BeforeOperand(blank, i)) return false;
    Push(SYM_OPAREN, i).t.flags = kTokGroupParen;
    bool first = true;
    while (i < to) {
        if (s_[i] == u'%') {
            size_t j = i + 1;
            while (j < to && !(s_[j] == u'%' && !IsLit(j))) ++j;
            if (j >= to) return Error(u"Missing ending \"%\"", i);
            if (!first) Push(SYM_PERCENT, i);
            size_t mark = in_.size();
            if (!Tokenize(i + 1, j)) return false;
            if (in_.size() == mark) Push(SYM_STRING, i).t.literal = Value();
            i = j + 1;
            first = false;
        } else if (IsNameChar(s_[i])) {
            size_t j = i;
            while (j < to && IsNameChar(s_[j])) ++j;
            if (!first) Push(SYM_PERCENT, i);
            Push(SYM_STRING, i).t.literal = Value(StringView(s_).substr(i, j - i));
            i = j;
            first = false;
        } else {
            break;
        }
    }
    Push(SYM_CPAREN, i);
    if (!member) {
        Push(SYM_DYNAMIC, i);
        return true;
    }
    InTok& t = Push(i < to && s_[i] == u'(' ? SYM_CALL : SYM_PROPERTY, i);
    t.t.call = new CallDesc;
    t.t.call->flags = kCallDynName | (t.t.sym == SYM_CALL ? uint32_t(kCallParens) : 0u);
    return true;
}

bool Compiler::Tokenize(size_t from, size_t to) {
    size_t i = from;
    while (i < to) {
        bool blank = false;
        while (i < to && (IsBlank(s_[i]) || s_[i] == u'\n') && !IsLit(i)) {
            ++i;
            blank = true;
        }
        if (i >= to) break;
        while (fat_ < arg_.fatArrows.size() && arg_.fatArrows[fat_].begin < i) ++fat_;
        if (fat_ < arg_.fatArrows.size() && arg_.fatArrows[fat_].begin == i) {
            if (!BeforeOperand(blank, i)) return false;
            InTok& t = Push(SYM_OBJECT, i);
            t.t.literal = Value::FromObject(arg_.fatArrows[fat_].func->object);
            t.t.flags = kTokCloseIfNeeded;
            i = arg_.fatArrows[fat_].end;
            ++fat_;
            continue;
        }
        char16_t c = s_[i];
        char16_t c1 = i + 1 < to ? s_[i + 1] : 0;
        char16_t c2 = i + 2 < to ? s_[i + 2] : 0;

        if ((c == u'"' || c == u'\'') && !IsLit(i)) {
            size_t j = i + 1;
            while (j < to && !(s_[j] == c && !IsLit(j))) ++j;
            if (j >= to) return Error(u"Missing close-quote", i);
            if (!BeforeOperand(blank || (!in_.empty() && in_.back().t.sym == SYM_CONCAT), i)) return false;
            InTok& t = Push(SYM_STRING, i);
            t.t.literal = Value(StringView(s_).substr(i + 1, j - i - 1));
            size_t k = j + 1;
            while (k < to && IsBlank(s_[k])) ++k;
            if (k < to) {
                char16_t o = s_[k], o1 = k + 1 < to ? s_[k + 1] : 0;
                bool bad = (o == u'+' || o == u'-' || o == u'*' || o == u'&' || o == u'~' || o == u'!') && o1 != u'=' &&
                           !(o == u'&' && o1 == u'&');
                if (bad) return Error(u"Unexpected operator following literal string.", k);
            }
            i = j + 1;
            continue;
        }

        // Numbers (a "-" directly before a number that is not a binary operator joins it).
        bool negative = false;
        size_t numStart = i;
        if (c == u'-' && !LastIsOperand() && (IsDigit(c1) || (c1 == u'.' && IsDigit(c2)))) {
            negative = true;
            numStart = i + 1;
        }
        if (IsDigit(s_[numStart]) || (s_[numStart] == u'.' && numStart + 1 < to && IsDigit(s_[numStart + 1]) && !LastIsOperand())) {
            size_t j = numStart;
            bool isFloat = false;
            if (s_[j] == u'0' && j + 1 < to && (s_[j + 1] == u'x' || s_[j + 1] == u'X')) {
                j += 2;
                while (j < to && (IsDigit(s_[j]) || (s_[j] >= u'a' && s_[j] <= u'f') || (s_[j] >= u'A' && s_[j] <= u'F'))) ++j;
            } else {
                while (j < to && IsDigit(s_[j])) ++j;
                if (j < to && s_[j] == u'.' && !(j + 1 < to && IsNameChar(s_[j + 1]) && !IsDigit(s_[j + 1]) &&
                                                 s_[j + 1] != u'e' && s_[j + 1] != u'E')) {
                    isFloat = true;
                    ++j;
                    while (j < to && IsDigit(s_[j])) ++j;
                }
                if (j < to && (s_[j] == u'e' || s_[j] == u'E')) {
                    size_t k = j + 1;
                    if (k < to && (s_[k] == u'+' || s_[k] == u'-')) ++k;
                    if (k < to && IsDigit(s_[k])) {
                        while (k < to && IsDigit(s_[k])) ++k;
                        j = k;
                        isFloat = true;
                    }
                }
            }
            bool literal = j >= to || IsOperatorChar(s_[j]);
            if (literal) {
                StringView numText = StringView(s_).substr(numStart, j - numStart);
                if (negative) {
                    size_t k = j;
                    while (k < to && IsBlank(s_[k])) ++k;
                    if (k + 1 < to && s_[k] == u'*' && s_[k + 1] == u'*') literal = false;  // -x ** y: negate the power
                }
                if (literal) {
                    // A number right after "{" or "," followed by ":" is an object-literal key.
                    size_t k = j;
                    while (k < to && IsBlank(s_[k])) ++k;
                    bool key = false;
                    if (!negative && k < to && s_[k] == u':' && !(k + 1 < to && s_[k + 1] == u'=') && !in_.empty() &&
                        (in_.back().t.sym == SYM_OBRACE || in_.back().t.sym == SYM_COMMA))
                        key = true;
                    if (!BeforeOperand(blank, i)) return false;
                    if (key) {
                        Push(SYM_STRING, i).t.literal = Value(numText);
                    } else if (isFloat && !HasHexPrefix(numText)) {
                        double d = TextToFloat(numText);
                        Push(SYM_FLOAT, i).t.literal = Value(negative ? -d : d);
                    } else {
                        int64_t v = TextToInteger(numText);
                        Push(SYM_INTEGER, i).t.literal = Value(negative ? int64_t(0 - uint64_t(v)) : v);
                    }
                    i = j;
                    continue;
                }
            }
            if (!negative && !IsDigit(c)) {
                // ".5" without a literal shape: fall through to the operator handling.
            } else if (!negative) {
                // Not a literal: a name that starts with a digit (rejected when bound).
                size_t k = i;
                while (k < to && IsNameChar(s_[k])) ++k;
                if (!BeforeOperand(blank, i)) return false;
                InTok& t = Push(SYM_VAR, i);
                t.name.assign(StringView(s_).substr(i, k - i));
                i = k;
                continue;
            }
        }

        if (IsNameChar(c)) {
            size_t j = i;
            while (j < to && IsNameChar(s_[j])) ++j;
            if (j < to && s_[j] == u'%') {
                if (!ComputedName(i, to, false, blank)) return false;
                continue;
            }
            StringView word = StringView(s_).substr(i, j - i);
            size_t a = j;
            while (a < to && IsBlank(s_[a])) ++a;
            // Object-literal key.
            if (a < to && s_[a] == u':' && !(a + 1 < to && s_[a + 1] == u'=') && !in_.empty() &&
                (in_.back().t.sym == SYM_OBRACE || in_.back().t.sym == SYM_COMMA)) {
                bool insideBrace = false;
                int depth = 0;
                for (size_t k = in_.size(); k-- > 0;) {
                    int sy = in_[k].t.sym;
                    if (sy == SYM_CPAREN || sy == SYM_CBRACKET || sy == SYM_CBRACE) ++depth;
                    else if (sy == SYM_OPAREN || sy == SYM_OBRACKET || sy == SYM_OBRACE) {
                        if (depth == 0) {
                            insideBrace = sy == SYM_OBRACE;
                            break;
                        }
                        --depth;
                    }
                }
                if (insideBrace) {
                    Push(SYM_STRING, i).t.literal = Value(word);
                    i = j;
                    continue;
                }
            }
            OperatorWord w = LookupOperatorWord(word);
            switch (w) {
            case kOpWordOr: Push(SYM_OR, i); i = j; continue;
            case kOpWordAnd: Push(SYM_AND, i); i = j; continue;
            case kOpWordNot: Push(SYM_LOWNOT, i); i = j; continue;
            case kOpWordIs: Push(SYM_IS, i); i = j; continue;
            case kOpWordIsSet: {
                if (j >= to || s_[j] != u'(') return Error(u"Missing \"(\"", i);
                if (!BeforeOperand(blank, i)) return false;
                InTok& t = Push(SYM_CALL, i);
                t.t.call = new CallDesc;
                t.t.call->func = IsSetFunc();
                t.t.call->func->AddRef();
                t.t.call->flags = kCallParens;
                t.t.delta = 1;  // marks the IsSet call
                i = j;
                continue;
            }
            case kOpWordSuper: {
                if (!(j < to && s_[j] == u'(') && !(a < to && (s_[a] == u'.' || s_[a] == u'['))) return Error(u"Syntax error.", i);
                bool inMethod = false;
                for (FuncDef* f = scope_; f; f = f->outer)
                    if (f->isMethod) inMethod = true;
                if (!inMethod) return Error(u"\"Super\" is valid only inside a class.", i);
                if (!BeforeOperand(blank, i)) return false;
                Push(SYM_SUPER, i);
                i = j;
                continue;
            }
            case kOpWordAs:
            case kOpWordContains:
            case kOpWordIn:
            case kOpWordUnset: return Error(u"Unexpected reserved word.", i);
            default: break;
            }
            if (!BeforeOperand(blank, i)) return false;
            if (EqualsNoCase(word, "true") || word == u"真") {
                Push(SYM_INTEGER, i).t.literal = Value(int64_t(1));
            } else if (EqualsNoCase(word, "false") || word == u"假") {
                Push(SYM_INTEGER, i).t.literal = Value(int64_t(0));
            } else {
                InTok& t = Push(SYM_VAR, i);
                t.name.assign(word);
            }
            i = j;
            continue;
        }

        switch (c) {
        case u'!':
            if (c1 == u'=' && c2 == u'=') { Push(SYM_NOTEQUALCASE, i); i += 3; }
            else if (c1 == u'=') { Push(SYM_NOTEQUAL, i); i += 2; }
            else { Push(SYM_NOT, i); i += 1; }
            break;
        case u'.': {
            if (c1 == u'=') { Push(SYM_ASSIGN_CONCAT, i); i += 2; break; }
            if (c1 == 0 || IsBlank(c1) || c1 == u'\n') {
                if (LastIsOperand() && blank) { Push(SYM_CONCAT, i); ++i; break; }
                return Error(u"Syntax error.", i);
            }
            if (IsNameChar(c1) || c1 == u'%') {
                if (!LastIsOperand()) return Error(u"Syntax error.", i);
                size_t j = i + 1;
                while (j < to && IsNameChar(s_[j])) ++j;
                if (j < to && s_[j] == u'%') {
                    size_t k = i + 1;
                    if (!ComputedName(k, to, true, false)) return false;
                    i = k;
                    break;
                }
                InTok& t = Push(j < to && s_[j] == u'(' ? SYM_CALL : SYM_PROPERTY, i);
                t.t.call = new CallDesc;
                t.t.call->name.assign(StringView(s_).substr(i + 1, j - i - 1));
                t.t.call->hasName = true;
                t.t.call->flags = t.t.sym == SYM_CALL ? uint32_t(kCallParens) : 0u;
                i = j;
                break;
            }
            return Error(u"Illegal character in expression.", i);
        }
        case u'%':
            if (!ComputedName(i, to, false, blank)) return false;
            break;
        case u'&':
            if (c1 == u'&') { Push(SYM_AND, i); i += 2; }
            else if (c1 == u'=') { Push(SYM_ASSIGN_BITAND, i); i += 2; }
            else { Push(LastIsOperand() ? SYM_BITAND : SYM_REF, i); i += 1; }
            break;
        case u'(':
            if (LastIsOperand() && blank) Push(SYM_CONCAT, i);
            Push(SYM_OPAREN, i);
            ++i;
            break;
        case u')': Push(SYM_CPAREN, i); ++i; break;
        case u'*': {
            if (c1 == u'=') { Push(SYM_ASSIGN_MUL, i); i += 2; break; }
            if (c1 == u'*') { Push(SYM_POWER, i); i += 2; break; }
            size_t k = i + 1;
            while (k < to && IsBlank(s_[k])) ++k;
            bool expand = k < to && (s_[k] == u')' || s_[k] == u']') && LastIsOperand();
            InTok& t = Push(SYM_MUL, i);
            if (expand) t.t.flags = kTokExpandMark;
            ++i;
            break;
        }
        case u'+':
        case u'-': {
            bool plus = c == u'+';
            if (c1 == u'=') { Push(plus ? SYM_ASSIGN_ADD : SYM_ASSIGN_SUB, i); i += 2; break; }
            if (LastIsOperand()) {
                if (c1 == c) { Push(plus ? SYM_POST_INC : SYM_POST_DEC, i); i += 2; }
                else { Push(plus ? SYM_ADD : SYM_SUB, i); i += 1; }
            } else {
                if (c1 == c) { Push(plus ? SYM_PRE_INC : SYM_PRE_DEC, i); i += 2; }
                else { Push(plus ? SYM_PLUS : SYM_NEGATE, i); i += 1; }
            }
            break;
        }
        case u',': Push(SYM_COMMA, i); ++i; break;
        case u'/':
            if (c1 == u'=') { Push(SYM_ASSIGN_DIV, i); i += 2; }
            else if (c1 == u'/' && c2 == u'=') { Push(SYM_ASSIGN_FLOORDIV, i); i += 3; }
            else if (c1 == u'/') { Push(SYM_FLOORDIV, i); i += 2; }
            else { Push(SYM_DIV, i); i += 1; }
            break;
        case u':':
            if (c1 == u'=') { Push(SYM_ASSIGN, i); i += 2; }
            else { Push(SYM_TERN_ELSE, i); i += 1; }
            break;
        case u'<':
            if (c1 == u'<' && c2 == u'=') { Push(SYM_ASSIGN_SHL, i); i += 3; }
            else if (c1 == u'<') { Push(SYM_SHL, i); i += 2; }
            else if (c1 == u'=') { Push(SYM_LTOE, i); i += 2; }
            else { Push(SYM_LT, i); i += 1; }
            break;
        case u'=':
            if (c1 == u'=') { Push(SYM_EQUALCASE, i); i += 2; }
            else { Push(SYM_EQUAL, i); i += 1; }
            break;
        case u'>':
            if (c1 == u'>' && c2 == u'=') { Push(SYM_ASSIGN_SHR, i); i += 3; }
            else if (c1 == u'>') { Push(SYM_SHR, i); i += 2; }
            else if (c1 == u'=') { Push(SYM_GTOE, i); i += 2; }
            else { Push(SYM_GT, i); i += 1; }
            break;
        case u'?': Push(SYM_TERN_THEN, i); ++i; break;
        case u'[': Push(SYM_OBRACKET, i); ++i; break;
        case u']': Push(SYM_CBRACKET, i); ++i; break;
        case u'^':
            if (c1 == u'=') { Push(SYM_ASSIGN_BITXOR, i); i += 2; }
            else { Push(SYM_BITXOR, i); i += 1; }
            break;
        case u'{':
            if (LastIsOperand()) return Error(u"Unexpected \"{\"", i);
            Push(SYM_OBRACE, i);
            ++i;
            break;
        case u'|':
            if (c1 == u'|') { Push(SYM_OR, i); i += 2; }
            else if (c1 == u'=') { Push(SYM_ASSIGN_BITOR, i); i += 2; }
            else { Push(SYM_BITOR, i); i += 1; }
            break;
        case u'}': Push(SYM_CBRACE, i); ++i; break;
        case u'~':
            if (c1 == u'=') { Push(SYM_REGEXMATCH, i); i += 2; }
            else { Push(SYM_BITNOT, i); i += 1; }
            break;
        default: return Error(u"Illegal character in expression.", i);
        }
    }
    return true;
}


// The operand-like tokens (what a binary operator needs before it).
bool OperandLike(int s) {
    return IsOperandSym(s) || s == SYM_CPAREN || s == SYM_CBRACKET || s == SYM_CBRACE || s == SYM_POST_INC ||
           s == SYM_POST_DEC || s == SYM_PROPERTY || s == SYM_DYNAMIC;
}

bool Compiler::CheckMissingOperand(size_t k) {
    // The token after an operator must start an operand.
    if (k + 1 >= in_.size()) return Error(u"Missing operand.", in_[k].pos);
    int n = in_[k + 1].t.sym;
    if (IsOperandSym(n) || n == SYM_CALL || n == SYM_OPAREN || n == SYM_OBRACKET || n == SYM_OBRACE || IsPrefixSym(n) ||
        n == SYM_DYNAMIC)
        return true;
    return Error(u"Missing operand.", in_[k + 1].pos);
}

// Turns the access just written to the output into the set of an assignment.
bool Compiler::EmitMemberSet(StackEnt& e) {
    CallDesc* set = e.desc;
    if (e.sym == SYM_ASSIGN) {
        ExprToken t;
        t.sym = SYM_CALL;
        t.call = set;
        out_.push_back(t);
        outNames_.emplace_back();
        return true;
    }
    // Compound: the operation between the get and the set.
    static const uint8_t kBinary[] = {SYM_ASSIGN, SYM_ADD, SYM_SUB, SYM_MUL, SYM_DIV, SYM_FLOORDIV,
                                      SYM_BITOR, SYM_BITXOR, SYM_BITAND, SYM_SHL, SYM_SHR, SYM_CONCAT};
    ExprToken op;
    op.sym = kBinary[e.sym - SYM_ASSIGN];
    out_.push_back(op);
    outNames_.emplace_back();
    ExprToken t;
    t.sym = SYM_CALL;
    t.call = set;
    out_.push_back(t);
    outNames_.emplace_back();
    return true;
}

bool Compiler::PopOperator(StackEnt& e) {
    int s = e.sym;
    switch (s) {
    case SYM_AND:
    case SYM_OR:
    case SYM_TERN_ELSE:
        if (out_.size() - 1 == e.outIndex) return Error(u"Missing operand.", size_t(e.posInText));
        out_[e.outIndex].jump = uint32_t(out_.size() - 1);
        return true;
    case SYM_TERN_THEN: return Error(u"A \"?\" is missing its \":\"", size_t(e.posInText));
    case SYM_PERCENT: {
        ExprToken t;
        t.sym = SYM_CONCAT;
        out_.push_back(t);
        outNames_.emplace_back();
        return true;
    }
    case SYM_REGEXMATCH: {
        ExprToken t;
        t.sym = SYM_CALL;
        t.call = new CallDesc;
        t.call->flags = kCallParens;
        t.call->paramCount = 2;
        if (Var* v = FindGlobal(u"RegExMatch", false); v && v->value.IsObject()) {
            t.call->func = v->value.object();
            t.call->func->AddRef();
        }
        out_.push_back(t);
        outNames_.emplace_back();
        return true;
    }
    default: break;
    }
    if (e.memberSet) return EmitMemberSet(e);
    if (s == SYM_REF || s == SYM_PRE_INC || s == SYM_PRE_DEC || IsAssignSym(s)) {
        // The operand (or target) is the last token written.
        if (out_.empty()) return Error(u"Missing operand.", size_t(e.posInText));
        ExprToken& target = out_.back();
        (void)target;
    }
    ExprToken t;
    t.sym = uint8_t(s);
    out_.push_back(t);
    outNames_.emplace_back();
    return true;
}

bool Compiler::ToPostfix() {
    std::vector<StackEnt> st;
    st.push_back(StackEnt{SYM_BEGIN});
    auto popTo = [&](size_t limit) -> bool {
        // Pops operators down to (not including) the nearest opener or the bottom.
        while (st.size() > limit) {
            StackEnt& top = st.back();
            if (top.sym == SYM_BEGIN || top.sym == SYM_OPAREN || top.sym == SYM_OBRACKET || top.sym == SYM_OBRACE) break;
            if (top.sym == SYM_TERN_THEN) break;
            StackEnt e = top;
            st.pop_back();
            if (!PopOperator(e)) return false;
        }
        return true;
    };
    auto nearestOpener = [&]() -> StackEnt* {
        for (size_t k = st.size(); k-- > 0;) {
            int sy = st[k].sym;
            if (sy == SYM_BEGIN || sy == SYM_OPAREN || sy == SYM_OBRACKET || sy == SYM_OBRACE) return &st[k];
        }
        return &st[0];
    };
    // Whether the output since `from` is empty (an omitted argument).
    auto pushArg = [&](StackEnt& op) {
        if (out_.size() == op.argStart) {
            ExprToken m;
            m.sym = SYM_MISSING;
            m.literal = Value::Omitted();
            out_.push_back(m);
            outNames_.emplace_back();
        }
        ++op.args;
        op.argStart = out_.size();
    };
    auto lastOutIsMember = [&]() -> bool {
        if (out_.empty()) return false;
        ExprToken& t = out_.back();
        return (t.sym == SYM_PROPERTY || t.sym == SYM_CALL) && t.call && !(t.call->flags & kCallParens) &&
               !(t.call->flags & kCallSet);
    };

    for (size_t k = 0; k < in_.size(); ++k) {
        InTok& it = in_[k];
        int s = it.t.sym;
        bool prevOperand = k > 0 && OperandLike(in_[k - 1].t.sym);
        if (IsOperandSym(s) && s != SYM_DYNAMIC) {
            out_.push_back(it.t);
            outNames_.push_back(s == SYM_VAR ? it.name : String());
            continue;
        }
        switch (s) {
        case SYM_DYNAMIC:
            out_.push_back(it.t);
            outNames_.emplace_back();
            continue;
        case SYM_PROPERTY: {
            // A property followed by a non-empty bracket is an indexed property access.
            if (k + 1 < in_.size() && in_[k + 1].t.sym == SYM_OBRACKET &&
                !(k + 2 < in_.size() && in_[k + 2].t.sym == SYM_CBRACKET)) {
                StackEnt e{SYM_OBRACKET, kIndex, it.t.call};
                e.argStart = out_.size();
                e.posInText = int(it.pos);
                st.push_back(e);
                ++k;
                continue;
            }
            ExprToken t = it.t;
            t.sym = SYM_CALL;  // a property get
            out_.push_back(t);
            outNames_.emplace_back();
            continue;
        }
        case SYM_CALL: {
            if (k + 1 >= in_.size() || in_[k + 1].t.sym != SYM_OPAREN) return Error(u"Syntax error.", it.pos);
            StackEnt e{SYM_OPAREN, kCallParen, it.t.call};
            e.argStart = out_.size();
            e.posInText = int(it.pos);
            st.push_back(e);
            ++k;
            continue;
        }
        case SYM_OPAREN: {
            StackEnt e{SYM_OPAREN, kGroup};
            if (prevOperand && !(it.t.flags & kTokGroupParen)) {
                e.kind = kCallParen;
                e.desc = new CallDesc;
                e.desc->flags = kCallParens;
            }
            e.argStart = out_.size();
            e.posInText = int(it.pos);
            st.push_back(e);
            continue;
        }
        case SYM_OBRACKET: {
            StackEnt e{SYM_OBRACKET, prevOperand ? kIndex : kArrayLit};
            e.desc = new CallDesc;
            if (!prevOperand) {
                e.desc->func = ArrayLiteralFunc();
                e.desc->func->AddRef();
                e.desc->flags = kCallParens;
            }
            e.argStart = out_.size();
            e.posInText = int(it.pos);
            st.push_back(e);
            continue;
        }
        case SYM_OBRACE: {
            StackEnt e{SYM_OBRACE, kObjLit};
            e.desc = new CallDesc;
            e.desc->func = ObjectLiteralFunc();
            e.desc->func->AddRef();
            e.desc->flags = kCallParens;
            e.argStart = out_.size();
            e.posInText = int(it.pos);
            st.push_back(e);
            continue;
        }
        case SYM_COMMA: {
            if (!popTo(1)) return false;
            if (st.back().sym == SYM_TERN_THEN) return Error(u"A \"?\" is missing its \":\"", size_t(st.back().posInText));
            StackEnt* op = nearestOpener();
            if (op->sym != SYM_BEGIN && op->kind != kGroup) {
                if (op->kind == kObjLit) {
                    if (op->args % 2 == 0) return Error(u"Missing \"propertyname:\" in object literal.", it.pos);
                }
                pushArg(*op);
                op->anySep = true;
                continue;
            }
            ExprToken t;
            t.sym = SYM_COMMA;
            out_.push_back(t);
            outNames_.emplace_back();
            continue;
        }
        case SYM_CPAREN:
        case SYM_CBRACKET:
        case SYM_CBRACE: {
            if (!popTo(1)) return false;
            if (st.back().sym == SYM_TERN_THEN) return Error(u"A \"?\" is missing its \":\"", size_t(st.back().posInText));
            StackEnt* op = nearestOpener();
            int want = s == SYM_CPAREN ? SYM_OPAREN : s == SYM_CBRACKET ? SYM_OBRACKET : SYM_OBRACE;
            if (op->sym != want || op != &st.back()) return Error(u"Syntax error.", it.pos);
            StackEnt e = st.back();
            st.pop_back();
            if (e.kind == kGroup) {
                if (out_.size() == e.argStart) return Error(u"Missing operand.", it.pos);
                continue;
            }
            if (out_.size() != e.argStart || e.anySep) pushArg(e);
            if (e.kind == kObjLit && e.args % 2 != 0) return Error(u"Missing \"propertyname:\" in object literal.", it.pos);
            e.desc->paramCount = e.args;
            ExprToken t;
            t.sym = SYM_CALL;
            t.call = e.desc;
                    out_.push_back(t);
            outNames_.emplace_back();
            continue;
        }
        case SYM_TERN_THEN: {
            if (!prevOperand) return Error(u"Syntax error.", it.pos);
            // Pop operators that bind tighter than the ternary (not assignments or other ternaries).
            while (st.size() > 1) {
                StackEnt& top = st.back();
                int ts = top.sym;
                if (ts == SYM_BEGIN || ts == SYM_OPAREN || ts == SYM_OBRACKET || ts == SYM_OBRACE || IsAssignSym(ts) ||
                    ts == SYM_TERN_THEN || ts == SYM_TERN_ELSE)
                    break;
                if (kPrec[ts] < 12) break;
                StackEnt e = top;
                st.pop_back();
                if (!PopOperator(e)) return false;
            }
            ExprToken t;
            t.sym = SYM_TERN_THEN;
            out_.push_back(t);
            outNames_.emplace_back();
            StackEnt e{SYM_TERN_THEN};
            e.outIndex = out_.size() - 1;
            e.posInText = int(it.pos);
            st.push_back(e);
            if (!CheckMissingOperand(k)) return false;
            continue;
        }
        case SYM_TERN_ELSE: {
            StackEnt* op = nearestOpener();
            bool thenAbove = false;
            for (size_t q = st.size(); q-- > 0 && &st[q] != op;)
                if (st[q].sym == SYM_TERN_THEN) thenAbove = true;
            if (op->kind == kObjLit && op->sym == SYM_OBRACE && !thenAbove) {
                // The separator between a key and its value.
                if (!popTo(1)) return false;
                bool keyOk = out_.size() == op->argStart + 1 &&
                             (out_.back().sym == SYM_STRING || out_.back().sym == SYM_INTEGER);
                if (!keyOk && k > 0 && in_[k - 1].t.sym == SYM_DYNAMIC && !out_.empty() && out_.back().sym == SYM_DYNAMIC) {
                    // A computed key "%expr%": the name itself is the key, not the variable it names.
                    out_.pop_back();
                    outNames_.pop_back();
                    keyOk = out_.size() > op->argStart;
                }
                if (!keyOk) return Error(u"Invalid property name in object literal.", it.pos);
                if (op->args % 2 != 0) return Error(u"Invalid property name in object literal.", it.pos);
                pushArg(*op);
                continue;
            }
            if (!popTo(1)) return false;
            if (st.back().sym != SYM_TERN_THEN) {
                StackEnt* o = nearestOpener();
                if (o->sym == SYM_BEGIN) return Error(u"A \":\" is missing its \"?\"", it.pos);
                if (o->sym == SYM_OPAREN) return Error(u"Unexpected \":\"", it.pos);
                if (o->sym == SYM_OBRACKET) return Error(u"Missing \"]\" before \":\"", it.pos);
                return Error(u"Missing \"}\" before \":\"", it.pos);
            }
            StackEnt& then = st.back();
            if (out_.size() - 1 == then.outIndex) return Error(u"Missing operand.", it.pos);
            ExprToken t;
            t.sym = SYM_TERN_ELSE;
            out_.push_back(t);
            outNames_.emplace_back();
            out_[then.outIndex].jump = uint32_t(out_.size() - 1);
            then.sym = SYM_TERN_ELSE;
            then.outIndex = out_.size() - 1;
            if (!CheckMissingOperand(k)) return false;
            continue;
        }
        case SYM_POST_INC:
        case SYM_POST_DEC: {
            if (out_.empty()) return Error(u"Invalid assignment.", it.pos);
            ExprToken& target = out_.back();
            if (target.sym == SYM_VAR || target.sym == SYM_DYNAMIC) {
                target.usage = kUsageTarget;
                ExprToken t;
                t.sym = uint8_t(s);
                out_.push_back(t);
                outNames_.emplace_back();
                continue;
            }
            if (lastOutIsMember()) {
                CallDesc* set = new CallDesc(*target.call);
                if (set->func) set->func->AddRef();
                target.call->flags |= kCallGetHalf;
                set->flags |= kCallSet | kCallPostResult;
                set->paramCount += 1;
                ExprToken inc;
                inc.sym = SYM_INCDEC_MEMBER;
                inc.delta = s == SYM_POST_INC ? 1 : -1;
                inc.flags = kTokPost;
                out_.push_back(inc);
                outNames_.emplace_back();
                ExprToken t;
                t.sym = SYM_CALL;
                t.call = set;
                out_.push_back(t);
                outNames_.emplace_back();
                continue;
            }
            return Error(u"Invalid assignment.", it.pos);
        }
        default: break;
        }

        if (IsAssignSym(s)) {
            if (out_.empty() || !prevOperand) return Error(u"Invalid assignment.", it.pos);
            ExprToken& target = out_.back();
            StackEnt e{s};
            e.posInText = int(it.pos);
            if (target.sym == SYM_VAR || target.sym == SYM_DYNAMIC) {
                target.usage = kUsageTarget;
            } else if (lastOutIsMember()) {
                CallDesc* set = new CallDesc(*target.call);
                if (set->func) set->func->AddRef();
                set->flags |= kCallSet;
                set->paramCount += 1;
                e.memberSet = true;
                e.desc = set;
                if (s == SYM_ASSIGN) {
                    // A plain assignment replaces the read: its descriptor lives on in `set`.
                    CallDesc* read = target.call;
                    out_.pop_back();
                    outNames_.pop_back();
                    if (read->func) read->func->Release();
                    delete read;
                } else {
                    target.call->flags |= kCallGetHalf;
                }
            } else if (target.sym == SYM_ASSIGN || target.sym == SYM_PRE_INC || target.sym == SYM_PRE_DEC ||
                       (target.sym >= SYM_ASSIGN && target.sym <= SYM_ASSIGN_CONCAT)) {
                // The result of another assignment is a variable.
            } else {
                return Error(u"Invalid assignment.", it.pos);
            }
            st.push_back(e);
            if (!CheckMissingOperand(k)) return false;
            continue;
        }

        if (IsPrefixSym(s)) {
            if (prevOperand) return Error(u"Syntax error.", it.pos);
            StackEnt e{s};
            e.posInText = int(it.pos);
            st.push_back(e);
            if (!CheckMissingOperand(k)) return false;
            continue;
        }

        if (s == SYM_MUL && (it.t.flags & kTokExpandMark)) {
            StackEnt* op = nearestOpener();
            if (op->kind == kCallParen || op->kind == kIndex || op->kind == kArrayLit) {
                op->desc->flags |= kCallExpand;
                continue;
            }
        }

        if (IsBinarySym(s) || s == SYM_CONCAT) {
            if (!prevOperand) return Error(u"Syntax error.", it.pos);
            int p = kPrec[s];
            int limit = p + (p % 2);
            while (st.size() > 1) {
                StackEnt& top = st.back();
                int ts = top.sym;
                if (ts == SYM_BEGIN || ts == SYM_OPAREN || ts == SYM_OBRACKET || ts == SYM_OBRACE || IsAssignSym(ts) ||
                    ts == SYM_TERN_THEN || ts == SYM_TERN_ELSE)
                    break;
                if (kPrec[ts] < limit) break;
                StackEnt e = top;
                st.pop_back();
                if (!PopOperator(e)) return false;
            }
            // Ternary and the short-circuit operators: written where their left side ends.
            if (s == SYM_AND || s == SYM_OR) {
                ExprToken t;
                t.sym = uint8_t(s);
                out_.push_back(t);
                outNames_.emplace_back();
                StackEnt e{s};
                e.outIndex = out_.size() - 1;
                e.posInText = int(it.pos);
                st.push_back(e);
            } else {
                StackEnt e{s};
                e.posInText = int(it.pos);
                st.push_back(e);
            }
            if (!CheckMissingOperand(k)) return false;
            continue;
        }
        if (s == SYM_MUL) {
            // handled above as binary
        }
        return Error(u"Syntax error.", it.pos);
    }
    // End: everything is popped; an opener left is an error.
    while (st.size() > 1) {
        StackEnt e = st.back();
        st.pop_back();
        if (e.sym == SYM_OPAREN || e.sym == SYM_OBRACKET || e.sym == SYM_OBRACE)
            return Error(u"Syntax error.", size_t(e.posInText));
        if (!PopOperator(e)) return false;
    }
    return true;
}

}  // namespace

CompiledExpr* CompileExpression(Line* line, int argIndex, FuncDef* scope) {
    Compiler c(line, argIndex, scope);
    return c.Run(argIndex);
}

namespace {

CompiledExpr* Compiler::Run(int argIndex) {
    if (!Tokenize(0, s_.size())) return nullptr;
    if (in_.empty()) {
        LoadError(u"Syntax error.", s_, line_->lineNumber);
        return nullptr;
    }
    if (!ToPostfix()) return nullptr;
    // Prefix operators that take a variable.
    auto* e = new CompiledExpr;
    e->line = line_;
    e->argIndex = argIndex;
    e->scope = scope_;
    e->text = s_;
    e->names = std::move(outNames_);
    e->tokens = std::move(out_);
    // Mark the operands of "&", "++" and "--" and IsSet.
    for (size_t i = 0; i < e->tokens.size(); ++i) {
        ExprToken& t = e->tokens[i];
        if ((t.sym == SYM_REF || t.sym == SYM_PRE_INC || t.sym == SYM_PRE_DEC) && i > 0) {
            ExprToken& o = e->tokens[i - 1];
            if (o.sym == SYM_VAR || o.sym == SYM_DYNAMIC) {
                o.usage = t.sym == SYM_REF ? kUsageRef : kUsageTarget;
            } else if (t.sym == SYM_REF && o.sym >= SYM_ASSIGN && o.sym <= SYM_ASSIGN_CONCAT) {
                o.flags |= kTokYieldsVar;  // "&" takes the variable just assigned
            } else if (t.sym == SYM_REF) {
                LoadError(u"\"&\" requires a variable.", s_, line_->lineNumber);
                return nullptr;
            } else if (t.sym != SYM_REF && o.sym == SYM_CALL && o.call && !(o.call->flags & (kCallParens | kCallSet))) {
                // ++/-- on a property or item: get, step, set.
                CallDesc* set = new CallDesc(*o.call);
                if (set->func) set->func->AddRef();
                o.call->flags |= kCallGetHalf;
                set->flags |= kCallSet;
                set->paramCount += 1;
                t.delta = int8_t(t.sym == SYM_PRE_INC ? 1 : -1);
                t.sym = SYM_INCDEC_MEMBER;
                ExprToken st;
                st.sym = SYM_CALL;
                st.call = set;
                e->tokens.insert(e->tokens.begin() + long(i) + 1, st);
                e->names.insert(e->names.begin() + long(i) + 1, String());
                for (ExprToken& j : e->tokens)
                    if ((j.sym == SYM_AND || j.sym == SYM_OR || j.sym == SYM_TERN_THEN || j.sym == SYM_TERN_ELSE) && j.jump > i)
                        ++j.jump;
            } else if (t.sym != SYM_REF) {
                LoadError(u"Invalid assignment.", s_, line_->lineNumber);
                return nullptr;
            }
        }
        // The insert above may have moved the tokens: take this one again.
        const ExprToken& c = e->tokens[i];
        if (c.sym == SYM_CALL && c.call && c.call->func == IsSetFunc() && c.call->paramCount == 1 && i > 0) {
            ExprToken& o = e->tokens[i - 1];
            if (o.sym == SYM_VAR || o.sym == SYM_DYNAMIC) o.usage = kUsageIsSet;
            else {
                LoadError(u"IsSet requires a variable.", s_, line_->lineNumber);
                return nullptr;
            }
        }
    }
    ExprToken end;
    end.sym = SYM_END;
    e->tokens.push_back(end);
    e->names.emplace_back();
    e->stackNeed = int(e->tokens.size()) + 2;
    // Bind the variables the expression assigns or takes by reference now.
    for (size_t i = 0; i < e->tokens.size(); ++i) {
        ExprToken& t = e->tokens[i];
        if (t.sym != SYM_VAR || e->names[i].empty()) continue;
        if (t.usage == kUsageRef || t.usage == kUsageTarget || t.usage == kUsageOutput) {
            Var* v = ResolveForWrite(scope_, e->names[i], line_->lineNumber);
            if (!v) return nullptr;
            t.var = v;
            e->names[i].clear();
        }
    }
    AllExpressions().push_back(e);
    return e;
}

}  // namespace

bool BindReadVariables(CompiledExpr* e) {
    for (size_t i = 0; i < e->tokens.size(); ++i) {
        ExprToken& t = e->tokens[i];
        if (t.sym != SYM_VAR || t.var || e->names[i].empty()) continue;
        Var* v = ResolveForRead(e->scope, e->names[i], e->line->lineNumber);
        if (!v) return false;
        t.var = v;
        e->names[i].clear();
    }
    return true;
}

bool RebindLateClosureReads(std::vector<CompiledExpr*>& exprs) {
    // A read of an enclosing function's nested function is bound to that function's own
    // variable while it looks like a plain constant. When a capture bound later shows that
    // the function needs a closure after all, the read must go through the captured
    // variable instead; capturing it can make the reader need a closure in turn, so repeat
    // until nothing changes.
    struct Candidate {
        CompiledExpr* e;
        ExprToken* t;
    };
    std::vector<Candidate> open;
    for (CompiledExpr* e : exprs)
        for (ExprToken& t : e->tokens) {
            if (t.sym != SYM_VAR || !t.var) continue;
            Var* v = t.var;
            if (!(v->attrs & kAttrConstant) || !v->constDef) continue;
            FuncDef* owner = v->constDef->outer;
            if (owner && owner != e->scope) open.push_back({e, &t});
        }
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < open.size();) {
            Candidate c = open[i];
            if (!c.t->var->constDef->needsOuterFrame) {
                ++i;
                continue;
            }
            Var* nv = ResolveForRead(c.e->scope, c.t->var->name, c.e->line->lineNumber);
            if (!nv) return false;
            c.t->var = nv;
            open[i] = open.back();
            open.pop_back();
            changed = true;
        }
    }
    return true;
}

}  // namespace tdw
