// The text of the diagnostic views: line listing, variables and script information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/diagnostic_views.h"
#include "app_test_support.h"
#include "exec/var.h"
#include "loader/func_def.h"
#include "loader/line.h"

using namespace tdw;
using namespace tdw::app;

namespace {

std::string Narrow(const String& s) {
    std::string out;
    for (char16_t c : s) out += c < 128 ? char(c) : '?';
    return out;
}

ArgRecord Arg(StringView text, bool isExpr, uint8_t kind = ARG_NORMAL) {
    ArgRecord a;
    a.text = String(text);
    a.isExpr = isExpr;
    a.kind = kind;
    return a;
}

Line MakeLine(int action, std::vector<ArgRecord> args, int number = 1) {
    Line l;
    l.action = uint8_t(action);
    l.args = std::move(args);
    l.lineNumber = number;
    return l;
}

}  // namespace

TEST(AppViews, LineText) {
    struct Case {
        Line line;
        const char* want;
    };
    std::vector<Case> cases;
    cases.push_back({MakeLine(ACT_ASSIGN, {Arg(u"k", false, ARG_OUTPUT_VAR), Arg(u"A_Index", true)}), "k := A_Index"});
    cases.push_back({MakeLine(ACT_EXPRESSION, {Arg(u"out(x)", true)}), "out(x)"});
    cases.push_back({MakeLine(ACT_IF, {Arg(u"a > 1", true)}), "If a > 1"});
    cases.push_back({MakeLine(ACT_FOR, {Arg(u"k", false, ARG_OUTPUT_VAR), Arg(u"v", false, ARG_OUTPUT_VAR),
                                        Arg(u"list", true)}),
                     "For k, v in list"});
    cases.push_back({MakeLine(ACT_CASE, {Arg(u"1", true), Arg(u"x", true)}), "Case 1, x:"});
    cases.push_back({MakeLine(ACT_CASE, {}), "Default:"});
    cases.push_back({MakeLine(ACT_GOTO, {Arg(u"there", false)}), "Goto \"there\""});
    cases.push_back({MakeLine(ACT_ELSE, {}), "Else"});
    for (const Case& c : cases) EXPECT_EQ(Narrow(LineText(c.line)), c.want);
}

TEST(AppViews, LinesViewEntries) {
    Line a = MakeLine(ACT_ASSIGN, {Arg(u"k", false, ARG_OUTPUT_VAR), Arg(u"A_Index", true)}, 7);
    Line b = MakeLine(ACT_EXPRESSION, {Arg(u"Sleep(100)", true)}, 12);
    Line c = MakeLine(ACT_EXPRESSION, {Arg(u"ListLines()", true)}, 1234);
    LineHistoryEntry entries[] = {{&a, 1000}, {&a, 1000}, {&b, 1015}, {&c, 1125}};
    String view = BuildLinesView(entries, 4, 1130, true);
    const String header =
        u"最近执行的脚本行（最旧的行）.  按[F5]刷新.  右侧时间是每行脚本执行所用时间 (0不是 底部时间是脚本总运行时间 \r\n\r\n";
    ASSERT_EQ(view.substr(0, header.size()), header);
    EXPECT_EQ(Narrow(view.substr(header.size())),
              "007: k := A_Index\r\n"
              "007: k := A_Index (0.01)\r\n"  // 15 ms shown as printf would round it
              "012: Sleep(100) (0.11)\r\n"
              "1234: STILL WAITING (0.01): ListLines()\r\n"
              "?[F5]??");
    // Idle: nothing is running, so the newest line is not waiting.
    String idle = BuildLinesView(entries + 3, 1, 1130, false);
    EXPECT_EQ(Narrow(idle.substr(header.size())), "1234: ListLines()\r\n?[F5]??");
}

TEST(AppViews, LinesViewCutsEachEntryTo200Characters) {
    String longExpr(300, u'x');
    Line l = MakeLine(ACT_EXPRESSION, {Arg(longExpr, true)}, 1);
    LineHistoryEntry entries[] = {{&l, 0}, {&l, 0}};
    String view = BuildLinesView(entries, 2, 0, false);
    size_t first = view.find(u"001: ");
    size_t end = view.find(u"\r\n", first);
    EXPECT_EQ(end - first, 200u);
}

TEST(AppViews, SecondsTextRoundsLikePrintf) {
    struct {
        uint64_t ms;
        const char* want;
    } cases[] = {{0, "0.00"}, {15, "0.01"}, {16, "0.02"}, {1234, "1.23"}, {99999, "100.00"}};
    for (auto& c : cases) EXPECT_EQ(Narrow(SecondsText(c.ms)), c.want) << c.ms;
}

TEST(AppViews, VariableEntries) {
    struct Case {
        Value value;
        const char* want;
    };
    String hundred;
    for (int i = 0; i < 10; ++i) hundred += u"0123456789";
    std::vector<Case> cases = {
        {Value(int64_t(42)), "v: 42\r\n"},
        {Value(-7), "v: -7\r\n"},
        {Value(2.5), "v: 2.5\r\n"},
        {Value(3.0), "v: 3.0\r\n"},
        {Value(u"abc"), "v[3 of 3]: abc\r\n"},
        {Value(), "v[0 of 0]:  \r\n"},
        {Value(StringView(hundred).substr(0, 60)), "v[60 of 60]: 012345678901234567890123456789012345678901234567890123456789\r\n"},
        {Value(StringView(hundred).substr(0, 61)),
         "v[61 of 61]: 012345678901234567890123456789012345678901234567890123456789...\r\n"},
    };
    for (Case& c : cases) {
        Var v(u"v");
        v.Assign(c.value);
        EXPECT_EQ(Narrow(VariableEntry(v)), c.want);
    }
    Var grown(u"g");
    grown.Assign(Value::AdoptText(TextBlock::Make(u"ab", 14)));
    EXPECT_EQ(Narrow(VariableEntry(grown)), "g[2 of 16]: ab\r\n");

    Var unset(u"u");
    EXPECT_EQ(VariableEntry(unset), u"");
    Var target(u"t"), alias(u"a");
    target.Assign(Value(1));
    alias.MakeAlias(&target, nullptr);
    EXPECT_EQ(VariableEntry(alias), u"");
}

TEST(AppViews, ObjectVariableShowsTypeAndAddress) {
    test::TestCallback obj;
    Var v(u"o");
    v.Assign(Value::FromObject(&obj));
    std::string entry = Narrow(VariableEntry(v));
    EXPECT_EQ(entry.rfind("o: TestCallback object {address: 0x", 0), 0u) << entry;
    EXPECT_EQ(entry.substr(entry.size() - 3), "}\r\n");
    std::string hex = entry.substr(std::string("o: TestCallback object {address: 0x").size());
    hex.resize(hex.size() - 3);
    EXPECT_EQ(std::stoull(hex, nullptr, 16), uint64_t(reinterpret_cast<uintptr_t>(&obj)));
    EXPECT_EQ(hex.find_first_of("abcdef"), std::string::npos);  // upper-case hex digits
    v.Reset();
}

TEST(AppViews, VariablesViewSections) {
    FuncDef outer, inner;
    outer.name = u"Outer";
    inner.name = u"Inner";
    inner.outer = &outer;
    Var x(u"x", kScopeLocal), s(u"s", kScopeLocal | kScopeStatic), g(u"g"), gUnset(u"h");
    x.Assign(Value(1));
    s.Assign(Value(2));
    g.Assign(Value(3));
    inner.locals.Add(&x);
    outer.statics.Add(&s);
    VarList globals;
    globals.Add(&g);
    globals.Add(&gUnset);
    const char* sep = "\r\n--------------------------------------------------\r\n";
    std::string want = std::string("Local Variables for Inner()") + sep + "x: 1\r\n" + "\r\n\r\nStatic Variables for Inner()" +
                       sep + "\r\n\r\nLocal Variables for Outer()" + sep + "\r\n\r\nStatic Variables for Outer()" + sep +
                       "s: 2\r\n" + "\r\n\r\nGlobal Variables (alphabetical)" + sep + "g: 3\r\n";
    EXPECT_EQ(Narrow(BuildVariablesView(&inner, globals)), want);
    EXPECT_EQ(Narrow(BuildVariablesView(nullptr, globals)), std::string("Global Variables (alphabetical)") + sep + "g: 3\r\n");
}

TEST(AppViews, VariablesViewStopsAtAWholeEntry) {
    VarList globals;
    std::vector<std::unique_ptr<Var>> vars;
    for (int i = 0; i < 2000; ++i) {
        String name = u"v" + String(1, char16_t(u'a' + i % 26)) + String(1, char16_t(u'a' + i / 26 % 26)) +
                      String(1, char16_t(u'a' + i / 676));
        vars.push_back(std::make_unique<Var>(name));
        vars.back()->Assign(Value(String(50, u'z')));
        globals.Add(vars.back().get());
    }
    String view = BuildVariablesView(nullptr, globals);
    EXPECT_LE(view.size(), kViewBufferChars);
    EXPECT_GT(view.size(), kViewBufferChars - 100);
    EXPECT_EQ(view.substr(view.size() - 2), u"\r\n");
}

TEST(AppViews, KeyHistoryViewHeader) {
    ScriptInfo info;
    info.foregroundTitle = String(150, u't');
    info.keyboardHook = true;
    info.enabledTimers = 2;
    info.timers = 3;
    info.enabledTimerNames = {u"Tick", u"Tock"};
    info.interruptedThreads = 1;
    info.pausedThreads = 0;
    info.threads = 2;
    info.pausedLayers = 1;
    info.modifiers = u"LCtrl";
    info.keyHistory = u"(history)";
    std::string want = "Window: " + std::string(100, 't') +
                       "\r\nKeybd hook: yes\r\nMouse hook: no\r\nEnabled Timers: 2 of 3 (Tick Tock)\r\n"
                       "Interrupted threads: 1 (preempted: they will resume when the current thread finishes)\r\n"
                       "Paused threads: 0 of 2 (1 layers)\r\nModifiers (GetKeyState() now) = LCtrl\r\n(history)"
                       "\r\nPress [F5] to refresh.";
    EXPECT_EQ(Narrow(BuildKeyHistoryView(info)), want);
    info.keyHistoryEnabled = false;
    info.interruptedThreads = 0;
    info.enabledTimerNames = {String(130, u'n')};
    std::string text = Narrow(BuildKeyHistoryView(info));
    EXPECT_NE(text.find("Enabled Timers: 2 of 3 (" + std::string(123, 'n') + "...)\r\n"), std::string::npos);
    EXPECT_NE(text.find("Interrupted threads: 0\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 50), "\r\nKey History has been disabled via KeyHistory(0).");
}

TEST(AppViews, KeyHistoryIsCutAtAWholeLine) {
    ScriptInfo info;
    String line = String(78, u'k') + u"\r\n";
    for (int i = 0; i < 1000; ++i) info.keyHistory += line;  // 80,000 characters
    String view = BuildKeyHistoryView(info);
    EXPECT_LE(view.size(), kViewBufferChars);
    const String footer = u"\r\nPress [F5] to refresh.";
    ASSERT_GT(view.size(), footer.size());
    EXPECT_EQ(view.substr(view.size() - footer.size()), footer);
    String body = view.substr(0, view.size() - footer.size());
    EXPECT_EQ(body.substr(body.size() - line.size()), line);  // the last line is whole
}
