// FileRead / 读文件 (1-2 parameters: file name, options).
#pragma once
#include "exec/value.h"

namespace tdw::lib {

void BuiltIn_FileRead(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
