// The option words shared by FileRead and FileAppend: a newline character (line-end
// translation), "m" plus a byte count (FileRead only), "RAW", and an encoding name.
#pragma once
#include <cstdint>
#include "exec/text.h"

namespace tdw::lib {

struct FileOptions {
    bool translateNewlines = false;
    bool raw = false;
    bool hasLimit = false;
    uint64_t limit = 0;          // "m" limit in bytes
    bool hasEncoding = false;
    uint32_t codePage = 0;       // with the no-BOM flag for the -RAW names
};

// Words are separated by spaces, tabs and newline characters. False ("Invalid option.") for
// an unknown word, a word starting with a digit, "m" where it is not allowed or without a
// number, and a word of 12 or more characters followed by further options.
bool ParseFileOptions(StringView text, bool allowLimit, FileOptions& out);

}  // namespace tdw::lib
