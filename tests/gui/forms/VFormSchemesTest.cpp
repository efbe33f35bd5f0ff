#include <gtest/gtest.h>

#include <vector>

#include <wx/image.h>
#include <wx/sizer.h>

#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VFieldControlBuilder.h"
#include "VLib/gui/theme/VTheme.h"
#include "support/gui/EventPump.h"
#include "support/gui/PanelForm.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

using namespace panelform;

namespace {

constexpr int kSpinForm = 9620;

std::vector<int> EveryKind() {
    return {Title, Count, Weight, Notes, Brewed, Kind, Done, Amount, Twice, Fine, Whole, Locked, Search};
}

// The fixture's form of every kind of field, the amount with a spin button.
wxSizer* EveryKindWithASpin(wxWindow* window, KData& record, int) {
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    for (int id : EveryKind())
        VCreateFieldControl(record, window, id, id == Amount ? KF_SPIN : 0, grid);
    return grid;
}

class FormSchemes : public testing::Test, protected Fixture {
protected:
    FormSchemes() {
        auto* form = new VDialogTemplate(kSpinForm, EveryKind());
        form->SetLayout(EveryKindWithASpin);
        schema->AddDialogTemplate(form);
    }

    // Where a control lies in a screenshot of the frame, shrunk by `inset`
    // to leave its frame out.
    wxRect InShot(int id, int inset) const {
        wxWindow* control = frame->FindWindow(id);
        if (!control) {
            ADD_FAILURE() << "no control " << id;
            return wxRect();
        }
        return ZyRectInScreenshot(frame, control).Deflate(inset);
    }

    ZyScopedTheme theme;
};

double Middle(const wxRect& rect) { return rect.y + (rect.height - 1) / 2.0; }

}  // namespace

TEST_F(FormSchemes, EveryKindOfFieldReadsWellInEachScheme) {
    struct Case {
        int scheme;
        const char* name;
    };
    for (const Case& c :
         {Case{VCOLOUR_SCHEME_BLUES, "blues"}, Case{VCOLOUR_SCHEME_GREENS, "greens"},
          Case{VCOLOUR_SCHEME_GREYS, "greys"}, Case{VCOLOUR_SCHEME_BLACK_AND_WHITE, "black-and-white"}}) {
        const VTheme& colours = VTheme::Get();
        VTheme::Get().SelectColourScheme(c.scheme);
        VPanel* panel = NewPanel();
        panel->AttachRecord(&db, sourceId, kSpinForm);
        frame->Layout();
        ZyRunPendingEvents();
        const wxImage shot(ZySaveScreenshot(frame, c.name), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(shot.IsOk()) << c.name;

        // Native input controls draw their glyphs in their own colours.
        EXPECT_FALSE(ZyShapeBounds(shot, InShot(KData::GetSpinButtonId(Amount), 3)).IsEmpty())
            << c.name << ": the spin button's - and +";
        const wxRect search = InShot(Search, 3);
        EXPECT_FALSE(ZyShapeBounds(shot, wxRect(search.x, search.y, search.height, search.height)).IsEmpty())
            << c.name << ": the search field's icon";

        // A read-only value keeps its dim colour, centred in its row (its box
        // is the toolkit's own, so its ground may be the form's text colour).
        const wxRect value = InShot(Locked, 2);
        const wxRect text = ZyColourBounds(shot, value, colours.m_dim_text, 40);
        ASSERT_FALSE(text.IsEmpty()) << c.name << ": the value in the dim text colour";
        EXPECT_NEAR(Middle(ZyShapeBounds(shot, value)), Middle(value), 2.0) << c.name;

        panel->Destroy();
        ZyRunPendingEvents();
    }
}
