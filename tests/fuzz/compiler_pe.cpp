// The script compiler on arbitrary runtime files: the PE reader, the resource tree reader
// and writer, embedding and extracting. Any input may be refused with a CompileError; an
// input that is accepted must give an image that reads back with exactly the script put in.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compile_error.h"
#include "fuzz_check.h"
#include "pe_image.h"
#include "resource_tree.h"
#include "script_resource.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The script's length follows the input's so that resource layouts of every size (and
// every alignment remainder) are tried.
std::string ScriptFor(std::size_t size) {
    std::string script = "; fuzz\n";
    script.append(size % 61, 'x');
    return script;
}

// Reading the tree and laying it out again, where the image has one.
void ReadAndRewriteTree(const Bytes& file) {
    try {
        tdwc::PeImage image(file);
        tdwc::DataDirectory dir = image.data_directory(tdwc::kResourceDirectoryIndex);
        if (dir.rva == 0) return;
        tdwc::ResourceNode root = tdwc::read_resource_tree(image, dir.rva);
        Bytes laid = tdwc::write_resource_tree(root, dir.rva);
        // The layout is deterministic: writing the same tree again gives the same bytes.
        FUZZ_CHECK(tdwc::write_resource_tree(root, dir.rva) == laid);
    } catch (const tdwc::CompileError&) {
    }
}

// Embeds `script`; when that succeeds the result must be a PE32 image carrying it.
std::optional<Bytes> EmbedAndCheck(const Bytes& file, const std::string& script) {
    Bytes out;
    try {
        out = tdwc::embed_script(file, script);
    } catch (const tdwc::CompileError&) {
        return std::nullopt;
    }
    std::optional<std::string> back;
    try {
        tdwc::PeImage reread(out);
        back = tdwc::extract_script(out);
    } catch (const tdwc::CompileError& e) {
        std::fprintf(stderr, "embedded image refused: %s\n", e.what());
        FUZZ_CHECK(!"an embedded image reads back");
    }
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == script);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Bytes file(data, data + size);
    try {
        (void)tdwc::extract_script(file);
    } catch (const tdwc::CompileError&) {
    }
    ReadAndRewriteTree(file);
    std::string script = ScriptFor(size);
    if (std::optional<Bytes> once = EmbedAndCheck(file, script)) {
        // A compiled program can be compiled again: the second script replaces the first.
        std::optional<Bytes> twice = EmbedAndCheck(*once, script + "again");
        FUZZ_CHECK(twice.has_value());
    }
    return 0;
}
