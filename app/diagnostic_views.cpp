/*
 * Builds the texts of the diagnostic views as strings, without touching a window. The Build
 * functions go through their source in order with the small Append helpers and keep the text
 * within kViewBufferChars. The lines view retries with fewer lines when it is too long, the
 * variables view stops at the first entry that does not fit, and the key history view shortens its
 * history table. The one piece of shared state is the COM describer, which affects only views
 * built after it is installed.
 */
#include "app/diagnostic_views.h"

#include <charconv>

#include "exec/var.h"
#include "loader/func_def.h"
#include "loader/line.h"
#include "objects/iobject.h"

namespace tdw::app {

namespace {

// Null until SetComObjectDescriber is called; VariableEntry shows plain addresses until then.
bool (*g_comDescriber)(IObject*, String&) = nullptr;

void AppendAscii(String& out, const char* s) {
    while (*s) out.push_back(char16_t(*s++));
}

// to_chars writes lower-case hex without padding, so zeros go in first and a to f are raised: 7
// with minDigits 3 gives 007, 255 in base 16 gives FF. The buffer holds any 64-bit value in base
// 10 or 16, but not in base 2.
void AppendUnsigned(String& out, uint64_t v, int base = 10, int minDigits = 1) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, base);
    for (int pad = minDigits - int(r.ptr - buf); pad > 0; --pad) out.push_back(u'0');
    for (char* p = buf; p < r.ptr; ++p) out.push_back(char16_t(*p >= 'a' && *p <= 'f' ? *p - 32 : *p));
}

void AppendInt(String& out, int64_t v) {
    if (v < 0) {
        out.push_back(u'-');
        // Negating as unsigned also covers the smallest int64_t, whose magnitude has no positive
        // int64_t form.
        AppendUnsigned(out, uint64_t(0) - uint64_t(v));
    } else {
        AppendUnsigned(out, uint64_t(v));
    }
}

void AppendNumberText(String& out, const Value& v) {
    if (v.IsInteger()) {
        AppendInt(out, v.integer());
        return;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v.flt(), std::chars_format::general, 17);
    String t;
    for (char* p = buf; p < r.ptr; ++p) t.push_back(char16_t(*p));
    // Floats always show as floats: "%.17g" with ".0" when it would read as an integer.
    bool plain = true;
    // 3.0 comes out as 3 and becomes 3.0, while 0.5, 1e+20, inf and nan contain another character
    // and stay as they are.
    for (char16_t c : t)
        if (!(c == u'-' || (c >= u'0' && c <= u'9'))) plain = false;
    if (plain) t += u".0";
    out += t;
}

// Keeps a whole number of characters, not splitting a surrogate pair.
void CutTo(String& s, size_t limit) {
    if (s.size() <= limit) return;
    // s[limit - 1] is the last unit kept. If it is the first half of a pair it goes too: a long
    // title with one at index 99 is cut to 99 units, not 100.
    if (limit > 0 && s[limit - 1] >= 0xD800 && s[limit - 1] <= 0xDBFF) --limit;
    s.resize(limit);
}

void AppendArg(String& out, const ArgRecord& arg) {
    // Quotes mark literal text, so it can be told from an expression with the same spelling.
    if (arg.isExpr || arg.kind != ARG_NORMAL) {
        out += arg.text;
    } else {
        out.push_back(u'"');
        out += arg.text;
        out.push_back(u'"');
    }
}

}  // namespace

String SecondsText(uint64_t milliseconds) {
    char buf[48];
    // 1234 ms gives 1.23 and 4 ms gives 0.00, so a short but non-zero time can read as zero.
    auto r = std::to_chars(buf, buf + sizeof buf, double(milliseconds) / 1000.0, std::chars_format::fixed, 2);
    String out;
    for (char* p = buf; p < r.ptr; ++p) out.push_back(char16_t(*p));
    return out;
}

String LineText(const Line& line) {
    String out;
    const auto& args = line.args;
    switch (line.action) {
        case ACT_CASE:
            // A Case line without arguments is the default branch.
            if (args.empty()) return u"Default:";
            out = ActionNameEnglish(ACT_CASE);
            out.push_back(u' ');
            for (size_t i = 0; i < args.size(); ++i) {
                if (i) out += u", ";
                AppendArg(out, args[i]);
            }
            out.push_back(u':');
            return out;
        case ACT_ASSIGN:
            if (!args.empty()) out = args[0].text;
            out += u" := ";
            if (args.size() > 1) out += args[1].text;
            return out;
        case ACT_EXPRESSION:
            // The expression is the whole statement: no keyword, no leading blank.
            for (size_t i = 0; i < args.size(); ++i) {
                if (i) out += u", ";
                out += args[i].text;
            }
            return out;
        default:
            break;
    }
    out = ActionNameEnglish(line.action);
    for (size_t i = 0; i < args.size(); ++i) {
        // The first argument follows a blank, and the last one of a longer For line follows "in":
        // arguments k, v and obj read as "k, v in obj".
        if (i == 0) out.push_back(u' ');
        else if (line.action == ACT_FOR && i + 1 == args.size()) out += u" in ";
        else out += u", ";
        AppendArg(out, args[i]);
    }
    return out;
}

String BuildLinesView(const LineHistoryEntry* entries, size_t count, uint64_t now, bool newestRunning) {
    static const char16_t kHeader[] =
        u"最近执行的脚本行（最旧的行）.  按[F5]刷新.  右侧时间是每行脚本执行所用时间 (0不是 底部时间是脚本总运行时间 \r\n\r\n";
    static const char16_t kFooter[] = u"\r\n按[F5]刷新";
    constexpr size_t kMaxBytes = 131019;
    const size_t footerLen = std::char_traits<char16_t>::length(kFooter);

    // Starts with the whole history and drops the oldest 100 entries per attempt until the text is
    // small enough: 250 entries are tried as 250, 150 and 50. At 100 or fewer the result is taken
    // whatever its size, which also keeps show from wrapping below zero.
    size_t show = count;
    for (;;) {
        String out = kHeader;
        const size_t first = count - show;
        for (size_t i = first; i < count; ++i) {
            const LineHistoryEntry& e = entries[i];
            if (!e.line) continue;
            String entry;
            AppendUnsigned(entry, uint64_t(uint32_t(e.line->lineNumber)), 10, 3);
            entry += u": ";
            bool last = i + 1 == count;
            if (last && newestRunning) {
                entry += u"STILL WAITING (";
                entry += SecondsText(now - e.tick);
                entry += u"): ";
            }
            entry += LineText(*e.line);
            if (!last) {
                // A line's time runs to the tick of the entry after it, so the newest entry has
                // none; a time of 0 is left out.
                uint64_t took = entries[i + 1].tick - e.tick;
                if (took) {
                    entry += u" (";
                    entry += SecondsText(took);
                    entry += u")";
                }
            }
            if (i > first) out += u"\r\n";
            // Space for the footer is held back, and comparing before subtracting stops the
            // unsigned result from wrapping.
            size_t room = kViewBufferChars > out.size() + footerLen ? kViewBufferChars - out.size() - footerLen : 0;
            CutTo(entry, std::min(kLineEntryChars, room));
            out += entry;
        }
        out += kFooter;
        if (out.size() * 2 <= kMaxBytes || show <= 100) {
            CutTo(out, kViewBufferChars);
            return out;
        }
        show -= 100;
    }
}

void SetComObjectDescriber(bool (*describe)(IObject*, String&)) { g_comDescriber = describe; }

String VariableEntry(const Var& var) {
    // An empty result tells AppendVars to skip the variable.
    if (var.type == VarType::Forward || var.type == VarType::BuiltIn) return {};
    if (var.IsUnset() || (var.scope & kScopeHidden)) return {};
    const Value& v = var.value;
    String out = var.name;
    if (v.IsObject()) {
        IObject* obj = v.object();
        out += u": ";
        out += obj->Type();
        out += u" object";
        String com;
        // A describer that declines may have written to com, so com is used only when it returns
        // true.
        if (g_comDescriber && g_comDescriber(obj, com)) {
            out += com;
        } else {
            out += u" {address: 0x";
            AppendUnsigned(out, uint64_t(reinterpret_cast<uintptr_t>(obj)), 16);
            out += u"}";
        }
    } else if (v.IsNumber()) {
        out += u": ";
        AppendNumberText(out, v);
    } else if (v.IsString()) {
        // The string hello in a block of capacity 8 shows as "[5 of 8]: hello" after the
        // variable's name.
        StringView text = v.text();
        out += u"[";
        AppendUnsigned(out, text.size());
        out += u" of ";
        AppendUnsigned(out, v.block()->capacity);
        out += u"]: ";
        String shown(text.substr(0, 60));
        CutTo(shown, 60);
        if (shown.empty()) shown = u" ";  // "%-1.60s": at least one column
        out += shown;
        if (text.size() >= 61) out += u"...";
    } else {
        return {};
    }
    out += u"\r\n";
    return out;
}

namespace {

constexpr char16_t kSeparator[] = u"\r\n--------------------------------------------------\r\n";

// Appends whole entries while they fit.
void AppendVars(String& out, const VarList& vars, bool& full) {
    for (const Var* v : vars.items()) {
        if (full) return;
        String entry = VariableEntry(*v);
        if (entry.empty()) continue;
        // The first entry that does not fit ends the view, even if a later one is shorter, so the
        // text stops at one point instead of having gaps.
        if (out.size() + entry.size() > kViewBufferChars) {
            full = true;
            return;
        }
        out += entry;
    }
}

void AppendHeader(String& out, const char* before, StringView name, const char* after, bool& full) {
    String h;
    if (!out.empty()) h += u"\r\n\r\n";
    AppendAscii(h, before);
    h += name;
    AppendAscii(h, after);
    h += kSeparator;
    if (out.size() + h.size() > kViewBufferChars) {
        full = true;
        return;
    }
    out += h;
}

}  // namespace

String BuildVariablesView(const FuncDef* running, const VarList& globals) {
    String out;
    bool full = false;
    // The sections share full: once it is set, the remaining enclosing functions and the globals
    // are left out too.
    for (const FuncDef* f = running; f && !full; f = f->outer) {
        AppendHeader(out, "Local Variables for ", f->name, "()", full);
        AppendVars(out, f->locals, full);
        if (full) break;
        AppendHeader(out, "Static Variables for ", f->name, "()", full);
        AppendVars(out, f->statics, full);
    }
    if (!full) {
        String h;
        if (!out.empty()) h += u"\r\n\r\n";
        h += u"Global Variables (alphabetical)";
        h += kSeparator;
        if (out.size() + h.size() <= kViewBufferChars) {
            out += h;
            AppendVars(out, globals, full);
        }
    }
    return out;
}

String BuildKeyHistoryView(const ScriptInfo& info) {
    String out = u"Window: ";
    String title = info.foregroundTitle;
    CutTo(title, 100);
    out += title;
    out += u"\r\nKeybd hook: ";
    out += info.keyboardHook ? u"yes" : u"no";
    out += u"\r\nMouse hook: ";
    out += info.mouseHook ? u"yes" : u"no";
    out += u"\r\nEnabled Timers: ";
    AppendUnsigned(out, info.enabledTimers);
    out += u" of ";
    AppendUnsigned(out, info.timers);
    out += u" (";
    String names;
    for (size_t i = 0; i < info.enabledTimerNames.size(); ++i) {
        if (i) names.push_back(u' ');
        names += info.enabledTimerNames[i];
    }
    // Cutting first and adding the dots afterwards gives at most 126 characters.
    if (names.size() > 123) {
        CutTo(names, 123);
        names += u"...";
    }
    out += names;
    out += u")\r\nInterrupted threads: ";
    AppendInt(out, info.interruptedThreads);
    if (info.interruptedThreads > 0) out += u" (preempted: they will resume when the current thread finishes)";
    out += u"\r\nPaused threads: ";
    AppendInt(out, info.pausedThreads);
    out += u" of ";
    AppendInt(out, info.threads);
    out += u" (";
    AppendInt(out, info.pausedLayers);
    out += u" layers)\r\nModifiers (GetKeyState() now) = ";
    out += info.modifiers;
    out += u"\r\n";
    StringView footer = info.keyHistoryEnabled ? StringView(u"\r\nPress [F5] to refresh.")
                                               : StringView(u"\r\nKey History has been disabled via KeyHistory(0).");
    // The history goes in whole lines, as far as they fit before the footer.
    StringView history = info.keyHistory;
    size_t room = kViewBufferChars > out.size() + footer.size() ? kViewBufferChars - out.size() - footer.size() : 0;
    if (history.size() > room) {
        // The search starts at room - 2 so that the line break found ends within room: with room
        // 100 it begins at 98 or earlier, and at most 100 characters are kept. Without a break,
        // nothing of the history is shown.
        size_t cut = history.rfind(u"\r\n", room >= 2 ? room - 2 : 0);
        history = history.substr(0, cut == StringView::npos ? 0 : cut + 2);
    }
    out += history;
    out += footer;
    CutTo(out, kViewBufferChars);
    return out;
}

}  // namespace tdw::app
