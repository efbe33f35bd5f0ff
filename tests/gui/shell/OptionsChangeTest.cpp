// A change of options with windows open, made in the Options dialog with the
// pointer and keys (reached through its menu or a tool's Settings button): a
// change of units keeps what every open form's record holds to the last digit
// and shows it at once in the new units, on a tool page, a record page and the
// recipe editor; a date format shows at once and a date typed in it is read
// in it; prices are offered as shown; a colour scheme shows at once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VTreeView.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "Zymora2/tools/ZYMashTools.h"
#include "Zymora2/tools/ZYYeastStarterTool.h"
#include "support/RecordingErrorSink.h"
#include "support/RouteCommand.h"
#include "support/UnitPresets.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/OptionsDialog.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

// Every form a view shows: the panel itself and the pages its book drives.
std::vector<VPanel*> FormsOf(VPanel* panel) {
    std::vector<VPanel*> forms;
    if (!panel)
        return forms;
    if (panel->IsDialog())
        forms.push_back(panel);
    for (VPanel* page : panel->m_child_panels)
        for (VPanel* form : FormsOf(page))
            forms.push_back(form);
    return forms;
}

bool IsStoredDouble(const KData& record, int fieldId) {
    const KField* field = record.GetSchema()->FindFieldOrNull(fieldId);
    return field && field->type == KT_DOUBLE && !field->Has(KF_COMPUTED) && !field->Has(KF_ALIAS);
}

// What the forms' records hold in their stored numbers, by form, table and
// field (the table outlives the form).
using Held = std::map<std::tuple<const VPanel*, int, int>, double>;

Held HeldValues(VPanel* view) {
    Held held;
    for (VPanel* form : FormsOf(view))
        for (const int* id = form->m_work.GetTemplateFields(form->m_form_id); id && *id; ++id)
            if (IsStoredDouble(form->m_work, *id))
                held[{form, form->m_work.GetTableId(), *id}] = form->m_work.GetDouble(*id);
    return held;
}

// Every text box of the forms shows its field as the record reads now.
void ExpectShowsItsRecord(VPanel* view) {
    for (VPanel* form : FormsOf(view))
        for (const int* id = form->m_work.GetTemplateFields(form->m_form_id); id && *id; ++id) {
            auto* text = dynamic_cast<wxTextCtrl*>(VFindControl(form, *id));
            if (!text || !text->IsShown())
                continue;
            wxString now;
            form->m_work.FormatField(*id, now, 0);
            EXPECT_EQ(text->GetValue(), now) << "field " << *id;
        }
}

void ExpectHeldUnchanged(const Held& before, VPanel* view) {
    const Held after = HeldValues(view);
    ASSERT_FALSE(before.empty());
    for (const auto& [key, value] : before) {
        const auto found = after.find(key);
        ASSERT_NE(found, after.end()) << "field " << std::get<2>(key);
        EXPECT_EQ(found->second, value) << "field " << std::get<2>(key) << " changed";
    }
}

class OptionsChange : public ToolPageFixture {
protected:
    void SetUp() override {
        InstallEditorWindows();  // before the document defines the recipe's forms
        ToolPageFixture::SetUp();
    }

    // Inside the Options dialog's modal loop, with the pointer: a category
    // clicked, what `choose` does on its page, then OK clicked.
    static void OnCategory(wxDialog& shown, int categoryId, const std::function<void(VPanel&)>& choose) {
        ZyOnOptionsCategory(shown, categoryId, [&](ZYOptions& dialog, VPanel& page) {
            choose(page);
            ASSERT_TRUE(ZyClick(dialog.FindWindow(wxID_OK)));
        });
    }

    // A unit preset's button clicked, until the page shows its volume and
    // temperature units (the button sends its command a moment after the click).
    static std::function<void(VPanel&)> Preset(int presetId) {
        return [=](VPanel& page) {
            const UnitPreset& preset = UnitPresetOf(presetId);
            ASSERT_TRUE(ZyClick(page.FindControl(presetId)));
            const auto shows = [&](int fieldId, int optionId) {
                auto* choice = dynamic_cast<wxChoice*>(page.FindControl(fieldId));
                return choice && choice->GetStringSelection() == VUnitName(PresetUnit(preset, optionId));
            };
            ASSERT_TRUE(ZyWaitFor("preset", [&] {
                return shows(FO_UNIT_VOLUME, OPT_UNIT_VOLUME) && shows(FO_UNIT_TEMPERATURE, OPT_UNIT_TEMPERATURE);
            })) << "the preset did not reach the page";
        };
    }

    // The Options dialog opened from the menu bar by its letters (its item
    // is the toolkit's Preferences).
    void ThroughOptionsCommand(int categoryId, const std::function<void(VPanel&)>& choose) {
        const bool shown = ZyOnOptionsPage(frame_, categoryId, [&](ZYOptions& dialog, VPanel& page) {
            choose(page);
            ASSERT_TRUE(ZyClick(dialog.FindWindow(wxID_OK)));
        });
        ASSERT_TRUE(shown) << "no Options dialog";
        ZyRunPendingEvents();
    }
    void ChooseThroughOptionsCommand(int presetId) { ThroughOptionsCommand(FORM_OPT_UNITS, Preset(presetId)); }

    void ChooseThroughSettingsButton(VPanel* tool, int buttonId, int presetId) {
        // The drawn button sends its command after the click has settled:
        // the dialog opens while the events are pumped.
        bool driven = false;
        const bool shown = ZyDriveNextModal(
            [&] {
                ASSERT_TRUE(ZyClick(VFindControl(tool, buttonId)));
                ZyWaitFor("settings dialog", [&] { return driven; });
            },
            [&](wxDialog& dialog) {
                OnCategory(dialog, FORM_OPT_UNITS, Preset(presetId));
                driven = true;
            });
        ASSERT_TRUE(shown) << "no Options dialog";
        ZyRunPendingEvents();
    }

    VView* ViewOf(VPanel* panel) {
        for (wxWindow* window = panel; window; window = window->GetParent())
            if (auto* view = dynamic_cast<VView*>(window))
                return view;
        return nullptr;
    }

    // The first record of a table's list that the test wants.
    KData FirstRecord(int tableId, const std::function<bool(const KData&)>& wanted) {
        const KData list(&Db(), Db().GetTableList(tableId));
        for (int id : list.GetItemIds())
            if (const KData record(&Db(), id); wanted(record))
                return record;
        ADD_FAILURE() << "no record in " << tableId;
        return KData();
    }

    // A new recipe in the recipes' list, made as the New command makes it.
    KData NewRecipe() {
        KData recipe(&Db(), Db().NewRecord(TABLE_RECIPE));
        if (const KSchema* recipes = Db().FindSchema(TABLE_RECIPE); recipes && recipes->defaultRecord > 0)
            recipe.CopyFrom(recipes->defaultRecord);
        recipe.SetText(RECIPE_NAME, "Unit change ale");
        KData(&Db(), Db().GetTableList(TABLE_RECIPE)).AddItem(recipe.GetId());
        return recipe;
    }

    // The record's page, opened as its row in a list opens it.
    VPanel* OpenRecord(int tableId, const KData& record) {
        EXPECT_TRUE(ZyRouteCommand(*document_, CMD_OPEN_SELECTED, frame_, &Db(), record.GetId()));
        ZyRunPendingEvents();
        auto* page = dynamic_cast<VView*>(document_->FindView(tableId, record.GetId(), VFIND_RECORD));
        if (!page) {
            ADD_FAILURE() << "no page of " << record.GetId();
            return nullptr;
        }
        page->RebuildIfNeeded();
        ZyRunPendingEvents();
        return page->GetRecordPanel();
    }

    // Closes the record's page without a question; an unchanged record
    // commits nothing.
    void ClosePage(VPanel* page) {
        VView::SetClosePrompt(wxString(), false);
        ViewOf(page)->Close();
        ZyRunPendingEvents();
    }
};

}  // namespace

TEST_F(OptionsChange, AToolPageKeepsItsValuesAndShowsThemInMetricAfterTheOptionsDialog) {
    VPanel* tool = OpenTool(TOOL_INFUSION);
    ASSERT_NE(tool, nullptr);
    KData& record = tool->m_work;
    record.SetDouble(INFUSION_GRAIN_WEIGHT, 9.123456 * 16);
    record.SetDouble(INFUSION_GRAIN_TEMP, 112.345678);
    record.SetDouble(INFUSION_WATER, 10.987654 * 32);
    tool->TransferData(false);
    const Held before = HeldValues(tool);

    ChooseThroughOptionsCommand(kMetricPresetButton);

    EXPECT_EQ(record.GetDisplayUnit(INFUSION_GRAIN_TEMP), UNIT_C);
    EXPECT_EQ(record.GetDisplayUnit(INFUSION_GRAIN_WEIGHT), UNIT_KG);
    EXPECT_EQ(record.GetDisplayUnit(INFUSION_WATER), UNIT_L);
    ExpectShowsItsRecord(tool);
    ExpectHeldUnchanged(before, tool);
    ZySaveScreenshot(tool, "tool-page-in-metric");
    ViewOf(tool)->Close();
    ZyRunPendingEvents();
    const KData stored(&Db(), FindToolRecord(&Db(), TOOL_INFUSION));
    EXPECT_EQ(stored.GetDouble(INFUSION_GRAIN_TEMP), 112.345678) << "closing reread the page";
    EXPECT_EQ(stored.GetDouble(INFUSION_GRAIN_WEIGHT), 9.123456 * 16);
    EXPECT_EQ(stored.GetDouble(INFUSION_WATER), 10.987654 * 32);
}

TEST_F(OptionsChange, AToolsSettingsButtonKeepsItsValuesAndShowsThemInTheNewUnits) {
    VPanel* tool = OpenTool(TOOL_YEAST_STARTER);
    ASSERT_NE(tool, nullptr);
    KData& record = tool->m_work;
    record.SetDouble(STARTER_WORT_VOLUME, 640.123);  // 18.93 l
    tool->TransferData(false);
    const Held before = HeldValues(tool);
    const double cellsBefore = record.GetDouble(STARTER_CELLS_NEEDED);

    ChooseThroughSettingsButton(tool, BTN_STARTER_SETTINGS, kMetricPresetButton);

    EXPECT_EQ(record.GetDisplayUnit(STARTER_WORT_VOLUME), UNIT_L);
    EXPECT_EQ(record.GetDisplayUnit(STARTER_VOLUME), UNIT_L) << "the preset left the starter's unit";
    ExpectShowsItsRecord(tool);
    ExpectHeldUnchanged(before, tool);
    EXPECT_EQ(record.GetDouble(STARTER_CELLS_NEEDED), cellsBefore);

    // And back to US units from the same button.
    ChooseThroughSettingsButton(tool, BTN_STARTER_SETTINGS, kUsPresetButton);
    EXPECT_EQ(record.GetDisplayUnit(STARTER_WORT_VOLUME), UNIT_GAL);
    ExpectShowsItsRecord(tool);
    ExpectHeldUnchanged(before, tool);
    EXPECT_EQ(record.GetDouble(STARTER_CELLS_NEEDED), cellsBefore);
}

TEST_F(OptionsChange, ARecordPageKeepsItsValuesAndShowsThemInMetric) {
    KData hop = FirstRecord(TABLE_HOPS, [](const KData& record) { return !record.IsList(); });
    ASSERT_TRUE(hop.IsValid());
    hop.SetDouble(HOP_INVENTORY, 1.234567);
    hop.SetDouble(HOP_PRICE, 2.0);
    hop.SetDouble(HOP_ALPHA, 5.4321);
    VPanel* page = OpenRecord(TABLE_HOPS, hop);
    ASSERT_NE(page, nullptr);
    const Held before = HeldValues(page);

    ChooseThroughOptionsCommand(kMetricPresetButton);

    EXPECT_EQ(page->m_work.GetDisplayUnit(HOP_INVENTORY), UNIT_G);
    ExpectShowsItsRecord(page);
    ExpectHeldUnchanged(before, page);
    ZySaveScreenshot(page, "record-page-in-metric");
    ClosePage(page);
    EXPECT_EQ(hop.GetDouble(HOP_INVENTORY), 1.234567) << "closing reread the page";
    EXPECT_EQ(hop.GetDouble(HOP_PRICE), 2.0);
    EXPECT_EQ(hop.GetDouble(HOP_ALPHA), 5.4321);
}

TEST_F(OptionsChange, TheRecipeEditorKeepsItsValuesAndShowsThemInMetric) {
    KData recipe = NewRecipe();
    ASSERT_TRUE(recipe.IsValid());
    recipe.SetDouble(RECIPE_BATCH_SIZE, 5.123456 * 128);
    VPanel* editor = OpenRecord(TABLE_RECIPE, recipe);
    ASSERT_NE(editor, nullptr);
    const Held before = HeldValues(editor);

    ChooseThroughOptionsCommand(kMetricPresetButton);

    EXPECT_EQ(editor->m_work.GetDisplayUnit(RECIPE_BATCH_SIZE), UNIT_L);
    ExpectShowsItsRecord(editor);
    ExpectHeldUnchanged(before, editor);
    ZySaveScreenshot(editor, "recipe-editor-in-metric");
    // Untouched, the editor stores nothing at its close: neither what its
    // controls show rounded nor what showing it computed.
    std::map<int, double> stored;
    for (const auto& [key, value] : before)
        if (std::get<1>(key) == TABLE_RECIPE)
            stored[std::get<2>(key)] = recipe.GetDouble(std::get<2>(key));
    ClosePage(editor);
    for (const auto& [field, value] : stored)
        EXPECT_EQ(recipe.GetDouble(field), value) << "closing stored field " << field;
}

// With metric units a hop's price shows per hectogram: the price box offers it
// so, reads the answer so, and an answer left as offered changes nothing.
TEST_F(OptionsChange, ThePriceBoxOffersThePriceAsTheListShowsIt) {
    KData options = VLib::GetOpts();
    options.SetInt(OPT_LOCALE_STORED, 1);
    options.SetText(OPT_CURRENCY_SYMBOL, wxString::FromUTF8("\xE2\x82\xAC"));
    options.SetInt(OPT_DECIMAL_COMMA, 1);
    options.SetInt(OPT_CURRENCY_FIRST, 0);
    ChooseThroughOptionsCommand(kMetricPresetButton);
    KData hop = FirstRecord(TABLE_HOPS, [](const KData& record) { return !record.IsList(); });
    ASSERT_TRUE(hop.IsValid());
    hop.SetDouble(HOP_PRICE, 2.0);  // per ounce
    wxString shown;
    hop.FormatField(HOP_PRICE, shown, 0);
    ASSERT_EQ(shown, "7,05") << "per hectogram";

    ASSERT_TRUE(ZyRouteCommand(*document_, TABLE_HOPS, frame_, &Db()));
    ZyRunPendingEvents();
    auto* hops = dynamic_cast<VView*>(document_->FindView(TABLE_HOPS, Db().GetTableList(TABLE_HOPS), VFIND_TABLE));
    ASSERT_NE(hops, nullptr);
    VListCtrl* list = hops->GetTablePanel()->GetList();
    list->ClearSelection();
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetRecordId(row) == hop.GetId())
            list->SelectRow(row, false);

    struct Case {
        const char* answer;
        double perOunce;
    };
    for (const Case& c : {Case{"7,05", 2.0}, Case{"8,00", 8.0 / 3.527396195}}) {
        SCOPED_TRACE(c.answer);
        ScriptPrompts prompts;
        prompts.Text(c.answer);
        EXPECT_TRUE(hops->SendCommand(CMD_SET_PRICE, 0, nullptr));
        ASSERT_EQ(prompts.Texts().size(), 1u);
        EXPECT_EQ(prompts.Texts()[0].offered, "7,05");
        if (c.perOunce == 2.0) {
            EXPECT_EQ(hop.GetDouble(HOP_PRICE), 2.0) << "the offered price changed the stored one";
        } else {
            EXPECT_NEAR(hop.GetDouble(HOP_PRICE), c.perOunce, 1e-6);
        }
    }
}

// The folder tree's title, made before the change, takes the new scheme's
// text colour at once.
TEST_F(OptionsChange, ANewColourSchemeShowsAtOnceOnTheFolderTreesTitle) {
    VTreeView* tree = frame_->GetFolderTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->GetTitle(), nullptr);
    VStaticText* caption = tree->GetTitle()->GetCaptionControl();
    ASSERT_NE(caption, nullptr);
    const wxColour before = VTheme::Get().m_title_text;
    ASSERT_EQ(caption->GetLabelColour(), before);
    const int scheme = VOptionInt(OPT_COLOR_SCHEME) == VCOLOUR_SCHEME_BLACK_AND_WHITE ? VCOLOUR_SCHEME_BLUES
                                                                                      : VCOLOUR_SCHEME_BLACK_AND_WHITE;
    ThroughOptionsCommand(FORM_OPT_VIEWS, [scheme](VPanel& page) {
        auto* schemes = dynamic_cast<wxChoice*>(page.FindControl(FO_COLOR_SCHEME));
        ASSERT_NE(schemes, nullptr);
        ASSERT_TRUE(ZyChooseEntry(schemes, scheme));
    });
    ASSERT_NE(VTheme::Get().m_title_text, before) << "the schemes' titles look alike";
    EXPECT_EQ(caption->GetLabelColour(), VTheme::Get().m_title_text);
    ZySaveScreenshot(tree, "folder-tree-in-the-new-scheme");
}

// The editor's brew date shows the date format chosen, as the lists do, and
// reads a date typed in it.
TEST_F(OptionsChange, TheEditorsBrewDateShowsTheChosenDateFormatAndReadsADateTypedInIt) {
    constexpr int kIsoDates = 3;
    KData options = VLib::GetOpts();
    options.SetInt(OPT_DATE_FORMAT, 1);
    Db().dateFormat = 1;
    KData recipe = NewRecipe();
    ASSERT_TRUE(recipe.IsValid());
    recipe.SetDate(RECIPE_DATE, wxDateTime(21, wxDateTime::Jun, 2015, 12, 0, 0));
    VPanel* editor = OpenRecord(TABLE_RECIPE, recipe);
    ASSERT_NE(editor, nullptr);
    auto* brewDate = dynamic_cast<VDateCtrl*>(VFindControl(editor, RECIPE_DATE));
    ASSERT_NE(brewDate, nullptr);
    EXPECT_EQ(brewDate->GetValue(), "06/21/15");

    ThroughOptionsCommand(FORM_OPT_UNITS, [](VPanel& page) {
        auto* formats = dynamic_cast<wxChoice*>(page.FindControl(FO_DATE_FMT));
        ASSERT_NE(formats, nullptr);
        ASSERT_TRUE(ZyChooseEntry(formats, kIsoDates));
    });
    EXPECT_EQ(VOptionInt(OPT_DATE_FORMAT), kIsoDates);
    EXPECT_EQ(brewDate->GetValue(), "2015-06-21");
    ZySaveScreenshot(editor, "brew-date-in-iso");

    ASSERT_TRUE(ZyClick(brewDate->GetTextCtrl()));
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(ZyType("2016-03-05"));
    wxWindow* ok = ViewOf(editor)->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr) << "the editor has no OK";
    const int recipeId = recipe.GetId();
    ASSERT_TRUE(ZyClick(ok));
    ASSERT_TRUE(ZyWaitFor("editor closed",
                          [&] { return document_->FindView(TABLE_RECIPE, recipeId, VFIND_RECORD) == nullptr; }));
    wxDateTime stored;
    recipe.GetDate(RECIPE_DATE, stored);
    EXPECT_EQ(stored, wxDateTime(5, wxDateTime::Mar, 2016, 12, 0, 0)) << stored.FormatISOCombined(' ');
}

// Each preset of the Units page, clicked in the dialog reached through its
// menu, sets every unit of its system, the yeast starter's and small volumes'
// too.
TEST_F(OptionsChange, EachUnitPresetSetsEveryUnitOfItsSystem) {
    for (const UnitPreset& preset : UnitPresets()) {
        SCOPED_TRACE(preset.name);
        ChooseThroughOptionsCommand(preset.buttonId);
        for (const int option : UnitPresetOptions())
            EXPECT_EQ(VOptionInt(option), PresetUnit(preset, option)) << "option " << option;
    }
}

// An OK of the Options dialog or of the About page with nothing changed
// leaves the installed add-ons' table unmarked: it is not written again and
// its backups keep their generations.
TEST_F(OptionsChange, AnOkWithNothingChangedLeavesTheAddOnTableUnwritten) {
    KData installed(&Db(), Db().GetTableList(TABLE_PLUGIN));
    KData addOn(&Db(), Db().NewRecord(TABLE_PLUGIN));
    addOn.SetText(PLUGIN_NAME, "Zeta hops");
    addOn.SetInt(PLUGIN_TABLE, TABLE_HOPS);
    addOn.SetText(PLUGIN_FILE, "Zeta hops.zyxml");
    installed.AddItem(addOn.GetId());
    for (const int command : {wxID_PREFERENCES, wxID_ABOUT}) {
        SCOPED_TRACE(command == wxID_ABOUT ? "About" : "Options");
        installed.SetDirty(false);
        const bool shown = ZyDriveNextModal([&] { ASSERT_TRUE(ZyChooseMenuByLetters(frame_, command)); },
                                            [&](wxDialog& dialog) {
                                                wxWindow* ok = nullptr;
                                                ASSERT_TRUE(ZyWaitFor("OK shown", [&] {
                                                    // The About page's one way out is its Close.
                                                    ok =
                                                        dialog.FindWindow(command == wxID_ABOUT ? wxID_CLOSE : wxID_OK);
                                                    return ok && ok->IsShownOnScreen();
                                                }));
                                                ASSERT_TRUE(ZyClick(ok));
                                            });
        ASSERT_TRUE(shown);
        ZyRunPendingEvents();
        EXPECT_EQ(installed.GetInt(K_LIST_DIRTY), 0) << "the add-on table is marked to be written";
        ASSERT_EQ(installed.GetItemCount(), 1);
        EXPECT_EQ(KData(&Db(), installed.GetItem(0)).GetText(PLUGIN_NAME), "Zeta hops");
    }
}

// The dialog opened from the menu stands whole on the screen, centred on the
// main window at the size its pages gave it.
TEST_F(OptionsChange, TheOptionsDialogOpensWholeAndCentredOnTheMainWindow) {
    const bool shown = ZyDriveNextModal([&] { ASSERT_TRUE(ZyChooseMenuByLetters(frame_, wxID_PREFERENCES)); },
                                        [&](wxDialog& dialog) {
                                            ASSERT_TRUE(ZyWaitUntilSettled(&dialog));
                                            const wxRect rect = dialog.GetScreenRect();
                                            const wxRect main = frame_->GetScreenRect();
                                            EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(rect))
                                                << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
                                            EXPECT_NEAR(rect.x + rect.width / 2, main.x + main.width / 2, 30);
                                            EXPECT_NEAR(rect.y + rect.height / 2, main.y + main.height / 2, 30);
                                            ASSERT_TRUE(ZyClick(dialog.FindWindow(wxID_CANCEL)));
                                        });
    EXPECT_TRUE(shown);
}
