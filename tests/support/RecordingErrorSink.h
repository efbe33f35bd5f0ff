#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "VLib/core/services/VError.h"

// While a test runs, every report and every prompt goes to a recording sink.
// A failed assertion or an error box that no ExpectReports guard is waiting
// for fails the running test at once, naming the report; a message, question
// or chooser that no ScriptPrompts entry awaits fails it too, and is answered
// as declined (VDeclinedAnswer, a cancelled chooser).
class ExpectReports {
public:
    ExpectReports();
    ~ExpectReports();
    ExpectReports(const ExpectReports&) = delete;
    ExpectReports& operator=(const ExpectReports&) = delete;

    int Asserts() const { return static_cast<int>(asserts_.size()); }
    int Errors() const { return static_cast<int>(errors_.size()); }
    const std::vector<wxString>& AssertTexts() const { return asserts_; }
    const std::vector<wxString>& ErrorTexts() const { return errors_; }

private:
    friend class RecordingSink;
    ExpectReports* outer_;
    std::vector<wxString> asserts_;
    std::vector<wxString> errors_;
};

// The prompts a test expects, answered in the order they were added while
// the script lives; what each prompt showed is kept. A script that ends with
// answers left unused fails the test. Progress shown meanwhile is recorded
// (without a script, progress shows nothing and is not recorded).
class ScriptPrompts {
public:
    ScriptPrompts();
    ~ScriptPrompts();
    ScriptPrompts(const ScriptPrompts&) = delete;
    ScriptPrompts& operator=(const ScriptPrompts&) = delete;

    // A message or question, answered with wxOK, wxYES, wxNO or wxCANCEL;
    // `whileOpen` runs as if the box were up.
    ScriptPrompts& Message(int answer, std::function<void()> whileOpen = {});
    // A folder chooser, answered with a folder; an empty one cancels.
    ScriptPrompts& Folder(const wxString& chosen);
    // A file chooser, answered with a file and a type; an empty file cancels.
    ScriptPrompts& File(const wxString& path, int typeIndex = 0);
    // A text question, answered with a text; none cancels.
    ScriptPrompts& Text(const wxString& answer);

    const std::vector<VMessagePrompt>& Messages() const { return messages_; }
    const std::vector<VFolderPrompt>& Folders() const { return folders_; }
    const std::vector<VFilePrompt>& Files() const { return files_; }
    const std::vector<VTextPrompt>& Texts() const { return texts_; }

    struct ProgressSeen {
        VProgressPrompt prompt;
        std::vector<int> percents;
        std::vector<wxString> messages;
        bool ended = false;
    };
    const std::deque<ProgressSeen>& Progress() const { return progress_; }

private:
    friend class RecordingSink;
    enum class Kind { Message, Folder, File, Text };
    struct Answer {
        Kind kind;
        int number;  // the message's answer, the file's type
        wxString text;
        std::function<void()> whileOpen;
    };

    ScriptPrompts* outer_;
    std::deque<Answer> answers_;
    std::vector<VMessagePrompt> messages_;
    std::vector<VFolderPrompt> folders_;
    std::vector<VFilePrompt> files_;
    std::vector<VTextPrompt> texts_;
    std::deque<ProgressSeen> progress_;
};

// Installs the recording sink; called once by each test main.
void InstallRecordingSink();
