// Adding lines: appending to the line list and linking each line to its parent block, the
// statement whose body it is, and the statements whose execution continues at it.
#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "loader/func_def.h"
#include "loader/keywords.h"
#include "loader/loader.h"
#include "loader/script.h"

namespace tdw {

namespace {

bool IsControlForElse(int a) { return a == ACT_IF || IsLoopAction(a) || a == ACT_CATCH; }
// Marks an Else that follows the Catch clauses of a Try.
void* const kElseOfCatch = reinterpret_cast<void*>(uintptr_t(1));

}  // namespace

Line* Loader::AddLine(int action, std::vector<ArgRecord> args) {
    Line* line = new Line;
    line->action = uint8_t(action);
    line->lineNumber = curLine_;
    line->args = std::move(args);
    for (ArgRecord& a : line->args)
        if (a.isExpr && !ScanExpression(a)) return nullptr;
    if (!LinkLine(line)) return nullptr;
    return line;
}

bool Loader::LinkLine(Line* line) {
    Script& s = g_script;
    if (pendingHotkeyFunc_ && line->action != ACT_BLOCK_BEGIN)
        return LoadError(u"Hotkey or hotstring is missing its opening brace.", {}, line->lineNumber);
    if (line->action == ACT_RETURN && !line->args.empty() && !curFunc_)
        return LoadError(u"Return's parameter should be blank except inside a function.", line->args[0].text,
                         line->lineNumber);

    // Append to the line list.
    line->prev = s.lastLine;
    if (s.lastLine) s.lastLine->next = line;
    else s.firstLine = line;
    s.lastLine = line;
    s.allLines.push_back(line);
    line->func = curFunc_;
    if (curFunc_) {
        curFunc_->ownLines.push_back(line);
        if (!curFunc_->firstLine) curFunc_->firstLine = line;
    }

    BlockCtx& ctx = blocks_.back();
    int a = line->action;

    // Pairing of Else, Catch, Finally and Until with their opener.
    if (a == ACT_ELSE || a == ACT_CATCH || a == ACT_FINALLY || a == ACT_UNTIL) {
        size_t found = ctx.awaiting.size();
        for (size_t i = 0; i < ctx.awaiting.size(); ++i) {
            Line* w = ctx.awaiting[i];
            int wa = w->action;
            bool match;
            if (a == ACT_ELSE) match = IsControlForElse(wa);
            else if (a == ACT_UNTIL) match = wa >= ACT_LOOP && wa <= ACT_FOR;
            else match = wa == ACT_TRY || wa == ACT_CATCH || (wa == ACT_ELSE && w->attribute == kElseOfCatch);
            if (match) {
                found = i;
                break;
            }
        }
        if (found == ctx.awaiting.size())
            return LoadError(u"Unexpected \"" + String(ActionNameEnglish(a)) + u"\"", {}, line->lineNumber);
        Line* opener = ctx.awaiting[found];
        for (size_t i = 0; i <= found; ++i) ctx.awaiting[i]->related = line;
        ctx.awaiting.clear();
        line->parent = opener->parent;
        if (a == ACT_ELSE && opener->action == ACT_CATCH) line->attribute = kElseOfCatch;
        if (ctx.pending) return LoadError(u"Unexpected \"" + String(ActionNameEnglish(a)) + u"\"", {}, line->lineNumber);
    } else {
        for (Line* w : ctx.awaiting) w->related = line;
        ctx.awaiting.clear();
        if (ctx.pending) {
            line->parent = ctx.pending;
            // The body of a statement: it follows the statement directly in execution even when
            // function lines were generated between them.
            if (ctx.pending->next != line) ctx.pending->next = line;
        } else {
            line->parent = ctx.block;
        }
    }
    if (!ctx.firstInside) ctx.firstInside = line;

    // Labels waiting for their line.
    if (!pendingLabels_.empty()) {
        if (a == ACT_ELSE || a == ACT_UNTIL || a == ACT_CATCH)
            return LoadError(u"A label must not point to an ELSE or UNTIL or CATCH.", {}, line->lineNumber);
        for (Label* l : pendingLabels_) l->target = line;
        pendingLabels_.clear();
    }

    // Case chain of a Switch block.
    if (a == ACT_CASE && ctx.block && ctx.block->parent && ctx.block->parent->action == ACT_SWITCH &&
        line->parent == ctx.block) {
        if (ctx.lastCase) ctx.lastCase->nextCase = line;
        ctx.lastCase = line;
    }

    if (a == ACT_BLOCK_BEGIN) {
        pendingHotkeyFunc_ = nullptr;
        if (funcAwaitingBrace_) {
            FuncDef* f = funcAwaitingBrace_;
            funcAwaitingBrace_ = nullptr;
            if (ctx.pending && !f->isFatArrow) return LoadError(u"Unexpected function", {}, line->lineNumber);
            line->blockFunc = f;
            f->blockBegin = line;
            curFunc_ = f;
        }
        if (ctx.pending) ctx.pending = nullptr;  // the block is the statement's body
        BlockCtx inner;
        inner.block = line;
        blocks_.push_back(inner);
        return true;
    }

    if (a == ACT_BLOCK_END) {
        Line* open = ctx.block;
        if (!open) return LoadError(u"Unexpected \"}\"", {}, line->lineNumber);
        if (ctx.pending)
            return LoadError(u"Unexpected \"" + String(ActionNameEnglish(ctx.pending->action)) + u"\"", {},
                             ctx.pending->lineNumber);
        if (open->parent && open->parent->action == ACT_SWITCH && open->next != line &&
            ctx.firstInside && ctx.firstInside->action != ACT_CASE)
            return LoadError(u"Expected Case/Default.", u"}", line->lineNumber);
        line->parent = open;
        open->related = line;  // a block continues after its closing brace
        blocks_.pop_back();
        if (open->blockFunc) {
            FuncDef* f = open->blockFunc;
            line->blockFunc = f;
            f->blockEnd = line;
            // The closing brace belongs to the function; the enclosing one is current again.
            if (!f->firstLine) f->firstLine = line;
            curFunc_ = f->outer;
            if (f->isMethod && !f->outer) curFunc_ = nullptr;
        }
        // Completing the block completes the statement it is the body of.
        BlockCtx& outer = blocks_.back();
        for (Line* p = open->parent; p && p->action != ACT_BLOCK_BEGIN; p = p->parent) outer.awaiting.push_back(p);
        return true;
    }

    // A statement that takes a body becomes pending; anything else completes the pending one.
    if (TakesBody(a)) {
        ctx.pending = line;
        return true;
    }
    ctx.pending = nullptr;
    // This line completed every statement it is (directly or through nesting) the body of.
    if (a == ACT_UNTIL) ctx.awaiting.push_back(line);
    for (Line* p = line->parent; p && p->action != ACT_BLOCK_BEGIN; p = p->parent) ctx.awaiting.push_back(p);
    return true;
}

bool Loader::AddLabel(StringView name) {
    std::vector<Label*>& list = curFunc_ ? curFunc_->labels : g_script.labels;
    for (Label* l : list)
        if (EqualsNoCase(l->name, name)) return LoadError(u"Duplicate label.", String(name) + u":", curLine_);
    Label* l = new Label;
    l->name.assign(name);
    l->lineNumber = curLine_;
    list.push_back(l);
    pendingLabels_.push_back(l);
    return true;
}

void Loader::InsertInitLine(FuncDef* init, Line* line) {
    Line* end = init->blockEnd;
    line->func = init;
    line->parent = init->blockBegin;
    line->prev = end->prev;
    line->next = end;
    if (end->prev) end->prev->next = line;
    end->prev = line;
    if (init->firstLine == end) init->firstLine = line;
    // Keep ownLines in execution order: before the closing brace entry.
    auto& v = init->ownLines;
    auto it = v.end();
    for (auto i = v.begin(); i != v.end(); ++i)
        if (*i == end) { it = i; break; }
    v.insert(it, line);
    g_script.allLines.push_back(line);
}

}  // namespace tdw
