#include "support/gui/ExitWatchdog.h"

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// Present in the sanitizer builds, which print a symbolised stack with it.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

constexpr auto kLongestExit = std::chrono::seconds(60);
constexpr auto kLongestStackPrint = std::chrono::seconds(10);

pthread_t g_mainThread;
std::atomic<bool> g_stackPrinted{false};

void PrintThisThreadsStack(int) {
    if (__sanitizer_print_stack_trace) {
        __sanitizer_print_stack_trace();
    } else {
        void* frames[64];
        backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    }
    g_stackPrinted = true;
}

std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Each thread's name, its state letter and the kernel function it waits in.
void PrintThreads() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const std::string stat = FirstLineOf(task.path() / "stat");
        const auto state = stat.rfind(')');
        std::fprintf(stderr, "  thread %s \"%s\" state %c waits in %s\n", task.path().filename().c_str(),
                     FirstLineOf(task.path() / "comm").c_str(), state + 2 < stat.size() ? stat[state + 2] : '?',
                     FirstLineOf(task.path() / "wchan").c_str());
    }
}

void ReportTheHungExit() {
    std::fprintf(stderr, "The test program's exit has not ended after %lld s. Its threads:\n",
                 static_cast<long long>(kLongestExit.count()));
    PrintThreads();
    std::fprintf(stderr, "The main thread's stack:\n");
    pthread_kill(g_mainThread, SIGUSR2);
    const auto until = std::chrono::steady_clock::now() + kLongestStackPrint;
    while (!g_stackPrinted && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::abort();
}

}  // namespace

void ZyWatchTheExit() {
    g_mainThread = pthread_self();
    void* warmUp[1];
    backtrace(warmUp, 1);  // loads the unwinder now, not inside the signal handler
    struct sigaction action {};
    action.sa_handler = PrintThisThreadsStack;
    sigaction(SIGUSR2, &action, nullptr);
    // A sound exit ends the process, and this thread with it, long before.
    std::thread([] {
        std::this_thread::sleep_for(kLongestExit);
        ReportTheHungExit();
    }).detach();
}
