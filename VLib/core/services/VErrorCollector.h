#pragma once

#include <vector>

#include "VLib/core/services/VError.h"

// While it lives, errors reported through VLibError are kept instead of shown,
// so that the caller can tell the user about several failures in one message,
// or about a repeated failure only once. Failed assertions, messages,
// questions, choosers and progress go on to the sink installed before.
// Collectors nest; the outermost is removed last.
class VErrorCollector : public VErrorSink {
public:
    VErrorCollector();
    ~VErrorCollector() override;
    VErrorCollector(const VErrorCollector&) = delete;
    VErrorCollector& operator=(const VErrorCollector&) = delete;

    const std::vector<wxString>& Errors() const { return errors_; }
    // The errors kept, each on its own lines; empty when none.
    wxString Text() const;

    void ShowError(const wxString& message) override { errors_.push_back(message); }
    void AssertFailed(const wxString& text) override { previous_.AssertFailed(text); }
    int ShowMessage(const VMessagePrompt& prompt) override { return previous_.ShowMessage(prompt); }
    bool ChooseFolder(VFolderPrompt& prompt) override { return previous_.ChooseFolder(prompt); }
    bool ChooseFile(VFilePrompt& prompt) override { return previous_.ChooseFile(prompt); }
    std::unique_ptr<VProgress> StartProgress(const VProgressPrompt& prompt) override;

private:
    // In this order: the sink in use, then the one to put back (none for the default).
    VErrorSink& previous_;
    VErrorSink* installedBefore_;
    std::vector<wxString> errors_;
};
