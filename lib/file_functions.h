// File-system functions: existence and attributes, delete/copy/move of files and folders,
// sizes and times, and INI files. Failures set A_LastError and raise OSError.
//
// Patterns with * and ? act on every matching file (FileDelete, FileCopy, FileMove,
// FileSetTime, FileSetAttrib); a destination folder keeps the source names, and a
// destination name with * takes the source's name and/or extension ("*.bak").
// Functions whose file name may be omitted use the current Loop Files entry.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

void BuiltIn_FileExist(ResultToken& result, Value** params, int count, int id);  // id 1: DirExist
void BuiltIn_FileDelete(ResultToken& result, Value** params, int count, int id);
void BuiltIn_FileCopy(ResultToken& result, Value** params, int count, int id);
void BuiltIn_FileMove(ResultToken& result, Value** params, int count, int id);
void BuiltIn_FileGetSize(ResultToken& result, Value** params, int count, int id);
void BuiltIn_FileGetTime(ResultToken& result, Value** params, int count, int id);
void BuiltIn_FileGetAttrib(ResultToken& result, Value** params, int count, int id);
void BuiltIn_FileSetTime(ResultToken& result, Value** params, int count, int id);
void BuiltIn_FileSetAttrib(ResultToken& result, Value** params, int count, int id);
void BuiltIn_DirCreate(ResultToken& result, Value** params, int count, int id);
void BuiltIn_DirDelete(ResultToken& result, Value** params, int count, int id);
void BuiltIn_DirCopy(ResultToken& result, Value** params, int count, int id);
void BuiltIn_DirMove(ResultToken& result, Value** params, int count, int id);
void BuiltIn_IniRead(ResultToken& result, Value** params, int count, int id);
void BuiltIn_IniWrite(ResultToken& result, Value** params, int count, int id);
void BuiltIn_IniDelete(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
