/*
 * Opens the bitterness, gravity, colour, scale and conversion pages of a recipe in real modal
 * dialogs and checks what they show and what they leave behind. Each test goes through ShowTool,
 * which edits a duplicate of R1, runs a callback while the dialog is up and then ends it with OK
 * or Cancel. The callbacks work on the panel's own working record, so the duplicate is read after
 * the dialog to tell a kept change from a dropped one. Where a page opens a further pick or edit
 * form, a ScriptedPicker answers in the user's place and notes which forms were asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/controls/VSlider.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VEditInPanel.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYProfileHandlers.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/ScriptedPicker.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecipeEditorFixture.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"

namespace {

// The tool pages as the recipe adjustments show them: the form panel's modal
// dialog on a copy of R1, whose style's ranges hold R1's figures and the
// default targets.
class RecipeToolPages : public RecipeEditorFixture {
protected:
    // The ranges are written to the linked style before Duplicate runs, so the copy is taken from
    // a recipe whose style already has them.
    RecipeToolPages() {
        r1 = BuildR1();
        KData style = Linked(r1, RECIPE_STYLE);
        style.SetDouble(STYLE_IBU_MIN, 10);
        style.SetDouble(STYLE_IBU_MAX, 30);
        style.SetDouble(STYLE_OG_MIN, 1.040);
        style.SetDouble(STYLE_OG_MAX, 1.060);
        style.SetDouble(STYLE_COLOR_MIN, 5);
        style.SetDouble(STYLE_COLOR_MAX, 15);
        copy = KData(db, r1.Duplicate());
    }

    // Shows the page of `formId` on the copy; `drive` acts on the dialog and
    // its panel, then the dialog ends with `endWith`. Answers whether it
    // ended with OK.
    bool ShowTool(int formId, const std::function<void(wxDialog&, VPanel&)>& drive, int endWith = wxID_OK) {
        // Set from inside the modal call and read once it has returned. It starts false, so a
        // dialog that never opened would look like Cancel; the EXPECT_TRUE around ZyDriveNextModal
        // tells the two apart.
        bool ok = false;
        EXPECT_TRUE(
            ZyDriveNextModal([&] { ok = VEditInPanel(copy, main, formId, VResourceText(formId, K_RES_SHORT_NAME)); },
                             [&](wxDialog& dialog) {
                                 VPanel* panel = ZyDialogPanel(&dialog);
                                 EXPECT_NE(panel, nullptr);
                                 if (panel)
                                     drive(dialog, *panel);
                                 // Clicked even when no panel was found, since the modal call
                                 // cannot return while the dialog is open. An ASSERT that fails in
                                 // `drive` leaves only that callback, so the click still follows.
                                 ZyClickButton(&dialog, endWith);
                             }))
            << formId;
        // Work queued by the closing dialog is done here, before the caller looks at the records.
        ZyRunPendingEvents();
        return ok;
    }

    // A missing bar is recorded as a failure and comes back as null, so callers must check the
    // pointer before they read its fields.
    static VSlider* Bar(wxWindow* root, int id) {
        auto* bar = dynamic_cast<VSlider*>(VFindControl(root, id));
        EXPECT_NE(bar, nullptr) << "no bar " << id;
        return bar;
    }
    // Works the marker out afresh from the bar's size and present figures, so a change of value
    // counts without waiting for a repaint.
    static int MarkerOf(const VSlider& bar) {
        return VLayoutSlider(wxRect(bar.GetSize()), bar.m_low, bar.m_high, bar.m_value).markerX;
    }
    // The target's bar stands above the recipe's own bar, starting and
    // ending at the same x, so that the two read against each other.
    static void ExpectLinedUp(const VSlider& target, const VSlider& current) {
        // Screen coordinates compare the bars even if they have different parents. wxRect's bottom
        // is the last row inside the rectangle, so bars that touch without overlapping still pass.
        const wxRect targetRect = target.GetScreenRect();
        const wxRect currentRect = current.GetScreenRect();
        EXPECT_EQ(targetRect.GetLeft(), currentRect.GetLeft()) << "the bars start at one x";
        EXPECT_EQ(targetRect.GetRight(), currentRect.GetRight()) << "the bars end at one x";
        EXPECT_LT(targetRect.GetBottom(), currentRect.GetTop()) << "the target's bar comes first";
    }
    // Formats both ends through the record itself, so the expected text follows the record's own
    // units and rounding and not a fixed string.
    static wxString RangeTip(const KData& record, int lowField, int highField) {
        wxString low;
        wxString high;
        record.FormatField(lowField, low, KFMT_UNITS);
        record.FormatField(highField, high, KFMT_UNITS);
        return low + " - " + high;
    }
    // Draws the picture into an image of its own size, so the result does not depend on what is
    // visible on screen. The image is a snapshot: call again after a change. Without a picture it
    // is empty.
    static wxImage Swatch(wxWindow* root) {
        auto* picture = dynamic_cast<VStaticBitmap*>(VFindControl(root, RECIPE_IMAGE));
        EXPECT_NE(picture, nullptr) << "no swatch";
        if (!picture)
            return wxImage();
        return ZyRender(picture->GetSize(), [&](wxDC& dc) { picture->Draw(dc); });
    }
    static wxRect All(const wxImage& image) { return wxRect(0, 0, image.GetWidth(), image.GetHeight()); }
    // A missing box answers false, which would satisfy an EXPECT_FALSE; the failure recorded here
    // keeps that from passing.
    static bool Ticked(wxWindow* root, int id) {
        auto* box = dynamic_cast<wxCheckBox*>(VFindControl(root, id));
        EXPECT_NE(box, nullptr) << "no check box " << id;
        return box && box->GetValue();
    }
    // Reads the link at each call, so it finds the present fermentable even if the recipe has been
    // linked to another since.
    KData ConversionGrain(const KData& recipe) { return KData(db, recipe.GetInt(RECIPE_CONVERSION_GRAINS)); }

    // Stays as built, for comparison; the dialogs are given `copy`.
    KData r1;
    KData copy;
};

}  // namespace

TEST_F(RecipeToolPages, TheTargetBarsMarkTheTargetsWithinTheStyleAndFollowTheTyping) {
    // The typed figures lie inside the style's ranges, near the top: 28 in 10 to 30 and 1.058 in
    // 1.040 to 1.060 are both 90% of the way along. The marker therefore has to move right from a
    // lower default target.
    const struct {
        int form, target, bar, low, high, currentBar;
        const char* typed;
        double typedValue;
    } cases[] = {
        {FORM_TARGET_BITTERNESS, RECIPE_TARGET_IBU, BAR_TARGET_BITTERNESS, RECIPE_IBU_MIN, RECIPE_IBU_MAX,
         BAR_BITTERNESS, "28", 28},
        {FORM_TARGET_GRAVITY, RECIPE_TARGET_OG, BAR_TARGET_GRAVITY, RECIPE_OG_MIN, RECIPE_OG_MAX, BAR_GRAVITY, "1.058",
         1.058},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ShowTool(c.form, [&](wxDialog& dialog, VPanel& panel) {
            ZySaveScreenshot(&dialog, wxString::Format("page %d", c.form));
            const KData& work = panel.m_work;
            VSlider* bar = Bar(&panel, c.bar);
            ASSERT_NE(bar, nullptr);
            VSlider* currentBar = Bar(&panel, c.currentBar);
            ASSERT_NE(currentBar, nullptr) << "the recipe's figure beside the target";
            EXPECT_EQ(bar->GetSize().x, 320);
            ExpectLinedUp(*bar, *currentBar);
            EXPECT_NEAR(bar->m_low, work.GetDouble(c.low), 1e-9) << c.form;
            EXPECT_NEAR(bar->m_high, work.GetDouble(c.high), 1e-9) << c.form;
            EXPECT_NEAR(bar->m_value, work.GetDouble(c.target), 1e-9) << c.form;
            // Strictly between the ends, so the marker starts with room to move right when the
            // target is typed.
            EXPECT_GT(bar->m_value, bar->m_low) << c.form;
            EXPECT_LT(bar->m_value, bar->m_high) << c.form;
            EXPECT_EQ(bar->GetToolTipText(), RangeTip(work, c.low, c.high));
            EXPECT_NE(bar->GetToolTipText().find(" - "), wxString::npos);
            // Taken before the typing, because the same bar object is updated in place.
            const int marker = MarkerOf(*bar);
            ZyTypeText(&panel, c.target, c.typed);
            EXPECT_NEAR(bar->m_value, c.typedValue, 1e-9) << "the bar reads the typed target at once";
            EXPECT_GT(MarkerOf(*bar), marker) << c.form;
            ExpectLinedUp(*bar, *currentBar);
        })) << c.form;
        EXPECT_NEAR(copy.GetDouble(c.target), c.typedValue, 1e-9) << "OK keeps the target for the adjustment";
        // Compares against the typed figure, so it depends on R1's own target being a different
        // one.
        EXPECT_NE(r1.GetDouble(c.target), c.typedValue) << "the recipe itself is left alone";
    }
}

TEST_F(RecipeToolPages, TheColourSwatchFollowsTheTypedTarget) {
    // Set before the page opens, so that the first swatch has a known colour to match and Cancel a
    // known figure to come back to.
    copy.SetDouble(RECIPE_TARGET_COLOR, 10);
    EXPECT_FALSE(ShowTool(
        FORM_TARGET_COLOR,
        [&](wxDialog& dialog, VPanel& panel) {
            wxImage swatch = Swatch(&panel);
            EXPECT_TRUE(ZyAreaHasColour(swatch, All(swatch), wxColour(191, 129, 58), 3)) << "swatch 10";
            const wxRect glass = ZyShapeBounds(swatch, All(swatch));
            EXPECT_GE(glass.height, 36) << "the glass is too small to read";
            // A drawing that was smoothed while being scaled would bring in many blended shades; a
            // sharp one stays within a handful.
            EXPECT_LE(ZyColourCount(swatch, glass), 4) << "the glass is blurred";
            VSlider* bar = Bar(&panel, BAR_TARGET_COLOR);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->GetToolTipText(), RangeTip(panel.m_work, RECIPE_COLOR_MIN, RECIPE_COLOR_MAX));
            VSlider* currentBar = Bar(&panel, BAR_COLOR);
            ASSERT_NE(currentBar, nullptr);
            ExpectLinedUp(*bar, *currentBar);
            ZySaveScreenshot(&dialog, "target colour");

            ZyTypeText(&panel, RECIPE_TARGET_COLOR, "20");
            EXPECT_NEAR(panel.m_work.GetDouble(RECIPE_TARGET_COLOR), 20, 1e-9);
            swatch = Swatch(&panel);
            EXPECT_TRUE(ZyAreaHasColour(swatch, All(swatch), wxColour(93, 52, 26), 3)) << "swatch 20 at once";
            // The old colour must be gone as well, since a swatch repainted only in part would
            // pass the check for the new one.
            EXPECT_FALSE(ZyAreaHasColour(swatch, All(swatch), wxColour(191, 129, 58), 3));
            // 20 is above the style's upper limit of 15, yet the bar holds the typed figure and
            // does not cut it back to the range.
            EXPECT_NEAR(bar->m_value, 20, 1e-9);
            ExpectLinedUp(*bar, *currentBar);
        },
        wxID_CANCEL));
    EXPECT_NEAR(copy.GetDouble(RECIPE_TARGET_COLOR), 10, 1e-9) << "Cancel keeps the target";
}

TEST_F(RecipeToolPages, TheScalePageTakesAStoredEquipmentAndOpensTheRestoreBoxAsLeft) {
    const KData kettle = AddStored(TABLE_EQUIPMENT, EQUIP_NAME, "Kettle", {});
    // A reference to the shared options, so what is set here is what the next page reads on
    // opening. The choice is set outright to 0, so as not to depend on an earlier value.
    KData& options = VLib::GetOptionsStore()->GetOptions();
    options.SetInt(OPT_SCALE_CHOICE, 0);
    ScriptedPicker picker;
    // Plays the user choosing Kettle: the pick is handed over by filling `record`, and true stands
    // for a confirmed choice.
    picker.pick = [&](KData&, KData& record) {
        record.CopyFrom(kettle);
        return true;
    };
    picker.edit = [](KData& equipment) {
        equipment.SetDouble(EQUIP_BATCH_SIZE, 768);
        return true;
    };
    EXPECT_TRUE(ShowTool(FORM_SCALE_RECIPE, [&](wxDialog& dialog, VPanel& panel) {
        ZySaveScreenshot(&dialog, "scale");
        EXPECT_FALSE(Ticked(&panel, RECIPE_RESTORE_TARGETS));
        EXPECT_TRUE(ZyEnabled(&panel, RECIPE_BOIL_SIZE)) << "R1's boil size is typed";
        // Counted with the page already open, so the page's own records are included and only one
        // left over by the pick would change the figure.
        const int pool = PoolCount();
        ZyClickButton(&panel, RECIPE_EQUIPMENT_NAME);
        ZyRunPendingEvents();
        EXPECT_EQ(picker.forms, std::vector<int>{FORM_EQUIPMENT_PICK});
        EXPECT_EQ(PoolCount(), pool) << "the picked record is gone";
        EXPECT_EQ(ZyControlText(&panel, RECIPE_EQUIPMENT_NAME), "Kettle");
        EXPECT_NE(panel.m_work.GetInt(RECIPE_CALC_BOIL), 0);
        EXPECT_FALSE(ZyEnabled(&panel, RECIPE_BOIL_SIZE)) << "a calculated boil size is read-only";
        wxString boil;
        panel.m_work.FormatField(RECIPE_BOIL_SIZE, boil, 0);
        // The figure and the shown text are checked apart: a page that calculated the boil size
        // but did not refresh its control would pass here and fail on the next line.
        EXPECT_NEAR(panel.m_work.GetDouble(RECIPE_BOIL_SIZE), 729.6, 1e-6);
        EXPECT_EQ(ZyControlText(&panel, RECIPE_BOIL_SIZE), boil);

        // Runs the scripted edit, which sets the equipment's batch size to 768; the recipe's batch
        // size must take that over while the page is still open.
        ZyClickButton(&panel, BTN_EDIT_EQUIPMENT);
        ZyRunPendingEvents();
        wxString batch;
        panel.m_work.FormatField(RECIPE_BATCH_SIZE, batch, 0);
        EXPECT_NEAR(panel.m_work.GetDouble(RECIPE_BATCH_SIZE), 768, 1e-9);
        EXPECT_EQ(ZyControlText(&panel, RECIPE_BATCH_SIZE), batch) << "the edited equipment shows at once";
    }));
    EXPECT_EQ(KData(db, copy.GetInt(RECIPE_EQUIPMENT)).GetText(EQUIP_NAME), "Kettle") << "OK keeps the equipment";
    EXPECT_NEAR(copy.GetDouble(RECIPE_BATCH_SIZE), 768, 1e-9);

    options.SetInt(OPT_SCALE_CHOICE, 1);
    // The option is read when a page opens, so a second page is needed to see the box ticked.
    ShowTool(
        FORM_SCALE_RECIPE, [&](wxDialog&, VPanel& panel) { EXPECT_TRUE(Ticked(&panel, RECIPE_RESTORE_TARGETS)); },
        wxID_CANCEL);
}

TEST_F(RecipeToolPages, TheConversionPageTakesAPickedFermentableAndKeepsNoRecordOfThePick) {
    const KData dme = AddStored(TABLE_GRAIN, GRAIN_NAME, "Light Dry Extract", {});
    // Kept as text, so that later changes to the record cannot alter what the end of the test
    // compares with.
    const wxString before = ConversionGrain(copy).GetText(GRAIN_NAME);
    ScriptedPicker picker;
    // Captured by reference below, so flipping it while the dialog is open turns the next pick
    // into a cancelled one.
    bool choose = true;
    picker.pick = [&](KData& list, KData& record) {
        EXPECT_GE(list.IndexOf(dme.GetId()), 0);
        if (choose)
            record.CopyFrom(dme);
        return choose;
    };
    picker.edit = [](KData& grain) {
        grain.SetText(GRAIN_NAME, "Wheat Dry Extract");
        return true;
    };
    EXPECT_FALSE(ShowTool(
        FORM_CONVERT_RECIPE,
        [&](wxDialog& dialog, VPanel& panel) {
            ZySaveScreenshot(&dialog, "convert");
            const int pool = PoolCount();
            ZyClickButton(&panel, RECIPE_CONVERSION_GRAIN_NAME);
            ZyRunPendingEvents();
            // An ASSERT, because the next line reads the first caption and must not do so when no
            // form was opened.
            ASSERT_EQ(picker.forms, std::vector<int>{FORM_GRAIN_CONVERT_PICK});
            EXPECT_EQ(picker.captions[0], VResourceText(FORM_GRAIN_CONVERT_PICK, K_RES_SHORT_NAME));
            EXPECT_EQ(picker.stockBoxes, std::vector<bool>{true});
            EXPECT_EQ(ZyControlText(&panel, RECIPE_CONVERSION_GRAIN_NAME), "Light Dry Extract");
            EXPECT_EQ(PoolCount(), pool) << "the picked record is gone";

            choose = false;
            ZyClickButton(&panel, RECIPE_CONVERSION_GRAIN_NAME);
            ZyRunPendingEvents();
            EXPECT_EQ(ZyControlText(&panel, RECIPE_CONVERSION_GRAIN_NAME), "Light Dry Extract") << "a cancelled pick";
            EXPECT_EQ(PoolCount(), pool);

            ZyClickButton(&panel, BTN_EDIT_CONVERSION_GRAIN);
            ZyRunPendingEvents();
            EXPECT_EQ(picker.forms.back(), TABLE_GRAIN);
            EXPECT_EQ(ZyControlText(&panel, RECIPE_CONVERSION_GRAIN_NAME), "Wheat Dry Extract");
        },
        wxID_CANCEL));
    EXPECT_EQ(ConversionGrain(copy).GetText(GRAIN_NAME), before) << "Cancel keeps the old fermentable";
    // The scripted edit renamed the page's fermentable, so an unchanged name here shows that the
    // pick was copied and not linked to the stored record.
    EXPECT_EQ(dme.GetText(GRAIN_NAME), "Light Dry Extract") << "the stored fermentable is left alone";

    // Without a fermentable to edit there is nothing to open.
    const size_t asked = picker.forms.size();
    KData unlinked(db, r1.Duplicate());
    // Deleted before the link is cleared, because the link is what leads to the record.
    KData(db, unlinked.GetInt(RECIPE_CONVERSION_GRAINS)).Delete();
    unlinked.SetInt(RECIPE_CONVERSION_GRAINS, 0);
    // Calls the handler directly, with no dialog around it. With the link at 0 it must answer
    // false, and the picker's list of forms must not grow.
    EXPECT_FALSE(OnConvertEditGrain(BTN_EDIT_CONVERSION_GRAIN, main, unlinked));
    EXPECT_EQ(picker.forms.size(), asked);
}
