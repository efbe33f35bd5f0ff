/*
 * Installs add-on files into a database of hops and takes them out again, checking what is added,
 * what is left alone and which files are refused. The fixture gives the user two hops and writes
 * an add-on file to the "Updates/" folder, then deletes the list it was saved from, so an install
 * has to read the file. InstallAddOn fills a change record whose added places are later handed to
 * UninstallAddOn, and whose refusal text says why a file was turned down. A refused file must
 * leave the user's list as it was, even when some of its records are good.
 */
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/addons/ZYAddOns.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"
#include "support/TestSandbox.h"

namespace {

// Hops holding the user's "Cascade" (with stock) and "Saaz", and an add-on
// file in "Updates/" of three hops, one of them a newer "Cascade" without stock.
class AddOnInstall : public RecordUnitFixture {
protected:
    // Later than the date a hop gets when the test makes it, so the add-on's "Cascade" counts as
    // the newer of the two.
    static constexpr int64_t kFuture = 4102444800;  // 2100
    // The tables must be defined before lists and records of them can be made.
    AddOnInstall() {
        Define({DefineHopsTable, ArchiveDefineTable});
        AddHop(TableList(TABLE_HOPS), "Cascade", 6.0, 5.0);
        AddHop(TableList(TABLE_HOPS), "Saaz", 3.5, 0.0);
        EXPECT_TRUE(VPaths::EnsureFolder(KOpts::GetDataFolder() + "Updates/"));
        KData addOn = NewList(TABLE_HOPS, "Hops");
        AddHop(addOn, "Cascade", 6.0, 0.0).SetDateSeconds(K_FIELD_MOD, kFuture);
        AddHop(addOn, "Mosaic", 12.0, 0.0);
        AddHop(addOn, "Citra", 13.0, 0.0);
        path_ = KOpts::GetDataFolder() + "Updates/hops.zymx";
        EXPECT_TRUE(addOn.SaveListFile(path_));
        addOn.Delete();
    }

    // The returned KData refers to the record already in the list, so a caller can still change
    // it, as the constructor does with the date of "Cascade".
    KData AddHop(KData list, const wxString& name, double alpha, double stock) {
        KData hop = NewRecord(TABLE_HOPS);
        hop.SetText(HOP_NAME, name);
        hop.SetDouble(HOP_ALPHA, alpha);
        hop.SetDouble(HOP_INVENTORY, stock);
        list.AddItem(hop.GetId());
        return hop;
    }

    KData Hops() { return TableList(TABLE_HOPS); }
    // Gives the first hop of that name at the top level of the user's list, or an empty KData if
    // there is none.
    KData HopNamed(const wxString& name) {
        for (const KData& hop : Items(Hops()))
            if (hop.GetText(HOP_NAME) == name)
                return hop;
        return KData();
    }

    // No record made after `before` is left: the loaded "Add-on" list went with its items.
    void ExpectNothingLeftAfter(int before) {
        // Relies on new records taking the ids that follow. Eight ids are more than the add-on's
        // list and its three hops need.
        for (int id = before + 1; id <= before + 8; ++id)
            EXPECT_FALSE(KData(&db, id).IsValid()) << "record " << id << " is left";
    }

    wxString path_;
};

}  // namespace

// Follows one file through install, repeated install and removal. Places in the file count from 0,
// so "Cascade" is 0 and is not recorded because the user has a hop of that name, while places 1
// and 2 are.
TEST_F(AddOnInstall, AddsOnlyWhatIsNewAndTakesOutOnlyWhatIsUnchanged) {
    ZYAddOnChange first;
    ASSERT_TRUE(InstallAddOn(&db, path_, TABLE_HOPS, first));
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz", "Mosaic", "Citra"}));
    EXPECT_EQ(first.added, "1\n2\n") << "the places of Mosaic and Citra in the file";
    KData cascade = HopNamed("Cascade");
    EXPECT_DOUBLE_EQ(cascade.GetDouble(HOP_INVENTORY), 5.0) << "the user's own hop keeps its stock";
    wxDateTime changed;
    cascade.GetDate(K_FIELD_MOD, changed);
    EXPECT_LT(changed.GetTicks(), kFuture) << "and is not replaced by the newer add-on hop";

    ZYAddOnChange second;
    ASSERT_TRUE(InstallAddOn(&db, path_, TABLE_HOPS, second));
    EXPECT_EQ(Hops().GetItemCount(), 4) << "a second install adds nothing";
    EXPECT_EQ(second.added, "");

    // The file says 12.0 for "Mosaic", so with 11.0 it no longer equals its add-on record and
    // stays. "Citra" still matches and goes. The first install's list is passed, because the
    // second added nothing.
    HopNamed("Mosaic").SetDouble(HOP_ALPHA, 11.0);
    ASSERT_TRUE(UninstallAddOn(&db, path_, TABLE_HOPS, first.added));
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz", "Mosaic"}));
    EXPECT_DOUBLE_EQ(HopNamed("Cascade").GetDouble(HOP_INVENTORY), 5.0);
}

// An add-on of exact copies of the user's hops adds nothing, so its removal
// takes nothing: equal records are the user's.
TEST_F(AddOnInstall, RemovingAnAddOnOfCopiesKeepsTheUsersRecords) {
    // The copies equal the user's hops in every field a duplicate carries over. The empty added
    // list is then what keeps a removal from taking the user's records, since comparing contents
    // could not tell them apart.
    KData copies = NewList(TABLE_HOPS, "Hops");
    for (const KData& hop : Items(Hops()))
        copies.AddItem(hop.Duplicate());
    const wxString path = KOpts::GetDataFolder() + "Updates/copies.zymx";
    ASSERT_TRUE(copies.SaveListFile(path));
    copies.Delete();
    ZYAddOnChange change;
    ASSERT_TRUE(InstallAddOn(&db, path, TABLE_HOPS, change));
    EXPECT_EQ(change.added, "");
    ASSERT_TRUE(UninstallAddOn(&db, path, TABLE_HOPS, change.added));
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz"}));
}

// Only records of the add-on's table, at any depth, and folders of it: a
// grain or a yeast among hops would open as a hop.
TEST_F(AddOnInstall, RefusesAFileHoldingItemsOfAnotherTable) {
    // The grain and yeast tables are defined here so that such records can be made at all. The
    // refusals below are then not due to an unknown table.
    Define({DefineYeastTable, DefineGrainTable});
    // Each file starts with the acceptable hop "Nelson". If an install stopped only at the bad
    // item, "Nelson" would show up in the user's list.
    const auto write = [&](const wxString& name, const std::function<void(KData&)>& fill) {
        KData list = NewList(TABLE_HOPS, "Hops");
        AddHop(list, "Nelson", 12.0, 0.0);
        fill(list);
        const wxString path = KOpts::GetDataFolder() + "Updates/" + name;
        EXPECT_TRUE(list.SaveListFile(path));
        list.Delete();
        return path;
    };
    // Makes a folder of the given table inside a list and returns it, so calls can be nested to
    // put one folder in another.
    const auto folderOf = [&](KData list, int table, const wxString& title) {
        KData folder(&db, db.CreateTable(table, table, title, true, 16));
        list.AddItem(folder.GetId());
        return folder;
    };
    // A wrong record at the top level, twice with different tables, a wrong record two folders
    // down, and a folder that is empty but belongs to the wrong table.
    const wxString cases[] = {
        write("grain.zymx", [&](KData& list) { list.AddItem(NewRecord(TABLE_GRAIN).GetId()); }),
        write("yeast.zymx", [&](KData& list) { list.AddItem(NewRecord(TABLE_YEAST).GetId()); }),
        write("deep.zymx",
              [&](KData& list) {
                  KData inner = folderOf(folderOf(list, TABLE_HOPS, "Outer"), TABLE_HOPS, "Inner");
                  inner.AddItem(NewRecord(TABLE_GRAIN).GetId());
              }),
        write("folder.zymx", [&](KData& list) { folderOf(list, TABLE_YEAST, "Yeasts"); }),
    };
    for (const wxString& path : cases) {
        ZYAddOnChange change;
        EXPECT_FALSE(InstallAddOn(&db, path, TABLE_HOPS, change)) << path;
        EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz"})) << path;
    }

    // A folder of hops is welcome, and its removal takes it again.
    const wxString foldered = write(
        "foldered.zymx", [&](KData& list) { AddHop(folderOf(list, TABLE_HOPS, "Noble"), "Hallertau", 4.0, 0.0); });
    // Both top-level items are added, the hop and the folder with "Hallertau" inside, and the
    // removal takes the folder as a whole.
    ZYAddOnChange change;
    ASSERT_TRUE(InstallAddOn(&db, foldered, TABLE_HOPS, change));
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz", "Nelson", "Noble"}));
    ASSERT_TRUE(UninstallAddOn(&db, foldered, TABLE_HOPS, change.added));
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz"}));
}

TEST_F(AddOnInstall, RefusesMoreThanTheMostRecordsWithAMessage) {
    std::string xml = "<Hops><Data>";
    // The loop includes the limit itself, so the file holds exactly one record more than is
    // allowed. The XML is written by hand, which spares the test from making all those records in
    // the database.
    for (int i = 0; i <= kMaxAddOnRecords; ++i)
        xml += "<Hops><F_H_NAME>H" + std::to_string(i) + "</F_H_NAME></Hops>";
    xml += "</Data></Hops>\n";
    const wxString path = KOpts::GetDataFolder() + "Updates/huge.zymx";
    // The file object is a temporary, so it is closed at the end of this statement and the data is
    // on disk before the install reads it.
    wxFFile(path, "wb").Write(xml.data(), xml.size());
    ZYAddOnChange change;
    EXPECT_FALSE(InstallAddOn(&db, path, TABLE_HOPS, change));
    EXPECT_EQ(change.refusal, wxString::Format(GetResText(9767), kMaxAddOnRecords));
    EXPECT_EQ(Hops().GetItemCount(), 2);
}

TEST_F(AddOnInstall, RefusesANumberOutOfItsRangeWithAMessage) {
    // The first hop is fine and only the second, with a stock of -5, is out of range. The message
    // must name that second hop, and "Mosaic" must not be added either.
    KData addOn = NewList(TABLE_HOPS, "Hops");
    AddHop(addOn, "Mosaic", 12.0, 0.0);
    AddHop(addOn, "Bottomless", 12.0, -5.0);
    const wxString path = KOpts::GetDataFolder() + "Updates/negative.zymx";
    ASSERT_TRUE(addOn.SaveListFile(path));
    addOn.Delete();
    ZYAddOnChange change;
    EXPECT_FALSE(InstallAddOn(&db, path, TABLE_HOPS, change));
    EXPECT_EQ(change.refusal, wxString::Format(GetResText(9361), "Bottomless"));
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz"}));
}

TEST_F(AddOnInstall, RefusesInternalTablesFilesElsewhereAndBrokenFiles) {
    KData archive = NewList(TABLE_ARCHIVE, "Archive");
    archive.AddItem(NewRecord(TABLE_ARCHIVE).GetId());
    const wxString archivePath = KOpts::GetDataFolder() + "Updates/archive.zymx";
    ASSERT_TRUE(archive.SaveListFile(archivePath));
    TableList(TABLE_ARCHIVE);
    // A copy of the file that installs from "Updates/" without trouble, so only its place can be
    // the reason for refusing it.
    const wxString outside = TestSandboxDir() + "hops.zymx";
    ASSERT_TRUE(wxCopyFile(path_, outside));
    const wxString broken = KOpts::GetDataFolder() + "Updates/broken.zymx";
    ASSERT_TRUE(wxCopyFile(path_, broken));
    // Cuts the copy to its first 40 bytes, too few to hold the list and its three hops.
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
        // A fresh record marks the highest id in use before the install. It is not put into any
        // list, so the count of hops at the end is still 2.
        const int before = NewRecord(TABLE_HOPS).GetId();
        ZYAddOnChange change;
        EXPECT_FALSE(InstallAddOn(&db, c.path, c.table, change)) << c.path;
        ExpectNothingLeftAfter(before);
    }
    EXPECT_EQ(Hops().GetItemCount(), 2);
    EXPECT_EQ(TableList(TABLE_ARCHIVE).GetItemCount(), 0);
}

// The sample add-ons the developer's online run serves load as they are.
TEST_F(AddOnInstall, TheUpdateServerSamplesInstall) {
    // The samples come with a list file in the format the update server sends, so the parser and
    // the installer are tested together, with each file going to the table its entry names.
    const wxString samples = SourcePath("standins/update-sample/");
    wxFFile listFile(samples + "plugins.txt");
    wxString text;
    ASSERT_TRUE(listFile.ReadAll(&text));
    wxArrayString names, files;
    std::vector<int> tables;
    ParseAddOnList(text, names, files, tables);
    ASSERT_EQ(files.size(), 2u);
    for (size_t i = 0; i < files.size(); ++i) {
        // The samples must be copied first, because an install refuses files outside "Updates/".
        const wxString local = KOpts::GetDataFolder() + "Updates/" + files[i];
        ASSERT_TRUE(wxCopyFile(samples + files[i], local)) << files[i];
        ZYAddOnChange change;
        ASSERT_TRUE(InstallAddOn(&db, local, tables[i], change)) << files[i];
    }
    EXPECT_EQ(ItemTitles(Hops()), (std::vector<wxString>{"Cascade", "Saaz", "Motueka", "Riwaka", "Spalt", "Lublin"}));
}
