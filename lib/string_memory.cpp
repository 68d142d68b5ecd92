#include "lib/string_memory.h"
#include <cstring>
#include <string>
#include "lib/arg_values.h"
#include "lib/memory_target.h"
#include "lib/text_codec.h"

namespace tdw::lib {

namespace {
struct Memory {
    uint8_t* address = nullptr;
    size_t size = 0;
    bool bounded = false;  // an object's block, with a known size
};

// Reads a memory argument; false after raising.
bool MemoryArg(ResultToken& result, Value** params, int index, Memory& m) {
    const Value& v = ArgValue(*params[index]);
    if (v.IsObject()) {
        uintptr_t address = 0;
        size_t size = 0;
        ExecResult raised = ExecResult::Ok;
        switch (ObjectMemory(v.object(), address, size, raised)) {
        case MemoryLookup::Ok: break;
        case MemoryLookup::Raised: Raise(result, raised); return false;
        case MemoryLookup::Invalid: RaiseParamError(result, index + 1, v); return false;
        }
        m = {reinterpret_cast<uint8_t*>(address), size, true};
        return true;
    }
    if (ArgNumberKind(v) != TokenKind::Integer) {
        RaiseArgTypeError(result, index + 1, u"Integer", v);
        return false;
    }
    int64_t address = ArgInteger(v);
    if (address <= int64_t(kLowestAddress) || uint64_t(address) > UINTPTR_MAX) {
        RaiseParamError(result, index + 1, v);
        return false;
    }
    m = {reinterpret_cast<uint8_t*>(uintptr_t(address)), 0, false};
    return true;
}

// Reads an encoding argument (text or a code page number); false after raising.
bool EncodingArg(ResultToken& result, Value** params, int count, int index, uint32_t& cp) {
    cp = codec::kCodePageUtf16;
    if (ArgOmitted(params, count, index)) return true;
    const Value& v = ArgValue(*params[index]);
    std::optional<uint32_t> parsed;
    if (v.IsInteger()) {
        if (v.integer() >= 0 && v.integer() <= 0xFFFF && codec::IsUsableCodePage(uint32_t(v.integer())))
            parsed = uint32_t(v.integer());
    } else if (v.IsString()) {
        parsed = codec::ParseEncoding(v.text(), true);
    }
    if (!parsed) {
        RaiseParamError(result, index + 1, v);
        return false;
    }
    cp = codec::ResolveCodePage(codec::BareCodePage(*parsed));
    return true;
}

// A text argument that is not a number: the encoding in the shorter call forms.
bool IsEncodingText(const Value& v) {
    const Value& h = ArgValue(v);
    return h.IsString() && ArgNumberKind(h) == TokenKind::String;
}

void StrGet(ResultToken& result, Value** params, int count) {
    Memory m;
    if (!MemoryArg(result, params, 0, m)) return;
    int encodingIndex = 2;
    std::optional<int64_t> length;
    if (count >= 2 && !params[1]->IsOmitted()) {
        if (count == 2 && IsEncodingText(*params[1])) {
            encodingIndex = 1;
        } else {
            int64_t n = 0;
            if (!IntegerArg(result, params, count, 1, n)) return;
            length = n;
        }
    }
    uint32_t cp;
    if (!EncodingArg(result, params, count, encodingIndex, cp)) return;
    const size_t unit = cp == codec::kCodePageUtf16 ? 2 : 1;
    const size_t available = m.bounded ? m.size / unit : SIZE_MAX;
    size_t units = 0;
    if (length && *length < 0) {
        uint64_t exact = uint64_t(-(*length + 1)) + 1;
        if (exact > available) return RaiseParamError(result, 2, *params[1]);
        units = size_t(exact);
    } else {
        size_t limit = available;
        if (length) {
            if (uint64_t(*length) > available) return RaiseParamError(result, 2, *params[1]);
            limit = size_t(*length);
        }
        // Up to the terminator: a zero unit.
        while (units < limit) {
            const uint8_t* p = m.address + units * unit;
            if (p[0] == 0 && (unit == 1 || p[1] == 0)) break;
            ++units;
        }
    }
    if (unit == 2) {
        String text(units, u'\0');
        if (units) std::memcpy(text.data(), m.address, units * 2);
        return result.SetText(text);
    }
    String text;
    codec::AppendDecoded(cp, m.address, units, text);
    result.SetText(text);
}

void StrPut(ResultToken& result, Value** params, int count) {
    String scratch;
    StringView text;
    if (!TextArg(result, params, count, 0, scratch, text)) return;
    bool toMemory = count >= 2 && !params[1]->IsOmitted() && !(count == 2 && IsEncodingText(*params[1]));
    int encodingIndex = toMemory ? 3 : 1;
    std::optional<int64_t> room;
    Memory m;
    if (toMemory) {
        if (!MemoryArg(result, params, 1, m)) return;
        if (count == 3 && IsEncodingText(*params[2])) {
            encodingIndex = 2;
        } else if (!ArgOmitted(params, count, 2)) {
            int64_t n = 0;
            if (!IntegerArg(result, params, count, 2, n)) return;
            if (n < 0) return RaiseParamError(result, 3, *params[2]);
            room = n;
        }
    }
    uint32_t cp;
    if (!EncodingArg(result, params, count, encodingIndex, cp)) return;
    std::string bytes;
    if (cp == codec::kCodePageUtf16) bytes.assign(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    else codec::AppendEncoded(cp, text, bytes);
    const size_t unit = cp == codec::kCodePageUtf16 ? 2 : 1;
    bytes.append(unit, '\0');
    if (!toMemory) return result.SetInt(int64_t(bytes.size()));
    if ((room && uint64_t(*room) * unit < bytes.size()) || (m.bounded && m.size < bytes.size()))
        return RaiseError(result, ErrorClass::ValueError, u"Buffer too small.");
    std::memcpy(m.address, bytes.data(), bytes.size());
    result.SetInt(int64_t(bytes.size()));
}
}  // namespace

void FnStrGetPut(ResultToken& result, Value** params, int count, int id) {
    if (id == 0) StrGet(result, params, count);
    else StrPut(result, params, count);
}

void FnStrPtr(ResultToken& result, Value** params, int count, int) {
    const Value& v = ArgValue(*params[0]);
    if (!v.IsString()) return RaiseArgTypeError(result, 1, u"String", v);
    result.SetInt(int64_t(reinterpret_cast<uintptr_t>(v.block()->chars)));
}

}  // namespace tdw::lib
