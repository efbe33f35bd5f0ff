/*
 * Receives the reports and prompts of the running program and either records them or fails the
 * test. One static sink serves all tests and finds its current guard and script through two
 * pointers shared across the file. Constructing a guard or script makes it the current one and
 * destroying it brings back the one before, so they must end in reverse order, as local variables
 * do. Prompts take their answers from the front of the script's queue, while progress needs no
 * answer and is only recorded.
 */
#include "support/RecordingErrorSink.h"

#include <gtest/gtest.h>

#include "VLib/core/services/VProgress.h"

namespace {

// Null while no guard lives. With nested guards only the innermost records a report; the outer
// one's counts do not change until the inner one is gone.
ExpectReports* activeGuard = nullptr;
ScriptPrompts* activeScript = nullptr;

std::string Text(const wxString& text) { return text.ToStdString(); }

class RecordedProgress : public VProgress {
public:
    explicit RecordedProgress(ScriptPrompts::ProgressSeen& seen) : seen_(seen) {}
    // Destruction is what marks the end, so `ended` stays false for as long as the caller holds
    // the progress.
    ~RecordedProgress() override { seen_.ended = true; }
    void SetPercent(int percent) override { seen_.percents.push_back(percent); }
    void SetMessage(const wxString& message) override { seen_.messages.push_back(message); }

private:
    ScriptPrompts::ProgressSeen& seen_;
};

}  // namespace

// Stands outside the unnamed namespace because the header befriends a RecordingSink of the global
// namespace; inside, it would be a different class without access to the private members used
// here.
class RecordingSink : public VErrorSink {
public:
    void ShowError(const wxString& message) override {
        if (activeGuard)
            activeGuard->errors_.push_back(message);
        else
            ADD_FAILURE() << "unexpected error report: " << Text(message);
    }
    void AssertFailed(const wxString& text) override {
        if (activeGuard)
            activeGuard->asserts_.push_back(text);
        else
            ADD_FAILURE() << "unexpected assertion: " << Text(text);
    }
    int ShowMessage(const VMessagePrompt& prompt) override {
        // Recorded before an answer is looked for, so a prompt that nobody expected still appears
        // in Messages().
        if (activeScript)
            activeScript->messages_.push_back(prompt);
        ScriptPrompts::Answer answer;
        if (!Next(ScriptPrompts::Kind::Message, "message \"" + prompt.text + "\"", answer))
            return VDeclinedAnswer(prompt.buttons);
        // The answer has already left the queue, so a prompt raised by this callback takes the
        // next entry and not this one again.
        if (answer.whileOpen)
            answer.whileOpen();
        return answer.number;
    }
    bool ChooseFolder(VFolderPrompt& prompt) override {
        // The copy is taken before the answer is written, so it keeps the folder the prompt
        // proposed and not the one chosen.
        if (activeScript)
            activeScript->folders_.push_back(prompt);
        ScriptPrompts::Answer answer;
        // An empty text cancels without a failure but uses up its entry; a missing entry cancels
        // and fails the test.
        if (!Next(ScriptPrompts::Kind::Folder, "folder chooser \"" + prompt.message + "\"", answer) ||
            answer.text.empty())
            return false;
        prompt.folder = answer.text;
        return true;
    }
    bool ChooseFile(VFilePrompt& prompt) override {
        if (activeScript)
            activeScript->files_.push_back(prompt);
        ScriptPrompts::Answer answer;
        if (!Next(ScriptPrompts::Kind::File, "file chooser \"" + prompt.title + "\"", answer) || answer.text.empty())
            return false;
        prompt.path = answer.text;
        prompt.typeIndex = answer.number;
        return true;
    }
    bool AskText(VTextPrompt& prompt) override {
        if (activeScript)
            activeScript->texts_.push_back(prompt);
        ScriptPrompts::Answer answer;
        if (!Next(ScriptPrompts::Kind::Text, "text question \"" + prompt.message + "\"", answer) || answer.text.empty())
            return false;
        prompt.answer = answer.text;
        return true;
    }
    std::unique_ptr<VProgress> StartProgress(const VProgressPrompt& prompt) override {
        // Without a script the caller gets a null pointer and has to cope with it.
        if (!activeScript)
            return nullptr;
        activeScript->progress_.push_back({prompt, {}, {}, false});
        // The progress object keeps a reference into the deque, which stays valid when later
        // entries are appended; a vector could move its elements. The script must outlive the
        // object, whose destructor still writes to the entry.
        return std::make_unique<RecordedProgress>(activeScript->progress_.back());
    }

private:
    static bool Next(ScriptPrompts::Kind kind, const wxString& what, ScriptPrompts::Answer& answer) {
        // Only the front entry counts. If a file answer is first and a folder chooser opens, the
        // test fails and the file answer stays for a later file chooser.
        if (!activeScript || activeScript->answers_.empty() || activeScript->answers_.front().kind != kind) {
            ADD_FAILURE() << "unexpected " << Text(what);
            return false;
        }
        answer = std::move(activeScript->answers_.front());
        activeScript->answers_.pop_front();
        return true;
    }
};

ExpectReports::ExpectReports() : outer_(activeGuard) { activeGuard = this; }

ExpectReports::~ExpectReports() { activeGuard = outer_; }

ScriptPrompts::ScriptPrompts() : outer_(activeScript) { activeScript = this; }

ScriptPrompts::~ScriptPrompts() {
    activeScript = outer_;
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answers were never asked for";
}

ScriptPrompts& ScriptPrompts::Message(int answer, std::function<void()> whileOpen) {
    answers_.push_back({Kind::Message, answer, wxString(), std::move(whileOpen)});
    // Returning the script allows answers to be chained in the order the prompts will come.
    return *this;
}

ScriptPrompts& ScriptPrompts::Folder(const wxString& chosen) {
    answers_.push_back({Kind::Folder, 0, chosen, {}});
    return *this;
}

ScriptPrompts& ScriptPrompts::File(const wxString& path, int typeIndex) {
    answers_.push_back({Kind::File, typeIndex, path, {}});
    return *this;
}

ScriptPrompts& ScriptPrompts::Text(const wxString& answer) {
    answers_.push_back({Kind::Text, 0, answer, {}});
    return *this;
}

void InstallRecordingSink() {
    // Static, because the sink is passed on by address and must still exist when later tests
    // report.
    static RecordingSink sink;
    VSetErrorSink(&sink);
}
