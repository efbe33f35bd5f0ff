/*
 * Runs the program as a separate process in a HOME made for the test, and lets a test wait for
 * what it shows. SetUp prepares the HOME and its data, then starts the program; a probe made
 * before each start reports its windows and controls. The steps go through WaitUntil, which polls
 * a condition, notes when the step was done, and on a timeout records a failure with a screenshot.
 * A second program can run beside the first: current_ is the one the steps act on, other_ the one
 * set aside, and swapping them changes sides.
 */
#include "gui/scenario/ScenarioFixture.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <thread>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "VLib/VLib.h"
#include "VLib/core/store/VPaths.h"
#include "support/ScopedEnv.h"
#include "support/TestSandbox.h"
#include "support/gui/ScreenCapture.h"

namespace {

// A start reads every table first: longer than a step's wait.
constexpr auto kStartTime = std::chrono::seconds(150);
constexpr auto kPollPause = std::chrono::milliseconds(30);

// Where the program keeps its data under that HOME when nothing names
// another folder: the same places, seen from a process with that HOME.
wxString DefaultDataFolderUnder(const wxString& home) {
    VLib::Init("Zymora2");
    const ScopedEnv homeVariable("HOME", home);
    // The first place, a folder named outright, is left empty so that the search falls to the ones
    // under HOME.
    const VPaths::DataFolderPlaces places{wxString(), home + ".config/" + VPaths::ProductFolder() + "/",
                                          wxStandardPaths::Get().GetDocumentsDir()};
    return VPaths::WithSeparator(VPaths::LocateDataFolder(places).folder);
}

// Copies every file below `from` into `to`, folders included.
bool CopyFolder(const wxString& from, const wxString& to) {
    // A source without files counts as a failure, so a test cannot start on an empty folder by
    // mistake.
    wxArrayString files;
    if (!wxFileName::DirExists(from) || wxDir::GetAllFiles(from, &files) == 0)
        return false;
    for (const wxString& file : files) {
        // Both paths must end in a separator: from "/data/" to "/home/", the file
        // "/data/Backup/a.zymx" lands at "/home/Backup/a.zymx".
        const wxString target = to + file.Mid(from.length());
        if (!wxFileName::Mkdir(wxFileName(target).GetPath(), 0700, wxPATH_MKDIR_FULL) || !wxCopyFile(file, target))
            return false;
    }
    return true;
}

}  // namespace

void ZyScenario::SetUp() {
#ifndef ZY_PROGRAM_PATH
    GTEST_SKIP() << "the program is not built in this configuration";
#else
    // A failed ASSERT here ends SetUp, and the test's body is then not run.
    ASSERT_TRUE(PrepareHome("-home/"));
    ASSERT_TRUE(StartProgram());
#endif
}

bool ZyScenario::PrepareHome(const wxString& suffix, HomeData data) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name keeps the HOMEs of different tests apart, the suffix those of two programs
    // in one test.
    current_.home = TestSandboxDir() + test->name() + suffix;
    if (!wxFileName::Mkdir(current_.home, 0700, wxPATH_MKDIR_FULL)) {
        ADD_FAILURE() << "no HOME made at " << current_.home;
        return false;
    }
    current_.dataFolder = DefaultDataFolderUnder(current_.home);
    // Checked before anything is copied: a data folder found elsewhere could be the one of the
    // user running the tests.
    if (!current_.dataFolder.StartsWith(current_.home)) {
        ADD_FAILURE() << "the data folder lies outside its HOME: " << current_.dataFolder;
        return false;
    }
    if (data == HomeData::None)
        return true;
    if (!CopyFolder(VPaths::WithSeparator(GeneratedData()), current_.dataFolder)) {
        ADD_FAILURE() << "no generated data folder in " << GeneratedData() << " (zy_make_data_folder makes it)";
        return false;
    }
    return true;
}

bool ZyScenario::StartAnotherProgram(HomeData data) {
    // The running program is set aside first, because PrepareHome and StartProgram write into
    // current_. Afterwards the steps act on the new program until SwitchProgram is called.
    std::swap(current_, other_);
    return PrepareHome("-home2/", data) && StartProgram();
}

bool ZyScenario::SwitchProgram() {
    std::swap(current_, other_);
    ZyOtherProgram::Window main;
    for (const ZyOtherProgram::Window& window : current_.program->ShownWindows())
        if (window.title == kMainTitle && !window.dialog)
            main = window;
    // The id is still 0 when no shown window matched the main title.
    if (main.id == 0)
        return FailStep("switch program", "the program shows no main window");
    current_.program->BringToFront(main);
    return WaitUntil(
        "switch program", [&] { return current_.program->IsActive(main); },
        "the program's main window did not come to the front");
}

wxString ZyScenario::GeneratedData() const {
#ifdef ZY_SCENARIO_DATA
    return ZY_SCENARIO_DATA;
#else
    return wxString();
#endif
}

wxString ZyScenario::ManyRecipesData() {
#ifdef ZY_SPLASH_DATA
    return ZY_SPLASH_DATA;
#else
    return wxString();
#endif
}

void ZyScenario::TearDown() {
    std::cout << "steps done after (s):";
    for (const auto& [step, seconds] : stepsDone_)
        std::cout << " " << step << " " << std::fixed << std::setprecision(1) << seconds << ";";
    std::cout << std::endl;
    // Taken before the programs are let go below, while their windows can still be on the screen.
    if (HasFailure())
        ZySaveScreenScreenshot("end");
    // Each program goes before the probe whose argument it was started with. Both pointers may be
    // empty, as after a skipped test or when no second program was started.
    for (Started* started : {&current_, &other_}) {
        started->program.reset();
        started->probe.reset();
    }
}

bool ZyScenario::StartProgram() {
#ifdef ZY_PROGRAM_PATH
    // The probe comes first, since the program's command line carries the argument it gives.
    current_.probe = std::make_unique<ZyProgramProbe>();
    std::vector<std::string> environment = ZyUserEnvironment(current_.home);
    environment.insert(environment.end(), programEnvironment_.begin(), programEnvironment_.end());
    current_.program = std::make_unique<ZyOtherProgram>(ZY_PROGRAM_PATH, environment,
                                                        std::vector<std::string>{current_.probe->ProgramArgument()});
    current_.probe->ProgramStarted();
    if (!current_.program->Started())
        return FailStep("start", "the program did not start");
    // A program that ended also stops the wait, so a crash at start-up is reported at once and not
    // after 150 seconds. The check after the wait then tells the two outcomes apart.
    return WaitUntil(
               "start",
               [this] {
                   // The test's own hook runs at every poll, so it must be quick and bear being
                   // called many times.
                   if (whileStarting_)
                       whileStarting_();
                   return HasTopLevel(kMainTitle) || current_.program->Ended();
               },
               "the main window was not shown", kStartTime) &&
           (!current_.program->Ended() || FailStep("start", "the program ended at start-up"));
#else
    return false;
#endif
}

// Gives -1 when the program did not end in time; the failure is already recorded then.
int ZyScenario::WaitForExit(const wxString& step) {
    if (!WaitUntil(
            step, [this] { return current_.program->Ended(); }, "the program did not end"))
        return -1;
    return current_.program->ExitStatus();
}

bool ZyScenario::WaitUntil(const wxString& step, const std::function<bool()>& condition, const wxString& failure,
                           std::chrono::seconds time) {
    // The condition is tried before the deadline is looked at, so it runs at least once, however
    // short the time.
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return FailStep(step, failure);
        std::this_thread::sleep_for(kPollPause);
    }
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - begun_;
    // Waits of one step that follow each other share an entry: three in a row named "delete" leave
    // one, with the time of the last.
    if (stepsDone_.empty() || stepsDone_.back().first != step)
        stepsDone_.emplace_back(step, since.count());
    else
        stepsDone_.back().second = since.count();
    return true;
}

// The result is false so that callers can return it directly. The failure recorded does not stop
// the test; the caller's ASSERT on that false does.
bool ZyScenario::FailStep(const wxString& step, const wxString& failure) {
    ZySaveScreenScreenshot(step);
    ADD_FAILURE() << "step \"" << step << "\": " << failure;
    return false;
}

wxString ZyScenario::TableFile(const wxString& table) const { return current_.dataFolder + table + ".zymx"; }

bool ZyScenario::WaitForControl(const wxString& step, const wxString& key, ZyProgramProbe::Control& control) {
    return WaitUntil(
        step,
        [&] {
            // The caller's control is overwritten at each poll, so after a timeout it holds the
            // last state seen.
            control = current_.probe->Window(key);
            return control.found && control.shown && control.enabled && !control.rect.IsEmpty();
        },
        "the control " + key + " was not shown and enabled");
}

bool ZyScenario::HasTopLevel(const wxString& title) { return TopLevel(title).has_value(); }

std::optional<ZyProgramProbe::TopLevel> ZyScenario::TopLevel(const wxString& title) {
    // With several windows of the same title, the first one the probe lists is taken.
    for (const ZyProgramProbe::TopLevel& window : current_.probe->TopLevels())
        if (window.title == title)
            return window;
    return std::nullopt;
}

bool ZyScenario::ModalShown() {
    for (const ZyProgramProbe::TopLevel& window : current_.probe->TopLevels())
        if (window.modal)
            return true;
    return false;
}
