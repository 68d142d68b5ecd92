// Text streams over files: byte-order marks, line-end translation, buffering across refills,
// positions, lengths and failure reporting.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include "lib/text_codec.h"
#include "lib/text_stream.h"
#include "platform/fs_errors.h"

using namespace tdw;

namespace {

// Gives each test its own temporary directory and one file path in it, kept twice: as bytes for
// the standard library and as a String for TextFile. Tests follow one loop: Put sets the raw
// bytes, a TextFile reads or changes them, and Get returns what reached the disk, so the stream is
// checked against exact bytes and not against itself. Written text may sit in the stream's buffer,
// so the tests close the stream, or let it go out of scope, before calling Get.
class FilesStream : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the template must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/tdw_stream_XXXXXX";
        dir_ = mkdtemp(tmpl);
        path8_ = dir_ + "/f.txt";
        path_ = String(path8_.begin(), path8_.end());
    }
    void TearDown() override {
        // The file goes first because rmdir removes only an empty directory. A test that never
        // created the file is fine, as the result of remove is ignored.
        std::remove(path8_.c_str());
        rmdir(dir_.c_str());
    }
    void Put(const std::string& bytes) {
        // The temporary ofstream truncates the old content and is destroyed at the end of this
        // statement, so the bytes are flushed before the test opens the file.
        std::ofstream(path8_, std::ios::binary) << bytes;
    }
    std::string Get() {
        std::ifstream in(path8_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string dir_, path8_;
    String path_;
};

constexpr uint32_t kUtf8 = codec::kCodePageUtf8;

}  // namespace

TEST_F(FilesStream, ByteOrderMarkWrittenOnlyForPlainUnicodeNames) {
    // The UTF-16 strings pass an explicit length because a plain literal would stop at the first
    // zero byte. The literals are split before "a" because a is a hex digit and would otherwise
    // join the escape in front of it.
    struct Case {
        uint32_t cp;
        std::string expected;
    } cases[] = {
        {kUtf8, "\xEF\xBB\xBF" "a\xC3\xA9"},
        {kUtf8 | codec::kNoBomFlag, "a\xC3\xA9"},
        {1200, std::string("\xFF\xFE" "a\0\xE9\0", 6)},
        {1200 | codec::kNoBomFlag, std::string("a\0\xE9\0", 4)},
        {1252, "a\xE9"},
    };
    for (const Case& c : cases) {
        TextFile f;
        ASSERT_EQ(f.Open(path_, kStreamWrite | kStreamShareAll | BomOptionFor(c.cp), c.cp), 0u);
        size_t bytes = 0;
        ASSERT_TRUE(f.Write(u"a\u00e9", bytes));
        EXPECT_TRUE(f.Close());
        EXPECT_EQ(Get(), c.expected) << c.cp;
    }
}

TEST_F(FilesStream, ByteOrderMarkOverridesRequestedEncoding) {
    Put(std::string("\xFF\xFE" "h\0i\0", 6));
    TextFile f;
    ASSERT_EQ(f.Open(path_, kStreamRead | kStreamShareAll, 936), 0u);
    EXPECT_EQ(f.codePage(), 1200u);
    EXPECT_EQ(f.ReadAll(), u"hi");
    Put("\xEF\xBB\xBF\xE4\xB8\xAD");
    TextFile g;
    ASSERT_EQ(g.Open(path_, kStreamRead | kStreamShareAll, 1252), 0u);
    // Starts at an impossible position, so a Tell that fails without setting it shows up in the
    // comparison below.
    int64_t pos = -1;
    g.Tell(pos);
    EXPECT_EQ(pos, 3);  // the mark is skipped
    EXPECT_EQ(g.ReadAll(), u"\u4e2d");
}

TEST_F(FilesStream, ReadLineAndLineEndOptions) {
    Put("one\r\ntwo\rthree\n\nlast");
    struct Case {
        uint32_t options;
        std::vector<String> lines;
    } cases[] = {
        {0, {u"one\r", u"two\rthree", u"", u"last"}},
        {kStreamEolCrlf, {u"one", u"two\rthree", u"", u"last"}},
        {kStreamEolCrlf | kStreamEolCr, {u"one", u"two", u"three", u"", u"last"}},
    };
    for (const Case& c : cases) {
        TextFile f;
        ASSERT_EQ(f.Open(path_, kStreamRead | c.options, kUtf8), 0u);
        std::vector<String> lines;
        String line;
        while (f.ReadLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.options;
        EXPECT_TRUE(f.AtEOF());
    }
    TextFile all;
    ASSERT_EQ(all.Open(path_, kStreamRead | kStreamEolCrlf, kUtf8), 0u);
    EXPECT_EQ(all.ReadAll(), u"one\ntwo\rthree\n\nlast");
}

TEST_F(FilesStream, CharactersAndLineEndsSplitByRefills) {
    // A CR LF pair and a three-byte character each straddle the 8 KB buffer boundary.
    const size_t k = TextStream::kBufferSize;
    // The k - 1 x's put the CR at offset k - 1, the last byte of the first buffer, and the LF at
    // offset k. The y's then fill offsets k + 1 to 2k - 2, so the three-byte character starts on
    // the last byte of the second buffer. Changing either count moves the split off the boundary.
    std::string bytes(k - 1, 'x');
    bytes += "\r\n";
    bytes += std::string(k - 2, 'y');
    bytes += "\xE4\xB8\xAD";
    bytes += "z";
    Put(bytes);
    TextFile f;
    ASSERT_EQ(f.Open(path_, kStreamRead | kStreamEolCrlf, kUtf8), 0u);
    String line;
    ASSERT_TRUE(f.ReadLine(line));
    EXPECT_EQ(line, String(k - 1, u'x'));
    ASSERT_TRUE(f.ReadLine(line));
    EXPECT_EQ(line, String(k - 2, u'y') + u"\u4e2dz");
    EXPECT_FALSE(f.ReadLine(line));

    TextFile g;
    ASSERT_EQ(g.Open(path_, kStreamRead | kStreamEolCrlf, kUtf8), 0u);
    String text = g.ReadAll();
    // The terms are the x's, one LF for the translated pair, the y's, and one unit each for the
    // Chinese character and z.
    EXPECT_EQ(text.size(), (k - 1) + 1 + (k - 2) + 2);
}

TEST_F(FilesStream, ReadCountsUtf16UnitsAndSplitsPairs) {
    // The four bytes are U+1F600, which takes two UTF-16 units, D83D and DE00. Read(2) therefore
    // ends between them, and the stream has to hold the second half for the next call.
    Put("a\xF0\x9F\x98\x80" "b");
    TextFile f;
    ASSERT_EQ(f.Open(path_, kStreamRead, kUtf8), 0u);
    EXPECT_EQ(f.Read(2), u"a\xD83D");
    EXPECT_EQ(f.Read(1), u"\xDE00");
    // Asking for more than is left returns the rest, and the next call returns an empty string.
    EXPECT_EQ(f.Read(5), u"b");
    EXPECT_EQ(f.Read(5), u"");
    EXPECT_TRUE(f.AtEOF());
}

TEST_F(FilesStream, SeekTellAndLength) {
    Put("0123456789");
    TextFile f;
    ASSERT_EQ(f.Open(path_, kStreamUpdate | kStreamShareAll, kUtf8), 0u);
    EXPECT_EQ(f.Read(2), u"01");
    int64_t pos = 0, len = 0;
    ASSERT_TRUE(f.Tell(pos));
    EXPECT_EQ(pos, 2);
    // The second argument is the origin: 0 is the start, 1 the current position and 2 the end.
    // Here 10 - 3 gives 7.
    ASSERT_TRUE(f.Seek(-3, 2));
    ASSERT_TRUE(f.Tell(pos));
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(f.Read(10), u"789");
    ASSERT_TRUE(f.Seek(4, 0));
    size_t bytes = 0;
    ASSERT_TRUE(f.Write(u"ab", bytes));
    EXPECT_EQ(bytes, 2u);
    ASSERT_TRUE(f.Tell(pos));
    EXPECT_EQ(pos, 6);  // pending bytes count
    // Reading straight after a write must see the file as if the write were done: "ab" replaced
    // offsets 4 and 5, so the next character is the old 6.
    EXPECT_EQ(f.Read(1), u"6");
    // From position 7 back to 5, which is the b just written.
    ASSERT_TRUE(f.Seek(-2, 1));
    EXPECT_EQ(f.Read(3), u"b67");
    EXPECT_FALSE(f.Seek(-1, 0));
    ASSERT_TRUE(f.SetLength(3));
    ASSERT_TRUE(f.Tell(pos));
    EXPECT_EQ(pos, 3);  // clamped to the new end
    ASSERT_TRUE(f.Length(len));
    EXPECT_EQ(len, 3);
    ASSERT_TRUE(f.SetLength(5));
    ASSERT_TRUE(f.Tell(pos));
    EXPECT_EQ(pos, 3);
    EXPECT_TRUE(f.Close());
    // The cut to 3 dropped everything after "012", and growing to 5 filled the gap with zero
    // bytes.
    EXPECT_EQ(Get(), std::string("012\0\0", 5));
}

TEST_F(FilesStream, AppendModeWritesAtTheEndAndMarksEmptyFiles) {
    Put("");
    {
        TextFile f;
        ASSERT_EQ(f.Open(path_, kStreamAppend | kStreamBomUtf8, kUtf8), 0u);
        size_t bytes;
        ASSERT_TRUE(f.Write(u"\u00e9", bytes));
        // The count covers the text alone: two bytes for the accented letter, without the three of
        // the mark.
        EXPECT_EQ(bytes, 2u);
    }
    {
        TextFile f;
        // The file now has content, so this second open must not put another mark in the middle of
        // it.
        ASSERT_EQ(f.Open(path_, kStreamAppend | kStreamBomUtf8, kUtf8), 0u);
        size_t bytes;
        ASSERT_TRUE(f.Write(u"\u00e9", bytes));
    }
    EXPECT_EQ(Get(), "\xEF\xBB\xBF\xC3\xA9\xC3\xA9");
    // An existing UTF-16 file is appended to in UTF-16, whatever was asked.
    Put(std::string("\xFF\xFE" "a\0", 4));
    {
        TextFile f;
        ASSERT_EQ(f.Open(path_, kStreamAppend, 1252), 0u);
        size_t bytes;
        ASSERT_TRUE(f.Write(u"b", bytes));
        // Two bytes for one ASCII letter show that UTF-16 was used; code page 1252 would give one.
        EXPECT_EQ(bytes, 2u);
    }
    EXPECT_EQ(Get(), std::string("\xFF\xFE" "a\0b\0", 6));
}

TEST_F(FilesStream, LineFeedsWrittenAsCrLf) {
    TextFile f;
    ASSERT_EQ(f.Open(path_, kStreamWrite | kStreamEolCrlf, kUtf8), 0u);
    size_t bytes;
    ASSERT_TRUE(f.Write(u"a\nb\r\nc\r", bytes));
    // Both the bare LF and the existing CR LF come out as two bytes: 1 + 2 + 1 + 2 + 1 + 1 = 8.
    EXPECT_EQ(bytes, 8u);
    ASSERT_TRUE(f.Write(u"\nd\n", bytes));  // the CR ending the last write pairs with this LF
    EXPECT_EQ(bytes, 4u);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(Get(), "a\r\nb\r\nc\r\nd\r\n");
}

TEST_F(FilesStream, LargeWritesAndRawAccess) {
    String big(20000, u'q');
    TextFile f;
    // No Put comes first, so update mode has to create the file.
    ASSERT_EQ(f.Open(path_, kStreamUpdate, kUtf8), 0u);
    size_t bytes, got;
    ASSERT_TRUE(f.Write(u"head", bytes));
    ASSERT_TRUE(f.Write(big, bytes));
    EXPECT_EQ(bytes, 20000u);
    ASSERT_TRUE(f.WriteRaw("\x01\x02", 2, got));
    int64_t len = 0;
    ASSERT_TRUE(f.Length(len));
    // 4 + 20000 + 2, whether or not the last bytes have left the buffer.
    EXPECT_EQ(len, 20006);
    ASSERT_TRUE(f.Seek(2, 0));
    EXPECT_EQ(f.Read(2), u"ad");
    char raw[3] = {};
    // Raw and text reads share one position: after "ad" the raw read continues at offset 4, the
    // first q.
    ASSERT_TRUE(f.ReadRaw(raw, 3, got));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::string(raw, 3), "qqq");
    ASSERT_TRUE(f.Seek(-2, 2));
    ASSERT_TRUE(f.ReadRaw(raw, 3, got));
    // A short read at the end still succeeds, so callers must look at the count.
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(raw[1], '\x02');
}

TEST_F(FilesStream, OpenFailuresGiveSystemCodes) {
    TextFile f;
    EXPECT_EQ(f.Open(String(path_) + u"-missing", kStreamRead, kUtf8), platform::kErrorFileNotFound);
    EXPECT_EQ(f.Open(String(path_) + u"-no-dir/x.txt", kStreamRead, kUtf8), platform::kErrorPathNotFound);
    // The backslash must count as a path separator. Taken as an ordinary character, it would let
    // write mode create a file with that odd name.
    EXPECT_EQ(f.Open(String(path_) + u"-no-dir\\x.txt", kStreamWrite, kUtf8), platform::kErrorPathNotFound);
    String dir(dir_.begin(), dir_.end());
    EXPECT_EQ(f.Open(dir, kStreamRead, kUtf8), platform::kErrorAccessDenied);
}

TEST_F(FilesStream, FailedFlushIsReported) {
    // /dev/full is a Linux device on which every write fails for lack of space.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    TextFile f;
    ASSERT_EQ(f.Open(u"/dev/full", kStreamWrite, kUtf8), 0u);
    size_t bytes;
    ASSERT_TRUE(f.Write(u"small", bytes));  // held in the buffer
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(f.lastError(), platform::kErrorDiskFull);
    TextFile g;
    ASSERT_EQ(g.Open(u"/dev/full", kStreamWrite, kUtf8), 0u);
    // One character more than the buffer holds forces a flush inside Write, so here the failure
    // shows before Close.
    EXPECT_FALSE(g.Write(String(TextStream::kBufferSize + 1, u'x'), bytes));
}

TEST(FilesTextMem, ReadsBlockWithMarkAndRefusesWrites) {
    static const char data[] = "\xEF\xBB\xBF" "line1\r\nline2";
    TextMem m;
    // The length leaves out the literal's terminating zero, which would otherwise be read as text.
    m.Open(data, sizeof data - 1, false, kStreamEolCrlf, 1252);
    EXPECT_EQ(m.codePage(), 65001u);
    String line;
    ASSERT_TRUE(m.ReadLine(line));
    EXPECT_EQ(line, u"line1");
    ASSERT_TRUE(m.ReadLine(line));
    EXPECT_EQ(line, u"line2");
    EXPECT_FALSE(m.ReadLine(line));
    EXPECT_FALSE(m.Seek(0, 0));
    size_t bytes;
    m.Write(u"x", bytes);
    // The refusal is checked through Flush; the result of Write is not looked at.
    EXPECT_FALSE(m.Flush());
}

TEST_F(FilesStream, PiecewiseReadsMatchReadAll) {
    // Text with line ends of every kind and multi-unit characters, longer than several
    // buffers, read back in random-sized pieces: the pieces add up to what ReadAll gives.
    uint32_t seed = 7;
    // A fixed seed and a hand-written generator give the same text and pieces on each run, so a
    // failure can be repeated. The result is 15 bits, 0 to 32767.
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    static const char16_t* const kBits[] = {u"a", u"bc", u"\r", u"\n", u"\r\n", u"\u00e9", u"\u4e2d", u"\U0001F600", u" "};
    String text;
    while (text.size() < 40000) text += kBits[next() % 9];
    for (uint32_t cp : {codec::kCodePageUtf8, codec::kCodePageUtf16, 1252u}) {
        std::string bytes;
        codec::AppendEncoded(cp, text, bytes);
        Put(bytes);
        for (uint32_t eol : {0u, kStreamEolCrlf, kStreamEolCrlf | kStreamEolCr}) {
            TextFile whole;
            ASSERT_EQ(whole.Open(path_, kStreamRead | eol, cp), 0u);
            // The reference is ReadAll and not the source text, since code page 1252 has no
            // Chinese character or emoji and the options change line ends.
            String expected = whole.ReadAll();
            TextFile pieces;
            ASSERT_EQ(pieces.Open(path_, kStreamRead | eol, cp), 0u);
            String got;
            while (!pieces.AtEOF()) {
                if (next() % 4 == 0) {
                    String line;
                    ASSERT_TRUE(pieces.ReadLine(line));
                    got += line;
                    got.push_back(u'\n');  // ReadLine drops the LF it stopped at
                } else {
                    // Pieces of 1 to 700 units can end inside a CR LF pair or between two
                    // surrogates.
                    got += pieces.Read(1 + next() % 700);
                }
            }
            // A final line without an LF got one appended above; compare without it.
            if (!expected.empty() && expected.back() != u'\n' && !got.empty() && got.back() == u'\n') got.pop_back();
            ASSERT_EQ(got, expected) << "cp " << cp << " eol " << eol;
        }
    }
}
