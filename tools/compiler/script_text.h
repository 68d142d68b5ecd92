// Script text encodings: what the compiler accepts from disk and the UTF-8
// text (version comment first, no byte-order mark) that it embeds.
#pragma once

#include <string>
#include <string_view>

namespace tdwc {

// The compiler's version (the project version), e.g. u"0.1.0".
std::u16string_view compiler_version();

// Decodes a script file's bytes. A UTF-8 byte-order mark is dropped; a UTF-16
// LE or BE mark selects that encoding (and is dropped); anything else is read
// as UTF-8. Invalid UTF-8 sequences and a dangling odd byte of UTF-16 become
// U+FFFD, as the runtime itself would read them.
std::u16string decode_script_bytes(std::string_view bytes);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string encode_utf8(std::u16string_view text);

// "; <COMPILER: vX.Y.Z>" and a line feed: the embedded text's first line, so
// that the script's own first line is line 1 of the text the runtime reads.
std::u16string compiler_version_line();

// The exact bytes stored in the resource: version line, then `script`.
std::string embedded_script_text(std::u16string_view script);

}  // namespace tdwc
