#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "Zymora2/document/ZYDocument.h"

// The document started on a data folder, as the program starts on its data
// folder; the environment's own data folder is back once it is gone.
class StartedDocument {
public:
    explicit StartedDocument(const wxString& folder);
    ~StartedDocument();
    StartedDocument(const StartedDocument&) = delete;
    StartedDocument& operator=(const StartedDocument&) = delete;

    bool Started() const { return !g_startup_failed; }
    const wxString& Folder() const { return folder_; }
    ZYDocument& Document() { return *document_; }
    KData Recipes();
    // A list of recipes that does not own them, as a selection is.
    KData Selection(bool owning);

private:
    wxString folder_;
    std::string previous_;
    std::unique_ptr<ZYDocument> document_;
};
