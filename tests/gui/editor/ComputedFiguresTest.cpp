// What a record computes is shown as a result: on every form of every table
// it sits in a read-only box, looking as the tools' results look, and typing
// at the recipe editor's figures changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KReadOnlyField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VFieldIcon.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/tools/ZYMeasurementTools.h"
#include "support/RecipeBuilder.h"
#include "support/gui/EditorPages.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

// Form ids are resource ids, all below this.
constexpr int kResourceIdLimit = 20000;

// The forms the schema declares.
std::vector<int> FormsOf(const KSchema& schema) {
    std::vector<int> forms;
    for (int id = 1; id < kResourceIdLimit; ++id)
        if (schema.FindDialogTemplate(id))
            forms.push_back(id);
    return forms;
}

// What a brewer could change through the control: its text, its choice, its
// tick, its date or its spin.
bool TakesInput(wxWindow* control) {
    if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        return entry->IsEditable();
    if (dynamic_cast<wxChoice*>(control) || dynamic_cast<wxCheckBox*>(control) || dynamic_cast<VDateCtrl*>(control) ||
        dynamic_cast<wxSpinButton*>(control))
        return control->IsEnabled();
    return false;
}

class ComputedFigures : public RecipesWindowFixture {
protected:
    // A record of the schema to show its forms: a whole recipe, a tool's own
    // record, else a new record with its defaults.
    KData RecordOf(KSchema* schema) {
        if (schema->GetTableId() == TABLE_RECIPE)
            return RecipeBuilder(Db()).BuildR1();
        if (schema->GetName().StartsWith("Tool."))
            return KData(&Db(), FindToolRecord(&Db(), schema->GetTableId()));
        return KData(&Db(), Db().NewRecordOf(schema));
    }

    // A new recipe's editor in the main window at 1200 x 800.
    RecipeEditorPages OpenNewRecipesEditor() {
        frame_->SetSize(1200, 800);
        return OpenEditorPages(AddRecipe("Amber"));
    }

    // Scrolls the page until the control is in sight, as the wheel does.
    static void ScrollIntoView(VPanel* page, wxWindow* control) {
        int unitX = 0;
        int unitY = 0;
        page->GetScrollPixelsPerUnit(&unitX, &unitY);
        const wxPoint at = page->CalcUnscrolledPosition(page->ScreenToClient(control->GetScreenPosition()));
        if (unitY > 0)
            page->Scroll(-1, std::max(0, at.y - page->GetClientSize().y / 2) / unitY);
        ZyRunPendingEvents();
    }
};

}  // namespace

TEST_F(ComputedFigures, EveryFormShowsWhatItsRecordComputesAsAResult) {
    auto* pages = new wxFrame(nullptr, wxID_ANY, "forms", wxDefaultPosition, wxSize(1200, 900));
    pages->Show();
    std::set<std::pair<int, int>> seen;  // (form, field)
    for (KSchema* schema : Db().GetSchemas()) {
        for (const int formId : FormsOf(*schema)) {
            KData record = RecordOf(schema);
            ASSERT_TRUE(record.IsValid()) << schema->GetName();
            auto* page = new VPanel(pages);
            page->AttachRecord(&Db(), record.GetId(), formId);
            ZyRunPendingEvents();
            const int* fields = record.GetTemplateFields(formId);
            for (const int* id = fields; id && *id != 0; ++id) {
                wxWindow* control = VFindControl(page, *id);
                if (!control || !KIsReadOnlyField(record, *id))
                    continue;
                seen.emplace(formId, *id);
                SCOPED_TRACE(wxString::Format("%s, form %d, field %d", schema->GetName(), formId, *id).ToStdString());
                EXPECT_FALSE(TakesInput(control)) << "a computed figure takes input";
                if (record.IsNumeric(*id) && !dynamic_cast<VButton*>(control)) {
                    auto* box = dynamic_cast<wxTextCtrl*>(control);
                    ASSERT_NE(box, nullptr) << "no box to select and copy from";
                    EXPECT_EQ(box->GetForegroundColour(), VTheme::Get().m_dim_text) << "it does not look like a result";
                }
            }
            page->Destroy();
            ZyRunPendingEvents();
        }
    }
    pages->Destroy();
    ZyRunPendingEvents();
    // The walk reached the editor's pages and the tools, not only tables.
    for (const auto& figure : {std::pair<int, int>{PAGE_RECIPE_DESIGN, RECIPE_EST_OG},
                               {PAGE_RECIPE_DESIGN, RECIPE_EST_ABV},
                               {PAGE_RECIPE_YEAST, RECIPE_PACKS_NO_STARTER},
                               {PAGE_RECIPE_MASH, RECIPE_SPARGE_VOLUME},
                               {PAGE_RECIPE_MEASUREMENTS, RECIPE_EST_FG},
                               {PAGE_RECIPE_VOLUMES, RECIPE_TOTAL_WATER},
                               {TOOL_HYDROMETER, HYDRO_CORRECTED}})
        EXPECT_EQ(seen.count(figure), 1u) << "form " << figure.first << " field " << figure.second;
}

// Every text the page's boxes show, by control id.
std::map<int, wxString> ShownTexts(wxWindow* page) {
    std::map<int, wxString> texts;
    for (wxWindow* child : page->GetChildren())
        if (auto* entry = dynamic_cast<wxTextEntry*>(child))
            texts[child->GetId()] = entry->GetValue();
    return texts;
}

// A click on the estimated gravity after one into the boil time gives the
// figure the keyboard: what is typed then reaches neither the figure, nor the
// boil time, nor the recipe, and the figure's text can be selected to copy.
TEST_F(ComputedFigures, TypingAtTheEstimatedGravityChangesNothing) {
    const RecipeEditorPages pages = OpenNewRecipesEditor();
    VPanel* holder = pages.holder;
    VPanel* design = pages.design;
    ASSERT_NE(design, nullptr);
    wxWindow* gravity = design->FindControl(RECIPE_EST_OG);
    wxWindow* boilTime = design->FindControl(RECIPE_BOIL_TIME);
    ASSERT_NE(gravity, nullptr);
    ASSERT_NE(boilTime, nullptr);
    ScrollIntoView(holder, gravity);
    const double before = holder->m_work.GetDouble(RECIPE_EST_OG);
    const double boilMinutes = holder->m_work.GetDouble(RECIPE_BOIL_TIME);
    const std::map<int, wxString> shown = ShownTexts(design);

    ASSERT_TRUE(ZyClick(boilTime));
    ASSERT_TRUE(ZyClick(gravity));
    EXPECT_TRUE(ZyWaitFor("the figure holds the keyboard", [&] { return wxWindow::FindFocus() == gravity; }));
    ASSERT_TRUE(ZyType("9"));
    ASSERT_TRUE(ZyPressKey(WXK_TAB));
    ZySaveScreenshot(frame_, "estimated-gravity-after-typing");
    EXPECT_EQ(ShownTexts(design), shown);
    EXPECT_EQ(holder->m_work.GetDouble(RECIPE_EST_OG), before);
    EXPECT_EQ(holder->m_work.GetDouble(RECIPE_BOIL_TIME), boilMinutes);

    ASSERT_TRUE(ZyClick(gravity));
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    auto* box = dynamic_cast<wxTextCtrl*>(gravity);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(ZyWaitFor("the figure's text selected", [&] { return box->GetStringSelection() == box->GetValue(); }));
    EXPECT_FALSE(box->GetValue().empty());
}

// Each input of the design page typed as a brewer types it, and Tab: every
// figure the page shows follows at once, the estimated mash efficiency too.
TEST_F(ComputedFigures, EveryFigureOfTheDesignPageFollowsEachInputTypedInIt) {
    const RecipeEditorPages pages = OpenNewRecipesEditor();
    VPanel* holder = pages.holder;
    VPanel* design = pages.design;
    ASSERT_NE(design, nullptr);
    const KData& work = holder->m_work;
    const std::vector<int> figures = ZyShownFigures(work, design);
    ASSERT_NE(std::find(figures.begin(), figures.end(), RECIPE_DUP_MASH_EFFICIENCY), figures.end());
    // The first figure whose text is not what its record computes; 0 when all are.
    const auto staleFigure = [&] {
        for (const int figure : figures) {
            wxString computed;
            work.FormatField(figure, computed, 0);
            if (ZyControlText(design, figure) != computed)
                return figure;
        }
        return 0;
    };
    const struct {
        int field;
        const char* text;
        double stored;
    } inputs[] = {{RECIPE_EFFICIENCY, "75", 75}, {RECIPE_BATCH_SIZE, "6", 6 * 128}, {RECIPE_BOIL_TIME, "90", 90}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.text);
        wxWindow* control = design->FindControl(input.field);
        ASSERT_NE(control, nullptr);
        ScrollIntoView(holder, control);
        ASSERT_TRUE(ZyClick(control));
        ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
        ASSERT_TRUE(ZyType(input.text));
        ASSERT_TRUE(ZyPressKey(WXK_TAB));
        EXPECT_TRUE(ZyWaitFor("figures follow", [&] { return staleFigure() == 0; }))
            << "figure " << staleFigure() << " shows " << ZyControlText(design, staleFigure());
        EXPECT_NEAR(work.GetDouble(input.field), input.stored, 1e-9);
    }
    wxString efficiency;
    work.FormatField(RECIPE_EST_MASH_EFFICIENCY, efficiency, 0);
    EXPECT_EQ(ZyControlText(design, RECIPE_DUP_MASH_EFFICIENCY), efficiency);
    EXPECT_NE(efficiency.ToStdString().find_first_not_of("0.,"), std::string::npos) << "no mash efficiency estimated";
}

// A grouping character typed into the batch size counts only between groups
// of three digits: "5,5" marks the box as no number, keeps the size and shows
// no tick; "1,000" is a thousand.
TEST_F(ComputedFigures, ABatchSizeTypedWithGroupingIsReadAsItsDigitsSay) {
    const RecipeEditorPages pages = OpenNewRecipesEditor();
    VPanel* holder = pages.holder;
    VPanel* design = pages.design;
    ASSERT_NE(design, nullptr);
    wxWindow* size = design->FindControl(RECIPE_BATCH_SIZE);
    ASSERT_NE(size, nullptr);
    ScrollIntoView(holder, size);
    const double before = holder->m_work.GetDouble(RECIPE_BATCH_SIZE);
    const auto typeIn = [&](const char* text) {
        ASSERT_TRUE(ZyClick(size));
        ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
        ASSERT_TRUE(ZyType(text));
        ASSERT_TRUE(ZyPressKey(WXK_TAB));
    };
    typeIn("5,5");
    EXPECT_TRUE(ZyWaitFor("the box marked as no number", [&] { return VIsMarkedUnreadable(size); }));
    EXPECT_EQ(holder->m_work.GetDouble(RECIPE_BATCH_SIZE), before);
    if (wxWindow* tick = design->FindWindow(KData::GetStatusIconId(RECIPE_BATCH_SIZE))) {
        EXPECT_FALSE(tick->IsShown()) << "a box that holds no number shows a tick";
    }
    ZySaveScreenshot(frame_, "batch-size-not-a-number");

    typeIn("1,000");
    EXPECT_TRUE(ZyWaitFor("a thousand gallons", [&] { return !VIsMarkedUnreadable(size); }));
    EXPECT_NEAR(holder->m_work.GetDouble(RECIPE_BATCH_SIZE), 1000.0 * 128, 1e-6);
}
