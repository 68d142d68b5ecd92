#include <unistd.h>

#include <cstdlib>

#include "exec/builtin_vars_system.h"
#include "exec/errors.h"
#include "exec/text_compare.h"
#include "platform/utf8.h"

namespace tdw {

void SystemBuiltInVar(ResultToken& r, StringView name) {
    StringView en = EnglishVarName(name);
    if (EqualsNoCase(en, "Temp")) {
        const char* t = std::getenv("TMPDIR");
        r.value = Value(Utf8ToUtf16(t && *t ? t : "/tmp"));
        return;
    }
    if (EqualsNoCase(en, "UserName")) {
        const char* u = std::getenv("USER");
        r.value = Value(Utf8ToUtf16(u ? u : ""));
        return;
    }
    if (EqualsNoCase(en, "ComputerName")) {
        char buf[256] = {0};
        gethostname(buf, sizeof(buf) - 1);
        r.value = Value(Utf8ToUtf16(buf));
        return;
    }
    if (EqualsNoCase(en, "TdwPath")) {
        r.value = Value();
        return;
    }
    if (EqualsNoCase(en, "IconHidden") || EqualsNoCase(en, "Is64bitOS") || EqualsNoCase(en, "IsAdmin")) {
        r.value = Value(int64_t(0));
        return;
    }
    if (EqualsNoCase(en, "IconTip")) {
        r.value = Value();
        return;
    }
    r.result = ThrowError(ErrorClass::Error, u"This variable is available only on Windows.", name);
}

}  // namespace tdw
