#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "support/gui/OtherProgram.h"
#include "support/gui/ProgramProbe.h"
#include "support/gui/UserInput.h"

// The scenario suite's ground: the built program started as a user starts it
// (a fresh HOME, no variable of ours), on a copy of the generated data folder
// (the ScenarioDataFolder set-up test writes it once per run) put where the
// program looks by default, its probe connected and its main window shown.
// Steps wait on what the probe, the files or the X server show, each with a
// generous time-out; a step that fails saves a screenshot of the screen
// named after it.
class ZyScenario : public testing::Test {
protected:
    // The main window's title.
    static constexpr const char* kMainTitle = "Zymora 2";

    void SetUp() override;
    void TearDown() override;

    // Starts the program on the HOME of the test and waits until its main
    // window is shown; false after a failed step.
    bool StartProgram();
    // Waits until the program has ended by itself; its exit status, or -1.
    int WaitForExit(const wxString& step);
    // Starts the program a second time beside the first, as the same brewer
    // on another computer does: a HOME of its own with its own copy of the
    // data folder, or with none on a new computer, where the program makes
    // its data folder itself. From then on the steps act on the second,
    // until SwitchProgram turns them back to the first.
    enum class HomeData { Copied, None };
    bool StartAnotherProgram(HomeData data = HomeData::Copied);
    // The steps act on the other of the two programs from here on, its main
    // window brought to the front as from the task bar; false after a failed step.
    bool SwitchProgram();

    // Waits until the condition holds (two minutes unless given: a sanitizer
    // build takes 25 s to open a recipe's editor on an idle machine and more
    // than twice that beside other tests; a passing step takes a small part
    // of it); false after saving a screenshot named after the step and
    // failing the test with the message.
    bool WaitUntil(const wxString& step, const std::function<bool()>& condition, const wxString& failure,
                   std::chrono::seconds time = std::chrono::seconds(120));
    // Fails the step: a screenshot named after it and the message.
    bool FailStep(const wxString& step, const wxString& failure);

    // The generated data folder that each program's HOME gets a copy of:
    // the one the ScenarioDataFolder set-up test writes.
    virtual wxString GeneratedData() const;
    // The folder of 1,500 recipes the SplashDataFolder set-up test writes,
    // for cases whose steps need a table that takes a while.
    static wxString ManyRecipesData();

    // Variables the program gets beyond a user's ("NAME=value"), set before
    // the fixture's SetUp starts it.
    std::vector<std::string> programEnvironment_;
    // Called at each look for the main window while the program starts
    // (set before SetUp): what the start shows before that window comes.
    std::function<void()> whileStarting_;

    // The data folder of the program under the test's HOME.
    const wxString& DataFolder() const { return current_.dataFolder; }
    // A saved table file of the data folder, e.g. "Recipe".
    wxString TableFile(const wxString& table) const;

    ZyProgramProbe& Probe() { return *current_.probe; }
    ZyOtherProgram& Program() { return *current_.program; }

    // A control of the program by id, shown on screen and enabled; false
    // after a failed step when it did not come.
    bool WaitForControl(const wxString& step, const wxString& key, ZyProgramProbe::Control& control);
    // Whether a top-level window of that title is shown; the window.
    bool HasTopLevel(const wxString& title);
    std::optional<ZyProgramProbe::TopLevel> TopLevel(const wxString& title);
    // Whether a modal dialog is shown.
    bool ModalShown();

private:
    // When each step was last done, from the start of the test: printed at
    // its end, to see where a slow test spends its time.
    std::chrono::steady_clock::time_point begun_ = std::chrono::steady_clock::now();
    std::vector<std::pair<wxString, double>> stepsDone_;

    // A HOME under the sandbox named after the test and the suffix, holding
    // a copy of the generated data folder where the program looks for it
    // unless the data folder is to be new.
    bool PrepareHome(const wxString& suffix, HomeData data = HomeData::Copied);

    // The program the steps act on, and the one beside it that they do not.
    struct Started {
        wxString home;
        wxString dataFolder;
        std::unique_ptr<ZyProgramProbe> probe;
        std::unique_ptr<ZyOtherProgram> program;
    };
    Started current_;
    Started other_;
};
