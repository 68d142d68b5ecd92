// File-system operations: delete, copy, move, folders, times and attributes. Each returns 0
// or the system error code (Windows numbering on every target).
#pragma once
#include <cstdint>
#include "exec/text.h"

namespace tdw::platform {

uint32_t DeleteFilePath(StringView path);
// Fails with 80 (file exists) when `dest` exists and !overwrite.
uint32_t CopyFilePath(StringView source, StringView dest, bool overwrite);
// Renames, or copies and deletes across devices. Fails with 183 when `dest` exists and
// !overwrite.
uint32_t MoveFilePath(StringView source, StringView dest, bool overwrite);
// One folder (its parent must exist); 183 when it exists already.
uint32_t CreateFolder(StringView path);
// An empty folder; 145 when it is not empty.
uint32_t RemoveFolder(StringView path);
// Sets the times given as UTC file times; -1 leaves that time alone (creation times are
// only settable on Windows).
uint32_t SetFileTimes(StringView path, int64_t creation, int64_t access, int64_t write);
// Windows attribute bits (fs_find.h); natively only read-only has an effect.
uint32_t SetFileAttributeBits(StringView path, uint32_t attributes);

}  // namespace tdw::platform
