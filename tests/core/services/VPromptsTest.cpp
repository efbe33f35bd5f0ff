/*
 * Exercises message, folder, file and progress prompts without any window, first with no sink
 * installed and then with ScriptPrompts giving the answers. A script is filled with answers before
 * the prompts run, hands them out in that order and keeps a record of what each prompt showed. A
 * prompt that doesn't fit the next answer, or an answer left over when the script is destroyed,
 * fails the running test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/log.h>

#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "support/RecordingErrorSink.h"

namespace {

// The sink a headless tool has: none installed.
class DefaultSink {
public:
    // VSetErrorSink answers the sink it replaces. It is kept so that the destructor can put it
    // back; otherwise the tests that follow would run without one.
    DefaultSink() : previous_(VSetErrorSink(nullptr)) {}
    ~DefaultSink() { VSetErrorSink(previous_); }

private:
    VErrorSink* previous_;
    wxLogNull quiet_;
};

// This and the next two are free functions because the statement given to EXPECT_NONFATAL_FAILURE
// cannot use the local variables of a test.
void AskUnscripted() { VShowMessage("Replace the hop?", wxYES_NO); }

void ChooseWhenAMessageIsScripted() {
    ScriptPrompts script;
    script.Message(wxOK);
    VFolderPrompt prompt;
    prompt.folder = "/srv";
    EXPECT_FALSE(VChooseFolder(prompt));
    EXPECT_EQ(prompt.folder, "/srv");
    // Uses up the scripted message. Left over, it would add a second failure, and
    // EXPECT_NONFATAL_FAILURE accepts exactly one.
    VShowMessage("Done");
}

// The temporary script is destroyed at the end of the statement with its answer still waiting,
// which is what gets reported.
void LeaveAnAnswerUnused() { ScriptPrompts().Folder("/srv/beer"); }

}  // namespace

TEST(VPrompts, WithoutAnInstalledSinkEveryPromptIsDeclined) {
    DefaultSink none;
    // Cancel wins where it is offered, then No, and a lone OK answers OK. An icon flag among the
    // buttons makes no difference.
    const struct {
        long buttons;
        int answer;
    } cases[] = {
        {wxOK, wxOK}, {wxOK | wxCANCEL, wxCANCEL}, {wxYES_NO, wxNO}, {wxYES_NO | wxCANCEL | wxICON_WARNING, wxCANCEL}};
    for (const auto& c : cases)
        EXPECT_EQ(VShowMessage("Text", c.buttons), c.answer) << c.buttons;
    VFolderPrompt folder;
    EXPECT_FALSE(VChooseFolder(folder));
    VFilePrompt file;
    EXPECT_FALSE(VChooseFile(file));
    EXPECT_EQ(VStartProgress(VProgressPrompt()), nullptr);
}

TEST(VPrompts, AScriptAnswersInOrderAndKeepsWhatEachPromptShowed) {
    ScriptPrompts script;
    bool openWhileAsked = false;
    // The callback runs while the message is being asked, the one moment at which VIsPromptOpen
    // can be seen to be true. The empty folder stands for a chooser the user cancels.
    script.Message(wxNO, [&] { openWhileAsked = VIsPromptOpen(); }).Folder("/srv/beer/").Folder("").File("/x/r.xml", 2);

    VMessagePrompt question;
    question.text = "Create it?";
    question.buttons = wxYES_NO | wxCANCEL;
    question.yesLabel = "Create";
    EXPECT_EQ(VShowMessage(question), wxNO);
    EXPECT_TRUE(openWhileAsked);
    EXPECT_FALSE(VIsPromptOpen());

    VFolderPrompt chosen;
    chosen.message = "Where?";
    chosen.folder = "/home";
    EXPECT_TRUE(VChooseFolder(chosen));
    EXPECT_EQ(chosen.folder, "/srv/beer/");
    VFolderPrompt cancelled;
    cancelled.folder = "/home";
    EXPECT_FALSE(VChooseFolder(cancelled));
    EXPECT_EQ(cancelled.folder, "/home");

    VFilePrompt file;
    file.title = "Export";
    file.save = true;
    EXPECT_TRUE(VChooseFile(file));
    EXPECT_EQ(file.path, "/x/r.xml");
    EXPECT_EQ(file.typeIndex, 2);

    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].text, "Create it?");
    EXPECT_EQ(script.Messages()[0].caption, "Message");
    EXPECT_EQ(script.Messages()[0].yesLabel, "Create");
    ASSERT_EQ(script.Folders().size(), 2u);
    EXPECT_EQ(script.Folders()[0].message, "Where?");
    EXPECT_EQ(script.Folders()[0].folder, "/home") << "as the chooser opened";
    ASSERT_EQ(script.Files().size(), 1u);
    EXPECT_TRUE(script.Files()[0].save);
}

TEST(VPrompts, APromptNoScriptAwaitsFailsTheTestAndIsDeclined) {
    EXPECT_NONFATAL_FAILURE(AskUnscripted(), "unexpected message \"Replace the hop?\"");
    EXPECT_NONFATAL_FAILURE(ChooseWhenAMessageIsScripted(), "unexpected folder chooser");
    EXPECT_NONFATAL_FAILURE(LeaveAnAnswerUnused(), "1 scripted answers were never asked for");
}

TEST(VPrompts, ProgressIsRecordedWhileAScriptRuns) {
    EXPECT_EQ(VStartProgress(VProgressPrompt()), nullptr) << "nothing shown without a script";
    ScriptPrompts script;
    VProgressPrompt prompt;
    prompt.title = "Opening";
    {
        // The inner block decides when the progress object is destroyed, and that marks its record
        // as ended.
        std::unique_ptr<VProgress> progress = VStartProgress(prompt);
        ASSERT_NE(progress, nullptr);
        progress->SetPercent(10);
        progress->SetPercent(100);
        EXPECT_FALSE(script.Progress()[0].ended);
    }
    ASSERT_EQ(script.Progress().size(), 1u);
    EXPECT_EQ(script.Progress()[0].prompt.title, "Opening");
    EXPECT_EQ(script.Progress()[0].percents, (std::vector<int>{10, 100}));
    EXPECT_TRUE(script.Progress()[0].ended);
}
