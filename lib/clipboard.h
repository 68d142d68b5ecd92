// The clipboard as scripts see it: the A_Clipboard / 内_剪贴板 variable and the ClipboardAll /
// 获取剪贴板 class (a Buffer holding the saved-clipboard format).
#pragma once
#include "exec/value.h"

namespace tdw {
class Object;
}

namespace tdw::lib {

// Gives ClipboardAll its constructor and __New and points A_Clipboard at the getter and
// setter below. Once at start-up, after the object model exists and before loading.
void InstallClipboard();

// A_Clipboard: the text (or file list) on the clipboard; assigning text puts it there, a
// ClipboardAll restores what it holds.
void GetClipboardVariable(ResultToken& result, StringView name);
void SetClipboardVariable(ResultToken& result, StringView name, const Value& value);

// ClipboardAll([Data, Size]) and its prototype's __New.
void ConstructClipboardAll(ResultToken& result, Value** params, int count, int id);
void DefineClipboardAllMembers(Object* prototype);

}  // namespace tdw::lib
