#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <random>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "support/ListFileHelpers.h"

using namespace listfiles;

namespace {

constexpr int kGenerations = 3;

// Ages far enough apart that every level rotates on the next save, so that
// the kills also land in the middle of the rotation.
void AgeGenerations(const wxString& folder) {
    const int64_t now = std::time(nullptr);
    const int64_t ages[kGenerations + 1] = {0, 30 * 3600, 84 * 3600, 258 * 3600};
    for (int k = 0; k <= kGenerations; ++k) {
        const wxString path = KData::MakeGenerationPath(folder, "Item", k, kExtension);
        if (Exists(path))
            SetModified(path, now - ages[k]);
    }
}

// The kills test what a killed process leaves behind, not a power cut, so
// the folder may live in memory: renames stay atomic there, and the rounds
// no longer wait for disk flushes, which a busy machine stretches without
// bound (the test then ran into its time limit). Without a memory file
// system the sandbox serves.
class KillFolder {
public:
    KillFolder() {
        char pattern[] = "/dev/shm/zykill-XXXXXX";
        if (const char* made = mkdtemp(pattern)) {
            path_ = wxString(made) + "/";
            owned_ = true;
        } else {
            path_ = FreshFolder("kill");
        }
    }
    ~KillFolder() {
        if (owned_)
            wxFileName::Rmdir(path_, wxPATH_RMDIR_RECURSIVE);
    }
    const wxString& Path() const { return path_; }

private:
    wxString path_;
    bool owned_ = false;
};

// Saves in a child process and kills it after `delay` unless it finished.
// Answers whether it was killed before it finished.
bool SaveAndKill(KData& list, const wxString& folder, std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child == 0)
        _exit(list.SaveListFileSafe(folder, folder, kExtension, kGenerations) ? 0 : 1);
    EXPECT_GT(child, 0);
    usleep(static_cast<useconds_t>(delay.count()));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save itself failed";
    }
    return WIFSIGNALED(status);
}

// The items of a generation, read whole; false when it is incomplete.
bool ReadGeneration(ItemTables& t, const wxString& folder, int generation, std::vector<wxString>& names) {
    KData list = t.NewList("Check");
    const bool read = list.LoadListFile(KData::MakeGenerationPath(folder, "Item", generation, kExtension));
    names = ItemTables::ItemNames(list);
    list.Delete();
    return read;
}

}  // namespace

// Saves killed at random moments: the next load finds every generation
// complete under its name, the newest or the previous save in generation 0
// and, once the newest is in, the previous one in generation 1; the
// temporary files of the killed saves are gone.
TEST(ListSafeSaveKill, KilledSavesLeaveEveryGenerationCompleteAndNoTemporaryFile) {
    ItemTables t;
    const KillFolder memory;
    const wxString& folder = memory.Path();
    KData list = t.NewList();
    ItemTables::AddItems(list, "Start", 400);

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(list.SaveListFileSafe(folder, folder, kExtension, kGenerations));
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::vector<wxString> good = ItemTables::ItemNames(list);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> delays(0, saveTime.count() * 3 / 2);
    int killed = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        AgeGenerations(folder);
        ItemTables::AddItems(list, wxString::Format("Round %d", round), 10);
        const std::vector<wxString> next = ItemTables::ItemNames(list);
        killed += SaveAndKill(list, folder, std::chrono::microseconds(delays(random))) ? 1 : 0;

        KData loaded = t.NewList("Loaded");
        KListLoadReport report;
        ASSERT_TRUE(loaded.LoadListFileSafe(folder, folder, kExtension, kGenerations, nullptr, &report));
        EXPECT_EQ(report.source, KListLoadReport::Source::Current);
        const std::vector<wxString> names = ItemTables::ItemNames(loaded);
        loaded.Delete();
        ASSERT_TRUE(names == good || names == next)
            << names.size() << " items, expected " << good.size() << " or " << next.size();
        EXPECT_TRUE(TemporaryFiles(folder).empty());
        for (int k = 1; k <= kGenerations; ++k) {
            std::vector<wxString> backup;
            if (Exists(KData::MakeGenerationPath(folder, "Item", k, kExtension))) {
                EXPECT_TRUE(ReadGeneration(t, folder, k, backup)) << "generation " << k << " is incomplete";
            }
            if (k == 1 && names == next) {
                EXPECT_EQ(backup, good) << "the previous save is backup 1";
            }
        }
        if (names == next)
            good = next;
    }
    EXPECT_GT(killed, 0) << "no save was interrupted";
}
