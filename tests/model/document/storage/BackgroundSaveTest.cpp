#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/regex.h>

#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYSaveWorker.h"
#include "Zymora2/document/storage/ZYTableStorage.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/DocumentFixture.h"
#include "support/RecordingErrorSink.h"

using listfiles::FileVersion;
using listfiles::ReadBytes;

namespace {

constexpr auto kPatience = std::chrono::seconds(60);

// Saves go to the worker as the windows have them: the call returns once the
// bytes are made, and the results wait until the test takes them.
class BackgroundSave : public DocumentFixture {
public:
    static void SaveInBackground(ZYDocument& document) { document.Storage().Saves().SetSavesInBackground(true); }
    // Takes the document's steps, as the windows' timer does, until the
    // pending tables' bytes are all made and the worker has them.
    static bool MakeBytes(ZYDocument& document) {
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        while (!document.Storage().Saves().SaveWorker().Writing() && document.Storage().Saves().SavesPending() &&
               std::chrono::steady_clock::now() < giveUp)
            document.Storage().Saves().ContinueSaves();
        return document.Storage().Saves().SaveWorker().Writing();
    }
    static wxString TableFile(ZYDocument& document, int table) {
        return TableFiles(List(document, table), Data()).Path(0);
    }
};

// Holds the worker at the first write into a file of the table until the
// test lets it go; the test can wait until it is held.
class WriteGate {
public:
    explicit WriteGate(const wxString& tableFile) : base_(wxFileName(tableFile).GetName()) {
        VSafeFiles::SetFaultInjector([this](const wxString& path) {
            std::unique_lock<std::mutex> hold(lock_);
            if (!path.Contains(base_) || held_)
                return 0;
            held_ = true;
            changed_.notify_all();
            changed_.wait(hold, [this] { return released_; });
            return 0;
        });
    }
    ~WriteGate() {
        Release();
        VSafeFiles::SetFaultInjector(nullptr);
    }
    bool WaitUntilHeld() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, kPatience, [this] { return held_; });
    }
    void Release() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    wxString base_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
};

// A failure's text without the random number in a temporary file's name.
wxString WithoutTemporaryNumber(wxString text) {
    wxRegEx("T-[0-9]+").Replace(&text, "T-");
    return text;
}

// The name of the first item of a list.
wxString FirstName(const KData& list) { return KData(list.GetDb(), list.GetItem(0)).GetText(HOP_NAME); }

}  // namespace

// The tables whose records have hooks that run before a save (mash, ageing,
// equipment), linked records (recipes) and plain ones.
TEST_F(BackgroundSave, TheWorkerWritesTheBytesTheWriterOfListFilesWrites) {
    ZYDocument document;
    SaveInBackground(document);
    for (int table : {TABLE_RECIPE, TABLE_MASH, TABLE_EQUIPMENT, TABLE_AGE, TABLE_HOPS}) {
        SCOPED_TRACE(table);
        KData list = List(document, table);
        list.SetDirty(true);
        ASSERT_TRUE(document.Storage().SaveNow());
        document.Storage().Saves().FinishSaves();
        ASSERT_FALSE(IsListDirty(list));
        const wxString written = TableFile(document, table);
        const wxString streamed = listfiles::FreshFolder(Name() + "/streamed") + "table.zymx";
        list.SetDirty(true);  // as it was when its bytes were made: the flag is in the file
        ASSERT_TRUE(list.SaveListFile(streamed));
        EXPECT_FALSE(ReadBytes(written).empty());
        EXPECT_EQ(ReadBytes(written), ReadBytes(streamed));
    }
}

TEST_F(BackgroundSave, AnEditWhileTheFileIsWrittenStaysForTheNextSave) {
    ZYDocument document;
    SaveInBackground(document);
    KData hops = List(document, TABLE_HOPS);
    EditFirst(hops, HOP_NAME, "Before The Save");
    {
        WriteGate gate(TableFile(document, TABLE_HOPS));
        ASSERT_TRUE(document.Storage().SaveNow());
        ASSERT_TRUE(MakeBytes(document));
        ASSERT_TRUE(gate.WaitUntilHeld());
        EXPECT_FALSE(IsListDirty(hops)) << "the bytes are made";
        EditFirst(hops, HOP_NAME, "During The Save");
        gate.Release();
        document.Storage().Saves().FinishSaves();
    }
    EXPECT_NE(ReadBytes(TableFile(document, TABLE_HOPS)).find("Before The Save"), std::string::npos);
    EXPECT_TRUE(IsListDirty(hops));
    EXPECT_EQ(FirstName(hops), "During The Save");

    ASSERT_TRUE(document.Storage().SaveNow());
    document.Storage().Saves().FinishSaves();
    EXPECT_NE(ReadBytes(TableFile(document, TABLE_HOPS)).find("During The Save"), std::string::npos);
    EXPECT_FALSE(IsListDirty(hops));
}

// The bytes are made a step at a time, the window answering in between: a
// change to a record already written starts them again.
TEST_F(BackgroundSave, AnEditBetweenTwoStepsOfTheBytesIsInTheFile) {
    ZYDocument document;
    SaveInBackground(document);
    document.Storage().Saves().SetSaveStepMilliseconds(0);
    KData hops = List(document, TABLE_HOPS);
    ASSERT_GT(hops.GetItemCount(), 20) << "more than one step of items";
    EditFirst(hops, HOP_NAME, "Before The Steps");
    ASSERT_TRUE(document.Storage().SaveNow());
    ASSERT_FALSE(document.Storage().Saves().SaveWorker().Writing()) << "one step made part of the bytes";
    EditFirst(hops, HOP_NAME, "Between The Steps");
    document.Storage().Saves().FinishSaves();
    const std::string file = ReadBytes(TableFile(document, TABLE_HOPS));
    EXPECT_NE(file.find("Between The Steps"), std::string::npos);
    EXPECT_EQ(file.find("Before The Steps"), std::string::npos);
    EXPECT_FALSE(IsListDirty(hops));
}

// A change that no command marked is found at exit all the same, though the
// file was written after it had been made.
TEST_F(BackgroundSave, AQuietChangeWhileTheFileIsWrittenIsSavedAtExit) {
    ZYDocument document;
    SaveInBackground(document);
    KData hops = List(document, TABLE_HOPS);
    EditFirst(hops, HOP_NAME, "Before The Save");
    {
        WriteGate gate(TableFile(document, TABLE_HOPS));
        ASSERT_TRUE(document.Storage().SaveNow());
        ASSERT_TRUE(MakeBytes(document));
        ASSERT_TRUE(gate.WaitUntilHeld());
        KData(hops.GetDb(), hops.GetItem(0)).SetText(HOP_NAME, "Changed Quietly");
        gate.Release();
        document.Storage().Saves().FinishSaves();
    }
    EXPECT_FALSE(IsListDirty(hops));
    document.Storage().Shutdown();
    EXPECT_NE(ReadBytes(TableFile(document, TABLE_HOPS)).find("Changed Quietly"), std::string::npos);
}

// Each request reports as when it wrote its files itself: autosave once per
// table and run, Save now in one message.
TEST_F(BackgroundSave, AFailedWriteOnTheWorkerIsReportedAsBeforeAndTheTableStaysDirty) {
    struct Case {
        const char* request;
        std::function<void(ZYDocument&)> save;
        wxString heading;
    };
    const std::vector<Case> cases = {
        {"save now", [](ZYDocument& document) { document.Storage().SaveNow(); },
         "These tables could not be saved; their changes are kept for the next save:\n\nHops\n"},
        {"autosave",
         [](ZYDocument& document) {
             document.Storage().Autosave();
             document.Storage().Autosave();
         },
         GetResText(6560) + "\n\nHops\n"},
    };
    SetOption(OPT_AUTOSAVE, 1);
    SetOption(OPT_AUTOSAVE_MINUTES, 5);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.request);
        std::vector<wxString> said;
        for (bool background : {false, true}) {
            ZYDocument document;
            if (background)
                SaveInBackground(document);
            EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Edited Hop");
            VSafeFiles::SetFaultInjector([](const wxString&) { return EROFS; });
            ExpectReports reports;
            each.save(document);
            document.Storage().Saves().FinishSaves();
            VSafeFiles::SetFaultInjector(nullptr);
            ASSERT_EQ(reports.Errors(), 1);
            said.push_back(WithoutTemporaryNumber(reports.ErrorTexts()[0]));
            EXPECT_TRUE(IsListDirty(List(document, TABLE_HOPS)));
        }
        EXPECT_EQ(said[1], said[0]) << "the worker's failure reads as the waited save's";
        EXPECT_TRUE(said[1].StartsWith(each.heading)) << said[1];
        EXPECT_TRUE(said[1].Contains("Hops.zymx") && said[1].Contains(wxString(strerror(EROFS)))) << said[1];
    }
}

TEST_F(BackgroundSave, ExitWaitsForTheFileBeingWritten) {
    ZYDocument document;
    SaveInBackground(document);
    KData hops = List(document, TABLE_HOPS);
    EditFirst(hops, HOP_NAME, "Saved Before The End");
    WriteGate gate(TableFile(document, TABLE_HOPS));
    ASSERT_TRUE(document.Storage().SaveNow());
    ASSERT_TRUE(MakeBytes(document));
    ASSERT_TRUE(gate.WaitUntilHeld());
    // Lets the write go only once the exit waits for it.
    std::atomic<bool> exitWaited{false};
    std::thread releaser([&] {
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        while (document.Storage().Saves().SaveWorker().Waiters() == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        exitWaited = document.Storage().Saves().SaveWorker().Waiters() > 0;
        gate.Release();
    });
    document.Storage().Shutdown();
    releaser.join();
    EXPECT_TRUE(exitWaited);
    EXPECT_FALSE(document.Storage().Saves().SaveWorker().Writing());
    EXPECT_NE(ReadBytes(TableFile(document, TABLE_HOPS)).find("Saved Before The End"), std::string::npos);
    EXPECT_FALSE(IsListDirty(hops));
    wxArrayString temporaries;
    wxDir::GetAllFiles(Data(), &temporaries, "T-*");
    EXPECT_TRUE(temporaries.empty());
}

// At exit the changed tables are written a step at a time while the windows
// answer; Shutdown afterwards writes no table again, and tells of a table
// the steps could not write in the message a waited exit gives, once.
TEST_F(BackgroundSave, AnExitsSteppedSaveLeavesShutdownNothingToWriteAndItsFailureToldOnceAsBefore) {
    struct Case {
        const char* what;
        int fault;
    };
    for (const Case& each : {Case{"written", 0}, Case{"failed", EROFS}}) {
        SCOPED_TRACE(each.what);
        std::vector<wxString> said;
        for (bool stepped : {false, true}) {
            ZYDocument document;
            document.Storage().Shutdown();  // every table has its file: an exit without changes writes none
            SaveInBackground(document);
            document.Storage().Saves().SetSaveStepMilliseconds(0);
            EXPECT_FALSE(document.Storage().StartExitSaves()) << "nothing changed";
            KData hops = List(document, TABLE_HOPS);
            ASSERT_GT(hops.GetItemCount(), 20) << "more than one step of items";
            // A name of its own in each case: the file holds the last case's already.
            EditFirst(hops, HOP_NAME, wxString::Format("Written At Exit (%s, %d)", each.what, stepped));
            const wxString file = TableFile(document, TABLE_HOPS);
            const std::string old = ReadBytes(file);
            VSafeFiles::SetFaultInjector([&each](const wxString&) { return each.fault; });
            ExpectReports reports;
            if (stepped) {
                ASSERT_TRUE(document.Storage().StartExitSaves());
                EXPECT_TRUE(document.Storage().Saves().SavesPending()) << "one step made part of the bytes";
                const auto giveUp = std::chrono::steady_clock::now() + kPatience;
                while (document.Storage().Saves().SavesPending() && std::chrono::steady_clock::now() < giveUp)
                    document.Storage().Saves().ContinueSaves();
                ASSERT_FALSE(document.Storage().Saves().SavesPending());
                EXPECT_EQ(reports.Errors(), 0) << "the steps leave their report to Shutdown";
            }
            // What Shutdown still writes fails as well, in the same message.
            const std::string version = FileVersion(file);
            document.Storage().Shutdown();
            VSafeFiles::SetFaultInjector(nullptr);
            if (stepped) {
                EXPECT_EQ(FileVersion(file), version) << "Shutdown wrote the table again";
            }
            if (each.fault == 0) {
                EXPECT_EQ(reports.Errors(), 0);
                EXPECT_NE(ReadBytes(file).find("Written At Exit"), std::string::npos);
                continue;
            }
            ASSERT_EQ(reports.Errors(), 1) << "one message for every file";
            said.push_back(WithoutTemporaryNumber(reports.ErrorTexts()[0]));
            EXPECT_EQ(ReadBytes(file), old) << "the table's file stays as it was";
            EXPECT_TRUE(IsListDirty(hops));
        }
        if (each.fault != 0) {
            ASSERT_EQ(said.size(), 2u);
            EXPECT_TRUE(said[0].Contains("Hops.zymx")) << said[0];
            EXPECT_EQ(said[1], said[0]) << "the stepped exit's failure reads as the waited exit's";
        }
    }
}

// A table saved again with nothing changed since (marked changed all the
// same) is not written: its file and every backup generation stay as they
// stand. A change after that is written as ever.
TEST_F(BackgroundSave, BytesTheFileHoldsAreNotWrittenAgainAndNoBackupMoves) {
    ZYDocument document;
    SaveInBackground(document);
    KData hops = List(document, TABLE_HOPS);
    EditFirst(hops, HOP_NAME, "Saved Once");
    ASSERT_TRUE(document.Storage().SaveNow());
    document.Storage().Saves().FinishSaves();
    const KListFiles files = TableFiles(hops, Data());
    std::vector<std::string> versions;
    for (int k = 0; k <= 3; ++k)
        versions.push_back(FileVersion(files.Path(k)));
    ASSERT_FALSE(versions.front().empty());

    hops.SetDirty(true);
    ASSERT_TRUE(document.Storage().SaveNow());
    document.Storage().Saves().FinishSaves();
    EXPECT_FALSE(IsListDirty(hops));
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(FileVersion(files.Path(k)), versions[static_cast<size_t>(k)]) << "generation " << k;

    EditFirst(hops, HOP_NAME, "Saved Twice");
    ASSERT_TRUE(document.Storage().SaveNow());
    document.Storage().Saves().FinishSaves();
    EXPECT_NE(FileVersion(files.Path(0)), versions.front());
    EXPECT_NE(ReadBytes(files.Path(0)).find("Saved Twice"), std::string::npos);
}
