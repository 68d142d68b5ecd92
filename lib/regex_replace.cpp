#include "lib/regex_replace.h"
#include <pcre.h>
#include "lib/regex_utf16.h"

namespace tdw::regex {

namespace {

constexpr size_t kMaxBraced = 32;  // characters allowed between "${" and "}"

bool IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }

CaseConversion ConversionOf(char16_t c) {
    switch (c) {
    case u'U': return CaseConversion::Upper;
    case u'L': return CaseConversion::Lower;
    case u'T': return CaseConversion::Title;
    default: return CaseConversion::None;
    }
}

}  // namespace

void ReplacementTemplate::AddLiteral(StringView text) {
    if (text.empty()) return;
    if (!pieces_.empty() && pieces_.back().group < 0 && pieces_.back().name.empty() &&
        pieces_.back().literalStart + pieces_.back().literalLength == literals_.size()) {
        pieces_.back().literalLength += text.size();
    } else {
        Piece p;
        p.literalStart = literals_.size();
        p.literalLength = text.size();
        pieces_.push_back(std::move(p));
    }
    literals_.append(text);
}

ReplacementTemplate::ReplacementTemplate(StringView r, const CompiledPattern& pattern) : pattern_(pattern) {
    size_t i = 0, runStart = 0;
    while (i < r.size()) {
        if (r[i] != u'$') {
            ++i;
            continue;
        }
        AddLiteral(r.substr(runStart, i - runStart));
        size_t j = i + 1;
        if (j < r.size() && r[j] == u'$') {  // "$$": one literal dollar sign
            AddLiteral(u"$");
            i = runStart = j + 1;
            continue;
        }
        Piece ref;
        if (j < r.size() && ConversionOf(r[j]) != CaseConversion::None && j + 1 < r.size() &&
            (IsDigitChar(r[j + 1]) || r[j + 1] == u'{')) {
            ref.conversion = ConversionOf(r[j]);
            ++j;
        }
        bool isRef = false;
        if (j < r.size() && IsDigitChar(r[j])) {
            ref.group = r[j] - u'0';
            j += 1;
            isRef = true;
        } else if (j < r.size() && r[j] == u'{') {
            size_t close = r.find(u'}', j + 1);
            if (close != StringView::npos && close - (j + 1) <= kMaxBraced) {
                StringView inner = r.substr(j + 1, close - (j + 1));
                bool numeric = !inner.empty();
                for (char16_t c : inner) numeric = numeric && IsDigitChar(c);
                if (numeric) {
                    // Any number past the last group simply refers to a group that did not match.
                    int n = 0;
                    for (char16_t c : inner) n = n > 100000 ? n : n * 10 + (c - u'0');
                    ref.group = n;
                    isRef = true;
                } else if (pattern.GroupNumber(inner, nullptr) >= 0) {
                    ref.name = String(inner);
                    isRef = true;
                }
                if (isRef) j = close + 1;
            }
        }
        if (!isRef) {  // "$" followed by anything else stands for itself
            AddLiteral(u"$");
            i = runStart = i + 1;
            continue;
        }
        pieces_.push_back(std::move(ref));
        i = runStart = j;
    }
    AddLiteral(r.substr(runStart));
}

void ReplacementTemplate::Expand(String& out, StringView subject, const int* ovector) const {
    for (const Piece& p : pieces_) {
        int g = p.group;
        if (!p.name.empty()) g = pattern_.GroupNumber(p.name, ovector);
        else if (g < 0) {
            out.append(literals_, p.literalStart, p.literalLength);
            continue;
        }
        if (g < 0 || g > pattern_.groupCount()) continue;
        int start = ovector[2 * g], end = ovector[2 * g + 1];
        if (start < 0 || end < start) continue;  // the group did not take part
        AppendConverted(out, subject.substr(size_t(start), size_t(end - start)), p.conversion);
    }
}

int CheckSubject(StringView subject, int startOffset) {
    if (startOffset < 0 || size_t(startOffset) > subject.size()) return 0;  // the engine refuses it
    if (FindLoneSurrogate(subject) != StringView::npos) return PCRE_ERROR_BADUTF16;
    if (SplitsSurrogatePair(subject, size_t(startOffset))) return PCRE_ERROR_BADUTF16_OFFSET;
    return 0;
}

int ReplaceMatches(const CompiledPattern& pattern, StringView subject, StringView replacement, int startOffset,
                   int64_t limit, CalloutHandler* handler, String& out, int64_t& count, bool subjectChecked) {
    count = 0;
    out.clear();
    if (!subjectChecked) {
        if (int bad = CheckSubject(subject, startOffset)) return bad;
    }
    if (limit == 0) return 0;

    ReplacementTemplate tmpl(replacement, pattern);
    int pairs = pattern.groupCount() + 1;
    std::vector<int> ovector(size_t(pairs) * 3);
    size_t copied = 0;  // subject text before this offset is already in `out`
    int offset = startOffset;
    int options = 0;
    for (;;) {
        int rc = Exec(pattern, subject, offset, options, ovector.data(), int(ovector.size()), handler, nullptr);
        if (rc == PCRE_ERROR_NOMATCH) break;
        if (rc < 0) return rc;
        // \K can report a start before the search offset or after the end; keep the spans sane.
        size_t start = size_t(ovector[0]) < copied ? copied : size_t(ovector[0]);
        size_t end = size_t(ovector[1]) < start ? start : size_t(ovector[1]);
        if (end == size_t(offset) && (options & PCRE_NOTEMPTY_ATSTART)) {
            // The engine gave the empty match at this offset again: step over one character.
            if (size_t(offset) >= subject.size()) break;
            offset += int(CharLengthAt(subject, size_t(offset)));
            options = 0;
            continue;
        }
        if (count == 0) out.reserve(subject.size() + subject.size() / 8 + 16);
        out.append(subject, copied, start - copied);
        tmpl.Expand(out, subject, ovector.data());
        copied = end;
        ++count;
        if (limit > 0 && count >= limit) break;
        // After an empty match the next attempt may not be empty at the same place; the
        // engine then moves on by whole characters (never between the halves of a pair).
        options = end == start ? PCRE_NOTEMPTY_ATSTART : 0;
        offset = int(end);
        if (end == start && end >= subject.size()) break;
    }
    if (count > 0) out.append(subject, copied, subject.size() - copied);
    return 0;
}

}  // namespace tdw::regex
