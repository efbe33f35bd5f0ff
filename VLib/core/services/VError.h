#pragma once

#include <memory>

#include <wx/defs.h>
#include <wx/string.h>

class VProgress;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// Everything the library and the model show the user, or ask of the user,
// goes through one replaceable sink: errors and failed assertions, messages
// and questions, folder and file choosers, progress. The application installs
// the windows (VLib/gui/boxes/VGuiErrorSink.h), tests install a sink that
// records reports and answers prompts from a script, and the default sink
// writes to the log and answers as a user who cancels, so that headless tools
// never block.

// A message box. `buttons` is wxOK, wxOK | wxCANCEL, wxYES_NO or
// wxYES_NO | wxCANCEL, with an optional wxICON_ bit. A label given replaces
// the button's usual text ("Yes", "No", "Cancel"; "Ok" is never renamed).
struct VMessagePrompt {
    wxString text;
    wxString caption = "Message";
    long buttons = wxOK;
    wxString yesLabel;
    wxString noLabel;
    wxString cancelLabel;
    wxWindow* parent = nullptr;
};

// A folder chooser: the message above the folders and the folder it starts
// in; the chosen folder comes back in `folder`.
struct VFolderPrompt {
    wxString message;
    wxString folder;
    bool mustExist = false;  // only existing folders may be chosen
    wxWindow* parent = nullptr;
};

// A file chooser. `types` lists "description|pattern" pairs joined by "|"
// ("Zymora files (*.zymx)|*.zymx|BeerXML (*.xml)|*.xml"); `typeIndex` is the
// type shown first and comes back as the type chosen. A save chooser with
// `confirmOverwrite` asks before an existing file is chosen. The chosen file
// comes back in `path`.
struct VFilePrompt {
    wxString title;
    wxString folder;
    wxString name;
    wxString types;
    int typeIndex = 0;
    bool save = false;
    bool confirmOverwrite = false;
    wxWindow* parent = nullptr;
    wxString path;
};

// A question answered with a text (a new name, a price): the message, the
// caption and the text offered; the answer comes back in `answer`.
struct VTextPrompt {
    wxString message;
    wxString caption = "Message";
    wxString offered;
    wxWindow* parent = nullptr;
    wxString answer;
};

// Progress of a long step: a progress dialog with a title and a message, or,
// when `splashImage` names an image, the splash window of that image with a
// gauge. The progress shows while the answered object lives.
struct VProgressPrompt {
    wxString title;
    wxString message;
    wxString splashImage;
};

class VErrorSink {
public:
    virtual ~VErrorSink() = default;
    // An error for the user: the full message (text, blank line, detail).
    virtual void ShowError(const wxString& message) = 0;
    // A failed assertion; by default shown like any other error.
    virtual void AssertFailed(const wxString& text) { ShowError(text); }
    // Answers the answer bit of the button chosen: wxOK, wxYES, wxNO or
    // wxCANCEL. By default the text is logged and the answer is the one of
    // a user who declines (see VDeclinedAnswer).
    virtual int ShowMessage(const VMessagePrompt& prompt);
    // True with the choice filled in; by default false, as if cancelled.
    virtual bool ChooseFolder(VFolderPrompt& prompt);
    virtual bool ChooseFile(VFilePrompt& prompt);
    // True with the answer filled in; by default false, as if cancelled.
    virtual bool AskText(VTextPrompt& prompt);
    // By default none: nothing is shown.
    virtual std::unique_ptr<VProgress> StartProgress(const VProgressPrompt& prompt);
};

// Installs a sink (none restores the default) and answers the previous one.
// The caller keeps ownership.
VErrorSink* VSetErrorSink(VErrorSink* sink);
VErrorSink& VGetErrorSink();

// Reports a failed condition and returns; the caller goes on.
void VAssert(bool condition, const char* sourceFile, int line, const char* buildDate);

// Shows an error: the text, and when a detail is given an empty line and the detail.
void VLibError(const wxString& text, const wxString& detail = wxString());

// The assertion text, "Assertion Failed! - [File %s:%d compiled %s]" filled in.
wxString VAssertText(const char* sourceFile, int line, const char* buildDate);

#define VASSERT(cond) VAssert((cond), __FILE__, __LINE__, __DATE__)

// The prompts, through the installed sink; each answers as the sink above.
int VShowMessage(const VMessagePrompt& prompt);
int VShowMessage(const wxString& text, long buttons = wxOK, const wxString& caption = "Message");
bool VChooseFolder(VFolderPrompt& prompt);
bool VChooseFile(VFilePrompt& prompt);
bool VAskText(VTextPrompt& prompt);
std::unique_ptr<VProgress> VStartProgress(const VProgressPrompt& prompt);

// The answer of a user who declines a box with these buttons: wxCANCEL when
// it has Cancel, else wxNO when it has No, else wxOK.
int VDeclinedAnswer(long buttons);

// True while an error, a message, a question or a chooser is being shown:
// timed steps (autosave) wait until it is answered.
bool VIsPromptOpen();
