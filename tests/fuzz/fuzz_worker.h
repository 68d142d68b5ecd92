// Running fuzz inputs one after another in a long-lived worker process, for code that keeps
// global state (a loaded and run script): the worker is a fork of the fuzzer, shut into a
// sandbox (fuzz_sandbox.h), and after every input the runtime is put
// back to its start state (the `reset` the target gives), so each input runs as in a fresh
// process without paying for a fork. The input and the coverage counters travel through
// shared memory; a pipe each way says "run" and "done".
//
// The worker is replaced by a fresh fork:
//  - every kRunsPerWorker inputs (the loaded forms of earlier scripts are dropped, not freed);
//  - when the `pristine` check the target gives fails after the reset (a script changed
//    something the reset does not restore, such as a built-in prototype);
//  - when the run's end could not unwind cleanly (the exit sequence ran again while the
//    reset released the script's values).
// A worker that dies or runs past the time limit is a finding: the input is run once more
// in a fresh worker to tell whether it fails on its own, then the fuzzer aborts so that
// libFuzzer keeps the input.
#pragma once
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include "fuzz_sandbox.h"

namespace fuzz {

struct WorkerShared {
    volatile int finished;  // the run reached its end (not a crash)
    volatile int replace;   // the worker asks to be replaced after this run
    uint32_t size;
    uint8_t data[65536];
    uint8_t counters[1];    // really the size of the counter section
};

class WorkerRunner {
public:
    using RunFn = void (*)(const uint8_t* data, size_t size);
    using ResetFn = void (*)();
    using PristineFn = bool (*)();
    static constexpr uint64_t kRunsPerWorker = 5000;

    static WorkerRunner& Instance() {
        static WorkerRunner runner;
        return runner;
    }

    void Configure(RunFn run, ResetFn reset, PristineFn pristine, int timeoutMs) {
        run_ = run;
        reset_ = reset;
        pristine_ = pristine;
        timeoutMs_ = timeoutMs;
    }

    // In the worker: the run is over (the script ended the process, or waits for good).
    // Nothing after this point runs: the frames in between are abandoned, as the end of a
    // process abandons them, and the reset drops what they referred to.
    [[noreturn]] void EndRun() {
        if (!inWorker_) std::_Exit(0);
        std::longjmp(jump_, 1);
    }

    bool inWorker() const { return inWorker_; }

    void Run(const uint8_t* data, size_t size) {
        if (size > sizeof(shared_->data)) size = sizeof(shared_->data);
        const char* failure = RunInWorker(data, size);
        if (!failure) return;
        // Does the input fail on its own, in a worker that ran nothing before it?
        StopWorker();
        const char* again = RunInWorker(data, size);
        std::fprintf(stderr, "fuzz worker: %s%s\n", failure,
                     again ? "; it does so again in a fresh worker"
                           : "; a fresh worker runs it cleanly: it depends on the inputs before it");
        std::abort();
    }

private:
    WorkerRunner() {
        counterBytes_ = size_t(__stop___sancov_cntrs - __start___sancov_cntrs);
        void* mem = mmap(nullptr, sizeof(WorkerShared) + counterBytes_, PROT_READ | PROT_WRITE,
                         MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) {
            std::perror("mmap");
            std::abort();
        }
        shared_ = static_cast<WorkerShared*>(mem);
        (void)Sandbox::Instance();  // the scratch directory and the symbolizer, before any fork
    }

    // Null when the run finished; otherwise what went wrong.
    const char* RunInWorker(const uint8_t* data, size_t size) {
        if (worker_ < 0) StartWorker();
        shared_->finished = 0;
        shared_->replace = 0;
        shared_->size = uint32_t(size);
        std::memcpy(shared_->data, data, size);
        char go = 'r';
        if (write(toWorker_, &go, 1) != 1) return "the worker could not be reached";
        struct pollfd p = {fromWorker_, POLLIN, 0};
        int ready = poll(&p, 1, timeoutMs_);
        if (ready == 0) {
            StopWorker();
            return "the run took longer than the time limit: a hang";
        }
        char done = 0;
        if (read(fromWorker_, &done, 1) != 1 || !shared_->finished) {
            int status = 0;
            waitpid(worker_, &status, 0);
            CloseWorker();
            if (WIFEXITED(status) && WEXITSTATUS(status) == Sandbox::kRefusedStatus) {
                std::fprintf(stderr, "fuzz worker: no sandbox, stopping\n");
                std::_Exit(2);
            }
            return WIFSIGNALED(status) ? "the worker died of a signal" : "the worker ended without finishing the run";
        }
        for (size_t i = 0; i < counterBytes_; ++i)
            if (shared_->counters[i] > __start___sancov_cntrs[i]) __start___sancov_cntrs[i] = shared_->counters[i];
        if (shared_->replace && ++replacedUnclean_ <= 3 && std::getenv("TDW_FUZZ_WORKER_DEBUG"))
            std::fprintf(stderr, "fuzz worker: replaced (%d) after a %zu-byte input\n", shared_->replace, size);
        if (shared_->replace || ++runsInWorker_ >= kRunsPerWorker) StopWorker();
        if (++runs_ % 100000 == 0)
            std::fprintf(stderr, "fuzz worker: %llu runs, %llu workers, %llu replaced after a run left state behind\n",
                         (unsigned long long)runs_, (unsigned long long)workers_ + 1, (unsigned long long)replacedUnclean_);
        return nullptr;
    }

    void StartWorker() {
        int down[2], up[2];
        if (pipe2(down, O_CLOEXEC) != 0 || pipe2(up, O_CLOEXEC) != 0) {
            std::perror("pipe");
            std::abort();
        }
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            std::abort();
        }
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            WorkerLoop(down[0], up[1]);
        }
        close(down[0]);
        close(up[1]);
        worker_ = pid;
        toWorker_ = down[1];
        fromWorker_ = up[0];
        runsInWorker_ = 0;
    }

    void StopWorker() {
        if (worker_ < 0) return;
        kill(worker_, SIGKILL);
        waitpid(worker_, nullptr, 0);
        CloseWorker();
    }

    void CloseWorker() {
        close(toWorker_);
        close(fromWorker_);
        worker_ = -1;
        if (++workers_ % 64 == 0) Sandbox::Instance().Clean();
    }

    [[noreturn]] void WorkerLoop(int in, int out) {
        inWorker_ = true;
        Sandbox::Instance().Enter();
        for (;;) {
            char go;
            if (read(in, &go, 1) != 1) _exit(0);
            std::memset(__start___sancov_cntrs, 0, counterBytes_);
            if (setjmp(jump_) == 0) run_(shared_->data, shared_->size);
            // The counters are the run's; the reset's own code is not part of it.
            std::memcpy(shared_->counters, __start___sancov_cntrs, counterBytes_);
            bool clean = true;
            if (setjmp(jump_) == 0) reset_();
            else clean = false;
            shared_->replace = !clean ? 2 : !pristine_() ? 1 : 0;
            shared_->finished = 1;
            char done = 'd';
            if (write(out, &done, 1) != 1) _exit(0);
            if (shared_->replace) _exit(0);
        }
    }

    WorkerShared* shared_ = nullptr;
    size_t counterBytes_ = 0;
    RunFn run_ = nullptr;
    ResetFn reset_ = nullptr;
    PristineFn pristine_ = nullptr;
    int timeoutMs_ = 10000;
    pid_t worker_ = -1;
    int toWorker_ = -1;
    int fromWorker_ = -1;
    uint64_t runsInWorker_ = 0;
    uint64_t workers_ = 0;
    uint64_t runs_ = 0;
    uint64_t replacedUnclean_ = 0;
    bool inWorker_ = false;
    std::jmp_buf jump_;
};

}  // namespace fuzz
