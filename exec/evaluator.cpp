/*
 * Runs a compiled expression, a flat token list in which operands come before their operator, on a
 * stack of Values and hands back one plain value. Variables meant for writing stay on the stack as
 * Variable tokens until an operation assigns through them. Operators on numbers first try short
 * in-place routines; when these return false the operands are unchanged and the general routines
 * take over. Calls pass pointers into the stack and mark the thread as being in a built-in, which
 * decides whether an error may be continued. Evaluate wraps the loop and turns failed allocations
 * into script errors.
 */
#include "exec/evaluator.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "exec/assign.h"
#include "exec/error_report.h"
#include "exec/errors.h"
#include "exec/number_text.h"
#include "exec/operators.h"
#include "exec/thread_state.h"
#include "exec/var.h"
#include "exec/var_ref.h"
#include "loader/expr.h"
#include "loader/func_def.h"
#include "loader/scopes.h"
#include "objects/array.h"
#include "objects/enumerator.h"
#include "objects/func.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"
#include "platform/stack_guard.h"

namespace tdw {

namespace {

// Known by its address alone: InvokeMember compares a target with the one instance and redirects
// the call. Used in any other way, it handles no member.
class SuperMarkerObject : public ObjectBase {
public:
    ExecResult Invoke(ResultToken&, int, const char16_t*, Value&, Value**, int) override { return NotHandled; }
    StringView Type() override { return u"Super"; }
    using ObjectBase::Invoke;
};

// Evaluation stack in the caller's frame for small expressions, on the heap for large ones.
class EvalStack {
public:
    // The size needed is fixed before the run and Push does not check it, so the compiled
    // stackNeed must cover the deepest point. Up to 24 entries fit inline; 25 go to the heap. The
    // storage is raw bytes, and only slots below top_ hold live Values.
    explicit EvalStack(int need) {
        if (need <= kInline) data_ = reinterpret_cast<Value*>(inline_);
        else {
            heap_.reset(static_cast<Value*>(::operator new(sizeof(Value) * size_t(need))));
            data_ = heap_.get();
        }
        top_ = data_;
    }
    // Lets the evaluator return from the middle of an expression: whatever is still on the stack
    // is released here, before heap_ gives back the memory.
    ~EvalStack() {
        while (top_ > data_) (--top_)->~Value();
    }
    void Push(const Value& v) { new (top_++) Value(v); }
    void Push(Value&& v) { new (top_++) Value(std::move(v)); }
    Value Pop() {
        // The slot is left without a live object, as Push constructs a new one there without
        // destroying anything.
        Value v(std::move(*--top_));
        top_->~Value();
        return v;
    }
    void Drop(int n) {
        while (n-- > 0) (--top_)->~Value();
    }
    // Drops the top entry, known to hold a number (nothing to release).
    void DropNumber() { --top_; }
    // The storage is not moved during a run, so a reference from Top or At holds until its own
    // slot is dropped or popped.
    Value& Top(int fromTop = 0) { return top_[-1 - fromTop]; }
    Value& At(int i) { return data_[i]; }
    int size() const { return int(top_ - data_); }

private:
    static constexpr int kInline = 24;
    struct Deleter {
        // Frees the memory only; the destructor of EvalStack has already ended the Values in it.
        void operator()(Value* p) const { ::operator delete(p); }
    };
    alignas(Value) unsigned char inline_[sizeof(Value) * kInline];
    std::unique_ptr<Value, Deleter> heap_;
    Value* data_;
    Value* top_;
};

// Reads the value behind a stack entry that may be a Variable token.
ExecResult Deref(Value& v) {
    if (!v.IsVariable()) return ExecResult::Ok;
    Value out;
    TDW_TRY(ReadVarValue(v.variable(), out));
    // The value takes the place of the token in the same slot, so pointers to the slot now see the
    // value.
    v = std::move(out);
    return ExecResult::Ok;
}

// After a native call: an OnError callback may have chosen to continue the failed call.
inline ExecResult AfterCall(ExecResult r, ResultToken& result) {
    if (r == ExecResult::Ok) return r;
    ThreadRecord& t = CurrentThread();
    // The flag is used up here, so one choice to continue covers one failed call. That call then
    // yields an empty value and the expression goes on.
    if (r == ExecResult::Fail && t.continueAfterError) {
        t.continueAfterError = false;
        result.value = Value();
        return ExecResult::Ok;
    }
    if (r == ExecResult::CondTrue || r == ExecResult::CondFalse) return r;
    return r;
}

// The variable a dynamic reference names (or the one inside a VarRef).
ExecResult ResolveDynamicToken(const Value& nameValue, uint8_t usage, FuncDef* scope, Var*& out) {
    // Gives back a variable from a name or from a VarRef. In the second case the result points
    // into the VarRef object, so the caller has to keep that object alive while it uses the
    // variable.
    if (nameValue.IsObject()) {
        if (VarRef* r = AsVarRef(nameValue.object())) {
            out = &r->var;
            return ExecResult::Ok;
        }
        return ThrowTypeError(u"String or VarRef", nameValue);
    }
    char16_t buf[kNumberBufferSize];
    StringView name = TextOfValue(nameValue, buf);
    if (name.empty()) return ReportError(ErrorClass::Error, u"This dynamic variable is blank.", {}, ExecResult::Fail);
    bool needsGlobal = false;
    // Anything but a plain read or an IsSet test counts as a write for the lookup. When the lookup
    // fails, needsGlobal picks the error message.
    bool write = usage != kUsageRead && usage != kUsageIsSet;
    Var* v = ResolveDynamic(scope, name, write, &needsGlobal);
    if (!v) {
        if (needsGlobal)
            return ReportError(ErrorClass::Error, u"This dynamic assignment requires a \"global\" declaration.", name,
                               ExecResult::Fail);
        return ReportError(ErrorClass::Error, u"Variable not found.", name, ExecResult::Fail);
    }
    // A reference can be taken only of a plain variable; the alias is resolved first, so the kind
    // of the real variable decides.
    if (usage == kUsageRef) {
        Var* h = v->Resolve();
        if (h->type != VarType::Plain)
            return ReportError(ErrorClass::Error, u"This " + VarKindWord(v) + u" cannot have its reference taken.",
                               v->name, ExecResult::Fail);
    }
    out = v;
    return ExecResult::Ok;
}

// The object and flags a member call goes to.
ExecResult InvokeMember(ResultToken& r, Value& target, int flags, const char16_t* name, Value** params, int count) {
    // Sends a call on super to the base object, with the running method's own "this", and any
    // other call to InvokeValue. NotHandled goes back to the caller, which makes the member error
    // out of it.
    if (target.IsObject() && target.object() == SuperMarker()) {
        // super: the base of the class that defines the running method, with this = "this".
        FuncDef* f = CurrentThread().currentFunc;
        while (f && !f->isMethod) f = f->outer;
        if (!f || !f->owner) return ReportError(ErrorClass::Error, u"Error evaluating expression.", {}, ExecResult::Fail);
        IObject* base = f->owner->GetBase();
        // The first parameter of a method holds "this".
        Var* self = f->params.empty() ? nullptr : f->params[0].var;
        Value thisValue;
        if (self) TDW_TRY(ReadVarValue(self, thisValue, true));
        if (!base) return NotHandled;
        return base->Invoke(r, flags | kInvokeNoNewProp, name, thisValue, params, count);
    }
    return InvokeValue(r, target, flags, name, params, count);
}

// The binary operator of each compound assignment, by offset from SYM_ASSIGN.
const uint8_t kAssignOp[] = {0, SYM_ADD, SYM_SUB, SYM_MUL, SYM_DIV, SYM_FLOORDIV,
                             SYM_BITOR, SYM_BITXOR, SYM_BITAND, SYM_SHL, SYM_SHR, SYM_CONCAT};

// An assignment whose result is taken by "&" (`&x := v`, `&x += n`): assigns as usual, then
// leaves the variable itself on the stack instead of the value.
ExecResult AssignYieldingVariable(EvalStack& st, uint8_t sym) {
    // The value is on top and the variable below it, so they come off in this order.
    Value rhs = st.Pop();
    Value target = st.Pop();
    Var* tv = target.variable();
    ExecResult r;
    if (sym == SYM_ASSIGN) {
        r = AssignToVar(tv, rhs);
    } else {
        Value left, res;
        if ((r = ReadVarValue(tv, left)) != ExecResult::Ok) return r;
        // The table is indexed by distance from SYM_ASSIGN, so its order must match the order of
        // the assignment symbols. Entry 0 belongs to plain assignment, which was handled above.
        if ((r = BinaryOperation(kAssignOp[sym - SYM_ASSIGN], left, rhs, res)) != ExecResult::Ok) return r;
        r = AssignToVar(tv, res);
    }
    // Pushed only on success; after a failure the caller leaves the expression at once.
    if (r == ExecResult::Ok) st.Push(Value::OfVariable(tv));
    return r;
}

// A comparison of two numbers of one kind, written into `out` as 1 or 0; false for any other
// operator.
template <typename T>
[[gnu::always_inline]] inline bool Comparison(int sym, T x, T y, Value& out) {
    switch (sym) {
    case SYM_LT: out.SetInteger(x < y); return true;
    case SYM_GT: out.SetInteger(x > y); return true;
    case SYM_LTOE: out.SetInteger(x <= y); return true;
    case SYM_GTOE: out.SetInteger(x >= y); return true;
    case SYM_EQUAL:
    // Letter case means nothing to numbers, so both kinds of equality are the same test.
    case SYM_EQUALCASE: out.SetInteger(x == y); return true;
    case SYM_NOTEQUAL:
    case SYM_NOTEQUALCASE: out.SetInteger(x != y); return true;
    default: return false;
    }
}

// The common cases of a binary operator on two integers, written into `out` (which holds a
// number). False leaves the rest (errors, shifts out of range, powers, text) to
// BinaryOperation.
[[gnu::always_inline]] inline bool IntegerOperation(int sym, int64_t x, int64_t y, Value& out) {
    // The operands are passed by value, so `out` may be the very Value that x came from. Each case
    // that returns false does so before writing, which lets the caller start over with
    // BinaryOperation.
    switch (sym) {
    // Computed unsigned because signed overflow is undefined in C++. The result wraps: the largest
    // integer plus 1 gives the smallest.
    case SYM_ADD: out.SetInteger(int64_t(uint64_t(x) + uint64_t(y))); return true;
    case SYM_SUB: out.SetInteger(int64_t(uint64_t(x) - uint64_t(y))); return true;
    case SYM_MUL: out.SetInteger(int64_t(uint64_t(x) * uint64_t(y))); return true;
    case SYM_BITAND: out.SetInteger(x & y); return true;
    case SYM_BITOR: out.SetInteger(x | y); return true;
    case SYM_BITXOR: out.SetInteger(x ^ y); return true;
    case SYM_FLOORDIV:
        // Zero has no quotient, and the smallest integer divided by -1 does not fit in 64 bits.
        // Other divisors are cut toward zero: -7 by 2 gives -3.
        if (y == 0 || y == -1) return false;
        out.SetInteger(x / y);
        return true;
    case SYM_DIV:
        if (y == 0) return false;
        // Division gives a float even when it comes out even: 6 by 3 is 2.0.
        out.SetFloat(double(x) / double(y));
        return true;
    case SYM_SHL:
        // C++ leaves a 64-bit shift by a negative count or by 64 and more undefined, so just 0 to
        // 63 are done here.
        if (y < 0 || y > 63) return false;
        out.SetInteger(int64_t(uint64_t(x) << y));
        return true;
    case SYM_SHR:
        if (y < 0 || y > 63) return false;
        // Shifting the signed value keeps the sign: -8 shifted by 1 is -4.
        out.SetInteger(x >> y);
        return true;
    default: return Comparison(sym, x, y, out);
    }
}

// The same for two numbers of which at least one is a float.
[[gnu::always_inline]] inline bool FloatOperation(int sym, double x, double y, Value& out) {
    switch (sym) {
    // Floor division, bit operations and shifts are not listed, so with a float operand they end
    // in the false of Comparison and go to BinaryOperation.
    case SYM_ADD: out.SetFloat(x + y); return true;
    case SYM_SUB: out.SetFloat(x - y); return true;
    case SYM_MUL: out.SetFloat(x * y); return true;
    case SYM_DIV:
        if (y == 0.0) return false;
        out.SetFloat(x / y);
        return true;
    default: return Comparison(sym, x, y, out);
    }
}

// The variable behind an operand token when it is a plain, assigned variable holding a
// number: the fast paths of assignments and increments work on it in place.
[[gnu::always_inline]] inline Var* PlainNumberVar(const Value& target) {
    Var* h = target.variable()->Resolve();
    // Null sends the caller to the general path, which reads and writes through ReadVarValue and
    // AssignToVar and so covers special variables, unset ones and text.
    if (h->type != VarType::Plain || (h->attrs & kAttrUnset) || !h->value.IsNumber()) return nullptr;
    return h;
}

}  // namespace

IObject* SuperMarker() {
    static SuperMarkerObject marker;
    return &marker;
}

namespace {

ExecResult EvaluateUnguarded(CompiledExpr* e, Value& out) {
    // A script function called from an expression evaluates expressions of its own, so native
    // stack use grows with script recursion. Testing at each entry ends the program with a report
    // before the stack overflows.
    if (platform::StackExhausted()) return CriticalError(u"超出了函数递归限制。");
    const std::vector<ExprToken>& toks = e->tokens;
    EvalStack st(e->stackNeed);
    std::vector<Value> oldValues;  // postfix ++/-- on members: the value before the step
    ExecResult r;
    // Jumps are token indexes.
    const ExprToken* const first = toks.data();
    const ExprToken* const last = first + toks.size();
    // Each case ends in continue, which steps to the next token. A jump therefore names the token
    // before the one to run next: with a jump of 9, token 10 follows.
    for (const ExprToken* tp = first; tp < last; ++tp) {
        const ExprToken& t = *tp;
        switch (t.sym) {
        case SYM_STRING:
        case SYM_INTEGER:
        case SYM_FLOAT:
            st.Push(t.literal);
            continue;
        case SYM_OBJECT:
            if (t.flags & kTokCloseIfNeeded) {
                Func* f = AsFunc(t.literal.object());
                // AdoptObject takes over a reference, so a literal that is not a function gets an
                // AddRef first; without it, popping the entry would use up the literal's own
                // reference.
                st.Push(Value::AdoptObject(f ? f->CloseIfNeeded() : (t.literal.object()->AddRef(), t.literal.object())));
            } else {
                st.Push(t.literal);
            }
            continue;
        case SYM_MISSING:
            st.Push(Value::Omitted());
            continue;
        case SYM_NOP: continue;
        case SYM_SUPER:
            st.Push(Value::FromObject(SuperMarker()));
            continue;
        case SYM_VAR: {
            if (t.usage == kUsageRead) {
                Var* h = t.var->Resolve();
                // The usual read copies the value straight from the variable. Unset and special
                // variables go through ReadVarValue, which may raise an error.
                if (h->type == VarType::Plain && !(h->attrs & kAttrUnset)) {
                    st.Push(h->value);
                    continue;
                }
                Value v;
                if ((r = ReadVarValue(t.var, v)) != ExecResult::Ok) return r;
                st.Push(std::move(v));
                continue;
            }
            if (t.usage == kUsageIsSet) {
                Var* h = t.var->Resolve();
                // The value read is dropped; the read is made for its effect and its possible
                // failure, and the Variable token is pushed afterwards all the same.
                if (h->type == VarType::ReadOnly && (h->attrs & kAttrUnset)) {
                    Value v;
                    if ((r = ReadVarValue(t.var, v)) != ExecResult::Ok) return r;
                }
            }
            st.Push(Value::OfVariable(t.var));
            continue;
        }
        case SYM_DYNAMIC: {
            Value name = st.Pop();
            Var* v = nullptr;
            // The usage of a dynamic token is that of the operation consuming it.
            if ((r = ResolveDynamicToken(name, t.usage, e->scope, v)) != ExecResult::Ok) return r;
            if (name.IsObject()) oldValues.push_back(name);  // keep a VarRef alive
            if (t.usage == kUsageRead) {
                Value val;
                if ((r = ReadVarValue(v, val)) != ExecResult::Ok) return r;
                st.Push(std::move(val));
            } else {
                st.Push(Value::OfVariable(v));
            }
            continue;
        }
        case SYM_ASSIGN: {
            if (t.flags & kTokYieldsVar) [[unlikely]] {
                if ((r = AssignYieldingVariable(st, t.sym)) != ExecResult::Ok) return r;
                continue;
            }
            // The value is on top and the target token below it. After the assignment the value
            // moves into the target's slot, so in `a := b := 3` the inner assignment leaves 3 as
            // the value for the outer one.
            Value& top = st.Top(0);
            Var* h = st.Top(1).variable()->Resolve();
            if (h->type == VarType::Plain && !top.IsVariable()) {
                h->Assign(top);
                st.Top(1) = std::move(top);
                st.DropNumber();  // moved from: holds no reference
                continue;
            }
            Value val = st.Pop();
            Value target = st.Pop();
            // Special variables, and values that are still Variable tokens, take this path. The
            // value is kept so it can be the result of the assignment.
            if ((r = AssignToVar(target.variable(), val)) != ExecResult::Ok) return r;
            st.Push(std::move(val));
            continue;
        }
        case SYM_ASSIGN_ADD:
        case SYM_ASSIGN_SUB:
        case SYM_ASSIGN_MUL:
        case SYM_ASSIGN_DIV:
        case SYM_ASSIGN_FLOORDIV:
        case SYM_ASSIGN_BITOR:
        case SYM_ASSIGN_BITXOR:
        case SYM_ASSIGN_BITAND:
        case SYM_ASSIGN_SHL:
        case SYM_ASSIGN_SHR:
        case SYM_ASSIGN_CONCAT: {
            if (t.flags & kTokYieldsVar) [[unlikely]] {
                if ((r = AssignYieldingVariable(st, t.sym)) != ExecResult::Ok) return r;
                continue;
            }
            Value& rtop = st.Top(0);
            if (rtop.IsNumber() && t.sym != SYM_ASSIGN_CONCAT) {
                if (Var* h = PlainNumberVar(st.Top(1))) {
                    // A number variable and a number: computed in the variable itself.
                    int op = kAssignOp[t.sym - SYM_ASSIGN];
                    Value& cur = h->value;
                    bool done;
                    // The variable is both left operand and destination. With x at 5, `x += 3`
                    // writes 8 into x; the right operand is dropped and 8 replaces the Variable
                    // token. When the operation declines, as for division by zero, x still holds
                    // its old value for the path below.
                    if (cur.IsInteger() && rtop.IsInteger()) done = IntegerOperation(op, cur.integer(), rtop.integer(), cur);
                    else
                        done = FloatOperation(op, cur.IsFloat() ? cur.flt() : double(cur.integer()),
                                              rtop.IsFloat() ? rtop.flt() : double(rtop.integer()), cur);
                    if (done) {
                        st.DropNumber();
                        st.Top(0) = cur;
                        continue;
                    }
                }
            }
            const uint8_t* kOp = kAssignOp;
            Value rhs = st.Pop();
            Value target = st.Pop();
            Var* tv = target.variable();
            Var* h = tv->Resolve();
            // Only a variable already holding text qualifies, and an object on the right is left
            // to BinaryOperation.
            if (t.sym == SYM_ASSIGN_CONCAT && h->type == VarType::Plain && !(h->attrs & kAttrUnset) &&
                h->value.IsString() && !rhs.IsObject()) {
                // Append in place when the variable's text is unshared and has room.
                char16_t buf[kNumberBufferSize];
                AppendInPlace(h->value, TextOfValue(rhs, buf));
                st.Push(h->value);
                continue;
            }
            Value left;
            // Read, compute, then assign: if the operation fails, the variable has not been
            // touched.
            if ((r = ReadVarValue(tv, left)) != ExecResult::Ok) return r;
            Value res;
            if ((r = BinaryOperation(kOp[t.sym - SYM_ASSIGN], left, rhs, res)) != ExecResult::Ok) return r;
            if ((r = AssignToVar(tv, res)) != ExecResult::Ok) return r;
            st.Push(std::move(res));
            continue;
        }
        case SYM_PRE_INC:
        case SYM_PRE_DEC:
        case SYM_POST_INC:
        case SYM_POST_DEC: {
            // With x at 5, `x++` leaves 6 in x and 5 on the stack, while `++x` leaves 6 in both.
            if (Var* h = PlainNumberVar(st.Top(0))) {
                bool up = t.sym == SYM_PRE_INC || t.sym == SYM_POST_INC;
                bool pre = t.sym == SYM_PRE_INC || t.sym == SYM_PRE_DEC;
                Value& slot = st.Top(0);  // the Variable token becomes the result
                if (h->value.IsInteger()) {
                    int64_t old = h->value.integer();
                    // Adding a word of all one bits is the same as subtracting 1 modulo 2 to the
                    // 64th, so both directions use one unsigned addition.
                    int64_t nv = int64_t(uint64_t(old) + (up ? uint64_t(1) : ~uint64_t(0)));  // wraps
                    h->value.SetInteger(nv);
                    slot.SetInteger(pre ? nv : old);
                } else {
                    double old = h->value.flt();
                    double nv = old + (up ? 1.0 : -1.0);
                    h->value.SetFloat(nv);
                    slot.SetFloat(pre ? nv : old);
                }
                continue;
            }
            Value target = st.Pop();
            Var* tv = target.variable();
            Value old;
            if ((r = ReadVarValue(tv, old)) != ExecResult::Ok) return r;
            Value nv;
            int delta = (t.sym == SYM_PRE_INC || t.sym == SYM_POST_INC) ? 1 : -1;
            // Handles what the short way declined, such as numeric text or a special variable.
            if ((r = StepNumber(old, delta, nv)) != ExecResult::Ok) return r;
            if ((r = AssignToVar(tv, nv)) != ExecResult::Ok) return r;
            if (t.sym == SYM_PRE_INC || t.sym == SYM_PRE_DEC) st.Push(std::move(nv));
            else {
                // The old value, as a number when it was numeric text.
                if (old.IsString()) {
                    Value num;
                    ValueToNumber(old, num);
                    st.Push(std::move(num));
                } else {
                    st.Push(std::move(old));
                }
            }
            continue;
        }
        case SYM_INCDEC_MEMBER: {
            // Takes the member's current value and leaves the stepped one in its place, as the
            // value for a set call. For the postfix form the old value waits in oldValues until a
            // call with kCallPostResult takes it as its result.
            Value got = st.Pop();
            Value nv;
            int delta = t.delta;
            if ((r = StepNumber(got, delta, nv)) != ExecResult::Ok) return r;
            if (t.flags & kTokPost) oldValues.push_back(std::move(got));
            st.Push(std::move(nv));
            continue;
        }
        case SYM_REF: {
            Value target = st.Pop();
            Var* v = target.variable();
            // Here the variable itself is handed on and no VarRef object is made for it.
            if (t.flags & kTokByRef) {
                st.Push(Value::OfVariable(v));
                continue;
            }
            Var* h = v->Resolve();
            if (h->type != VarType::Plain)
                return ReportError(ErrorClass::Error, u"This " + VarKindWord(v) + u" cannot have its reference taken.",
                                   v->name, ExecResult::Fail);
            st.Push(Value::AdoptObject(MakeReference(v)));
            continue;
        }
        case SYM_AND:
        case SYM_OR: {
            Value left = st.Pop();
            bool truth = left.IsInteger() ? left.integer() != 0 : ValueTruth(left);
            // Short circuit: AND stops on a false left side and OR on a true one, and that left
            // value is the result. In `0 && f()` the 0 goes back on the stack and the right side
            // is skipped. Otherwise the left value is gone and the right side supplies the result.
            if ((t.sym == SYM_AND) != truth) {
                st.Push(std::move(left));
                tp = first + t.jump;
            }
            continue;
        }
        case SYM_TERN_THEN: {
            Value cond = st.Pop();
            // An omitted condition counts as true.
            bool truth = cond.IsInteger() ? cond.integer() != 0 : (cond.IsOmitted() || ValueTruth(cond));
            if (!truth) tp = first + t.jump;
            continue;
        }
        case SYM_TERN_ELSE:
            // Reached at the end of the first branch, to pass over the second.
            tp = first + t.jump;
            continue;
        case SYM_COMMA:
            st.Drop(1);
            continue;
        case SYM_NOT:
        case SYM_LOWNOT:
        case SYM_NEGATE:
        case SYM_PLUS:
        case SYM_BITNOT: {
            Value a = st.Pop();
            Value res;
            if ((r = UnaryOperation(t.sym, a, res)) != ExecResult::Ok) return r;
            st.Push(std::move(res));
            continue;
        }
        case SYM_CALL: {
            CallDesc* d = t.call;
            int count = d->paramCount;
            bool dyn = d->flags & kCallDynName;
            // The stack holds the target, then a dynamic name if there is one, then the
            // parameters. With 5 entries, 2 parameters and a dynamic name, base is 3, the name
            // sits at 2 and the target at 1. A direct function call has parameters only.
            int base = st.size() - count;
            Value* pvals[16];
            std::vector<Value*> pheap;
            Value** params = pvals;
            if (count > 16) {
                pheap.resize(size_t(count));
                params = pheap.data();
            }
            // The callee gets pointers to the stack slots themselves, so the entries must stay in
            // place until the call is over and its result is taken.
            for (int k = 0; k < count; ++k) params[k] = &st.At(base + k);
            // Spreading the last argument (the one before the value for a set).
            Array* spread = nullptr;
            std::vector<Value*> expanded;
            std::vector<Value> spreadValues;
            if (d->flags & kCallExpand) {
                // A set call has the new value as its last parameter, so the spread one is before
                // it: index 1 of 3, against index 2 for an ordinary call.
                int srcIndex = (d->flags & kCallSet) ? count - 2 : count - 1;
                if (srcIndex >= 0) {
                    Value& src = *params[srcIndex];
                    if ((r = Deref(src)) != ExecResult::Ok) return r;
                    Object* o = src.IsObject() ? AsObject(src.object()) : nullptr;
                    Array* arr = o ? dynamic_cast<Array*>(o) : nullptr;
                    if (!arr) {
                        if ((r = EnumerateToArray(src, spread)) != ExecResult::Ok) return r;
                        arr = spread;
                    }
                    spreadValues.reserve(arr->Length());
                    // The elements are copied, so changes the callee makes to the array do not
                    // disturb its arguments. Spreading an array of b and c after a gives the three
                    // parameters a, b and c.
                    for (size_t q = 0; q < arr->Length(); ++q) spreadValues.push_back(arr->At(q));
                    for (int k = 0; k < srcIndex; ++k) expanded.push_back(params[k]);
                    for (Value& v : spreadValues) expanded.push_back(&v);
                    for (int k = srcIndex + 1; k < count; ++k) expanded.push_back(params[k]);
                    params = expanded.data();
                    count = int(expanded.size());
                }
            }
            ResultToken res;
            bool getHalf = d->flags & kCallGetHalf;
            int flags = (d->flags & kCallSet) ? kInvokeSet : (d->flags & kCallParens) ? kInvokeCall : kInvokeGet;
            // The first half of a compound member operation reads, whatever the other flags say.
            if (getHalf) flags = kInvokeGet;
            // Counts stack slots, not parameters after spreading: the spread values live outside
            // the stack.
            int popCount = d->paramCount;
            if (d->func && !d->hasName) {
                Func* f = static_cast<Func*>(d->func);
                bool native = f->IsBuiltIn();
                ThreadRecord& th = CurrentThread();
                bool savedInBuiltIn = th.inBuiltIn;
                // While this is set, ThrowError offers to continue after the error. The earlier
                // state is restored after the call because calls nest.
                if (native) th.inBuiltIn = true;
                res.function = f;
                r = f->Call(res, params, count);
                th.inBuiltIn = savedInBuiltIn;
                // Only a native call can be continued at this point. A Fail from a script function
                // is passed on as it is.
                if (native) r = AfterCall(r, res);
            } else {
                int targetIndex = base - 1 - (dyn ? 1 : 0);
                Value& target = st.At(targetIndex);
                if ((r = Deref(target)) != ExecResult::Ok) return r;
                String dynName;
                const char16_t* name = nullptr;
                if (d->hasName) name = d->name.c_str();
                else if (dyn) {
                    Value& nv = st.At(base - 1);
                    if ((r = Deref(nv)) != ExecResult::Ok) return r;
                    char16_t buf[kNumberBufferSize];
                    dynName.assign(TextOfValue(nv, buf));
                    // An empty dynamic name is a type error on an object; for other targets the
                    // empty name is passed on.
                    if (dynName.empty() && target.IsObject()) return ThrowTypeError(u"String", nv);
                    name = dynName.c_str();
                }
                ThreadRecord& th = CurrentThread();
                bool savedInBuiltIn = th.inBuiltIn;
                th.inBuiltIn = true;
                // Passed as a copy because InvokeMember takes it by non-const reference, while
                // after a get half the slot must still hold the target for the set.
                Value self = target;
                r = InvokeMember(res, self, flags, name, params, count);
                th.inBuiltIn = savedInBuiltIn;
                r = AfterCall(r, res);
                if (r == NotHandled) {
                    r = ThrowMemberError(self, flags, name);
                }
                // After a get half the target and the parameters stay on the stack for the set
                // that follows.
                if (!getHalf) popCount += 1 + (dyn ? 1 : 0);
            }
            if (spread) spread->Release();
            if (r != ExecResult::Ok) {
                // The two condition results count as success here, and the value in res is used as
                // usual.
                if (r == ExecResult::CondTrue || r == ExecResult::CondFalse) r = ExecResult::Ok;
                else return r == NotHandled ? ExecResult::Fail : r;
            }
            if (getHalf) {
                // Take `obj.n += 5` with n at 2: this push makes the stack obj, 2. Adding 5 turns
                // it into obj, 7, and the set then pops both and leaves 7.
                st.Push(std::move(res.value));
                continue;
            }
            Value result;
            if (d->flags & kCallSet) {
                if (d->flags & kCallPostResult) {
                    // A postfix step yields the value from before it, turned into a number if it
                    // was numeric text.
                    result = std::move(oldValues.back());
                    oldValues.pop_back();
                    Value num;
                    if (result.IsString() && ValueToNumber(result, num)) result = std::move(num);
                } else {
                    // An assignment yields the assigned value, whatever the setter returned. It is
                    // copied before the Drop below, which destroys the slot it is read from.
                    result = *params[count - 1];
                }
            } else {
                result = std::move(res.value);
            }
            st.Drop(popCount);
            st.Push(std::move(result));
            continue;
        }
        case SYM_END: goto finished;
        default: {
            // Binary operators: numbers take the short way, in place on the left operand.
            Value& rb = st.Top(0);
            Value& ra = st.Top(1);
            if (ra.IsInteger() && rb.IsInteger()) {
                if (IntegerOperation(t.sym, ra.integer(), rb.integer(), ra)) {
                    st.DropNumber();
                    continue;
                }
            } else if (ra.IsNumber() && rb.IsNumber()) {
                // Reached only when at least one of the two is a float; the other is converted, so
                // 1 + 0.5 is computed as 1.0 + 0.5.
                double x = ra.IsFloat() ? ra.flt() : double(ra.integer());
                double y = rb.IsFloat() ? rb.flt() : double(rb.integer());
                if (FloatOperation(t.sym, x, y, ra)) {
                    st.DropNumber();
                    continue;
                }
            }
            // The right operand was pushed last, so it comes off first. Text, objects, Variable
            // tokens and cases the short ways declined end up here.
            Value b = st.Pop();
            Value a = st.Pop();
            Value res;
            if ((r = BinaryOperation(t.sym, a, b, res)) != ExecResult::Ok) return r;
            st.Push(std::move(res));
            continue;
        }
        }
    }
finished:
    // A complete expression leaves one entry; any other number means the tokens do not fit
    // together.
    if (st.size() != 1) return ReportError(ErrorClass::Error, u"Error evaluating expression.", {}, ExecResult::Fail);
    out = st.Pop();
    // A result that is still a Variable token is read now, so the caller receives a value and not
    // a link to the variable.
    if (out.IsVariable()) {
        Var* v = out.variable();
        Value val;
        TDW_TRY(ReadVarValue(v, val, true));
        out = std::move(val);
    }
    return ExecResult::Ok;
}

}  // namespace

// An allocation that fails anywhere in the expression (std::bad_alloc from a growing text,
// array or object) is the MemoryError of the line; the evaluation stack unwinds by itself.
ExecResult Evaluate(CompiledExpr* e, Value& out) {
    // By the time a handler runs, the evaluation stack and its values have been destroyed, so the
    // memory they held is available for making the error object. The standard containers throw
    // length_error when asked for more than their maximum size, and that is reported the same way.
    try {
        return EvaluateUnguarded(e, out);
    } catch (const std::bad_alloc&) {
        return ThrowOutOfMemory();
    } catch (const std::length_error&) {
        return ThrowOutOfMemory();
    }
}

}  // namespace tdw
