// Reading and writing the PE resource directory format.
#include "resource_tree.h"

#include <algorithm>
#include <unordered_map>

#include "byte_io.h"
#include "compile_error.h"
#include "pe_image.h"

namespace tdwc {

namespace {

constexpr const char* kCorrupt = "corrupt resource section";
constexpr uint32_t kHighBit = 0x80000000;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr int kMaxDepth = 16;  // real trees have 3 levels
constexpr std::size_t kMaxNodes = 1 << 20;
constexpr uint64_t kMaxTotalData = 1u << 30;  // guards against entries that share data in a crafted file

class TreeReader {
public:
    TreeReader(const PeImage& image, uint32_t root_rva)
        : image_(image), section_(image.bytes_from_rva(root_rva, kCorrupt), kCorrupt) {}

    void read_directory(uint32_t offset, int depth, ResourceNode& dir) {
        if (depth > kMaxDepth || ++node_count_ > kMaxNodes) throw CompileError(kCorrupt);
        dir.characteristics = section_.u32(offset);
        dir.time_stamp = section_.u32(offset + 4);
        dir.major_version = section_.u16(offset + 8);
        dir.minor_version = section_.u16(offset + 10);
        const std::size_t count = std::size_t{section_.u16(offset + 12)} + section_.u16(offset + 14);
        section_.require(offset + kDirectoryHeaderSize, count * kEntrySize);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = offset + kDirectoryHeaderSize + i * kEntrySize;
            const uint32_t name_field = section_.u32(entry);
            const uint32_t target = section_.u32(entry + 4);
            ResourceNode child;
            child.key = (name_field & kHighBit) ? ResourceKey::from_name(read_name(name_field & ~kHighBit))
                                                : ResourceKey::from_id(static_cast<uint16_t>(name_field));
            if (target & kHighBit) {
                child.is_directory = true;
                read_directory(target & ~kHighBit, depth + 1, child);
            } else {
                child.is_directory = false;
                read_leaf(target, child);
            }
            dir.children.push_back(std::move(child));
        }
    }

private:
    std::u16string read_name(uint32_t offset) const {
        const uint16_t length = section_.u16(offset);
        section_.require(offset + 2, std::size_t{length} * 2);
        std::u16string name(length, u'\0');
        for (std::size_t i = 0; i < length; ++i) name[i] = static_cast<char16_t>(section_.u16(offset + 2 + 2 * i));
        return name;
    }

    void read_leaf(uint32_t offset, ResourceNode& leaf) {
        if (++node_count_ > kMaxNodes) throw CompileError(kCorrupt);
        const uint32_t rva = section_.u32(offset);
        const uint32_t size = section_.u32(offset + 4);
        leaf.code_page = section_.u32(offset + 8);
        leaf.reserved = section_.u32(offset + 12);
        total_data_ += size;
        if (total_data_ > kMaxTotalData) throw CompileError(kCorrupt);
        const std::span<const uint8_t> bytes = image_.bytes_at_rva(rva, size, kCorrupt);
        leaf.data.assign(bytes.begin(), bytes.end());
    }

    const PeImage& image_;
    ByteReader section_;
    std::size_t node_count_ = 0;
    uint64_t total_data_ = 0;
};

// Offsets of every piece of the output, computed before anything is written.
struct Layout {
    std::vector<const ResourceNode*> directories;  // breadth-first, root first
    std::unordered_map<const ResourceNode*, std::vector<const ResourceNode*>> ordered_children;
    std::unordered_map<const ResourceNode*, uint32_t> directory_offset, name_offset, entry_offset, data_offset;
    uint64_t size = 0;
};

uint32_t checked_offset(uint64_t value) {
    if (value >= kHighBit) throw CompileError("resource data too large for a PE32 image");
    return static_cast<uint32_t>(value);
}

Layout plan_layout(const ResourceNode& root) {
    Layout layout;
    layout.directories.push_back(&root);
    for (std::size_t i = 0; i < layout.directories.size(); ++i) {
        const ResourceNode* dir = layout.directories[i];
        std::vector<const ResourceNode*> ordered;
        for (const ResourceNode& child : dir->children) ordered.push_back(&child);
        std::stable_sort(ordered.begin(), ordered.end(), [](const ResourceNode* a, const ResourceNode* b) {
            return resource_key_less(a->key, b->key);
        });
        if (ordered.size() > 0xFFFF) throw CompileError("too many entries in one resource directory");
        for (const ResourceNode* child : ordered) {
            if (child->key.name && child->key.name->size() > 0xFFFF) throw CompileError("resource name too long");
            if (child->is_directory) layout.directories.push_back(child);
        }
        layout.directory_offset[dir] = checked_offset(layout.size);
        layout.size += kDirectoryHeaderSize + kEntrySize * ordered.size();
        layout.ordered_children[dir] = std::move(ordered);
    }
    std::vector<const ResourceNode*> leaves;
    for (const ResourceNode* dir : layout.directories) {
        for (const ResourceNode* child : layout.ordered_children[dir]) {
            if (child->key.name) {
                layout.name_offset[child] = checked_offset(layout.size);
                layout.size += 2 + 2 * child->key.name->size();
            }
            if (!child->is_directory) leaves.push_back(child);
        }
    }
    layout.size = align_up(layout.size, 4);
    for (const ResourceNode* leaf : leaves) {
        layout.entry_offset[leaf] = checked_offset(layout.size);
        layout.size += kDataEntrySize;
    }
    for (const ResourceNode* leaf : leaves) {
        layout.size = align_up(layout.size, 8);
        layout.data_offset[leaf] = checked_offset(layout.size);
        layout.size += leaf->data.size();
    }
    checked_offset(layout.size);
    return layout;
}

}  // namespace

bool resource_key_less(const ResourceKey& a, const ResourceKey& b) {
    if (a.name.has_value() != b.name.has_value()) return a.name.has_value();
    if (a.name) return *a.name < *b.name;
    return a.id < b.id;
}

ResourceNode* ResourceNode::find_child(const ResourceKey& k) {
    auto it = std::find_if(children.begin(), children.end(), [&](const ResourceNode& c) { return c.key == k; });
    return it == children.end() ? nullptr : &*it;
}

const ResourceNode* ResourceNode::find_child(const ResourceKey& k) const {
    return const_cast<ResourceNode*>(this)->find_child(k);
}

ResourceNode make_resource_directory(ResourceKey key) {
    ResourceNode node;
    node.key = std::move(key);
    return node;
}

ResourceNode make_resource_leaf(ResourceKey key, std::vector<uint8_t> data) {
    ResourceNode node;
    node.key = std::move(key);
    node.is_directory = false;
    node.data = std::move(data);
    return node;
}

ResourceNode read_resource_tree(const PeImage& image, uint32_t root_rva) {
    ResourceNode root;
    TreeReader(image, root_rva).read_directory(0, 0, root);
    return root;
}

std::vector<uint8_t> write_resource_tree(const ResourceNode& root, uint32_t base_rva) {
    if (!root.is_directory) throw CompileError("the resource root must be a directory");
    Layout layout = plan_layout(root);
    if (uint64_t{base_rva} + layout.size > 0xFFFFFFFFu) throw CompileError("resource data too large for a PE32 image");
    std::vector<uint8_t> out(static_cast<std::size_t>(layout.size), 0);

    for (const ResourceNode* dir : layout.directories) {
        const std::vector<const ResourceNode*>& ordered = layout.ordered_children[dir];
        const uint32_t at = layout.directory_offset[dir];
        const auto named = std::count_if(ordered.begin(), ordered.end(), [](auto* c) { return c->key.name.has_value(); });
        put_u32(out, at, dir->characteristics);
        put_u32(out, at + 4, dir->time_stamp);
        put_u16(out, at + 8, dir->major_version);
        put_u16(out, at + 10, dir->minor_version);
        put_u16(out, at + 12, static_cast<uint16_t>(named));
        put_u16(out, at + 14, static_cast<uint16_t>(ordered.size() - static_cast<std::size_t>(named)));
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            const ResourceNode* child = ordered[i];
            const std::size_t entry = at + kDirectoryHeaderSize + i * kEntrySize;
            put_u32(out, entry, child->key.name ? (layout.name_offset[child] | kHighBit) : child->key.id);
            put_u32(out, entry + 4,
                    child->is_directory ? (layout.directory_offset[child] | kHighBit) : layout.entry_offset[child]);
            if (child->key.name) {
                const std::u16string& name = *child->key.name;
                const uint32_t name_at = layout.name_offset[child];
                put_u16(out, name_at, static_cast<uint16_t>(name.size()));
                for (std::size_t k = 0; k < name.size(); ++k) put_u16(out, name_at + 2 + 2 * k, name[k]);
            }
            if (!child->is_directory) {
                const uint32_t entry_at = layout.entry_offset[child];
                const uint32_t data_at = layout.data_offset[child];
                put_u32(out, entry_at, base_rva + data_at);
                put_u32(out, entry_at + 4, static_cast<uint32_t>(child->data.size()));
                put_u32(out, entry_at + 8, child->code_page);
                put_u32(out, entry_at + 12, child->reserved);
                std::copy(child->data.begin(), child->data.end(), out.begin() + data_at);
            }
        }
    }
    return out;
}

}  // namespace tdwc
