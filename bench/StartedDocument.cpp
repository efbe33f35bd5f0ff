/*
 * Starts a document on a chosen folder by pointing the data-folder environment variable at it, and
 * puts the saved value back when the object goes.
 */
#include "bench/StartedDocument.h"

#include <cstdlib>

#include "VLib/core/data/KDb.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYTableIds.h"

namespace {

constexpr int kListGrowth = 64;

}  // namespace

StartedDocument::StartedDocument(const wxString& folder) : folder_(folder) {
    const char* previous = std::getenv(VPaths::kDataEnv);
    previous_ = previous ? previous : "";
    setenv(VPaths::kDataEnv, folder.fn_str(), 1);
    // Cleared first, or a failure left from an earlier start would make Started() false for this
    // one.
    g_startup_failed = false;
    document_ = std::make_unique<ZYDocument>();
}

StartedDocument::~StartedDocument() {
    // The document goes first, while the variable still names its folder.
    document_.reset();
    VPaths::UseDataFolder(wxString());
    setenv(VPaths::kDataEnv, previous_.c_str(), 1);
}

KData StartedDocument::Recipes() { return KData(&document_->m_db, document_->m_db.GetTableList(TABLE_RECIPE)); }

KData StartedDocument::Selection(bool owning) {
    return KData(&document_->m_db,
                 document_->m_db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Bench", owning, kListGrowth));
}
