#pragma once

// Shared pieces of the list-file tests: lists of "Item" records, file helpers
// that look at the bytes directly, and ways to make writes fail.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utime.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VSafeFiles.h"
#include "support/AllTypesTable.h"
#include "support/TestSandbox.h"

namespace listfiles {

// Files of a list of the item table are named after its schema.
inline const char* const kExtension = ".zymx";

inline wxString FreshFolder(const wxString& name) {
    const wxString folder = TestSandboxDir() + "listfiles/" + name + "/";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

inline std::string ReadBytes(const wxString& path) {
    std::ifstream file(std::string(path.fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const wxString& path, const std::string& bytes) {
    std::ofstream(std::string(path.fn_str()), std::ios::binary) << bytes;
}

inline bool Exists(const wxString& path) { return wxFileName::Exists(path); }

// Which file stands at the path: a save renames a new one over it. Empty for none.
inline std::string FileVersion(const wxString& path) {
    struct stat status {};
    if (stat(path.fn_str(), &status) != 0)
        return std::string();
    return std::to_string(status.st_ino) + "@" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

inline void SetModified(const wxString& path, int64_t seconds) {
    const struct utimbuf times { static_cast<time_t>(seconds), static_cast<time_t>(seconds) };
    ASSERT_EQ(utime(std::string(path.fn_str()).c_str(), &times), 0) << path;
}

// Names in the folder that start with "T-": temporary files left behind.
inline std::vector<wxString> TemporaryFiles(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, "T-*"); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

// A database with the test tables and lists of "Item" records.
struct ItemTables : alltypes::Fixture {
    KData NewList(const wxString& name = "Hop Table") {
        return KData(&db, db.CreateTable(alltypes::kItemTable, alltypes::kItemTable, name, true, 16));
    }
    static int AddItem(KData& list, const wxString& name, double amount = 1) {
        KData item(list.GetDb(), list.GetDb()->NewRecord(alltypes::kItemTable));
        item.SetText(alltypes::ItemName, name);
        item.SetDouble(alltypes::ItemAmount, amount);
        list.AddItem(item.GetId());
        return item.GetId();
    }
    static void AddItems(KData& list, const wxString& prefix, int count) {
        for (int i = 0; i < count; ++i)
            AddItem(list, wxString::Format("%s %d", prefix, i), i);
    }
    static std::vector<wxString> ItemNames(const KData& list) {
        std::vector<wxString> names;
        for (int i = 0; i < list.GetItemCount(); ++i)
            names.push_back(KData(list.GetDb(), list.GetItem(i)).GetText(alltypes::ItemName));
        return names;
    }
    // The list file a list of `count` items named "<prefix> <i>" gives.
    std::string ListFileBytes(const wxString& prefix, int count) {
        KData list = NewList();
        AddItems(list, prefix, count);
        const wxString path = TestSandboxDir() + "listfiles-scratch.zymx";
        EXPECT_TRUE(list.SaveListFile(path));
        list.Delete();
        return ReadBytes(path);
    }
};

// Percentages reported, and whether the reporter was deleted.
class RecordingProgress : public VProgress {
public:
    struct Log {
        std::vector<int> percents;
        bool deleted = false;
    };
    explicit RecordingProgress(Log& log) : log_(log) {}
    ~RecordingProgress() override { log_.deleted = true; }
    void SetPercent(int percent) override { log_.percents.push_back(percent); }

private:
    Log& log_;
};

// While it lives, no file of this process may grow beyond `bytes`: writes past
// it fail as on a full disk (even for root, unlike permission bits). The
// signal the limit raises is ignored, unless the test leaves that to the
// code under test (`ignoreSignal` false).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes, bool ignoreSignal = true) {
        getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        if (!ignoreSignal)
            signal(SIGXFSZ, previousHandler_);
        struct rlimit limited = before_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit before_ {};
    sighandler_t previousHandler_ = SIG_DFL;
};

// While it lives, the step `failing` (from 0) of the steps that change the
// disk fails with an input/output error; -1 fails none. Counts the steps.
class FaultAtStep {
public:
    explicit FaultAtStep(int failing) {
        VSafeFiles::SetFaultInjector([this, failing](const wxString&) { return steps_++ == failing ? EIO : 0; });
    }
    ~FaultAtStep() { VSafeFiles::SetFaultInjector(nullptr); }
    FaultAtStep(const FaultAtStep&) = delete;
    FaultAtStep& operator=(const FaultAtStep&) = delete;
    int Steps() const { return steps_; }

private:
    int steps_ = 0;
};

// While it lives, this thread obeys permission bits even as root: the
// capabilities that override them are dropped from its effective set and
// given back afterwards. Works() is false when that was not possible.
class ObeyPermissions {
public:
    ObeyPermissions() {
        if (geteuid() != 0 || syscall(SYS_capget, &header_, before_) != 0)
            return;
        __user_cap_data_struct after[2] = {before_[0], before_[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            after[capability / 32].effective &= ~(1u << (capability % 32));
        dropped_ = syscall(SYS_capset, &header_, after) == 0;
    }
    ~ObeyPermissions() {
        if (dropped_)
            syscall(SYS_capset, &header_, before_);
    }
    ObeyPermissions(const ObeyPermissions&) = delete;
    ObeyPermissions& operator=(const ObeyPermissions&) = delete;
    bool Works() const { return geteuid() != 0 || dropped_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct before_[2] = {};
    bool dropped_ = false;
};

}  // namespace listfiles
