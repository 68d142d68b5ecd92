// The saved-clipboard format (records, terminator, padding, truncation), which formats a save
// keeps, and ClipboardAll / A_Clipboard on the native build (data copies work; the system
// clipboard is an error naming what was used).
#include <gtest/gtest.h>
#include <cstring>
#include "lib/clipboard.h"
#include "lib/clipboard_format.h"
#include "objects/buffer_object.h"
#include "objects_support.h"

using namespace tdw;
using namespace tdw::test;
using namespace tdw::lib::clip;

namespace {

// Checks the byte format of a saved clipboard and the script functions built on it. A writer turns
// formats and their data into one block, and this helper reads a block back until the reader
// reports no more records, with a size that may be cut short on purpose. A separate test covers
// which formats are saved at all. The fixture tests then call ClipboardAll and the clipboard
// variable on a native build, where copying from memory works and the system clipboard gives an
// error.
std::vector<SavedRecord> ReadAll(const std::vector<uint8_t>& bytes, size_t size) {
    std::vector<SavedRecord> out;
    SavedClipboardReader reader(bytes.data(), size);
    SavedRecord r;
    while (reader.Next(r)) out.push_back(r);
    return out;
}

TEST(SavedClipboard, RecordsTerminatorAndEvenSize) {
    SavedClipboardWriter w;
    EXPECT_TRUE(w.empty());
    // Six bytes are three UTF-16 units: h, i and the closing zero.
    w.Add(13, u"hi", 6);  // "hi" and its terminator
    // A format may be stored without data, and it must still come back as a record of size 0.
    w.Add(0xC123, nullptr, 0);
    w.Add(16, "\x09\x04\x00", 3);
    EXPECT_FALSE(w.empty());
    std::vector<uint8_t> bytes = w.Finish();
    // 8 + 6, 8 + 0, 8 + 3, terminator 4 = 37, padded to 38.
    ASSERT_EQ(bytes.size(), 38u);
    // A record is a 4-byte format, a 4-byte size and then the data. The second one starts at
    // 8+6=14, where 0xC123 is stored low byte first.
    EXPECT_EQ(bytes[0], 13);
    EXPECT_EQ(bytes[4], 6);
    EXPECT_EQ(bytes[14], 0x23);
    EXPECT_EQ(bytes[15], 0xC1);
    // The third record begins at 22 and ends after 8+3 bytes at 33. From there come the 4-byte
    // terminator and one padding byte, all zero.
    EXPECT_EQ(std::memcmp(bytes.data() + 33, "\0\0\0\0\0", 5), 0);
    auto recs = ReadAll(bytes, bytes.size());
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].format, 13u);
    EXPECT_EQ(recs[0].size, 6u);
    EXPECT_EQ(std::memcmp(recs[0].data, u"hi", 6), 0);
    EXPECT_EQ(recs[1].format, 0xC123u);
    EXPECT_EQ(recs[1].size, 0u);
    EXPECT_EQ(recs[2].size, 3u);
    EXPECT_EQ(recs[2].data[1], 0x04);
}

TEST(SavedClipboard, ReaderStopsAtTerminatorAndTruncation) {
    SavedClipboardWriter w;
    w.Add(13, "abcd", 4);
    w.Add(1, "xyz!", 4);
    std::vector<uint8_t> bytes = w.Finish();  // 12 + 12 + 4 = 28
    ASSERT_EQ(bytes.size(), 28u);
    struct Case {
        size_t size;
        size_t records;
    } cases[] = {{28, 2}, {24, 2}, {23, 1}, {16, 1}, {15, 1}, {12, 1}, {11, 0}, {7, 0}, {3, 0}, {0, 0}};
    // The records end at 12 and 24. Size 24 still gives both although the terminator is gone,
    // while 23 cuts the last data byte and loses the whole second record. At 15 or 16 the second
    // header is incomplete.
    for (const Case& c : cases) EXPECT_EQ(ReadAll(bytes, c.size).size(), c.records) << "size " << c.size;
    // A format 0 ends the walk even with bytes after it.
    std::vector<uint8_t> early = {0, 0, 0, 0, 13, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(ReadAll(early, early.size()).empty());
    // A size that would wrap around is past the end, not a huge record.
    std::vector<uint8_t> huge = {13, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2};
    EXPECT_TRUE(ReadAll(huge, huge.size()).empty());
}

TEST(SavedClipboard, WhichFormatsAreKept) {
    struct Case {
        uint32_t format;
        const char16_t* name;
        SaveAction action;
    } cases[] = {
        {1, u"", SaveAction::Skip},     {2, u"", SaveAction::Skip},     {7, u"", SaveAction::Skip},
        {14, u"", SaveAction::Skip},    {142, u"", SaveAction::Skip},   {13, u"", SaveAction::Read},
        {15, u"", SaveAction::Read},    {16, u"", SaveAction::Read},    {0xBFFF, u"", SaveAction::Read},
        {0xC001, u"Link Source", SaveAction::Skip},
        {0xC002, u"Link Source Descriptor", SaveAction::Skip},
        {0xC003, u"ObjectLink", SaveAction::Skip},
        {0xC004, u"OwnerLink", SaveAction::Skip},
        {0xC005, u"Native", SaveAction::Skip},
        {0xC006, u"Embed Source", SaveAction::Skip},
        {0xC007, u"MSDEVColumnSelect", SaveAction::Empty},
        {0xC008, u"MSDEVLineSelect", SaveAction::Empty},
        {0xC009, u"Native Stuff", SaveAction::Read},
        {0xC00A, u"Rich Text Format", SaveAction::Read},
        {0xFFFF, u"HTML Format", SaveAction::Read},
    };
    for (const Case& c : cases) {
        // The flag is both read and written by the call, so a fresh one per case keeps the cases
        // independent.
        bool dibSeen = false;
        // Excluded names must match exactly: Native is skipped but Native Stuff is read.
        EXPECT_EQ(ActionForFormat(c.format, c.name, dibSeen), c.action) << c.format;
    }
    // Of the two device-independent bitmaps only the first one enumerated is kept.
    for (uint32_t first : {8u, 17u}) {
        // Both calls share this flag, because the first bitmap sets it and the second is skipped
        // on account of it. Running the pair from 8 and from 17 shows that order decides, not the
        // format number.
        bool dibSeen = false;
        EXPECT_EQ(ActionForFormat(first, u"", dibSeen), SaveAction::Read);
        EXPECT_EQ(ActionForFormat(first == 8 ? 17 : 8, u"", dibSeen), SaveAction::Skip);
    }
}

// GoogleTest builds a new fixture for each test, so the scope member lasts for one test and the
// set-up is repeated. The object model is initialised before the clipboard is installed, and
// ClassValue relies on both.
class ClipboardNative : public ::testing::Test {
protected:
    InTryScope inTry_;
    void SetUp() override {
        InitObjectModel();
        lib::InstallClipboard();
    }
    Value ClassValue() { return Value::FromObject(ClassOf(BuiltInClass::ClipboardAll)); }
};

TEST_F(ClipboardNative, DataIsCopiedIntoAClipboardAll) {
    auto* b = NewBufferCopy("\x01\x02\x03\x04\x05\x06", 6);
    Value buf = Value::AdoptObject(b);
    // The size argument is smaller than the 6-byte source, so only the first 4 bytes may be
    // copied.
    Outcome o = CallM(ClassValue(), u"Call", {buf, Value(4)});
    // The UTF-16 message is narrowed unit by unit so that the test output can show it.
    ASSERT_EQ(o.code, ExecResult::Ok) << std::string(LastError().message.begin(), LastError().message.end());
    ASSERT_TRUE(o.value.IsObject());
    auto* c = dynamic_cast<BufferObject*>(o.value.object());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsOfType(ProtoOf(BuiltInClass::Buffer)));
    EXPECT_EQ(c->Size(), 4u);
    // Different addresses prove that the result owns a copy and does not share the source's
    // memory.
    EXPECT_NE(c->Data(), b->Data());
    EXPECT_EQ(std::memcmp(c->Data(), "\x01\x02\x03\x04", 4), 0);
    EXPECT_EQ(o.value.object()->Type(), StringView(u"ClipboardAll"));
}

// A bare number is taken as an address and needs a size, so 0x123456 alone fails on the second
// parameter, while 0x100 is already refused as the first. A buffer knows its own size, so 5 is too
// many for its 4 bytes and -1 is out of range.
TEST_F(ClipboardNative, ArgumentErrors) {
    Value buf = Value::AdoptObject(NewBufferCopy("abcd", 4));
    struct Case {
        std::vector<Value> args;
        const char16_t* message;
    } cases[] = {
        {{Value(0x100)}, u"Parameter #1 invalid."},
        {{Value(u"text")}, u"Parameter #1 invalid."},
        {{Value(0x123456)}, u"Parameter #2 must not be blank in this case."},
        {{buf, Value(5)}, u"Parameter #2 invalid."},
        {{buf, Value(-1)}, u"Parameter #2 invalid."},
    };
    for (Case& c : cases) {
        Outcome o = CallM(ClassValue(), u"Call", c.args);
        EXPECT_EQ(o.code, ExecResult::Fail);
        EXPECT_EQ(LastError().message, String(c.message));
    }
}

TEST_F(ClipboardNative, SystemClipboardNamesTheFacility) {
    // With no arguments the call reads the system clipboard, and the error's extra text must name
    // what the script used.
    Outcome o = CallM(ClassValue(), u"Call", {});
    EXPECT_EQ(o.code, ExecResult::Fail);
    EXPECT_EQ(LastError().message, String(u"This function is only available on Windows."));
    EXPECT_EQ(LastError().extra, String(u"ClipboardAll"));

    // Clearing first makes sure that the next checks see the error of their own call and not the
    // previous one.
    ClearError();
    ResultToken r;
    lib::GetClipboardVariable(r, u"A_Clipboard");
    EXPECT_EQ(r.result, ExecResult::Fail);
    EXPECT_EQ(LastError().extra, String(u"A_Clipboard"));

    ClearError();
    ResultToken w;
    // The variable's name is passed in and returned unchanged in the error, so a script that uses
    // the Chinese spelling sees that spelling.
    lib::SetClipboardVariable(w, u"内_剪贴板", Value(u"text"));
    EXPECT_EQ(w.result, ExecResult::Fail);
    EXPECT_EQ(LastError().extra, String(u"内_剪贴板"));

    // Any object other than a ClipboardAll is a type error, on every build.
    ClearError();
    ResultToken t;
    // The type check has to come before the platform check, otherwise this build would report the
    // Windows-only message instead of a TypeError.
    lib::SetClipboardVariable(t, u"A_Clipboard", Value::AdoptObject(new Object(ObjectPrototype())));
    EXPECT_EQ(t.result, ExecResult::Fail);
    EXPECT_EQ(LastError().type, String(u"TypeError"));
    EXPECT_EQ(LastError().message, String(u"Expected a ClipboardAll but got an Object."));
}

}  // namespace
