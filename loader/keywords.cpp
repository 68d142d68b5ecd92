#include "loader/keywords.h"

#include "exec/text_compare.h"
#include "loader/line.h"

namespace tdw {

namespace {
const ActionInfo kActions[ACT_COUNT] = {
    {u"", u"", 0, 0},
    {u":=", u":=", 2, 2},
    {u"", u"", 1, 1},
    {u"{", u"{", 0, 0},
    {u"}", u"}", 0, 0},
    {u"Static", u"静态", 1, 1},
    {u"#HotIf", u"#动态判断", 0, 1},
    {u"Exit", u"退出", 0, 1},
    {u"If", u"如果", 1, 1},
    {u"Else", u"否则", 0, 0},
    {u"Loop", u"循环", 0, 1},
    {u"Loop Files", u"遍历文件", 1, 2},
    {u"Loop Reg", u"遍历注册表", 1, 2},
    {u"Loop Read", u"循环读取", 1, 2},
    {u"Loop Parse", u"循环转换", 1, 3},
    {u"For", u"遍历", 0, 20},
    {u"While", u"重复", 1, 1},
    {u"Until", u"直到", 1, 1},
    {u"Break", u"跳出", 0, 1},
    {u"Continue", u"跳过", 0, 1},
    {u"Goto", u"跳转", 1, 1},
    {u"Return", u"返回", 0, 1},
    {u"Try", u"尝试", 0, 0},
    {u"Catch", u"捕获", 0, 1},
    {u"Finally", u"收尾", 0, 0},
    {u"Throw", u"报错", 0, 1},
    {u"Switch", u"判断", 0, 1},
    {u"Case", u"为", 1, 20},
};

struct WordRow {
    const char* word;
    OperatorWord op;
};
const WordRow kOperatorWords[] = {
    {"or", kOpWordOr},       {"and", kOpWordAnd},   {"not", kOpWordNot},           {"is", kOpWordIs},
    {"IsSet", kOpWordIsSet}, {"Super", kOpWordSuper}, {"as", kOpWordAs},           {"contains", kOpWordContains},
    {"in", kOpWordIn},       {"unset", kOpWordUnset},
};
}  // namespace

const ActionInfo& GetActionInfo(int action) { return kActions[action < ACT_COUNT ? action : 0]; }

const char16_t* ActionNameEnglish(int action) { return GetActionInfo(action).english; }

int LookupControlWord(StringView word) {
    if (word.empty()) return 0;
    for (int a = ACT_IF; a < ACT_COUNT; ++a) {
        if (EqualsNoCase(word, StringView(kActions[a].english))) return a;
        if (word == StringView(kActions[a].chinese)) return a;
    }
    return 0;
}

OperatorWord LookupOperatorWord(StringView word) {
    for (const auto& row : kOperatorWords)
        if (EqualsNoCase(word, row.word)) return row.op;
    return kOpWordNone;
}

bool IsReservedName(StringView name) {
    if (LookupControlWord(name)) return true;
    if (LookupOperatorWord(name) != kOpWordNone) return true;
    static const char* const kAscii[] = {"True", "False", "Local", "Global", "Static"};
    for (const char* w : kAscii)
        if (EqualsNoCase(name, w)) return true;
    static const char16_t* const kChinese[] = {u"真", u"假", u"局部", u"全局", u"静态"};
    for (const char16_t* w : kChinese)
        if (name == StringView(w)) return true;
    return false;
}

}  // namespace tdw
