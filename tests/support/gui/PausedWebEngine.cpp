#include "support/gui/PausedWebEngine.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <dirent.h>
#include <unistd.h>

namespace {

struct ProcessEntry {
    pid_t parent = 0;
    std::string name;
};

// Every process's parent and command name, from /proc.
std::map<pid_t, ProcessEntry> ProcessTable() {
    std::map<pid_t, ProcessEntry> table;
    DIR* proc = opendir("/proc");
    if (!proc)
        return table;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const size_t open = line.find('(');
        const size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 > line.size())
            continue;
        ProcessEntry process;
        process.name = line.substr(open + 1, close - open - 1);
        process.parent = static_cast<pid_t>(std::atoi(line.c_str() + line.find(' ', close + 2) + 1));
        table[pid] = process;
    }
    closedir(proc);
    return table;
}

bool DescendsFrom(pid_t pid, pid_t ancestor, const std::map<pid_t, ProcessEntry>& table) {
    for (int depth = 0; depth < 64 && pid > 1; ++depth) {
        const auto found = table.find(pid);
        if (found == table.end())
            return false;
        pid = found->second.parent;
        if (pid == ancestor)
            return true;
    }
    return false;
}

}  // namespace

ZyPausedWebEngine::ZyPausedWebEngine() {
    const std::map<pid_t, ProcessEntry> table = ProcessTable();
    for (const auto& [pid, process] : table)
        // The kernel keeps 15 characters of "WebKitWebProcess".
        if (process.name.rfind("WebKitWebProces", 0) == 0 && DescendsFrom(pid, getpid(), table) &&
            kill(pid, SIGSTOP) == 0)
            stopped_.push_back(pid);
}

ZyPausedWebEngine::~ZyPausedWebEngine() { Resume(); }

void ZyPausedWebEngine::Resume() {
    for (const pid_t pid : stopped_)
        kill(pid, SIGCONT);
    stopped_.clear();
}
