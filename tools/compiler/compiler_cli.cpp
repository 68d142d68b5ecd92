// Command-line parsing and the compile and extract commands.
#include "compiler_cli.h"

#include <ostream>

#include "compile_error.h"
#include "file_io.h"
#include "script_compile.h"
#include "script_resource.h"
#include "script_text.h"

namespace fs = std::filesystem;

namespace tdwc {

namespace {

constexpr const char* kUsage =
    "Usage: tdwc SCRIPT RUNTIME.exe OUTPUT.exe\n"
    "       tdwc --extract EXE\n"
    "       tdwc --text SCRIPT\n"
    "       tdwc --help | --version\n"
    "\n"
    "Compiles SCRIPT into OUTPUT.exe: a copy of RUNTIME.exe (a PE32 runtime\n"
    "executable) carrying the script as its RCDATA resource \">TINDLEWICK SCRIPT<\"\n"
    "(UTF-8), with every #Include file inlined and a first line naming the\n"
    "compiler version. A script already in RUNTIME.exe is replaced; all other\n"
    "resources are kept. OUTPUT.exe is replaced only once it is complete.\n"
    "SCRIPT may be UTF-8 (with or without a byte-order mark) or UTF-16 with a\n"
    "byte-order mark.\n"
    "\n"
    "Line numbers that the program reports are SCRIPT's own up to its first\n"
    "#Include; later lines are shifted by the line count of each included file.\n"
    "\n"
    "  --extract EXE  write the script embedded in EXE to standard output\n"
    "  --text SCRIPT  write the text that compiling SCRIPT would embed to standard output\n"
    "  --help         show this help\n"
    "  --version      show the compiler version\n"
    "\n"
    "Exit status: 0 on success, 1 when compiling or extracting fails, 2 for a\n"
    "command line that is not understood.\n";

std::vector<uint8_t> read_executable(const fs::path& path, std::string_view what) {
    const std::string bytes = read_file(path, what);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// PE errors name the file they are about.
template <typename F>
auto about_file(const fs::path& path, F&& action) {
    try {
        return action();
    } catch (const CompileError& e) {
        throw CompileError(display_path(path) + ": " + e.what());
    }
}

int compile(const fs::path& script, const fs::path& runtime, const fs::path& output) {
    const std::string text = compile_script_file(script);
    std::vector<uint8_t> exe = read_executable(runtime, "runtime");
    exe = about_file(runtime, [&] { return embed_script(std::move(exe), text); });
    write_file_atomically(output, std::string_view(reinterpret_cast<const char*>(exe.data()), exe.size()), &runtime);
    return kExitOk;
}

int extract(const fs::path& exe_path, std::ostream& out) {
    std::vector<uint8_t> exe = read_executable(exe_path, "executable");
    const std::optional<std::string> script = about_file(exe_path, [&] { return extract_script(std::move(exe)); });
    if (!script) throw CompileError(display_path(exe_path) + ": no embedded script");
    out.write(script->data(), static_cast<std::streamsize>(script->size()));
    out.flush();
    if (!out) throw CompileError("cannot write to standard output");
    return kExitOk;
}

int print_text(const fs::path& script, std::ostream& out) {
    const std::string text = compile_script_file(script);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) throw CompileError("cannot write to standard output");
    return kExitOk;
}

int usage_error(std::ostream& err, const std::string& problem) {
    err << "tdwc: " << problem << "\nTry 'tdwc --help' for more information.\n";
    return kExitUsage;
}

}  // namespace

int run_compiler_cli(const std::vector<fs::path>& args, std::ostream& out, std::ostream& err) {
    const std::string first = args.empty() ? std::string() : display_path(args[0]);
    for (const fs::path& arg : args) {
        const std::string text = display_path(arg);
        if (text == "--help") {
            out << kUsage;
            return kExitOk;
        }
        if (text == "--version") {
            out << "tdwc " << encode_utf8(compiler_version()) << "\n";
            return kExitOk;
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string text = display_path(args[i]);
        if (text.size() > 1 && text[0] == '-' && !(i == 0 && (text == "--extract" || text == "--text")))
            return usage_error(err, "unknown option '" + text + "' (a file name starting with '-' can be written ./" + text + ")");
    }
    try {
        if (!args.empty() && first == "--extract") {
            if (args.size() != 2) return usage_error(err, "--extract takes exactly one EXE");
            return extract(args[1], out);
        }
        if (!args.empty() && first == "--text") {
            if (args.size() != 2) return usage_error(err, "--text takes exactly one SCRIPT");
            return print_text(args[1], out);
        }
        if (args.size() != 3) return usage_error(err, "expected SCRIPT RUNTIME.exe OUTPUT.exe");
        return compile(args[0], args[1], args[2]);
    } catch (const CompileError& e) {
        err << "tdwc: error: " << e.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace tdwc
