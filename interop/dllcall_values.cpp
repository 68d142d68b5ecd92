#include "interop/dllcall_values.h"

#include <windows.h>
#include <cstring>

namespace tdw::interop {

std::string ToAnsi(StringView text) {
    if (text.empty()) return {};
    const auto* w = reinterpret_cast<const wchar_t*>(text.data());
    int n = WideCharToMultiByte(CP_ACP, 0, w, int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, w, int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

String FromAnsi(const char* text) {
    if (!text || !*text) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 1) return {};
    String out(size_t(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<wchar_t*>(out.data()), n);
    out.resize(size_t(n - 1));  // drop the terminator
    return out;
}

String FromWideZ(const char16_t* text) {
    if (!text) return {};
    size_t n = 0;
    while (text[n]) ++n;
    return String(text, n);
}

Value SlotToValue(const NativeType& type, uint64_t bits) {
    uint32_t low = uint32_t(bits);
    switch (type.kind) {
    case NativeKind::Int:
        return type.isUnsigned ? Value(int64_t(low)) : Value(int64_t(int32_t(low)));
    case NativeKind::Short:
        return type.isUnsigned ? Value(int64_t(uint16_t(low))) : Value(int64_t(int16_t(uint16_t(low))));
    case NativeKind::Char:
        return type.isUnsigned ? Value(int64_t(uint8_t(low))) : Value(int64_t(int8_t(uint8_t(low))));
    case NativeKind::Int64:
        return Value(int64_t(bits));
    case NativeKind::Float: {
        float f;
        std::memcpy(&f, &low, 4);
        return Value(double(f));
    }
    case NativeKind::Double: {
        double d;
        std::memcpy(&d, &bits, 8);
        return Value(d);
    }
    case NativeKind::WStr:
        return Value(FromWideZ(reinterpret_cast<const char16_t*>(uintptr_t(low))));
    case NativeKind::AStr:
        return Value(FromAnsi(reinterpret_cast<const char*>(uintptr_t(low))));
    }
    return Value();
}

}  // namespace tdw::interop
