// Running one fuzz input in a child process, for code whose global state cannot be reset
// between inputs (a loaded and run script). The child is a fork of the fuzzer: it sees the
// parent's initialised state, runs the input in a sandbox and hands its coverage counters
// back through shared memory, so libFuzzer still learns what each input reached.
//
// Sandbox: the child is shut into an empty scratch directory (chroot; a user namespace
// when not root), with its output thrown away, files limited to 16 MB and no core dumps,
// so that a fuzzed script cannot touch the machine's files. Sanitizer reports still reach
// the fuzzer's standard error (the symbolizer is started before the first fork).
//
// Outcomes: the child finishing (ChildExit, or returning from the run) is a normal run;
// dying without finishing (a sanitizer report, a signal) or running past the time limit is
// a finding, reported by aborting the parent so that libFuzzer keeps the input; passing
// the memory limit is counted and noted but is not a finding while the engine has no
// memory budget of its own.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include <cerrno>
#include <chrono>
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

struct ChildShared {
    volatile int finished;
    uint8_t counters[1];  // really the size of the counter section
};

struct ChildLimits {
    int timeoutMs = 10000;
    uint64_t rssLimitMb = 2048;
};

class ChildRunner {
public:
    static ChildRunner& Instance() {
        static ChildRunner runner;
        return runner;
    }

    // In the child: hands the counters back and ends the process without running any
    // exit handler (the engine's statics belong to the parent's copy of the world).
    [[noreturn]] void Exit() {
        if (shared_) {
            std::memcpy(shared_->counters, __start___sancov_cntrs, counterBytes_);
            shared_->finished = 1;
        }
        _exit(0);
    }

    bool inChild() const { return inChild_; }

    // For a long-lived worker forked by fuzz_worker.h: the same sandbox, entered once, and
    // the scratch directory emptied between workers.
    void EnterSandboxHere() {
        inChild_ = true;
        EnterSandbox();
    }
    void CleanScratchDirectory() { CleanScratch(); }
    int reportFd() const { return reportFd_; }
    uint64_t overMemoryRuns() const { return overMemory_; }

    // Runs `run` in a child. Returns normally for a finished run or one over the memory
    // limit; aborts (a finding) for a crash or a time-out.
    template <class F>
    void Run(F&& run, const ChildLimits& limits) {
        shared_->finished = 0;
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            std::abort();
        }
        if (pid == 0) {
            inChild_ = true;
            EnterSandbox();
            run();
            Exit();
        }
        Wait(pid, limits);
        if (++runs_ % 512 == 0) CleanScratch();
    }

private:
    ChildRunner() {
        counterBytes_ = size_t(__stop___sancov_cntrs - __start___sancov_cntrs);
        void* mem = mmap(nullptr, sizeof(ChildShared) + counterBytes_, PROT_READ | PROT_WRITE,
                         MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) {
            std::perror("mmap");
            std::abort();
        }
        shared_ = static_cast<ChildShared*>(mem);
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

    void EnterSandbox() {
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

    static void WriteFile(const char* path, const std::string& text) {
        int fd = open(path, O_WRONLY);
        if (fd >= 0) {
            (void)!write(fd, text.data(), text.size());
            close(fd);
        }
    }

    // No sandbox, no run: the child must not touch the machine's files.
    [[noreturn]] void Refuse(const char* what) {
        dprintf(reportFd_, "fuzz child: cannot enter the sandbox (%s: %s)\n", what, std::strerror(errno));
        _exit(97);
    }

    uint64_t RssMb(pid_t pid) {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/statm", int(pid));
        FILE* f = std::fopen(path, "r");
        if (!f) return 0;
        unsigned long size = 0, resident = 0;
        int got = std::fscanf(f, "%lu %lu", &size, &resident);
        std::fclose(f);
        return got == 2 ? uint64_t(resident) * uint64_t(sysconf(_SC_PAGESIZE)) >> 20 : 0;
    }

    void Wait(pid_t pid, const ChildLimits& limits) {
        int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
        auto start = std::chrono::steady_clock::now();
        int status = 0;
        bool overMemory = false;
        for (;;) {
            if (pidfd >= 0) {
                struct pollfd p = {pidfd, POLLIN, 0};
                poll(&p, 1, 20);
            } else {
                usleep(1000);
            }
            pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) break;
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            if (limits.rssLimitMb && RssMb(pid) > limits.rssLimitMb) {
                overMemory = true;
                kill(pid, SIGKILL);
            } else if (ms.count() > limits.timeoutMs) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                if (pidfd >= 0) close(pidfd);
                std::fprintf(stderr, "fuzz child: the run took more than %d ms: a hang\n", limits.timeoutMs);
                std::abort();
            }
        }
        if (pidfd >= 0) close(pidfd);
        if (overMemory) {
            if (overMemory_++ % 100 == 0)
                std::fprintf(stderr, "fuzz child: a run passed %llu MB and was stopped (%llu so far)\n",
                             (unsigned long long)limits.rssLimitMb, (unsigned long long)overMemory_);
            return;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 97) {
            std::fprintf(stderr, "fuzz child: no sandbox, stopping\n");
            std::_Exit(2);
        }
        if (!shared_->finished) {
            if (WIFSIGNALED(status))
                std::fprintf(stderr, "fuzz child: died of signal %d\n", WTERMSIG(status));
            else
                std::fprintf(stderr, "fuzz child: ended with status %d without finishing\n", WEXITSTATUS(status));
            std::abort();
        }
        for (size_t i = 0; i < counterBytes_; ++i)
            if (shared_->counters[i] > __start___sancov_cntrs[i]) __start___sancov_cntrs[i] = shared_->counters[i];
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

    void CleanScratch() {
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(scratch_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

    void RemoveScratch() {
        if (inChild_) return;
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }

    ChildShared* shared_ = nullptr;
    size_t counterBytes_ = 0;
    std::filesystem::path scratch_;
    int devNull_ = -1;
    int reportFd_ = 2;
    bool inChild_ = false;
    uint64_t runs_ = 0;
    uint64_t overMemory_ = 0;
};

}  // namespace fuzz
