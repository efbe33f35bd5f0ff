// The water profile tool as the main window opens it: the salts' ppm beside
// them, Solve filling the salts, and the buttons that load waters from the
// Water table and store into it, through a scripted picker and editor.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include <wx/textctrl.h>

#include "VLib/VLib.h"
#include "VLib/core/brewing/VSaltSolver.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/tools/ZYWaterProfileTool.h"
#include "support/RecordChecks.h"
#include "support/RecordingErrorSink.h"
#include "support/ScriptedPicker.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

// The button ids double as resource ids: the tests look up the caption a picker or editor should
// carry with VResourceText on the same number that was clicked.
constexpr int kStoreSalts = 7821;
constexpr int kReset = 7822;
constexpr int kLoadSource = 7823;
constexpr int kLoadDilution = 7824;
constexpr int kLoadTarget = 7825;
constexpr int kSaveAsNew = 7826;
constexpr int kSolve = 7847;
constexpr int kTextNoTargetWater = 7848;

// The two texts in the gypsum's row that show, in ppm, the calcium and the sulfate it adds. They
// are plain control ids, so the tests read them by their text and not through the tool's record.
constexpr int kGypsumCalcium = 7802;
constexpr int kGypsumSulfate = 7803;

// A water record's ion fields, ordered by VION_ index. Loops use one index for this array and for
// WaterIonField, so an entry out of order would compare two different ions.
const int kWaterIons[VION_COUNT] = {WATER_CALCIUM, WATER_MAGNESIUM, WATER_SODIUM,
                                    WATER_SULFATE, WATER_CHLORIDE,  WATER_BICARBONATE};
// The salts in the same way, ordered by VSALT_ index to pair with WaterSaltField.
const int kWaterSalts[VSALT_COUNT] = {WATER_GYPSUM, WATER_SALT, WATER_EPSOM, WATER_CALC, WATER_BAKE, WATER_CHALK};

// Click, Type and Place work on panel_, so a test must open the tool and check the panel before it
// uses them. Tool and Waters look their record up again at each call.
class WaterProfilePage : public ToolPageFixture {
protected:
    // Weights are typed and shown in grams while the record keeps ounces. The unit is set here,
    // before a test opens the page, so a typed "5" means 5 g.
    void SetUp() override {
        ToolPageFixture::SetUp();
        VLib::GetOptionsStore()->GetOptions().SetInt(OPT_UNIT_SALT_WEIGHT, UNIT_G);
    }

    VPanel* Open() {
        panel_ = OpenTool(TOOL_WATER_PROFILE);
        return panel_;
    }
    KData Tool() { return KData(&Db(), FindToolRecord(&Db(), TOOL_WATER_PROFILE)); }
    KData Waters() { return KData(&Db(), Db().GetTableList(TABLE_WATER)); }
    // The number of records the database holds in memory. Tests compare it before and after a
    // click to show that a temporary record was deleted.
    int PoolCount() { return static_cast<int>(Db().BufferCount()); }
    // Pending events are run after the click, so work the handler has queued is done before the
    // next check reads the page.
    void Click(int id) {
        ZyClickButton(panel_, id);
        ZyRunPendingEvents();
    }
    // A stored water of the table with ions 1 to 6 ppm.
    KData AddWater(const wxString& name, double volume) {
        KData water(&Db(), Db().NewRecord(TABLE_WATER));
        water.SetText(WATER_NAME, name);
        water.SetDouble(WATER_AMOUNT_VOLUME, volume);
        // Each ion gets a value of its own, so a load that swapped two ions would fail the
        // comparison.
        for (int ion = 0; ion < VION_COUNT; ++ion)
            water.SetDouble(kWaterIons[ion], ion + 1);
        Waters().AddItem(water.GetId());
        return water;
    }
    void Type(int fieldId, const wxString& text) { ZyTypeText(panel_, fieldId, text); }
    // Screen coordinates let controls with different parents be compared directly. The id must
    // name a control that is on the page.
    wxRect Place(int id) { return VFindControl(panel_, id)->GetScreenRect(); }

    VPanel* panel_ = nullptr;
};

double Grams(double oz) { return VConvertWeight(UNIT_OZ, UNIT_G, oz); }

// The width a text box takes to show its whole text, with the room the
// toolkit keeps around it.
int WidthForText(wxWindow* control) {
    auto* text = dynamic_cast<wxTextCtrl*>(control);
    // A control that is not a wxTextCtrl gives INT_MAX, so a check that the text fits its box
    // fails instead of passing by accident.
    return text ? text->GetSizeFromText(text->GetValue()).x : INT_MAX;
}

}  // namespace

// The salts' gram boxes stand in one column, one width and one left edge
// right of their names, in sight in the tool opened from the ribbon at the
// main window's first size.
TEST_F(WaterProfilePage, TheSaltsGramBoxesStandInOneColumn) {
    // The window is sized before the tool opens, so the page is laid out at the size under test.
    ASSERT_TRUE(ResizeMainWindow(wxSize(1200, 800)));
    panel_ = OpenToolByHand(TOOL_WATER_PROFILE);
    ASSERT_NE(panel_, nullptr);
    ZySaveScreenshot(frame_, "salts");
    const wxRect visible = VisibleArea(panel_);
    const wxRect first = Place(WaterSaltField(0));
    for (int salt = 0; salt < VSALT_COUNT; ++salt) {
        SCOPED_TRACE(salt);
        const wxRect box = Place(WaterSaltField(salt));
        EXPECT_EQ(box.GetLeft(), first.GetLeft());
        EXPECT_EQ(box.GetWidth(), first.GetWidth());
        EXPECT_TRUE(visible.Contains(box)) << "out of sight";
    }
}

// The expected ppm follow from the source volume of 640 fluid ounces, about 18.93 l. 5 g of gypsum
// is then about 264 ppm, of which 23.3% is calcium (61.5) and 55.8% is sulfate (147.4).
TEST_F(WaterProfilePage, TypedGypsumShowsItsPpmUnderItsIonsAndSolveFillsTheSalts) {
    ASSERT_NE(Open(), nullptr);
    Type(WaterSaltField(VSALT_GYPSUM), "5");
    EXPECT_EQ(ZyControlText(panel_, kGypsumCalcium), "61.5");
    EXPECT_EQ(ZyControlText(panel_, kGypsumSulfate), "147.4");
    EXPECT_NEAR(Grams(Tool().GetDouble(WaterSaltField(VSALT_GYPSUM))), 5, 1e-9) << "stored in oz";
    // In the gypsum's row, under the source's Ca and SO4.
    const wxRect gypsum = Place(WaterSaltField(VSALT_GYPSUM));
    for (auto [ppm, ion] : {std::pair{kGypsumCalcium, VION_CALCIUM}, std::pair{kGypsumSulfate, VION_SULFATE}}) {
        EXPECT_NEAR(Place(ppm).GetLeft(), Place(WaterIonField(WPROF_SOURCE_IONS, ion)).GetLeft(), 2) << ppm;
        EXPECT_NEAR(Place(ppm).GetTop(), gypsum.GetTop(), 4) << ppm;
    }

    // The example: 20 Ca, 10 SO4 and 15 Cl, 5 g of gypsum and 3 g of calcium
    // chloride, against 100 Ca, 150 SO4 and 50 Cl.
    for (auto [field, text] :
         std::vector<std::pair<int, const char*>>{{WaterIonField(WPROF_SOURCE_IONS, VION_CALCIUM), "20"},
                                                  {WaterIonField(WPROF_SOURCE_IONS, VION_SULFATE), "10"},
                                                  {WaterIonField(WPROF_SOURCE_IONS, VION_CHLORIDE), "15"},
                                                  {WaterSaltField(VSALT_CALCIUM_CHLORIDE), "3"},
                                                  {WaterIonField(WPROF_TARGET_IONS, VION_CALCIUM), "100"},
                                                  {WaterIonField(WPROF_TARGET_IONS, VION_SULFATE), "150"},
                                                  {WaterIonField(WPROF_TARGET_IONS, VION_CHLORIDE), "50"}})
        Type(field, text);
    // Calcium adds up as 20 from the source, 61.5 from the gypsum and 43.2 from the calcium
    // chloride, 124.7 in all. Chloride is 15 + 76.4 = 91.4, and the difference is result minus
    // target: 91.4 - 50 = 41.4.
    EXPECT_EQ(ZyControlText(panel_, WaterIonField(WPROF_RESULT_IONS, VION_CALCIUM)), "124.7");
    EXPECT_EQ(ZyControlText(panel_, WaterIonField(WPROF_DIFFERENCE_IONS, VION_CHLORIDE)), "41.4");
    ZySaveScreenshot(frame_.get());

    // Cleared after the typing, so that the flag read further down can be put down to Solve.
    Tools().SetDirty(false);
    // Measured before Solve, since Solve changes it: here 124.7 - 100 = 24.7 ppm.
    const double calciumOff = std::abs(Tool().GetDouble(WaterIonField(WPROF_DIFFERENCE_IONS, VION_CALCIUM)));
    Click(kSolve);
    const KData tool = Tool();
    for (int salt = 0; salt < VSALT_COUNT; ++salt) {
        wxString shown;
        // The expected text is formatted from the record, so the check holds whatever amounts the
        // solver settles on, and it proves that page and record agree.
        tool.FormatField(WaterSaltField(salt), shown, 0);
        EXPECT_EQ(ZyControlText(panel_, WaterSaltField(salt)), shown) << salt;
    }
    EXPECT_GT(tool.GetDouble(WaterSaltField(VSALT_GYPSUM)), 0);
    EXPECT_LT(std::abs(tool.GetDouble(WaterIonField(WPROF_DIFFERENCE_IONS, VION_CALCIUM))), calciumOff);
    EXPECT_EQ(Tools().GetInt(K_LIST_DIRTY), 1) << "autosave writes the solved salts";

    Click(kReset);
    // Comparing two emptied boxes with each other avoids fixing how a zero amount is displayed.
    EXPECT_EQ(ZyControlText(panel_, WaterSaltField(VSALT_GYPSUM)), ZyControlText(panel_, WaterSaltField(VSALT_CHALK)));
    EXPECT_EQ(Tool().GetDouble(WPROF_SOURCE_VOLUME), 640);
    EXPECT_EQ(Tool().GetDouble(WaterIonField(WPROF_TARGET_IONS, VION_CALCIUM)), 0);
}

TEST_F(WaterProfilePage, EachLoadButtonFillsItsWaterFromAPickedRecordAndLeavesNoRecordBehind) {
    ASSERT_NE(Open(), nullptr);
    const KData soft = AddWater("Soft", 320);
    Type(WPROF_DILUTION_VOLUME, "1");  // 1 gal: what the dilution and target picks start from
    ScriptedPicker picker;
    std::vector<double> offered;
    // The record arrives holding what the tool offers to start from. Its volume must be noted
    // before CopyFrom overwrites it with that of the picked water.
    picker.pick = [&](KData&, KData& record) {
        offered.push_back(record.GetDouble(WATER_AMOUNT_VOLUME));
        record.CopyFrom(soft);
        return true;
    };
    // The order of the cases matters. The dilution pick is offered the typed 1 gal, 128 oz, and
    // loading Soft then sets the dilution volume to 320, which is what the target pick is offered.
    // A volume of 0 marks the target, which has no volume field to check.
    const struct {
        int button, ions, volume, name;
        double offered;
    } cases[] = {
        {kLoadSource, WPROF_SOURCE_IONS, WPROF_SOURCE_VOLUME, WPROF_SOURCE_NAME, 640},
        {kLoadDilution, WPROF_DILUTION_IONS, WPROF_DILUTION_VOLUME, WPROF_DILUTION_NAME, 128},
        {kLoadTarget, WPROF_TARGET_IONS, 0, WPROF_TARGET_NAME, 320},
    };
    // Counted once the page is open and Soft is stored, so both are part of the baseline.
    const int pool = PoolCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        ASSERT_FALSE(offered.empty());
        EXPECT_EQ(offered.back(), c.offered);
        EXPECT_EQ(picker.forms.back(), FORM_WATER_PICK);
        EXPECT_EQ(picker.captions.back(), VResourceText(c.button, K_RES_SHORT_NAME));
        const KData tool = Tool();
        for (int ion = 0; ion < VION_COUNT; ++ion) {
            EXPECT_EQ(tool.GetDouble(WaterIonField(c.ions, ion)), ion + 1);
            EXPECT_EQ(ZyControlText(panel_, WaterIonField(c.ions, ion)), wxString::Format("%d.0", ion + 1));
        }
        if (c.volume) {
            EXPECT_EQ(tool.GetDouble(c.volume), 320);
        }
        EXPECT_EQ(tool.GetText(c.name), "Soft");
        EXPECT_EQ(ZyControlText(panel_, c.name), "Soft");
        EXPECT_EQ(PoolCount(), pool) << "the working record is gone";
    }

    // A cancelled pick changes nothing.
    KData before(&Db(), Tool().Duplicate());
    picker.pick = [](KData&, KData&) { return false; };
    Click(kLoadSource);
    ExpectSameStoredFields(before, Tool());
    // The snapshot is a record too, so it has to go before the pool is counted.
    before.Delete();
    EXPECT_EQ(PoolCount(), pool);
}

TEST_F(WaterProfilePage, StoringSaltsAndSavingAsNewWaterKeepToOkAndStayOffTheUndoStack) {
    ASSERT_NE(Open(), nullptr);
    ScriptedPicker picker;
    Type(WaterSaltField(VSALT_GYPSUM), "5");
    Type(WaterSaltField(VSALT_CHALK), "2");
    Type(WaterIonField(WPROF_SOURCE_IONS, VION_CALCIUM), "20");
    // Taken after the salts and the calcium are typed. The target names typed later, the stores
    // and the save must all leave the stack at this size.
    const size_t undo = document_->GetUndoStack().size();

    // No water carries the target's name.
    Type(WPROF_TARGET_NAME, "Zy Nowhere");
    {
        ExpectReports reports;
        Click(kStoreSalts);
        // An ASSERT, because the next line reads the first error text and needs it to exist.
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(GetResText(kTextNoTargetWater)));
    }
    // Without a matching water the click ends at the error, and no editor is opened.
    EXPECT_TRUE(picker.forms.empty());

    KData burton = AddWater("Zy Burton", 640);
    Type(WPROF_TARGET_NAME, "Zy Burton");
    // Counted with Burton stored but before the snapshot below, which is why the snapshot is
    // deleted before the next comparison.
    const int pool = PoolCount();
    KData before(&Db(), burton.Duplicate());
    // Adding Burton may have marked the list, so the flag is cleared to show that a cancelled
    // store leaves it at 0.
    Waters().SetDirty(false);
    // Returning false is Cancel. The salts are already in the record handed to the editor, so that
    // record must be a copy, or Burton would change without an OK.
    picker.edit = [](KData& record) {
        EXPECT_NEAR(Grams(record.GetDouble(WATER_GYPSUM)), 5, 1e-9) << "the editor shows the salts to store";
        return false;
    };
    Click(kStoreSalts);
    ExpectSameStoredFields(before, burton);
    EXPECT_EQ(Waters().GetInt(K_LIST_DIRTY), 0);
    before.Delete();
    EXPECT_EQ(PoolCount(), pool) << "the edited copy is gone";

    picker.edit = [](KData&) { return true; };
    Click(kStoreSalts);
    EXPECT_EQ(picker.forms.back(), FORM_WATER);
    EXPECT_EQ(picker.captions.back(), VResourceText(kStoreSalts, K_RES_SHORT_NAME));
    const KData tool = Tool();
    // All the salts are compared, including those left untyped. The values match exactly because
    // both records keep the same stored unit.
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        EXPECT_EQ(burton.GetDouble(kWaterSalts[salt]), tool.GetDouble(WaterSaltField(salt))) << salt;
    EXPECT_EQ(burton.GetDouble(WATER_SALT_VOLUME), 640);
    EXPECT_EQ(burton.GetText(WATER_NAME), "Zy Burton");
    EXPECT_EQ(Waters().GetInt(K_LIST_DIRTY), 1) << "autosave writes the stored salts";
    EXPECT_EQ(PoolCount(), pool);

    // Save as new: nothing on Cancel, the result and its salts on OK.
    const int waters = Waters().GetItemCount();
    picker.edit = [](KData&) { return false; };
    Click(kSaveAsNew);
    EXPECT_EQ(Waters().GetItemCount(), waters);
    EXPECT_EQ(PoolCount(), pool) << "the new water is gone";
    picker.edit = [](KData& record) {
        record.SetText(WATER_NAME, "Zy Mine");
        return true;
    };
    // The store above left the flag at 1, so it is cleared again to see the save set it.
    Waters().SetDirty(false);
    Click(kSaveAsNew);
    EXPECT_EQ(picker.captions.back(), VResourceText(kSaveAsNew, K_RES_SHORT_NAME));
    // The new water is read at index waters, the end of the list, so the count must have grown by
    // one before the test goes on.
    ASSERT_EQ(Waters().GetItemCount(), waters + 1);
    const KData mine(&Db(), Waters().GetItem(waters));
    EXPECT_EQ(mine.GetText(WATER_NAME), "Zy Mine");
    for (int ion = 0; ion < VION_COUNT; ++ion)
        EXPECT_EQ(mine.GetDouble(kWaterIons[ion]), tool.GetDouble(WaterIonField(WPROF_RESULT_IONS, ion))) << ion;
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        EXPECT_EQ(mine.GetDouble(kWaterSalts[salt]), tool.GetDouble(WaterSaltField(salt))) << salt;
    EXPECT_EQ(mine.GetDouble(WATER_SALT_VOLUME), 640);
    EXPECT_EQ(Waters().GetInt(K_LIST_DIRTY), 1);

    EXPECT_EQ(document_->GetUndoStack().size(), undo) << "none of it is undoable";
}

// The longest name of the shipped waters, loaded as each of the three waters
// by the tool's buttons at the main window's first size, shows whole.
TEST_F(WaterProfilePage, ALoadedWatersNameShowsWhole) {
    ASSERT_TRUE(ResizeMainWindow({1200, 800}));
    panel_ = OpenToolByHand(TOOL_WATER_PROFILE);
    ASSERT_NE(panel_, nullptr);
    const wxString longest = "Distilled or Reverse Osmosis";
    // 0 stands for not found until a shipped water matches.
    int shipped = 0;
    for (int id : Waters().GetItemIds())
        if (KData(&Db(), id).GetText(WATER_NAME) == longest)
            shipped = id;
    ASSERT_NE(shipped, 0) << "the shipped waters lack " << longest;
    ScriptedPicker picker;
    picker.pick = [&](KData&, KData& record) {
        record.CopyFrom(KData(&Db(), shipped));
        return true;
    };
    for (const auto& [button, name] :
         {std::pair{kLoadSource, WPROF_SOURCE_NAME}, std::pair{kLoadDilution, WPROF_DILUTION_NAME},
          std::pair{kLoadTarget, WPROF_TARGET_NAME}}) {
        // The name box is looked up before the click, and the same control is read while waiting
        // and measured after.
        wxWindow* control = VFindControl(panel_, name);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(ZyClick(VFindControl(panel_, button)));
        // The drawn button sends its command once the click is over.
        ASSERT_TRUE(ZyWaitFor("the water loaded", [&] { return VGetControlText(control) == longest; }));
        EXPECT_LE(WidthForText(control), control->GetSize().x) << name << " is cut";
    }
    ZySaveScreenshot(frame_.get());
}

// In a main window 1024 pixels wide, beside the sidebar, every ion column of
// the grid is in sight without scrolling sideways, down to the bicarbonate
// the brewer types into.
TEST_F(WaterProfilePage, EveryIonColumnIsInSightInANarrowWindow) {
    ASSERT_TRUE(ResizeMainWindow({1024, 768}));
    panel_ = OpenToolByHand(TOOL_WATER_PROFILE);
    ASSERT_NE(panel_, nullptr);
    ZySaveScreenshot(frame_.get());
    // A virtual width larger than the client width is what would make the page scroll sideways.
    EXPECT_LE(panel_->GetVirtualSize().x, panel_->GetClientSize().x) << "the page scrolls sideways";
    const wxRect visible = VisibleArea(panel_);
    for (const int first :
         {WPROF_SOURCE_IONS, WPROF_DILUTION_IONS, WPROF_RESULT_IONS, WPROF_TARGET_IONS, WPROF_DIFFERENCE_IONS})
        for (int ion = 0; ion < VION_COUNT; ++ion) {
            const wxRect place = Place(WaterIonField(first, ion));
            // Left and right edges alone are compared, so a row further down the page may still
            // need vertical scrolling.
            EXPECT_GE(place.GetLeft(), visible.GetLeft()) << WaterIonField(first, ion);
            EXPECT_LE(place.GetRight(), visible.GetRight()) << WaterIonField(first, ion) << " is out of sight";
        }

    wxWindow* bicarbonate = VFindControl(panel_, WaterIonField(WPROF_SOURCE_IONS, VION_BICARBONATE));
    ASSERT_TRUE(ZyClick(bicarbonate));
    // Select all makes the typed digits replace the old text instead of joining it. The Tab then
    // leaves the box, so the entry is complete before the record is read.
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(ZyType("120"));
    ASSERT_TRUE(ZyPressKey(WXK_TAB));
    EXPECT_EQ(Tool().GetDouble(WaterIonField(WPROF_SOURCE_IONS, VION_BICARBONATE)), 120);
    // With no salts or dilution entered, the source's 120 ppm passes unchanged into the result.
    EXPECT_EQ(ZyControlText(panel_, WaterIonField(WPROF_RESULT_IONS, VION_BICARBONATE)), "120.0");
}
