// Value cells of evaluation and calls.
//
// A Value holds one integer, float, text or object. Text lives in a reference-counted
// TextBlock so copies are cheap and nothing dangles; the sole owner of a block may grow it
// in place (that is how `.=` appends without copying). Object values hold one counted
// reference. `Variable` values point at a Var without owning it: they only live on the
// evaluator's stack and in parameter arrays (by-reference and output parameters).
#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include "exec/exec_result.h"
#include "exec/text.h"

namespace tdw {

class IObject;
class Var;

// Operand kinds come first, so "is an operand" is one comparison. Operator kinds of the
// expression compiler follow from kFirstOperator upwards.
enum class TokenKind : uint32_t {
    String = 0,
    Integer = 1,
    Float = 2,
    Omitted = 3,   // an omitted argument, or "no value" in a property slot
    Variable = 4,
    Object = 5,
    Deref = 6,
    Super = 7,
};
inline constexpr uint32_t kFirstOperator = 8;

// Reference-counted UTF-16 text, always zero-terminated. The shared empty block is static
// and never freed (its count is never decremented to zero).
struct TextBlock {
    uint32_t refs;
    uint32_t length;    // characters, excluding the terminator
    uint32_t capacity;  // characters available, excluding the terminator
    char16_t chars[1];

    static TextBlock* Make(StringView text, size_t extraCapacity = 0);
    // The shared empty text: never counted, never freed.
    static TextBlock* Empty();
    bool IsShared() const;
    void AddRef() {
        if (!IsShared()) ++refs;
    }
    void Release() {
        if (!IsShared() && --refs == 0) Free();
    }
    void Free();  // out of line: keeps the release check small where it is inlined
    StringView View() const { return StringView(chars, length); }
    // Appends in place when this block is unshared and has room; returns false otherwise.
    bool TryAppend(StringView more);
};

struct EmptyTextStorage {
    TextBlock block;
};
extern EmptyTextStorage g_emptyText;
inline TextBlock* TextBlock::Empty() { return &g_emptyText.block; }
inline bool TextBlock::IsShared() const { return this == &g_emptyText.block; }

class Value {
public:
    Value() : kind_(TokenKind::String) { u_.text = TextBlock::Empty(); }
    Value(int64_t i) : kind_(TokenKind::Integer) { u_.i = i; }
    Value(int i) : kind_(TokenKind::Integer) { u_.i = i; }
    Value(double f) : kind_(TokenKind::Float) { u_.f = f; }
    Value(StringView s) : kind_(TokenKind::String) { u_.text = TextBlock::Make(s); }
    Value(const String& s) : Value(StringView(s)) {}
    Value(const char16_t* s) : Value(StringView(s)) {}
    // Takes over the caller's reference.
    static Value AdoptText(TextBlock* block) { Value v; v.u_.text = block; return v; }
    // Adds a reference.
    static Value FromObject(IObject* obj);
    // Takes over the caller's reference.
    static Value AdoptObject(IObject* obj) { Value v(Raw{}); v.kind_ = TokenKind::Object; v.u_.obj = obj; return v; }
    static Value OfVariable(Var* var) { Value v(Raw{}); v.kind_ = TokenKind::Variable; v.u_.var = var; return v; }
    static Value Omitted() { Value v(Raw{}); v.kind_ = TokenKind::Omitted; v.u_.i = 0; return v; }

    Value(const Value& o) : kind_(o.kind_), u_(o.u_) { AddRefHeld(); }
    Value(Value&& o) noexcept : kind_(o.kind_), u_(o.u_) { o.kind_ = TokenKind::Integer; o.u_.i = 0; }
    // Both assignments take the new value first and release the old one last: releasing may
    // free an object that owns the source.
    Value& operator=(const Value& o) {
        o.AddRefHeld();
        TokenKind oldKind = kind_;
        U oldU = u_;
        kind_ = o.kind_;
        u_ = o.u_;
        ReleaseOf(oldKind, oldU);
        return *this;
    }
    [[gnu::always_inline]] Value& operator=(Value&& o) noexcept {
        if (this == &o) return *this;
        TokenKind oldKind = kind_;
        U oldU = u_;
        kind_ = o.kind_;
        u_ = o.u_;
        o.kind_ = TokenKind::Integer;
        o.u_.i = 0;
        ReleaseOf(oldKind, oldU);
        return *this;
    }
    [[gnu::always_inline]] ~Value() { ReleaseHeld(); }

    // Overwrite with a number without building a temporary (the arithmetic fast paths).
    [[gnu::always_inline]] void SetInteger(int64_t i) {
        if (HoldsCounted()) ReleaseOf(kind_, u_);
        kind_ = TokenKind::Integer;
        u_.i = i;
    }
    [[gnu::always_inline]] void SetFloat(double f) {
        if (HoldsCounted()) ReleaseOf(kind_, u_);
        kind_ = TokenKind::Float;
        u_.f = f;
    }
    // True for the kinds that hold a counted reference (text and objects).
    bool HoldsCounted() const { return kind_ == TokenKind::String || kind_ == TokenKind::Object; }

    TokenKind kind() const { return kind_; }
    bool IsString() const { return kind_ == TokenKind::String; }
    bool IsInteger() const { return kind_ == TokenKind::Integer; }
    bool IsFloat() const { return kind_ == TokenKind::Float; }
    bool IsNumber() const { return kind_ == TokenKind::Integer || kind_ == TokenKind::Float; }
    bool IsObject() const { return kind_ == TokenKind::Object; }
    bool IsOmitted() const { return kind_ == TokenKind::Omitted; }
    bool IsVariable() const { return kind_ == TokenKind::Variable; }

    int64_t integer() const { return u_.i; }
    double flt() const { return u_.f; }
    IObject* object() const { return u_.obj; }
    Var* variable() const { return u_.var; }
    TextBlock* block() const { return u_.text; }
    StringView text() const { return u_.text->View(); }

    void Swap(Value& o) noexcept {
        std::swap(kind_, o.kind_);
        std::swap(u_, o.u_);
    }

private:
    struct Raw {};
    explicit Value(Raw) : kind_(TokenKind::Integer) { u_.i = 0; }
    // Inline: every copy and destruction of a value passes through these.
    union U {
        int64_t i;
        double f;
        TextBlock* text;
        IObject* obj;
        Var* var;
    };
    [[gnu::always_inline]] void AddRefHeld() const {
        if (kind_ == TokenKind::String) u_.text->AddRef();
        else if (kind_ == TokenKind::Object) AddRefObject(u_.obj);
    }
    [[gnu::always_inline]] static void ReleaseOf(TokenKind kind, U u) {
        if (kind == TokenKind::String) u.text->Release();
        else if (kind == TokenKind::Object) ReleaseObject(u.obj);
    }
    [[gnu::always_inline]] void ReleaseHeld() { ReleaseOf(kind_, u_); }
    static void AddRefObject(IObject* obj);
    static void ReleaseObject(IObject* obj);

    TokenKind kind_;
    U u_;
};

class UserFunc;  // a script function; set as the "function being called" by the call machinery

// The value a built-in function, method or user function returns, plus the outcome of the
// call. A fresh ResultToken holds the empty string and Ok.
struct ResultToken {
    Value value;
    ExecResult result = ExecResult::Ok;
    IObject* function = nullptr;  // the function object being called, not owned

    void Set(Value v) { value = std::move(v); }
    void SetInt(int64_t i) { value = Value(i); }
    [[gnu::always_inline]] void SetFloat(double f) { value = Value(f); }
    void SetText(StringView s) { value = Value(s); }
    void SetEmpty() { value = Value(); }
    // Takes over the caller's reference.
    void AdoptObject(IObject* obj) { value = Value::AdoptObject(obj); }
    // Records a failure that was already raised (thrown or reported).
    ExecResult Fail() { result = ExecResult::Fail; return ExecResult::Fail; }
};

// Calling convention of built-in functions and native members: the parameters are
// pointers to values (a Variable value is a by-reference/output parameter).
using BuiltInRoutine = void (*)(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw
