// The recipe search view as the sidebar opens it: its form above the result
// list, the list following each edit of the form, and opening a result.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "support/RecipeBuilder.h"
#include "support/RouteCommand.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

class SearchView : public testing::Test {
protected:
    void SetUp() override {
        VLib::Init("Zymora2");
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
        InstallDocumentWindows();
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        InstallCommandRouter(*document_);
        VSetOptionInt(OPT_VIEW_DB, 0);
        VSetOptionInt(OPT_VIEW_RECIPE, 1);
        AddRecipes();
        frame_ = new ZYFrame(*document_);
        frame_->SetSize(1200, 900);
        frame_->Show();
        // A window the manager frames later would cover the dialogs opened before.
        ASSERT_TRUE(ZyWaitUntilManaged(frame_.get(), wxSize(1200, 900)));
        ZyRunPendingEvents();
    }

    void TearDown() override {
        if (frame_)
            frame_->Destroy();
        ZyRunPendingEvents();
    }

    KDb& Db() { return document_->m_db; }

    // Three recipes in two folders: "Ales" holds a pale ale hopped with
    // Cascade and an amber with Saaz, "Lagers" a helles with Saaz.
    void AddRecipes() {
        KData recipes(&Db(), Db().GetTableList(TABLE_RECIPE));
        recipes.ClearList(false);
        RecipeBuilder builder(Db());
        KData ales = AddFolder(recipes, "Ales");
        KData lagers = AddFolder(recipes, "Lagers");
        KData pale = AddRecipe(builder, ales, "Harvest Pale");
        builder.AddHop(pale, "Cascade", 6, 1, HOPUSE_BOIL, 60);
        KData amber = AddRecipe(builder, ales, "Amber");
        builder.AddHop(amber, "Saaz", 3, 1, HOPUSE_BOIL, 60);
        KData helles = AddRecipe(builder, lagers, "Helles");
        builder.AddHop(helles, "Saaz", 3, 1, HOPUSE_BOIL, 60);
        // The form as a brewer left it last time.
        KData search(&Db(), KData(&Db(), Db().GetTableList(TABLE_SEARCH_FORM)).GetItem(0));
        search.SetText(SEARCH_TEXT, "");
    }

    KData AddFolder(KData& parent, const wxString& name) {
        KData folder(&Db(), Db().CreateTable(TABLE_RECIPE, TABLE_RECIPE, name, true, 16));
        parent.AddItem(folder.GetId());
        return folder;
    }

    static KData AddRecipe(RecipeBuilder& builder, KData& folder, const wxString& name) {
        KData recipe = builder.NewRecipe();
        recipe.SetText(RECIPE_NAME, name);
        folder.AddItem(recipe.GetId());
        return recipe;
    }

    // The view as command 8890 from the sidebar opens it.
    VView* OpenSearchView() {
        EXPECT_TRUE(ZyRouteCommand(*document_, CMD_VIEW_SEARCH, frame_, &Db()));
        ZyRunPendingEvents();
        return dynamic_cast<VView*>(document_->FindView(TABLE_SEARCH, Db().GetTableList(TABLE_SEARCH), VFIND_TABLE));
    }

    template <typename Control>
    Control* FormControl(int fieldId) {
        return dynamic_cast<Control*>(form_->FindControl(fieldId));
    }

    // Types the text one key after the other, as the control reports keys.
    void Type(const wxString& text) {
        auto* search = FormControl<wxSearchCtrl>(SEARCH_TEXT);
        ASSERT_NE(search, nullptr);
        for (wxUniChar c : text)
            search->AppendText(wxString(c));
        ZyRunPendingEvents();
    }

    // What a click on the box or a pick from the list reports.
    void Report(wxWindow* control, wxEventType type, int value) {
        ASSERT_NE(control, nullptr);
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(value);
        control->GetEventHandler()->ProcessEvent(event);
        ZyRunPendingEvents();
    }

    void Check(int fieldId, bool on) {
        auto* box = FormControl<wxCheckBox>(fieldId);
        if (box)
            box->SetValue(on);
        Report(box, wxEVT_CHECKBOX, on ? 1 : 0);
    }

    void Choose(int fieldId, int index) {
        auto* choice = FormControl<wxChoice>(fieldId);
        if (choice)
            choice->SetSelection(index);
        Report(choice, wxEVT_CHOICE, index);
    }

    // The recipes found, in the result list's order (the walk's); the view
    // shows every one of them.
    std::vector<wxString> Listed() const {
        std::vector<wxString> names;
        const KData results(&document_->m_db, document_->m_db.GetTableList(TABLE_SEARCH));
        for (int id : results.GetItemIds())
            names.push_back(KData(&document_->m_db, id).GetText(RECIPE_NAME));
        EXPECT_EQ(view_->GetTablePanel()->GetList()->GetItemCount(), static_cast<int>(names.size()));
        return names;
    }

    static std::vector<wxString> Names(std::initializer_list<const char*> names) {
        return std::vector<wxString>(names.begin(), names.end());
    }

    std::unique_ptr<ZYDocument> document_;
    wxWeakRef<ZYFrame> frame_;
    VView* view_ = nullptr;
    VPanel* form_ = nullptr;
};

TEST_F(SearchView, TheListFollowsTheFormAsTheBrewerTypes) {
    view_ = OpenSearchView();
    ASSERT_NE(view_, nullptr);
    form_ = view_->GetTablePanel()->GetAttachedPanel();
    ASSERT_NE(form_, nullptr) << "the form above the result list";
    EXPECT_EQ(form_->m_source_record.GetId(), KData(&Db(), Db().GetTableList(TABLE_SEARCH_FORM)).GetItem(0));
    EXPECT_TRUE(ZyWaitFor("the form laid out above the result list",
                          [&] { return form_->GetPosition().y < view_->GetTablePanel()->GetList()->GetPosition().y; }));
    EXPECT_TRUE(Listed().empty());
    auto* misses = FormControl<wxTextCtrl>(SEARCH_ALLOWED_MISSES);
    ASSERT_NE(misses, nullptr);
    EXPECT_FALSE(misses->IsEnabled()) << "while any term is enough";

    Type("amb");
    EXPECT_EQ(Listed(), Names({"Amber"}));
    Type("er, cascade");
    EXPECT_EQ(Listed(), Names({"Harvest Pale", "Amber"}));
    ZySaveScreenshot(frame_.get(), "results");
    Type(", nothing at all, ");
    EXPECT_EQ(Listed(), Names({"Harvest Pale", "Amber"}));

    Check(SEARCH_INGREDIENTS, false);
    EXPECT_EQ(Listed(), Names({"Amber"}));
    Check(SEARCH_INGREDIENTS, true);

    FormControl<wxSearchCtrl>(SEARCH_TEXT)->SetValue("");
    Type("amber, cascade, saaz");
    EXPECT_EQ(Listed(), Names({"Harvest Pale", "Amber", "Helles"}));
    Choose(SEARCH_MATCH_MODE, 1);
    EXPECT_TRUE(misses->IsEnabled());
    misses->SetValue("1");
    ZyRunPendingEvents();
    EXPECT_EQ(Listed(), Names({"Amber"})) << "two of the three terms, not one";
    Check(SEARCH_SUBFOLDERS, false);
    EXPECT_TRUE(Listed().empty()) << "every recipe sits in a folder";

    // The stored form holds what was typed; the results are never to be saved.
    const KData stored = form_->m_source_record;
    EXPECT_EQ(stored.GetText(SEARCH_TEXT), "amber, cascade, saaz");
    EXPECT_EQ(stored.GetInt(SEARCH_ALLOWED_MISSES), 1);
    EXPECT_EQ(KData(&Db(), Db().GetTableList(TABLE_SEARCH)).GetInt(K_LIST_DIRTY), 0);
}

}  // namespace
