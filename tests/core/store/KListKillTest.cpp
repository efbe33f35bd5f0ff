#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <random>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace

TEST(ListSafeSaveKill, AKilledSaveLeavesTheNewestOrThePreviousFile) {
    ItemTables t;
    const wxString folder = FreshFolder("kill");
    KData list = t.NewList();
    ItemTables::AddItems(list, "Start", 1000);

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(list.SaveListFileSafe(folder, folder, kExtension, kGenerations));
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::vector<wxString> good = ItemTables::ItemNames(list);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> delays(0, saveTime.count() * 3 / 2);
    int killed = 0;
    for (int round = 0; round < 50; ++round) {
        AgeGenerations(folder);
        ItemTables::AddItems(list, wxString::Format("Round %d", round), 10);
        const std::vector<wxString> next = ItemTables::ItemNames(list);
        killed += SaveAndKill(list, folder, std::chrono::microseconds(delays(random))) ? 1 : 0;

        KData loaded = t.NewList("Loaded");
        KListLoadReport report;
        ASSERT_TRUE(loaded.LoadListFileSafe(folder, folder, kExtension, kGenerations, nullptr, &report))
            << "round " << round;
        EXPECT_EQ(report.source, KListLoadReport::Source::Current) << "round " << round;
        const std::vector<wxString> names = ItemTables::ItemNames(loaded);
        ASSERT_TRUE(names == good || names == next)
            << "round " << round << ": " << names.size() << " items, expected " << good.size() << " or " << next.size();
        if (names == next)
            good = next;
        loaded.Delete();
    }
    EXPECT_GT(killed, 0) << "no save was interrupted";
}
