// The PE resource directory as a plain tree: read it from an image, edit it,
// and lay it out again as the bytes of a resource section.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tdwc {

class PeImage;

inline constexpr uint16_t kResourceTypeRcData = 10;

// A directory entry's key: a 16-bit ID or a UTF-16 name (stored upper-case by
// resource compilers, since lookups upper-case the name they search for).
struct ResourceKey {
    std::optional<std::u16string> name;
    uint16_t id = 0;

    static ResourceKey from_id(uint16_t id) { return {std::nullopt, id}; }
    static ResourceKey from_name(std::u16string name) { return {std::move(name), 0}; }
    bool operator==(const ResourceKey&) const = default;
};

// Windows looks keys up by binary search: named entries first, ordered by
// code unit (a prefix before its extensions), then IDs in ascending order.
bool resource_key_less(const ResourceKey& a, const ResourceKey& b);

struct ResourceNode {
    ResourceKey key;  // meaningless for the root
    bool is_directory = true;
    // Directory table header fields, kept so that a rebuilt tree changes nothing else.
    uint32_t characteristics = 0;
    uint32_t time_stamp = 0;
    uint16_t major_version = 0;
    uint16_t minor_version = 0;
    std::vector<ResourceNode> children;  // directories only
    // Leaves only.
    std::vector<uint8_t> data;
    uint32_t code_page = 0;
    uint32_t reserved = 0;

    ResourceNode* find_child(const ResourceKey& k);
    const ResourceNode* find_child(const ResourceKey& k) const;
};

ResourceNode make_resource_directory(ResourceKey key);
ResourceNode make_resource_leaf(ResourceKey key, std::vector<uint8_t> data);

// Reads the tree whose root directory is at `root_rva`. The data of every
// leaf is copied out of the image. Throws CompileError("corrupt resource
// section") on offsets out of range, loops or absurd nesting.
ResourceNode read_resource_tree(const PeImage& image, uint32_t root_rva);

// Lays the tree out for a section placed at `base_rva`: directory tables,
// then names, then data entries, then each leaf's data aligned to 8 bytes.
// Entries are written in lookup order whatever their order in `children`.
std::vector<uint8_t> write_resource_tree(const ResourceNode& root, uint32_t base_rva);

}  // namespace tdwc
