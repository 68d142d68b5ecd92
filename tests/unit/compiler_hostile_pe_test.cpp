// The script compiler on crafted runtime files whose headers are legal to read but whose
// layout is not that of a linker's output: such a file is refused, or gets a new resource
// section, and never comes out damaged. Cases found by fuzzing (tests/fuzz/compiler_pe).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compile_error.h"
#include "compiler_test_pe_builder.h"
#include "pe_image.h"
#include "script_resource.h"

using test_pe::Bytes;

namespace {

constexpr uint32_t kTextHeader = test_pe::kSectionTable;       // first section header
constexpr uint32_t kRsrcHeader = test_pe::kSectionTable + 40;  // second section header

uint16_t section_count(const Bytes& pe) { return static_cast<uint16_t>(test_pe::u16_at(pe, test_pe::kPeOffset + 6)); }

// Embedding must add a section (the old one cannot be rewritten safely), leave the
// original headers and section bytes as they were, and carry the script.
void expect_appended_and_intact(const Bytes& original) {
    const Bytes pe = tdwc::embed_script(original, "the script");
    EXPECT_EQ(tdwc::extract_script(pe), "the script");
    EXPECT_EQ(section_count(pe), section_count(original) + 1);
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 0x40, pe.begin())) << "DOS header changed";
    const auto table = static_cast<std::ptrdiff_t>(kTextHeader), end = table + 40 * section_count(original);
    EXPECT_TRUE(std::equal(original.begin() + table, original.begin() + end, pe.begin() + table))
        << "old section headers changed";
    EXPECT_TRUE(std::equal(original.begin() + 0x200, original.end(), pe.begin() + 0x200)) << "section data changed";
}

TEST(CompilerHostilePe, ResourceRawDataOverlappingTheHeadersIsNotRewritten) {
    // .rsrc claims file bytes 0x1F0..0x600: the end of the header slack (read as an empty
    // directory), all of .text, then its own data. Rewriting that range would wipe .text
    // and the room for the next section header; there is just room for a new section.
    Bytes pe = test_pe::build({.with_resources = true});
    test_pe::set32(pe, kRsrcHeader + 20, 0x1F0);
    test_pe::set32(pe, kRsrcHeader + 16, 0x410);
    expect_appended_and_intact(pe);
    // Reaching into the slot of the next section header leaves no room: refused.
    test_pe::set32(pe, kRsrcHeader + 20, 0x100);
    test_pe::set32(pe, kRsrcHeader + 16, 0x500);
    try {
        tdwc::embed_script(pe, "x");
        ADD_FAILURE() << "accepted";
    } catch (const tdwc::CompileError& e) {
        EXPECT_STREQ(e.what(), "no room in the PE headers for another section header");
    }
}

TEST(CompilerHostilePe, ResourceRawDataOverlappingAnotherSectionIsNotRewritten) {
    // .text claims the file bytes of .rsrc as well.
    Bytes pe = test_pe::build({.with_resources = true});
    test_pe::set32(pe, kTextHeader + 16, 0x400);
    expect_appended_and_intact(pe);
}

TEST(CompilerHostilePe, FileAlignmentAbove64KIsRefused) {
    // Each section written out would be padded to the alignment: a 64 MB one made two
    // embeds take seconds and hundreds of megabytes.
    struct Case {
        uint32_t alignment;
        bool accepted;
    } cases[] = {{0x200, true}, {0x10000, true}, {0x20000, false}, {0x4000000, false}, {0x80000000, false}};
    for (const Case& c : cases) {
        Bytes pe = test_pe::build({.with_resources = true});
        test_pe::set32(pe, test_pe::kOptional + 36, c.alignment);
        SCOPED_TRACE(c.alignment);
        if (c.accepted) {
            EXPECT_EQ(tdwc::extract_script(tdwc::embed_script(pe, "x")), "x");
        } else {
            try {
                tdwc::embed_script(pe, "x");
                ADD_FAILURE() << "accepted";
            } catch (const tdwc::CompileError& e) {
                EXPECT_STREQ(e.what(), "corrupt PE file: bad section or file alignment");
            }
        }
    }
}

TEST(CompilerHostilePe, FileOffsetsPastTheEndOfTheFileAreKept) {
    // The symbol table pointer and the certificate directory hold file offsets, moved when
    // the data before them grows. One past the end of the file points at nothing: moving
    // it overflowed, and a second, longer embed was refused as "too large".
    constexpr uint32_t kSymbols = test_pe::kPeOffset + 12, kCertificate = test_pe::kOptional + 96 + 8 * 4;
    const Bytes overlay(0x100, 0xEE);
    Bytes pe = test_pe::build({.with_resources = true, .overlay = overlay});
    const auto in_file = static_cast<uint32_t>(pe.size() - overlay.size());
    test_pe::set32(pe, kSymbols, in_file);
    test_pe::set32(pe, kCertificate, 0xFFFFFFFF);
    test_pe::set32(pe, kCertificate + 4, 0xFF);
    const std::string longer(0x300, 's');  // grows the rewritten section by whole alignment units
    const Bytes once = tdwc::embed_script(pe, "short");
    const Bytes twice = tdwc::embed_script(once, longer);
    EXPECT_EQ(tdwc::extract_script(twice), longer);
    EXPECT_EQ(test_pe::u32_at(twice, kCertificate), 0xFFFFFFFFu);
    EXPECT_EQ(test_pe::u32_at(twice, kSymbols), twice.size() - overlay.size()) << "an offset inside the file moves";
}

}  // namespace
