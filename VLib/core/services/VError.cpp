/*
 * Passes errors, assertions, messages and choosers to the installed sink, or to a logging one when
 * none is installed. These calls run inside WhileOpen, which keeps the count behind VIsPromptOpen.
 * VStartProgress goes straight to the sink, so running progress does not count as an open prompt.
 */
#include "VLib/core/services/VError.h"

#include <wx/log.h>

#include "VLib/core/services/VProgress.h"

namespace {

class LogSink : public VErrorSink {
public:
    // The message is an argument, not the format, so a percent sign in it is printed as it stands.
    void ShowError(const wxString& message) override { wxLogMessage("%s", message); }
};

LogSink defaultSink;
VErrorSink* currentSink = nullptr;
// A count, not a flag, because prompts can nest: an error reported during a question raises it to
// 2, and closing the error leaves 1, so VIsPromptOpen still answers true.
int openPrompts = 0;

// Counts the prompt as open while the sink shows it.
template <typename Show>
auto WhileOpen(Show show) {
    // The destructor runs after the sink has answered, and also when it throws, so the count
    // cannot stay raised.
    struct Open {
        Open() { ++openPrompts; }
        ~Open() { --openPrompts; }
    } open;
    return show(VGetErrorSink());
}

}  // namespace

int VErrorSink::ShowMessage(const VMessagePrompt& prompt) {
    const int answer = VDeclinedAnswer(prompt.buttons);
    wxLogMessage("%s: %s (answered %d without asking)", prompt.caption, prompt.text, answer);
    return answer;
}

bool VErrorSink::ChooseFolder(VFolderPrompt&) { return false; }

bool VErrorSink::ChooseFile(VFilePrompt&) { return false; }

bool VErrorSink::AskText(VTextPrompt&) { return false; }

std::unique_ptr<VProgress> VErrorSink::StartProgress(const VProgressPrompt&) { return nullptr; }

VErrorSink* VSetErrorSink(VErrorSink* sink) {
    VErrorSink* previous = currentSink;
    currentSink = sink;
    return previous;
}

VErrorSink& VGetErrorSink() { return currentSink ? *currentSink : defaultSink; }

wxString VAssertText(const char* sourceFile, int line, const char* buildDate) {
    return wxString::Format("Assertion Failed! - [File %s:%d compiled %s]", sourceFile, line, buildDate);
}

void VAssert(bool condition, const char* sourceFile, int line, const char* buildDate) {
    if (condition)
        return;
    const wxString text = VAssertText(sourceFile, line, buildDate);
    wxLogDebug("%s", text);
    WhileOpen([&](VErrorSink& sink) { sink.AssertFailed(text); });
}

void VLibError(const wxString& text, const wxString& detail) {
    wxString message = text;
    if (!detail.empty())
        message << "\n\n" << detail;
    wxLogDebug("%s", message);
    WhileOpen([&](VErrorSink& sink) { sink.ShowError(message); });
}

int VShowMessage(const VMessagePrompt& prompt) {
    return WhileOpen([&](VErrorSink& sink) { return sink.ShowMessage(prompt); });
}

int VShowMessage(const wxString& text, long buttons, const wxString& caption) {
    VMessagePrompt prompt;
    prompt.text = text;
    prompt.buttons = buttons;
    prompt.caption = caption;
    return VShowMessage(prompt);
}

bool VChooseFolder(VFolderPrompt& prompt) {
    return WhileOpen([&](VErrorSink& sink) { return sink.ChooseFolder(prompt); });
}

bool VChooseFile(VFilePrompt& prompt) {
    return WhileOpen([&](VErrorSink& sink) { return sink.ChooseFile(prompt); });
}

bool VAskText(VTextPrompt& prompt) {
    return WhileOpen([&](VErrorSink& sink) { return sink.AskText(prompt); });
}

std::unique_ptr<VProgress> VStartProgress(const VProgressPrompt& prompt) {
    return VGetErrorSink().StartProgress(prompt);
}

int VDeclinedAnswer(long buttons) {
    // Cancel is tested first: wxYES_NO | wxCANCEL gives wxCANCEL, while plain wxYES_NO gives wxNO.
    if (buttons & wxCANCEL)
        return wxCANCEL;
    if (buttons & wxNO)
        return wxNO;
    return wxOK;
}

bool VIsPromptOpen() { return openPrompts > 0; }
