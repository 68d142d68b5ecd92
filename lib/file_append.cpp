// FileAppend / 附加 on the shared text streams (lib/text_stream.h): text is encoded by the
// options or the thread's file encoding, with the byte-order-mark rule of new and empty files
// and LF written as CR LF under the newline option; an object with Ptr and Size supplies raw
// bytes. The target is a file, "*" (standard output), "**" (standard error) or, inside Loop
// Read without a file name, the loop's output file, which stays open until the loop ends.
#include "lib/file_append.h"

#include "exec/errors.h"
#include "lib/arg_values.h"
#include "lib/file_options.h"
#include "lib/file_status.h"
#include "lib/loop_read.h"
#include "lib/memory_target.h"
#include "lib/text_stream.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

// Raw text: its UTF-16 code units, LF written as CR LF under the newline option.
String RawText(String text, bool newlines) {
    if (!newlines) return text;
    String t;
    t.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) t.push_back(u'\r');
        t.push_back(text[i]);
    }
    return t;
}

// Writes the data through the stream; false with the stream's error.
bool WriteData(TextFile& out, const Value& data, bool raw, bool newlines, const void* bytes, size_t size) {
    size_t done = 0;
    if (bytes) return out.WriteRaw(bytes, size, done);
    if (raw) {
        String text = RawText(ValueText(data), newlines);
        return out.WriteRaw(text.data(), text.size() * sizeof(char16_t), done);
    }
    return out.Write(ValueText(data), done);
}

}  // namespace

void FnFileAppend(ResultToken& r, Value** params, int count, int) {
    Value data = Resolve(*params[0]);
    String path = count > 1 && !params[1]->IsOmitted() ? ValueText(Resolve(*params[1])) : String();
    String optionText = count > 2 && !params[2]->IsOmitted() ? ValueText(Resolve(*params[2])) : String();
    ReadLoop* loop = path.empty() ? CurrentReadLoop() : nullptr;
    if (path.empty() && !(loop && loop->HasOutputFile()))
        return lib::RaiseError(r, ErrorClass::ValueError, u"Parameter #2 must not be blank in this case.");
    lib::FileOptions options;
    if (!lib::ParseFileOptions(optionText, false, options))
        return lib::RaiseError(r, ErrorClass::ValueError, u"Invalid option.", optionText);

    // An object supplies raw bytes.
    const void* bytes = nullptr;
    size_t size = 0;
    if (data.IsObject()) {
        uintptr_t address = 0;
        ExecResult raised = ExecResult::Ok;
        switch (lib::ObjectMemory(data.object(), address, size, raised)) {
        case lib::MemoryLookup::Raised: return lib::Raise(r, raised);
        case lib::MemoryLookup::Invalid: return lib::RaiseParamError(r, 1, data);
        case lib::MemoryLookup::Ok: break;
        }
        if (size && address <= lib::kLowestAddress) return lib::RaiseParamError(r, 1, data);
        bytes = reinterpret_cast<const void*>(address);
    }
    bool raw = options.raw || bytes;
    uint32_t cp = options.hasEncoding ? options.codePage : lib::ThreadFileCodePage();
    uint32_t flags = kStreamAppend | kStreamShareAll;
    if (!raw) flags |= BomOptionFor(cp) | (options.translateNewlines ? kStreamEolCrlf : 0);

    if (loop && path.empty()) {
        uint32_t err = 0;
        TextFile* out = loop->OutputFile(flags, cp, err);
        if (!out) return lib::Raise(r, lib::RaiseOSError(err));
        if (!WriteData(*out, data, raw, options.translateNewlines, bytes, size))
            return lib::Raise(r, lib::RaiseOSError(out->lastError()));
        lib::SetThreadLastError(0);
        return;
    }
    TextFile out;
    if (uint32_t err = out.Open(path, flags, cp)) return lib::Raise(r, lib::RaiseOSError(err));
    if (!WriteData(out, data, raw, options.translateNewlines, bytes, size) || !out.Close())
        return lib::Raise(r, lib::RaiseOSError(out.lastError()));
    lib::SetThreadLastError(0);
}

}  // namespace tdw
