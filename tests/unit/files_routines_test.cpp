// The file routines as scripts call them: Buffer, FileOpen and File members, FileRead,
// NumGet/NumPut and DateAdd/DateDiff, with their errors.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "exec/thread_state.h"
#include "lib/date_functions.h"
#include "lib/file_read.h"
#include "lib/numget_numput.h"
#include "objects/buffer_object.h"
#include "objects/file_object.h"
#include "objects_support.h"

using namespace tdw;
using namespace tdw::test;

namespace {

// Until the class tree wires them, the tests give the two prototypes their members.
void EnsureClasses() {
    // The prototypes have to exist before they are asked for members. SetUp calls this for each
    // test, so the HasOwn checks keep the members from being defined twice on prototypes that
    // outlive a single test.
    InitObjectModel();
    if (!ProtoOf(BuiltInClass::Buffer)->HasOwn(u"Ptr")) DefineBufferMembers(ProtoOf(BuiltInClass::Buffer));
    if (!ProtoOf(BuiltInClass::File)->HasOwn(u"Read")) DefineFileMembers(ProtoOf(BuiltInClass::File));
}

// Wraps the arguments as the engine does, with pointers into args, which must not grow before the
// call returns. It clears the old error first and returns the result code together with the value.
Outcome Call(BuiltInRoutine fn, std::vector<Value> args) {
    std::vector<Value*> ptrs;
    for (auto& a : args) ptrs.push_back(&a);
    ResultToken r;
    ClearError();
    fn(r, ptrs.data(), int(ptrs.size()), 0);
    return {r.result, r.value};
}

Value NewBuffer(size_t size, int fill) {
    auto* b = new BufferObject();
    b->Resize(size);
    // An empty buffer may have no memory, and memset needs a valid pointer even for zero bytes.
    if (size) std::memset(b->Data(), fill, size);
    return Obj(b);
}

// The cast is unchecked: the value must hold a BufferObject, otherwise the behaviour is undefined.
BufferObject* AsBuffer(const Value& v) { return static_cast<BufferObject*>(v.object()); }

class FilesRoutines : public ::testing::Test {
protected:
    InTryScope inTry_;  // errors are thrown, so the tests can read them
    void SetUp() override {
        EnsureClasses();
        ClearError();
        char tmpl[] = "/tmp/tdw_routines_XXXXXX";
        dir_ = mkdtemp(tmpl);
        path8_ = dir_ + "/f.txt";
        path_ = String(path8_.begin(), path8_.end());
        // The thread state outlives a test, so an encoding set by an earlier one would otherwise
        // change how files are read here.
        CurrentThread().settings.fileEncoding = FileEncoding{};
        // A value that no expected result uses. When a test later reads 0 or a Windows code, the
        // routine must have written it.
        CurrentThread().lastError = 12345;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    void Put(const std::string& bytes) { std::ofstream(path8_, std::ios::binary) << bytes; }
    std::string Get() {
        std::ifstream in(path8_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Opens the test file and expects success. Without an encoding the third argument is left out
    // altogether, so the routine's own default applies.
    Value Open(const char16_t* flags, const char16_t* enc = nullptr) {
        std::vector<Value> args{Value(path_), Str(flags)};
        if (enc) args.push_back(Str(enc));
        Outcome o = Call(BuiltIn_FileOpen, args);
        EXPECT_EQ(o.code, ExecResult::Ok) << ErrorText();
        return o.value;
    }
    std::string dir_, path8_;
    String path_;
};

}  // namespace

TEST_F(FilesRoutines, BufferConstructionAndSize) {
    Value cls = Value::FromObject(ClassOf(BuiltInClass::Buffer));
    // The prototype has no buffer behind it. The result does not matter; the call just has to
    // return.
    Outcome made = CallM(Value::FromObject(ProtoOf(BuiltInClass::Buffer)), u"__New", {});  // prototype: no data
    (void)made;
    Value b = NewBuffer(0, 0);
    EXPECT_EQ(CallM(b, u"__New", {Value(4), Value(0xFF)}).code, ExecResult::Ok);
    EXPECT_EQ(Show(GetM(b, u"Size").value), "4");
    // The last of the four bytes shows that the fill reaches the end.
    EXPECT_EQ(AsBuffer(b)->Data()[3], 0xFF);
    EXPECT_NE(GetM(b, u"Ptr").value.integer(), 0);
    // Growing must keep the old contents, and byte 3 is checked again for that. The new bytes 4 to
    // 7 are not checked, so nothing here promises their values.
    EXPECT_EQ(SetM(b, u"Size", Value(8)).code, ExecResult::Ok);
    EXPECT_EQ(AsBuffer(b)->Size(), 8u);
    EXPECT_EQ(AsBuffer(b)->Data()[3], 0xFF);  // kept
    EXPECT_EQ(CallM(b, u"__New", {Str(u"x")}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "TypeError: Parameter #1 requires a Number, but received a String.");
    EXPECT_EQ(CallM(b, u"__New", {Value(-1)}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "ValueError: Invalid value.");
    // 1 << 32 is 4294967296, one more than 32 bits can hold, so it has to fail instead of wrapping
    // to 0.
    EXPECT_EQ(CallM(b, u"__New", {Value(int64_t(1) << 32)}).code, ExecResult::Fail);
    EXPECT_EQ(SetM(b, u"Size", Str(u"big")).code, ExecResult::Fail);
    // The setter words its type error without a parameter number, unlike __New above.
    EXPECT_EQ(ErrorText(), "TypeError: Expected a Number but got a String.");
    EXPECT_EQ(SetM(b, u"Ptr", Value(1)).code, ExecResult::Fail);  // read-only
    (void)cls;
}

TEST_F(FilesRoutines, FileOpenFlagsText) {
    struct Case {
        const char16_t* text;
        bool ok;
        // Sharing starts as full and a "-" takes away from it: "-w" leaves read and delete, "-rd"
        // leaves write, and a bare "-" leaves none. The backtick in the third row is an ordinary
        // character to C++ and is refused, while a real newline selects CRLF.
        uint32_t flags;
    } cases[] = {
        {u"r", true, kStreamRead | kStreamShareAll},
        {u"  rw", true, kStreamUpdate | kStreamShareAll},
        {u"w`n", false, 0},
        {u"w\n", true, kStreamWrite | kStreamEolCrlf | kStreamShareAll},
        {u"a \r -w", true, kStreamAppend | kStreamEolCr | kStreamShareRead | kStreamShareDelete},
        {u"r-", true, kStreamRead},
        {u"r -rd", true, kStreamRead | kStreamShareWrite},
        {u"h", true, kStreamHandle | kStreamShareAll},
        {u"x", false, 0},
        {u"", false, 0},
        {u"r q", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t flags = 0;
        ASSERT_EQ(ParseFileOpenFlags(c.text, flags), c.ok) << String(c.text).size();
        if (c.ok) {
            EXPECT_EQ(flags, c.flags);
        }
    }
}

TEST_F(FilesRoutines, FileObjectReadWriteAndEncodings) {
    Value f = Open(u"w", u"UTF-8");
    // The return value counts bytes in the file's encoding: one for "h" and two for "é". The mark
    // is not included.
    EXPECT_EQ(Show(CallM(f, u"Write", {Str(u"h\u00e9")}).value), "3");
    EXPECT_EQ(Show(CallM(f, u"WriteLine", {Str(u"!")}).value), "2");
    // 3 bytes of mark, 3 of text and 2 for "!" with its newline make 8.
    EXPECT_EQ(Show(GetM(f, u"Pos").value), "8");  // after the byte-order mark
    EXPECT_EQ(Show(GetM(f, u"Encoding").value), "UTF-8");
    EXPECT_EQ(Show(CallM(f, u"写整数", {Value(-2)}).value), "4");
    EXPECT_EQ(CallM(f, u"Close").code, ExecResult::Ok);
    // -2 is stored as a little-endian 32-bit integer, FE FF FF FF, right after the text, which
    // brings the file to 12 bytes. The newline stays a single byte because no line-end option was
    // given.
    EXPECT_EQ(Get(), std::string("\xEF\xBB\xBF" "h\xC3\xA9!\n\xFE\xFF\xFF\xFF", 12));
    EXPECT_EQ(CallM(f, u"Read").code, ExecResult::Fail);  // closed

    Value r = Open(u"r", u"CP1252");
    EXPECT_EQ(Show(GetM(r, u"Encoding").value), "UTF-8");  // the mark wins
    EXPECT_EQ(Show(CallM(r, u"ReadLine").value), "h\u00e9!");
    // Works only if ReadLine left the position right behind the newline, at 8, although text is
    // read through a buffer and decoded.
    EXPECT_EQ(Show(CallM(r, u"ReadInt").value), "-2");
    EXPECT_EQ(Show(GetM(r, u"AtEOF").value), "1");
    EXPECT_EQ(Show(CallM(r, u"ReadUShort").value), "");  // nothing left
    // A negative distance without an origin counts from the end: 12 - 3 = 9. The byte there is the
    // second one of the stored -2, 0xFF, hence 255 below.
    EXPECT_EQ(Show(CallM(r, u"Seek", {Value(-3)}).value), "1");
    EXPECT_EQ(Show(GetM(r, u"Pos").value), "9");
    EXPECT_EQ(Show(CallM(r, u"ReadUChar").value), "255");
    // The "-RAW" form is accepted, but the property reads back without the suffix.
    EXPECT_EQ(SetM(r, u"Encoding", Str(u"UTF-16-RAW")).code, ExecResult::Ok);
    EXPECT_EQ(Show(GetM(r, u"Encoding").value), "UTF-16");
    EXPECT_EQ(SetM(r, u"Encoding", Str(u"bogus")).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "ValueError: Invalid value.");
    // The property has a second, Chinese name, and a plain number is taken as a code page, though
    // it reads back as "CP1252".
    EXPECT_EQ(SetM(r, u"编码", Value(1252)).code, ExecResult::Ok);
    EXPECT_EQ(Show(GetM(r, u"Encoding").value), "CP1252");
}

TEST_F(FilesRoutines, FileObjectRawAccessAndLength) {
    // The file does not exist yet and "rw" creates it. The RAW encoding keeps the mark out, so the
    // length below counts just the bytes written.
    Value f = Open(u"rw", u"UTF-8-RAW");
    Value b = NewBuffer(4, 0x41);
    EXPECT_EQ(Show(CallM(f, u"RawWrite", {b}).value), "4");
    // One character is one UTF-16 unit, so 2 bytes go out; neither the file's encoding nor a
    // terminator plays a part.
    EXPECT_EQ(Show(CallM(f, u"RawWrite", {Str(u"z")}).value), "2");  // UTF-16 bytes of the string
    EXPECT_EQ(Show(CallM(f, u"RawWrite", {b, Value(2)}).value), "2");
    // 4 from the whole buffer, 2 from the string and 2 from the limited write.
    EXPECT_EQ(Show(GetM(f, u"Length").value), "8");
    EXPECT_EQ(SetM(f, u"Pos", Value(0)).code, ExecResult::Ok);
    Value into = NewBuffer(8, 0);
    EXPECT_EQ(Show(CallM(f, u"RawRead", {into, Value(3)}).value), "3");
    EXPECT_EQ(AsBuffer(into)->Data()[2], 0x41);
    // 9 bytes do not fit the buffer of 8, and the count is refused instead of being cut down.
    EXPECT_EQ(CallM(f, u"RawRead", {into, Value(9)}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "TypeError: Parameter #2 invalid.");
    EXPECT_EQ(CallM(f, u"RawRead", {Str(u"text")}).code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "TypeError: Parameter #1 invalid.");
    EXPECT_EQ(CallM(f, u"RawRead", {Value(0x1000)}).code, ExecResult::Fail);
    // A bare address says nothing about its size, so the byte count becomes mandatory, while a
    // Buffer supplies its own.
    EXPECT_EQ(CallM(f, u"RawRead", {Value(int64_t(reinterpret_cast<intptr_t>(AsBuffer(into)->Data())))}).code,
              ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "ValueError: Parameter #2 must not be blank in this case.");
    EXPECT_EQ(SetM(f, u"Length", Value(2)).code, ExecResult::Ok);
    // The read left the position at 3, beyond the new end, so shortening the file moves it back to
    // 2.
    EXPECT_EQ(Show(GetM(f, u"Pos").value), "2");
    EXPECT_EQ(SetM(f, u"Length", Value(-1)).code, ExecResult::Fail);
    EXPECT_NE(GetM(f, u"Handle").value.integer(), -1);
    EXPECT_EQ(CallM(f, u"Close").code, ExecResult::Ok);
    EXPECT_EQ(Get(), "AA");
}

TEST_F(FilesRoutines, FileOpenFailures) {
    Outcome o = Call(BuiltIn_FileOpen, {Value(path_ + u".missing"), Str(u"r")});
    EXPECT_EQ(o.code, ExecResult::Fail);
    EXPECT_EQ(ErrorText(), "OSError: (2) The system cannot find the file specified.");
    EXPECT_EQ(CurrentThread().lastError, 2u);
    // An unknown flag letter gives one general error that names no parameter; a bad encoding name
    // gives the same.
    o = Call(BuiltIn_FileOpen, {Value(path_), Str(u"q")});
    EXPECT_EQ(ErrorText(), "ValueError: Invalid parameter(s).");
    o = Call(BuiltIn_FileOpen, {Value(path_), Str(u"w"), Str(u"UTF-9")});
    EXPECT_EQ(ErrorText(), "ValueError: Invalid parameter(s).");
    // The "w" call would have created the file, so its absence proves that the encoding is checked
    // before the file is opened.
    EXPECT_EQ(access(path8_.c_str(), F_OK), -1);  // nothing was created
    // This path accepts a bare code page number as well as "CP1252". The flags value 1 opens for
    // writing, as the file that exists afterwards shows.
    o = Call(BuiltIn_FileOpen, {Value(path_), Value(1), Str(u"1252")});  // a numeric flags word
    EXPECT_EQ(o.code, ExecResult::Ok) << ErrorText();
    EXPECT_EQ(access(path8_.c_str(), F_OK), 0);
}

TEST_F(FilesRoutines, FileReadOptionsAndMarks) {
    // Nine bytes: three of mark, "a", CR, LF, "b" and the two bytes of "é". The m limits below
    // count from the start of the file, mark included.
    Put("\xEF\xBB\xBF" "a\r\nb\xC3\xA9");
    struct Case {
        const char16_t* options;
        const char* shown;
    } cases[] = {
        {u"", "a\r\nb\u00e9"},         // the mark decodes UTF-8 under the ANSI default
        {u"\n", "a\nb\u00e9"},
        {u"m4", "a"},                   // four bytes: the mark and "a"
        {u"m5 \n", "a\r"},              // the newline option only joins complete pairs
        {u"CP1252", "a\r\nb\u00e9"},
        {u"UTF-16", "a\r\nb\u00e9"},    // the UTF-8 mark still wins
        {u"raw", "<Buffer>"},
    };
    for (const Case& c : cases) {
        Outcome o = Call(lib::BuiltIn_FileRead, {Value(path_), Str(c.options)});
        ASSERT_EQ(o.code, ExecResult::Ok) << ErrorText();
        EXPECT_EQ(Show(o.value), std::string(c.shown)) << Narrow(c.options);
    }
    // Success writes 0 over the 12345 from SetUp, so scripts can test the value after a read.
    EXPECT_EQ(CurrentThread().lastError, 0u);
    // RAW keeps the mark: the two bytes are the first two of the mark itself.
    Outcome raw = Call(lib::BuiltIn_FileRead, {Value(path_), Str(u"RAW m2")});
    EXPECT_EQ(AsBuffer(raw.value)->Size(), 2u);
    // The path is missing on purpose. If the file were opened first, the message would be the
    // system's and not the one about the option.
    for (const char16_t* bad : {u"UTF-8x", u"1252", u"x", u"m", u"RAWW", u"CP000000000001 RAW"}) {
        Outcome o = Call(lib::BuiltIn_FileRead, {Value(path_ + u".missing"), Str(bad)});
        EXPECT_EQ(ErrorText(), "ValueError: Invalid option.") << Narrow(bad);  // before the file is touched
    }
    // A long word is fine at the very end.
    EXPECT_EQ(Call(lib::BuiltIn_FileRead, {Value(path_), Str(u"RAW CP000000001252")}).code, ExecResult::Ok);
}

TEST_F(FilesRoutines, FileReadEdgeFiles) {
    struct Case {
        // Several rows hold zero bytes, so those strings are built with an explicit length;
        // otherwise they would end at the first zero.
        std::string bytes;
        const char16_t* options;
        String text;
    } cases[] = {
        {"", u"", u""},
        {"\xEF\xBB\xBF", u"", u""},     // only a mark: empty text
        {"\xFF\xFE", u"", u""},
        {std::string("\xFF\xFE" "a\0b", 5), u"", u"a\ufffd"},  // odd final byte
        {std::string("h\0i\0", 4), u"UTF-16-RAW", u"hi"},
        {"\xE9t\xE9", u"CP1252", u"\u00e9t\u00e9"},
        {"ok\xFF\xC3", u"UTF-8", u"ok\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        Put(c.bytes);
        Outcome o = Call(lib::BuiltIn_FileRead, {Value(path_), Str(c.options)});
        ASSERT_EQ(o.code, ExecResult::Ok) << ErrorText();
        // Even an empty file yields a string, not an unset value. Only RAW returns a Buffer, which
        // may have size 0.
        EXPECT_TRUE(o.value.IsString());
        EXPECT_EQ(String(o.value.text()), c.text) << c.bytes.size();
    }
    Put("");
    Outcome raw = Call(lib::BuiltIn_FileRead, {Value(path_), Str(u"RAW")});
    EXPECT_EQ(AsBuffer(raw.value)->Size(), 0u);
    // The parent in this path is a regular file, which is reported as "path not found".
    Outcome missing = Call(lib::BuiltIn_FileRead, {Value(path_ + u"/no/such")});
    EXPECT_EQ(missing.code, ExecResult::Fail);
    EXPECT_EQ(CurrentThread().lastError, 3u);
}

TEST_F(FilesRoutines, FileReadLargeFileCrossesChunks) {
    // More than one read chunk, with a three-byte character across the seam.
    const size_t chunk = size_t(1) << 20;
    // The first chunk is filled except for two bytes, so E4 and B8 end it and AD opens the next
    // one. The decoder has to carry the two bytes over, or the character would turn into
    // replacements.
    std::string bytes(chunk - 2, 'a');
    bytes += "\xE4\xB8\xAD\r\nz";
    Put(bytes);
    Outcome o = Call(lib::BuiltIn_FileRead, {Value(path_), Str(u"\n UTF-8")});
    ASSERT_EQ(o.code, ExecResult::Ok) << ErrorText();
    StringView t = o.value.text();
    // chunk - 2 letters, then one character for the three bytes, one newline for the CRLF and the
    // "z": chunk + 1.
    EXPECT_EQ(t.size(), chunk + 1);
    EXPECT_EQ(t.substr(t.size() - 3), u"\u4e2d\nz");
}

TEST_F(FilesRoutines, NumGetNumPutBounds) {
    Value b = NewBuffer(8, 0);
    // Any object with Ptr and Size can stand in for a buffer. It shares b's memory but claims 4
    // bytes where b has 8, so a limit at 4 must come from the Size property.
    Value cls = NewPlain();
    SetM(cls, u"Ptr", Value(int64_t(reinterpret_cast<intptr_t>(AsBuffer(b)->Data()))));
    SetM(cls, u"Size", Value(4));
    struct Case {
        // NumGet takes target, offset, type; NumPut takes pairs of type and number, then target
        // and offset. A read fits when offset plus width stays within the size: an Int at 4 ends
        // at 8 and passes, at 6 it ends at 10 and fails. A Double at 1 ends at 9 and fails too.
        std::vector<Value> args;
        bool put;
        const char* expected;  // value shown, or the error
    } cases[] = {
        {{b, Value(6), Str(u"Int")}, false, "ValueError: Invalid parameter(s)."},
        {{b, Value(4), Str(u"Int")}, false, "0"},
        {{b, Str(u"Xyz")}, false, "ValueError: Invalid parameter(s)."},
        {{b}, false, "ValueError: Invalid parameter(s)."},
        {{Value(0xFFFF), Str(u"Char")}, false, "ValueError: Invalid parameter(s)."},
        {{b, Value(-1), Str(u"Char")}, false, "ValueError: Invalid parameter(s)."},
        {{cls, Value(2), Str(u"Int")}, false, "ValueError: Invalid parameter(s)."},
        {{Str(u"Int"), Str(u"abc"), b}, true, "ValueError: Invalid parameter(s)."},
        {{Str(u"Q"), Value(1), b}, true, "ValueError: Invalid parameter(s)."},
        {{Str(u"Double"), Value(1.0), b, Value(1)}, true, "ValueError: Invalid parameter(s)."},
        {{Str(u"Int"), Value(5), b, Value(-4)}, true, "ValueError: Invalid parameter(s)."},
        {{Str(u"Int"), Value(1), Str(u"Int"), Value(2), cls}, true, "ValueError: Invalid parameter(s)."},
    };
    for (auto& c : cases) {
        Outcome o = Call(c.put ? lib::BuiltIn_NumPut : lib::BuiltIn_NumGet, c.args);
        // Folds both outcomes into one text, so a row needs a single expected column. The rows run
        // in order on the same memory, which the checks after the loop rely on.
        EXPECT_EQ(o.code == ExecResult::Ok ? Show(o.value) : ErrorText(), c.expected);
    }
    // The first pair of the failed two-pair put went in before the second failed.
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {cls, Str(u"Int")}).value), "1");
    // Bytes 4 to 7 are still zero, so the second pair was stopped before it wrote through the
    // shared memory.
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Value(4), Str(u"Int")}).value), "0");

    intptr_t base = reinterpret_cast<intptr_t>(AsBuffer(b)->Data());
    Outcome put = Call(lib::BuiltIn_NumPut, {Str(u"Int"), Value(-1), Str(u"Int"), Str(u"0x10"), b});
    // NumPut returns the address behind the last number written: two Ints take it to base + 8. A
    // script can pass that on to continue writing.
    EXPECT_EQ(put.value.integer(), int64_t(base + 8));
    // From here the same bytes are read with other types. FF FF FF FF is 4294967295 as UInt, and
    // its first byte is -1 as Char and 255 as UChar.
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Str(u"UInt")}).value), "4294967295");
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Str(u"Char")}).value), "-1");
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Str(u"UChar")}).value), "255");
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Value(4), Str(u"Short")}).value), "16");
    // Little-endian, the second Int is the upper half: 16 * 4294967296 + 4294967295 = 73014444031.
    // The text "0x10" was therefore taken as the number 16.
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Str(u"Int64")}).value), "73014444031");
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Str(u"UInt64")}).value), "73014444031");
    // The offset applies to the first pair and the rest follow without gaps: the Float takes bytes
    // 2 to 5 and the UShort 6 and 7, ending exactly at the size of 8. 70000 - 65536 leaves 4464.
    Call(lib::BuiltIn_NumPut, {Str(u"Float"), Value(1.5), Str(u"UShort"), Value(70000), b, Value(2)});
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Value(2), Str(u"Float")}).value), "1.5");
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Value(6), Str(u"UShort")}).value), "4464");  // 70000 truncated
    Call(lib::BuiltIn_NumPut, {Str(u"Double"), Value(0.1), b});
    // A Double is shown with 17 significant digits, enough to tell any two doubles apart, so 0.1
    // does not print as "0.1".
    EXPECT_EQ(Show(Call(lib::BuiltIn_NumGet, {b, Str(u"Double")}).value), "0.10000000000000001");
}

TEST_F(FilesRoutines, DateAddAndDateDiff) {
    // A short stamp is filled up to the start of its period, so "2024" means midnight on January 1
    // and 1.5 days later is noon on the 2nd. DateDiff cuts towards zero: 59 seconds are 0 minutes,
    // 61 are 1, and the same 61 the other way round are -1, not -2.
    struct Case {
        std::vector<Value> args;
        bool add;
        const char* expected;
    } cases[] = {
        {{Str(u"2024"), Value(1.5), Str(u"Days")}, true, "20240102120000"},
        {{Str(u"20240228"), Str(u"1"), Str(u"d")}, true, "20240229000000"},
        {{Str(u"20240101"), Str(u"0x10"), Str(u"S")}, true, "20240101000016"},
        {{Str(u"20241301"), Value(1), Str(u"D")}, true, "Parameter #1 invalid."},
        {{Str(u"2024"), Value(1), Str(u"Weeks")}, true, "Parameter #3 invalid."},
        {{Str(u"2024"), Str(u"x"), Str(u"D")}, true, "Parameter #2 requires a Number, but received a String."},
        {{Str(u"99991231"), Value(1), Str(u"D")}, true, "Result out of range."},
        {{Str(u"20240101000059"), Str(u"20240101"), Str(u"M")}, false, "0"},
        {{Str(u"20240101000101"), Str(u"20240101"), Str(u"M")}, false, "1"},
        {{Str(u"20240101"), Str(u"20240101000101"), Str(u"Minutes")}, false, "-1"},
        {{Str(u"2024"), Str(u"2024x"), Str(u"D")}, false, "Parameter #2 invalid."},
    };
    for (auto& c : cases) {
        Outcome o = Call(c.add ? lib::BuiltIn_DateAdd : lib::BuiltIn_DateDiff, c.args);
        // The class of a parameter error is the engine's choice; the message is fixed.
        EXPECT_EQ(o.code == ExecResult::Ok ? Show(o.value) : Narrow(LastError().message), c.expected);
    }
    // A blank stamp means the current time. The result changes daily, so the test asks just for
    // more than 8000 days, about 21.9 years, and relies on the machine's clock being set.
    Outcome now = Call(lib::BuiltIn_DateDiff, {Str(u""), Str(u"2000"), Str(u"D")});
    EXPECT_GT(now.value.integer(), 8000);
}
