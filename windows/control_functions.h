// The control built-in functions. Each takes a Control parameter (a ClassNN, text, a handle
// or an object with Hwnd) followed by the four window parameters.
#pragma once
#include "exec/value.h"

namespace tdw::windows {

void FnControlGetHwnd(ResultToken& result, Value** params, int count, int id);
void FnControlGetText(ResultToken& result, Value** params, int count, int id);
void FnControlSetText(ResultToken& result, Value** params, int count, int id);
void FnControlGetPos(ResultToken& result, Value** params, int count, int id);
void FnControlMove(ResultToken& result, Value** params, int count, int id);
void FnControlFocus(ResultToken& result, Value** params, int count, int id);
void FnControlGetFocus(ResultToken& result, Value** params, int count, int id);
void FnControlGetClassNN(ResultToken& result, Value** params, int count, int id);
// ControlGetChecked 0, ControlGetEnabled 1, ControlGetVisible 2, ControlGetStyle 3,
// ControlGetExStyle 4, ControlShow 5, ControlHide 6, ControlShowDropDown 7,
// ControlHideDropDown 8.
void FnControlState(ResultToken& result, Value** params, int count, int id);
// ControlSetChecked 0, ControlSetEnabled 1, ControlSetStyle 2, ControlSetExStyle 3.
void FnControlSetState(ResultToken& result, Value** params, int count, int id);
// ControlAddItem 0, ControlDeleteItem 1, ControlFindItem 2, ControlChooseIndex 3,
// ControlChooseString 4, ControlGetIndex 5, ControlGetChoice 6, ControlGetItems 7.
void FnControlItems(ResultToken& result, Value** params, int count, int id);
// EditGetLineCount 0, EditGetCurrentLine 1, EditGetCurrentCol 2, EditGetLine 3,
// EditGetSelectedText 4, EditPaste 5.
void FnEditFunctions(ResultToken& result, Value** params, int count, int id);
void FnControlClick(ResultToken& result, Value** params, int count, int id);
// ControlSend (0) and ControlSendText (2).
void FnControlSend(ResultToken& result, Value** params, int count, int id);
void FnListViewGetContent(ResultToken& result, Value** params, int count, int id);
void FnStatusBarGetText(ResultToken& result, Value** params, int count, int id);
void FnStatusBarWait(ResultToken& result, Value** params, int count, int id);
// PostMessage (0) and SendMessage (1).
void FnPostSendMessage(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::windows
