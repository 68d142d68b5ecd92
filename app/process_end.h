// The last step of every exit: the process ends with the exit code.
#pragma once

namespace tdw::app {

[[noreturn]] void EndProcess(int exitCode);

}  // namespace tdw::app
