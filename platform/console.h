// Standard output and standard error, unbuffered: every write reaches the stream at once.
#pragma once
#include <cstddef>

namespace tdw::platform {

// Returns false when the stream is not available or the write failed.
bool WriteStdOut(const void* data, size_t size);
bool WriteStdErr(const void* data, size_t size);

}  // namespace tdw::platform
