// Putting the script into an executable's resources and reading it back.
#include "script_resource.h"

#include <algorithm>

#include "compile_error.h"
#include "pe_image.h"
#include "resource_tree.h"

namespace tdwc {

namespace {

constexpr const char* kCorrupt = "corrupt resource section";

ResourceNode read_resources(const PeImage& image) {
    const DataDirectory directory = image.data_directory(kResourceDirectoryIndex);
    if (directory.rva == 0 || directory.size == 0) return make_resource_directory({});
    return read_resource_tree(image, directory.rva);
}

ResourceKey script_key() { return ResourceKey::from_name(std::u16string(kScriptResourceName)); }

// Language of the first language entry under a name directory.
uint16_t first_language(const ResourceNode& name_directory) {
    if (!name_directory.is_directory || name_directory.children.empty()) return 0;
    const ResourceNode& first = name_directory.children.front();
    return first.key.name ? 0 : first.key.id;
}

}  // namespace

std::vector<uint8_t> embed_script(std::vector<uint8_t> exe, std::string_view script) {
    PeImage image(std::move(exe));
    ResourceNode root = read_resources(image);

    ResourceNode* rcdata = root.find_child(ResourceKey::from_id(kResourceTypeRcData));
    if (!rcdata) {
        root.children.push_back(make_resource_directory(ResourceKey::from_id(kResourceTypeRcData)));
        rcdata = &root.children.back();
    }
    if (!rcdata->is_directory) throw CompileError(kCorrupt);

    uint16_t language = 0;
    if (const ResourceNode* old = rcdata->find_child(script_key())) language = first_language(*old);
    std::erase_if(rcdata->children, [](const ResourceNode& n) { return n.key == script_key(); });

    ResourceNode name_directory = make_resource_directory(script_key());
    name_directory.children.push_back(
        make_resource_leaf(ResourceKey::from_id(language), std::vector<uint8_t>(script.begin(), script.end())));
    rcdata->children.push_back(std::move(name_directory));

    image.replace_resources([&](uint32_t rva) { return write_resource_tree(root, rva); });
    return image.file();
}

std::optional<std::string> extract_script(std::vector<uint8_t> exe) {
    const PeImage image(std::move(exe));
    const ResourceNode root = read_resources(image);
    const ResourceNode* rcdata = root.find_child(ResourceKey::from_id(kResourceTypeRcData));
    const ResourceNode* entry = rcdata ? rcdata->find_child(script_key()) : nullptr;
    while (entry && entry->is_directory) entry = entry->children.empty() ? nullptr : &entry->children.front();
    if (!entry) return std::nullopt;
    return std::string(entry->data.begin(), entry->data.end());
}

}  // namespace tdwc
