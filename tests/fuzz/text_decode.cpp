// The text decoders on arbitrary bytes, in every encoding a file can be read in, with and
// without a byte-order mark: whole-buffer, chunked and one-character decoding must agree,
// UTF-8 and UTF-16 must encode back, and a memory text stream must give the same text by
// ReadAll, by ReadLine and by Read(n) in pieces, across its buffer refills.
//
// Input: byte 0 picks the encoding, byte 1 the stream's line-end options and the piece
// sizes; the rest is the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "lib/text_codec.h"
#include "lib/text_stream.h"

using namespace tdw;
using namespace tdw::codec;

namespace {

const uint32_t kEncodings[] = {
    kCodePageUtf8, kCodePageUtf8 | kNoBomFlag, kCodePageUtf16, kCodePageUtf16 | kNoBomFlag, kCodePageAnsi,
    1252, 437, 850, 866, 874, 1250, 1251, 1253, 1255, 1256, 1258, 20127, 20866, 28591, 28592,
};

// Piece sizes from a small generator, so each input picks its own chunking.
struct Pieces {
    uint32_t state;
    size_t Next(size_t most) {
        state = state * 1103515245u + 12345u;
        uint32_t r = state >> 16;
        // Mostly small pieces (every boundary position), sometimes large ones.
        return 1 + (r % 8 == 0 ? r % most : r % 7);
    }
};

String DecodeWhole(uint32_t cp, const uint8_t* bytes, size_t size) {
    String out;
    AppendDecoded(cp, bytes, size, out);
    return out;
}

String DecodeChunked(uint32_t cp, const uint8_t* bytes, size_t size, Pieces pieces) {
    // Each call sees the held-back bytes of the last one, then the next piece, as a reader
    // that refills its buffer would.
    String out(MaxDecodedChars(size), u'\0');
    std::vector<uint8_t> window;
    size_t at = 0, length = 0;
    for (;;) {
        size_t n = pieces.Next(size - at + 1);
        if (n > size - at) n = size - at;
        window.insert(window.end(), bytes + at, bytes + at + n);
        at += n;
        const bool final = at == size;
        size_t consumed = 0;
        static const uint8_t kNothing = 0;  // a stream never decodes from a null buffer
        const uint8_t* from = window.empty() ? &kNothing : window.data();
        size_t got = DecodeInto(cp, from, window.size(), final, out.data() + length, consumed);
        FUZZ_CHECK(got <= MaxDecodedChars(window.size()));
        FUZZ_CHECK(consumed <= window.size());
        if (final) FUZZ_CHECK(consumed == window.size());
        // What is held back is at most one incomplete character.
        FUZZ_CHECK(window.size() - consumed <= 3);
        length += got;
        window.erase(window.begin(), window.begin() + std::ptrdiff_t(consumed));
        if (final) break;
    }
    out.resize(length);
    return out;
}

String DecodeByChar(uint32_t cp, const uint8_t* bytes, size_t size) {
    String out;
    size_t at = 0;
    while (at < size) {
        char16_t units[2];
        size_t used = 0;
        int n = DecodeOneChar(cp, bytes + at, size - at, true, units, used);
        FUZZ_CHECK(n == 1 || n == 2);
        FUZZ_CHECK(used >= 1 && used <= size - at);
        out.append(units, size_t(n));
        at += used;
    }
    return out;
}

// What a stream opened on `bytes` must read: a byte-order mark picks the encoding and is
// skipped, then the line ends are translated as the flags ask.
String StreamExpectation(uint32_t cp, const uint8_t* bytes, size_t size, uint32_t flags) {
    Bom bom = DetectBom(bytes, size);
    if (bom != Bom::None) cp = BomCodePage(bom);
    String text = DecodeWhole(ResolveCodePage(cp), bytes + BomSize(bom), size - BomSize(bom));
    String out;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r') {
            bool lf = i + 1 < text.size() && text[i + 1] == u'\n';
            if (lf && (flags & kStreamEolCrlf)) {
                ++i;
                c = u'\n';
            } else if (!lf && (flags & kStreamEolCr)) {
                c = u'\n';
            }
        }
        out.push_back(c);
    }
    return out;
}

void CheckStream(uint32_t cp, const uint8_t* bytes, size_t size, uint32_t flags, Pieces pieces) {
    const String expected = StreamExpectation(cp, bytes, size, flags);
    {
        TextMem all;
        all.Open(bytes, size, false, flags, cp);
        FUZZ_CHECK(all.ReadAll() == expected);
        FUZZ_CHECK(all.AtEOF());
    }
    {
        TextMem lines;
        lines.Open(bytes, size, false, flags, cp);
        String joined, line;
        bool first = true;
        while (lines.ReadLine(line)) {
            if (!first) joined.push_back(u'\n');
            joined += line;
            first = false;
        }
        if (joined != expected) FUZZ_CHECK(joined + u'\n' == expected);
    }
    {
        TextMem parts;
        parts.Open(bytes, size, false, flags, cp);
        String joined;
        for (;;) {
            String piece = parts.Read(pieces.Next(64));
            if (piece.empty()) break;
            joined += piece;
        }
        FUZZ_CHECK(joined == expected);
    }
}

String WithoutLoneSurrogates(StringView text) {
    String out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        char16_t c = out[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF)
            ++i;
        else if (c >= 0xD800 && c <= 0xDFFF)
            out[i] = 0xFFFD;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint32_t flagged = kEncodings[data[0] % std::size(kEncodings)];
    const uint32_t cp = ResolveCodePage(flagged);
    const uint32_t flags = (data[1] & 1 ? kStreamEolCrlf : 0) | (data[1] & 2 ? kStreamEolCr : 0);
    const Pieces pieces{data[1]};
    const uint8_t* bytes = data + 2;
    size -= 2;

    FUZZ_CHECK(IsUsableCodePage(flagged));
    const String whole = DecodeWhole(cp, bytes, size);
    FUZZ_CHECK(whole.size() <= MaxDecodedChars(size));
    FUZZ_CHECK(DecodeChunked(cp, bytes, size, pieces) == whole);
    FUZZ_CHECK(DecodeByChar(cp, bytes, size) == whole);

    std::string encoded;
    AppendEncoded(cp, whole, encoded);
    if (cp == kCodePageUtf16 && size % 2 == 0) FUZZ_CHECK(encoded == std::string(reinterpret_cast<const char*>(bytes), size));
    if (cp == kCodePageUtf8) {
        FUZZ_CHECK(DecodeWhole(cp, reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size()) == whole);
        // Text from elsewhere (a UTF-16 file) may hold lone surrogates: they become U+FFFD.
        String units = DecodeWhole(kCodePageUtf16, bytes, size & ~size_t(1));
        std::string utf8;
        EncodeUtf8(units, utf8);
        FUZZ_CHECK(DecodeWhole(cp, reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()) ==
                   WithoutLoneSurrogates(units));
    }
    CheckStream(flagged, bytes, size, flags, pieces);

    // Encoding names as scripts write them.
    String name = fuzz::DecodeLenientUtf8(std::string_view(reinterpret_cast<const char*>(bytes), size < 12 ? size : 12));
    if (std::optional<uint32_t> parsed = ParseEncoding(name, data[1] & 4)) FUZZ_CHECK(IsUsableCodePage(*parsed));
    return 0;
}
