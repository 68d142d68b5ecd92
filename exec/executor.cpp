/*
 * Runs a linked list of parsed lines as a tree walk: ExecThread starts at the top, ExecLines
 * dispatches on each line's action, and RunLoop, RunTry and RunSwitch call ExecLines again for the
 * bodies they own. Two channels carry control back up: the ExecResult for failure, return, break,
 * continue and exit, and the jumpTo reference for a pending jump, which each level either takes or
 * hands on. The thread record holds the shared state: current line, loop state, pending exception
 * and try/catch flags. Code that changes the loop state or flags for a nested body must put them
 * back before its caller continues.
 */
#include "exec/executor.h"

#include <new>
#include <stdexcept>

#include "exec/assign.h"
#include "exec/error_report.h"
#include "exec/errors.h"
#include "exec/evaluator.h"
#include "exec/execution_budget.h"
#include "exec/memory_budget.h"
#include "exec/number_text.h"
#include "exec/operators.h"
#include "exec/thread_state.h"
#include "exec/var.h"
#include "exec/var_ref.h"
#include "lib/loop_parse.h"
#include "lib/loop_files.h"
#include "lib/loop_read.h"
#include "lib/loop_reg.h"
#include "lib/file_status.h"
#include "loader/expr.h"
#include "loader/func_def.h"
#include "loader/line.h"
#include "loader/validate.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/enumerator.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"
#include "app/app_hooks.h"
#include "app/line_check.h"

namespace tdw {

namespace {

// An argument comes in one of three forms, tested in this order: a compiled expression, a plain
// variable read without the evaluator, or literal text. A record with neither expr nor var
// therefore gives its text as the value.
ExecResult EvalArg(Line* l, size_t i, Value& out) {
    ArgRecord& a = l->args[i];
    if (a.expr) return Evaluate(a.expr, out);
    if (a.var) return ReadVarValue(a.var, out);
    out = Value(a.text);
    return ExecResult::Ok;
}

ExecResult EvalTruth(Line* l, size_t i, bool& truth) {
    Value v;
    TDW_TRY(EvalArg(l, i, v));
    // An integer is tested directly to avoid the general conversion: 0 is false, and any other
    // value, negative ones included, is true.
    truth = v.IsInteger() ? v.integer() != 0 : ValueTruth(v);  // comparisons give integers
    return ExecResult::Ok;
}

// The line after a whole If/Else, loop/Else or Try/Catch/Finally chain.
Line* AfterChain(Line* l) {
    // Follows the related links from clause to clause. The parent test stops the walk at a clause
    // that belongs to an enclosing statement, which would otherwise be skipped as if it were part
    // of this chain. Gives null when nothing follows.
    Line* n = l->related;
    while (n && (n->action == ACT_ELSE || n->action == ACT_CATCH || n->action == ACT_FINALLY || n->action == ACT_UNTIL) &&
           n->parent == l->parent)
        n = n->related;
    return n;
}

// The line after a loop (past its Until, not past an Else).
Line* AfterLoop(Line* loop) {
    // An Else is left for the caller, since whether it runs depends on the loop having had an
    // iteration, which only the caller of RunLoop knows.
    Line* n = loop->related;
    if (n && n->action == ACT_UNTIL && n->parent == loop->parent) n = n->related;
    return n;
}

// Walks the base chain looking for the Error prototype. A thrown string or number is not an
// object, so it gives false here, and a Catch that lists no classes lets it pass.
bool IsErrorValue(const Value& v) {
    if (!v.IsObject()) return false;
    Object* errProto = ProtoOf(BuiltInClass::Error);
    for (IObject* b = v.object()->GetBase(); b; b = b->GetBase())
        if (b == errProto) return true;
    return false;
}

bool HasBase(const Value& v, IObject* proto) {
    // A value that is not an object starts from the prototype of its own type, so a Catch that
    // names such a class can match a thrown string or number.
    IObject* base = v.IsObject() ? v.object()->GetBase() : PrototypeForValue(v);
    for (IObject* b = base; b; b = b->GetBase())
        if (b == proto) return true;
    return false;
}

ExecResult RunLoop(Line* loop, Value* ret, Line*& jumpTo, bool& ranAny);
ExecResult RunTry(Line* t, Value* ret, Line*& jumpTo);
ExecResult RunSwitch(Line* s, Value* ret, Line*& jumpTo);

// False when the execution budget is spent: the thread ends as by Exit.
bool PerLine(ThreadRecord& th, Line* line) {
    // The budget is checked first, so a line refused here triggers neither the hook nor a change
    // of current line. During the hook, currentLine still names the previous line; it is updated
    // before the memory check so that a failure there belongs to this line.
    if (!TakeExecutionStep()) return false;
    app::BeforeEachLine(line);
    th.currentLine = line;
    CheckAllocation(0);  // a run past its memory budget fails at the next line
    return true;
}

}  // namespace

namespace {

// The mode decides where this call ends: OneLine after one whole statement, UntilBlockEnd at the
// closing line or the next Case, UntilReturn at a Return or the end of the list. A result of Ok
// with jumpTo set means a jump is still pending, so callers must look at both before going on.
ExecResult ExecLinesUnguarded(Line* line, ExecMode mode, Value* ret, Line*& jumpTo) {
    ThreadRecord& th = CurrentThread();
    // The block whose lines this call may jump among. With UntilReturn it stays null, so such a
    // call takes a jump itself only when the target has no parent.
    Line* block = mode == ExecMode::UntilBlockEnd && line ? line->parent : nullptr;
    if (mode == ExecMode::OneLine && line) block = line->parent;
    ExecResult r = ExecResult::Ok;
    // After a statement that ran lines of its own: pass on failures and jumps.
#define TDW_AFTER_SUB()                                                                          \
    if (r != ExecResult::Ok) {                                                                   \
        if (r == ExecResult::Returned && mode == ExecMode::UntilReturn) return ExecResult::Ok;  \
        return r;                                                                                \
    }                                                                                            \
    if (jumpTo) {                                                                                \
        if (mode != ExecMode::OneLine && jumpTo->parent == block) {                              \
            line = jumpTo;                                                                       \
            jumpTo = nullptr;                                                                    \
            continue;                                                                            \
        }                                                                                        \
        return ExecResult::Ok;                                                                   \
    }

    while (line) {
        if (!PerLine(th, line)) return ExecResult::ThreadExit;
        switch (line->action) {
        case ACT_ASSIGN: {
            // Shortcut for appending to the same variable: selfAppend yields just the added part,
            // and the existing string grows in place instead of being rebuilt. It needs a plain
            // variable that already holds a string; anything else uses the general path below.
            if (line->selfAppend) {
                Var* h = line->args[0].var->Resolve();
                if (h->type == VarType::Plain && !h->IsUnset() && h->value.IsString()) {
                    Value more;
                    if ((r = Evaluate(line->selfAppend, more)) != ExecResult::Ok) return r;
                    if (more.IsObject()) return ThrowTypeError(u"String", more);
                    // Resolved and tested again because evaluating the right side can run script
                    // code that reassigns or clears this variable, which would make the earlier
                    // test stale.
                    h = line->args[0].var->Resolve();
                    if (h->type == VarType::Plain && !h->IsUnset() && h->value.IsString()) {
                        char16_t buf[kNumberBufferSize];
                        AppendInPlace(h->value, TextOfValue(more, buf));
                        line = line->next;
                        break;
                    }
                }
            }
            Value v;
            if ((r = EvalArg(line, 1, v)) != ExecResult::Ok) return r;
            Var* target = line->args[0].var->Resolve();
            // A plain target takes the value by move. Targets of another type, and results that
            // are themselves variable tokens, go through AssignToVar, which can fail.
            if (target->type == VarType::Plain && !v.IsVariable()) target->Assign(std::move(v));
            else if ((r = AssignToVar(line->args[0].var, std::move(v))) != ExecResult::Ok) return r;
            line = line->next;
            break;
        }
        case ACT_EXPRESSION: {
            if (line->initClass) {
                // A nested class's static initialisation, run by its enclosing class's.
                if (!line->staticDone) {
                    // Set before the initialisation runs, so that reaching this line again while
                    // it is in progress does not start it a second time.
                    line->staticDone = true;
                    if ((r = InitializeObject(line->initClass, nullptr, 0, u"")) != ExecResult::Ok) return r;
                }
                line = line->next;
                break;
            }
            Value v;
            if ((r = EvalArg(line, 0, v)) != ExecResult::Ok) return r;
            line = line->next;
            break;
        }
        case ACT_BLOCK_BEGIN: {
            // A block that belongs to a function is its body, not a step of the surrounding code,
            // so control coming from above passes over it to the line after its end.
            if (line->blockFunc) {
                line = line->related ? line->related->next : nullptr;
                break;
            }
            Line* open = line;
            // The nested call ends at this block's closing line with Ok. Break, Continue, Return
            // and failures come back as other results, and TDW_AFTER_SUB hands them to the caller.
            r = ExecLines(line->next, ExecMode::UntilBlockEnd, ret, jumpTo);
            TDW_AFTER_SUB();
            line = open->related ? open->related->next : nullptr;
            break;
        }
        case ACT_BLOCK_END:
        // Meeting the next Case ends the body of the current one, so there is no fall-through from
        // case to case.
        case ACT_CASE:
            return ExecResult::Ok;
        case ACT_STATIC:
            if (!line->staticDone) {
                Value v;
                if ((r = EvalArg(line, 0, v)) != ExecResult::Ok) return r;
                // Marked only after the evaluation succeeded: if it fails, the initialiser runs
                // again the next time this line is reached.
                line->staticDone = true;
            }
            line = line->next;
            break;
        case ACT_EXIT: return ExecResult::ThreadExit;
        case ACT_RETURN:
            if (!line->args.empty()) {
                Value v;
                if ((r = EvalArg(line, 0, v)) != ExecResult::Ok) return r;
                // The expression is evaluated even when the caller passes no place for the result,
                // because its side effects still count.
                if (ret) *ret = std::move(v);
            }
            // Inside nested bodies Returned unwinds level by level until the UntilReturn call
            // turns it into Ok. A Return directly at that level needs no unwinding and gives Ok at
            // once.
            return mode == ExecMode::UntilReturn ? ExecResult::Ok : ExecResult::Returned;
        case ACT_IF: {
            Line* ifLine = line;
            bool truth;
            if ((r = EvalTruth(line, 0, truth)) != ExecResult::Ok) return r;
            // The related line counts as this If's Else only under the same parent; otherwise it
            // is part of an enclosing statement and must not run here.
            Line* elseLine = line->related && line->related->action == ACT_ELSE && line->related->parent == line->parent
                                 ? line->related
                                 : nullptr;
            if (truth) r = ExecLines(line->next, ExecMode::OneLine, ret, jumpTo);
            else if (elseLine) r = ExecLines(elseLine->next, ExecMode::OneLine, ret, jumpTo);
            TDW_AFTER_SUB();
            // Continues behind the whole statement whichever branch ran. An Else used as a branch
            // starts at elseLine->next, so the Else line itself is not executed on this path.
            line = elseLine ? elseLine->related : ifLine->related;
            break;
        }
        case ACT_ELSE:
        case ACT_CATCH:
        case ACT_FINALLY:
            // Arriving here in sequence or by a jump means that the clause's own statement did not
            // choose it, so the rest of the chain is skipped. A Break out of a labelled loop
            // relies on this: it can land on that loop's Else, which must not run.
            line = AfterChain(line);
            break;
        case ACT_UNTIL:
            line = line->related;
            break;
        case ACT_LOOP:
        case ACT_WHILE:
        case ACT_FOR:
        case ACT_LOOP_PARSE:
        case ACT_LOOP_FILES:
        case ACT_LOOP_REG:
        case ACT_LOOP_READ: {
            Line* loop = line;
            bool ranAny = false;
            r = RunLoop(loop, ret, jumpTo, ranAny);
            if (r == ExecResult::BreakOut || r == ExecResult::ContinueNext) r = ExecResult::Ok;
            TDW_AFTER_SUB();
            Line* after = AfterLoop(loop);
            if (after && after->action == ACT_ELSE && after->parent == loop->parent) {
                // The loop's Else runs only when no iteration began. For example, a count of 0
                // leaves ranAny false, while a Break in the first pass finds it already true.
                if (!ranAny) {
                    r = ExecLines(after->next, ExecMode::OneLine, ret, jumpTo);
                    TDW_AFTER_SUB();
                }
                after = after->related;
            }
            line = after;
            break;
        }
        case ACT_BREAK:
            if (line->jumpTarget) {
                // Break naming an outer loop becomes a jump to the line behind that loop. The
                // loops in between see a jump that is not theirs and end as well.
                jumpTo = AfterLoop(line->jumpTarget);
                return ExecResult::Ok;
            }
            return ExecResult::BreakOut;
        case ACT_CONTINUE:
            // Continue naming a loop uses the loop line itself as the jump target. RunBody of that
            // loop recognises its own line and starts the next iteration; inner loops pass the
            // jump on.
            if (line->jumpTarget) jumpTo = line->jumpTarget;
            return ExecResult::ContinueNext;
        case ACT_GOTO: {
            Line* target = nullptr;
            // A label known beforehand is used directly. A computed name is looked up each time
            // the line runs, and an unknown one is reported as an error of this line.
            if (line->gotoLabel) {
                target = line->gotoLabel->target;
            } else {
                Value v;
                if ((r = EvalArg(line, 0, v)) != ExecResult::Ok) return r;
                String msg;
                Label* lb = ResolveGotoLabel(line, ValueText(v), msg);
                if (!lb) return ReportLineError(line, msg, ValueText(v));
                target = lb->target;
            }
            // A target in the block being run is reached by moving the line pointer. For any other
            // target this call ends with Ok, and a level further out whose block matches picks up
            // jumpTo.
            if (mode != ExecMode::OneLine && target->parent == block) {
                line = target;
                break;
            }
            jumpTo = target;
            return ExecResult::Ok;
        }
        case ACT_TRY: {
            Line* t = line;
            r = RunTry(t, ret, jumpTo);
            TDW_AFTER_SUB();
            line = AfterChain(t);
            break;
        }
        case ACT_THROW: {
            if (line->args.empty()) {
                // A bare Throw inside a Catch returns Fail without setting an exception. RunTry
                // reads that combination as a request to throw the caught value again.
                if (th.exceptionFlags & kInCatch) return ExecResult::Fail;
                return ReportLineError(line, u"An exception was thrown.", {});
            }
            Value v;
            if ((r = EvalArg(line, 0, v)) != ExecResult::Ok) return r;
            th.exception = std::move(v);
            th.hasException = true;
            // With no Try around it, the exception is reported here, while the throwing line is
            // still current. An Ok from the report means that the thread carries on with the next
            // line.
            if (!(th.exceptionFlags & kInTry)) {
                ExecResult u = ReportUnhandled(ExecResult::Fail);
                if (u == ExecResult::Ok) {
                    line = line->next;
                    break;
                }
            }
            // Fail travels up through the nested calls; the value itself waits in the thread
            // record until a RunTry finds hasException set.
            return ExecResult::Fail;
        }
        case ACT_SWITCH: {
            Line* s = line;
            r = RunSwitch(s, ret, jumpTo);
            TDW_AFTER_SUB();
            line = s->related;
            break;
        }
        default:
            line = line->next;
            break;
        }
        // A statement counts as one line here however many lines it ran, so an If with its Else or
        // a complete loop satisfies OneLine.
        if (mode == ExecMode::OneLine) return ExecResult::Ok;
    }
#undef TDW_AFTER_SUB
    return ExecResult::Ok;
}

}  // namespace

// An allocation that fails in a statement's own work (outside any expression, which has
// its own guard) is the MemoryError of the line; the line fails as any failing line does.
ExecResult ExecLines(Line* line, ExecMode mode, Value* ret, Line*& jumpTo) {
    // Because every nested body goes through this function, the innermost call catches the
    // exception and the levels above see an ordinary failing result, which a Try can then handle.
    try {
        return ExecLinesUnguarded(line, mode, ret, jumpTo);
    } catch (const std::bad_alloc&) {
        return ThrowOutOfMemory();
    } catch (const std::length_error&) {
        // The standard strings and vectors throw length_error, not bad_alloc, when asked for more
        // than their maximum size; both count as running out of memory.
        return ThrowOutOfMemory();
    }
}

namespace {

// One iteration's body; normalises the outcome for the loop.
// Returns: 0 continue looping, 1 leave the loop normally, 2 leave with `r`.
int RunBody(Line* loop, Value* ret, Line*& jumpTo, ExecResult& r) {
    r = ExecLines(loop->next, ExecMode::OneLine, ret, jumpTo);
    if (jumpTo) {
        // A jump to this loop's own line is a Continue meant for it. The result is ContinueNext
        // when it came straight from the body and Ok when an inner loop passed it on.
        if (jumpTo == loop && (r == ExecResult::ContinueNext || r == ExecResult::Ok)) {
            jumpTo = nullptr;
            r = ExecResult::Ok;
        } else {
            // The jump belongs further out. The result is reset to Ok so that the levels above act
            // on jumpTo and do not take a leftover ContinueNext as their own.
            r = ExecResult::Ok;
            return 2;
        }
    }
    if (r == ExecResult::ContinueNext) r = ExecResult::Ok;
    if (r == ExecResult::BreakOut) return 1;
    // Fail, Returned and ThreadExit end up here and leave the loop with r unchanged.
    if (r != ExecResult::Ok) return 2;
    return 0;
}

// Evaluates the loop's Until condition, if it has one: true ends the loop.
ExecResult CheckUntil(Line* loop, bool& stop) {
    // The Until line is not run through PerLine, so it takes no step from the execution budget;
    // currentLine is set by hand so that an error in the condition is attributed to it.
    stop = false;
    Line* u = loop->related;
    if (!u || u->action != ACT_UNTIL || u->parent != loop->parent) return ExecResult::Ok;
    CurrentThread().currentLine = u;
    return EvalTruth(u, 0, stop);
}

ReadLoop* InnermostReadLoop() { return CurrentThread().loop.read; }
FileLoop* InnermostFileLoop() { return CurrentThread().loop.file; }

ExecResult RunLoop(Line* loop, Value* ret, Line*& jumpTo, bool& ranAny) {
    // The initialiser of a function-local static runs once, so the two providers are registered
    // when the first loop starts and not again.
    static bool installed = (SetReadLoopProvider(InnermostReadLoop), SetFileLoopProvider(InnermostFileLoop), true);
    (void)installed;
    ThreadRecord& th = CurrentThread();
    ExecResult r = ExecResult::Ok;
    // The loop's arguments are evaluated once, in the enclosing loop's state.
    bool counted = loop->action == ACT_LOOP && !loop->args.empty();
    int64_t count = 0;
    Value input, delims, omit, coll;
    // The collection is the last argument of a For and the variables come before it: three
    // arguments give nvars 2 and the collection at index 2. At least one argument must be present,
    // since the subtraction is unsigned.
    size_t nvars = loop->action == ACT_FOR ? loop->args.size() - 1 : 0;
    if (counted) {
        Value v;
        if ((r = EvalArg(loop, 0, v)) != ExecResult::Ok) return r;
        count = ValueToInteger(v);
    } else if (loop->action == ACT_LOOP_PARSE || loop->action == ACT_LOOP_FILES || loop->action == ACT_LOOP_REG ||
               loop->action == ACT_LOOP_READ) {
        if ((r = EvalArg(loop, 0, input)) != ExecResult::Ok) return r;
        if (loop->args.size() > 1 && (r = EvalArg(loop, 1, delims)) != ExecResult::Ok) return r;
        if (loop->args.size() > 2 && (r = EvalArg(loop, 2, omit)) != ExecResult::Ok) return r;
    } else if (loop->action == ACT_FOR) {
        if ((r = EvalArg(loop, nvars, coll)) != ExecResult::Ok) return r;
    }
    // The enclosing state is moved aside only after the arguments were evaluated, because they may
    // refer to the enclosing loop's index or field.
    LoopState saved = std::move(th.loop);
    th.loop = LoopState();
    // Loops of another kind stay visible inside this one.
    th.loop.file = saved.file;
    th.loop.read = saved.read;
    th.loop.reg = saved.reg;
    // Copied, not moved: saved must keep its own field text for the moment it is put back.
    th.loop.field = saved.field;
    th.loop.hasField = saved.hasField;
    // The enclosing loop's state comes back on every way out, a failed allocation included.
    struct RestoreLoop {
        ThreadRecord& th;
        LoopState& saved;
        ~RestoreLoop() { th.loop = std::move(saved); }
    } restore{th, saved};
    auto finish = [](ExecResult res) { return res; };

    if (loop->action == ACT_LOOP || loop->action == ACT_WHILE) {
        for (th.loop.index = 1;; ++th.loop.index) {
            // Tested before the body. A count of 3 runs indexes 1, 2 and 3 and stops at 4; a count
            // of zero or below stops at index 1 with ranAny still false.
            if (counted && th.loop.index > count) break;
            if (loop->action == ACT_WHILE) {
                // The previous iteration left currentLine somewhere in the body, so it is set back
                // before the condition is evaluated.
                th.currentLine = loop;
                bool truth;
                if ((r = EvalTruth(loop, 0, truth)) != ExecResult::Ok) return finish(r);
                if (!truth) break;
            }
            ranAny = true;
            int k = RunBody(loop, ret, jumpTo, r);
            if (k == 1) break;
            if (k == 2) return finish(r);
            bool stop;
            if ((r = CheckUntil(loop, stop)) != ExecResult::Ok) return finish(r);
            if (stop) break;
        }
        return finish(ExecResult::Ok);
    }

    // File and registry loops share one path: the first argument is the target and the second the
    // mode. The files pointer tells them apart from here on; null means a registry loop.
    if (loop->action == ACT_LOOP_FILES || loop->action == ACT_LOOP_REG) {
        Value& target = input;
        Value& modeArg = delims;
        LoopMode mode;
        if (!ParseLoopMode(ValueText(modeArg), mode)) return finish(ThrowParamError(2, modeArg));
        FileLoop* files = nullptr;
        RegLoop reg;
        if (loop->action == ACT_LOOP_REG) {
            RegLoop::Start s = reg.Begin(ValueText(target), mode, th.settings.regView);
            if (s == RegLoop::Start::BadRoot) return finish(ThrowParamError(1, target));
            if (s == RegLoop::Start::Unsupported)
                return finish(ThrowError(ErrorClass::Error, u"This loop type is not available in this build.", u"Loop Reg"));
        }
        FileLoop fl(loop->action == ACT_LOOP_FILES ? ValueText(target) : String(), mode);
        if (loop->action == ACT_LOOP_FILES) files = &fl;
        for (th.loop.index = 1; files ? files->Next() : reg.Next(); ++th.loop.index) {
            // The thread state points at an iterator that is local to this call, so it is valid
            // only while the loop runs; RestoreLoop puts the enclosing loop's pointer back at the
            // end.
            if (files) th.loop.file = files;
            else th.loop.reg = &reg;
            ranAny = true;
            int k = RunBody(loop, ret, jumpTo, r);
            if (k == 1) break;
            if (k == 2) return finish(r);
            bool stop;
            if ((r = CheckUntil(loop, stop)) != ExecResult::Ok) return finish(r);
            if (stop) break;
        }
        return finish(ExecResult::Ok);
    }

    if (loop->action == ACT_LOOP_READ) {
        Value& in = input;
        Value& out = delims;
        ReadLoop rl;
        if (uint32_t err = rl.Open(ValueText(in), ValueText(out), lib::ThreadFileCodePage())) {
            Line* after = AfterLoop(loop);
            bool hasElse = after && after->action == ACT_ELSE && after->parent == loop->parent;
            // A missing input file counts as a loop without iterations when there is an Else to
            // handle it: ranAny stays false and the caller runs the Else. Other open errors, or no
            // Else, raise an OS error.
            if (hasElse && ReadLoop::IsNotFound(err)) return finish(ExecResult::Ok);
            return finish(lib::RaiseOSError(err));
        }
        ExecResult result = ExecResult::Ok;
        for (th.loop.index = 1; rl.NextLine(); ++th.loop.index) {
            th.loop.read = &rl;
            ranAny = true;
            int k = RunBody(loop, ret, jumpTo, r);
            if (k == 1) break;
            // Leaves by break instead of returning, so that Finish below still runs and its error
            // can be seen.
            if (k == 2) { result = r; break; }
            bool stop;
            if ((r = CheckUntil(loop, stop)) != ExecResult::Ok) { result = r; break; }
            if (stop) break;
        }
        uint32_t flushErr = rl.Finish();
        // A write error is raised only when the loop itself ended well; otherwise the first
        // failure is the one passed on.
        if (result == ExecResult::Ok && flushErr) result = lib::RaiseOSError(flushErr);
        return finish(result);
    }

    if (loop->action == ACT_LOOP_PARSE) {
        ParseLoop p(ValueText(input), ValueText(delims), ValueText(omit));
        // Next is called before the field is published, so an input that yields no field leaves
        // ranAny false and the enclosing loop's field in place until this call ends.
        for (th.loop.index = 1; p.Next(); ++th.loop.index) {
            th.loop.field.assign(p.Field());
            th.loop.hasField = true;
            ranAny = true;
            int k = RunBody(loop, ret, jumpTo, r);
            if (k == 1) break;
            if (k == 2) return finish(r);
            bool stop;
            if ((r = CheckUntil(loop, stop)) != ExecResult::Ok) return finish(r);
            if (stop) break;
        }
        return finish(ExecResult::Ok);
    }

    // For: variables, then the collection.
    Value enumerator;
    if ((r = GetEnumerator(coll, int(nvars), enumerator)) != ExecResult::Ok) return finish(r);
    // The vectors get their full size up front because refs holds pointers into refValues; growing
    // refValues later would leave them dangling.
    std::vector<Var::State> states(nvars);
    std::vector<Value> refValues(nvars);
    std::vector<Value*> refs(nvars);
    for (size_t i = 0; i < nvars; ++i) {
        Var* v = loop->args[i].var;
        if (v) {
            // The variables' contents are set aside for the length of the loop, so a For leaves
            // them as they were before it and not with the last item.
            v->Resolve()->SaveTo(states[i]);
            refValues[i] = Value::OfVariable(v);
        } else {
            // A skipped variable still takes its position, so with two slots and the first one
            // empty the second value goes to the second variable.
            refValues[i] = Value::Omitted();
        }
        refs[i] = &refValues[i];
    }
    ExecResult result = ExecResult::Ok;
    for (th.loop.index = 1;; ++th.loop.index) {
        bool more = false;
        r = EnumeratorNext(enumerator, refs.data(), int(nvars), more);
        // These three results count as a normal answer, and more alone decides whether there is an
        // item. Anything else is kept in result and ends the loop by break, so the variables below
        // are still restored.
        if (r != ExecResult::Ok && r != ExecResult::CondTrue && r != ExecResult::CondFalse) {
            result = r;
            break;
        }
        if (!more) break;
        ranAny = true;
        int k = RunBody(loop, ret, jumpTo, r);
        if (k == 1) break;
        if (k == 2) {
            result = r;
            break;
        }
        bool stop;
        if ((r = CheckUntil(loop, stop)) != ExecResult::Ok) {
            result = r;
            break;
        }
        if (stop) break;
    }
    // Released before the variables are restored, so whatever its release sets off happens while
    // they still have their loop contents.
    enumerator = Value();
    for (size_t i = 0; i < nvars; ++i)
        if (Var* v = loop->args[i].var) v->Resolve()->RestoreFrom(states[i]);
    return finish(result);
}

ExecResult RunTry(Line* t, Value* ret, Line*& jumpTo) {
    ThreadRecord& th = CurrentThread();
    // The flags are restored right after the body, so that an error in a Catch, Else or Finally is
    // treated according to what surrounds this Try.
    uint32_t savedFlags = th.exceptionFlags;
    th.hasException = false;
    th.exception = Value();
    Line* first = t->related && t->related->parent == t->parent ? t->related : nullptr;
    // A Try with nothing but a Finally catches nothing, so it leaves kInTry as it is. An error in
    // its body is then reported at the throw if no outer Try exists.
    bool onlyFinally = first && first->action == ACT_FINALLY;
    bool setInTry = !onlyFinally;
    // Clearing kInCatch matters for a Try nested in a Catch body: a bare Throw in it has no caught
    // value of its own and must raise an error.
    if (setInTry) th.exceptionFlags = (th.exceptionFlags | kInTry) & ~kInCatch;
    ExecResult r = ExecLines(t->next, ExecMode::OneLine, ret, jumpTo);
    th.exceptionFlags = savedFlags;

    Line* clause = first;
    bool caught = false;
    if (th.hasException) {
        for (; clause && clause->action == ACT_CATCH && clause->parent == t->parent; clause = clause->related) {
            CatchInfo* info = clause->catchInfo;
            bool match = false;
            if (!info || info->prototypes.empty()) match = IsErrorValue(th.exception);
            else
                for (IObject* p : info->prototypes)
                    if (HasBase(th.exception, p)) match = true;
            // Clauses are tried in order and the first match wins; later ones are not looked at
            // even if they name a closer class.
            if (!match) continue;
            caught = true;
            Value value = std::move(th.exception);
            // Cleared before the handler runs, so that hasException afterwards can only mean an
            // exception raised in the handler itself.
            th.hasException = false;
            th.currentLine = clause;
            uint32_t flags = th.exceptionFlags;
            th.exceptionFlags |= kInCatch;
            if (info && info->outputVar) {
                r = AssignToVar(info->outputVar, value);
                if (r != ExecResult::Ok) {
                    th.exceptionFlags = flags;
                    return r;
                }
            }
            r = ExecLines(clause->next, ExecMode::OneLine, ret, jumpTo);
            th.exceptionFlags = flags;
            // If the handler threw something new, hasException is set and the caught value is
            // dropped in favour of the new one.
            if (r == ExecResult::Fail && !th.hasException) {
                th.exception = std::move(value);  // a bare Throw passes the caught value on
                th.hasException = true;
            }
            break;
        }
    } else if (r == ExecResult::Ok && !jumpTo) {
        // Else after the Catch clauses runs when the body finished normally.
        Line* c = first;
        while (c && c->action == ACT_CATCH && c->parent == t->parent) c = c->related;
        // A Return, Break or pending jump in the body does not count as finishing normally, so the
        // Else is skipped then while a Finally still runs.
        if (c && c->action == ACT_ELSE && c->parent == t->parent) r = ExecLines(c->next, ExecMode::OneLine, ret, jumpTo);
    }
    (void)caught;
    // Finally.
    Line* fin = first;
    while (fin && fin->parent == t->parent && (fin->action == ACT_CATCH || fin->action == ACT_ELSE)) fin = fin->related;
    if (fin && fin->action == ACT_FINALLY && fin->parent == t->parent) {
        // A pending exception is put aside so that the Finally body starts with none and its own
        // failure can be told apart. If that body fails, its result replaces the earlier outcome.
        bool had = th.hasException;
        Value pending = std::move(th.exception);
        th.hasException = false;
        Line* j2 = nullptr;
        // Uses a separate jump variable because jumpTo may already hold a jump out of the Try
        // body, which has to survive until the Finally is done.
        ExecResult r2 = ExecLines(fin->next, ExecMode::OneLine, ret, j2);
        if (r2 != ExecResult::Ok || j2) {
            if (r2 == ExecResult::Fail || r2 == ExecResult::ThreadExit || r2 == ExecResult::FatalError) return r2;
            return ReportLineError(fin, u"Jumps cannot exit a FINALLY block.", {});
        }
        th.exception = std::move(pending);
        th.hasException = had;
    }
    if (th.hasException) {
        // While kInTry was set, the throw was not reported on the spot. If no clause took it and
        // no outer Try is active, it is reported here, after the Finally has run; an Ok lets
        // execution continue behind the chain.
        if (setInTry && !(th.exceptionFlags & kInTry)) {
            ExecResult u = ReportUnhandled(ExecResult::Fail);
            if (u == ExecResult::Ok) return ExecResult::Ok;
        }
        return ExecResult::Fail;
    }
    return r;
}

bool CaseMatches(const Value& sv, const Value& cv) {
    // Objects match by identity: two separate objects with equal contents differ, and an object
    // never matches a plain value.
    if (sv.IsObject() || cv.IsObject()) return sv.IsObject() && cv.IsObject() && sv.object() == cv.object();
    TokenKind ks = NumberKindOf(sv), kc = NumberKindOf(cv);
    if (ks != TokenKind::String && kc != TokenKind::String) {
        // Integers are compared as integers, since a conversion to floating point would merge
        // large neighbouring values. Two numeric strings are compared as text, so "1" and "1.0"
        // differ, while the integer 1 and the string "1.0" meet as floats and match.
        if (sv.IsInteger() && cv.IsInteger()) return sv.integer() == cv.integer();
        if (sv.IsString() && cv.IsString()) return sv.text() == cv.text();
        return ValueToFloat(sv) == ValueToFloat(cv);
    }
    // Whole texts, length-aware: a NUL is an ordinary character.
    return ValueText(sv) == ValueText(cv);
}

ExecResult RunSwitch(Line* s, Value* ret, Line*& jumpTo) {
    ExecResult r;
    bool hasValue = !s->args.empty();
    Value sv;
    if (hasValue && (r = EvalArg(s, 0, sv)) != ExecResult::Ok) return r;
    Line* open = s->next;
    if (!open || open->action != ACT_BLOCK_BEGIN) return ExecResult::Ok;
    Line* c = open->next;
    Line* selected = nullptr;
    Line* def = nullptr;
    for (; c && c->action == ACT_CASE; c = c->nextCase) {
        if (c->args.empty()) {
            // The default is only remembered here, so cases after it are still tested; with
            // several defaults the first one is kept.
            if (!def) def = c;
            continue;
        }
        for (size_t i = 0; i < c->args.size(); ++i) {
            CurrentThread().currentLine = c;
            Value cv;
            if ((r = EvalArg(c, i, cv)) != ExecResult::Ok) return r;
            // Without a switch value each case expression is a condition of its own, and the first
            // true one is chosen.
            bool m = hasValue ? CaseMatches(sv, cv) : ValueTruth(cv);
            if (m) {
                selected = c;
                break;
            }
        }
        if (selected) break;
    }
    if (!selected) selected = def;
    if (!selected) return ExecResult::Ok;
    // An empty case starts right on the next Case or the closing line and ends at once. BreakOut
    // and ContinueNext are returned unchanged, so inside a switch they act on the loop around it.
    r = ExecLines(selected->next, ExecMode::UntilBlockEnd, ret, jumpTo);
    if (r != ExecResult::Ok) return r;
    if (jumpTo && jumpTo->parent == open) {
        // A Goto to a line in this switch block continues there.
        Line* j = jumpTo;
        jumpTo = nullptr;
        return ExecLines(j, ExecMode::UntilBlockEnd, ret, jumpTo);
    }
    return ExecResult::Ok;
}

}  // namespace

ExecResult ExecThread(Line* start) {
    Line* jumpTo = nullptr;
    Value ret;
    ExecResult r = ExecLines(start, ExecMode::UntilReturn, &ret, jumpTo);
    // Repeats because the lines run after one jump can leave another pending. Any result other
    // than Ok ends the thread, and the returned value is discarded.
    while (r == ExecResult::Ok && jumpTo) {
        // A jump that left every block lands at the top level.
        Line* j = jumpTo;
        jumpTo = nullptr;
        r = ExecLines(j, ExecMode::UntilReturn, &ret, jumpTo);
    }
    return r;
}

}  // namespace tdw
