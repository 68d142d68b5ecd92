/*
 * Implements the script-callable text functions as thin wrappers around the search, comparison and
 * case-folding helpers. Each reads and checks its arguments first and returns at once when a
 * reader reports failure; only then does it compute and set the result. Text arguments arrive as
 * views that may point into the local scratch strings, so those strings must live until the result
 * is set. Parameter indexes are zero-based in the readers but one-based in the raised errors.
 */
#include "lib/text_functions.h"
#include "lib/arg_values.h"
#include "lib/case_folding.h"
#include "lib/output_param.h"
#include "lib/text_compare_modes.h"
#include "lib/text_search.h"

namespace tdw::lib {

namespace {
// Reads a case-sensitivity argument that must be Off, On or Locale.
bool SearchCaseArg(ResultToken& result, Value** params, int count, int index, CaseSense& out) {
    out = ParseCaseSenseArg(params, count, index);
    // Logical is turned away along with Invalid, since the search helpers have no digit-run
    // matching. FnStrCompare parses its mode itself because it does accept Logical.
    if (out == CaseSense::Off || out == CaseSense::On || out == CaseSense::Locale) return true;
    RaiseParamError(result, index + 1, *params[index]);
    return false;
}

// The substring [offset, offset + length) of parameter 0, sharing its text when whole.
void SetSubText(ResultToken& result, const Value& source, StringView text, size_t offset, size_t length) {
    // A whole-text result reuses the source value only if that is already a string; a number, for
    // instance, must still be turned into text.
    if (offset == 0 && length == text.size() && source.IsString()) result.Set(source);
    else result.SetText(text.substr(offset, length));
}
}  // namespace

void FnSubStr(ResultToken& result, Value** params, int count, int) {
    String scratch;
    StringView text;
    int64_t start = 1;
    std::optional<int64_t> length;
    if (!TextArg(result, params, count, 0, scratch, text) || !IntegerArg(result, params, count, 1, start)) return;
    if (!ArgOmitted(params, count, 2)) {
        int64_t len = 0;
        if (!IntegerArg(result, params, count, 2, len)) return;
        // The length stays unset when the parameter is omitted, which SubStrSpan treats
        // differently from 0: unset takes the rest of the text, 0 takes nothing.
        length = len;
    }
    TextSpan span = SubStrSpan(text.size(), start, length);
    SetSubText(result, *params[0], text, span.offset, span.length);
}

void FnInStr(ResultToken& result, Value** params, int count, int) {
    String hayScratch, needleScratch;
    StringView hay, needle;
    CaseSense mode;
    if (!TextArg(result, params, count, 0, hayScratch, hay) || !TextArg(result, params, count, 1, needleScratch, needle))
        return;
    // InStrPosition requires a non-empty needle, so this check has to come before the call.
    if (needle.empty()) return RaiseParamError(result, 2, *params[1]);
    if (!SearchCaseArg(result, params, count, 2, mode)) return;
    std::optional<int64_t> start;
    int64_t occurrence = 1;
    if (!ArgOmitted(params, count, 3)) {
        int64_t p = 0;
        if (!IntegerArg(result, params, count, 3, p)) return;
        start = p;
    }
    if (!IntegerArg(result, params, count, 4, occurrence)) return;
    result.SetInt(InStrPosition(hay, needle, mode, start, occurrence));
}

void FnStrLen(ResultToken& result, Value** params, int count, int) {
    String scratch;
    StringView text;
    if (!TextArg(result, params, count, 0, scratch, text)) return;
    // Counts UTF-16 code units, so a character stored as a surrogate pair counts as two.
    result.SetInt(int64_t(text.size()));
}

void FnStrReplace(ResultToken& result, Value** params, int count, int) {
    String hayScratch, needleScratch, replScratch;
    StringView hay, needle, replacement;
    CaseSense mode;
    int64_t limit = -1;
    if (!TextArg(result, params, count, 0, hayScratch, hay) || !TextArg(result, params, count, 1, needleScratch, needle) ||
        !TextArg(result, params, count, 2, replScratch, replacement) || !SearchCaseArg(result, params, count, 3, mode) ||
        !IntegerArg(result, params, count, 5, limit))
        return;
    String replaced;
    int64_t done = ReplaceText(hay, needle, replacement, mode, limit, replaced);
    // With no match ReplaceText leaves `replaced` untouched, so the result must come from the
    // source instead.
    if (done == 0) SetSubText(result, *params[0], hay, 0, hay.size());
    else result.SetText(replaced);
    // The count is assigned last: the result above is still read from parameter 0 and its view,
    // which the output variable could be.
    if (!ArgOmitted(params, count, 4)) AssignOutput(params[4], Value(done));
}

void FnChr(ResultToken& result, Value** params, int count, int) {
    Value number;
    if (!NumberArg(result, params, count, 0, number)) return;
    int64_t code = ArgInteger(number);
    if (code < 0 || code > 0x10FFFF) return RaiseParamError(result, 1, *params[0]);
    char16_t units[2];
    size_t n = 1;
    // Codes above 0xFFFF need a surrogate pair. 0x1F600 becomes 0xF600 after the subtraction, its
    // upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
    if (code >= 0x10000) {
        code -= 0x10000;
        units[0] = char16_t(0xD800 + (code >> 10));
        units[1] = char16_t(0xDC00 + (code & 0x3FF));
        n = 2;
    } else {
        units[0] = char16_t(code);
    }
    result.SetText(StringView(units, n));
}

void FnOrd(ResultToken& result, Value** params, int count, int) {
    String scratch;
    StringView text;
    if (!TextArg(result, params, count, 0, scratch, text)) return;
    if (text.empty()) return result.SetInt(0);
    char32_t c = text[0];
    // Joins a pair only when both halves are present: 0xD83D followed by 0xDE00 gives 0x1F600. A
    // lone surrogate is returned as its own unit value.
    if (c >= 0xD800 && c <= 0xDBFF && text.size() > 1 && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
    result.SetInt(int64_t(c));
}

void FnStrCase(ResultToken& result, Value** params, int count, int id) {
    String scratch;
    StringView text;
    if (!TextArg(result, params, count, 0, scratch, text)) return;
    // The conversion works in place, so it needs its own copy rather than the argument's text.
    String s(text);
    if (id == 0) ToLowerInPlace(s, true);
    else ToUpperInPlace(s, true);
    result.SetText(s);
}

void FnTrim(ResultToken& result, Value** params, int count, int id) {
    String scratch, omitScratch;
    StringView text, omit = u" \t";
    if (!TextArg(result, params, count, 0, scratch, text)) return;
    if (!ArgOmitted(params, count, 1) && !TextArg(result, params, count, 1, omitScratch, omit)) return;
    size_t begin = 0, end = text.size();
    // LTrim skips the second loop and RTrim the first. Both loops stop where begin meets end, so a
    // text made only of omitted characters yields length 0, and an empty omit set removes nothing.
    if (id != 2)
        while (begin < end && omit.find(text[begin]) != StringView::npos) ++begin;
    if (id != 1)
        while (end > begin && omit.find(text[end - 1]) != StringView::npos) --end;
    SetSubText(result, *params[0], text, begin, end - begin);
}

void FnStrCompare(ResultToken& result, Value** params, int count, int) {
    String aScratch, bScratch;
    StringView a, b;
    if (!TextArg(result, params, count, 0, aScratch, a) || !TextArg(result, params, count, 1, bScratch, b)) return;
    CaseSense mode = ParseCaseSenseArg(params, count, 2);
    if (mode == CaseSense::Invalid) return RaiseParamError(result, 3, *params[2]);
    int c = CompareText(a, b, mode);
    // CompareText can return any difference, such as -2 for "a" against "c"; scripts get only -1,
    // 0 or 1.
    result.SetInt(c < 0 ? -1 : c > 0 ? 1 : 0);
}

}  // namespace tdw::lib
