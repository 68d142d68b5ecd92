// File-system functions and INI files, run against a scratch folder.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include "exec/thread_state.h"
#include "lib/file_functions.h"
#include "lib/ini_file.h"
#include "objects_support.h"

using namespace tdw;
using namespace tdw::test;

namespace {

// Calls a routine the way the engine passes arguments, as an array of pointers. The pointers refer
// to the elements of args, so they are collected after the vector is complete and it must not grow
// before the call returns. The error is cleared first so that ErrorText afterwards belongs to this
// call.
Outcome Call(BuiltInRoutine fn, std::vector<Value> args) {
    std::vector<Value*> ptrs;
    for (auto& a : args) ptrs.push_back(&a);
    ResultToken r;
    ClearError();
    fn(r, ptrs.data(), int(ptrs.size()), 0);
    return {r.result, r.value};
}

// Same as Call, but with a chosen id. One routine serves several script functions and tells them
// apart by it: with BuiltIn_FileExist, 0 looks for files and folders and 1 for folders.
Outcome CallId(BuiltInRoutine fn, int id, std::vector<Value> args) {
    std::vector<Value*> ptrs;
    for (auto& a : args) ptrs.push_back(&a);
    ResultToken r;
    ClearError();
    fn(r, ptrs.data(), int(ptrs.size()), id);
    return {r.result, r.value};
}

class FilesFunctions : public ::testing::Test {
protected:
    InTryScope inTry_;  // errors are thrown, so the tests can read them
    void SetUp() override {
        InitObjectModel();
        char tmpl[] = "/tmp/tdw_ff_XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable array and not a
        // literal; root_ keeps its own copy of the resulting path.
        root_ = mkdtemp(tmpl);
        Put("a.txt", "hello");
        Put("b.txt", "");
        Put("c.log", std::string(3000, 'x'));
    }
    // A test makes files read-only, so write permission is given back before the folder is
    // removed.
    void TearDown() override { std::system(("chmod -R u+w '" + root_ + "'; rm -rf '" + root_ + "'").c_str()); }
    void Put(const std::string& rel, const std::string& bytes) { std::ofstream(root_ + "/" + rel, std::ios::binary) << bytes; }
    // A missing file reads as "" just like an empty one, so tests that care about existence ask
    // Has.
    std::string Get(const std::string& rel) {
        std::ifstream in(root_ + "/" + rel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool Has(const std::string& rel) { return access((root_ + "/" + rel).c_str(), F_OK) == 0; }
    // Builds the absolute path and widens it byte by byte, which is correct for the ASCII names
    // used here.
    Value P(const std::string& rel) {
        std::string s = root_ + "/" + rel;
        return Value(String(s.begin(), s.end()));
    }
    std::string root_;
};

}  // namespace

TEST_F(FilesFunctions, ExistenceAndAttributes) {
    EXPECT_EQ(Show(CallId(lib::BuiltIn_FileExist, 0, {P("a.txt")}).value), "A");
    EXPECT_EQ(Show(CallId(lib::BuiltIn_FileExist, 0, {P("*.log")}).value), "A");
    EXPECT_EQ(Show(CallId(lib::BuiltIn_FileExist, 0, {P("*.none")}).value), "");
    // An empty name leaves the scratch folder's path with a trailing slash, hence "D".
    EXPECT_EQ(Show(CallId(lib::BuiltIn_FileExist, 0, {P("")}).value), "D");
    EXPECT_EQ(Show(CallId(lib::BuiltIn_FileExist, 1, {P("a.txt")}).value), "");  // DirExist
    EXPECT_EQ(Show(CallId(lib::BuiltIn_FileExist, 1, {P(".")}).value), "D");
    EXPECT_EQ(Show(Call(lib::BuiltIn_FileGetSize, {P("c.log")}).value), "3000");
    // Sizes in larger units are rounded down: 3000 / 1024 is 2.9 and gives 2.
    EXPECT_EQ(Show(Call(lib::BuiltIn_FileGetSize, {P("c.log"), Str(u"K")}).value), "2");
    EXPECT_EQ(Call(lib::BuiltIn_FileGetSize, {P("c.log"), Str(u"G")}).code, ExecResult::Fail);
    EXPECT_EQ(Call(lib::BuiltIn_FileGetSize, {P("missing")}).code, ExecResult::Fail);
    // lastError holds Windows error numbers even though the scratch folder has a Unix path; 2 is
    // "file not found".
    EXPECT_EQ(CurrentThread().lastError, 2u);
    EXPECT_EQ(Call(lib::BuiltIn_FileGetSize, {Str(u"")}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "ValueError: Parameter #1 must not be blank in this case.");

    EXPECT_EQ(Call(lib::BuiltIn_FileSetTime, {Str(u"20200102030405"), P("a.txt")}).code, ExecResult::Ok) << ErrorText();
    EXPECT_EQ(Show(Call(lib::BuiltIn_FileGetTime, {P("a.txt")}).value), "20200102030405");
    // Seven digits end in the middle of a component, so the stamp is refused instead of being
    // padded.
    EXPECT_EQ(Call(lib::BuiltIn_FileSetTime, {Str(u"2020130"), P("a.txt")}).code, ExecResult::Fail);
    // The pattern covers b.txt as well, which the next check reads back.
    EXPECT_EQ(Call(lib::BuiltIn_FileSetAttrib, {Str(u"+R"), P("*.txt")}).code, ExecResult::Ok) << ErrorText();
    EXPECT_EQ(Show(Call(lib::BuiltIn_FileGetAttrib, {P("b.txt")}).value), "RA");
    // "^" toggles, so it clears the R that "+R" set just before; a second "^R" would set it again.
    EXPECT_EQ(Call(lib::BuiltIn_FileSetAttrib, {Str(u"^R"), P("b.txt")}).code, ExecResult::Ok);
    EXPECT_EQ(Show(Call(lib::BuiltIn_FileGetAttrib, {P("b.txt")}).value), "A");
    EXPECT_EQ(Call(lib::BuiltIn_FileSetAttrib, {Str(u"+Q"), P("b.txt")}).code, ExecResult::Fail);
}

TEST_F(FilesFunctions, CopyMoveDelete) {
    EXPECT_EQ(Call(lib::BuiltIn_FileCopy, {P("a.txt"), P("a2.txt")}).code, ExecResult::Ok);
    EXPECT_EQ(Get("a2.txt"), "hello");
    EXPECT_EQ(Call(lib::BuiltIn_FileCopy, {P("c.log"), P("a2.txt")}).code, ExecResult::Fail);  // exists
    // 80 is the Windows code for "file exists". The third argument of 1 in the next call allows
    // the overwrite.
    EXPECT_EQ(CurrentThread().lastError, 80u);
    EXPECT_EQ(Call(lib::BuiltIn_FileCopy, {P("c.log"), P("a2.txt"), Value(1)}).code, ExecResult::Ok);
    EXPECT_EQ(Get("a2.txt").size(), 3000u);
    ASSERT_EQ(Call(lib::BuiltIn_DirCreate, {P("out/deep/er")}).code, ExecResult::Ok);
    EXPECT_EQ(Call(lib::BuiltIn_FileCopy, {P("*.txt"), P("out")}).code, ExecResult::Ok);
    EXPECT_TRUE(Has("out/a.txt") && Has("out/b.txt") && Has("out/a2.txt"));
    // The "*" in the destination takes the name of each source without its extension, so a.txt
    // becomes a.bak and a2.txt becomes a2.bak.
    EXPECT_EQ(Call(lib::BuiltIn_FileCopy, {P("a*.txt"), P("out/*.bak")}).code, ExecResult::Ok);
    EXPECT_TRUE(Has("out/a.bak") && Has("out/a2.bak"));
    // A pattern that matches nothing counts as a failure here, and FileDelete does the same
    // further down once the .bak files are gone.
    EXPECT_EQ(Call(lib::BuiltIn_FileCopy, {P("*.none"), P("out")}).code, ExecResult::Fail);
    EXPECT_EQ(Call(lib::BuiltIn_FileMove, {P("b.txt"), P("out/deep/moved.txt")}).code, ExecResult::Ok);
    EXPECT_FALSE(Has("b.txt"));
    EXPECT_TRUE(Has("out/deep/moved.txt"));
    EXPECT_EQ(Call(lib::BuiltIn_FileMove, {P("a.txt"), P("out/a.txt")}).code, ExecResult::Fail);
    // A move onto an existing file reports 183, "already exists", while the copy above reports 80.
    // Scripts can see the difference, so the two codes must not be merged.
    EXPECT_EQ(CurrentThread().lastError, 183u);
    EXPECT_EQ(Call(lib::BuiltIn_FileDelete, {P("out/*.bak")}).code, ExecResult::Ok);
    EXPECT_FALSE(Has("out/a.bak"));
    EXPECT_EQ(Call(lib::BuiltIn_FileDelete, {P("out/*.bak")}).code, ExecResult::Fail);
    EXPECT_EQ(Call(lib::BuiltIn_FileDelete, {P("out")}).code, ExecResult::Fail);  // a folder
    // 5 is "access denied", the Windows answer to deleting a folder as if it were a file.
    EXPECT_EQ(CurrentThread().lastError, 5u);
}

TEST_F(FilesFunctions, Folders) {
    ASSERT_EQ(Call(lib::BuiltIn_DirCreate, {P("t\\u\\v")}).code, ExecResult::Ok);  // backslashes too
    EXPECT_EQ(Call(lib::BuiltIn_DirCreate, {P("t/u")}).code, ExecResult::Ok);      // exists already
    // A file stands where a parent folder is needed, so the path cannot be created.
    EXPECT_EQ(Call(lib::BuiltIn_DirCreate, {P("a.txt/x")}).code, ExecResult::Fail);
    Put("t/u/v/f.txt", "f");
    EXPECT_EQ(Call(lib::BuiltIn_DirDelete, {P("t")}).code, ExecResult::Fail);
    // 145 is "directory not empty". Without the second argument DirDelete removes just empty
    // folders.
    EXPECT_EQ(CurrentThread().lastError, 145u);
    EXPECT_EQ(Call(lib::BuiltIn_DirCopy, {P("t"), P("t2")}).code, ExecResult::Ok);
    EXPECT_EQ(Get("t2/u/v/f.txt"), "f");
    // The destination exists from the copy before. It is refused by default and accepted with a
    // third argument of 1.
    EXPECT_EQ(Call(lib::BuiltIn_DirCopy, {P("t"), P("t2")}).code, ExecResult::Fail);
    EXPECT_EQ(Call(lib::BuiltIn_DirCopy, {P("t"), P("t2"), Value(1)}).code, ExecResult::Ok);
    EXPECT_EQ(Call(lib::BuiltIn_DirMove, {P("t2"), P("t3")}).code, ExecResult::Ok);
    EXPECT_TRUE(Has("t3/u/v/f.txt"));
    Put("t3/extra.txt", "e");
    EXPECT_EQ(Call(lib::BuiltIn_DirMove, {P("t3"), P("t")}).code, ExecResult::Fail);
    // With 1 the source goes into the existing folder: extra.txt appears in t and t3 is gone
    // afterwards.
    EXPECT_EQ(Call(lib::BuiltIn_DirMove, {P("t3"), P("t"), Value(1)}).code, ExecResult::Ok);
    EXPECT_TRUE(Has("t/extra.txt"));
    EXPECT_FALSE(Has("t3"));
    // The target t4 does not exist, so the failure can come only from the unknown mode "X".
    EXPECT_EQ(Call(lib::BuiltIn_DirMove, {P("t"), P("t4"), Str(u"X")}).code, ExecResult::Fail);
    EXPECT_EQ(Call(lib::BuiltIn_DirDelete, {P("t"), Value(1)}).code, ExecResult::Ok);
    EXPECT_FALSE(Has("t"));
    EXPECT_EQ(Call(lib::BuiltIn_DirDelete, {P("t")}).code, ExecResult::Fail);
    // 3 is "path not found", because the recursive delete above has already removed the folder.
    EXPECT_EQ(CurrentThread().lastError, 3u);
}

TEST_F(FilesFunctions, IniReadWriteDelete) {
    // Mixed case, blanks around "=", quotes and a trailing blank are there on purpose. Reading the
    // key drops the quotes and outer blanks, and the later writes must leave this line untouched.
    Put("s.ini", "; comment\r\n[Main]\r\nName = \"Quoted Value\" \r\nsize=10\r\n\r\n[Other]\r\nk=v\r\n");
    // The number of arguments picks what is read: the path alone lists the sections, a section
    // gives its lines, a key gives its value, and a fourth argument is the default. A section read
    // keeps the quotes that a key read removes.
    struct Read {
        std::vector<Value> args;
        const char* expected;
    } reads[] = {
        {{P("s.ini"), Str(u"main"), Str(u"NAME")}, "Quoted Value"},
        {{P("s.ini"), Str(u"Main"), Str(u"size")}, "10"},
        {{P("s.ini"), Str(u"Main"), Str(u"none"), Str(u"dflt")}, "dflt"},
        {{P("s.ini"), Str(u"Main")}, "Name = \"Quoted Value\"\nsize=10"},
        {{P("s.ini")}, "Main\nOther"},
        {{P("missing.ini"), Str(u"x"), Str(u"y"), Str(u"")}, ""},
    };
    for (auto& r : reads) {
        Outcome o = Call(lib::BuiltIn_IniRead, r.args);
        ASSERT_EQ(o.code, ExecResult::Ok) << ErrorText();
        EXPECT_EQ(Show(o.value), r.expected);
    }
    // Without a default a missing key is an error, whereas the rows above with a default succeed,
    // even for a missing file and an empty default.
    EXPECT_EQ(Call(lib::BuiltIn_IniRead, {P("s.ini"), Str(u"Main"), Str(u"none")}).code, ExecResult::Fail);

    EXPECT_EQ(Call(lib::BuiltIn_IniWrite, {Str(u"11"), P("s.ini"), Str(u"Main"), Str(u"size")}).code, ExecResult::Ok);
    EXPECT_EQ(Call(lib::BuiltIn_IniWrite, {Str(u"new"), P("s.ini"), Str(u"Main"), Str(u"added")}).code, ExecResult::Ok);
    EXPECT_EQ(Call(lib::BuiltIn_IniWrite, {Str(u"a=1\nb=2"), P("s.ini"), Str(u"Third")}).code, ExecResult::Ok);
    // Compares the whole file, so any stray change shows. The size line is replaced in place, the
    // new key goes after the last key of its section and before the blank line, and the new
    // section follows a blank line with its "\n" written as CRLF.
    EXPECT_EQ(Get("s.ini"),
              "; comment\r\n[Main]\r\nName = \"Quoted Value\" \r\nsize=11\r\nadded=new\r\n\r\n[Other]\r\nk=v\r\n\r\n"
              "[Third]\r\na=1\r\nb=2\r\n");
    EXPECT_EQ(Call(lib::BuiltIn_IniDelete, {P("s.ini"), Str(u"Other")}).code, ExecResult::Ok);
    // Deleting matches the key without regard to case: "name" removes the line that begins with
    // "Name".
    EXPECT_EQ(Call(lib::BuiltIn_IniDelete, {P("s.ini"), Str(u"Main"), Str(u"name")}).code, ExecResult::Ok);
    EXPECT_EQ(Show(Call(lib::BuiltIn_IniRead, {P("s.ini")}).value), "Main\nThird");
    EXPECT_EQ(Show(Call(lib::BuiltIn_IniRead, {P("s.ini"), Str(u"Main")}).value), "size=11\nadded=new");

    // A new file is UTF-16 with its mark, so any text survives.
    EXPECT_EQ(Call(lib::BuiltIn_IniWrite, {Str(u"\u4e2d\u6587"), P("new.ini"), Str(u"S"), Str(u"k")}).code, ExecResult::Ok);
    // FF FE is the little-endian UTF-16 mark. The first write to a missing file has to put it
    // there.
    EXPECT_EQ(Get("new.ini").substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(Show(Call(lib::BuiltIn_IniRead, {P("new.ini"), Str(u"S"), Str(u"k")}).value), "\u4e2d\u6587");
}
