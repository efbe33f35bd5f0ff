// The options store: its schemas and its place in the process.
#include "VLib/core/store/KOpts.h"

#include <climits>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/text/VNumbers.h"

namespace {

// An integer option's default: the whole text as a decimal number, else 0.
int WholeNumberOr0(const wxString& text) {
    long number = 0;
    // ToLong fails unless the whole text is a number, so "12 px" gives 0. Where long is wider than
    // int, 3000000000 parses but fails the range test, and gives 0 instead of a truncated value.
    return text.ToLong(&number) && number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : 0;
}

}  // namespace

KOpts::KOpts(const KData& optionResources, const wxString& productFolder) : provider_(options_) {
    VPaths::SetProductFolder(productFolder);
    DefineOptionsSchema(optionResources);
    DefineReportSchemas();
    // The provider reads options_ by reference, so it is installed only after DefineOptionsSchema
    // has given that record its fields. The replaced provider is kept for the destructor.
    previousProvider_ = VSetOptionProvider(&provider_);
    LoadAll();
}

// Stores that overlap must end in the reverse order of their creation: each puts back the provider
// it found, which must still exist.
KOpts::~KOpts() { VSetOptionProvider(previousProvider_); }

void KOpts::DefineOptionsSchema(const KData& optionResources) {
    auto* schema = new KSchema(this, K_TABLE_OPTS, "Schema.Opts");
    KDb* resources = optionResources.GetDb();
    for (int i = 0; i < optionResources.GetItemCount(); ++i) {
        const KData resource(resources, optionResources.GetItem(i));
        if (resource.GetTableId() != K_RES_OPTIONS)
            continue;
        const int id = resource.GetInt(K_RES_RID);
        const wxString name = resource.GetText(K_RES_NAME);
        const wxString value = resource.GetText(K_RES_DEFAULT);
        switch (resource.GetInt(K_RES_TYPE)) {
        case K_OPTION_STRING:
            schema->AddMemo(id, name, value);
            break;
        case K_OPTION_INTEGER:
            schema->AddInt(id, name, WholeNumberOr0(value), 0);
            break;
        // Defaults are written with ".", whatever the user's conventions.
        case K_OPTION_DOUBLE:
            schema->AddDouble(id, name, 0, VParseNumberEx(value, KFMT_XML));
            break;
        case K_OPTION_DATE:
            schema->AddDate(id, name, 0, 0);
            break;
        default:
            break;
        }
    }
    // Assigned to the member itself, so that provider_, which holds a reference to options_,
    // serves the new record.
    options_ = KData(this, schema);
}

bool KOpts::DataFolderOverride(wxString& path, bool write) {
    const VPaths::DataFolderPlaces places = VPaths::SystemPlaces();
    return write ? VPaths::WriteDataFolderOverride(places, path) : VPaths::ReadDataFolderOverride(places, path);
}
