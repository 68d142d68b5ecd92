// Text at the COM boundary: the runtime's UTF-16 text and the system's wide strings and
// BSTRs share one representation on Windows, so conversions are casts or one copy.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include "exec/text.h"

namespace tdw::com {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide strings are UTF-16 here");

inline const wchar_t* Wide(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
inline wchar_t* Wide(char16_t* s) { return reinterpret_cast<wchar_t*>(s); }
inline const char16_t* Narrow(const wchar_t* s) { return reinterpret_cast<const char16_t*>(s); }

// A zero-terminated wide copy of a view (views are not guaranteed to be terminated).
inline std::wstring WideCopy(StringView s) { return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size()); }

// A new BSTR holding the text (null only when memory runs out).
inline BSTR MakeBstr(StringView s) {
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.data()), UINT(s.size()));
}
// The text of a BSTR; a null BSTR is the empty string.
inline StringView BstrView(BSTR b) {
    return b ? StringView(Narrow(b), SysStringLen(b)) : StringView();
}
inline StringView WideView(const wchar_t* s) { return s ? StringView(Narrow(s), wcslen(s)) : StringView(); }

// Owns one BSTR for the length of a scope.
class BstrHolder {
public:
    BstrHolder() = default;
    explicit BstrHolder(BSTR b) : b_(b) {}
    ~BstrHolder() { SysFreeString(b_); }
    BstrHolder(const BstrHolder&) = delete;
    BstrHolder& operator=(const BstrHolder&) = delete;
    BSTR* Out() { SysFreeString(b_); b_ = nullptr; return &b_; }
    BSTR get() const { return b_; }
    StringView View() const { return BstrView(b_); }

private:
    BSTR b_ = nullptr;
};

// Holds one interface reference; released on every exit path.
template <class T>
class ComRef {
public:
    ComRef() = default;
    explicit ComRef(T* p) : p_(p) {}  // takes over a reference
    ~ComRef() { if (p_) p_->Release(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T** Out() { Reset(); return &p_; }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* Detach() { T* p = p_; p_ = nullptr; return p; }
    void Reset() { if (p_) p_->Release(); p_ = nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace tdw::com
