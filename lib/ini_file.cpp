/*
 * Keeps an INI file as a flat list of text lines and answers each query by scanning that list
 * again, so there is no index to keep in step with edits. Load decodes the bytes and splits them
 * into lines_; lookups use FindSection for a line range and FindKey to search it; edits insert,
 * replace or erase lines in place. Edits reach the disk only through Save, which writes in the
 * encoding that Load recorded in codePage_ and bom_. Line indices from the finders hold only until
 * the next edit.
 */
#include "lib/ini_file.h"
#include "lib/text_codec.h"
#include "platform/fs_errors.h"
#include "platform/fs_file.h"

namespace tdw::lib {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

StringView Trim(StringView s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds only A-Z by adding 32, so "K" (75) equals "k" (107) while accented letters must match
// exactly. Neither name is trimmed here; callers do that first.
bool SameName(StringView a, StringView b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char16_t(x + 32);
        if (y >= 'A' && y <= 'Z') y = char16_t(y + 32);
        if (x != y) return false;
    }
    return true;
}

// The name of a "[section]" line, or nothing.
std::optional<StringView> SectionHeader(StringView line) {
    StringView t = Trim(line);
    if (t.size() < 2 || t.front() != u'[') return std::nullopt;
    size_t close = t.find(u']');
    if (close == StringView::npos) return std::nullopt;
    // Text after the first "]" is ignored: "[ a ] x" names "a". "[]" gives an empty name, which
    // still counts as a header and ends the section before it.
    return Trim(t.substr(1, close - 1));
}

bool IsComment(StringView line) {
    StringView t = Trim(line);
    return t.empty() || t.front() == u';';
}

// Splits "key=value"; false for lines without "=".
bool SplitKey(StringView line, StringView& key, StringView& value) {
    // Tested before looking for "=", or "; a=1" would be read as a key named "; a".
    if (IsComment(line)) return false;
    // Only the first "=" splits the line: "u=a=b" has the key "u" and the value "a=b".
    size_t eq = line.find(u'=');
    if (eq == StringView::npos) return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

}  // namespace

uint32_t IniDocument::Load(StringView path) {
    // All state is reset before opening, so an object used again for a missing file keeps neither
    // old lines nor the old encoding.
    lines_.clear();
    exists_ = false;
    codePage_ = codec::kCodePageUtf16;
    bom_ = true;
    platform::FileHandle file;
    platform::FileOpenOptions options;
    if (uint32_t err = file.Open(path, options)) {
        return err == platform::kErrorFileNotFound || err == platform::kErrorPathNotFound ? 0 : err;
    }
    exists_ = true;
    int64_t size = 0;
    if (!file.Size(size)) return file.lastError();
    std::string bytes(size_t(size), '\0');
    size_t got = 0;
    if (!file.ReadFull(bytes.data(), bytes.size(), got)) return file.lastError();
    // Only the bytes really read are decoded, should the read give fewer than the reported size.
    bytes.resize(got);
    auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    codec::Bom bom = codec::DetectBom(data, bytes.size());
    size_t skip = codec::BomSize(bom);
    codePage_ = bom == codec::Bom::None ? codec::kCodePageAnsi : codec::BomCodePage(bom);
    bom_ = bom != codec::Bom::None;
    String text;
    codec::AppendDecoded(codec::ResolveCodePage(codePage_), data + skip, bytes.size() - skip, text);
    size_t start = 0;
    // A final line break adds no empty line, since start then equals the text size: "a\r\n" gives
    // just "a".
    while (start < text.size()) {
        size_t nl = text.find_first_of(u"\r\n", start);
        if (nl == String::npos) {
            lines_.emplace_back(text.substr(start));
            break;
        }
        lines_.emplace_back(text.substr(start, nl - start));
        // CR LF counts as one break: in "a\r\nb" nl is 1 and start becomes 3. A lone CR or LF
        // moves on by one.
        start = nl + (text[nl] == u'\r' && nl + 1 < text.size() && text[nl + 1] == u'\n' ? 2 : 1);
    }
    return 0;
}

uint32_t IniDocument::Save(StringView path) {
    String text;
    // The last line gets a break too, so a file that ended without one gains it on saving.
    for (const String& line : lines_) {
        text += line;
        text += u"\r\n";
    }
    std::string bytes;
    if (bom_) bytes = codePage_ == codec::kCodePageUtf16 ? "\xFF\xFE" : "\xEF\xBB\xBF";
    codec::AppendEncoded(codec::ResolveCodePage(codePage_), text, bytes);
    platform::FileHandle file;
    platform::FileOpenOptions options;
    options.access = platform::FileAccess::Write;
    options.creation = platform::FileCreation::CreateAlways;
    options.share = platform::kShareRead;
    if (uint32_t err = file.Open(path, options)) return err;
    size_t written = 0;
    if (!file.Write(bytes.data(), bytes.size(), written)) return file.lastError();
    // Closed explicitly so that an error on closing still reaches the caller, and before exists_
    // is set.
    if (!file.Close()) return file.lastError();
    exists_ = true;
    return 0;
}

// The body runs to the next header or the end of the document, including blank lines before that
// header. For "[a]", "x=1", "[b]", section "a" gives header 0, begin 1, end 2. On false the three
// outputs are left unset.
bool IniDocument::FindSection(StringView section, size_t& header, size_t& begin, size_t& end) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionHeader(lines_[i]);
        if (!name || !SameName(*name, Trim(section))) continue;
        header = i;
        begin = i + 1;
        end = begin;
        while (end < lines_.size() && !SectionHeader(lines_[end])) ++end;
        return true;
    }
    return false;
}

std::optional<size_t> IniDocument::FindKey(size_t begin, size_t end, StringView key) const {
    for (size_t i = begin; i < end; ++i) {
        StringView k, v;
        if (SplitKey(lines_[i], k, v) && SameName(k, Trim(key))) return i;
    }
    return std::nullopt;
}

// Steps back over trailing blank lines, so that new lines go right after the last real one and the
// gap before the next section stays. Comments count as content; an all-blank range gives begin.
size_t IniDocument::EndOfContent(size_t begin, size_t end) const {
    while (end > begin && Trim(lines_[end - 1]).empty()) --end;
    return end;
}

std::optional<String> IniDocument::Get(StringView section, StringView key) const {
    size_t header, begin, end;
    if (!FindSection(section, header, begin, end)) return std::nullopt;
    auto at = FindKey(begin, end, key);
    if (!at) return std::nullopt;
    StringView k, v;
    SplitKey(lines_[*at], k, v);
    // The size test keeps a single quote character from serving as both ends. Blanks were trimmed
    // before this, so those inside the quotes survive, and a value of two quotes gives an empty
    // string, which differs from a missing key.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return String(v);
}

std::vector<String> IniDocument::SectionNames() const {
    std::vector<String> names;
    // Names come in file order, and a section that appears twice is listed twice although lookups
    // reach only the first.
    for (const String& line : lines_) {
        if (auto name = SectionHeader(line)) names.emplace_back(*name);
    }
    return names;
}

std::optional<std::vector<String>> IniDocument::SectionLines(StringView section) const {
    size_t header, begin, end;
    if (!FindSection(section, header, begin, end)) return std::nullopt;
    std::vector<String> out;
    for (size_t i = begin; i < end; ++i) {
        StringView k, v;
        // Lines are returned as written apart from the outer blanks, so values keep their quotes,
        // unlike in Get.
        if (SplitKey(lines_[i], k, v)) out.emplace_back(Trim(lines_[i]));
    }
    return out;
}

void IniDocument::Set(StringView section, StringView key, StringView value) {
    String line = String(Trim(key)) + u"=" + String(value);
    size_t header, begin, end;
    if (!FindSection(section, header, begin, end)) {
        // Separates a new section from earlier text with one blank line, unless the document is
        // empty or already ends with one.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back(u"[" + String(Trim(section)) + u"]");
        lines_.push_back(std::move(line));
        return;
    }
    if (auto at = FindKey(begin, end, key)) {
        // The whole line is rebuilt, so the key takes on the caller's spelling and any blanks
        // around "=" go.
        lines_[*at] = std::move(line);
        return;
    }
    // With "[a]", "x=1", "", "[b]" the range is 1 to 3 and the content ends at 2, so the new line
    // lands before the blank one.
    lines_.insert(lines_.begin() + long(EndOfContent(begin, end)), std::move(line));
}

void IniDocument::ReplaceSection(StringView section, const std::vector<String>& lines) {
    size_t header, begin, end;
    if (!FindSection(section, header, begin, end)) {
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back(u"[" + String(Trim(section)) + u"]");
        lines_.insert(lines_.end(), lines.begin(), lines.end());
        return;
    }
    size_t contentEnd = EndOfContent(begin, end);
    // The header and the trailing blank lines stay, but comments inside the section go with its
    // keys. Nothing before begin moves, so that index is still right for the insert.
    lines_.erase(lines_.begin() + long(begin), lines_.begin() + long(contentEnd));
    lines_.insert(lines_.begin() + long(begin), lines.begin(), lines.end());
}

bool IniDocument::DeleteKey(StringView section, StringView key) {
    size_t header, begin, end;
    if (!FindSection(section, header, begin, end)) return false;
    auto at = FindKey(begin, end, key);
    if (!at) return false;
    // Removes the first match only; a later duplicate in the same section is then the one Get
    // finds.
    lines_.erase(lines_.begin() + long(*at));
    return true;
}

bool IniDocument::DeleteSection(StringView section) {
    size_t header, begin, end;
    if (!FindSection(section, header, begin, end)) return false;
    lines_.erase(lines_.begin() + long(header), lines_.begin() + long(end));
    return true;
}

}  // namespace tdw::lib
