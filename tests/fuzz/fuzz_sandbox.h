// The sandbox of the script_run worker (fuzz_worker.h): a fuzzed script must not touch the
// machine's files. The worker is shut into an empty scratch directory (chroot; a user
// namespace when not root), with its output thrown away, files limited to 16 MB and no core
// dumps. Sanitizer reports still reach the fuzzer's standard error (the symbolizer is started
// before the first fork).
#pragma once
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

extern "C" {
// The coverage counters of the instrumented code (one section, bounds from the linker).
extern uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
}

namespace fuzz {

class Sandbox {
public:
    static Sandbox& Instance() {
        static Sandbox sandbox;
        return sandbox;
    }

    // In a forked child: enters the sandbox, or ends the child with status 97 when it cannot.
    void Enter() {
        inside_ = true;
        __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(reportFd_)));
        dup2(devNull_, 0);
        dup2(devNull_, 1);
        dup2(devNull_, 2);
        if (chdir(scratch_.c_str()) != 0) Refuse("chdir");
        if (chroot(".") != 0) {
            // Not root: a user namespace of our own grants the right to chroot.
            uid_t uid = getuid();
            gid_t gid = getgid();
            if (unshare(CLONE_NEWUSER) != 0) Refuse("chroot and unshare");
            WriteFile("/proc/self/setgroups", "deny");
            WriteFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
            WriteFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
            if (chroot(".") != 0) Refuse("chroot in a user namespace");
        }
        if (chdir("/") != 0) Refuse("chdir /");
        struct rlimit fileSize = {16u << 20, 16u << 20}, core = {0, 0};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        setrlimit(RLIMIT_CORE, &core);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    }

    // Empties the scratch directory (in the fuzzer, between workers).
    void Clean() {
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(scratch_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

    // Where the sandboxed child can still write a diagnostic: the fuzzer's standard error.
    int reportFd() const { return reportFd_; }

    static constexpr int kRefusedStatus = 97;

private:
    Sandbox() {
        RemoveStaleScratch();
        scratch_ = std::filesystem::temp_directory_path() / ("tdw-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch_);
        devNull_ = open("/dev/null", O_RDWR | O_CLOEXEC);
        reportFd_ = dup(2);
        // The first sanitizer report symbolizes through a helper process; start it now,
        // while the helper can still be found outside the sandbox.
        char buf[64];
        __sanitizer_symbolize_pc(__builtin_return_address(0), "%p %F", buf, sizeof buf);
        std::atexit([] { Instance().RemoveScratch(); });
    }

    static void WriteFile(const char* path, const std::string& text) {
        int fd = open(path, O_WRONLY);
        if (fd >= 0) {
            (void)!write(fd, text.data(), text.size());
            close(fd);
        }
    }

    // No sandbox, no run: the child must not touch the machine's files.
    [[noreturn]] void Refuse(const char* what) {
        dprintf(reportFd_, "fuzz sandbox: cannot enter (%s: %s)\n", what, std::strerror(errno));
        _exit(kRefusedStatus);
    }

    // Scratch directories of fuzzers that ended without cleaning up (a crash ends the
    // process at once).
    static void RemoveStaleScratch() {
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("tdw-fuzz-", 0) != 0) continue;
            int pid = std::atoi(name.c_str() + 9);
            if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
        }
    }

    void RemoveScratch() {
        if (inside_) return;
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }

    std::filesystem::path scratch_;
    int devNull_ = -1;
    int reportFd_ = 2;
    bool inside_ = false;
};

}  // namespace fuzz
