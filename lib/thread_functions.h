// Built-in functions of the pseudo-thread machinery: waiting, interruptibility, pause and
// suspension, timers, message monitors, persistence, exiting and the diagnostic views.
#pragma once
#include "exec/value.h"

namespace tdw::lib {

void FnSleep(ResultToken& result, Value** params, int count, int id);
void FnCritical(ResultToken& result, Value** params, int count, int id);
void FnThread(ResultToken& result, Value** params, int count, int id);
void FnPause(ResultToken& result, Value** params, int count, int id);
void FnSuspend(ResultToken& result, Value** params, int count, int id);
void FnPersistent(ResultToken& result, Value** params, int count, int id);
void FnSetTimer(ResultToken& result, Value** params, int count, int id);
// id 0: OnExit, 1: OnClipboardChange (OnError, id 2, is the language core's FnOnError).
void FnOnExit(ResultToken& result, Value** params, int count, int id);
void FnOnMessage(ResultToken& result, Value** params, int count, int id);
void FnExitApp(ResultToken& result, Value** params, int count, int id);
void FnExit(ResultToken& result, Value** params, int count, int id);
void FnReload(ResultToken& result, Value** params, int count, int id);
void FnEdit(ResultToken& result, Value** params, int count, int id);
void FnListLines(ResultToken& result, Value** params, int count, int id);
void FnListVars(ResultToken& result, Value** params, int count, int id);
void FnListHotkeys(ResultToken& result, Value** params, int count, int id);
void FnKeyHistory(ResultToken& result, Value** params, int count, int id);

}  // namespace tdw::lib
