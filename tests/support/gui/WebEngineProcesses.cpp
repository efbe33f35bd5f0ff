/*
 * Reads process facts straight from /proc. The search for engines first takes a snapshot of
 * parents and names, then matches names and climbs ancestry on that snapshot alone. The
 * mapped-file test reads one process's current list instead and needs no snapshot.
 */
#include "support/gui/WebEngineProcesses.h"

#include <cstdlib>
#include <fstream>
#include <map>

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
        // Entries that are no process directory, such as "self", become 0 here and are passed
        // over.
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // A process may end between the listing and this read; it is then left out.
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const size_t open = line.find('(');
        const size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 > line.size())
            continue;
        ProcessEntry process;
        process.name = line.substr(open + 1, close - open - 1);
        // In "42 (a b) S 7" the last ')' is at 7 and the blank after the state at 10, so the
        // parent is read from 11.
        process.parent = static_cast<pid_t>(std::atoi(line.c_str() + line.find(' ', close + 2) + 1));
        table[pid] = process;
    }
    closedir(proc);
    return table;
}

// Climbs from parent to parent, so a process is not its own descendant. The 64 steps bound the
// walk if a table gathered while processes come and go should hold a loop.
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

std::vector<pid_t> ZyWebEngineProcesses() {
    std::vector<pid_t> engines;
    const std::map<pid_t, ProcessEntry> table = ProcessTable();
    for (const auto& entry : table)
        // The kernel keeps 15 characters of "WebKitWebProcess".
        if (entry.second.name.rfind("WebKitWebProces", 0) == 0 && DescendsFrom(entry.first, getpid(), table))
            engines.push_back(entry.first);
    return engines;
}

bool ZyProcessMapsFile(pid_t pid, const std::string& namePrefix) {
    // For a process that has gone no line can be read, and the answer is false.
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // "address perms offset device inode path": the file's name follows the
        // last '/'.
        const size_t slash = line.rfind('/');
        if (slash != std::string::npos && line.compare(slash + 1, namePrefix.size(), namePrefix) == 0)
            return true;
    }
    return false;
}
