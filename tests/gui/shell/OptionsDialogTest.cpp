// The Options dialog over the program's options and a started document: its
// categories, the pages made on first use, and what OK and Cancel store.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/Screenshot.h"

namespace {

// Shared setup for the dialog tests. Each test opens its own dialog as a local, so it is gone
// before the fixture's members are destroyed. Those go in reverse order of declaration, the
// document before the images.
class OptionsDialog : public testing::Test {
protected:
    void SetUp() override {
        VLib::Init("Zymora2");
        // Built from the resource object that is dereferenced here, so VLib::Init has to come
        // first.
        images_ = std::make_unique<VResourceImages>(*VLib::GetResource());
        images_->Install();
        document_ = std::make_unique<ZYDocument>();
        // Checked after the document is constructed, so a failure up to that point is caught. A
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(g_startup_failed);
    }

    // Only constructs the dialog, without a parent; ZyDriveModal shows it later. The pageId is the
    // category it should open at. The store and the document's first database are passed in, so
    // Init and the document must already be in place.
    std::unique_ptr<ZYOptions> Open(int pageId) {
        return std::make_unique<ZYOptions>(nullptr, VLib::GetOptionsStore(), document_->GetFirstDb(), "Options",
                                           pageId);
    }

    // Gives null for a null page, for an id the page does not have and for a control that is not a
    // text field.
    static wxTextCtrl* TextOf(VPanel* page, int fieldId) {
        return page ? dynamic_cast<wxTextCtrl*>(page->FindControl(fieldId)) : nullptr;
    }

    std::unique_ptr<VResourceImages> images_;
    std::unique_ptr<ZYDocument> document_;
};

}  // namespace

TEST_F(OptionsDialog, EditsSurviveASwitchOfCategoriesAndOkStoresThem) {
    // A known start value that differs from the 1.25 typed below, so a store that comes too early
    // or not at all shows up.
    VLib::GetOpts().SetDouble(OPT_PITCH_RATE_BEER_TYPE_0, 0.75);
    auto dialog = Open(FORM_OPT_YEAST_STARTER);
    // The callback works the dialog while it is modal. A failed ASSERT inside it returns from the
    // callback alone, so the checks after the modal call still run.
    const int result = ZyDriveModal(*dialog, [&] {
        ASSERT_TRUE(ZyPumpUntil([&] { return dialog->GetCurrentPage() != nullptr; }));
        EXPECT_EQ(dialog->GetCurrentId(), FORM_OPT_YEAST_STARTER);
        EXPECT_TRUE(dialog->IsCategoryHighlighted(FORM_OPT_YEAST_STARTER));
        // Exactly one category may have a page at this point, the one the dialog opened at. The
        // others must still be null, as a page is made on first use.
        for (int category : kOptionCategories)
            EXPECT_EQ(dialog->GetCategoryPage(category) != nullptr, category == FORM_OPT_YEAST_STARTER) << category;

        wxTextCtrl* pitch = TextOf(dialog->GetCurrentPage(), FO_PITCH_ALE);
        ASSERT_NE(pitch, nullptr);
        pitch->SetValue("1.25");
        // The entries in the category panel carry the form id as their window id, so the same
        // constant finds the entry and names the page.
        ASSERT_TRUE(ZyClickOnScreen(dialog->GetCategoryPanel()->FindWindow(FORM_OPT_UNITS)));
        ASSERT_TRUE(ZyPumpUntil([&] { return dialog->GetCurrentId() == FORM_OPT_UNITS; }));
        EXPECT_FALSE(dialog->IsCategoryHighlighted(FORM_OPT_YEAST_STARTER));
        EXPECT_TRUE(dialog->IsCategoryHighlighted(FORM_OPT_UNITS));
        ASSERT_TRUE(ZyClickOnScreen(dialog->GetCategoryPanel()->FindWindow(FORM_OPT_YEAST_STARTER)));
        ASSERT_TRUE(ZyPumpUntil([&] { return dialog->GetCurrentId() == FORM_OPT_YEAST_STARTER; }));
        EXPECT_EQ(TextOf(dialog->GetCurrentPage(), FO_PITCH_ALE)->GetValue(), "1.25");
        EXPECT_DOUBLE_EQ(VOptionDouble(OPT_PITCH_RATE_BEER_TYPE_0), 0.75) << "nothing is stored before OK";
        ZyClickButton(dialog.get(), wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_DOUBLE_EQ(VOptionDouble(OPT_PITCH_RATE_BEER_TYPE_0), 1.25);
}

TEST_F(OptionsDialog, KeepsItsSizeWhicheverCategoryIsShown) {
    auto dialog = Open(FORM_OPT_GENERAL);
    ZyDriveModal(*dialog, [&] {
        ASSERT_TRUE(ZyPumpUntil([&] { return dialog->GetCurrentPage() != nullptr; }));
        ASSERT_TRUE(ZyWaitUntilSettled(dialog.get()));
        // Taken after the layout has settled; an earlier size could still change by itself and
        // make the comparisons below fail.
        const wxSize opened = dialog->GetSize();
        // Bitterness holds the widest page, General the first one again.
        for (int category : {FORM_OPT_BITTERNESS, FORM_OPT_REPORTS, FORM_OPT_GENERAL}) {
            ASSERT_TRUE(ZyClickOnScreen(dialog->GetCategoryPanel()->FindWindow(category)));
            ASSERT_TRUE(ZyPumpUntil([&] { return dialog->GetCurrentId() == category; }));
            EXPECT_EQ(dialog->GetSize(), opened) << category;
            // A best size larger than the host's client area would mean that part of the page is
            // cut off.
            const wxSize page = dialog->GetCurrentPage()->GetBestSize();
            const wxSize host = dialog->GetCurrentPage()->GetParent()->GetClientSize();
            EXPECT_TRUE(page.x <= host.x && page.y <= host.y) << category << ": the page shows whole";
        }
        ZyClickButton(dialog.get(), wxID_CANCEL);
    });
}

TEST_F(OptionsDialog, CancelAfterEditsChangesNoOption) {
    VLib::GetOpts().SetDouble(OPT_PITCH_RATE_BEER_TYPE_0, 0.75);
    // Both options get values of their own, on two different pages, so Cancel is tested for a page
    // that is no longer shown as well as for the current one.
    VSetOptionInt(OPT_UNIT_VOLUME, 14);
    auto dialog = Open(FORM_OPT_YEAST_STARTER);
    const int result = ZyDriveModal(*dialog, [&] {
        ASSERT_TRUE(ZyPumpUntil([&] { return dialog->GetCurrentPage() != nullptr; }));
        TextOf(dialog->GetCurrentPage(), FO_PITCH_ALE)->SetValue("2.5");
        // Switches directly instead of by a click, so the units page is used at once without
        // waiting for it.
        dialog->ShowCategory(FORM_OPT_UNITS);
        wxCommandEvent metric(wxEVT_BUTTON, 7948);
        metric.SetEventObject(dialog->GetCurrentPage()->FindControl(7948));
        // The button event goes straight to the page, with the control as its source, so the
        // handler runs as for a press without depending on the pointer.
        dialog->GetCurrentPage()->ProcessWindowEvent(metric);
        ZyClickButton(dialog.get(), wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_DOUBLE_EQ(VOptionDouble(OPT_PITCH_RATE_BEER_TYPE_0), 0.75);
    EXPECT_EQ(VOptionInt(OPT_UNIT_VOLUME), 14);
}

TEST_F(OptionsDialog, TheUnitsCategoryShowsItsGridPresetsAndCurrency) {
    auto dialog = Open(FORM_OPT_UNITS);
    ZyDriveModal(*dialog, [&] {
        ASSERT_TRUE(ZyPumpUntil([&] { return dialog->GetCurrentPage() != nullptr; }));
        VPanel* page = dialog->GetCurrentPage();
        // The casts give the braced list one element type; enumerators mixed with plain numbers
        // would not let the loop deduce it.
        for (int id : {int(FO_UNIT_VOLUME), int(FO_DEC_REFRACTOMETER), int(FO_STEP_YEAST), int(FO_NEW_HOP_AMOUNT), 7948,
                       7949, 7950, int(FO_CURRENCY), int(FO_DECIMAL), int(FO_CURRENCY_FIRST), int(FO_DATE_FMT)})
            EXPECT_NE(page->FindControl(id), nullptr) << id;
        ZySaveScreenshot(dialog.get());
        ZyClickButton(dialog.get(), wxID_CANCEL);
    });
}
