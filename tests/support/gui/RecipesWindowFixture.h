#pragma once

#include <gtest/gtest.h>
#include <memory>

#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"

class VPanel;
class VView;

// An open recipe editor: its view, the record panel holding its form and
// the form's design page.
struct RecipeEditorPages {
    VView* view = nullptr;
    VPanel* holder = nullptr;
    VPanel* design = nullptr;
};

// Destroys the windows of their own that records were opened in (pop-outs),
// which must go before the document they show.
void ZyDestroyPopOutWindows();

// The program as a brewer meets it: the document with the windows' half and
// the real command router, a shown main window that counts as the active
// one, framed by the window manager at `frameSize_`, and the recipes view
// opened on the recipes folder, its preview pane where option 7524 says
// (set `previewPane_` and `frameSize_` before SetUp).
class RecipesWindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    KDb& Db() { return document_->m_db; }
    KData RecipesFolder() { return KData(&Db(), Db().GetTableList(TABLE_RECIPE)); }
    // A recipe of the folder, added in front: R1 under the name, with a
    // style of its own and the notes given.
    KData AddRecipe(const wxString& name, const wxString& notes = wxString());
    // The recipes view shows the folder anew and the recipe's row is
    // clicked, so that it alone is selected.
    void SelectRecipe(const KData& recipe);
    // The editor of the selected recipe, opened as a double click opens it.
    VView* OpenEditor(const KData& recipe);
    // The same with its record panel and design page; failed expectations
    // and nulls for what is not there.
    RecipeEditorPages OpenEditorPages(const KData& recipe);

    int previewPane_ = 1;
    wxSize frameSize_{1200, 900};
    std::unique_ptr<ZYDocument> document_;
    wxWeakRef<ZYFrame> frame_;
    VActiveWindowTest previousActive_;
    VView* recipes_ = nullptr;
};
