// The replacement side of RegExReplace: the replacement text's references ("$$", "$n",
// "${n}", "${name}", with "$U", "$L", "$T" case conversion) and the loop that replaces
// successive matches.
#pragma once
#include <cstdint>
#include <vector>
#include "exec/text.h"
#include "lib/regex_case.h"
#include "lib/regex_exec.h"
#include "lib/regex_pattern.h"

namespace tdw::regex {

// A replacement text split into literal runs and group references.
class ReplacementTemplate {
public:
    ReplacementTemplate(StringView replacement, const CompiledPattern& pattern);
    // Appends the expansion for one match (`ovector` as filled by Exec, `subject` matched).
    void Expand(String& out, StringView subject, const int* ovector) const;

private:
    struct Piece {
        size_t literalStart = 0, literalLength = 0;  // into literals_, when group < 0
        int group = -1;                              // a numbered reference
        String name;                                 // a named reference: resolved per match
        CaseConversion conversion = CaseConversion::None;
    };
    void AddLiteral(StringView text);
    const CompiledPattern& pattern_;
    String literals_;
    std::vector<Piece> pieces_;
};

// Replaces up to `limit` matches (negative: all) found from `startOffset` on; the text
// before `startOffset` is kept. Returns 0 with `out` and `count` set, or the engine's
// negative error code. `count` == 0 leaves `out` empty (the result is the subject itself).
// An empty match is never taken twice at one offset, so the loop always ends. Unless
// `subjectChecked` says the caller has done it, the subject is checked by CheckSubject.
int ReplaceMatches(const CompiledPattern& pattern, StringView subject, StringView replacement, int startOffset,
                   int64_t limit, CalloutHandler* handler, String& out, int64_t& count, bool subjectChecked = false);

// The engine's code for text that cannot be matched: 0 when fine, the bad-UTF-16 code for
// a lone surrogate, the bad-offset-in-character code for an offset inside a surrogate
// pair. Offsets outside the text are left to the engine to refuse.
int CheckSubject(StringView subject, int startOffset);

}  // namespace tdw::regex
