// What the application object does when something throws: at start-up,
// during an event and at exit; and how a second start waits for a program
// that is ending.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/snglinst.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/services/VException.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"

namespace {

// Feeds throwing callables to the application's start-up, event and exit wrappers and checks what
// is shown and returned, with the user's choice scripted beforehand: OK goes on, Cancel quits.
// Exceptions come from one helper with a fixed place and text, so the whole message can be
// compared. The last test needs a lock held by another process, so it forks a holder and releases
// it from inside the callback that WaitForEndingInstance asks.
VException Thrown(int code) { return VException("Reader.cpp", 42, "Jan  1 2026", code, "Bad data", " in Hops.zymx"); }

}  // namespace

TEST(AppServices, AnExceptionIsShownWithItsPlaceAndTheUserChoosesWhetherToGoOn) {
    {
        ScriptPrompts prompts;
        // Used up in order: the first report gets OK and returns true, the second gets Cancel and
        // returns false.
        prompts.Message(wxOK).Message(wxCANCEL);
        const VException nonFatal = Thrown(3);
        EXPECT_TRUE(ReportException(&nonFatal));
        EXPECT_FALSE(ReportException(&nonFatal));
        ASSERT_EQ(prompts.Messages().size(), 2u);
        EXPECT_EQ(prompts.Messages()[0].text,
                  "Bad data - in Hops.zymx\n[Reader.cpp:42 compiled Jan  1 2026]\n\n"
                  "Press OK to continue, or CANCEL to Quit Zymora");
        EXPECT_EQ(prompts.Messages()[0].caption, "Exception");
        // Masked, so other style bits such as an icon do not matter.
        EXPECT_EQ(prompts.Messages()[0].buttons & (wxOK | wxCANCEL), wxOK | wxCANCEL);
    }
    ExpectReports reports;
    const VException fatal = Thrown(VEXC_FATAL);
    // A fatal code leaves no choice: it is reported as an error and the answer is false.
    EXPECT_FALSE(ReportException(&fatal));
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_NE(reports.ErrorTexts()[0].Find("This is a fatal error - shutting down Zymora"), wxNOT_FOUND);
}

TEST(AppServices, QuittingAfterAnEventsExceptionClosesTheTopWindow) {
    VLib::Init("Zymora2");
    // The weak reference turns null when the frame is deleted, which is how the test sees the
    // window close.
    wxWeakRef<wxFrame> top(new wxFrame(nullptr, wxID_ANY, "top"));
    wxTheApp->SetTopWindow(top.get());
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        DispatchReported([] { throw Thrown(3); });
        // Lets a queued close take effect before the window is checked.
        ZyRunPendingEvents();
        EXPECT_TRUE(top) << "OK goes on";
    }
    ScriptPrompts prompts;
    prompts.Message(wxCANCEL);
    // An int is no VException, so this takes the path for unknown exceptions.
    DispatchReported([] { throw 7; });
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_FALSE(prompts.Messages()[0].text.empty()) << "the unknown exception's text";
    EXPECT_TRUE(ZyPumpUntil([&] { return !top; })) << "Cancel closes the top window";
}

TEST(AppServices, AStartUpThatThrewGoesOnOnlyWithAMainWindow) {
    ScriptPrompts prompts;
    // Even with OK chosen, the first start-up below fails.
    prompts.Message(wxOK);
    EXPECT_FALSE(RunStartUp([]() -> bool { throw Thrown(3); })) << "no main window: nothing to go on with";
    EXPECT_TRUE(RunStartUp([] { return true; }));
    EXPECT_FALSE(RunStartUp([] { return false; }));
}

TEST(AppServices, OptionsAreSavedAtExitEvenWhenTheDocumentsShutdownThrew) {
    int optionsSaved = 0;
    RunExitSteps([] {}, [&] { ++optionsSaved; });
    EXPECT_EQ(optionsSaved, 0) << "the shutdown saved them itself";

    ScriptPrompts prompts;
    prompts.Message(wxCANCEL);
    RunExitSteps([] { throw Thrown(3); }, [&] { ++optionsSaved; });
    EXPECT_EQ(optionsSaved, 1);
    EXPECT_EQ(prompts.Messages().size(), 1u) << "the failure was reported";
}

namespace {

// Another process holding the one-per-user lock of that name until the test lets it go.
class OtherLockHolder {
public:
    explicit OtherLockHolder(const wxString& name) {
        int held[2];
        // On failure pid_ stays -1 and Holding() false, which the test asserts on.
        if (pipe(held) != 0 || pipe(release_) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            char byte = 0;
            {
                // The scope releases the lock through the checker's destructor, since _exit below
                // runs no destructors.
                wxSingleInstanceChecker lock;
                byte = lock.Create(name) && !lock.IsAnotherRunning() ? 1 : 0;
                static_cast<void>(write(held[1], &byte, 1));
                // Blocks until Release() writes its byte.
                static_cast<void>(read(release_[0], &byte, 1));
            }
            // Leaves without the exit handlers and buffered output inherited from the test
            // program.
            _exit(0);
        }
        char byte = 0;
        // Waits for the child's byte, so the lock is held by the time the constructor returns.
        holding_ = pid_ > 0 && read(held[0], &byte, 1) == 1 && byte == 1;
        close(held[0]);
        close(held[1]);
    }
    ~OtherLockHolder() { Release(); }
    bool Holding() const { return holding_; }
    // Lets go of the lock and waits until the process ended.
    void Release() {
        // Makes a second call harmless, as when a test released the lock and the destructor
        // follows.
        if (pid_ <= 0)
            return;
        const char byte = 0;
        static_cast<void>(write(release_[1], &byte, 1));
        // After this the child has ended, so its lock is gone and no zombie remains.
        waitpid(pid_, nullptr, 0);
        close(release_[0]);
        close(release_[1]);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool holding_ = false;
};

}  // namespace

// A program that is ending holds its lock until its tables are written,
// which may take longer than one wait: the second start waits as long as the
// program, asked again after each wait, says that it is ending.
TEST(AppServices, ASecondStartWaitsForAnEndingProgramAsLongAsItSaysItIsEnding) {
    // The process id keeps test runs side by side from sharing a lock.
    const wxString name = wxString::Format("zy-ending-%d", static_cast<int>(getpid()));
    struct Case {
        const char* what;
        std::vector<ZYHandOver> answers;  // the lock goes after the last
        bool lockGoes;
        ZYHandOver result;
    };
    // The second and third rows differ in the lock alone: with it gone, a missing answer still
    // counts as an ended program; with it held, the result is NoAnswer.
    const std::vector<Case> cases = {
        {"ending, then the lock goes",
         {ZYHandOver::Ending, ZYHandOver::Ending, ZYHandOver::Ending},
         true,
         ZYHandOver::Ending},
        {"ending, then no answer from a program whose lock went",
         {ZYHandOver::Ending, ZYHandOver::NoAnswer},
         true,
         ZYHandOver::Ending},
        {"ending, then no answer, the lock held",
         {ZYHandOver::Ending, ZYHandOver::NoAnswer},
         false,
         ZYHandOver::NoAnswer},
        {"the files taken", {ZYHandOver::Taken}, false, ZYHandOver::Taken},
        {"the files put off until a dialog is answered", {ZYHandOver::Later}, false, ZYHandOver::Later},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        OtherLockHolder other(name);
        ASSERT_TRUE(other.Holding());
        // Local to the round, so a lock taken by the wait is given back before the next holder
        // needs it.
        std::unique_ptr<wxSingleInstanceChecker> checker;
        size_t asked = 0;
        const ZYHandOver result = WaitForEndingInstance(
            checker, ZYInstanceLock{wxString(), name},
            [&] {
                // Asking too often repeats the last answer, so the count check fails instead of
                // the index.
                const ZYHandOver answer = each.answers.at(std::min(asked, each.answers.size() - 1));
                // With three answers the lock goes during the third, before that answer is
                // returned, so the following wait finds it free.
                if (++asked == each.answers.size() && each.lockGoes)
                    other.Release();
                return answer;
            },
            50);
        EXPECT_EQ(result, each.result);
        EXPECT_EQ(asked, each.answers.size()) << "asked again after each wait while it was ending";
        if (result == ZYHandOver::Ending) {
            ASSERT_TRUE(checker);
            EXPECT_FALSE(checker->IsAnotherRunning()) << "the start holds the lock";
        }
    }
}
