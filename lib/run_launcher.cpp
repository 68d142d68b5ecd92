#include "lib/run_launcher.h"
#include "exec/errors.h"
#include "exec/thread_state.h"
#include "lib/run_credentials.h"
#include "lib/run_platform.h"
#include "objects/enumerator.h"
#include "objects/value_util.h"

namespace tdw::lib {

namespace {

constexpr size_t kShownLength = 400;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The first 400 characters, and "..." when there were more.
String Shown(StringView s) {
    if (s.size() <= kShownLength) return String(s);
    return String(s.substr(0, kShownLength)) + u"...";
}

bool EndsWithProgramExtension(StringView s) {
    static const char16_t* const kExtensions[] = {u".exe", u".bat", u".com", u".cmd", u".hta"};
    if (s.size() != 4) return false;
    for (const char16_t* ext : kExtensions)
        if (NamesEqual(s, ext)) return true;
    return false;
}

}  // namespace

ShowMode ParseShowMode(StringView options) {
    if (NamesEqual(options, u"Min")) return ShowMode::Min;
    if (NamesEqual(options, u"Max")) return ShowMode::Max;
    if (NamesEqual(options, u"Hide")) return ShowMode::Hide;
    return ShowMode::Normal;
}

bool IsShellVerb(StringView word) {
    static const char16_t* const kVerbs[] = {u"find", u"explore", u"open", u"edit", u"print", u"properties"};
    for (const char16_t* v : kVerbs)
        if (NamesEqual(word, v)) return true;
    return false;
}

VerbSplit DetectVerb(StringView target) {
    size_t end = 0;
    while (end < target.size() && !IsBlank(target[end])) ++end;
    if (end == target.size()) return {String(), String(target)};
    StringView word = target.substr(0, end);
    StringView rest = target.substr(end + 1);
    if (word.size() > 1 && word[0] == u'*') return {String(word.substr(1)), String(rest)};
    if (IsShellVerb(word)) return {String(word), String(rest)};
    return {String(), String(target)};
}

ShellSplit SplitShellTarget(StringView target, const std::function<bool(StringView)>& isExistingFile) {
    if (!target.empty() && target[0] == u'"') {
        size_t close = target.find(u'"', 1);
        if (close != StringView::npos) {
            StringView rest = target.substr(close + 1);
            if (!rest.empty() && rest[0] == u' ') rest.remove_prefix(1);
            return {String(target.substr(1, close - 1)), String(rest)};
        }
    }
    for (size_t space = target.find(u' '); space != StringView::npos; space = target.find(u' ', space + 1)) {
        // The nearest backslash, slash or dot before the space decides.
        size_t mark = target.find_last_of(u"\\/.", space == 0 ? 0 : space - 1);
        if (space == 0 || mark == StringView::npos || target[mark] != u'.') continue;
        StringView head = target.substr(0, space);
        if (EndsWithProgramExtension(target.substr(mark, space - mark)) || isExistingFile(head))
            return {String(head), String(target.substr(space + 1))};
    }
    return {String(target), String()};
}

String LaunchErrorMessage(bool runAsPath, StringView action, StringView verb, StringView parameters) {
    String msg = runAsPath ? u"Launch Error (possibly related to RunAs):" : u"Failed attempt to launch program or document:";
    msg += u"\nAction: <" + Shown(action) + u">";
    if (!verb.empty()) msg += u"\nVerb: <" + String(verb) + u">";
    msg += u"\nParams: <" + Shown(parameters) + u">";
    return msg;
}

namespace {

ExecResult Refuse(const LaunchRequest& req, StringView message) {
    if (!req.reportErrors) return ExecResult::Ok;
    return ThrowError(ErrorClass::Error, message);
}

void Succeeded(const LaunchRequest& req, const run::Started& started, LaunchOutcome& outcome) {
    if (req.pidOutput && started.processId) (void)AssignToReference(req.pidOutput, Value(int64_t(started.processId)));
    if (req.setLastError) CurrentThread().lastError = 0;
    if (req.wantProcessHandle) outcome.processHandle = started.process;
    else if (started.process) run::CloseProcess(started.process);
    outcome.processId = started.processId;
    outcome.launched = true;
}

ExecResult Failed(const LaunchRequest& req, uint32_t error, bool runAsPath, StringView action, StringView verb,
                  StringView parameters) {
    if (req.setLastError) CurrentThread().lastError = error;
    if (!req.reportErrors) return ExecResult::Ok;
    return ThrowError(ErrorClass::Error, LaunchErrorMessage(runAsPath, action, verb, parameters),
                      run::ErrorText(error));
}

}  // namespace

ExecResult Launch(const LaunchRequest& req, LaunchOutcome& outcome) {
    outcome = LaunchOutcome{};
    if (req.pidOutput) (void)AssignToReference(req.pidOutput, Value());
    if (req.target.empty()) {
        outcome.launched = true;  // nothing to start counts as done
        return ExecResult::Ok;
    }

    String verb, target = req.target, parameters = req.parameters;
    bool hasParameters = req.hasParameters;
    if (hasParameters) {
        if (IsShellVerb(target)) {
            verb = target;
            target = parameters;
            parameters.clear();
            hasParameters = false;
        }
    } else {
        VerbSplit split = DetectVerb(target);
        verb = std::move(split.verb);
        target = std::move(split.target);
    }

    const run::Credentials& logon = run::StoredCredentials();
    bool useLogon = req.allowRunAs && logon.Set();
    if (useLogon && !verb.empty()) return Refuse(req, u"System verbs unsupported with RunAs.");
    if (target.size() > kMaxTargetLength) return Refuse(req, u"String too long.");

    run::Started started;
    uint32_t error = 0;
    if (verb.empty() || useLogon) {
        String commandLine = hasParameters ? u"\"" + target + u"\" " + parameters : target;
        if (run::CreateProcessLaunch(commandLine, req.workingDir, req.show, useLogon ? &logon : nullptr, started,
                                     error)) {
            Succeeded(req, started, outcome);
            return ExecResult::Ok;
        }
        // A logon launch never falls back on the shell.
        if (useLogon) return Failed(req, error, true, target, verb, parameters);
    }

    ShellSplit shell;
    if (hasParameters) {
        shell = {target, parameters};
    } else {
        String saved;
        bool moved = false;
        if (!req.workingDir.empty()) {
            saved = run::CurrentDirectory();
            moved = run::SetCurrentDirectoryTo(req.workingDir);
        }
        shell = SplitShellTarget(target, run::IsExistingFile);
        if (moved) run::SetCurrentDirectoryTo(saved);
    }
    if (run::ShellLaunch(shell.file, shell.parameters, req.workingDir, verb, req.show, started, error)) {
        Succeeded(req, started, outcome);
        return ExecResult::Ok;
    }
    return Failed(req, error, false, shell.file, verb, shell.parameters);
}

}  // namespace tdw::lib
