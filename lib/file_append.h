// FileAppend: appends text (encoded) or raw bytes to a file, standard output ("*") or
// standard error ("**").
#pragma once
#include "exec/value.h"

namespace tdw {

void FnFileAppend(ResultToken& r, Value** params, int count, int id);

}  // namespace tdw
