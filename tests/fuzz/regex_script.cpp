// The script-facing regular-expression functions on arbitrary pattern / subject /
// replacement triples, in the engine (see engine_driver.h): RegExMatch with its output
// variable and match object (every member), RegExReplace with count and limit, the ~=
// operator, starting positions, and callouts into the script's pcre_callout function.
// Input as for the regex target: a control byte (starting position and limit), then
// "pattern NUL subject NUL replacement" as UTF-8 (fuzz_input.h).
#include <string_view>

#include "engine_driver.h"
#include "fuzz_input.h"
#include "regex_limit.h"

namespace {

// Short subjects, with the lower step limit (regex_limit.h), keep every input within seconds.
constexpr size_t kMaxSubject = 64;

const char* const kDriver = R"TDW(#Warn All, Off
calls := 0
pcre_callout := FuzzCallout
FuzzCallout(m, n, pos, h, p) {
    global calls
    calls += 1
    s := m.Count " " m.Pos(0) " " m.Len(0) " " m.Mark " " pos " " StrLen(h) " " StrLen(p)
    return calls > 40 ? -1 : Mod(n + calls, 3) - 1
}
FuzzOne(h, n, r, start, limit) {
    global calls
    calls := 0
    try {
        if RegExMatch(h, n, &m, start) {
            s := m[0] m.Pos m.Len m.Count m.Mark m.Name
            Loop m.Count + 1 {
                i := A_Index - 1
                s .= m[i] m.Pos(i) m.Len(i) m.Name(i)
            }
            for k, v in m
                s .= k v
        }
    } catch {
    }
    calls := 0
    try RegExReplace(h, n, r, &count, limit, start)
    catch {
    }
    try found := h ~= n
    catch {
    }
}
)TDW";

std::vector<tdw::Value> Arguments(const uint8_t* data, size_t size) {
    static const int kStarts[] = {1, 1, 2, 3, -1, -2, 0, 1000};
    static const int kLimits[] = {-1, -1, 0, 1, 2, -1, 1, -1};
    std::vector<tdw::Value> args;
    unsigned control = size ? data[0] : 0;
    std::string_view rest = size ? std::string_view(reinterpret_cast<const char*>(data + 1), size - 1) : "";
    std::vector<std::string_view> parts = fuzz::SplitAtNul(rest, 3);
    args.emplace_back(fuzz::DecodeLenientUtf8(parts[1]).substr(0, kMaxSubject));  // haystack
    args.emplace_back(fuzz::WithLowerMatchLimit(fuzz::DecodeLenientUtf8(parts[0])));  // pattern
    args.emplace_back(fuzz::DecodeLenientUtf8(parts[2]));                         // replacement
    args.emplace_back(int64_t(kStarts[control & 7]));
    args.emplace_back(int64_t(kLimits[control >> 3 & 7]));
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    fuzz::EngineTarget target{"regex_script", std::string(kDriver) + "FuzzRun(FuzzOne)\n", Arguments, 20000, 50};
    return fuzz::RunEngineTarget(argc, argv, target);
}
