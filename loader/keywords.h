// The bilingual statement vocabulary: action names and argument limits, the control-flow
// word lookup, the expression operator words and the reserved-name test.
#pragma once
#include "exec/text.h"

namespace tdw {

struct ActionInfo {
    const char16_t* english;
    const char16_t* chinese;
    int minArgs;
    int maxArgs;
};

const ActionInfo& GetActionInfo(int action);
// Codes 8-27 by English then Chinese name (English ASCII-case-insensitive); 0 when not found.
int LookupControlWord(StringView word);

// Operator words of expressions.
enum OperatorWord { kOpWordNone = 0, kOpWordOr, kOpWordAnd, kOpWordNot, kOpWordIs, kOpWordIsSet, kOpWordSuper,
                    kOpWordAs, kOpWordContains, kOpWordIn, kOpWordUnset };
OperatorWord LookupOperatorWord(StringView word);

// Reserved for variable, function and class names.
bool IsReservedName(StringView name);

}  // namespace tdw
