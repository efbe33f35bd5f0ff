/*
 * Writes records as BeerXML by expanding a text template for each. ExportFile checks the item and
 * has VSafeFiles supply a stream for Export, which finds the table's template, sets the stream up
 * and writes one record or, through ExportBeerXmlList, a whole group. A refusal shows its message
 * where it is found and passes up as false, so ExportFile has to tell it from a failed write to
 * avoid a second message.
 */
#include "Zymora2/document/exchange/ZYBeerXmlWrite.h"

#include <vector>

#include <wx/filefn.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/text/VFileNumbersScope.h"
#include "VLib/core/xml/KForeignXmlInput.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/KTemplateExpansion.h"
#include "Zymora2/document/exchange/ZYBeerXml.h"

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

// A list answers with the table of the records it holds, so that it finds their template and group
// instead of those of the list table.
int ItemTable(const KData& item) { return item.IsList() ? item.GetInt(K_LIST_TYPE) : item.GetTableId(); }

// The records of a list in order, those of its folders in their place.
void CollectRecords(const KData& list, std::vector<int>& records) {
    // Depth first: a list of A, a folder with B and C, then D gives A, B, C, D. The folders
    // themselves are not collected, since BeerXML groups are written flat here.
    for (int id : list.GetItemIds()) {
        const KData item(list.GetDb(), id);
        if (item.IsList())
            CollectRecords(item, records);
        else if (item.IsValid())
            records.push_back(id);
    }
}

// A token the record cannot fill would go out as text no reader takes.
bool ExpandRecord(const KData& record, KStream& templateIn, KStream& out, bool withTables) {
    wxArrayString unresolved;
    KExpandTemplateStrictly(record, templateIn, out, withTables, unresolved);
    // When several tokens stay unfilled, the message names only the first.
    if (unresolved.empty())
        return true;
    wxString title;
    record.GetTitle(title);
    VLibError(wxString::Format(VTranslate("\"%s\" cannot be exported as BeerXML: nothing answers to \"$%s\"."), title,
                               unresolved[0]));
    return false;
}

}  // namespace

bool ExportBeerXmlList(KData& list, KStream& templateIn, KStream& out) {
    const wxString group = BeerXmlGroupName(list.GetInt(K_LIST_TYPE));
    if (group.empty()) {
        ShowText(TEXT_NOT_BEERXML);
        return false;
    }
    out.WriteRaw("<" + group + ">\n");
    std::vector<int> records;
    // Collected before writing, so that the progress knows the full count, records in folders
    // included.
    CollectRecords(list, records);
    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        // Stopping here leaves the group without its end tag, so after false the caller must not
        // keep the output.
        if (!ExpandRecord(KData(list.GetDb(), records[i]), templateIn, out, false))
            return false;
        // One template stream serves all records; without the rewind the next record would find it
        // already read to its end.
        templateIn.Rewind();
        out.UpdateProgress(i, count);
    }
    out.WriteRaw("</" + group + ">\n");
    return !out.HadWriteError();
}

bool ZYBeerXmlExport::FindTemplate(const KData& item, wxString& path) const {
    const KSchema* schema = item.IsValid() ? item.GetDb()->FindSchema(ItemTable(item)) : nullptr;
    if (!schema) {
        VASSERT(false);
        return false;
    }
    if (!VFindFile(reportFolders_, schema->GetName() + ".xml", path)) {
        ShowText(TEXT_NO_TEMPLATE);
        return false;
    }
    // A single record needs only a template; a list also needs a group element to enclose its
    // records.
    if (item.IsList() && BeerXmlGroupName(schema->GetTableId()).empty()) {
        ShowText(TEXT_NOT_BEERXML);
        return false;
    }
    return true;
}

bool ZYBeerXmlExport::CanExport(const KData& item) const {
    wxString path;
    return FindTemplate(item, path);
}

bool ZYBeerXmlExport::Export(const KData& item, KStream& out, bool writeDeclaration) const {
    wxString path;
    if (!FindTemplate(item, path))
        return false;
    KStream templateIn;
    if (!templateIn.Open(path, KS_READ, KS_HTML)) {
        ShowText(TEXT_NO_TEMPLATE, path);
        return false;
    }
    // Whoever opened the output: every character it escapes goes out as a numeric reference.
    out.SetForeignXml(true);
    // The texts for people a file carries read alike on every desktop.
    const VFileNumbersScope fileNumbers;
    // The declaration must name the encoding the stream really writes, so it follows the stream's
    // own switch, which has to be set before this call, as ExportFile does.
    if (writeDeclaration)
        out.WriteRaw(out.IsUtf8Output() ? kBeerXmlUtf8Declaration : kBeerXmlDeclaration);
    if (item.IsList()) {
        KData list(item);
        return ExportBeerXmlList(list, templateIn, out);
    }
    return ExpandRecord(item, templateIn, out, true) && !out.HadWriteError();
}

bool ZYBeerXmlExport::ExportFile(const KData& item, const wxString& path, std::unique_ptr<VProgress> progress) const {
    if (item.IsList() && item.GetItemCount() == 0) {
        ShowText(TEXT_NOTHING_TO_EXPORT);
        return false;
    }
    // Refusing here means no output is opened for an item that cannot be exported. Export checks
    // again because it can be called on its own.
    if (!CanExport(item))
        return false;
    // A file written over keeps its encoding: a brewer's UTF-8 file stays UTF-8.
    const bool utf8 = wxFileExists(path) && ReadsAsUtf8(path);
    // A writer that refused has said why; only a failed file is reported here.
    bool refused = false;
    const bool written = VSafeFiles::ReplaceThroughStream(path, KS_XML, [&](KStream& stream) {
        if (progress)
            stream.SetProgress(progress.release(), true);
        stream.SetUtf8Output(utf8);
        // An unfilled token makes Export answer false on a sound stream, so refused becomes true.
        // A full disk sets the stream's write error instead; refused then stays false and text
        // 7626 is shown below.
        refused = !Export(item, stream, true) && !stream.HadWriteError();
        return !refused && !stream.HadWriteError();
    });
    if (!written && !refused)
        ShowText(TEXT_NOT_CREATED, VSafeFiles::LastFailure().Text());
    return written;
}
