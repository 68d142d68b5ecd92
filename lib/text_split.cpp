/*
 * Cuts a text into trimmed pieces and returns them to scripts as an Array. FnStrSplit gathers the
 * delimiters into owned strings, and SplitText scans the text once from left to right, either
 * character by character or from delimiter to delimiter.
 */
#include "lib/text_split.h"
#include "lib/arg_values.h"
#include "objects/array.h"

namespace tdw::lib {

namespace {
StringView TrimSet(StringView s, StringView omit) {
    size_t b = 0, e = s.size();
    while (b < e && omit.find(s[b]) != StringView::npos) ++b;
    while (e > b && omit.find(s[e - 1]) != StringView::npos) --e;
    return s.substr(b, e - b);
}

// Length of the delimiter that matches at `at`, or 0.
size_t DelimiterAt(StringView text, size_t at, const std::vector<String>& delimiters) {
    for (const String& d : delimiters)
        if (!d.empty() && text.substr(at, d.size()) == d) return d.size();
    return 0;
}
}  // namespace

std::vector<String> SplitText(StringView text, const std::vector<String>& delimiters, StringView omit,
                              int64_t maxParts) {
    std::vector<String> pieces;
    bool anyDelimiter = false;
    // A list holding only empty strings counts as having no delimiters.
    for (const String& d : delimiters) anyDelimiter |= !d.empty();
    // True when one piece is left to fill, which then takes the rest. With maxParts 2, "a,b,c"
    // gives "a" and "b,c"; with 1 it is true from the start.
    auto full = [&] { return maxParts > 0 && int64_t(pieces.size()) == maxParts - 1; };
    if (!anyDelimiter) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (full()) {
                pieces.emplace_back(TrimSet(text.substr(i), omit));
                return pieces;
            }
            StringView piece = TrimSet(text.substr(i, 1), omit);
            // Splitting into characters drops the characters being omitted.
            if (!piece.empty() || omit.empty()) pieces.emplace_back(piece);
        }
        return pieces;
    }
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        if (full()) break;
        size_t len = DelimiterAt(text, i, delimiters);
        if (len == 0) {
            ++i;
            continue;
        }
        pieces.emplace_back(TrimSet(text.substr(start, i - start), omit));
        i += len;
        start = i;
    }
    // Added even when empty, so "a," gives "a" and "", and an empty text gives one empty piece.
    // Without delimiters an empty text gives none.
    pieces.emplace_back(TrimSet(text.substr(start), omit));
    return pieces;
}

void FnStrSplit(ResultToken& result, Value** params, int count, int) {
    String textScratch, omitScratch;
    StringView text, omit;
    int64_t maxParts = -1;
    if (!TextArg(result, params, count, 0, textScratch, text)) return;
    std::vector<String> delimiters;
    if (!ArgOmitted(params, count, 1)) {
        const Value& d = ArgValue(*params[1]);
        if (d.IsObject()) {
            auto* list = dynamic_cast<Array*>(d.object());
            if (!list) return RaiseArgTypeError(result, 2, u"String", d);
            for (size_t i = 0; i < list->Length(); ++i) {
                const Value& item = list->At(i);
                if (item.IsObject()) return RaiseArgTypeError(result, 2, u"String", item);
                String scratch;
                // Stored as an owned String because `scratch` ends with this iteration.
                delimiters.emplace_back(ArgText(item, scratch));
            }
        } else {
            String scratch;
            delimiters.emplace_back(ArgText(d, scratch));
        }
    }
    if (!TextArg(result, params, count, 2, omitScratch, omit) || !IntegerArg(result, params, count, 3, maxParts)) return;
    // Created only after every argument check, so the error returns above have no array to
    // release.
    auto* pieces = new Array();
    for (String& piece : SplitText(text, delimiters, omit, maxParts)) pieces->AppendValue(Value(piece));
    result.AdoptObject(pieces);
}

}  // namespace tdw::lib
