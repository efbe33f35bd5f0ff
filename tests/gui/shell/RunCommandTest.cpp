// The README's run command: scripts/dev.sh starts the program the build makes,
// and that program, started as a user starts it (an empty HOME, no variable of
// ours set), shows its main window with no error box and closes cleanly.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "support/TestSandbox.h"
#include "support/gui/OtherDisplay.h"
#include "support/gui/OtherProgram.h"

namespace {

using Windows = std::vector<ZyOtherProgram::Window>;

// The program's path below the build folder that `scripts/dev.sh run` starts.
std::string RunCommandProgram() {
    std::ifstream script(std::string(SourcePath("scripts/dev.sh").fn_str()));
    const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
    std::smatch found;
    if (!std::regex_search(text, found, std::regex("exec \"\\$ROOT/build/([^\"]+)\"")))
        return {};
    return found[1];
}

// The getting-started page a first start shows beside the main window.
const char* const kStartPageTitle = "Getting Started";

// Polls the program until `done` answers true; false when the time ran out.
// A dialog shown at any moment, other than the getting-started page, fails the test.
template <typename Done>
bool WatchUntil(ZyOtherProgram& program, Done done, Windows& shown) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        shown = program.ShownWindows();
        for (const ZyOtherProgram::Window& window : shown)
            if (window.dialog && window.title != kStartPageTitle)
                ADD_FAILURE() << "the program showed a dialog: " << ZyWindowTitles(shown);
        if (testing::Test::HasFailure() || done())
            return !testing::Test::HasFailure();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Waits until the program shows a window with a title (the splash window,
// which goes as the main window comes, has none) or ends; that window, or
// one with id 0.
ZyOtherProgram::Window WaitForMainWindow(ZyOtherProgram& program, Windows& shown) {
    ZyOtherProgram::Window mainWindow;
    WatchUntil(
        program,
        [&] {
            for (const ZyOtherProgram::Window& window : shown)
                if (!window.title.empty() && !window.dialog)
                    mainWindow = window;
            return mainWindow.id != 0 || program.Ended();
        },
        shown);
    return mainWindow;
}

}  // namespace

TEST(RunCommand, StartsTheBuiltProgramWhichShowsItsMainWindowAndClosesCleanly) {
#ifndef ZY_PROGRAM_PATH
    GTEST_SKIP() << "the program is not built in this configuration";
#else
    const std::string program = RunCommandProgram();
    ASSERT_FALSE(program.empty()) << "scripts/dev.sh names no program under build/";
    const wxString built = wxString(ZY_BUILD_DIR) + "/" + program;
    ASSERT_EQ(built, wxString(ZY_PROGRAM_PATH))
        << "scripts/dev.sh run starts build/" << program << ", which is not where the build puts the program";

    const wxString home = TestSandboxDir() + "run-command-home/";
    ASSERT_TRUE(wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL));
    ZyOtherProgram started(built, ZyUserEnvironment(home));
    ASSERT_TRUE(started.Started()) << built;

    Windows shown;
    const ZyOtherProgram::Window mainWindow = WaitForMainWindow(started, shown);
    ASSERT_TRUE(mainWindow.id != 0 && !started.Ended())
        << "no main window; the program " << (started.Ended() ? "ended" : "still runs") << ", showing "
        << ZyWindowTitles(shown);

    // A first start shows where to begin, and the page closes with the window.
    EXPECT_TRUE(WatchUntil(
        started,
        [&] {
            for (const ZyOtherProgram::Window& window : shown)
                if (window.title == kStartPageTitle)
                    return true;
            return false;
        },
        shown))
        << ZyWindowTitles(shown);

    started.AskToClose(mainWindow);
    EXPECT_TRUE(WatchUntil(
        started, [&] { return started.Ended(); }, shown))
        << "the program did not end after its main window was closed; it shows " << ZyWindowTitles(shown);
    EXPECT_EQ(started.ExitStatus(), 0);

    // It kept its data below the empty HOME, and saved its tables at exit.
    wxArrayString saved;
    wxDir::GetAllFiles(home, &saved, "Recipe.zymx");
    EXPECT_EQ(saved.size(), 1u);
#endif
}

// Waits until the program ends; its windows meanwhile are the second start's
// own, which it must not show.
bool EndsWithoutAWindow(ZyOtherProgram& program) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!program.Ended() && std::chrono::steady_clock::now() < deadline) {
        const Windows shown = program.ShownWindows();
        EXPECT_TRUE(shown.empty()) << "the second start showed " << ZyWindowTitles(shown);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return program.Ended();
}

// A second start of the same user hands its file to the running program, which
// opens it (here its import note comes first) and only then lets the second
// start end; without a file it only brings the running window forward. A
// second start that finds no running program to hand over to says so.
TEST(RunCommand, ASecondStartHandsItsFilesToTheRunningProgramAndEnds) {
#ifndef ZY_PROGRAM_PATH
    GTEST_SKIP() << "the program is not built in this configuration";
#else
    const wxString home = TestSandboxDir() + "one-user-home/";
    ASSERT_TRUE(wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL));
    ZyOtherProgram first(ZY_PROGRAM_PATH, ZyUserEnvironment(home));
    Windows shown;
    const ZyOtherProgram::Window firstWindow = WaitForMainWindow(first, shown);
    ASSERT_TRUE(firstWindow.id != 0 && !first.Ended()) << ZyWindowTitles(shown);
    EXPECT_EQ(firstWindow.title, "Zymora 2");

    // A BeerXML file cut short: the running program notes that in a box when it opens it.
    const std::string file(SourcePath("tests/fixtures/beerxml/corpus/cut-short.xml").fn_str());
    ZyOtherProgram second(ZY_PROGRAM_PATH, ZyUserEnvironment(home), {file});
    ZyOtherProgram::Window note;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (note.id == 0 && !second.Ended() && std::chrono::steady_clock::now() < deadline) {
        for (const ZyOtherProgram::Window& window : first.ShownWindows())
            if (window.dialog && window.title != kStartPageTitle)
                note = window;
        EXPECT_TRUE(second.ShownWindows().empty()) << ZyWindowTitles(second.ShownWindows());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(note.id, 0u) << "the running program did not open the file; it shows "
                           << ZyWindowTitles(first.ShownWindows())
                           << (second.Ended() ? "; the second start ended" : "");
    EXPECT_FALSE(second.Ended()) << "the second start ended before the file was opened";
    first.AskToClose(note);
    ASSERT_TRUE(EndsWithoutAWindow(second));
    EXPECT_EQ(second.ExitStatus(), 0);

    ZyOtherProgram third(ZY_PROGRAM_PATH, ZyUserEnvironment(home));
    ASSERT_TRUE(EndsWithoutAWindow(third));
    EXPECT_EQ(third.ExitStatus(), 0);

    // Another session's runtime folder: nobody there takes the files.
    ZyOtherProgram stranger(ZY_PROGRAM_PATH, ZyUserEnvironment(home, TestSandboxDir() + "other-run/"), {file});
    ZyOtherProgram::Window box;
    while (box.id == 0 && !stranger.Ended() && std::chrono::steady_clock::now() < deadline) {
        for (const ZyOtherProgram::Window& window : stranger.ShownWindows()) {
            EXPECT_TRUE(window.dialog) << "the second program showed " << window.title;
            if (window.dialog)
                box = window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(box.id, 0u) << "no message from the second program";
    EXPECT_EQ(box.title, "Zymora");
    stranger.AskToClose(box);
    while (!stranger.Ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(stranger.Ended()) << "the second program did not end after its message";
    EXPECT_NE(stranger.ExitStatus(), 0);

    first.AskToClose(firstWindow);
    EXPECT_TRUE(WatchUntil(
        first, [&] { return first.Ended(); }, shown));
    EXPECT_EQ(first.ExitStatus(), 0);
#endif
}

namespace {

// A dialog the program shows other than the getting-started page (id 0 for none).
ZyOtherProgram::Window NoteOf(ZyOtherProgram& program) {
    for (const ZyOtherProgram::Window& window : program.ShownWindows())
        if (window.dialog && window.title != kStartPageTitle)
            return window;
    return {};
}

}  // namespace

// Two programs of one user under two HOMEs, each on a display of its own,
// share the user's runtime folder: each keeps its own lock and its own socket,
// so a file started under the second HOME opens in the second program, never
// in the first.
TEST(RunCommand, AStartUnderAnotherHomeNeverReachesTheProgramOfTheFirst) {
#ifndef ZY_PROGRAM_PATH
    GTEST_SKIP() << "the program is not built in this configuration";
#else
    const wxString runtime = TestSandboxDir() + "shared-run/";
    const wxString firstHome = TestSandboxDir() + "first-home/";
    const wxString secondHome = TestSandboxDir() + "second-home/";
    for (const wxString& folder : {firstHome, secondHome})
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    ZyOtherProgram first(ZY_PROGRAM_PATH, ZyUserEnvironment(firstHome, runtime));
    Windows shown;
    const ZyOtherProgram::Window firstWindow = WaitForMainWindow(first, shown);
    ASSERT_TRUE(firstWindow.id != 0 && !first.Ended()) << ZyWindowTitles(shown);
    // The second HOME's programs run on a display of their own.
    const ZyOtherDisplay otherDisplay;
    ASSERT_TRUE(otherDisplay.Started()) << "no other display";
    const std::vector<std::string> secondEnvironment =
        ZyOnDisplay(ZyUserEnvironment(secondHome, runtime), otherDisplay);
    ZyOtherProgram second(ZY_PROGRAM_PATH, secondEnvironment);
    const ZyOtherProgram::Window secondWindow = WaitForMainWindow(second, shown);
    ASSERT_TRUE(secondWindow.id != 0 && !second.Ended()) << "the start under another HOME showed no window of its own";

    // A BeerXML file cut short: the program that opens it says so in a box.
    const std::string file(SourcePath("tests/fixtures/beerxml/corpus/cut-short.xml").fn_str());
    ZyOtherProgram third(ZY_PROGRAM_PATH, secondEnvironment, {file});
    ZyOtherProgram::Window note;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (note.id == 0 && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(NoteOf(first).id, 0u) << "the file opened in the program of the other HOME";
        note = NoteOf(second);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(note.id, 0u) << "the second HOME's program did not open the file; it shows "
                           << ZyWindowTitles(second.ShownWindows()) << (third.Ended() ? "; the start ended" : "");
    second.AskToClose(note);
    while (!third.Ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(third.Ended());
    EXPECT_EQ(third.ExitStatus(), 0);

    for (ZyOtherProgram* program : {&second, &first}) {
        program->AskToClose(program == &first ? firstWindow : secondWindow);
        EXPECT_TRUE(WatchUntil(
            *program, [&] { return program->Ended(); }, shown));
        EXPECT_EQ(program->ExitStatus(), 0);
    }
#endif
}

// While the running program waits for an answer in a box of its own, a
// second start never waits silently: it says on top of every window where to
// look and ends, and its file opens in the running program once the box is
// answered.
TEST(RunCommand, AStartWhileTheRunningProgramWaitsForAnAnswerSaysSoAndItsFileOpensAfter) {
#ifndef ZY_PROGRAM_PATH
    GTEST_SKIP() << "the program is not built in this configuration";
#else
    const wxString home = TestSandboxDir() + "answer-home/";
    ASSERT_TRUE(wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL));
    ZyOtherProgram first(ZY_PROGRAM_PATH, ZyUserEnvironment(home));
    Windows shown;
    const ZyOtherProgram::Window firstWindow = WaitForMainWindow(first, shown);
    ASSERT_TRUE(firstWindow.id != 0 && !first.Ended()) << ZyWindowTitles(shown);

    // A BeerXML file cut short, and a copy of it elsewhere: the program notes
    // in a box for each that it was cut short.
    const wxString cutShort = SourcePath("tests/fixtures/beerxml/corpus/cut-short.xml");
    const wxString copy = TestSandboxDir() + "cut-short-copy.xml";
    ASSERT_TRUE(wxCopyFile(cutShort, copy));
    ZyOtherProgram second(ZY_PROGRAM_PATH, ZyUserEnvironment(home), {std::string(cutShort.fn_str())});
    const auto waitFor = [](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return done();
    };
    ZyOtherProgram::Window note;
    ASSERT_TRUE(waitFor([&] { return (note = NoteOf(first)).id != 0; }))
        << "the running program showed no note; it shows " << ZyWindowTitles(first.ShownWindows());

    ZyOtherProgram third(ZY_PROGRAM_PATH, ZyUserEnvironment(home), {std::string(copy.fn_str())});
    ZyOtherProgram::Window box;
    ASSERT_TRUE(waitFor([&] { return (box = NoteOf(third)).id != 0 || third.Ended(); }))
        << "the start said nothing while the running program waited for an answer";
    ASSERT_NE(box.id, 0u) << "the start ended without a word; status " << third.ExitStatus();
    EXPECT_EQ(box.title, "Zymora");
    EXPECT_TRUE(third.KeptAbove(box)) << "the start's box is not kept above the other windows";
    EXPECT_EQ(NoteOf(first).id, note.id) << "the running program opened the file beside its note";
    third.AskToClose(box);
    ASSERT_TRUE(waitFor([&] { return third.Ended(); })) << "the start did not end after its box";
    EXPECT_EQ(third.ExitStatus(), 0);

    // The note answered, the put-off file opens: its own note comes.
    first.AskToClose(note);
    ZyOtherProgram::Window next;
    ASSERT_TRUE(waitFor([&] { return (next = NoteOf(first)).id != 0 && next.id != note.id; }))
        << "the put-off file did not open; the program shows " << ZyWindowTitles(first.ShownWindows());
    first.AskToClose(next);
    ASSERT_TRUE(waitFor([&] { return second.Ended(); }));
    EXPECT_EQ(second.ExitStatus(), 0);
    first.AskToClose(firstWindow);
    EXPECT_TRUE(waitFor([&] { return first.Ended(); }));
    EXPECT_EQ(first.ExitStatus(), 0);
#endif
}
