// The critical-error messages of processor exceptions caught by the last-chance handler.
#include <gtest/gtest.h>

#include "exec/system_exception.h"

namespace tdw {
namespace {

TEST(SystemException, MessagesByCode) {
    const struct {
        uint32_t code;
        const char16_t* message;
    } cases[] = {
        {0xC0000005, u"无效的内存读/写。"},
        {0xC00000FD, u"超出了函数递归限制。"},
        {0xE0001234, u"系统错误 0xE0001234."},
        {0xC0000094, u"系统错误 0xC0000094."},  // integer divide by zero: not an access violation
        {0x80000003, u"系统错误 0x80000003."},
        {0x1, u"系统错误 0x1."},               // no leading zeros
        {0x0, u"系统错误 0x0."},
        {0xFFFFFFFF, u"系统错误 0xFFFFFFFF."},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemExceptionMessage(c.code), c.message) << std::hex << c.code;
}

TEST(SystemException, MessageFitsItsBuffer) {
    for (uint32_t code : {0u, 0xC0000005u, 0xC00000FDu, 0xFFFFFFFFu}) EXPECT_LE(SystemExceptionMessage(code).size(), 127u);
}

}  // namespace
}  // namespace tdw
