/*
 * Cuts a private copy of a string into fields, one per Next call: by CSV rules, by delimiter
 * characters, or into single characters when there are no delimiters. pos_ is where the next field
 * starts. In the CSV and delimiter modes the last field sets done_ but is still returned, so the
 * end shows on the following call. field_ is a view into input_ or csvField_ and must not outlive
 * the loop object.
 */
#include "lib/loop_parse.h"

namespace tdw {

namespace {
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsCsvWord(StringView s) {
    // Setting bit 0x20 turns an ASCII capital into its small letter: "C" is 0x43 and becomes 0x63.
    return s.size() == 3 && (s[0] | 0x20) == 'c' && (s[1] | 0x20) == 's' && (s[2] | 0x20) == 'v';
}
}  // namespace

ParseLoop::ParseLoop(StringView input, StringView delimiters, StringView omitChars)
    : input_(input),
      delimiters_(delimiters.substr(0, kMaxListChars)),
      omit_(omitChars.substr(0, kMaxListChars)),
      csv_(IsCsvWord(delimiters)),
      done_(input.empty()) {}

StringView ParseLoop::Trim(StringView s) const {
    while (!s.empty() && IsOmitted(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsOmitted(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseLoop::Next() {
    if (done_) return false;
    if (csv_) return NextCsv();
    if (delimiters_.empty()) return NextCharacter();
    return NextDelimited();
}

bool ParseLoop::NextCharacter() {
    while (pos_ < input_.size() && IsOmitted(input_[pos_])) ++pos_;
    // Input made up only of omitted characters ends here without a single field.
    if (pos_ >= input_.size()) {
        done_ = true;
        return false;
    }
    // A surrogate pair is one character.
    size_t len = IsHighSurrogate(input_[pos_]) && pos_ + 1 < input_.size() && IsLowSurrogate(input_[pos_ + 1]) ? 2 : 1;
    field_ = StringView(input_).substr(pos_, len);
    pos_ += len;
    return true;
}

bool ParseLoop::NextDelimited() {
    size_t end = pos_;
    while (end < input_.size() && !IsDelimiter(input_[end])) ++end;
    field_ = Trim(StringView(input_).substr(pos_, end - pos_));
    if (end >= input_.size()) done_ = true;  // no delimiter after this field: it was the last
    // Steps over the delimiter. With "a," the second call starts at 2, the input's size, and
    // returns an empty last field.
    pos_ = end + 1;
    return true;
}

bool ParseLoop::NextCsv() {
    StringView in(input_);
    // The skip stops at a quote or comma even if the omit list holds it, so quoted and empty
    // fields are still recognised.
    size_t i = pos_;
    while (i < in.size() && IsOmitted(in[i]) && in[i] != u'"' && in[i] != u',') ++i;
    csvField_.clear();
    if (i < in.size() && in[i] == u'"') {
        // Quoted: runs to the next lone double quote; a doubled one stands for itself.
        ++i;
        // Commas and omitted characters inside the quotes are kept as they are. A quote that is
        // never closed takes in the rest of the input.
        while (i < in.size()) {
            if (in[i] == u'"') {
                if (i + 1 < in.size() && in[i + 1] == u'"') {
                    csvField_.push_back(u'"');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            csvField_.push_back(in[i++]);
        }
        // Anything between the closing quote and the comma is kept, trimmed.
        size_t end = i;
        while (end < in.size() && in[end] != u',') ++end;
        csvField_.append(Trim(in.substr(i, end - i)));
        i = end;
    } else {
        size_t end = i;
        while (end < in.size() && in[end] != u',') ++end;
        csvField_.append(Trim(in.substr(i, end - i)));
        i = end;
    }
    // The view lasts only until the next call, which clears csvField_.
    field_ = csvField_;
    if (i >= in.size()) done_ = true;
    pos_ = i + 1;
    return true;
}

}  // namespace tdw
