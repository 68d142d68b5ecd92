// The small pieces every Gui option language shares: splitting option text into words,
// the "+"/"-" prefix, number suffixes, and matching a word against a bilingual table.
#pragma once
#include <cstdint>
#include <optional>
#include "exec/text.h"
#include "lib/blank_words.h"

namespace tdw::gui {

// One blank-separated word with its sign stripped.
struct OptionWord {
    StringView text;     // the word without its leading "+" or "-"
    StringView raw;      // the word as written (for error messages)
    bool remove = false; // written with a leading "-"
};

// Calls fn(word) for every word separated by spaces or tabs; stops early when fn returns false.
template <typename Fn>
bool ForEachOptionWord(StringView options, Fn&& fn) {
    return lib::ForEachBlankWord(options, [&](StringView raw) {
        OptionWord w;
        w.raw = raw;
        w.text = raw;
        if (w.text[0] == u'+' || w.text[0] == u'-') {
            w.remove = w.text[0] == u'-';
            w.text.remove_prefix(1);
        }
        return fn(w);
    });
}

// An integer written in decimal or with a "0x" prefix, with an optional sign; the whole
// text must be the number.
std::optional<int64_t> ParseOptionInteger(StringView text);
// A decimal number that may have a fraction (or an integer as above).
std::optional<double> ParseOptionNumber(StringView text);

// ASCII-folding comparisons for option words; Chinese words compare exactly.
bool WordEquals(StringView word, StringView name);
bool WordStartsWith(StringView word, StringView prefix);

// Rounds a × b / c to the nearest integer, halves away from zero (the system's MulDiv).
int MulDivRound(int a, int b, int c);

// A flag word with an optional trailing number: "Select", "Select0" (off), "-Check" (off).
// False when the word is not `name` (with a number) at all.
bool FlagWord(const OptionWord& w, StringView name, std::optional<bool>& target);

}  // namespace tdw::gui
