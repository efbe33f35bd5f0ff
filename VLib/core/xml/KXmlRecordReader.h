#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include <wx/string.h>

class KData;
class KDb;
class KField;
class KSchema;
class KStream;

// The record reader behind KData::ReadXML, ReadItemsXML and LoadFile: one pass
// over the tokens, no document tree, each record filled as its elements end.
// One reader serves one top-level read. It throws the data error on a broken
// structure and on records nested deeper than KData::kMaxXmlNesting, and it
// journals the records it creates and appends, so that a record whose read
// fails never stays behind half-read and a failed load can be taken back whole.
// A record it reads into is stamped once as its read ends, not per field.
class KXmlRecordReader {
public:
    KXmlRecordReader(KDb* db, KStream& stream) : db_(db), stream_(stream) {}
    KXmlRecordReader(const KXmlRecordReader&) = delete;
    KXmlRecordReader& operator=(const KXmlRecordReader&) = delete;

    // The record's content up to the end tag of `root`.
    void ReadRecord(KData& record, const wxString& root);
    // Item elements appended to the list up to "</Data>" or the end of input.
    void ReadItems(KData& list);
    // A record element of foreign data whose start tag was just read, into a
    // new record of the schema appended to the list; a record whose read
    // fails is taken back before the error passes on.
    void ReadItem(KData& list, KSchema* schema, const wxString& root);
    // Reads past the end of the element whose start tag was just read, and
    // reports it as skipped; throws the data error when the end never comes.
    void SkipElement(const wxString& name);
    // Detaches every record this reader appended and deletes every record it created.
    void TakeBack() { RollBackTo(Mark{0, 0}); }

    // Reads up to and past the next start tag, whatever its name; false at the end of input.
    static bool ReadToStartTag(KStream& stream, wxString& name);

private:
    struct Mark {
        size_t created;
        size_t appended;
    };
    struct Append {
        int listId;
        int itemId;
    };
    // The strings one level of nesting reads its tokens into, kept from record
    // to record so that their storage is reused rather than allocated anew
    // for each of a table's many records.
    struct Scratch {
        // Open elements of one record: the record's own and 8 nested below it.
        static constexpr int kOpenElements = 10;
        wxString open[kOpenElements];
        wxString tag;
        wxString text;
    };
    // The element names of the last record of one schema at one level, in the
    // order they came, with the field each named: the next record of that
    // schema names the same ones in the same order, and comparing a name is
    // cheaper than looking it up.
    struct NamedField {
        wxString name;
        const KField* field;
    };
    struct FieldOrder {
        const KSchema* schema;
        std::vector<NamedField> fields;
    };
    // The most element names remembered per record.
    static constexpr size_t kMaxRememberedNames = 512;

    void ReadRecord(KData& record, const wxString& root, int nesting);
    // A start tag read as a record of its own (or ignored); false when it is
    // an element of this record, whose field by that name `field` then holds.
    // `field` comes in as the field the name found in the record's own schema.
    bool ReadNested(KData& record, const wxString& name, int nesting, const KField*& field);
    bool ReadLinked(KData& record, const KField& link, const wxString& name, int nesting);
    void ReadItemElements(KData& list, int nesting);
    void ReadNewItem(KData& list, int recordId, const wxString& root, int nesting);
    // `field` is the field the element's name found when its start tag was read.
    void StoreValue(KData& record, const wxString& name, const wxString& text, const KField* field);
    void StoreForeignValue(KData& record, const wxString& name, const wxString& text, const KField* field);
    void RollBackTo(const Mark& mark);
    // Reads past the ends of the `open` elements whose start tags were read
    // (the innermost first) and reports the outermost, `name`, as skipped.
    void SkipOpenElements(const wxString& name, int open);

    // The level's strings; a deque, so that a deeper level added never moves
    // the strings of the levels still reading.
    Scratch& ScratchAt(int nesting);
    // The names met at this level in records of the schema.
    FieldOrder& OrderAt(int nesting, const KSchema* schema);
    // The field the record's element at `position` names: the remembered one
    // when the name is the one remembered there, else looked up and remembered.
    static const KField* FieldNamed(FieldOrder& order, size_t position, const wxString& name);

    KDb* db_;
    KStream& stream_;
    std::deque<Scratch> scratch_;
    // By level, each the few schemas of the records read at it; deques, so
    // that an order added never moves one in use.
    std::deque<std::deque<FieldOrder>> orders_;
    std::vector<int> created_;
    std::vector<Append> appended_;
};
