/*
 * Reads a BeerXML file into a list in one forward pass. ImportBeerXml looks at the root element: a
 * record element is read alone, and anything else goes to ReadGroup, which walks the children up
 * to the group's end tag. The item count taken before reading is the base for what follows:
 * whether anything arrived, which records settle the table, and what is taken back on refusal.
 */
#include "Zymora2/document/exchange/ZYBeerXmlRead.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/xml/KForeignXmlInput.h"
#include "VLib/core/xml/KImportReport.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/KXmlRecordReader.h"
#include "Zymora2/document/exchange/ZYBeerXml.h"

namespace {

// The records of a group element up to its end tag; a record element of no
// BeerXML table, or of another table than the group's, is skipped whole.
void ReadGroup(KXmlRecordReader& reader, KStream& stream, KData& list, const wxString& group, int groupTable,
               KImportReport& report) {
    const KDb& db = *list.GetDb();
    wxString tag;
    wxString text;
    int attributeMode = 0;
    int index = 0;
    for (;;) {
        // Set back to the group on each round, so that a message between records is not filed
        // under the record before.
        report.SetRecord(group, 0);
        const int token = stream.ReadToken(tag, text, attributeMode);
        if (token == KTOKEN_END) {
            report.Add(VTranslate("the file ends before the group does; it may have been cut short."));
            return;
        }
        if (token == KTOKEN_END_TAG && tag == group)
            return;
        if (token != KTOKEN_START_TAG)
            continue;
        KSchema* schema = BeerXmlRecordSchema(db, tag);
        // With an unknown root, groupTable is 0 and records of any BeerXML table are let in. Under
        // HOPS, a RECIPE element is skipped with all its children; otherwise the hops inside it
        // would be read as records of the group.
        if (!schema || (groupTable != 0 && schema->GetTableId() != groupTable)) {
            reader.SkipElement(tag);
            continue;
        }
        // Skipped elements do not raise the number.
        report.SetRecord(tag, ++index);
        reader.ReadItem(list, schema, tag);
    }
}

// The one table of the records from `first` on; 0 when they are of several.
int TableOfRecords(const KData& list, int first) {
    int table = 0;
    for (int i = first; i < list.GetItemCount(); ++i) {
        const KData item(list.GetDb(), list.GetItem(i));
        // Tables 7403, 7403 give 7403; 7403 followed by 7372 gives 0, as does an empty range.
        if (table != 0 && item.GetTableId() != table)
            return 0;
        table = item.GetTableId();
    }
    return table;
}

// A refused file leaves the list as it was.
void TakeBackRecords(KData& list, int before) {
    while (list.GetItemCount() > before)
        list.RemoveItem(list.GetItemCount() - 1);
    list.SetDirty(false);
}

}  // namespace

bool ImportBeerXml(KData& list, const wxString& path, std::unique_ptr<VProgress> progress, KImportReport& report) {
    if (!list.IsList()) {
        VASSERT(false);
        return false;
    }
    const KImportReport::Scope scope(report);
    KStream stream;
    if (!OpenForeignXml(stream, path)) {
        report.Add(VTranslate("The file cannot be opened."));
        return false;
    }
    if (progress)
        stream.SetProgress(progress.release(), true);

    const int before = list.GetItemCount();
    KXmlRecordReader reader(list.GetDb(), stream);
    wxString root;
    int table = 0;
    try {
        if (!KXmlRecordReader::ReadToStartTag(stream, root)) {
            report.Add(VTranslate("The file holds no XML element."));
            return false;
        }
        if (KSchema* single = BeerXmlRecordSchema(*list.GetDb(), root)) {
            table = single->GetTableId();
            report.SetRecord(root, 1);
            reader.ReadItem(list, single, root);
        } else {
            table = BeerXmlGroupTable(root);
            if (table == 0)
                report.Add(wxString::Format(VTranslate("The file's group element %s is not one of BeerXML's."), root));
            ReadGroup(reader, stream, list, root, table, report);
        }
    } catch (const VException&) {
        // The reader took the broken record back; its structure gives no
        // safe place to go on from.
        report.Add(
            VTranslate("the file is damaged or cut short here; this record and anything after it were not "
                       "read."));
    }
    report.SetRecord(wxString(), 0);
    list.SetDirty(false);

    // Damage caught above does not fail the import by itself: with three whole records before the
    // break the count has grown by three, and the answer is still true once the table is settled.
    if (list.GetItemCount() == before) {
        report.Add(VTranslate("The file holds no record this program reads."));
        return false;
    }
    // A root record or a known group has set the table already; only an unknown group gets here
    // with 0.
    if (table == 0)
        table = TableOfRecords(list, before);
    if (table == 0) {
        report.Add(
            VTranslate("The file holds records of several kinds, and no BeerXML group says which list they "
                       "make."));
        TakeBackRecords(list, before);
        return false;
    }
    list.SetInt(K_LIST_TYPE, table);
    return true;
}
