// Tests of the script compiler (tools/compiler): script text encodings,
// #Include inlining, PE resource editing and the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "compile_error.h"
#include "compiler_cli.h"
#include "compiler_test_pe_builder.h"
#include "include_inliner.h"
#include "pe_image.h"
#include "resource_tree.h"
#include "script_compile.h"
#include "script_lines.h"
#include "script_resource.h"
#include "script_text.h"

namespace fs = std::filesystem;
using test_pe::Bytes;

namespace {

// The version comes from the build; the line around it is fixed.
const std::string kVersionLine = "; <COMPILER: v" + tdwc::encode_utf8(tdwc::compiler_version()) + ">\n";

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("tdwc-test-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path write(const std::string& name, const std::string& bytes) const {
        const fs::path file = path_ / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    fs::path write(const std::string& name, const Bytes& bytes) const {
        return write(name, std::string(bytes.begin(), bytes.end()));
    }

private:
    fs::path path_;
};

std::string u8(std::u16string_view text) { return tdwc::encode_utf8(text); }

// Expects `action` to throw a CompileError whose message contains `part`.
template <typename F>
void expect_error(F&& action, const std::string& part) {
    try {
        action();
        ADD_FAILURE() << "no error; expected one containing: " << part;
    } catch (const tdwc::CompileError& e) {
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
}

// ---------------------------------------------------------------- script text

TEST(CompilerScriptText, DecodesEachInputEncoding) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"plain UTF-8", "a\xE4\xB8\xAD\n", u"a中\n"},
        {"UTF-8 BOM dropped", "\xEF\xBB\xBFx := 1", u"x := 1"},
        {"only one BOM dropped", "\xEF\xBB\xBF\xEF\xBB\xBFx", u"\uFEFFx"},
        {"UTF-16 LE", std::string("\xFF\xFE" "a\0-N\n\0", 8), u"a中\n"},
        {"UTF-16 BE", std::string("\xFE\xFF\0a\x4E-", 6), u"a中"},
        {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), u"\U0001F600"},
        {"UTF-16 odd trailing byte", std::string("\xFF\xFE" "a\0b", 5), u"a\uFFFD"},
        {"invalid UTF-8 byte", "a\xFF" "b", u"a\uFFFDb"},
        {"truncated sequence keeps next char", "\xE4\xB8" "b", u"\uFFFDb"},
        {"overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"four-byte sequence", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(tdwc::decode_script_bytes(c.bytes), c.text) << c.what;
}

TEST(CompilerScriptText, EncodesUtf8AndReplacesLoneSurrogates) {
    EXPECT_EQ(u8(u"a中\U0001F600"), "a\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(u8(std::u16string{u'x', char16_t(0xD800), u'y'}), "x\xEF\xBF\xBDy");
    EXPECT_EQ(u8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

TEST(CompilerScriptText, EmbeddedTextIsVersionLineThenScript) {
    const std::string version = tdwc::encode_utf8(tdwc::compiler_version());
    EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
    EXPECT_EQ(tdwc::embedded_script_text(u"MsgBox 1\r\n"), kVersionLine + "MsgBox 1\r\n");
    EXPECT_EQ(tdwc::embedded_script_text(u""), kVersionLine);
}

// ---------------------------------------------------------------- script lines

TEST(CompilerScriptLines, SplitsAtEveryKindOfLineEnd) {
    const auto lines = tdwc::split_physical_lines(u"a\r\nb\rc\n\nd");
    ASSERT_EQ(lines.size(), 5u);
    const std::u16string texts[] = {u"a", u"b", u"c", u"", u"d"};
    const std::u16string ends[] = {u"\r\n", u"\r", u"\n", u"\n", u""};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, texts[i]) << i;
        EXPECT_EQ(lines[i].terminator, ends[i]) << i;
    }
    EXPECT_EQ(tdwc::split_physical_lines(u"x\n").size(), 1u);
    EXPECT_TRUE(tdwc::split_physical_lines(u"").empty());
}

TEST(CompilerScriptLines, RecognisesIncludeDirectives) {
    using tdwc::IncludeKind;
    struct Case {
        std::u16string line;
        bool directive;
        IncludeKind kind;
        std::u16string parameter;
    } cases[] = {
        {u"#Include lib.tdw", true, IncludeKind::Once, u"lib.tdw"},
        {u"#include\tlib.tdw  ", true, IncludeKind::Once, u"lib.tdw"},
        {u"#INCLUDEAGAIN x", true, IncludeKind::Again, u"x"},
        {u"#导入 库.tdw", true, IncludeKind::Once, u"库.tdw"},
        {u"#再次导入 库.tdw", true, IncludeKind::Again, u"库.tdw"},
        {u"#Include", true, IncludeKind::Once, u""},
        {u"#Include x.tdw ; why", true, IncludeKind::Once, u"x.tdw"},
        {u"#Include x;y.tdw", true, IncludeKind::Once, u"x;y.tdw"},
        {u"#Includes x", false, IncludeKind::Once, u""},
        {u"#Include,x", false, IncludeKind::Once, u""},
        {u"x := 1 ; #Include y", false, IncludeKind::Once, u""},
        {u"; #Include y", false, IncludeKind::Once, u""},
    };
    for (const Case& c : cases) {
        const auto d = tdwc::parse_include_directive(c.line);
        ASSERT_EQ(d.has_value(), c.directive) << u8(c.line);
        if (!d) continue;
        EXPECT_EQ(d->kind, c.kind) << u8(c.line);
        EXPECT_EQ(d->parameter, c.parameter) << u8(c.line);
    }
}

TEST(CompilerScriptLines, FollowsBlockCommentsAndContinuationSections) {
    // Each line with the offset of its code, or -1 when it holds none.
    const std::pair<std::u16string, int> lines[] = {
        {u"  code", 2},
        {u"; comment", -1},
        {u"/* one-line block */", -1},
        {u"after", 0},
        {u"  /* block", -1},
        {u"#Include inside", -1},
        {u"  */", -1},  // a line ending with "*/" ends the comment
        {u"/*", -1},
        {u"*/ tail", 3},  // text after a leading "*/" is code
        {u"x := (", 0},
        {u"(Join, ; a section", -1},
        {u"#Include inside", -1},
        {u"  ) more", -1},
        {u"(a + b) * 2", 0},  // brackets in its options: an expression
        {u"(:", 0},
        {u"\t", -1},
    };
    tdwc::LineContext context;
    for (const auto& [line, expected] : lines) {
        const auto code = context.next(line);
        EXPECT_EQ(code ? static_cast<int>(*code) : -1, expected) << u8(line);
    }
}

// ---------------------------------------------------------------- includes

class CompilerIncludes : public ::testing::Test {
protected:
    // Inlines the includes of `main` written as main.tdw in the temp dir.
    std::string inline_main(const std::string& main) {
        const fs::path file = dir.write("main.tdw", main);
        return u8(tdwc::inline_includes(file, tdwc::decode_script_bytes(main)));
    }
    TempDir dir;
};

TEST_F(CompilerIncludes, InlinesInPlaceBehindACommentLine) {
    dir.write("lib.tdw", "x := 1\ny := 2\n");
    EXPECT_EQ(inline_main("a\r\n  #Include lib.tdw\r\nb\r\n"), "a\r\n  ; #Include lib.tdw\r\nx := 1\ny := 2\nb\r\n");
}

TEST_F(CompilerIncludes, LaterLinesShiftByTheIncludedLineCount) {
    dir.write("lib.tdw", "1\n2\n3");  // 3 lines, the last without a line end
    const std::u16string text = tdwc::decode_script_bytes(inline_main("first\n#Include lib.tdw\nafter\n"));
    const auto lines = tdwc::split_physical_lines(text);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].text, u"; #Include lib.tdw");  // line 2 stays line 2
    EXPECT_EQ(lines[2].text, u"1");
    EXPECT_EQ(lines[5].text, u"after");  // line 3 of main.tdw is now line 6
}

TEST_F(CompilerIncludes, IncludeOnceButIncludeAgainAlways) {
    dir.write("lib.tdw", "L\n");
    EXPECT_EQ(inline_main("#Include lib.tdw\n#Include lib.tdw\n#IncludeAgain lib.tdw\n#再次导入 lib.tdw\n#导入 ./lib.tdw\n"),
              "; #Include lib.tdw\nL\n; #Include lib.tdw\n; #IncludeAgain lib.tdw\nL\n; #再次导入 lib.tdw\nL\n; #导入 ./lib.tdw\n");
}

TEST_F(CompilerIncludes, MainScriptCountsAsIncluded) {
    EXPECT_EQ(inline_main("a\n#Include main.tdw\n"), "a\n; #Include main.tdw\n");
}

TEST_F(CompilerIncludes, RelativePathsFollowTheIncludingFile) {
    dir.write("sub/a.tdw", "in a\n#Include b.tdw\n");
    dir.write("sub/b.tdw", "sub b\n");
    dir.write("b.tdw", "top b\n");  // a decoy beside main.tdw
    EXPECT_EQ(inline_main("#Include sub/a.tdw\n#Include b.tdw\n"),
              "; #Include sub/a.tdw\nin a\n; #Include b.tdw\nsub b\n; #Include b.tdw\ntop b\n");
}

TEST_F(CompilerIncludes, DirectoryParameterChangesTheIncludeDirectory) {
    dir.write("lib/x.tdw", "lib x\n");
    dir.write("x.tdw", "top x\n");
    EXPECT_EQ(inline_main("#Include lib\n#Include x.tdw\n"), "; #Include lib\n; #Include x.tdw\nlib x\n");
}

TEST_F(CompilerIncludes, QuotesOptionalMissingAndComments) {
    dir.write("with space.tdw", "spaced\n");
    EXPECT_EQ(inline_main("#Include \"with space.tdw\" ; note\n#Include *i nowhere.tdw\n#Include *i \"with space.tdw\"\n"),
              "; #Include \"with space.tdw\" ; note\nspaced\n; #Include *i nowhere.tdw\n; #Include *i \"with space.tdw\"\n");
}

TEST_F(CompilerIncludes, MissingFileIsAnErrorNamingFileAndLine) {
    dir.write("sub/a.tdw", "ok\n\n#Include gone.tdw\n");
    expect_error([&] { inline_main("x\n#Include missing.tdw\n"); }, "main.tdw:2: cannot open #Include file");
    expect_error([&] { inline_main("x\n#Include missing.tdw\n"); }, "missing.tdw");
    expect_error([&] { inline_main("#Include sub/a.tdw\n"); }, "a.tdw:3: cannot open #Include file");
    expect_error([&] { inline_main("#Include\n"); }, "main.tdw:1: #Include needs a file name");
}

TEST_F(CompilerIncludes, NotInsideBlockCommentsOrContinuationSections) {
    const std::string main =
        "/*\n#Include missing.tdw\n*/\n"
        "s := \"\n(\n#Include missing.tdw\n)\"\n"
        "/* x */\n";
    EXPECT_EQ(inline_main(main), main);
}

TEST_F(CompilerIncludes, AfterAClosingCommentMarkerTheIncludeStillWorks) {
    dir.write("lib.tdw", "L\n");
    EXPECT_EQ(inline_main("/*\n*/ #Include lib.tdw\n"), "/*\n*/ ; #Include lib.tdw\nL\n");
}

TEST_F(CompilerIncludes, IncludedFilesAreDecodedLikeTheScript) {
    dir.write("wide.tdw", std::string("\xFF\xFE" "\x2D\x4E\n\0", 6));
    dir.write("bom.tdw", "\xEF\xBB\xBF" "b\n");
    EXPECT_EQ(inline_main("#Include wide.tdw\n#Include bom.tdw\n"), "; #Include wide.tdw\n中\n; #Include bom.tdw\nb\n");
}

TEST_F(CompilerIncludes, UnclosedBlockCommentEndsWithItsFile) {
    dir.write("open.tdw", "a\n/* never closed\n");
    EXPECT_EQ(inline_main("#Include open.tdw\nafter\n"), "; #Include open.tdw\na\n/* never closed\n*/\nafter\n");
}

TEST_F(CompilerIncludes, UnclosedContinuationSectionInAnIncludedFileIsAnError) {
    dir.write("open.tdw", "x := \"\n(\nno end\n");
    expect_error([&] { inline_main("#Include open.tdw\n"); }, "open.tdw: the file ends inside a continuation section");
}

TEST_F(CompilerIncludes, EndlessIncludeAgainIsAnError) {
    dir.write("loop.tdw", "#IncludeAgain loop.tdw\n");
    expect_error([&] { inline_main("#IncludeAgain loop.tdw\n"); }, "#Include nesting is deeper than 64 levels");
}

// ---------------------------------------------------------------- PE images

// Structural checks a loader relies on, done without the compiler's PE code.
void expect_sound_layout(const Bytes& pe) {
    using namespace test_pe;
    const uint32_t count = u16_at(pe, kPeOffset + 6);
    uint32_t memory_end = 0, raw_end = 0x200;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = kSectionTable + 40 * i;
        const uint32_t vsize = u32_at(pe, at + 8), va = u32_at(pe, at + 12);
        const uint32_t raw_size = u32_at(pe, at + 16), raw = u32_at(pe, at + 20);
        EXPECT_EQ(va % kSectionAlignment, 0u) << i;
        EXPECT_GE(va, memory_end) << "section " << i << " overlaps the one before";
        EXPECT_EQ(raw % kFileAlignment, 0u) << i;
        EXPECT_EQ(raw_size % kFileAlignment, 0u) << i;
        EXPECT_GE(raw, raw_end) << i;
        EXPECT_LE(raw + raw_size, pe.size()) << i;
        EXPECT_GE(raw_size, vsize) << i;
        memory_end = va + align(vsize, kSectionAlignment);
        raw_end = raw + raw_size;
    }
    EXPECT_EQ(u32_at(pe, kOptional + 56), memory_end);  // SizeOfImage
    EXPECT_EQ(u32_at(pe, kOptional + 64), checksum(pe));
    const uint32_t res_rva = u32_at(pe, kOptional + 96 + 16), res_size = u32_at(pe, kOptional + 96 + 20);
    bool inside = false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = kSectionTable + 40 * i;
        const uint32_t va = u32_at(pe, at + 12), vsize = u32_at(pe, at + 8);
        inside |= res_rva >= va && res_rva + res_size <= va + vsize;
    }
    EXPECT_TRUE(inside) << "the resource directory is not inside one section";
}

tdwc::ResourceNode resources_of(const Bytes& pe) {
    const tdwc::PeImage image(pe);
    return tdwc::read_resource_tree(image, image.data_directory(tdwc::kResourceDirectoryIndex).rva);
}

std::string data_of(const tdwc::ResourceNode& leaf) { return std::string(leaf.data.begin(), leaf.data.end()); }

const tdwc::ResourceNode& child(const tdwc::ResourceNode& dir, const tdwc::ResourceKey& key) {
    const tdwc::ResourceNode* found = dir.find_child(key);
    if (!found) throw std::runtime_error("missing resource entry");
    return *found;
}

tdwc::ResourceKey id(uint16_t n) { return tdwc::ResourceKey::from_id(n); }
tdwc::ResourceKey name(std::u16string n) { return tdwc::ResourceKey::from_name(std::move(n)); }

// The sample's icon and custom resources, unchanged.
void expect_sample_resources(const tdwc::ResourceNode& root) {
    const auto& custom = child(child(child(root, name(u"MYTYPE")), id(7)), id(0x409));
    EXPECT_EQ(data_of(custom), test_pe::kCustomBytes);
    const auto& icon = child(child(child(root, id(3)), id(1)), id(0x409));
    EXPECT_EQ(data_of(icon), test_pe::kIconBytes);
}

// The script's name directory under RCDATA.
const tdwc::ResourceNode& script_directory(const tdwc::ResourceNode& root) {
    return child(child(root, id(10)), name(test_pe::kScriptName));
}

TEST(CompilerPe, ReadsAHandLaidResourceTree) {
    const tdwc::ResourceNode root = resources_of(test_pe::build({.with_resources = true}));
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.time_stamp, 0x12345678u);
    expect_sample_resources(root);
    const auto& script = script_directory(root);
    ASSERT_EQ(script.children.size(), 2u);
    EXPECT_EQ(script.children[0].key, id(0x407));
    EXPECT_EQ(data_of(script.children[0]), "old script");
    EXPECT_EQ(data_of(script.children[1]), "old script en");
}

TEST(CompilerPe, RejectsWhatIsNotPe32) {
    Bytes pe32_plus = test_pe::build({});
    test_pe::set16(pe32_plus, test_pe::kOptional, 0x20B);
    Bytes no_signature = test_pe::build({});
    no_signature[test_pe::kPeOffset] = 'X';
    Bytes far_header = test_pe::build({});
    test_pe::set32(far_header, 0x3C, 0x7FFFFFF0);
    const std::string text = "MsgBox 1\n";
    const Bytes cases[] = {{}, {'M', 'Z'}, Bytes(text.begin(), text.end()), pe32_plus, no_signature, far_header};
    for (const Bytes& bytes : cases) {
        expect_error([&] { tdwc::embed_script(bytes, "x"); }, "not a PE32 executable");
        expect_error([&] { tdwc::extract_script(bytes); }, "not a PE32 executable");
    }
}

TEST(CompilerPe, RejectsACorruptResourceDirectory) {
    Bytes pe = test_pe::build({.with_resources = true});
    test_pe::set32(pe, 0x400 + 0x14, 0x80000000 | 0xFFF0);  // root entry 0 points past the section
    expect_error([&] { tdwc::embed_script(pe, "x"); }, "corrupt resource section");
}

TEST(CompilerPe, EmbedsIntoAnImageWithoutResources) {
    const Bytes original = test_pe::build({});
    const Bytes pe = tdwc::embed_script(original, "script text");
    expect_sound_layout(pe);
    EXPECT_EQ(test_pe::u16_at(pe, test_pe::kPeOffset + 6), 2u);
    EXPECT_TRUE(std::equal(original.begin() + 0x200, original.end(), pe.begin() + 0x200)) << ".text moved";
    EXPECT_EQ(tdwc::extract_script(pe), "script text");
    const tdwc::ResourceNode root = resources_of(pe);
    ASSERT_EQ(root.children.size(), 1u);
    const auto& script = script_directory(root);
    ASSERT_EQ(script.children.size(), 1u);
    EXPECT_EQ(script.children[0].key, id(0));
}

TEST(CompilerPe, RewritesALastResourceSectionInPlaceAndKeepsTheOverlay) {
    const Bytes overlay = {'O', 'V', 'E', 'R', 'L', 'A', 'Y'};
    const Bytes pe = tdwc::embed_script(test_pe::build({.with_resources = true, .overlay = overlay}), "new script");
    expect_sound_layout(pe);
    EXPECT_EQ(test_pe::u16_at(pe, test_pe::kPeOffset + 6), 2u) << "no section should be added";
    EXPECT_TRUE(std::equal(overlay.begin(), overlay.end(), pe.end() - static_cast<std::ptrdiff_t>(overlay.size())));
    const tdwc::ResourceNode root = resources_of(pe);
    expect_sample_resources(root);
    const auto& script = script_directory(root);
    ASSERT_EQ(script.children.size(), 1u) << "every old language is replaced";
    EXPECT_EQ(script.children[0].key, id(0x407)) << "the first old language is kept";
    EXPECT_EQ(data_of(script.children[0]), "new script");
}

TEST(CompilerPe, AppendsASectionWhenResourcesAreNotLast) {
    const Bytes overlay(1000, 0xAB);
    Bytes original = test_pe::build({.with_resources = true, .section_after_resources = true, .overlay = overlay});
    const std::size_t sections_end = original.size() - overlay.size();
    test_pe::set32(original, test_pe::kPeOffset + 12, static_cast<uint32_t>(sections_end));  // a COFF symbol table
    const std::string big(70000, 'z');  // many file alignment units
    const Bytes pe = tdwc::embed_script(original, big);
    expect_sound_layout(pe);
    EXPECT_EQ(test_pe::u16_at(pe, test_pe::kPeOffset + 6), 4u);
    EXPECT_EQ(test_pe::u32_at(pe, test_pe::kPeOffset + 12), pe.size() - overlay.size()) << "symbol table moves along";
    EXPECT_TRUE(std::equal(original.begin() + 0x200, original.begin() + static_cast<std::ptrdiff_t>(sections_end),
                           pe.begin() + 0x200))
        << "existing sections must stay where they are";
    EXPECT_TRUE(std::equal(overlay.begin(), overlay.end(), pe.end() - static_cast<std::ptrdiff_t>(overlay.size())));
    EXPECT_EQ(test_pe::u32_at(pe, test_pe::kOptional + 96 + 16), 0x4000u);
    expect_sample_resources(resources_of(pe));
    EXPECT_EQ(tdwc::extract_script(pe), big);
}

TEST(CompilerPe, SecondEmbedReplacesTheFirst) {
    const Bytes base = test_pe::build({.with_resources = true, .section_after_resources = true});
    const Bytes once = tdwc::embed_script(base, "first script, rather long");
    const Bytes twice = tdwc::embed_script(once, "second");
    expect_sound_layout(twice);
    EXPECT_EQ(tdwc::extract_script(twice), "second");
    EXPECT_EQ(test_pe::u16_at(twice, test_pe::kPeOffset + 6), 4u) << "the appended section is reused";
    const tdwc::ResourceNode root = resources_of(twice);
    EXPECT_EQ(child(root, id(10)).children.size(), 1u);
    EXPECT_EQ(script_directory(root).children.size(), 1u);
    expect_sample_resources(root);
    EXPECT_EQ(tdwc::embed_script(twice, "second"), twice) << "embedding is deterministic";
}

TEST(CompilerPe, NeedsRoomForANewSectionHeader) {
    const Bytes pe = test_pe::build({.with_resources = true, .section_after_resources = true, .fill_header_slack = true});
    expect_error([&] { tdwc::embed_script(pe, "x"); }, "no room in the PE headers for another section header");
}

TEST(CompilerPe, WritesEntriesInLookupOrder) {
    tdwc::ResourceNode root = tdwc::make_resource_directory({});
    for (uint16_t n : {9, 2, 5}) root.children.push_back(tdwc::make_resource_leaf(id(n), {}));
    for (const char16_t* n : {u"B", u"AB", u"A"}) root.children.push_back(tdwc::make_resource_leaf(name(n), {}));

    const Bytes pe = tdwc::embed_script(test_pe::build({}), "x");  // any image to hold the tree
    tdwc::PeImage image(pe);
    image.replace_resources([&](uint32_t rva) { return tdwc::write_resource_tree(root, rva); });
    const tdwc::ResourceNode back = resources_of(image.file());
    const tdwc::ResourceKey expected[] = {name(u"A"), name(u"AB"), name(u"B"), id(2), id(5), id(9)};
    ASSERT_EQ(back.children.size(), std::size(expected));
    for (std::size_t i = 0; i < back.children.size(); ++i) EXPECT_EQ(back.children[i].key, expected[i]) << i;
}

TEST(CompilerPe, ExtractFindsNothingWithoutAScript) {
    EXPECT_EQ(tdwc::extract_script(test_pe::build({})), std::nullopt);
    Bytes pe = test_pe::build({.with_resources = true});
    pe[0x400 + 0xCE + 2] = 'X';  // rename the script resource
    EXPECT_EQ(tdwc::extract_script(pe), std::nullopt);
}

// ---------------------------------------------------------------- command line

class CompilerCli : public ::testing::Test {
protected:
    int run(std::vector<std::string> args) {
        out.str({}), err.str({});
        std::vector<fs::path> paths;
        for (const std::string& a : args) paths.emplace_back(a);
        return tdwc::run_compiler_cli(paths, out, err);
    }
    std::string at(const std::string& name) const { return (dir.path() / name).string(); }
    // Files in the temp dir other than those named.
    std::vector<std::string> stray_files(std::initializer_list<std::string> known) const {
        std::vector<std::string> stray;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            if (std::find(known.begin(), known.end(), e.path().filename().string()) == known.end())
                stray.push_back(e.path().filename().string());
        return stray;
    }

    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(CompilerCli, HelpAndUsageErrors) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("Usage: tdwc SCRIPT RUNTIME.exe OUTPUT.exe"), std::string::npos);
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out.str(), "tdwc " + tdwc::encode_utf8(tdwc::compiler_version()) + "\n");
    const std::vector<std::string> bad[] = {{}, {"a.tdw"}, {"a", "b"}, {"a", "b", "c", "d"}, {"-o", "x", "y"}, {"--extract"}, {"a", "--extract", "b"}};
    for (const auto& args : bad) {
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err.str().find("tdwc --help"), std::string::npos) << err.str();
    }
}

TEST_F(CompilerCli, CompilesAndExtracts) {
    dir.write("lib.tdw", "libline\n");
    const std::string script = "\xEF\xBB\xBF" "first\n#Include lib.tdw\nlast\n";
    dir.write("s.tdw", script);
    dir.write("runtime.exe", test_pe::build({.with_resources = true}));
    dir.write("out.exe", std::string("old output"));
    ASSERT_EQ(run({at("s.tdw"), at("runtime.exe"), at("out.exe")}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(run({"--extract", at("out.exe")}), 0) << err.str();
    EXPECT_EQ(out.str(), kVersionLine + "first\n; #Include lib.tdw\nlibline\nlast\n");
    EXPECT_EQ(stray_files({"lib.tdw", "s.tdw", "runtime.exe", "out.exe"}), std::vector<std::string>{});
}

TEST_F(CompilerCli, ConvertsAUtf16Script) {
    dir.write("s.tdw", std::string("\xFF\xFE" "x\0\r\0\n\0\x2D\x4E", 10));
    dir.write("runtime.exe", test_pe::build({}));
    ASSERT_EQ(run({at("s.tdw"), at("runtime.exe"), at("out.exe")}), 0) << err.str();
    ASSERT_EQ(run({"--extract", at("out.exe")}), 0) << err.str();
    EXPECT_EQ(out.str(), kVersionLine + "x\r\n\xE4\xB8\xAD");
}

TEST_F(CompilerCli, ReportsEachKindOfFailure) {
    dir.write("s.tdw", std::string("x\n"));
    dir.write("runtime.exe", test_pe::build({}));
    dir.write("text.exe", std::string("not an exe"));
    fs::create_directories(dir.path() / "folder");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{at("nope.tdw"), at("runtime.exe"), at("o.exe")}, "cannot read script \"" + at("nope.tdw") + "\""},
        {{at("folder"), at("runtime.exe"), at("o.exe")}, "cannot read script"},
        {{at("s.tdw"), at("nope.exe"), at("o.exe")}, "cannot read runtime \"" + at("nope.exe") + "\""},
        {{at("s.tdw"), at("text.exe"), at("o.exe")}, at("text.exe") + ": not a PE32 executable"},
        {{at("s.tdw"), at("runtime.exe"), at("no/such/dir/o.exe")}, "cannot write \"" + at("no/such/dir/o.exe") + "\""},
        {{at("s.tdw"), at("runtime.exe"), at("folder")}, "cannot write \"" + at("folder") + "\""},
        {{"--extract", at("runtime.exe")}, at("runtime.exe") + ": no embedded script"},
        {{"--extract", at("text.exe")}, "not a PE32 executable"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 1) << c.message;
        EXPECT_EQ(err.str().rfind("tdwc: error: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(stray_files({"s.tdw", "runtime.exe", "text.exe", "folder"}), std::vector<std::string>{})
        << "no output or temporary file may be left behind";
}

}  // namespace
