// tdwc entry point: collects the arguments as paths and runs the command line.
#include <filesystem>
#include <iostream>
#include <vector>

#include "compiler_cli.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

// Built with -municode: wide arguments keep non-ASCII file names intact.
int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // --extract writes raw bytes
#else
int main(int argc, char** argv) {
#endif
    std::vector<std::filesystem::path> args(argv + 1, argv + argc);
    return tdwc::run_compiler_cli(args, std::cout, std::cerr);
}
