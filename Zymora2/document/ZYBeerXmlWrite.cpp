/*
 * Writes a record or a list of records as BeerXML by expanding a text template found under the
 * schema's name. ExportBeerXmlFile rejects what cannot be exported, then has ExportBeerXml write
 * into the stream that VSafeFiles supplies. That method opens the template and expands it once for
 * a single record, or passes a list on to ExportBeerXmlList. FindBeerXmlTemplate is the check
 * behind both CanExportBeerXml and the export itself, so the two apply the same conditions.
 */
#include "Zymora2/document/ZYBeerXmlWrite.h"

#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/document/ZYBeerXml.h"
#include "Zymora2/document/ZYDocument.h"

namespace {

enum ExportText : int {
    TEXT_NO_TEMPLATE = 7625,
    TEXT_NOT_CREATED = 7626,
    TEXT_NOTHING_TO_EXPORT = 7627,
    TEXT_NOT_BEERXML = 7628,
};

void ShowText(int textId, const wxString& detail = wxString()) {
    VLibError(VResourceText(textId, K_RES_VALUE), detail);
}

// For a list this is the table of its records, so a list of recipes and a single recipe lead to
// the same template.
int ItemTable(const KData& item) { return item.IsList() ? item.GetInt(K_LIST_TYPE) : item.GetTableId(); }

}  // namespace

bool ExportBeerXmlList(KData& list, KStream& templateIn, KStream& out) {
    const wxString group = BeerXmlGroupName(list.GetInt(K_LIST_TYPE));
    if (group.empty()) {
        ShowText(TEXT_NOT_BEERXML);
        return false;
    }
    out.WriteRaw("<" + group + ">\n");
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const KData item(list.GetDb(), list.GetItem(i));
        if (!item.IsValid())
            continue;
        item.ExpandTemplate(templateIn, out, false);
        // Every record reads the same open template, so without this the next one would start
        // where the last one stopped reading.
        templateIn.Rewind();
        out.UpdateProgress(i, count);
    }
    out.WriteRaw("</" + group + ">\n");
    return !out.HadWriteError();
}

bool ZYDocument::FindBeerXmlTemplate(const KData& item, wxString& path) const {
    const KSchema* schema = item.IsValid() ? item.GetDb()->FindSchema(ItemTable(item)) : nullptr;
    if (!schema) {
        VASSERT(false);
        return false;
    }
    if (!VFindFile(m_report_folders, schema->GetName() + ".xml", path)) {
        ShowText(TEXT_NO_TEMPLATE);
        return false;
    }
    // Only a list needs a group element around it; a single record can do without a group name.
    if (item.IsList() && BeerXmlGroupName(schema->GetTableId()).empty()) {
        ShowText(TEXT_NOT_BEERXML);
        return false;
    }
    return true;
}

bool ZYDocument::CanExportBeerXml(const KData& item) const {
    wxString path;
    return FindBeerXmlTemplate(item, path);
}

bool ZYDocument::ExportBeerXml(const KData& item, KStream& out, bool writeDeclaration) {
    wxString path;
    if (!FindBeerXmlTemplate(item, path))
        return false;
    KStream templateIn;
    if (!templateIn.Open(path, KS_READ, KS_HTML)) {
        ShowText(TEXT_NO_TEMPLATE, path);
        return false;
    }
    // Whoever opened the output: every character it escapes goes out as a numeric reference.
    out.SetForeignXml(true);
    if (writeDeclaration)
        out.WriteRaw(kBeerXmlDeclaration);
    if (item.IsList()) {
        KData list(item);
        return ExportBeerXmlList(list, templateIn, out);
    }
    item.ExpandTemplate(templateIn, out, true);
    return !out.HadWriteError();
}

bool ZYDocument::ExportBeerXmlFile(const KData& item, const wxString& path, std::unique_ptr<VProgress> progress) {
    // An empty list would otherwise give a file with a group element and no records in it.
    if (item.IsList() && item.GetItemCount() == 0) {
        ShowText(TEXT_NOTHING_TO_EXPORT);
        return false;
    }
    // Asked before the replacement starts, so a missing template is reported without beginning to
    // write the target.
    if (!CanExportBeerXml(item))
        return false;
    const bool written = VSafeFiles::ReplaceThroughStream(path, KS_XML, [&](KStream& stream) {
        // After release() the pointer here is null, and the stream holds the progress object from
        // then on.
        if (progress)
            stream.SetProgress(progress.release(), true);
        return ExportBeerXml(item, stream, true);
    });
    if (!written)
        ShowText(TEXT_NOT_CREATED, VSafeFiles::LastFailure().Text());
    return written;
}
