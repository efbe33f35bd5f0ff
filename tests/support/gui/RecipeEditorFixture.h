#pragma once

#include <gtest/gtest.h>

#include "VLib/VLib.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VFrame.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "support/RecipeBuilder.h"
#include "support/gui/EditorPages.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecordForms.h"

// The recipe editor as a record view hosts it: a record panel of the
// editor's form over a working copy of the recipe, in the program's main
// window, with the figures' options as the recipe model's figure tests
// have them (the mash-temperature attenuation and hop-form options off).
class RecipeEditorFixture : public testing::Test, public RecordFormsFixture, public RecipeBuilder {
protected:
    RecipeEditorFixture() : RecipeBuilder(*db) {
        KData& options = VLib::GetOptionsStore()->GetOptions();
        options.SetInt(OPT_FG_MASH_TEMP_ADJUST, 0);
        options.SetInt(OPT_HOP_FORM_ADJUST, 0);
        main = new VFrame(nullptr, "Zymora", document.get());
        main->SetSize(1400, 1150);
        main->Show();
    }
    ~RecipeEditorFixture() override {
        main->Destroy();
        ZyRunPendingEvents();
    }

    // The editor on the recipe; answers its design page.
    VPanel* Open(KData& recipe) {
        editor = new VPanel(main, wxID_ANY, wxDefaultPosition, main->GetClientSize(),
                            wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL);
        editor->AttachRecord(db, recipe.GetId(), FORM_RECIPE_EDITOR);
        ZyRunPendingEvents();
        book = ZyEditorBook(editor);
        design = ZyEditorDesignPage(editor);
        return design;
    }
    KData& Work() { return editor->m_work; }
    // The design page's ingredient list.
    VListCtrl* IngredientList() const {
        auto* list = dynamic_cast<VListCtrl*>(design ? design->FindControl(RECIPE_INGREDIENTS) : nullptr);
        EXPECT_NE(list, nullptr) << "no ingredient list";
        return list;
    }

    VFrame* main = nullptr;
    VPanel* editor = nullptr;
    VBook* book = nullptr;
    VPanel* design = nullptr;
};
