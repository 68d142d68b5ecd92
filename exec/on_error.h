// OnError callbacks: the list, running them for an unhandled error, and the OnError built-in.
#pragma once
#include <cstdint>
#include "exec/text.h"
#include "exec/value.h"

namespace tdw {

bool OnErrorCallbacksRegistered();
bool OnErrorRunning();
// Calls the callbacks in order with (thrown value, mode). Returns the first non-zero number
// a callback returned (0 when none); `threw` tells that a callback raised its own error.
int64_t RunOnErrorCallbacks(const Value& thrown, StringView mode, bool& threw);

void FnOnError(ResultToken& r, Value** params, int count, int id);

}  // namespace tdw
