#include "VLib/gui/views/VSashShare.h"

#include <wx/splitter.h>

#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/VOptionLookup.h"

void VKeepSashShare(wxSplitterWindow* splitter, std::function<int()> optionId) {
    splitter->SetSashGravity(0.0);
    splitter->Bind(wxEVT_SIZE, [splitter, optionId](wxSizeEvent& event) {
        // The splitter's own handler lays out the panes at the sash set here.
        event.Skip();
        const int option = optionId ? optionId() : 0;
        if (!splitter->IsSplit() || option <= 0)
            return;
        const wxSize size = splitter->GetClientSize();
        const int extent = splitter->GetSplitMode() == wxSPLIT_VERTICAL ? size.x : size.y;
        if (extent < 1)
            return;
        // Set even when the sash stands there: it replaces a position the
        // splitter asked for earlier and would still apply.
        splitter->SetSashPosition(VFromPerMille(VOptionInt(option), extent), false);
    });
}
