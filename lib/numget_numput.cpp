#include "lib/numget_numput.h"
#include <cstring>
#include "exec/errors.h"
#include "lib/arg_values.h"
#include "lib/memory_target.h"
#include "objects/value_util.h"

namespace tdw::lib {

namespace {

// A block of memory: [address, end), or unbounded when the source is a bare address.
struct Span {
    uintptr_t address = 0;
    uintptr_t end = 0;
    bool bounded = false;
};

ExecResult InvalidParams() { return ThrowError(ErrorClass::ValueError, u"Invalid parameter(s)."); }

// Resolves a source or target and adds the offset parameter (when given).
ExecResult ResolveSpan(const Value& arg, const Value* offsetArg, Span& span) {
    Value v = Resolve(arg);
    if (v.IsObject()) {
        size_t size = 0;
        ExecResult raised = ExecResult::Ok;
        switch (ObjectMemory(v.object(), span.address, size, raised)) {
        case MemoryLookup::Raised: return raised;
        case MemoryLookup::Invalid: return InvalidParams();
        case MemoryLookup::Ok: break;
        }
        span.end = span.address + size;
        span.bounded = true;
    } else {
        Value n;
        if (!ValueToNumber(v, n) || !n.IsInteger() || n.integer() < 0 || uint64_t(n.integer()) > UINTPTR_MAX)
            return InvalidParams();
        span.address = uintptr_t(n.integer());
    }
    if (offsetArg) {
        Value o = Resolve(*offsetArg), n;
        // A negative offset would reach before the block: refused, never used.
        if (!ValueToNumber(o, n) || !n.IsInteger() || n.integer() < 0) return InvalidParams();
        uint64_t off = uint64_t(n.integer());
        if (off > UINTPTR_MAX - span.address) return InvalidParams();
        span.address += uintptr_t(off);
    }
    return ExecResult::Ok;
}

// Whether `size` bytes fit at the span's address.
bool Fits(const Span& span, size_t size) {
    if (span.address <= kLowestAddress) return false;
    if (size > UINTPTR_MAX - span.address) return false;
    return !span.bounded || span.address + size <= span.end;
}

bool TypeArg(const Value& arg, NumType& type) {
    Value v = Resolve(arg);
    return v.IsString() && ParseNumType(v.text(), type);
}

}  // namespace

bool ParseNumType(StringView word, NumType& type) {
    NumType t;
    size_t i = 0;
    if (i < word.size() && (word[i] | 0x20) == 'u') {
        t.isUnsigned = true;
        ++i;
    }
    if (i >= word.size()) return false;
    switch (word[i] | 0x20) {
    case 'c': t.size = 1; break;
    case 's': t.size = 2; break;
    case 'i': t.size = word.find(u'6') != StringView::npos ? 8 : 4; break;
    case 'p': t.size = sizeof(void*); break;
    case 'f': t.size = 4; t.isFloat = true; break;
    case 'd': t.size = 8; t.isFloat = true; break;
    default: return false;
    }
    type = t;
    return true;
}

void BuiltIn_NumGet(ResultToken& result, Value** params, int count, int) {
    if (count < 2) return Raise(result, InvalidParams());
    const Value* offset = count >= 3 ? params[1] : nullptr;
    if (offset && offset->IsOmitted()) offset = nullptr;
    NumType type;
    if (!TypeArg(*params[count >= 3 ? 2 : 1], type)) return Raise(result, InvalidParams());
    Span span;
    ExecResult r = ResolveSpan(*params[0], offset, span);
    if (r != ExecResult::Ok) return Raise(result, r);
    if (!Fits(span, type.size)) return Raise(result, InvalidParams());
    const void* at = reinterpret_cast<const void*>(span.address);
    if (type.isFloat) {
        if (type.size == 4) {
            float f;
            std::memcpy(&f, at, 4);
            result.SetFloat(double(f));
        } else {
            double d;
            std::memcpy(&d, at, 8);
            result.SetFloat(d);
        }
        return;
    }
    uint64_t u = 0;
    std::memcpy(&u, at, type.size);
    int64_t v = int64_t(u);
    if (type.size < 8 && !type.isUnsigned) {
        int shift = int(64 - type.size * 8);
        v = int64_t(u << shift) >> shift;
    }
    result.SetInt(v);
}

void BuiltIn_NumPut(ResultToken& result, Value** params, int count, int) {
    if (count < 3) return Raise(result, InvalidParams());
    bool hasOffset = count % 2 == 0;
    int targetIndex = hasOffset ? count - 2 : count - 1;
    const Value* offset = hasOffset && !params[count - 1]->IsOmitted() ? params[count - 1] : nullptr;
    Span span;
    ExecResult r = ResolveSpan(*params[targetIndex], offset, span);
    if (r != ExecResult::Ok) return Raise(result, r);
    for (int i = 0; i + 1 < targetIndex; i += 2) {
        NumType type;
        Value number;
        if (!TypeArg(*params[i], type) || !ValueToNumber(Resolve(*params[i + 1]), number) || !Fits(span, type.size))
            return Raise(result, InvalidParams());
        void* at = reinterpret_cast<void*>(span.address);
        if (type.isFloat) {
            double d = ValueToFloat(number);
            if (type.size == 4) {
                float f = float(d);
                std::memcpy(at, &f, 4);
            } else {
                std::memcpy(at, &d, 8);
            }
        } else {
            uint64_t u = uint64_t(ValueToInteger(number));
            std::memcpy(at, &u, type.size);  // the low bytes: truncated to the size
        }
        span.address += type.size;
    }
    result.SetInt(int64_t(span.address));
}

}  // namespace tdw::lib
