// "x := x . y" (also "x := x y"): when the concatenation is the last operation of the
// assignment and its left operand is the target itself, the line appends y to x in place
// instead of building a new string, as ".=" does.
#include "loader/self_append.h"

#include <vector>

#include "loader/expr.h"
#include "loader/line.h"
#include "loader/script.h"
#include "loader/token_stack.h"
#include "objects/iobject.h"

namespace tdw {

void PrepareSelfAppends() {
    for (Line* l : g_script.allLines) {
        if (l->action != ACT_ASSIGN || l->args.size() != 2 || !l->args[1].expr || !l->args[0].var) continue;
        CompiledExpr* e = l->args[1].expr;
        std::vector<ExprToken>& t = e->tokens;
        size_t n = t.size();  // ends with SYM_END
        if (n < 4 || t[n - 1].sym != SYM_END || t[n - 2].sym != SYM_CONCAT) continue;
        if (t[0].sym != SYM_VAR || t[0].usage != kUsageRead || t[0].var != l->args[0].var) continue;
        // The first token must stay at the bottom of the stack until the final concatenation.
        bool ok = true;
        int depth = 1;
        for (size_t i = 1; i + 2 < n && ok; ++i) {
            int s = t[i].sym;
            if (s == SYM_TERN_THEN || s == SYM_TERN_ELSE || s == SYM_AND || s == SYM_OR || s == SYM_COMMA) {
                ok = false;  // jumps: keep the plain evaluation
                break;
            }
            depth -= TokenPops(t[i]);
            if (depth < 1) ok = false;
            if (TokenProduces(t[i])) ++depth;
        }
        if (!ok || depth != 2) continue;
        // The right operand alone becomes the expression.
        CompiledExpr* rhs = new CompiledExpr(*e);
        rhs->tokens.assign(t.begin() + 1, t.end() - 2);
        ExprToken end;
        end.sym = SYM_END;
        rhs->tokens.push_back(end);
        for (ExprToken& tok : rhs->tokens)
            if (tok.call && tok.call->func) tok.call->func->AddRef();
        l->selfAppend = rhs;
    }
}

}  // namespace tdw
