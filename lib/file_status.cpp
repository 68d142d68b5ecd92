#include "lib/file_status.h"
#include "exec/errors.h"
#include "exec/thread_state.h"
#include "exec/number_text.h"
#include "lib/text_codec.h"

namespace tdw::lib {

void SetThreadLastError(uint32_t code) { CurrentThread().lastError = code; }

ExecResult RaiseOSError(uint32_t code) {
    SetThreadLastError(code);
    return ThrowError(ErrorClass::OSError, IntegerToString(int64_t(int32_t(code))));
}

uint32_t ThreadFileCodePage() {
    const FileEncoding& e = CurrentThread().settings.fileEncoding;
    uint32_t cp = codec::BareCodePage(e.codePage);
    bool unicode = cp == codec::kCodePageUtf8 || cp == codec::kCodePageUtf16;
    return unicode && !e.bom ? cp | codec::kNoBomFlag : cp;
}

}  // namespace tdw::lib
