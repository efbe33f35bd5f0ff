// tablegen: writes the tables shipped in the resources folder.
//
//   tablegen <source folder> <resources folder> <layout source>
//
// Loads the resources folder's Res.xml, defines the application database with
// the application's schemas and top-level tables, fills the tables from the
// source folder (resources/defaults) and writes "<Schema>.zymx" for each into
// the resources folder with the project's list writer; then writes the layout
// of legacy binary files from its source table as "Import.xml". Any problem
// in the sources, or any failed assertion, is printed and nothing is written.
#include <cstdio>

#include <wx/init.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/exchange/ZYImporter.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "buildtools/tablegen/DefaultTables.h"
#include "buildtools/tablegen/ImportLayoutSource.h"

namespace {

// Every report of the data layer is a problem of the build.
class CollectingSink : public VErrorSink {
public:
    explicit CollectingSink(wxArrayString& errors) : errors_(errors) {}
    void ShowError(const wxString& message) override { errors_.Add(message); }

private:
    wxArrayString& errors_;
};

int Fail(const wxArrayString& errors) {
    for (const wxString& error : errors)
        std::fprintf(stderr, "tablegen: %s\n", static_cast<const char*>(error.utf8_str()));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer toolkit;
    if (!toolkit.IsOk() || argc != 4) {
        std::fprintf(stderr, "usage: tablegen <source folder> <resources folder> <layout source>\n");
        return 2;
    }
    const wxString sources = wxString::FromUTF8(argv[1]);
    const wxString output = VPaths::WithSeparator(wxString::FromUTF8(argv[2]));

    wxArrayString errors;
    CollectingSink sink(errors);
    VSetErrorSink(&sink);
    KResource resources;
    resources.Load(output);  // a missing or broken Res.xml is reported through the sink
    if (!errors.empty())
        return Fail(errors);
    VSetResourceProvider(resources.TextProvider());
    KDb db;
    DefineSchemas(&db, ApplicationSchemaDefiners());
    CreateTables(&db);
    ReadDefaultTables(db, sources, errors);
    KDb layout;
    ZYImporter::DefineImportLayout(&layout);
    ReadImportLayout(layout, wxString::FromUTF8(argv[3]), errors);
    if (errors.empty())
        WriteDefaultTables(db, output, errors);
    if (errors.empty())
        WriteImportLayout(layout, output, errors);
    VSetErrorSink(nullptr);
    return errors.empty() ? 0 : Fail(errors);
}
