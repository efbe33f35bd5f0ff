/*
 * Checks that the autosave timer follows the two autosave options and that a firing takes one step
 * of the save. One document and one timer go through the whole sequence, with changed options
 * taking effect on ResetSaveTimer or at the next firing. The timer lives in an inner scope, so
 * that the document can be asked to reset once the timer is gone.
 */
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYAutosaveTimer.h"
#include "Zymora2/records/ZYHops.h"

namespace {

void SetOption(int optionId, int value) { VLib::GetOpts().SetInt(optionId, value); }

}  // namespace

TEST(AutosaveTimer, RunsEveryIntervalWhileAutosaveIsOnAndEachFiringTakesOneStep) {
    VLib::Init("Zymora2");
    SetOption(OPT_AUTOSAVE, 1);
    SetOption(OPT_AUTOSAVE_MINUTES, 5);
    ZYDocument document;
    {
        ZYAutosaveTimer timer(document);
        EXPECT_TRUE(timer.IsRunning());
        EXPECT_EQ(timer.GetInterval(), 5 * 60000);
        EXPECT_FALSE(timer.IsOneShot());

        SetOption(OPT_AUTOSAVE_MINUTES, 0);
        document.ResetSaveTimer();
        EXPECT_FALSE(timer.IsRunning()) << "no interval";
        SetOption(OPT_AUTOSAVE_MINUTES, 2);
        SetOption(OPT_AUTOSAVE, 0);
        document.ResetSaveTimer();
        EXPECT_FALSE(timer.IsRunning()) << "autosave off";
        SetOption(OPT_AUTOSAVE, 1);
        document.ResetSaveTimer();
        EXPECT_EQ(timer.GetInterval(), 2 * 60000);

        KData hops(&document.m_db, document.m_db.GetTableList(TABLE_HOPS));
        KData(&document.m_db, hops.GetItem(0)).SetText(HOP_NAME, "Timed Hop");
        hops.SetDirty(true);
        // Notify is called by hand, as the interval is two minutes by now. The hops are due at the
        // second step, hence two calls.
        timer.Notify();
        timer.Notify();
        EXPECT_TRUE(wxFileName::FileExists(VPaths::DataFolder() + "Hops.zymx")) << "the second step saves the hops";
        EXPECT_TRUE(timer.IsRunning()) << "started again after the step";

        // No ResetSaveTimer follows this change: the firing itself has to read the option.
        SetOption(OPT_AUTOSAVE, 0);
        timer.Notify();
        EXPECT_FALSE(timer.IsRunning()) << "a firing with autosave off stops it";
    }
    document.ResetSaveTimer();  // the timer is gone: nothing to restart
}
