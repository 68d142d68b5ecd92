// The stack effect of each postfix token, shared by the load-time checks that simulate the
// evaluation stack.
#include "loader/token_stack.h"

namespace tdw {

int TokenPops(const ExprToken& t) {
    switch (t.sym) {
    case SYM_NOP: return 0;
    case SYM_DYNAMIC:
    case SYM_POST_INC:
    case SYM_POST_DEC:
    case SYM_PRE_INC:
    case SYM_PRE_DEC:
    case SYM_LOWNOT:
    case SYM_NEGATE:
    case SYM_PLUS:
    case SYM_REF:
    case SYM_NOT:
    case SYM_BITNOT:
    case SYM_INCDEC_MEMBER:
    case SYM_TERN_THEN:
    case SYM_TERN_ELSE:
    case SYM_AND:
    case SYM_OR:
    case SYM_COMMA: return 1;
    case SYM_CALL: {
        const CallDesc* d = t.call;
        if (d->flags & kCallGetHalf) return 0;
        int n = d->paramCount + ((d->flags & kCallDynName) ? 1 : 0);
        if (!d->func) n += 1;
        return n;
    }
    default: return IsOperandSym(t.sym) ? 0 : 2;
    }
}

bool TokenProduces(const ExprToken& t) {
    int s = t.sym;
    return s != SYM_NOP && s != SYM_TERN_THEN && s != SYM_TERN_ELSE && s != SYM_AND && s != SYM_OR && s != SYM_COMMA;
}

}  // namespace tdw
