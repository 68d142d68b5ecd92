// The fixed start-up order: command line, A_Args, per-thread defaults, script identity,
// loading, the single-instance policy, the main window, the auto-execute section and the
// exit sequence.
#include "app/startup.h"

#include <new>

#include "exec/error_report.h"
#include "exec/executor.h"
#include "exec/system_exception.h"
#include "exec/object_hooks.h"
#include "exec/text_compare.h"
#include "exec/thread_state.h"
#include "exec/var.h"
#include "loader/loader.h"
#include "loader/scopes.h"
#include "loader/script.h"
#include "objects/array.h"
#include "lib/regex.h"
#include "objects/builtin_classes.h"
#include "app/app_hooks.h"
#include "platform/last_chance.h"
#include "platform/stack_guard.h"
#include "platform/utf8.h"

namespace tdw {

namespace {

// The embedded text: UTF-8, an optional byte-order mark (UTF-16 LE after FF FE).
String DecodeScript(std::string_view bytes) {
    if (bytes.size() >= 3 && (unsigned char)bytes[0] == 0xEF && (unsigned char)bytes[1] == 0xBB &&
        (unsigned char)bytes[2] == 0xBF)
        return Utf8ToUtf16(bytes.substr(3));
    if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE) {
        String r;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            r.push_back(char16_t((unsigned char)bytes[i] | ((unsigned char)bytes[i + 1] << 8)));
        return r;
    }
    return Utf8ToUtf16(bytes);
}

void SetIdentity(const StartupInfo& info) {
    Script& s = g_script;
    s.initialWorkingDir = info.initialWorkingDir;
    s.fullPath = info.exePath;
    size_t slash = s.fullPath.find_last_of(u"\\/");
    if (slash == String::npos) {
        s.directory = info.initialWorkingDir;
        s.name = s.fullPath;
    } else {
        s.directory = s.fullPath.substr(0, slash);
        s.name = s.fullPath.substr(slash + 1);
    }
}

void PublishArgs(const std::vector<String>& words, size_t first) {
    Array* args = new Array();
    for (size_t i = first; i < words.size(); ++i) args->AppendValue(Value(words[i]));
    for (const char16_t* name : {u"A_Args", u"内_参数"}) {
        Var* v = FindGlobal(name, true);
        v->Assign(Value::FromObject(args));
        v->attrs |= kAttrWrittenSomewhere;
    }
    args->Release();
}

// Callouts of regular expressions read the global pcre_callout.
bool ReadGlobalForRegEx(StringView name, Value& out) {
    Var* v = g_script.globals.Find(name);
    if (!v) return false;
    Var* h = v->Resolve();
    out = h->IsUnset() && h->type == VarType::Plain ? Value::Omitted() : h->value;
    return true;
}

}  // namespace

int RunScript(std::optional<std::string_view> script, const StartupInfo& info) {
    platform::MarkStackBase();
    // Exit code 2, as for a start-up failure, so that callers can tell a crash from success.
    platform::InstallLastChanceHandler(ReportSystemException, 2);
    InitObjectModel();
    InstallObjectHooks();
    app::InitPlatformSubsystems();
    SetRegExGlobalReader(ReadGlobalForRegEx);

    // Switches come first; the first other word starts the script's arguments.
    size_t first = 0;
    for (; first < info.words.size(); ++first) {
        const String& w = info.words[first];
        if (EqualsNoCase(w, "/restart")) g_script.restarted = true;
        else if (EqualsNoCase(w, "/force")) g_script.forced = true;
        else break;
    }
    PublishArgs(info.words, first);
    CurrentThread().settings = DefaultThreadSettings();
    SetIdentity(info);

    if (!script || script->empty()) {
        LoadError(u"Could not extract script from EXE.", g_script.fullPath, 0);
        return 2;
    }
    try {
        String text = DecodeScript(*script);
        if (!LoadScript(text)) return 2;
    } catch (const std::bad_alloc&) {
        // Loading stops as at any other load-time error.
        LoadError(u"Out of memory.", {}, 0);
        return 2;
    }
    // Directives may have changed the first thread's settings while loading.
    DefaultThreadSettings() = CurrentThread().settings;

    switch (app::CheckSingleInstance()) {
    case app::SingleInstanceOutcome::kExitQuietly: return 0;
    case app::SingleInstanceOutcome::kFail: return 2;
    case app::SingleInstanceOutcome::kContinue: break;
    }
    if (!app::CreateMainWindow()) return 2;

    g_script.loading = false;
    g_script.suspendExempt = false;
    return app::RunAutoExecute([]() { return ExecThread(g_script.firstLine); });
}

}  // namespace tdw
