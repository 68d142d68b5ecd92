// The launcher's steps that need no system: show modes, verb detection, splitting a shell
// target into file and parameters, the failure message, and the wiping secret store.
#include <gtest/gtest.h>
#include <set>
#include "lib/run_credentials.h"
#include "lib/run_launcher.h"

namespace tdw::lib {
namespace {

// Exercises the launcher's text handling in the forms a user may type: option words, verbs, quoted
// or bare paths. Most tests run a table of inputs and report the failing row by its index. The
// file lookup that splitting needs is passed in as a function, so a fixed set of names replaces
// the disk. The last tests cover the failure text and the store for credentials.
TEST(RunShowMode, WholeOptionTextCaseFolded) {
    // Only a complete match counts, so extra words, a leading space or a longer word fall back to
    // Normal.
    const std::pair<const char16_t*, ShowMode> cases[] = {
        {u"Min", ShowMode::Min},   {u"MAX", ShowMode::Max},     {u"hide", ShowMode::Hide},
        {u"", ShowMode::Normal},   {u"Min Max", ShowMode::Normal}, {u" Min", ShowMode::Normal},
        {u"Minimize", ShowMode::Normal},
    };
    for (auto& [text, mode] : cases) EXPECT_EQ(ParseShowMode(text), mode) << std::u16string(text).size();
}

struct VerbCase {
    const char16_t* input;
    const char16_t* verb;
    const char16_t* target;
};

TEST(RunVerb, KnownWordsAndAsteriskWords) {
    // A known word is a verb on its own, while a leading asterisk lets another word such as RunAs
    // be one. The verb keeps its typed case and loses the asterisk. When no verb is found, the
    // target is the whole input unchanged.
    const VerbCase cases[] = {
        {u"open x.txt", u"open", u"x.txt"},
        {u"PRINT tdw_nope.txt", u"PRINT", u"tdw_nope.txt"},
        {u"properties C:\\a b", u"properties", u"C:\\a b"},
        {u"edit\tfile", u"edit", u"file"},
        {u"*RunAs cmd.exe /c x", u"RunAs", u"cmd.exe /c x"},
        {u"open  two", u"open", u" two"},  // only the one blank ends the word
        {u"notepad.exe x", u"", u"notepad.exe x"},
        {u"open", u"", u"open"},           // a verb needs something to act on
        {u"openx y", u"", u"openx y"},
        {u"* x", u"", u"* x"},
        {u"https://example.invalid/a b", u"", u"https://example.invalid/a b"},
    };
    for (const VerbCase& c : cases) {
        VerbSplit v = DetectVerb(c.input);
        EXPECT_EQ(v.verb, c.verb) << "input #" << (&c - cases);
        EXPECT_EQ(v.target, c.target) << "input #" << (&c - cases);
    }
}

struct SplitCase {
    const char16_t* input;
    const char16_t* file;
    const char16_t* params;
};

TEST(RunShellSplit, QuotesExtensionsAndExistingFiles) {
    // Only these two names exist for the splitter. That is why "data.txt x y" is cut after the
    // name, but "tdw_nope.txt a b" stays whole.
    std::set<String> existing = {u"data.txt", u"dir.d\\notes.md"};
    auto exists = [&](StringView p) { return existing.count(String(p)) > 0; };
    // Program extensions are recognised in any case and need no existing file, but a blank or the
    // end must follow, so "a.exe1 b" is not cut. Spaces inside a path do not end it: the cut in
    // "C:\Program Files\app.exe -x" comes after ".exe". An unclosed quote is kept as an ordinary
    // character.
    const SplitCase cases[] = {
        {u"\"tdw no such.exe\" -a b", u"tdw no such.exe", u"-a b"},
        {u"\"a\"", u"a", u""},
        {u"\"a\"  b", u"a", u" b"},             // one space after the quote is skipped
        {u"\"unclosed x.exe y", u"\"unclosed x.exe", u"y"},
        {u"tdw_nope.bat x", u"tdw_nope.bat", u"x"},
        {u"tdw_no_such_prog.exe one two", u"tdw_no_such_prog.exe", u"one two"},
        {u"run.CMD a", u"run.CMD", u"a"},
        {u"tdw_nope.txt a b", u"tdw_nope.txt a b", u""},
        {u"tdw_dir.d\\prog x", u"tdw_dir.d\\prog x", u""},
        {u"C:\\Program Files\\app.exe -x", u"C:\\Program Files\\app.exe", u"-x"},
        {u"data.txt x y", u"data.txt", u"x y"},
        {u"dir.d\\notes.md more", u"dir.d\\notes.md", u"more"},
        {u"a.exe1 b", u"a.exe1 b", u""},
        {u" lead.exe", u" lead.exe", u""},
        {u"https://example.invalid/x y", u"https://example.invalid/x y", u""},
    };
    for (const SplitCase& c : cases) {
        ShellSplit s = SplitShellTarget(c.input, exists);
        EXPECT_EQ(s.file, c.file) << "input #" << (&c - cases);
        EXPECT_EQ(s.parameters, c.params) << "input #" << (&c - cases);
    }
}

TEST(RunErrorMessage, LayoutVerbAndCutting) {
    // Without a verb its line is left out, whereas the Params line appears even when empty.
    EXPECT_EQ(LaunchErrorMessage(false, u"tdw_nope.bat", u"", u"x"),
              u"Failed attempt to launch program or document:\nAction: <tdw_nope.bat>\nParams: <x>");
    EXPECT_EQ(LaunchErrorMessage(false, u"tdw_nope.txt", u"print", u""),
              u"Failed attempt to launch program or document:\nAction: <tdw_nope.txt>\nVerb: <print>\nParams: <>");
    EXPECT_EQ(LaunchErrorMessage(true, u"cmd.exe", u"", u""),
              u"Launch Error (possibly related to RunAs):\nAction: <cmd.exe>\nParams: <>");
    // One character over the limit and one exactly at it: 401 is cut to 400 and gets "...", while
    // 400 stays as it is.
    String longAction(401, u'x'), exact(400, u'y');
    EXPECT_EQ(LaunchErrorMessage(false, longAction, u"", exact),
              u"Failed attempt to launch program or document:\nAction: <" + String(400, u'x') + u"...>\nParams: <" +
                  exact + u">");
}

TEST(RunSecrets, WipedOnReplaceAndClear) {
    run::SecretText s(u"hunter2");
    EXPECT_EQ(s.View(), u"hunter2");
    EXPECT_FALSE(s.Empty());
    s.Assign(u"");
    EXPECT_TRUE(s.Empty());
    EXPECT_EQ(s.View(), u"");
    run::Credentials c;
    EXPECT_FALSE(c.Set());
    // A single filled field is enough for the credentials to count as set.
    c.domain.Assign(u"WORK");
    EXPECT_TRUE(c.Set());
    c.Clear();
    EXPECT_FALSE(c.Set());
    // A field that was never assigned still gives a terminated empty string, not a null pointer.
    EXPECT_STREQ(reinterpret_cast<const char*>(c.user.CStr()), "");
}

}  // namespace
}  // namespace tdw::lib
