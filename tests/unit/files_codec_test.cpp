// Encodings: names, byte-order marks, conversions and their handling of invalid input.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "lib/text_codec.h"

using namespace tdw;
using namespace tdw::codec;

namespace {

// Takes plain ints so that values above 0x7F can be listed without a narrowing error; each is cut
// to one char. Zero bytes stay in the result, because push_back counts length rather than stopping
// at a terminator.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s.push_back(char(x));
    return s;
}

// Decodes the whole input in one call. The incremental tests below use its result as the reference
// for their piecewise output.
String Decode(uint32_t cp, const std::string& bytes) {
    String out;
    // The bytes are viewed as unsigned because char may be signed, in which case 0xE9 would read
    // as a negative number.
    AppendDecoded(cp, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
    return out;
}

std::string Encode(uint32_t cp, StringView text) {
    std::string out;
    AppendEncoded(cp, text, out);
    return out;
}

}  // namespace

TEST(FilesCodec, ParsesEncodingNames) {
    struct Case {
        const char16_t* text;
        // Passed as the second argument of ParseEncoding. With true the text "1252" gives 1252;
        // with false the same text is rejected.
        bool bare;
        // An empty optional means the name was rejected. It has to differ from 0, which is the
        // valid result for "CP0".
        std::optional<uint32_t> cp;
    } cases[] = {
        {u"UTF-8", false, 65001},
        {u"utf-8", false, 65001},
        {u"Utf-8-Raw", false, 65001 | kNoBomFlag},
        {u"UTF-16", false, 1200},
        {u"utf-16-raw", false, 1200 | kNoBomFlag},
        {u"CP0", false, 0},
        {u"cp1200", false, 1200},
        {u"CP65001", false, 65001},
        {u"CP1252", false, 1252},
        {u"1252", true, 1252},
        {u"0", true, 0},
        {u"1252", false, std::nullopt},   // bare numbers only where allowed
        {u"UTF-9", false, std::nullopt},
        {u"UTF-8x", false, std::nullopt},
        {u"UTF8", false, std::nullopt},
        {u"CP", false, std::nullopt},
        {u"CP-1", false, std::nullopt},
        {u"CP 1252", false, std::nullopt},
        {u"CP99999999999", false, std::nullopt},  // does not fit
        {u"CP2147484848", false, std::nullopt},   // would collide with the no-BOM flag
        {u"CP1", false, std::nullopt},            // not a code page
        {u"", true, std::nullopt},
    };
    for (const Case& c : cases) {
        // The name is narrowed unit by unit for the failure message, which is enough because the
        // names in the table are ASCII.
        EXPECT_EQ(ParseEncoding(c.text, c.bare), c.cp) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
}

// EncodingName drops the no-BOM flag, so 65001 with or without it reads "UTF-8".
// FileEncodingSettingName keeps it as "-RAW" and gives other code pages as a bare number, a form
// that ParseEncoding takes back only when its second argument is true.
TEST(FilesCodec, NamesEncodings) {
    EXPECT_EQ(EncodingName(65001), u"UTF-8");
    EXPECT_EQ(EncodingName(65001 | kNoBomFlag), u"UTF-8");
    EXPECT_EQ(EncodingName(1200), u"UTF-16");
    EXPECT_EQ(EncodingName(936), u"CP936");
    EXPECT_EQ(EncodingName(0), u"CP0");
    EXPECT_EQ(FileEncodingSettingName(65001 | kNoBomFlag), u"UTF-8-RAW");
    EXPECT_EQ(FileEncodingSettingName(1200 | kNoBomFlag), u"UTF-16-RAW");
    EXPECT_EQ(FileEncodingSettingName(1252), u"1252");
}

TEST(FilesCodec, DetectsByteOrderMarks) {
    std::string u16 = Bytes({0xFF, 0xFE, 'a', 0}), u8 = Bytes({0xEF, 0xBB, 0xBF, 'a'}), half = Bytes({0xEF, 0xBB});
    auto bom = [](const std::string& s) { return DetectBom(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
    EXPECT_EQ(bom(u16), Bom::Utf16);
    EXPECT_EQ(bom(u8), Bom::Utf8);
    // Two of the three bytes of the UTF-8 mark do not count as a mark, so the length has to be
    // checked before the third byte is compared.
    EXPECT_EQ(bom(half), Bom::None);
    EXPECT_EQ(bom(Bytes({0xFE, 0xFF})), Bom::None);  // big-endian is not recognised
    EXPECT_EQ(BomSize(Bom::Utf8), 3u);
    EXPECT_EQ(BomSize(Bom::Utf16), 2u);
}

TEST(FilesCodec, RoundTripsEveryEncoding) {
    // The emoji takes two UTF-16 units and four UTF-8 bytes, and the CRLF shows that the codec
    // leaves line ends alone.
    const String text = u"plain é 中文 \U0001F600 end\r\n";
    for (uint32_t cp : {65001u, 1200u}) {
        EXPECT_EQ(Decode(cp, Encode(cp, text)), text) << cp;
    }
    const String latin = u"caf\u00e9 \u20ac\u0081";  // 0x81 is undefined in 1252 and passes through
    EXPECT_EQ(Encode(1252, latin), Bytes({'c', 'a', 'f', 0xE9, ' ', 0x80, 0x81}));
    EXPECT_EQ(Decode(1252, Encode(1252, latin)), latin);
    // Code page 28591 maps each byte to the code point of the same value, so 0x80 becomes U+0080,
    // whereas 1252 turns the same byte into the euro sign.
    EXPECT_EQ(Decode(28591, Bytes({0x80, 0xFF})), u"\u0080\u00ff");
    EXPECT_EQ(Decode(1251, Bytes({0xC0})), u"\u0410");
}

// The code page behind 0 depends on the machine, so the test fixes no number and asks just for a
// nonzero, usable one. For an explicit code page, resolving strips the no-BOM flag.
TEST(FilesCodec, AnsiCodePageIsResolved) {
    EXPECT_NE(ResolveCodePage(0), 0u);
    EXPECT_EQ(ResolveCodePage(65001 | kNoBomFlag), 65001u);
    EXPECT_TRUE(IsUsableCodePage(ResolveCodePage(0)));
}

TEST(FilesCodec, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Encode(1252, u"a\u4e2d\U0001F600b"), "a??b");  // one '?' per character, pairs included
    EXPECT_EQ(Encode(20127, u"\u00e9"), "?");
    // Decoding marks a bad byte with U+FFFD, not with the '?' used for encoding. 0xE9 is bad here
    // because code page 20127 is seven-bit ASCII.
    EXPECT_EQ(Decode(20127, Bytes({'a', 0xE9})), u"a\ufffd");
}

// The longest valid start of a sequence becomes one U+FFFD, and the byte that broke it is looked
// at afresh. After E0 the second byte must be at least A0, so in E0 80 AF the lead stands alone
// and 80 and AF are strays: three replacements. F0 9F 98 is a valid start that merely ends early,
// so it gives one.
TEST(FilesCodec, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        const char16_t* text;
    } cases[] = {
        {Bytes({0x80}), u"\ufffd"},                          // stray continuation
        {Bytes({0xC0, 0xAF}), u"\ufffd\ufffd"},              // overlong lead, then stray
        {Bytes({0xE0, 0x80, 0xAF}), u"\ufffd\ufffd\ufffd"},  // overlong three-byte form
        {Bytes({0xED, 0xA0, 0x80}), u"\ufffd\ufffd\ufffd"},  // encoded surrogate
        {Bytes({0xF4, 0x90, 0x80, 0x80}), u"\ufffd\ufffd\ufffd\ufffd"},  // above U+10FFFF
        {Bytes({0xE4, 0xB8, 'x'}), u"\ufffdx"},              // truncated: one replacement for the subpart
        {Bytes({0xF0, 0x9F, 0x98}), u"\ufffd"},              // truncated at the very end
        {Bytes({0xFF, 'a', 0xFE}), u"\ufffda\ufffd"},
        {Bytes({0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80}), u"\u4e2d\U0001F600"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(65001, c.bytes), c.text);
}

TEST(FilesCodec, IncrementalDecodingKeepsSplitCharacters) {
    // Feeding the bytes one at a time gives the same text as decoding them at once.
    std::string bytes = Encode(65001, u"a\u00e9\u4e2d\U0001F600z") + Bytes({0xE4, 0xB8});
    for (uint32_t cp : {65001u, 1200u}) {
        // The extra "x" leaves half a UTF-16 unit at the end, as the two trailing bytes leave a
        // cut character in the UTF-8 input, so both encodings also test the final flush.
        std::string in = cp == 1200 ? Encode(1200, u"a\u4e2d\U0001F600") + "x" : bytes;
        String whole = Decode(cp, in);
        String pieces;
        std::string pending;
        std::vector<char16_t> out(8);
        for (size_t i = 0; i < in.size(); ++i) {
            pending.push_back(in[i]);
            // Until the last byte an incomplete tail must wait in pending; with final set it is
            // replaced by U+FFFD and consumed.
            bool final = i + 1 == in.size();
            size_t used = 0;
            size_t n = DecodeInto(cp, reinterpret_cast<const uint8_t*>(pending.data()), pending.size(), final, out.data(), used);
            pieces.append(out.data(), n);
            // DecodeInto is handed no state between calls, so the unused bytes have to be offered
            // again with the next one. For E4 B8 AD the character can come out only on the third
            // call.
            pending.erase(0, used);
            // Three is the worst case for UTF-8: a four-byte character that lacks its last byte.
            EXPECT_LE(pending.size(), 3u);
        }
        EXPECT_TRUE(pending.empty());
        EXPECT_EQ(pieces, whole) << cp;
    }
    EXPECT_EQ(Decode(1200, Encode(1200, u"ab") + "x"), u"ab\ufffd");  // odd final byte
}

TEST(FilesCodec, UnpairedSurrogatesEncodeAsReplacement) {
    // The closing 0 ends the text when the array is turned into a view, so four units are encoded.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    // The literal is split because "\xBDb" would be read as a single, longer hex escape.
    EXPECT_EQ(Encode(65001, lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(Decode(1200, Encode(1200, lone)), lone);  // UTF-16 keeps them as they are
}

TEST(FilesCodec, DecodedLengthNeverExceedsByteCount) {
    // Every byte value in every position: the output bound used to size buffers must hold.
    for (uint32_t cp : {65001u, 1200u, 1252u}) {
        // Steps of 3 and 5 give 86 values for the first byte and 52 for the second, which is 4472
        // inputs per encoding.
        for (int a = 0; a < 256; a += 3) {
            for (int b = 0; b < 256; b += 5) {
                // The two fixed bytes are UTF-8 continuation bytes, so a lead in the second
                // position can complete a character: E1 9F BF decodes to one.
                std::string in = Bytes({a, b, 0x9F, 0xBF});
                // The buffer is prefilled with '#' and holds one unit more than the bound, so a
                // write past the bound shows up as a changed '#' in the check of out[4] below.
                std::vector<char16_t> out(MaxDecodedChars(in.size()) + 1, u'#');
                size_t used = 0;
                size_t n = DecodeInto(cp, reinterpret_cast<const uint8_t*>(in.data()), in.size(), true, out.data(), used);
                ASSERT_LE(n, in.size());
                ASSERT_EQ(used, in.size());
                ASSERT_EQ(out[in.size()], u'#');
            }
        }
    }
}

TEST(FilesCodec, ChunkedDecodingMatchesWholeDecodingOnRandomBytes) {
    // Random bytes biased towards UTF-8 lead and continuation bytes, cut at random places.
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed start, so a failing round comes back on each
    // run. The result uses the upper bits because the low bits of such a generator repeat after
    // short periods.
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 300; ++round) {
        std::string in;
        size_t n = next() % 64;
        for (size_t i = 0; i < n; ++i) {
            static const int kPool[] = {0x41, 0x0A, 0x0D, 0x80, 0xBF, 0xC2, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xFF, 0xA0, 0x9F};
            // Two draws in three pick from the pool and the third takes any byte value, so broken
            // and complete sequences turn up far more often than with uniform bytes.
            in.push_back(char(next() % 3 ? kPool[next() % 14] : int(next() % 256)));
        }
        for (uint32_t cp : {65001u, 1200u, 1252u}) {
            String whole = Decode(cp, in);
            String pieces;
            std::string pending;
            std::vector<char16_t> out(80);
            size_t at = 0;
            while (at < in.size()) {
                size_t take = 1 + next() % 5;
                // The take may run past the end: with 10 bytes, at 8 and take 5, append copies the
                // 2 that are left and at becomes 13. That is why final tests for at least the
                // size, not for equality.
                pending.append(in, at, take);
                at += take;
                bool final = at >= in.size();
                size_t used = 0;
                size_t got = DecodeInto(cp, reinterpret_cast<const uint8_t*>(pending.data()), pending.size(), final, out.data(), used);
                pieces.append(out.data(), got);
                pending.erase(0, used);
            }
            // Anything still pending here would be input that the final call neither decoded nor
            // replaced. An empty input passes too, since the loop never runs.
            ASSERT_TRUE(pending.empty());
            ASSERT_EQ(pieces, whole) << "round " << round << " cp " << cp;
        }
    }
}
