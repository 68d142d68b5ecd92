#include "exec/system_exception.h"

#include "exec/error_report.h"

namespace tdw {

String SystemExceptionMessage(uint32_t code) {
    if (code == kAccessViolation) return u"无效的内存读/写。";
    if (code == kStackOverflow) return u"超出了函数递归限制。";
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    String hex;
    do {
        hex.insert(hex.begin(), kDigits[code & 0xF]);
        code >>= 4;
    } while (code);
    return u"系统错误 0x" + hex + u".";
}

void ReportSystemException(uint32_t code) { ShowCriticalError(SystemExceptionMessage(code)); }

}  // namespace tdw
