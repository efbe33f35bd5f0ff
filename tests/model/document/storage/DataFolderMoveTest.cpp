/*
 * Runs MoveDataFolder with scripted answers to the folder chooser and the messages, then compares
 * the folders on disk, the data folder in use and the override file. A completed move saves the
 * tables, copies the whole folder, records the new place and asks the program to quit. A
 * cancelled, refused or failed move must leave the data folder setting as it was and write no
 * override file.
 */
#include <gtest/gtest.h>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/DocumentFixture.h"
#include "support/RecordingErrorSink.h"

using listfiles::Exists;
using listfiles::ReadBytes;
using listfiles::WriteBytes;

namespace {

using DataFolderMove = DocumentFixture;

// Holds the path of the moved data folder, so a test takes its absence to mean that no move was
// recorded.
wxString OverrideFile() { return VPaths::WithSeparator(VPaths::SystemPlaces().configFolder) + "zydir.txt"; }

}  // namespace

TEST_F(DataFolderMove, TheCurrentFolderHoweverWrittenAsksNothing) {
    ZYDocument document;
    const wxString data = Data();
    // Four spellings of one folder: as it is, without the last slash, and through Reports/.. with
    // and without a slash. Comparing the plain text would take three of them for a new folder.
    for (const wxString& chosen : {data, data.BeforeLast('/'), data + "Reports/..", data + "Reports/../"}) {
        ScriptPrompts script;
        script.Folder(chosen);  // any question fails the test
        document.MoveDataFolder();
        EXPECT_EQ(script.Folders().size(), 1u);
    }
    ScriptPrompts script;
    script.Folder(wxString());  // cancelled
    document.MoveDataFolder();
    EXPECT_EQ(script.Folders()[0].folder, data) << "the chooser starts at the data folder";
    EXPECT_TRUE(script.Folders()[0].mustExist);
    EXPECT_EQ(VPaths::DataFolder(), data);
    EXPECT_FALSE(Exists(OverrideFile()));
}

TEST_F(DataFolderMove, TheDataAndEveryEditMoveAndTheProgramSavesInTheNewFolderFromThenOn) {
    const wxString target = Root() + "moved/Beer";
    ZYDocument document;
    document.Storage().SaveAll();
    wxFileName::Mkdir(Data() + "Archive", 0700);
    // A file that belongs to no table, in a subfolder, shows that the copy takes in more than the
    // tables.
    WriteBytes(Data() + "Archive/Ar-1.zymx", "<snapshot/>");
    // Left unsaved on purpose: the move itself has to save it before copying.
    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Moved Hop");
    int quits = 0;
    document.SetQuitRequest([&quits] { ++quits; });
    {
        ScriptPrompts script;
        script.Folder(target).Message(wxYES).Message(wxYES);
        document.MoveDataFolder();
        EXPECT_TRUE(script.Messages().at(0).text.Contains(Data().BeforeLast('/')));
        EXPECT_EQ(script.Messages().at(0).caption, "Zymora2");
    }
    EXPECT_EQ(quits, 1) << "quitting was asked for";
    // The target was chosen without a last slash, but the override file and the data folder both
    // carry one: "moved/Beer" becomes "moved/Beer/".
    const wxString moved = target + "/";
    EXPECT_EQ(wxString(ReadBytes(OverrideFile())), moved);
    EXPECT_EQ(VPaths::DataFolder(), moved);
    EXPECT_EQ(document.m_report_folders[1], moved + "Reports/");
    for (const char* subfolder : {"Backup", "Reports", "Updates", "Archive"})
        EXPECT_TRUE(wxDirExists(moved + subfolder)) << subfolder;

    // Taken after the move, so it includes the save the move made in the old folder. It is also
    // the baseline for the last check, which shows that later saves go only to the new folder.
    const auto old = Snapshot(Data());
    EXPECT_EQ(Snapshot(moved), old) << "every file, as it was saved before the copy";
    EXPECT_NE(ReadBytes(moved + "Hops.zymx").find("Moved Hop"), std::string::npos) << "with the edit";

    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Later Hop");
    EXPECT_TRUE(document.Storage().SaveNow());
    EXPECT_NE(ReadBytes(moved + "Hops.zymx").find("Later Hop"), std::string::npos);
    EXPECT_EQ(Snapshot(Data()), old) << "the old folder stays as it was";
}

TEST_F(DataFolderMove, ATargetHoldingZymoraFilesIsAskedAboutAndNoChangesNothing) {
    const wxString target = Root() + "other/";
    wxFileName::Mkdir(target, 0700, wxPATH_MKDIR_FULL);
    WriteBytes(target + "Hops.zymx", "their hops");
    ZYDocument document;
    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Edited Hop");
    // Taken after the edit and before the move, so a save made ahead of the question would show as
    // a difference.
    const auto before = Snapshot(Data());
    ScriptPrompts script;
    script.Folder(target).Message(wxYES).Message(wxNO);
    document.MoveDataFolder();
    EXPECT_TRUE(script.Messages().at(1).text.Contains("Hops.zymx")) << script.Messages().at(1).text;
    EXPECT_EQ(Snapshot(target), (decltype(Snapshot(target)){{"Hops.zymx", "their hops"}}));
    EXPECT_EQ(Snapshot(Data()), before) << "asked before anything is saved";
    EXPECT_EQ(VPaths::DataFolder(), Data());
    EXPECT_FALSE(Exists(OverrideFile()));
}

TEST_F(DataFolderMove, AnAnsweredNoOrAFolderThatCannotBeMadeChangesNothing) {
    // A regular file where a parent folder would be needed: plain-file/beer cannot be created
    // beneath it, which brings the second case to its error message.
    WriteBytes(Root() + "plain-file", "x");
    ZYDocument document;
    {
        ScriptPrompts script;
        script.Folder(Root() + "elsewhere").Message(wxNO);
        document.MoveDataFolder();
    }
    EXPECT_FALSE(wxDirExists(Root() + "elsewhere"));
    ScriptPrompts script;
    script.Folder(Root() + "plain-file/beer").Message(wxYES).Message(wxOK);
    document.MoveDataFolder();
    EXPECT_EQ(script.Messages().at(1).text, GetResText(8479));
    EXPECT_EQ(VPaths::DataFolder(), Data());
    EXPECT_FALSE(Exists(OverrideFile()));
}
