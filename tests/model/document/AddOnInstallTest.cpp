/*
 * Installs hop add-ons from files into a table that already holds the user's hops, takes them out
 * again, and tries files that must be refused. The fixture fills the table and writes the add-on
 * file; the tests then call InstallAddOn, with true as its last argument to add and false to take
 * out, and compare the table's titles and fields. The table keeps its state between the calls of
 * one test, so later expectations build on earlier steps.
 */
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYAddOns.h"
#include "Zymora2/document/ZYArchive.h"
#include "Zymora2/records/ZYHops.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"
#include "support/TestSandbox.h"

namespace {

// Hops holding the user's "Cascade" (with stock) and "Saaz", and an add-on
// file in "Updates/" of three hops, one of them a newer "Cascade" without stock.
class AddOnInstall : public RecordUnitFixture {
protected:
    // Used as the change date of the add-on's Cascade, so that it is newer than the user's hop
    // whenever the tests run.
    static constexpr int64_t kFuture = 4102444800;  // 2100
    AddOnInstall() {
        Define({DefineHopsTable, ArchiveDefineTable});
        AddHop(TableList(TABLE_HOPS), "Cascade", 6.0, 5.0);
        AddHop(TableList(TABLE_HOPS), "Saaz", 3.5, 0.0);
        // The folder has to exist before the list is saved into it below.
        EXPECT_TRUE(VPaths::EnsureFolder(KOpts::GetDataFolder() + "Updates/"));
        KData addOn = NewList(TABLE_HOPS, "Hops");
        AddHop(addOn, "Cascade", 6.0, 0.0).SetDateSeconds(K_FIELD_MOD, kFuture);
        AddHop(addOn, "Mosaic", 12.0, 0.0);
        AddHop(addOn, "Citra", 13.0, 0.0);
        path_ = KOpts::GetDataFolder() + "Updates/hops.zymx";
        EXPECT_TRUE(addOn.SaveListFile(path_));
        // The list is dropped once it is saved, so the tests work from the file alone.
        addOn.Delete();
    }

    // The list takes the hop by its id, and the returned handle lets a caller set further fields
    // on the same record, as the constructor does with the change date.
    KData AddHop(KData list, const wxString& name, double alpha, double stock) {
        KData hop = NewRecord(TABLE_HOPS);
        hop.SetText(HOP_NAME, name);
        hop.SetDouble(HOP_ALPHA, alpha);
        hop.SetDouble(HOP_INVENTORY, stock);
        list.AddItem(hop.GetId());
        return hop;
    }

    KData Hops() { return TableList(TABLE_HOPS); }
    // Gives the first hop of that name in list order, or an empty KData when there is none.
    KData HopNamed(const wxString& name) {
        for (const KData& hop : Items(Hops()))
            if (hop.GetText(HOP_NAME) == name)
                return hop;
        return KData();
    }

    // No record made after `before` is left: the loaded "Add-on" list went with its items.
    void ExpectNothingLeftAfter(int before) {
        // Counts on new records taking the ids right after the last one. The file's list and its
        // three hops would take four, so looking at eight leaves room to spare.
        for (int id = before + 1; id <= before + 8; ++id)
            EXPECT_FALSE(KData(&db, id).IsValid()) << "record " << id << " is left";
    }

    wxString path_;
};

}  // namespace

TEST_F(AddOnInstall, AddsOnlyWhatIsNewAndTakesOutOnlyWhatIsUnchanged) {
    ASSERT_TRUE(InstallAddOn(&db, path_, TABLE_HOPS, true));
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz", "Mosaic", "Citra"}));
    KData cascade = HopNamed("Cascade");
    EXPECT_DOUBLE_EQ(cascade.GetDouble(HOP_INVENTORY), 5.0) << "the user's own hop keeps its stock";
    // The date tells the two Cascades apart: the add-on's hop carries kFuture, so an earlier date
    // means the user's record is still in place.
    wxDateTime changed;
    cascade.GetDate(K_FIELD_MOD, changed);
    EXPECT_LT(changed.GetTicks(), kFuture) << "and is not replaced by the newer add-on hop";

    ASSERT_TRUE(InstallAddOn(&db, path_, TABLE_HOPS, true));
    EXPECT_EQ(Hops().GetItemCount(), 4) << "a second install adds nothing";

    // Mosaic now has alpha 11 against 12 in the file, so it counts as changed and stays. Citra
    // still equals its entry and goes, while Cascade differs by its stock of 5 against 0 and stays
    // too.
    HopNamed("Mosaic").SetDouble(HOP_ALPHA, 11.0);
    ASSERT_TRUE(InstallAddOn(&db, path_, TABLE_HOPS, false));
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz", "Mosaic"}));
    EXPECT_DOUBLE_EQ(HopNamed("Cascade").GetDouble(HOP_INVENTORY), 5.0);
}

TEST_F(AddOnInstall, RefusesInternalTablesFilesElsewhereAndBrokenFiles) {
    // The archive file is well formed and lies in the right folder, which leaves its table as the
    // reason to refuse it.
    KData archive = NewList(TABLE_ARCHIVE, "Archive");
    archive.AddItem(NewRecord(TABLE_ARCHIVE).GetId());
    const wxString archivePath = KOpts::GetDataFolder() + "Updates/archive.zymx";
    ASSERT_TRUE(archive.SaveListFile(archivePath));
    TableList(TABLE_ARCHIVE);
    // A good copy of the add-on, wrong only in where it lies.
    const wxString outside = TestSandboxDir() + "hops.zymx";
    ASSERT_TRUE(wxCopyFile(path_, outside));
    const wxString broken = KOpts::GetDataFolder() + "Updates/broken.zymx";
    ASSERT_TRUE(wxCopyFile(path_, broken));
    // Only the first 40 bytes remain, so the file starts like a real add-on and breaks off early.
    ASSERT_EQ(truncate(broken.fn_str(), 40), 0);

    const struct {
        wxString path;
        int table;
    } cases[] = {
        {archivePath, TABLE_ARCHIVE},
        {archivePath, TABLE_HOPS},  // the file's own table counts
        {outside, TABLE_HOPS},
        {broken, TABLE_HOPS},
        {KOpts::GetDataFolder() + "Updates/missing.zymx", TABLE_HOPS},
    };
    for (const auto& c : cases) {
        // This record is made only for its id, which marks where the ids of the next load begin.
        // It joins no list, so the table still counts two hops at the end.
        const int before = NewRecord(TABLE_HOPS).GetId();
        EXPECT_FALSE(InstallAddOn(&db, c.path, c.table, true)) << c.path;
        ExpectNothingLeftAfter(before);
    }
    EXPECT_EQ(Hops().GetItemCount(), 2);
    EXPECT_EQ(TableList(TABLE_ARCHIVE).GetItemCount(), 0);
}

// The sample add-ons the developer's online run serves load as they are.
TEST_F(AddOnInstall, TheUpdateServerSamplesInstall) {
    const wxString samples = SourcePath("standins/update-sample/");
    wxFFile listFile(samples + "plugins.txt");
    wxString text;
    ASSERT_TRUE(listFile.ReadAll(&text));
    wxArrayString names, files;
    std::vector<int> tables;
    ParseAddOnList(text, names, files, tables);
    // Entry i of files and of tables describe the same add-on. The fixed size also keeps the loop
    // from passing without installing anything.
    ASSERT_EQ(files.size(), 2u);
    for (size_t i = 0; i < files.size(); ++i) {
        const wxString local = KOpts::GetDataFolder() + "Updates/" + files[i];
        // The copy is needed because InstallAddOn refuses a file outside the data folder's
        // Updates/.
        ASSERT_TRUE(wxCopyFile(samples + files[i], local)) << files[i];
        ASSERT_TRUE(InstallAddOn(&db, local, tables[i], true)) << files[i];
    }
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz", "Motueka", "Riwaka", "Spalt", "Lublin"}));
}
