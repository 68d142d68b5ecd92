// The window and control built-in functions, in the calling convention of the built-in
// function table. The id tells apart the functions that share a routine.
#pragma once
#include "exec/value.h"

namespace tdw::windows {

// WinExist (0) and WinActive (1): the handle of the match, or 0; sets the last found window.
void FnWinExistActive(ResultToken& result, Value** params, int count, int id);
// WinActivate (0) and WinActivateBottom (1).
void FnWinActivate(ResultToken& result, Value** params, int count, int id);
// WinShow 0, WinHide 1, WinMinimize 2, WinMaximize 3, WinRestore 4, WinClose 5, WinKill 6.
void FnWinShowFamily(ResultToken& result, Value** params, int count, int id);
// ClipWait 1, WinWait 3, WinWaitClose 4, WinWaitActive 5, WinWaitNotActive 6.
void FnWaitFamily(ResultToken& result, Value** params, int count, int id);
void FnWinMove(ResultToken& result, Value** params, int count, int id);
// WinMoveBottom (0) and WinMoveTop (1).
void FnWinMoveBottomTop(ResultToken& result, Value** params, int count, int id);
void FnWinRedraw(ResultToken& result, Value** params, int count, int id);
void FnWinSetTitle(ResultToken& result, Value** params, int count, int id);
// WinMinimizeAll (49) and WinMinimizeAllUndo (50).
void FnWinMinimizeAll(ResultToken& result, Value** params, int count, int id);
// WinGetID 0, WinGetIDLast 1, WinGetPID 2, WinGetProcessName 3, WinGetProcessPath 4,
// WinGetCount 5, WinGetList 6, WinGetMinMax 7, WinGetControls 8, WinGetControlsHwnd 9,
// WinGetTransparent 10, WinGetTransColor 11, WinGetStyle 12, WinGetExStyle 13.
void FnWinGetInfo(ResultToken& result, Value** params, int count, int id);
void FnWinGetTitle(ResultToken& result, Value** params, int count, int id);
void FnWinGetClass(ResultToken& result, Value** params, int count, int id);
void FnWinGetText(ResultToken& result, Value** params, int count, int id);
// WinGetPos (0) and WinGetClientPos (1).
void FnWinGetPos(ResultToken& result, Value** params, int count, int id);
// WinSetTransparent 0, WinSetTransColor 1, WinSetAlwaysOnTop 2, WinSetStyle 3,
// WinSetExStyle 4, WinSetEnabled 5, WinSetRegion 6.
void FnWinSetFamily(ResultToken& result, Value** params, int count, int id);
// DetectHiddenText 0, DetectHiddenWindows 1, SetTitleMatchMode 5.
void FnWindowSetting(ResultToken& result, Value** params, int count, int id);
// SetWinDelay (0) and SetControlDelay (1).
void FnSetDelay(ResultToken& result, Value** params, int count, int id);

// MenuSelect: posts the command of a menu-bar (or system-menu) item found by its path.
void FnMenuSelect(ResultToken& result, Value** params, int count, int id);

void FnGroupAdd(ResultToken& result, Value** params, int count, int id);
void FnGroupActivate(ResultToken& result, Value** params, int count, int id);
void FnGroupDeactivate(ResultToken& result, Value** params, int count, int id);
void FnGroupClose(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::windows
