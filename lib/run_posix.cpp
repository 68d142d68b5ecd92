// The native runner launches nothing: Run and RunWait raise "only available on Windows"
// (lib/run_functions.cpp asks Available() first), so these are never reached.
#include "lib/run_platform.h"

namespace tdw::lib::run {

bool Available() { return false; }
bool CreateProcessLaunch(StringView, StringView, ShowMode, const Credentials*, Started&, uint32_t& error) {
    error = 1;
    return false;
}
bool ShellLaunch(StringView, StringView, StringView, StringView, ShowMode, Started&, uint32_t& error) {
    error = 1;
    return false;
}
void CloseProcess(uintptr_t) {}
bool IsExistingFile(StringView) { return false; }
String CurrentDirectory() { return String(); }
bool SetCurrentDirectoryTo(StringView) { return false; }
uint32_t WaitForProcess(uintptr_t) { return 0; }
String ErrorText(uint32_t) { return String(); }

}  // namespace tdw::lib::run
