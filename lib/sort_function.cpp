#include "lib/sort_function.h"
#include <algorithm>
#include "exec/text_compare.h"
#include "lib/arg_values.h"
#include "lib/random_source.h"
#include "lib/text_compare_modes.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"

namespace tdw::lib {

namespace {
struct Item {
    StringView text;
    size_t original;
};

struct Split {
    std::vector<Item> items;
    String delimiter;
    bool endsWithDelimiter = false;
};

Split SplitItems(StringView text, const SortOptions& o) {
    Split s;
    s.delimiter = String(1, o.delimiter);
    if (o.delimiter == u'\n' && text.find(u"\r\n") != StringView::npos) s.delimiter = u"\r\n";
    size_t start = 0;
    while (true) {
        size_t at = text.find(s.delimiter, start);
        if (at == StringView::npos) break;
        s.items.push_back({text.substr(start, at - start), s.items.size()});
        start = at + s.delimiter.size();
    }
    if (start < text.size() || o.trailingItem || s.items.empty()) s.items.push_back({text.substr(start), s.items.size()});
    else s.endsWithDelimiter = true;
    return s;
}

// The part of an item the built-in orders compare.
StringView Key(StringView item, const SortOptions& o) {
    if (o.afterBackslash) {
        size_t slash = item.rfind(u'\\');
        if (slash != StringView::npos) item.remove_prefix(slash + 1);
    }
    size_t skip = o.position > 1 ? size_t(std::min<int64_t>(o.position - 1, int64_t(item.size()))) : 0;
    return item.substr(skip);
}

int CompareItems(const Item& a, const Item& b, const SortOptions& o) {
    StringView x = Key(a.text, o), y = Key(b.text, o);
    int c;
    if (o.numeric) {
        double p = TextToFloat(x), q = TextToFloat(y);
        c = p < q ? -1 : p > q ? 1 : 0;
    } else {
        c = CompareText(x, y, o.caseSense);
    }
    return o.reverse ? -c : c;
}

// A stable merge sort that stays in bounds whatever the comparison answers, and stops at
// the first failure of `less`.
template <typename Compare>
bool MergeSort(std::vector<Item>& v, Compare cmp) {
    std::vector<Item> tmp(v.size());
    for (size_t width = 1; width < v.size(); width *= 2) {
        for (size_t lo = 0; lo < v.size(); lo += 2 * width) {
            size_t mid = std::min(lo + width, v.size()), hi = std::min(lo + 2 * width, v.size());
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                int c;
                if (!cmp(v[i], v[j], c)) return false;
                tmp[k++] = c <= 0 ? v[i++] : v[j++];
            }
            while (i < mid) tmp[k++] = v[i++];
            while (j < hi) tmp[k++] = v[j++];
        }
        v.swap(tmp);
    }
    return true;
}

String Join(const Split& s, const std::vector<Item>& items) {
    String out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += s.delimiter;
        out += items[i].text;
    }
    if (s.endsWithDelimiter) out += s.delimiter;
    return out;
}

void DropDuplicates(std::vector<Item>& items, const SortOptions& o) {
    std::vector<Item> kept;
    for (const Item& it : items)
        if (kept.empty() || CompareItems(kept.back(), it, o) != 0) kept.push_back(it);
    items.swap(kept);
}
}  // namespace

bool ParseSortOptions(StringView t, SortOptions& o) {
    for (size_t i = 0; i < t.size();) {
        char16_t c = FoldAscii(t[i]);
        if (c == u' ' || c == u'\t') {
            ++i;
        } else if (StartsWithNoCase(t.substr(i), "random")) {
            o.random = true;
            i += 6;
        } else if (c == u'c') {
            ++i;
            if (StartsWithNoCase(t.substr(i), "logical")) {
                o.caseSense = CaseSense::Logical;
                i += 7;
            } else if (i < t.size() && FoldAscii(t[i]) == u'l') {
                o.caseSense = CaseSense::Locale;
                ++i;
            } else if (i < t.size() && t[i] == u'0') {
                o.caseSense = CaseSense::Off;
                ++i;
            } else {
                if (i < t.size() && t[i] == u'1') ++i;
                o.caseSense = CaseSense::On;
            }
        } else if (c == u'd') {
            ++i;
            o.delimiter = i < t.size() ? t[i++] : u',';
        } else if (c == u'p') {
            int64_t n = 0;
            for (++i; i < t.size() && IsDigit(t[i]); ++i) n = std::min<int64_t>(n * 10 + (t[i] - u'0'), 1 << 30);
            o.position = n;
        } else if (c == u'n' || c == u'r' || c == u'u' || c == u'z' || c == u'\\') {
            (c == u'n' ? o.numeric : c == u'r' ? o.reverse : c == u'u' ? o.unique : c == u'z' ? o.trailingItem
                                                                                                 : o.afterBackslash) = true;
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

String SortText(StringView text, const SortOptions& o) {
    Split s = SplitItems(text, o);
    if (o.random) {
        for (size_t i = s.items.size(); i > 1; --i) std::swap(s.items[i - 1], s.items[size_t(RandomInteger(0, int64_t(i - 1)))]);
    } else {
        MergeSort(s.items, [&](const Item& a, const Item& b, int& c) {
            c = CompareItems(a, b, o);
            return true;
        });
    }
    if (o.unique) DropDuplicates(s.items, o);
    return Join(s, s.items);
}

void FnSort(ResultToken& result, Value** params, int count, int) {
    String textScratch, optionScratch;
    StringView text, optionText;
    if (!TextArg(result, params, count, 0, textScratch, text) || !TextArg(result, params, count, 1, optionScratch, optionText))
        return;
    SortOptions o;
    if (!ParseSortOptions(optionText, o)) return RaiseParamError(result, 2, *params[1]);
    if (ArgOmitted(params, count, 2)) return result.SetText(SortText(text, o));

    const Value& callback = ArgValue(*params[2]);
    if (!callback.IsObject()) return RaiseArgTypeError(result, 3, u"object", callback);
    Split s = SplitItems(text, o);
    bool ok = MergeSort(s.items, [&](const Item& a, const Item& b, int& c) {
        Value x(a.text), y(b.text), offset(int64_t(b.original) - int64_t(a.original));
        Value* args[] = {&x, &y, &offset};
        ResultToken r;
        ExecResult code = CallFunction(r, callback, args, 3);
        if (IsAbort(code)) {
            result.result = code;
            return false;
        }
        double v = ArgFloat(r.value);
        c = v < 0 ? -1 : v > 0 ? 1 : 0;
        if (o.reverse) c = -c;
        return true;
    });
    if (!ok) return;
    if (o.unique) {
        // Duplicates by the text itself when a callback orders the items.
        std::vector<Item> kept;
        for (const Item& it : s.items)
            if (kept.empty() || kept.back().text != it.text) kept.push_back(it);
        s.items.swap(kept);
    }
    result.SetText(Join(s, s.items));
}

}  // namespace tdw::lib
