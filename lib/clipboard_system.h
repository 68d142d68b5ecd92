// The system clipboard as text and as a whole. Every function opens the clipboard with the
// #ClipboardTimeout policy, closes it and frees what it allocated on every path, and raises
// the error (returning it) when something fails. The native build has no clipboard: each
// function raises the error naming `facility`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "exec/value.h"

namespace tdw::lib::clip {

// The text on the clipboard, or its list of files (full paths joined by CR LF), or empty.
ExecResult ReadText(String& out, StringView facility);
// Puts the text on the clipboard as Unicode text; empty text just empties the clipboard.
ExecResult WriteText(StringView text, StringView facility);
// Every format worth keeping, in the saved-clipboard format; empty when the clipboard is.
ExecResult SaveAll(std::vector<uint8_t>& out, StringView facility);
// Empties the clipboard and puts back the complete records of a saved clipboard.
ExecResult RestoreAll(const uint8_t* data, size_t size, StringView facility);

}  // namespace tdw::lib::clip
