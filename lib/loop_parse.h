// The engine of the field-parsing loop (Loop Parse): splits a private copy of the input into
// fields by delimiter characters, by CSV rules, or into single characters.
//
// How the statement executor drives it:
//   ParseLoop loop(input, delimitersArg, omitArg);
//   while (loop.Next()) {
//       // A_LoopField is loop.Field() while the body runs
//       ... run the body; Break ends the loop, Continue goes on to Next ...
//   }
//   // no iterations at all (empty input): the Else branch runs
#pragma once
#include "exec/text.h"

namespace tdw {

class ParseLoop {
public:
    static constexpr size_t kMaxListChars = 511;  // longest delimiter or omit list used

    // The delimiter argument "CSV" (any case) selects CSV fields.
    ParseLoop(StringView input, StringView delimiters, StringView omitChars);
    // Moves to the next field; false when there is none.
    bool Next();
    StringView Field() const { return field_; }

private:
    bool IsDelimiter(char16_t c) const { return delimiters_.find(c) != String::npos; }
    bool IsOmitted(char16_t c) const { return omit_.find(c) != String::npos; }
    StringView Trim(StringView s) const;
    bool NextCharacter();
    bool NextDelimited();
    bool NextCsv();

    String input_;
    String delimiters_;
    String omit_;
    bool csv_ = false;
    size_t pos_ = 0;
    bool done_ = false;
    StringView field_;
    String csvField_;  // CSV fields are rebuilt (quotes removed)
};

}  // namespace tdw
