#include "VLib/gui/views/VSashShare.h"

#include <wx/splitter.h>

#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/VOptionLookup.h"

void VKeepSash(wxSplitterWindow* splitter, std::function<int(int extent)> position) {
    splitter->SetSashGravity(0.0);
    splitter->Bind(wxEVT_SIZE, [splitter, position](wxSizeEvent& event) {
        // The splitter's own handler lays out the panes at the sash set here.
        event.Skip();
        if (!splitter->IsSplit() || !position)
            return;
        const wxSize size = splitter->GetClientSize();
        const int extent = splitter->GetSplitMode() == wxSPLIT_VERTICAL ? size.x : size.y;
        if (extent < 1)
            return;
        const int sash = position(extent);
        // Set even when the sash stands there: it replaces a position the
        // splitter asked for earlier and would still apply.
        if (sash >= 0)
            splitter->SetSashPosition(sash, false);
    });
}

void VKeepSashShare(wxSplitterWindow* splitter, std::function<int()> optionId) {
    VKeepSash(splitter, [optionId](int extent) {
        const int option = optionId ? optionId() : 0;
        return option > 0 ? VFromPerMille(VOptionInt(option), extent) : -1;
    });
}
