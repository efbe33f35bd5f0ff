// The brewing tools as the main window opens them: each on its tool record,
// the converters following every edit, the refractometer's method switching
// its fields, and its settings button going through the options hook.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VFieldIcon.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VStaticTextSizer.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "Zymora2/tools/ZYConverterTools.h"
#include "Zymora2/tools/ZYFinishedBeerTools.h"
#include "Zymora2/tools/ZYMashTools.h"
#include "Zymora2/tools/ZYMeasurementTools.h"
#include "Zymora2/tools/gui/ZYToolForms.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

constexpr int kSettingsButton = 7978;

// What the settings button handed the options hook, and what the record held then.
struct HookCall {
    wxWindow* topLevel;
    int pageId;
    // Copied during the call, because the hook changes the same field right afterwards and the old
    // value could not be read later.
    double readingThen;
};
std::vector<HookCall> hookCalls;
// The page whose record the hook reads and changes. It must be set before the hook can run, since
// the hook uses it without a check, and it does not own the panel.
VPanel* hookPanel = nullptr;

// Puts text into a control with no event, as a value the form has not read yet.
void PutText(wxWindow* root, int id, const wxString& text) {
    auto* entry = dynamic_cast<wxTextEntry*>(VFindControl(root, id));
    // A failed ASSERT leaves only this helper; the calling test goes on with the control
    // unchanged.
    ASSERT_NE(entry, nullptr) << "no text control " << id;
    // ChangeValue sends no text event, unlike SetValue, so the form is not told and the record
    // keeps its old value for now.
    entry->ChangeValue(text);
}

// Records the call; the dialog changes the record (as a change of units
// stores and converts every open form).
bool RecordingOptionsHook(wxWindow* topLevel, int pageId) {
    // The copy refers to the same record as the panel, so the 14 set through it is found again by
    // the test's own KData.
    KData tool = hookPanel->m_work;
    // Recorded before the change below; in the other order the test would see 14 and could not
    // tell whether the page's 12 had been stored.
    hookCalls.push_back({topLevel, pageId, tool.GetDouble(REFRACT_READING)});
    tool.SetDouble(REFRACT_READING, 14);
    return true;
}

class ToolPages : public ToolPageFixture {
protected:
    void SetUp() override {
        ToolPageFixture::SetUp();
        // The vector outlives each test, so calls left from an earlier one would upset the count.
        hookCalls.clear();
    }
};

// The field's label as the page shows it: a caption drawn by the panel, or a
// text control of its own.
wxString LabelOf(VPanel* panel, int fieldId) {
    const int labelId = KData::GetLabelId(fieldId);
    // The drawn caption is tried first, since it is no window and FindWindow could not find it.
    // With neither kind of label the result is empty, which the tests tell apart from a real
    // label.
    if (VStaticTextSizer* caption = panel->FindStaticSizer(labelId))
        return caption->GetText();
    wxWindow* label = panel->FindWindow(labelId);
    return label ? label->GetLabel() : wxString();
}

}  // namespace

TEST_F(ToolPages, EveryToolOpensOnItsOwnRecordWithAControlForEachField) {
    for (int toolId :
         {TOOL_TEMPERATURE, TOOL_SPECIFIC_GRAVITY, TOOL_PRESSURE, TOOL_WEIGHT, TOOL_VOLUME, TOOL_HYDROMETER,
          TOOL_REFRACTOMETER, TOOL_GRAVITY_ADJ, TOOL_DILUTION, TOOL_WEIGHT_VOL, TOOL_WATER_NEEDED, TOOL_INFUSION,
          TOOL_MASH_ADJUST, TOOL_DECOCTION, TOOL_BOIL_OFF, TOOL_ATTENUATION, TOOL_CARBONATION}) {
        // Adds the tool's id to any failure in this round, as the messages below name only the
        // field.
        SCOPED_TRACE(toolId);
        VPanel* panel = OpenTool(toolId);
        ASSERT_NE(panel, nullptr);
        const int recordId = FindToolRecord(&Db(), toolId);
        EXPECT_EQ(panel->m_work.GetId(), recordId) << "the view edits the tool record itself";
        // The list of fields ends with a zero, which stops the loop.
        for (const int* field = panel->m_work.GetTemplateFields(toolId); *field; ++field)
            EXPECT_NE(VFindControl(panel, *field), nullptr) << *field;
    }
    // Seventeen tools were opened and the table holds seventeen records, so no tool was given a
    // second one.
    EXPECT_EQ(Tools().GetItemCount(), 17);
}

TEST_F(ToolPages, TypingKilogramsShowsPoundsAndGramsAndKeepsTheEditInTheToolsTable) {
    VPanel* panel = OpenTool(TOOL_WEIGHT);
    ASSERT_NE(panel, nullptr);
    // Cleared after the tool has opened, so the flag checked at the end can only come from the
    // typing.
    Tools().SetDirty(false);
    ZyTypeText(panel, CONV_WEIGHT_KG, "1");
    EXPECT_EQ(ZyControlText(panel, CONV_WEIGHT_LB), "2.20");
    EXPECT_EQ(ZyControlText(panel, CONV_WEIGHT_G), "1000.0");
    const KData weight(&Db(), FindToolRecord(&Db(), TOOL_WEIGHT));
    // The record is read and not the control, because the display rounds: 1 kg is 35.274 oz, and
    // the stored value must be right to four decimals.
    EXPECT_NEAR(weight.GetDouble(CONV_WEIGHT_OZ), 35.27397, 1e-4) << "stored at once";
    EXPECT_EQ(Tools().GetInt(K_LIST_DIRTY), 1) << "autosave writes it";
}

TEST_F(ToolPages, TheRefractometersMethodSwitchesTheGravityLabelAndTheAlcohol) {
    VPanel* panel = OpenTool(TOOL_REFRACTOMETER);
    ASSERT_NE(panel, nullptr);
    // The label is kept before the method changes, to prove later that the other methods bring
    // back the same text and not just another one.
    const wxString ownLabel = LabelOf(panel, REFRACT_GRAVITY);
    EXPECT_FALSE(ownLabel.empty());
    ZySelectChoice(panel, REFRACT_METHOD, REFRACT_FINAL_GRAVITY);
    EXPECT_EQ(LabelOf(panel, REFRACT_GRAVITY), GetResText(6611));
    for (int field : {REFRACT_GRAVITY, REFRACT_ABV, REFRACT_ABW})
        EXPECT_TRUE(ZyEnabled(panel, field)) << field;
    ZySaveScreenshot(frame_.get());

    // Going from the final gravity back to the wort gravity shows that the switch undoes itself:
    // the label returns and all three fields are disabled again.
    ZySelectChoice(panel, REFRACT_METHOD, REFRACT_WORT_GRAVITY);
    EXPECT_EQ(LabelOf(panel, REFRACT_GRAVITY), ownLabel);
    for (int field : {REFRACT_GRAVITY, REFRACT_ABV, REFRACT_ABW})
        EXPECT_FALSE(ZyEnabled(panel, field)) << field;
    ZySelectChoice(panel, REFRACT_METHOD, REFRACT_ORIGINAL_GRAVITY);
    EXPECT_EQ(LabelOf(panel, REFRACT_GRAVITY), ownLabel);
    // The original gravity shares its label with the wort gravity but enables the field, so label
    // and state have to be checked separately.
    EXPECT_TRUE(ZyEnabled(panel, REFRACT_GRAVITY));
}

TEST_F(ToolPages, TheSettingsButtonKeepsTheValuesAroundTheOptionsDialog) {
    VPanel* panel = OpenTool(TOOL_REFRACTOMETER);
    ASSERT_NE(panel, nullptr);
    // Stays bound to the record throughout, so each reading below shows what is stored at that
    // moment, not what the control displays.
    const KData refractometer(&Db(), FindToolRecord(&Db(), TOOL_REFRACTOMETER));

    // The main window's hook opens the Options dialog on the refractometer's
    // category; the page's value is kept whatever the dialog's answer.
    PutText(panel, REFRACT_READING, "11");
    // The click does not return until the modal dialog has closed, so the second function has to
    // examine the dialog and end it from within.
    EXPECT_TRUE(ZyDriveNextModal([&] { Click(panel, kSettingsButton); },
                                 [](wxDialog& dialog) {
                                     auto* options = dynamic_cast<ZYOptions*>(&dialog);
                                     ASSERT_NE(options, nullptr);
                                     EXPECT_TRUE(options->IsCategoryHighlighted(7973));
                                     // Cancelled on purpose: the reading of 11 has to be stored
                                     // although nothing in the dialog was accepted.
                                     dialog.EndModal(wxID_CANCEL);
                                 }));
    EXPECT_DOUBLE_EQ(refractometer.GetDouble(REFRACT_READING), 11);

    // Set before the click, as the recording hook works on this panel's record.
    hookPanel = panel;
    SetToolOptionsHook(RecordingOptionsHook);
    PutText(panel, REFRACT_READING, "12");
    // PutText has stored nothing yet, so a dirty flag found at the end comes from the click and
    // what followed it.
    Tools().SetDirty(false);
    Click(panel, kSettingsButton);
    // Asserted, not just expected, because the lines below read the first element, which an empty
    // vector does not have.
    ASSERT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(hookCalls[0].pageId, 7973);
    EXPECT_EQ(hookCalls[0].topLevel, frame_.get());
    EXPECT_DOUBLE_EQ(hookCalls[0].readingThen, 12) << "kept before the dialog";
    EXPECT_DOUBLE_EQ(refractometer.GetDouble(REFRACT_READING), 14) << "the dialog's change is kept";
    // The record alone could be right while the control still showed the 12 typed earlier; the
    // page has to load the record again after the hook returns.
    EXPECT_EQ(ZyControlText(panel, REFRACT_READING), "14.00") << "and shown after it";
    EXPECT_EQ(Tools().GetInt(K_LIST_DIRTY), 1);
}

TEST_F(ToolPages, TheDilutionTakesASecondGravityOnlyWhenBlending) {
    VPanel* panel = OpenTool(TOOL_DILUTION);
    ASSERT_NE(panel, nullptr);
    // The tool opens without blending, so the second gravity is disabled until the choice changes.
    EXPECT_FALSE(ZyEnabled(panel, DILUTE_SECOND_GRAVITY));
    ZySelectChoice(panel, DILUTE_BLEND, 1);
    EXPECT_TRUE(ZyEnabled(panel, DILUTE_SECOND_GRAVITY));
}

TEST_F(ToolPages, TheVolumeConverterShowsUsMeasuresLeftOfMetricAndImperial) {
    VPanel* panel = OpenTool(TOOL_VOLUME);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ZyControlText(panel, CONV_VOLUME_GAL), "0.25");
    // Screen rectangles can be compared even if the controls have different parents, which
    // positions within a parent could not.
    const wxRect us = VFindControl(panel, CONV_VOLUME_FL_OZ)->GetScreenRect();
    const wxRect metric = VFindControl(panel, CONV_VOLUME_ML)->GetScreenRect();
    const wxRect imperial = VFindControl(panel, CONV_VOLUME_IMP_OZ)->GetScreenRect();
    EXPECT_LT(us.GetRight(), metric.GetLeft());
    EXPECT_LT(us.GetRight(), imperial.GetLeft());
    // Metric stands above imperial, both to the right of the US measures.
    EXPECT_LT(metric.GetBottom(), imperial.GetTop());
    ZySaveScreenshot(frame_.get());
}

TEST_F(ToolPages, TheWaterVolumesShowEachResultBesideItsInputAndMashOnlyForAMashedBrew) {
    // The unit is chosen before the page opens, because the expected texts below are in gallons
    // and would differ in another unit.
    VSetOptionInt(OPT_UNIT_VOLUME, UNIT_GAL);
    VPanel* panel = OpenTool(TOOL_WATER_NEEDED);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ZyControlText(panel, WN_TOTAL), "6.46");
    EXPECT_EQ(ZyControlText(panel, WN_PRE_BOIL), "6.46");
    // The boil-off as a part of the volume before the boil: 11.61 percent of 6.46 gallons is 0.75
    // gallons.
    EXPECT_EQ(ZyControlText(panel, WN_BOIL_OFF_PERCENT), "11.61");
    const wxRect grain = VFindControl(panel, WN_GRAIN_WEIGHT)->GetScreenRect();
    const wxRect absorbed = VFindControl(panel, WN_ABSORBED)->GetScreenRect();
    const wxRect boilOff = VFindControl(panel, WN_BOIL_OFF)->GetScreenRect();
    const wxRect share = VFindControl(panel, WN_BOIL_OFF_PERCENT)->GetScreenRect();
    EXPECT_LT(grain.GetRight(), absorbed.GetLeft());
    // Level: an entry and a read-only result differ by a pixel in height.
    constexpr int kLevel = 2;
    // The middles are compared and not the top edges, so controls of slightly different height
    // still count as being on one line.
    EXPECT_NEAR(grain.GetTop() + grain.GetHeight() / 2, absorbed.GetTop() + absorbed.GetHeight() / 2, kLevel);
    EXPECT_LT(boilOff.GetRight(), share.GetLeft());
    EXPECT_NEAR(boilOff.GetTop() + boilOff.GetHeight() / 2, share.GetTop() + share.GetHeight() / 2, kLevel);
    ZySaveScreenshot(frame_.get());

    // The fields that matter only when there is a mash. They are tested as a group before, during
    // and after the mashed brew type, so a field that stayed enabled after the switch back would
    // be caught.
    const int mashFields[] = {WN_MASH_WATER, WN_GRAIN_WEIGHT, WN_ABSORBED, WN_TUN_LOSS, WN_KETTLE_ADDED, WN_SPARGE};
    for (int field : mashFields)
        EXPECT_FALSE(ZyEnabled(panel, field)) << field;
    ZySelectChoice(panel, WN_BREW_TYPE, 1);
    for (int field : mashFields)
        EXPECT_TRUE(ZyEnabled(panel, field)) << field;
    // The mash raises the total from 6.46 to 7.67, which is 1.21 gallons more.
    EXPECT_EQ(ZyControlText(panel, WN_TOTAL), "7.67") << "the mash takes up water of its own";
    ZySelectChoice(panel, WN_BREW_TYPE, 0);
    for (int field : mashFields)
        EXPECT_FALSE(ZyEnabled(panel, field)) << field;
}

TEST_F(ToolPages, TheInfusionTakesTheMashWaterOnlyIntoAMashAndLabelsItsRatioByTheMashUnit) {
    VSetOptionInt(OPT_UNIT_MASH_VOLUME, UNIT_QT);
    VPanel* panel = OpenTool(TOOL_INFUSION);
    ASSERT_NE(panel, nullptr);
    // Finds the label anew on each call, so the same function shows the units before and after the
    // option changes. A missing label gives an empty text, which fails the comparison instead of
    // crashing.
    const auto ratioUnits = [&] {
        wxWindow* units = panel->FindWindow(KData::GetUnitsLabelId(INFUSION_RATIO));
        return units ? units->GetLabel() : wxString();
    };
    EXPECT_FALSE(ZyEnabled(panel, INFUSION_MASH_WATER));
    ZySelectChoice(panel, INFUSION_MODE, INFUSION_INTO_MASH);
    EXPECT_TRUE(ZyEnabled(panel, INFUSION_MASH_WATER));
    EXPECT_EQ(ratioUnits(), "qt/lb");

    // With no grain the ratio would be a division by zero; the page has to show a plain 0 that can
    // still be read as a number.
    ZyTypeText(panel, INFUSION_GRAIN_WEIGHT, "0");
    // Starts at -1, a value no check expects, so a 0 found below must have come from the control's
    // text.
    double ratio = -1;
    EXPECT_TRUE(ZyControlText(panel, INFUSION_RATIO).ToDouble(&ratio));
    EXPECT_EQ(ratio, 0);

    VSetOptionInt(OPT_UNIT_MASH_VOLUME, UNIT_L);
    // The option is changed while the page is open, and the edit that follows makes both the label
    // and the ratio count in the new unit.
    ZyTypeText(panel, INFUSION_GRAIN_WEIGHT, "9");
    EXPECT_EQ(ratioUnits(), "l/kg");
    EXPECT_TRUE(ZyControlText(panel, INFUSION_RATIO).ToDouble(&ratio));
    EXPECT_GT(ratio, 0);
    VSetOptionInt(OPT_UNIT_MASH_VOLUME, UNIT_QT);
}

TEST_F(ToolPages, TheCarbonationShowsKegPressureAndPrimingSugarForFiveGallons) {
    // Both options are set first, so the expected psi and ounces do not depend on the units in
    // force before this test.
    VSetOptionInt(OPT_UNIT_PRESSURE, UNIT_PSI);
    VSetOptionInt(OPT_UNIT_HOP_WEIGHT, UNIT_OZ);
    VPanel* panel = OpenTool(TOOL_CARBONATION);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ZyControlText(panel, CARBTOOL_PRESSURE), "24.51");
    EXPECT_EQ(ZyControlText(panel, CARBTOOL_CORN_SUGAR), "3.86");
}

// A reading typed wrong is marked beside its field: a text that is no number
// keeps the stored reading, and a reading out of range shows the desktop's
// error mark, with the reason as its tip.
TEST_F(ToolPages, AWrongReadingIsMarkedAndATextThatIsNoNumberIsNotStored) {
    VPanel* panel = OpenTool(TOOL_HYDROMETER);
    ASSERT_NE(panel, nullptr);
    const KData tool(&Db(), FindToolRecord(&Db(), TOOL_HYDROMETER));
    wxWindow* reading = VFindControl(panel, HYDRO_READING);
    ASSERT_NE(reading, nullptr);
    // Types as a user would: Ctrl+A selects the old text so that the new one replaces it, and Tab
    // leaves the field, which makes the form read it. A failed step ends only this function, not
    // the test.
    const auto typeReading = [&](const wxString& text) {
        ASSERT_TRUE(ZyClick(reading));
        ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
        ASSERT_TRUE(ZyType(text));
        ASSERT_TRUE(ZyPressKey(WXK_TAB));
    };

    typeReading("abc");
    // The text was refused, so the record still holds the 1.04 it had when the page opened.
    EXPECT_DOUBLE_EQ(tool.GetDouble(HYDRO_READING), 1.04) << "the reading became something else";
    EXPECT_TRUE(VIsMarkedUnreadable(reading));
    EXPECT_EQ(VGetControlText(reading), "abc") << "what was typed stays to be mended";
    ZySaveScreenshot(panel, "reading-no-number");

    // A number that can be read is stored even when it is out of range. The field loses its
    // unreadable mark and gets the validation icon instead, so the two kinds of error never show
    // the same way.
    typeReading("1.500");
    EXPECT_DOUBLE_EQ(tool.GetDouble(HYDRO_READING), 1.5);
    EXPECT_FALSE(VIsMarkedUnreadable(reading));
    // The icon's id is derived from the field's id, so the mark found here belongs to this reading
    // and not to a neighbour.
    auto* mark = dynamic_cast<VStaticBitmap*>(VFindControl(panel, KData::GetStatusIconId(HYDRO_READING)));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetIconId(), VALIDATION_ERROR);
    EXPECT_FALSE(mark->GetToolTipText().empty());
    // A correct icon id does not prove that anything is visible, so the mark is drawn into an
    // image, where the bounds of its shape must not be empty.
    const wxImage drawn = ZyRender(mark->GetSize(), [&](wxDC& dc) { mark->Draw(dc); });
    EXPECT_FALSE(ZyShapeBounds(drawn, wxRect(drawn.GetSize())).IsEmpty()) << "the error mark draws nothing";
    ZySaveScreenshot(panel, "reading-out-of-range");
}

// The three marks beside validated fields come from the desktop's theme.
TEST_F(ToolPages, EachValidationMarkHasAnImage) {
    // An id without an image would give a bundle that is not IsOk, and the mark beside the field
    // would stay blank.
    for (const int mark : {VALIDATION_ERROR, VALIDATION_OK, VALIDATION_WARNING})
        EXPECT_TRUE(VResourceBitmapBundle(mark, VResourceImages::kSmall).IsOk()) << mark;
}

// Every choice of every tool is wide enough for its longest entry.
TEST_F(ToolPages, EveryChoiceShowsItsEntriesWhole) {
    for (const int toolId : kToolCommandIds) {
        VPanel* panel = OpenTool(toolId);
        ASSERT_NE(panel, nullptr) << toolId;
        // Walks the same zero-terminated field list as above; fields that are not a wxChoice make
        // the cast give null and are passed over.
        for (const int* field = panel->m_work.GetTemplateFields(toolId); *field; ++field)
            if (auto* choice = dynamic_cast<wxChoice*>(VFindControl(panel, *field))) {
                // The best size of a wxChoice allows for its longest entry, so a control narrower
                // than that would cut some entry off, even if the one selected now fits.
                EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x) << "tool " << toolId << " field " << *field;
            }
    }
}
