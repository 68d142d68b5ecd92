// The load sequence: the read-ahead loop, the end-of-file checks and the finishing steps
// (compiling every expression, binding variables, validating jumps).
#include "exec/error_report.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "exec/var.h"
#include "loader/expr.h"
#include "loader/func_def.h"
#include "loader/keywords.h"
#include "loader/loader.h"
#include "loader/scopes.h"
#include "loader/script.h"
#include "loader/self_append.h"
#include "loader/validate.h"
#include "objects/func.h"
#include "platform/dll_load.h"
#include "platform/files.h"

namespace tdw {

// Turns source text into linked, compiled lines: one pass over the logical lines, then passes over
// the whole script. Run keeps one line of look-ahead in ahead_, gives each line to ProcessLine,
// and at the end of the text checks that no header, class, block or control statement is still
// open. Lines, functions and globals collect in g_script, which the later passes walk. Assigned
// names are resolved while lines are compiled and plain reads only afterwards, so a read can find
// a variable that is first assigned further down.
Script g_script;

bool ReportUndefinedClasses();  // class_defs.cpp

namespace {

// Works through the arguments in order and stops at the first error. A null scope means that names
// are resolved as globals.
bool CompileLine(Line* l, FuncDef* scope) {
    for (size_t i = 0; i < l->args.size(); ++i) {
        ArgRecord& a = l->args[i];
        if (a.kind == ARG_OUTPUT_VAR) {
            // An empty output argument is skipped and keeps a null var.
            if (a.text.empty()) continue;
            bool simple = true;
            for (char16_t c : a.text)
                if (!IsNameChar(c)) simple = false;
            // Digits are name characters, so 12 passes the check above; it gets its own message
            // here because it classifies as a number.
            if (simple && IsDigit(a.text[0]) && ClassifyNumber(a.text, true, false, true) != TokenKind::String)
                return LoadError(u"Invalid assignment.", a.text, l->lineNumber);
            if (!simple) return LoadError(u"Syntax error.", a.text, l->lineNumber);
            Var* v = ResolveForWrite(scope, a.text, l->lineNumber);
            if (!v) return false;
            a.var = v;
            a.isExpr = false;
            continue;
        }
        if (l->action == ACT_CATCH) {
            // "ClassList as Name": the output variable is split off here.
            CatchInfo* info = new CatchInfo;
            l->catchInfo = info;
            StringView t = TrimBlanks(a.text);
            // Scans backwards from the end. For "OSError as e", b is 11 (the "e") and asEnd is 10,
            // so "as" is found at 8 and the class list is the text before it. For "as e", asEnd is
            // 2 and the class list is empty.
            size_t e = t.size(), b = e;
            while (b > 0 && IsNameChar(t[b - 1])) --b;
            StringView name = t.substr(b);
            size_t asEnd = b;
            while (asEnd > 0 && IsBlank(t[asEnd - 1])) --asEnd;
            if (!name.empty() && asEnd < b && asEnd >= 2 && EqualsNoCase(t.substr(asEnd - 2, 2), "as") &&
                (asEnd == 2 || IsBlank(t[asEnd - 3]))) {
                Var* v = ResolveForWrite(scope, name, l->lineNumber);
                if (!v) return false;
                info->outputVar = v;
                info->classList.assign(TrimBlanks(t.substr(0, asEnd - 2)));
            } else {
                // Without a separate "as" before the last word, the whole text is the class list.
                info->classList.assign(t);
            }
            continue;
        }
        if (!a.isExpr) continue;
        CompiledExpr* e = CompileExpression(l, int(i), scope);
        if (!e) return false;
        a.expr = e;
    }
    // A Catch without arguments never enters the loop's branch, so it gets an empty record here
    // and every compiled Catch line has one.
    if (l->action == ACT_CATCH && !l->catchInfo) l->catchInfo = new CatchInfo;
    return true;
}

}  // namespace

bool Loader::Run() {
    if (!NextLogical()) return false;
    while (aheadValid_) {
        String cur;
        cur.swap(ahead_);
        // The line's text and number must be taken before NextLogical overwrites both with those
        // of the following line.
        curLine_ = aheadLine_;
        if (!NextLogical()) return false;
        if (!ProcessLine(std::move(cur))) return false;
    }
    curLine_ = reader_.physicalLine();
    // End of file checks.
    if (funcAwaitingBrace_) return LoadError(u"Missing \"{\"", funcAwaitingBrace_->name, curLine_);
    if (!classes_.empty()) return LoadError(u"Missing \"}\"", classes_.back().fullName, curLine_);
    // blocks_ starts with one entry for the outermost level, so a larger size means that a "{" is
    // still open.
    if (blocks_.size() > 1) return LoadError(u"Missing \"}\"", {}, blocks_.back().block->lineNumber);
    if (blocks_.back().pending) {
        Line* p = blocks_.back().pending;
        return LoadError(u"Unexpected \"" + String(ActionNameEnglish(p->action)) + u"\"", {}, p->lineNumber);
    }
    if (pendingHotkeyFunc_) return LoadError(u"Hotkey or hotstring is missing its opening brace.", {}, curLine_);
    curLine_ += 1;

    // Undo any #DllLoad directory change.
    if (!platform::SetDllSearchDirectory({})) return LoadError(u"An internal function call failed.", {}, curLine_);

    // Compile: top-level lines first, then each function body in definition order.
    Script& s = g_script;
    for (Line* l : s.allLines)
        if (!l->func && !CompileLine(l, nullptr)) return false;
    for (FuncDef* f : s.implicitFunctions)
        for (Line* l : f->ownLines)
            if (!CompileLine(l, f)) return false;
    // Indexing with the size read again on each turn keeps both loops valid if compiling appends
    // to the lists.
    for (size_t i = 0; i < s.functions.size(); ++i) {
        FuncDef* f = s.functions[i];
        for (size_t j = 0; j < f->ownLines.size(); ++j)
            if (!CompileLine(f->ownLines[j], f)) return false;
    }
    // Bind what expressions only read.
    for (CompiledExpr* e : AllExpressions())
        if (!BindReadVariables(e)) return false;
    if (!RebindLateClosureReads(AllExpressions())) return false;
    // Nested functions that reach an enclosing call's variables become closures per call.
    for (FuncDef* f : s.functions)
        if (f->needsOuterFrame && f->constVar && f->outer) f->constVar->attrs &= uint8_t(~kAttrConstant);

    if (!ReportUndefinedClasses()) return false;

    uint32_t err;
    if (!s.directory.empty()) platform::SetCurrentDir(s.directory, err);

    // Execution that runs off the end stops at a final Exit.
    curFunc_ = nullptr;
    // The Exit line belongs to no function or block, so the state is put back to the outermost
    // level first. It has no arguments, so it can be added after the compile passes.
    blocks_.resize(1);
    blocks_.back().pending = nullptr;
    Line* exitLine = AddLine(ACT_EXIT);
    if (!exitLine) return false;
    if (!ValidateLines()) return false;
    PrepareSelfAppends();
    return true;
}

bool LoadScript(StringView text) {
    // The Loader holds only the state of reading and ends with this call; the result stays in
    // g_script.
    Loader loader(text);
    return loader.Run();
}

}  // namespace tdw
