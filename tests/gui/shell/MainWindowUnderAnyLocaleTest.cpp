#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/ProcessLocale.h"
#include "support/gui/EventPump.h"

namespace {

bool DecimalComma() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

std::string SavedHops(ZYDocument& document) {
    KData hops(&document.m_db, document.m_db.GetTableList(TABLE_HOPS));
    hops.SetDirty(true);
    EXPECT_TRUE(document.Storage().SaveNow());
    // With the window open the file is written in the background.
    EXPECT_TRUE(ZyPumpUntil([&document] { return !document.Storage().Saves().SavesPending(); }, 60000));
    std::ifstream in(wxString(VPaths::DataFolder() + "Hops.zymx").fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The suite runs this case twice: under the C locale, and as "de_DE." with
// LC_ALL=de_DE.UTF-8, from which the desktop's start sets the C library.
// Each run saves a table with the main window open, then again under the
// other locale of the pair, and the two files must be the same bytes.
TEST(MainWindowUnderAnyLocale, ATableIsSavedTheSameUnderBoth) {
    // The C library's locale from the environment, as a desktop start sets
    // it (GTK's own start does unless the toolkit tells it not to).
    ScopedProcessLocale desktop("");
    ASSERT_TRUE(desktop.Ok());
    const char* environment = std::getenv("LC_ALL");
    const bool startedWithComma = DecimalComma();
    if (environment && std::strncmp(environment, "de_DE", 5) == 0) {
        ASSERT_TRUE(startedWithComma) << "the toolkit did not take the decimal comma of " << environment << ". "
                                      << MissingLocaleText(kCommaLocale);
    }

    VLib::Init("Zymora2");
    VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
    ZYDocument document;
    wxWeakRef<wxFrame> frame(new ZYFrame(document));
    frame->Show();
    ZyRunPendingEvents();

    KData hops(&document.m_db, document.m_db.GetTableList(TABLE_HOPS));
    ASSERT_GT(hops.GetItemCount(), 0);
    KData(&document.m_db, hops.GetItem(0)).SetDouble(HOP_ALPHA, 6.25);
    const std::string first = SavedHops(document);
    EXPECT_NE(first.find("6.2500000"), std::string::npos);
    {
        ScopedProcessLocale other(startedWithComma ? "C.UTF-8" : kCommaLocale);
        ASSERT_TRUE(other.Ok());
        ASSERT_NE(DecimalComma(), startedWithComma);
        EXPECT_EQ(SavedHops(document), first);
    }

    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(ZyPumpUntil([&] { return !frame; })) << "the window was destroyed";
}
