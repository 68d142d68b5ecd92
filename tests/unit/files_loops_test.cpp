// The file loop (patterns, modes, recursion order, loop variables) and the line-reading loop
// (line ends, the lazily opened output file).
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "lib/loop_files.h"
#include "lib/loop_read.h"
#include "lib/loop_reg.h"
#include "platform/fs_find.h"

using namespace tdw;

namespace {

// Widens byte by byte, so it suits the ASCII paths of these tests and not general UTF-8.
String U(const std::string& s) { return String(s.begin(), s.end()); }

// Builds a fresh tree for each test. The names and sizes are chosen for the edge cases: mixed case
// for the sort order, a leading dot, a name without an extension, and lengths around a kilobyte.
class FilesLoops : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tdw_loops_XXXXXX";
        root_ = mkdtemp(tmpl);
        mkdir((root_ + "/sub").c_str(), 0755);
        mkdir((root_ + "/sub/deep").c_str(), 0755);
        mkdir((root_ + "/empty").c_str(), 0755);
        Put("a.txt", "x");
        // One byte short of a kilobyte, so that SizeKB has to round down to 0.
        Put("B.log", std::string(1023, 'y'));
        Put("sub/c.txt", std::string(2048, 'z'));
        Put("sub/deep/d.txt", "");
        Put(".hidden.txt", "");
        Put("README", "");
    }
    void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }
    void Put(const std::string& rel, const std::string& bytes) {
        std::ofstream(root_ + "/" + rel, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& rel) {
        std::ifstream in(root_ + "/" + rel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Runs a file loop below the scratch folder and returns the visited paths in order, which lets
    // the tests check the order as well as the set.
    std::vector<String> Paths(const std::string& pattern, const char16_t* modeText) {
        LoopMode mode;
        EXPECT_TRUE(ParseLoopMode(modeText, mode));
        FileLoop loop(U(root_ + "/" + pattern), mode);
        std::vector<String> out;
        String base = U(root_ + "/");
        while (loop.Next()) {
            String p = loop.Path();
            // The root is cut off only when it is really there; a path that starts differently is
            // returned whole and makes the comparison fail visibly.
            out.push_back(p.substr(0, base.size()) == base ? p.substr(base.size()) : p);
        }
        return out;
    }
    std::string root_;
};

using V = std::vector<String>;

}  // namespace

// Letters may come in any order and case, with blanks and tabs between them. Naming neither files
// nor folders means files alone, so "r" still sets files. K and V switch on folders and files, and
// one unknown letter rejects the whole text.
TEST(FilesLoopMode, ParsesLetters) {
    struct Case {
        const char16_t* text;
        bool ok, files, folders, recurse;
    } cases[] = {
        {u"", true, true, false, false},
        {u"F", true, true, false, false},
        {u"d", true, false, true, false},
        {u" R\tf D", true, true, true, true},
        {u"KV", true, true, true, false},
        {u"r", true, true, false, true},
        {u"FX", false, false, false, false},
        {u"1", false, false, false, false},
    };
    for (const Case& c : cases) {
        LoopMode m;
        ASSERT_EQ(ParseLoopMode(c.text, m), c.ok) << String(c.text).size();
        // After a refused text the test makes no claim about what the mode holds.
        if (!c.ok) continue;
        EXPECT_EQ(m.files, c.files);
        EXPECT_EQ(m.folders, c.folders);
        EXPECT_EQ(m.recurse, c.recurse);
    }
}

// "*.*" also matches names without a dot, and "*." matches only those. Case is ignored.
TEST(FilesLoopMode, WildcardsFollowFileSystemConventions) {
    using platform::WildcardMatch;
    EXPECT_TRUE(WildcardMatch(u"*.TXT", u"a.txt"));
    EXPECT_TRUE(WildcardMatch(u"*.*", u"README"));
    EXPECT_TRUE(WildcardMatch(u"*.", u"README"));
    EXPECT_FALSE(WildcardMatch(u"*.", u"a.txt"));
    EXPECT_TRUE(WildcardMatch(u"?.t*", u"a.txt"));
    EXPECT_FALSE(WildcardMatch(u"?.t*", u"ab.txt"));
    // The second "*" has to run past the first possible "b": X goes to the first star and "YbZ" to
    // the second. The same text without the final "c" fails.
    EXPECT_TRUE(WildcardMatch(u"a*b*c", u"aXbYbZc"));
    EXPECT_FALSE(WildcardMatch(u"a*b*c", u"aXbYbZ"));
}

TEST_F(FilesLoops, ModesAndRecursionOrder) {
    EXPECT_EQ(Paths("*.txt", u""), (V{u".hidden.txt", u"a.txt"}));
    EXPECT_EQ(Paths("*", u"D"), (V{u"empty", u"sub"}));
    // Names are sorted without regard to case, so B.log falls between a.txt and empty, and README
    // before sub. Files and folders share one sequence.
    EXPECT_EQ(Paths("*", u"FD"), (V{u".hidden.txt", u"a.txt", u"B.log", u"empty", u"README", u"sub"}));
    // A folder's own matches come before those of its subfolders, depth first.
    EXPECT_EQ(Paths("*.txt", u"R"), (V{u".hidden.txt", u"a.txt", u"sub/c.txt", u"sub/deep/d.txt"}));
    EXPECT_EQ(Paths("*", u"DR"), (V{u"empty", u"sub", u"sub/deep"}));
    EXPECT_EQ(Paths("*.none", u"R"), V{});
    // A missing folder is not an error; the loop simply has no iterations.
    EXPECT_EQ(Paths("missing/*", u"FR"), V{});
    // Matching ignores case, but the path carries the name as stored on disk.
    EXPECT_EQ(Paths("A.TXT", u""), V{u"a.txt"});
    EXPECT_EQ(Paths(std::string(261, 'x'), u""), V{});  // pattern too long: no iterations
}

TEST_F(FilesLoops, LoopVariables) {
    LoopMode mode;
    ASSERT_TRUE(ParseLoopMode(u"R", mode));
    std::string cwd(4096, '\0');
    ASSERT_NE(getcwd(cwd.data(), cwd.size()), nullptr);
    // The working directory belongs to the whole process, so it is restored at the end; other
    // tests share it and this folder is about to be deleted.
    ASSERT_EQ(chdir(root_.c_str()), 0);
    {
        FileLoop loop(u"sub\\*.txt", mode);  // relative, written with a backslash
        ASSERT_TRUE(loop.Next());
        EXPECT_EQ(loop.Name(), u"c.txt");
        EXPECT_EQ(loop.ShortName(), u"c.txt");
        EXPECT_EQ(loop.Ext(), u"txt");
        EXPECT_EQ(loop.Dir(), u"sub");
        EXPECT_EQ(loop.Path(), u"sub\\c.txt");
        EXPECT_EQ(loop.FullPath(), U(root_ + "/sub/c.txt"));
        EXPECT_EQ(loop.Size(), 2048);
        // 2048 bytes are exactly 2 KB, and the same size in MB rounds down to 0.
        EXPECT_EQ(loop.SizeKB(), 2);
        EXPECT_EQ(loop.SizeMB(), 0);
        EXPECT_EQ(loop.Attrib(), u"A");
        EXPECT_EQ(loop.TimeModified().size(), 14u);
        ASSERT_TRUE(loop.Next());
        EXPECT_EQ(loop.Dir(), u"sub\\deep");
        EXPECT_EQ(loop.Path(), u"sub\\deep\\d.txt");  // the pattern's separator throughout
        EXPECT_EQ(loop.FullPath(), U(root_ + "/sub/deep/d.txt"));  // the system's
        EXPECT_FALSE(loop.Next());
    }
    {
        FileLoop loop(u"B.log", LoopMode{});
        ASSERT_TRUE(loop.Next());
        EXPECT_EQ(loop.SizeKB(), 0);  // 1023 bytes
        EXPECT_EQ(loop.Dir(), u"");
        EXPECT_EQ(loop.Ext(), u"log");
    }
    {
        FileLoop loop(u"README", LoopMode{});
        ASSERT_TRUE(loop.Next());
        EXPECT_EQ(loop.Ext(), u"");
    }
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    // The letters come in a fixed order, whatever the order of the flags in the mask.
    EXPECT_EQ(FileLoop::AttributeLetters(platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrDirectory), u"RHD");
    EXPECT_EQ(FileLoop::LocalTimeText(-1), u"");
}

// "." drops just itself, so sub/. is reported as sub. ".." drops itself and the component before
// it, so sub/.. is reported as the scratch folder.
TEST_F(FilesLoops, DotEntriesNamedLiterallyDropComponents) {
    LoopMode mode;
    ASSERT_TRUE(ParseLoopMode(u"D", mode));
    FileLoop loop(U(root_ + "/sub/."), mode);
    ASSERT_TRUE(loop.Next());
    EXPECT_EQ(loop.Path(), U(root_ + "/sub"));
    FileLoop up(U(root_ + "/sub/.."), mode);
    ASSERT_TRUE(up.Next());
    EXPECT_EQ(up.FullPath(), U(root_));
}

TEST_F(FilesLoops, ReadLoopLinesAndLazyOutput) {
    // Holds the three line ends CRLF, LF and a lone CR, plus a last line without one. CRLF must
    // count as a single end, or an empty line would appear after "one".
    Put("in.txt", "one\r\ntwo\nthree\rfour");
    ReadLoop loop;
    ASSERT_EQ(loop.Open(U(root_ + "/in.txt"), U(root_ + "/out.txt"), 65001), 0u);
    std::vector<String> lines;
    while (loop.NextLine()) {
        lines.emplace_back(loop.Line());
        if (lines.size() == 2) {
            // Starts at 1 so that the later check for 0 proves that OutputFile sets it.
            uint32_t err = 1;
            TextFile* out = loop.OutputFile(kStreamEolCrlf, 65001 | 0x80000000u, err);
            // The flag in the top bit suppresses the byte-order mark, and the CRLF option turns
            // the "\n" written below into "\r\n".
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(err, 0u);
            size_t bytes;
            out->Write(u"seen\n", bytes);
            // The second call asks for other options but gets the file that is already open, so
            // the options of the first call hold for the whole loop.
            EXPECT_EQ(loop.OutputFile(0, 65001, err), out);  // stays open for the whole loop
            out->Write(u"x", bytes);
        }
    }
    EXPECT_EQ(lines, (V{u"one", u"two", u"three", u"four"}));
    EXPECT_EQ(Get("out.txt"), "");  // still buffered
    // Finish writes out the buffer and returns the error code of doing so, so a failed write can
    // still be reported after the last line.
    EXPECT_EQ(loop.Finish(), 0u);
    EXPECT_EQ(Get("out.txt"), "seen\r\nx");

    ReadLoop missing;
    uint32_t err = missing.Open(U(root_ + "/nope.txt"), u"", 0);
    EXPECT_TRUE(ReadLoop::IsNotFound(err));
    // A missing folder gives 3, "path not found", as distinct from a missing file in an existing
    // folder.
    EXPECT_EQ(missing.Open(U(root_ + "/nodir/nope.txt"), u"", 0), 3u);
    // Opening a folder is an error of another kind and must not pass for a missing file.
    EXPECT_FALSE(ReadLoop::IsNotFound(missing.Open(U(root_ + "/sub"), u"", 0)));
}

TEST(FilesLoopReg, KeyNamesAndTypes) {
    struct Case {
        const char16_t* text;
        bool ok;
        // In the rows that must fail, the root, computer and path are fillers and are not
        // compared.
        RegRoot root;
        const char16_t* computer;
        const char16_t* path;
    } cases[] = {
        {u"HKLM\\Software\\X\\", true, RegRoot::LocalMachine, u"", u"Software\\X"},
        {u"hkey_current_user", true, RegRoot::CurrentUser, u"", u""},
        {u"HKU\\S-1", true, RegRoot::Users, u"", u"S-1"},
        {u"HkCr\\.txt", true, RegRoot::ClassesRoot, u"", u".txt"},
        {u"HKCC", true, RegRoot::CurrentConfig, u"", u""},
        {u"\\\\server\\HKLM\\Path", true, RegRoot::LocalMachine, u"server", u"Path"},
        {u"HKXX\\Path", false, RegRoot::CurrentUser, u"", u""},
        {u"HKEY_LOCAL_MACHINE_EXTRA\\x", false, RegRoot::CurrentUser, u"", u""},
        {u"\\\\server", false, RegRoot::CurrentUser, u"", u""},
        {u"", false, RegRoot::CurrentUser, u"", u""},
    };
    // The root name has to match as a whole, in its short or long form and in any case, so
    // HKEY_LOCAL_MACHINE_EXTRA fails. A trailing backslash is dropped from the path, and a
    // computer name must be followed by a root.
    for (const Case& c : cases) {
        RegKeyName k;
        ASSERT_EQ(ParseRegKeyName(c.text, k), c.ok) << String(c.text).size();
        if (!c.ok) continue;
        EXPECT_EQ(k.root, c.root);
        EXPECT_EQ(k.computer, c.computer);
        EXPECT_EQ(k.path, c.path);
    }
    EXPECT_EQ(RegRootLongName(RegRoot::Users), u"HKEY_USERS");
    EXPECT_EQ(RegTypeName(1), u"REG_SZ");
    EXPECT_EQ(RegTypeName(11), u"REG_QWORD");
    EXPECT_EQ(RegTypeName(kRegTypeKey), u"KEY");
    // 0 and 12 lie just outside the named types 1 to 11 and give an empty name, not an error.
    EXPECT_EQ(RegTypeName(0), u"");
    EXPECT_EQ(RegTypeName(12), u"");
    RegLoop loop;
    // A bad root is reported before the platform is considered, so this check holds on systems
    // without a registry too.
    EXPECT_EQ(loop.Begin(u"HKQQ", LoopMode{}, 0), RegLoop::Start::BadRoot);
#ifndef _WIN32
    // Here the root is valid and the platform is what stops it. Next must then return false at
    // once, so a script's loop runs zero times.
    EXPECT_EQ(loop.Begin(u"HKCU\\Software", LoopMode{}, 0), RegLoop::Start::Unsupported);
    EXPECT_FALSE(loop.Next());
#endif
}
