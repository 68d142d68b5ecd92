#include "objects/file_object.h"
#include <cstring>
#include <new>
#include <stdexcept>
#include "exec/errors.h"
#include "lib/file_status.h"
#include "lib/memory_target.h"
#include "lib/text_codec.h"
#include "objects/builtin_classes.h"
#include "objects/member_table.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

// Ids from 0x80 up, clear of the numeric members' type codes.
enum : uint8_t {
    kRead = 0x80, kWrite, kReadLine, kWriteLine, kRawRead, kRawWrite, kClose, kSeek, kPos, kLength, kAtEOF, kHandle,
    kEncoding,
};
// Numeric members: low four bits the size, 0x10 read, 0x20 signed, 0x40 floating point.
enum : uint8_t { kNumRead = 0x10, kNumSigned = 0x20, kNumFloat = 0x40 };

#define TDW_FILE_MEMBERS(en, zh, id, kind, lo, hi) {en, FileObject::Member, id, kind, lo, hi}, {zh, FileObject::Member, id, kind, lo, hi}
const MemberRow kFileMembers[] = {
    TDW_FILE_MEMBERS(u"Read", u"读", kRead, kMemberMethod, 0, 1),
    TDW_FILE_MEMBERS(u"Write", u"写", kWrite, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"ReadLine", u"读行", kReadLine, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"WriteLine", u"写行", kWriteLine, kMemberMethod, 0, 1),
    TDW_FILE_MEMBERS(u"RawRead", u"读源码", kRawRead, kMemberMethod, 1, 2),
    TDW_FILE_MEMBERS(u"RawWrite", u"写源码", kRawWrite, kMemberMethod, 1, 2),
    TDW_FILE_MEMBERS(u"Close", u"关闭", kClose, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"Seek", u"移动指针", kSeek, kMemberMethod, 1, 2),
    TDW_FILE_MEMBERS(u"Pos", u"位置", kPos, kMemberReadWrite, 0, 0),
    TDW_FILE_MEMBERS(u"Length", u"长度", kLength, kMemberReadWrite, 0, 0),
    TDW_FILE_MEMBERS(u"AtEOF", u"在末尾", kAtEOF, kMemberReadOnly, 0, 0),
    TDW_FILE_MEMBERS(u"Handle", u"句柄", kHandle, kMemberReadOnly, 0, 0),
    TDW_FILE_MEMBERS(u"Encoding", u"编码", kEncoding, kMemberReadWrite, 0, 0),
    TDW_FILE_MEMBERS(u"ReadChar", u"读字符", kNumRead | kNumSigned | 1, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"ReadUChar", u"读无符号字符", kNumRead | 1, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"ReadShort", u"读短整数", kNumRead | kNumSigned | 2, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"ReadUShort", u"读无符号短整数", kNumRead | 2, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"ReadInt", u"读整数", kNumRead | kNumSigned | 4, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"ReadUInt", u"读无符号整数", kNumRead | 4, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"ReadInt64", u"读64位整数", kNumRead | kNumSigned | 8, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"ReadFloat", u"读浮点数", kNumRead | kNumFloat | 4, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"ReadDouble", u"读双精度小数", kNumRead | kNumFloat | 8, kMemberMethod, 0, 0),
    TDW_FILE_MEMBERS(u"WriteChar", u"写字符", kNumSigned | 1, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"WriteUChar", u"写无符号字符", 1, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"WriteShort", u"写短整数", kNumSigned | 2, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"WriteUShort", u"写无符号短整数", 2, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"WriteInt", u"写整数", kNumSigned | 4, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"WriteUInt", u"写无符号整数", 4, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"WriteInt64", u"写64位整数", kNumSigned | 8, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"WriteFloat", u"写浮点数", kNumFloat | 4, kMemberMethod, 1, 1),
    TDW_FILE_MEMBERS(u"WriteDouble", u"写双精度小数", kNumFloat | 8, kMemberMethod, 1, 1),
};
#undef TDW_FILE_MEMBERS
static_assert(sizeof(kFileMembers) / sizeof(kFileMembers[0]) == 62, "31 members, each in both languages");

bool Given(Value** params, int count, int i) { return i < count && !params[i]->IsOmitted(); }

ExecResult StreamFailure(TextFile* f) {
    uint32_t code = f->lastError();
    return lib::RaiseOSError(code ? code : 31 /* a device attached to the system is not functioning */);
}

ExecResult FlushOrFail(TextFile* f) {
    if (!f->Flush()) return StreamFailure(f);
    return ExecResult::Ok;
}

ExecResult WriteText(TextFile* f, ResultToken& result, StringView text) {
    size_t bytes = 0;
    if (!f->Write(text, bytes)) return StreamFailure(f);
    result.SetInt(int64_t(bytes));
    return ExecResult::Ok;
}

// The memory of RawRead/RawWrite's first two parameters. `allowString` for RawWrite.
ExecResult RawTarget(Value** params, int count, bool allowString, const uint8_t*& data, size_t& size, String& keep) {
    Value target = Resolve(*params[0]);
    bool bounded = false;
    size_t limit = 0;
    uintptr_t address = 0;
    if (target.IsObject()) {
        ExecResult raised = ExecResult::Ok;
        switch (lib::ObjectMemory(target.object(), address, limit, raised)) {
        case lib::MemoryLookup::Raised: return raised;
        case lib::MemoryLookup::Invalid: return ThrowParamInvalid(1, target);
        case lib::MemoryLookup::Ok: break;
        }
        bounded = true;
    } else if (target.IsString() && allowString) {
        keep = String(target.text());
        address = reinterpret_cast<uintptr_t>(keep.data());
        limit = keep.size() * sizeof(char16_t);
        bounded = true;
    } else {
        Value n;
        if (target.IsString() || !ValueToNumber(target, n) || !n.IsInteger() || n.integer() <= int64_t(lib::kLowestAddress))
            return ThrowParamInvalid(1, target);
        address = uintptr_t(n.integer());
    }
    if (Given(params, count, 1)) {
        Value bytesArg = Resolve(*params[1]), n;
        if (!ValueToNumber(bytesArg, n)) return ThrowParamRequires(2, u"Number", bytesArg);
        int64_t want = ValueToInteger(n);
        if (want < 0 || (bounded && uint64_t(want) > limit) || uint64_t(want) > SIZE_MAX) return ThrowParamInvalid(2, bytesArg);
        size = size_t(want);
    } else if (bounded) {
        size = limit;
    } else {
        return ThrowError(ErrorClass::ValueError, u"Parameter #2 must not be blank in this case.");
    }
    if (bounded && address <= lib::kLowestAddress && size > 0) return ThrowParamInvalid(1, target);
    data = reinterpret_cast<const uint8_t*>(address);
    return ExecResult::Ok;
}

ExecResult ReadNumber(TextFile* f, ResultToken& result, int type) {
    int size = type & 0xF;
    uint8_t bytes[8] = {};
    size_t got = 0;
    if (!f->ReadRaw(bytes, size_t(size), got)) return StreamFailure(f);
    if (got < size_t(size)) {
        result.SetEmpty();  // not enough bytes before the end
        return ExecResult::Ok;
    }
    if (type & kNumFloat) {
        if (size == 4) {
            float v;
            std::memcpy(&v, bytes, 4);
            result.SetFloat(double(v));
        } else {
            double v;
            std::memcpy(&v, bytes, 8);
            result.SetFloat(v);
        }
        return ExecResult::Ok;
    }
    uint64_t u = 0;
    std::memcpy(&u, bytes, size_t(size));
    int64_t v;
    if (size == 8) {
        v = int64_t(u);
    } else if (type & kNumSigned) {
        int shift = 64 - size * 8;
        v = int64_t(u << shift) >> shift;
    } else {
        v = int64_t(u);
    }
    result.SetInt(v);
    return ExecResult::Ok;
}

ExecResult WriteNumber(TextFile* f, ResultToken& result, int type, const Value& arg) {
    Value v = Resolve(arg), n;
    if (!ValueToNumber(v, n)) return ThrowParamRequires(1, u"Number", v);
    int size = type & 0xF;
    uint8_t bytes[8];
    if (type & kNumFloat) {
        double d = ValueToFloat(n);
        if (size == 4) {
            float fl = float(d);
            std::memcpy(bytes, &fl, 4);
        } else {
            std::memcpy(bytes, &d, 8);
        }
    } else {
        uint64_t u = uint64_t(ValueToInteger(n));
        std::memcpy(bytes, &u, size_t(size));  // little-endian: the low bytes
    }
    size_t written = 0;
    if (!f->WriteRaw(bytes, size_t(size), written)) return StreamFailure(f);
    result.SetInt(int64_t(written));
    return ExecResult::Ok;
}

ExecResult CountArg(const Value& arg, int index, int64_t& out) {
    Value v = Resolve(arg), n;
    if (!ValueToNumber(v, n)) return ThrowParamRequires(index, u"Number", v);
    out = ValueToInteger(n);
    return ExecResult::Ok;
}

}  // namespace

FileObject::FileObject(std::unique_ptr<TextFile> file) : Object(ProtoOf(BuiltInClass::File)), file_(std::move(file)) {}

FileObject::~FileObject() = default;  // the stream flushes and closes itself

ExecResult FileObject::Member(IObject* self, ResultToken& result, int id, int kind, Value** params, int count) {
    // Text read from a file can be as large as the file: running out of memory is an error
    // for the script, not the end of the program.
    try {
        return MemberImpl(self, result, id, kind, params, count);
    } catch (const std::bad_alloc&) {
        return ThrowError(ErrorClass::MemoryError, u"Out of memory.");
    } catch (const std::length_error&) {
        return ThrowError(ErrorClass::MemoryError, u"Out of memory.");
    }
}

ExecResult FileObject::MemberImpl(IObject* self, ResultToken& result, int id, int kind, Value** params, int count) {
    auto* obj = static_cast<FileObject*>(self);
    TextFile* f = obj->file_.get();
    if (!f) return ThrowError(ErrorClass::Error, u"The file is closed.");
    if (id < kRead) {
        if (id & kNumRead) return ReadNumber(f, result, id);
        return WriteNumber(f, result, id, *params[0]);
    }
    switch (id) {
    case kRead: {
        if (!Given(params, count, 0)) {
            result.SetText(f->ReadAll());
            return ExecResult::Ok;
        }
        int64_t chars = 0;
        TDW_TRY(CountArg(*params[0], 1, chars));
        if (chars < 0) return ThrowParamInvalid(1, Resolve(*params[0]));
        result.SetText(f->Read(size_t(chars)));
        return ExecResult::Ok;
    }
    case kWrite: return WriteText(f, result, ValueText(Resolve(*params[0])));
    case kReadLine: {
        String line;
        f->ReadLine(line);
        result.SetText(line);
        return ExecResult::Ok;
    }
    case kWriteLine: {
        String text = Given(params, count, 0) ? ValueText(Resolve(*params[0])) : String();
        text.push_back(u'\n');
        return WriteText(f, result, text);
    }
    case kRawRead:
    case kRawWrite: {
        const uint8_t* data = nullptr;
        size_t size = 0;
        String keep;
        TDW_TRY(RawTarget(params, count, id == kRawWrite, data, size, keep));
        size_t done = 0;
        bool ok = id == kRawRead ? f->ReadRaw(const_cast<uint8_t*>(data), size, done) : f->WriteRaw(data, size, done);
        if (!ok) return StreamFailure(f);
        result.SetInt(int64_t(done));
        return ExecResult::Ok;
    }
    case kClose: {
        std::unique_ptr<TextFile> closing = std::move(obj->file_);
        if (!closing->Close()) return StreamFailure(closing.get());
        return ExecResult::Ok;
    }
    case kSeek: {
        int64_t distance = 0, origin = 0;
        TDW_TRY(CountArg(*params[0], 1, distance));
        if (Given(params, count, 1)) TDW_TRY(CountArg(*params[1], 2, origin));
        else origin = distance < 0 ? 2 : 0;
        if (origin < 0 || origin > 2) return ThrowParamInvalid(2, Resolve(*params[1]));
        TDW_TRY(FlushOrFail(f));
        result.SetInt(f->Seek(distance, int(origin)) ? 1 : 0);
        return ExecResult::Ok;
    }
    case kPos: {
        if (kind == kCallSetter) {
            int64_t pos = 0;
            TDW_TRY(CountArg(*params[0], 1, pos));
            TDW_TRY(FlushOrFail(f));
            f->Seek(pos, 0);
        }
        int64_t pos = 0;
        f->Tell(pos);
        result.SetInt(pos);
        return ExecResult::Ok;
    }
    case kLength: {
        if (kind == kCallSetter) {
            int64_t length = 0;
            TDW_TRY(CountArg(*params[0], 1, length));
            if (length < 0) return ThrowInvalidValue(Resolve(*params[0]));
            if (!f->SetLength(length)) return StreamFailure(f);
        }
        int64_t length = 0;
        if (!f->Length(length)) return StreamFailure(f);
        result.SetInt(length);
        return ExecResult::Ok;
    }
    case kAtEOF: result.SetInt(f->AtEOF() ? 1 : 0); return ExecResult::Ok;
    case kHandle: {
        TDW_TRY(FlushOrFail(f));
        result.SetInt(int64_t(f->Handle()));
        return ExecResult::Ok;
    }
    case kEncoding: {
        if (kind == kCallSetter) {
            Value v = Resolve(*params[0]);
            std::optional<uint32_t> cp = codec::ParseEncoding(ValueText(v), true);
            if (!cp || v.IsObject()) return ThrowInvalidValue(v);
            f->SetCodePage(*cp);
        }
        result.SetText(codec::EncodingName(f->codePage()));
        return ExecResult::Ok;
    }
    }
    return NotHandled;
}

bool ParseFileOpenFlags(StringView text, uint32_t& flags) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    if (i >= text.size()) return false;
    uint32_t f;
    switch (text[i] | 0x20) {
    case 'r':
        if (i + 1 < text.size() && (text[i + 1] | 0x20) == 'w') {
            f = kStreamUpdate;
            ++i;
        } else {
            f = kStreamRead;
        }
        break;
    case 'w': f = kStreamWrite; break;
    case 'a': f = kStreamAppend; break;
    case 'h': f = kStreamHandle; break;
    default: return false;
    }
    ++i;
    f |= kStreamShareAll;
    while (i < text.size()) {
        char16_t c = text[i++];
        switch (c) {
        case u' ': case u'\t': break;
        case u'\n': f |= kStreamEolCrlf; break;
        case u'\r': f |= kStreamEolCr; break;
        case u'-': {
            bool any = false;
            while (i < text.size()) {
                char16_t s = char16_t(text[i] | 0x20);
                uint32_t bit = s == u'r' ? kStreamShareRead : s == u'w' ? kStreamShareWrite : s == u'd' ? kStreamShareDelete : 0;
                if (!bit) break;
                f &= ~bit;
                any = true;
                ++i;
            }
            if (!any) f &= ~kStreamShareAll;
            break;
        }
        default: return false;
        }
    }
    flags = f;
    return true;
}

void BuiltIn_FileOpen(ResultToken& result, Value** params, int count, int) {
    Value flagsArg = Resolve(*params[1]);
    uint32_t flags = 0;
    if (flagsArg.IsInteger() || flagsArg.IsFloat()) {
        flags = uint32_t(ValueToInteger(flagsArg));
    } else if (flagsArg.IsObject() || !ParseFileOpenFlags(flagsArg.text(), flags)) {
        result.result = ThrowError(ErrorClass::ValueError, u"Invalid parameter(s).");
        return;
    }
    uint32_t cp = lib::ThreadFileCodePage();
    if (Given(params, count, 2)) {
        Value enc = Resolve(*params[2]);
        std::optional<uint32_t> parsed = enc.IsObject() ? std::nullopt : codec::ParseEncoding(ValueText(enc), true);
        if (!parsed) {
            result.result = ThrowError(ErrorClass::ValueError, u"Invalid parameter(s).");
            return;
        }
        cp = *parsed;
    }
    flags |= BomOptionFor(cp);
    Value target = Resolve(*params[0]);
    auto file = std::make_unique<TextFile>();
    uint32_t err;
    if (flags & kStreamHandle) {
        err = file->Open(u"", flags, cp, platform::NativeHandle(ValueToInteger(target)));
    } else {
        String path = ValueText(target);
        err = file->Open(path, flags, cp);
    }
    if (err) {
        result.result = lib::RaiseOSError(err);
        return;
    }
    lib::SetThreadLastError(0);
    result.AdoptObject(new FileObject(std::move(file)));
}

void DefineFileMembers(Object* prototype) { DefineMembers(prototype, u"File", kFileMembers); }

}  // namespace tdw
