// Where errors go: thrown as error objects, passed to OnError callbacks, written to standard
// output (#ErrorStdOut) or standard error, or shown in the error dialog.
#include "exec/error_report.h"
#include "platform/debug_output.h"

#include <cstdlib>
#include <vector>

#include "app/app_hooks.h"
#include "app/exit_sequence.h"
#include "exec/call_callback.h"
#include "exec/number_text.h"
#include "exec/on_error.h"
#include "exec/thread_state.h"
#include "loader/keywords.h"
#include "loader/line.h"
#include "loader/script.h"
#include "objects/error_objects.h"
#include "objects/invoke_util.h"
#include "objects/object.h"
#include "objects/value_util.h"
#include "lib/text_codec.h"
#include "platform/console.h"
#include "platform/error_box.h"
#include "platform/stack_guard.h"
#include "platform/utf8.h"

namespace tdw {

String FormatStdErrorText(StringView file, int lineNumber, StringView message, StringView extra) {
    String t(file);
    t += u" (";
    t += IntegerToString(lineNumber);
    t += u") : ==> ";
    t += message;
    t += u"\n";
    if (!extra.empty()) {
        t += u"     Specifically: ";
        t += extra;
        t += u"\n";
    }
    return t;
}

void WriteErrorStdOut(StringView text) {
    std::string bytes;
    codec::AppendEncoded(codec::ResolveCodePage(g_script.errorStdOutCodePage), text, bytes);
    platform::WriteStdOut(bytes.data(), bytes.size());
}

namespace {

void WriteStdErrText(StringView text) {
    std::string bytes = Utf16ToUtf8(text);
    platform::WriteStdErr(bytes.data(), bytes.size());
}

// Decides where reports go when #ErrorStdOut is off: a dialog on Windows, text on standard error
// elsewhere.
bool HaveErrorBoxes() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

// The text a line shows in error listings.
String LineText(const Line* l) {
    if (!l) return String();
    String t;
    switch (l->action) {
    case ACT_ASSIGN:
        t = l->args.size() > 0 ? l->args[0].text : String();
        t += u" := ";
        if (l->args.size() > 1) t += l->args[1].text;
        return t;
    case ACT_EXPRESSION:
        return l->args.empty() ? String() : l->args[0].text;
    case ACT_CASE:
        // A Case line without arguments is the default branch.
        if (l->args.empty()) return u"Default:";
        t = u"Case ";
        for (size_t i = 0; i < l->args.size(); ++i) {
            if (i) t += u", ";
            t += l->args[i].text;
        }
        return t + u":";
    default: break;
    }
    t = GetActionInfo(l->action).english;
    for (size_t i = 0; i < l->args.size(); ++i) {
        // The first argument follows a space, the last one of a For line follows " in ", the rest
        // follow a comma: k, v and m are listed as "k, v in m" after the action name.
        t += i == 0 ? u" " : (l->action == ACT_FOR && i + 1 == l->args.size()) ? u" in " : u", ";
        if (!l->args[i].isExpr && l->args[i].kind == ARG_NORMAL) t += u"\"" + l->args[i].text + u"\"";
        else t += l->args[i].text;
    }
    return t;
}

// Pads to three digits, so 7 becomes "007: " while 1234 stays whole.
String LineNumberPrefix(int n) {
    String s = IntegerToString(n);
    while (s.size() < 3) s.insert(s.begin(), u'0');
    return s + u": ";
}

String ClosingSentence(ExecResult resultType) {
    // The order decides: Ok stands for a warning here, and a result type that says enough by
    // itself wins over the state of the thread and the loader.
    if (resultType == ExecResult::Ok) return u"For more details, read the documentation for #Warn.";
    if (resultType == ExecResult::FatalError) return u"The program is now unstable and will exit.";
    if (resultType == ExecResult::AskContinue) return u"Try to continue anyway?";
    if (CurrentThread().exceptionFlags & kInDelete) return u"__Delete will now return.";
    if (g_script.loading)
        return g_script.restarted ? u"The script was not reloaded; the old version will remain in effect."
                                  : u"The program will exit.";
    return u"The current thread will exit.";
}

// The run-time error dialog (or its one-line form). Returns true when the user chose Yes.
bool ShowRunTimeError(StringView message, StringView extra, ExecResult resultType, const Line* line, int lineNumber) {
    // Both text routes return false, which callers take as No: without a dialog, an AskContinue
    // error is not continued.
    if (g_script.errorStdOut) {
        WriteErrorStdOut(FormatStdErrorText(g_script.fullPath, lineNumber, message, extra));
        return false;
    }
    if (!HaveErrorBoxes()) {
        WriteStdErrText(FormatStdErrorText(g_script.fullPath, lineNumber, message, extra));
        return false;
    }
    String t = resultType == ExecResult::Ok ? u"Warning" : resultType == ExecResult::FatalError ? u"Critical Error" : u"Error";
    t += u": ";
    // The message and each listed line are cut at 500 UTF-16 units and the extra text at 100; only
    // the extra text shows dots for the cut.
    t += message.substr(0, 500);
    t += u"\n\n";
    if (!extra.empty()) {
        t += u"Specifically: ";
        t += extra.substr(0, 100);
        if (extra.size() > 100) t += u"...";
        t += u"\n\n";
    }
    if (line) {
        // The error line alone, or with up to 7 lines before and after it when the main
        // window's views are allowed.
        t += u"\tLine#\n";
        int span = app::AllowMainWindow() ? 7 : 0;
        std::vector<const Line*> around;
        for (const Line* l = g_script.firstLine; l; l = l->next)
            if (l->lineNumber >= line->lineNumber - span && l->lineNumber <= line->lineNumber + span &&
                l->action != ACT_EXIT && (l->fileIndex == line->fileIndex))
                around.push_back(l);
        // The filter drops exit lines, which may include the error line itself, so that line is
        // put in by hand when nothing matched.
        if (around.empty()) around.push_back(line);
        for (const Line* l : around) {
            t += l == line ? u"--->\t" : u"\t";
            t += LineNumberPrefix(l->lineNumber);
            t += LineText(l).substr(0, 500);
            t += u"\n";
        }
    }
    t += u"\n";
    t += ClosingSentence(resultType);
    if (t.size() > 8192) t.resize(8192);
    return platform::ShowErrorBox(t, resultType == ExecResult::AskContinue);
}

}  // namespace

// Returns false on every path, so a bool function can report and give up in one return statement.
// The dialog shows the extra text under Line Text.
bool LoadError(StringView message, StringView extra, int lineNumber) {
    if (message.empty()) message = u"Unk";
    if (g_script.errorStdOut) {
        WriteErrorStdOut(FormatStdErrorText(g_script.fullPath, lineNumber, message, extra));
        return false;
    }
    if (!HaveErrorBoxes()) {
        WriteStdErrText(FormatStdErrorText(g_script.fullPath, lineNumber, message, extra));
        return false;
    }
    String t = u"Error at line " + IntegerToString(lineNumber) + u".\n\nLine Text: ";
    t += extra.substr(0, 100);
    if (extra.size() > 100) t += u"...";
    t += u"\nError: ";
    t += message;
    t += u"\n\n";
    t += g_script.restarted ? u"The script was not reloaded; the old version will remain in effect." : u"The program will exit.";
    platform::ShowErrorBox(t, false);
    return false;
}

bool LoadErrorAt(const Line* line, StringView message, StringView extra) {
    return LoadError(message, extra, line ? line->lineNumber : 0);
}

// Settles a pending exception in up to two stages: the OnError callbacks, then the report. Ok
// means the script goes on after the failed call, with continueAfterError set for the evaluator to
// pick up. Fail is the answer in all other cases, also when no exception is pending.
ExecResult ReportUnhandled(ExecResult resultType) {
    ThreadRecord& t = CurrentThread();
    if (!t.hasException) return ExecResult::Fail;
    // An error raised while a callback runs skips this stage; otherwise a failing callback could
    // be called again without end.
    if (OnErrorCallbacksRegistered() && !OnErrorRunning()) {
        // The exception is taken out of the thread while the callbacks run, so that one they throw
        // is not mixed up with this one.
        Value ex = std::move(t.exception);
        t.hasException = false;
        StringView mode = resultType == ExecResult::FatalError ? u"ExitApp"
                          : resultType == ExecResult::AskContinue ? u"Return"
                                                                  : u"Exit";
        bool threw = false;
        int64_t r = RunOnErrorCallbacks(ex, mode, threw);
        if (threw) return ExecResult::Fail;  // the callback's own exception replaces this one
        // A negative result continues, but only where the error allows it. Any other nonzero
        // result returns Fail without a report, and 0 goes on to the report below.
        if (r < 0 && resultType == ExecResult::AskContinue) {
            t.continueAfterError = true;
            return ExecResult::Ok;
        }
        // Put back because the report below reads the exception from the thread.
        t.exception = std::move(ex);
        t.hasException = true;
        if (r != 0) return ExecResult::Fail;
    }
    // Describe the thrown value.
    Value& ex = t.exception;
    String message, extra;
    int lineNumber = CurrentLineNumber();
    const Line* line = t.currentLine;
    if (ex.IsObject()) {
        Value v;
        ResultToken r;
        Value self = ex;
        // A property read that fails is passed over: the text stays empty, or the line number
        // stays the current one.
        if (InvokeValue(r, self, kInvokeGet, u"Message", nullptr, 0) == ExecResult::Ok) message = ValueText(r.value);
        ResultToken r2;
        if (InvokeValue(r2, self, kInvokeGet, u"Extra", nullptr, 0) == ExecResult::Ok) extra = ValueText(r2.value);
        ResultToken r3;
        if (InvokeValue(r3, self, kInvokeGet, u"Line", nullptr, 0) == ExecResult::Ok && r3.value.IsInteger()) {
            int n = int(r3.value.integer());
            // The error object may name another line than the running one. The first loaded line
            // with that number is taken; with no match, line stays null and the dialog has no
            // listing.
            if (n != lineNumber) {
                lineNumber = n;
                line = nullptr;
                for (Line* l : g_script.allLines)
                    if (l->lineNumber == n) {
                        line = l;
                        break;
                    }
            }
        }
        (void)v;
    } else {
        message = ValueText(ex);
    }
    // A bare number says little as a message, so after a script throws 42 the report reads
    // "Unhandled exception." with 42 as the specific part.
    if (extra.empty() && ClassifyNumber(message, true, false, true) != TokenKind::String) {
        extra = message;
        message = u"Unhandled exception.";
    }
    bool yes = ShowRunTimeError(message, extra, resultType, line, lineNumber);
    // Continuing drops the exception, so that nothing later takes it for a pending one.
    if (yes && resultType == ExecResult::AskContinue) {
        t.exception = Value();
        t.hasException = false;
        t.continueAfterError = true;
        return ExecResult::Ok;
    }
    return ExecResult::Fail;
}

// Makes the error object, stores it in the thread and reports it at once, unless a Try is active:
// then the object waits in the thread and only Fail is returned.
ExecResult ReportError(ErrorClass cls, StringView message, StringView extra, ExecResult resultType, Line* line) {
    ThreadRecord& t = CurrentThread();
    // When kInActionCall is the only flag, the thread's line replaces the one passed in. After
    // that, a missing or unnumbered line falls back to the thread's line as well.
    if (t.exceptionFlags == kInActionCall && t.currentLine) line = t.currentLine;
    if (!line || line->lineNumber == 0) line = t.currentLine;
    // Stored because ReportUnhandled takes the line from the thread.
    if (line) t.currentLine = line;
    Object* err = NewErrorObject(cls, message, u"", extra, g_script.fullPath, line ? line->lineNumber : 0);
    if (!err) {
        ShowRunTimeError(u"Out of memory.  The current thread will exit.", {}, ExecResult::Fail, line,
                         line ? line->lineNumber : 0);
        return ExecResult::Fail;
    }
    t.exception = Value::AdoptObject(err);
    t.hasException = true;
    if (t.exceptionFlags & kInTry) return ExecResult::Fail;
    return ReportUnhandled(resultType);
}

ExecResult ReportLineError(Line* line, StringView message, StringView extra, ExecResult resultType) {
    ThreadRecord& t = CurrentThread();
    if (t.exceptionFlags == kInActionCall && t.currentLine) line = t.currentLine;
    // With no flags set and no callback registered, nothing in the script could look at an error
    // object, so none is made and the text goes straight to the report. Ok comes back only when
    // the user chose to continue.
    if (t.exceptionFlags == 0 && !OnErrorCallbacksRegistered()) {
        if (line) t.currentLine = line;
        bool yes = ShowRunTimeError(message, extra, resultType, line, line ? line->lineNumber : CurrentLineNumber());
        return yes && resultType == ExecResult::AskContinue ? ExecResult::Ok : ExecResult::Fail;
    }
    return ReportError(ErrorClass::Error, message, extra, resultType, line);
}

void ShowCriticalError(StringView message) {
    ShowRunTimeError(message, {}, ExecResult::FatalError, CurrentThread().currentLine, CurrentLineNumber());
}

ExecResult CriticalError(StringView message) {
    // One report per run: an OnExit callback of the exit sequence may meet the same
    // condition again (one that recurses without end, say).
    static bool reported = false;
    if (!reported) {
        // Set before the report, so a critical error met while reporting goes straight to the
        // exit.
        reported = true;
        ShowCriticalError(message);
        platform::OpenStackMarginForExit();
    }
    return app::ExitApp(app::ExitReason::kCritical, 2);
}

void Warn(WarnMode mode, StringView message, StringView extra, int lineNumber) {
    if (mode == WarnMode::Off) return;
    String t(g_script.fullPath);
    t += u" (" + IntegerToString(lineNumber) + u") : ==> Warning: ";
    t += message;
    t += u"\n";
    if (!extra.empty()) t += u"     Specifically: " + String(extra) + u"\n";
    if (mode == WarnMode::StdOut) {
        WriteErrorStdOut(t);
        return;
    }
    platform::DebugOutput(t);  // OutputDebug mode, and MsgBox mode before its dialog
    if (mode == WarnMode::OutputDebug) return;
    // MsgBox: the debugger output, then the dialog (or its replacement). #ErrorStdOut routes
    // errors only: a warning keeps the mode #Warn gave it.
    if (!HaveErrorBoxes()) {
        WriteStdErrText(t);
        return;
    }
    // The dialog text is built anew with the message cut at 500 and the extra text at 100; the
    // debugger and stream outputs carry both whole.
    String d = u"Warning: " + String(message).substr(0, 500) + u"\n\n";
    if (!extra.empty()) d += u"Specifically: " + String(extra).substr(0, 100) + u"\n\n";
    d += u"\nFor more details, read the documentation for #Warn.";
    platform::ShowErrorBox(d, false);
}

}  // namespace tdw
