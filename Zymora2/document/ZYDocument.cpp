/*
 * Builds the application's document and passes its work on to the objects that do it. The
 * constructor runs Init, which defines the database, settles the data folder and only then reads
 * the default recipe and the tables. The hook and the form registrars are shared by the whole
 * program and read during construction, so they must be set before a document is made. Commands,
 * exports and file writing go to members or to the installed router, while the table store asks
 * IsBusy through a callback.
 */
#include "Zymora2/document/ZYDocument.h"

#include <algorithm>
#include <vector>

#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KListBytes.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYReportFormats.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/commands/ZYCommandRouter.h"
#include "Zymora2/document/exchange/ZYListStreams.h"
#include "Zymora2/document/options/ZYImmediateOptions.h"
#include "Zymora2/document/options/ZYUnitOptions.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/document/storage/ZYDataFolderMove.h"
#include "Zymora2/document/storage/ZYStartupFolders.h"
#include "Zymora2/document/storage/ZYTables.h"

namespace {

const char* const kDefaultRecipeFile = "DefRecipe.zyopt";
const char* const kDefaultRecipeRoot = "DefRecipe";

ZYDocument::StartupHook startupHook = nullptr;
// The windows' halves of the forms, each once, in the order they came.
std::vector<ZYDocument::FormRegistration> formRegistrations;
RecipeFormRegistrar recipeFormRegistrar = nullptr;

}  // namespace

void ZYDocument::SetStartupHook(StartupHook hook) { startupHook = hook; }

void ZYDocument::AddFormRegistration(FormRegistration registration) {
    // Null is refused because DefineDatabase calls every entry unchecked. A function added twice
    // is kept once, so its forms are not attached a second time.
    if (registration &&
        std::find(formRegistrations.begin(), formRegistrations.end(), registration) == formRegistrations.end())
        formRegistrations.push_back(registration);
}

void ZYDocument::SetRecipeFormRegistrar(RecipeFormRegistrar registrar) { recipeFormRegistrar = registrar; }

// The store's callback holds this document's address, which stays valid because the document owns
// the store. Init runs in the body, when all members it uses have been constructed.
ZYDocument::ZYDocument() : storage_(std::make_unique<ZYTableStore>(m_db, [this] { return IsBusy(); })) { Init(); }

// Defined here, where ZYCommandRouter is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
ZYDocument::~ZYDocument() = default;

void ZYDocument::ResetSaveTimer() {
    if (saveTimerReset_)
        saveTimerReset_();
}

// The depth is a count so that scopes can nest: with two open it is 2, and ending the inner one
// leaves 1, still busy.
bool ZYDocument::IsBusy() const { return busyDepth_ > 0 || VIsPromptOpen(); }

bool ZYDocument::ExecuteCommand(KCommand* command) {
    // Lowers the count again on every way out, an exception included.
    BusyScope busy(*this);
    return dataCommands_.Execute(command);
}

bool ZYDocument::WriteFile(KData& list, const wxString& path) { return files_.WriteFile(list, path); }

// The leading :: picks the free function; without it the name would mean this member.
void ZYDocument::MoveDataFolder() { ::MoveDataFolder(*storage_, m_report_folders, quitRequest_); }

bool ZYDocument::ExportBeerXml(const KData& item, KStream& out, bool writeDeclaration) {
    return beerXml_.Export(item, out, writeDeclaration);
}

void ZYDocument::WriteListToStream(KStream& out, int captionId, KData& list) {
    ::WriteListToStream(beerXml_, out, captionId, list);
}

void ZYDocument::SetRouter(std::unique_ptr<ZYCommandRouter> router) { router_ = std::move(router); }

bool ZYDocument::ProcessCommand(KCommand* command) {
    if (!command)
        return false;
    // The base class sees the command first, but its result is not used: the answer is the
    // router's alone.
    VDocument::ProcessCommand(command);
    return router_ && router_->ProcessCommand(*this, *command);
}

bool ZYDocument::OnUpdateCommand(KCommand* command, wxUpdateUIEvent& event) {
    return command && router_ && router_->OnUpdateCommand(*this, *command, event);
}

void ZYDocument::Init() {
    ApplyTooltipOptions();
    // What was cut or copied in the last run is not offered for pasting.
    clipboard_.RemoveFile();
    if (startupHook)
        startupHook(*this);
    // Noted before the folders are settled, because settling may end with another data folder; the
    // two are compared below.
    const wxString layoutFolder = VPaths::DataFolder();
    DefineDatabase(layoutFolder);

    const ZYStartupFolders folders = SettleStartupFolders();
    // Without a data folder nothing more is read or added. A missing reports folder, by contrast,
    // only raises the flag, and loading goes on.
    if (!folders.dataFolderReady) {
        g_startup_failed = true;
        return;
    }
    if (!folders.reportsReady)
        g_startup_failed = true;
    // A folder chosen instead of a missing one may hold layouts of its own.
    if (folders.dataFolder != layoutFolder)
        ReadSavedListColumns(&m_db, folders.dataFolder);
    LoadDefaultRecipe(folders.dataFolder);
    m_report_folders.Add(VPaths::WithSeparator(VPaths::ResourcesFolder()));
    m_report_folders.Add(folders.reportsFolder);
    storage_->LoadAllTables();
    // Tables may have been loaded and this step still be skipped, since a missing reports folder
    // raises the flag too.
    if (!g_startup_failed)
        ArchiveFirstRun(&m_db);
}

void ZYDocument::DefineDatabase(const wxString& layoutFolder) {
    AddDb(&m_db);
    m_db.document = this;
    ApplyUnitOptions(&m_db);
    SchemaDefiners definers = ApplicationSchemaDefiners();
    definers.recipeForms = recipeFormRegistrar;
    DefineSchemas(&m_db, definers);
    for (FormRegistration registration : formRegistrations) {
        registration(&m_db);
        // The options keep their own Equipment table, edited with the same forms.
        registration(VLib::GetOptionsStore());
    }
    CreateTables(&m_db);
    DefineListColumns(&m_db, m_list_columns, layoutFolder);
    RegisterReportTemplates(VLib::GetOptionsStore());
}

void ZYDocument::LoadDefaultRecipe(const wxString& dataFolder) {
    KSchema* recipes = m_db.FindSchema(TABLE_RECIPE);
    if (!recipes)
        return;
    wxString path = dataFolder + kDefaultRecipeFile;
    if (!wxFileName::FileExists(path))
        path = VPaths::WithSeparator(VPaths::ResourcesFolder()) + kDefaultRecipeFile;
    KData defaults(&m_db, m_db.NewRecordOf(recipes));
    // The path may have changed to the resources folder, so existence is tested again. When
    // neither folder has the file, the schema's defaults are used without a message.
    if (wxFileName::FileExists(path) && !defaults.LoadFile(path, kDefaultRecipeRoot)) {
        // Nothing half-read: the template stays the schema's defaults.
        VLibError(VTranslate("The default recipe could not be read. New recipes start from the program's defaults."),
                  path);
        defaults.Delete();
        defaults = KData(&m_db, m_db.NewRecordOf(recipes));
    }
    // The schema gets a duplicate of its own, so the working record can be deleted afterwards.
    recipes->defaultRecord = defaults.Duplicate();
    defaults.Delete();
}
