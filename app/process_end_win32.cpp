#include <windows.h>

#include "app/process_end.h"

namespace tdw::app {

void EndProcess(int exitCode) { ExitProcess(UINT(exitCode)); }

}  // namespace tdw::app
