// The tdwc command line, separate from main() so tests can drive it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tdwc {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // compiling or extracting failed
inline constexpr int kExitUsage = 2;    // the command line was not understood

// Runs tdwc with `args` (the program name excluded). `out` must be binary:
// --extract writes the embedded bytes to it unchanged.
int run_compiler_cli(const std::vector<std::filesystem::path>& args, std::ostream& out, std::ostream& err);

}  // namespace tdwc
