#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "VLib/core/data/KObject.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/text/KFormatFlags.h"

class KDb;
class KField;
class KFilter;
class KKeptSortValues;
struct KRecordWalk;
class KSchema;
class KStream;
class VListColumns;
class VProgress;

// Where KData::LoadListFileSafe found a list.
struct KListLoadReport {
    enum class Source { None, Current, Backup, Shipped };
    Source source = Source::None;
    int generation = 0;  // the backup generation read, for Source::Backup
    wxString path;       // the file read; empty when none could be
    // The current file exists but could not be read. It is kept as it is, and
    // the safe save refuses to replace it (KDb::IsSaveRefused) until the caller,
    // having told the user, clears the refusal.
    bool currentUnreadable = false;
};

// The files of a list saved with backup generations (KData::SaveListFileSafe):
// generation 0 in `folder`, generations from 1 in `backupFolder`, named
// base + generation + extension.
struct KListFiles {
    wxString folder;
    wxString backupFolder;
    wxString base;
    wxString extension;
    wxString Path(int generation) const;
};

// A handle on one record: database, schema and record buffer. Handles are
// cheap values; creating or dropping one never creates or deletes a record,
// except the constructor that makes a new record and Delete. Every access is
// by field id through the schema; an id the schema does not declare is ignored.
class KData : public KObject {
public:
    KData() = default;
    KData(KDb* db, int recordId);
    // Creates a new record of the schema with its defaults.
    KData(KDb* db, KSchema* schema);
    // Points at a buffer the caller provides.
    KData(KDb* db, KSchema* schema, uint8_t* buffer);
    KData(const KData&) = default;
    KData& operator=(const KData&) = default;
    ~KData() override;

    bool IsValid() const override { return db_ && schema_ && buffer_; }
    // Deletes the record with its linked records, blocks and owned list items;
    // a list met again inside itself is not entered twice.
    void Delete() override;

    void Attach(KDb* db, int recordId);
    void Detach();
    KDb* GetDb() const { return db_; }
    KSchema* GetSchema() const { return schema_; }
    int GetId() const;
    int GetTableId() const;
    int GetFieldType(int fieldId) const;
    bool IsBool(int fieldId) const;
    bool IsNumeric(int fieldId) const;
    bool IsText(int fieldId) const;
    uint8_t* GetFieldPtr(int fieldId) const;

    // Typed access. Getters answer 0 or empty on an invalid handle.
    int GetInt(int fieldId, int flags = 0) const;
    void SetInt(int fieldId, int value);
    double GetDouble(int fieldId) const;
    void SetDouble(int fieldId, double value);
    void GetText(int fieldId, wxString& text) const;
    wxString GetText(int fieldId) const;
    void SetText(int fieldId, const wxString& text);
    // An invalid date-time stores the current time.
    void SetDate(int fieldId, const wxDateTime& date);
    // 0: the current time; -1: leaves the field as it is.
    void SetDateSeconds(int fieldId, int64_t seconds);
    void Touch();
    void SetBlob(int fieldId, const void* bytes, int size);
    uint8_t* GetBlobBytes(int fieldId) const;
    int GetBlobSize(int fieldId) const;
    int GetBlobId(int fieldId) const;
    void ResizeBlock(int fieldId, int newSize, bool keepContents);
    void ClearBlock(int fieldId);

    // Record-wide.
    void Reset(int fieldId);
    void ResetAllFields();
    void Clear();
    const int* GetTemplateFields(int templateId) const;
    bool HasTemplate(int templateId) const;

    // Lists (handles on records of the "Table" schema).
    static void DefineTableSchema(KDb* db);
    bool IsList() const;
    int AddItem(int recordId);
    // Appends the ids in one write: many items grow the list once.
    void AddItems(const std::vector<int>& recordIds);
    void InsertItem(int index, int recordId);
    void SetItem(int index, int recordId);
    int GetItem(int index) const;
    int GetItemCount() const;
    // The item ids in list order, read at once: a walk over many items pays
    // for the list's checks once, and may change the list as it goes.
    std::vector<int> GetItemIds() const;
    int IndexOf(int recordId) const;
    bool DetachItem(int index);
    bool RemoveItem(int index);
    bool DetachItemById(int recordId);
    bool RemoveItemById(int recordId);
    void ClearList(bool detachOnly);
    void SetDirty(bool dirty);
    int FindItemByField(int fieldId, int value) const;
    int GetTitleFieldId() const;
    void GetTitle(wxString& text) const;
    bool SetTitle(const wxString& text);
    int GetIconIndex() const;
    // Signed field ids; a negative id sorts descending. Folders sort apart.
    // A keeper keeps the values read for the next sort (KSortKeys.h).
    void SortList(const std::vector<int>& sortSpec, KKeptSortValues* kept = nullptr);
    int FilterList(KData& source, const KFilter* filters, void* context);
    void RenumberItems();
    // The list's Name and XML name (_XName).
    wxString TGetName() const;
    wxString TGetXMLName() const;

    // Copy and comparison (this handle is the destination of copies). Copies
    // are deep; an item that holds a list being copied is left out of the copy.
    void CopyField(const KData& source, int fieldId);
    void CopyFrom(const KData& source);
    void CopyFrom(int sourceId);
    int Duplicate() const;
    int NewRecordLike() const;
    // Whether this record, an item of it at any depth or a record it links
    // to was written after the change stamp `stamp` (KChangeStamps.h).
    bool ChangedSince(uint64_t stamp) const;
    int CompareField(const KData& other, int signedFieldId) const;
    int CompareBySpec(const KData& other, const std::vector<int>& spec) const;
    bool IsEqual(const KData& other) const;
    int GetFieldCount() const;
    int GetFirstFieldPos() const;
    int FieldIdAt(int position) const;

    // Field metadata for forms and lists.
    void GetFieldName(int fieldId, wxString& name) const;
    void GetFieldLabel(int fieldId, wxString& label) const;
    static int GetLabelId(int fieldId) { return fieldId + 5000; }
    static int GetUnitsLabelId(int fieldId) { return fieldId + 10000; }
    static int GetStatusIconId(int fieldId) { return fieldId + 15000; }
    static int GetSpinButtonId(int fieldId) { return fieldId + 20000; }
    KSize GetControlSize(int fieldId) const;
    KSize SetControlSize(int fieldId, const KSize& size);
    // The field an alias shares its bytes with; 0 for any other field.
    int GetAliasSource(int fieldId) const;
    // Asked before a record view closes: when the schema has a version field
    // and this record's version differs from the other's by 0.001 or more,
    // asks whether to save the record under another name; true for Yes.
    // False without asking otherwise.
    bool ConfirmVersionChange(const KData& other) const;
    // Restarts the autosave timer of the document that defined the record's
    // database; nothing for a database of no document.
    void ResetDocumentSaveTimer() const;
    int GetIconId() const;
    int GetFieldIcon(int fieldId, int& resId) const;

    // Field values as text.
    bool FormatField(int fieldId, wxString& text, int flags) const;
    // False for an invalid handle, a computed or link field, and a text that
    // is no date (VParseDateText), which leaves the date as it was. A whole
    // number past the int range is held to it.
    bool ParseField(int fieldId, const wxString& text, int flags);
    void GetDate(int fieldId, wxDateTime& date) const;
    int GetDisplayUnit(int fieldId) const;
    int GetStoredUnit(int fieldId) const;
    int GetDecimals(int fieldId) const;
    bool IsPricePerUnit(int fieldId) const;
    bool IsCurrency(int fieldId) const;
    double GetDisplayDouble(int fieldId) const;
    void GetChoiceText(int fieldId, int index, wxString& text) const;
    void GetChoiceDisplayText(int fieldId, int index, wxString& text) const;
    bool HasField(int fieldId) const;
    int GetFieldFlags(int fieldId) const;
    bool IsComputed(int fieldId) const;
    bool HasFormatter(int fieldId) const;
    void GetUnitsLabel(int fieldId, wxString& label) const;

    // Matching and merging. A record matches another when the weights of the
    // match fields on which the two are equal reach the threshold minus 1; a
    // record equal on every stored field wins outright. This handle is the
    // target list of the list operations.
    const std::vector<int>& GetMatchFields() const;
    const std::vector<int>& GetMatchWeights() const;
    int GetMatchThreshold() const;
    int MatchScore(const KData& other, const std::vector<int>& fieldIds, const std::vector<int>& weights) const;
    // The id of the best match of the record among the items of its table; 0 when none.
    int FindBestMatch(const KData& record, const std::vector<int>& fieldIds, const std::vector<int>& weights,
                      int threshold) const;
    // The same with the record's own match key.
    int FindBestMatch(const KData& record) const;
    // Flag bit 0: append the source's records themselves, never copies.
    int AppendItems(const KData& source, int flags = 0);
    // Folders by title, records by match. With fieldsToCopy a match takes only
    // those fields; without, a match takes the whole source record when the
    // source is newer. skipZero drops records whose first listed field is a
    // zero double; unmatchedCount counts the unmatched records whose first
    // listed field is a non-zero double. Answers the number of items added or
    // changed at this level.
    int MergeList(const KData& source, const std::vector<int>& fieldsToCopy, bool addUnmatched, bool skipZero,
                  int* unmatchedCount = nullptr);
    // Removes the best match of every record of the other list, and from
    // folders of the same title; folders left empty go too. Answers the
    // number of items removed from this list itself.
    int RemoveMatchingItems(const KData& other);
    int FindItemByTitle(const wxString& title) const;
    int FindChildListByTitle(const wxString& title) const;

    // The schema's tip field as shown; empty when the schema has none.
    void GetTipText(wxString& text) const;
    // Several fields as texts at once: stored numbers in the exchange form,
    // everything else in the display form. Ids are zero-terminated.
    void FormatFields(const int* fieldIds, wxArrayString& texts) const;
    void ParseFields(const int* fieldIds, const wxArrayString& texts);

    // Report templates. Copies a template from `in` (read mode) to `out`
    // (write or append mode), replacing each "$name" token by this record's
    // value of the field, escaped for the output's type, or by a table of a
    // list field's items (when tables are wanted). False for a stream in the
    // wrong mode.
    bool ExpandTemplate(KStream& in, KStream& out, bool withTables) const;
    // The text of a token: "version", a field name, or link words and a field
    // name joined by dots ("style.name"). False when nothing answers to it.
    // With KFMT_ALT_CHOICE (an XML export) dates are written as yyyy-mm-dd.
    bool ResolveTemplateToken(const wxString& token, wxString& text, int flags) const;
    // A list's items as a report table: a header of captions, then one row
    // per item, columns as the layout says; sorted first when asked.
    static void WriteReportTable(KStream& out, KData& list, const wxString& caption, const VListColumns& layout,
                                 bool sort);

    // Native XML records: one element per stored field in declaration order,
    // linked records and list items nested. Element names are field and
    // schema names with every blank written as "-"; the readers turn "-" back
    // into a blank. Readers throw the data error (VCHECK_DATA) on a broken
    // structure; LoadFile catches it.
    // Records nest at most this deep in a file; the writer refuses deeper ones
    // (a cycle, or a tree no reader would take back) and the reader throws.
    static constexpr int kMaxXmlNesting = 256;
    void GetXMLTag(int fieldId, wxString& tag) const;
    // The name an element name stands for: every "-" read as a blank.
    static wxString NameFromXMLTag(const wxString& tag);
    // The same in place.
    static void XMLTagToName(wxString& tag);
    // By name or extra name (KSchema::AddFieldName), case-sensitive.
    bool HasFieldNamed(const wxString& name) const;
    KField* FindFieldByName(const wxString& name) const;
    // Runs the schema's beforeSave first. The stream must be open for writing
    // or appending.
    bool WriteXML(KStream& stream, bool withSchemaElement, bool progress);
    // Reads up to the end tag of the root (the schema name when empty), which
    // the caller has already read past. Fields the data does not mention keep
    // their values; items are appended; linked records are filled in place.
    // In foreign mode (KStream::SetForeignXml) the schema's tag handler, tag
    // links and lower-case names map foreign tags onto fields. The data error
    // passes to the caller: items read whole before it stay in their lists,
    // the item being read when it came is deleted.
    bool ReadXML(KStream& stream, const wxString& rootName);
    // Every item with its schema element, without an enclosing element.
    bool WriteItemsXML(KStream& stream, bool progress);
    // Item elements appended to this list up to "</Data>" or the end of input.
    bool ReadItemsXML(KStream& stream);
    // A file holding the record's field elements inside one root element.
    bool SaveFile(const wxString& path, const wxString& rootName);
    // The same appended to a file (created when missing).
    bool AppendToFile(const wxString& path, const wxString& rootName);
    // Reads the first root element of the file. Answers false for a missing or
    // broken file; the records a failed read had added are taken back.
    bool LoadFile(const wxString& path, const wxString& rootName);

    // List files: one element named after the list's XML name (blanks written
    // as "-") around the list record's fields, the items nested in "Data".
    // Writes this list into a stream open for writing; clears Dirty when written.
    bool WriteListXML(KStream& stream);
    // Reads the first element of a stream open for reading into this list:
    // its fields from the file, its items appended. `rootName` is that
    // element's name with "-" read as blanks. A broken structure answers false
    // and leaves the records read before it in the list.
    bool ReadListXML(KStream& stream, wxString& rootName);
    // Replaces the file with this list: written beside it, synced, then renamed
    // over it, so a failed save leaves the old file as it was. The progress
    // reporter follows the items and is deleted when the save ends.
    bool SaveListFile(const wxString& path, std::unique_ptr<VProgress> progress = nullptr);
    // Reads a list file into this list; a missing or empty file answers false.
    // Progress follows the file position; `ownsProgress` hands the reporter over.
    bool LoadListFile(const wxString& path, VProgress* progress = nullptr, bool ownsProgress = false);

    // Safe save with numbered backup generations. The file's base name is the
    // name of the schema of the list's item table, else the list's Name.
    // Generation 0 is folder + base + extension, generation k from 1 is
    // backup folder + base + k + extension, a negative one is a temporary file
    // folder + "T-" + a random number + base + extension. A "/" goes between
    // folder and name when the folder is longer than one character.
    static constexpr int kMaxGenerations = 24;
    static wxString MakeGenerationPath(const wxString& folder, const wxString& base, int generation,
                                       const wxString& extension);
    // Writes the list to a temporary file and syncs it, moves the backups up
    // by their age, then puts the new file in place of generation 0
    // (generations are kept within 0 to kMaxGenerations). When generation 0
    // moves up, it is backup 1 before the new file replaces it. Any failure is
    // reported (the file, the system's reason) and answers false; generation 0
    // is then the previous file, and no generation is lost but the one the
    // rotation drops. A crash at any point leaves every generation complete
    // under its name. Refused (reported, nothing touched) while the database
    // marks the list (KDb::IsSaveRefused).
    bool SaveListFileSafe(const wxString& folder, const wxString& backupFolder, const wxString& extension,
                          int generations, std::unique_ptr<VProgress> progress = nullptr);
    bool SaveListFileSafe(const KListFiles& files, int generations, std::unique_ptr<VProgress> progress = nullptr);
    // Reads generation 0 from the folder, else the backups 1 to `generations`
    // from the backup folder, else the copy shipped in the resources folder.
    // A file is the table's only when complete and of the list's own item
    // table; the list keeps the identity it was created with (its names, item
    // table and ownership) whatever the file says. A failed attempt is taken
    // back whole (its records and the list's own fields) before the next.
    // Marks the list refused for saving when its current file exists but
    // cannot be read or holds another table, and clears the mark otherwise.
    // Once the list has loaded, temporary files of its unfinished saves go.
    bool LoadListFileSafe(const wxString& folder, const wxString& backupFolder, const wxString& extension,
                          int generations, VProgress* progress = nullptr, KListLoadReport* report = nullptr);
    bool LoadListFileSafe(const KListFiles& files, int generations, VProgress* progress = nullptr,
                          KListLoadReport* report = nullptr);

private:
    // The walks behind Delete, RemoveItem, ClearList, CopyFrom and Duplicate:
    // a record the walk has entered already is passed over.
    void DeleteWalk(KRecordWalk& walk);
    bool RemoveItemWalk(int index, KRecordWalk& walk);
    void CopyFromWalk(const KData& source, KRecordWalk& walk);
    void CopyFieldWalk(const KData& source, int fieldId, KRecordWalk& walk);
    int DuplicateWalk(KRecordWalk& walk) const;
    bool ChangedSinceWalk(uint64_t stamp, KRecordWalk& walk) const;
    wxString ListFileBaseName() const;
    // Writes the list to the file, closes and syncs it. On failure the file is
    // removed and the Dirty field keeps its value.
    bool WriteListFile(const wxString& path, std::unique_ptr<VProgress> progress);
    // A table file (`asTable`) is taken whole or not at all, and only when it
    // holds the list's own item table; the list keeps its identity.
    bool ReadListFile(const wxString& path, VProgress* progress, bool ownsProgress, bool asTable);
    KField* FieldOf(int fieldId) const;
    // Handle on the record an indirect field points into.
    KData Via(const KField& field) const;
    KData Linked(int linkFieldId) const;
    int ReadInt32(const KField& field, int byteOffset = 0) const;
    void WriteInt32(const KField& field, int value, int byteOffset = 0);
    int64_t ReadInt64(const KField& field) const;
    void WriteInt64(const KField& field, int64_t value);
    void SetBlockRef(const KField& field, int blockId, int size);
    void StoreDateSeconds(const KField& field, int64_t seconds);
    // Reset of a field found already; `withLinks` false passes over the
    // linked records and lists, for a new record whose links were just made
    // with their defaults.
    void ResetField(const KField& field);
    void ResetFields(bool withLinks);
    bool IsListAnd(bool assertIfNot) const;
    int ListSize() const;

    KDb* db_ = nullptr;
    KSchema* schema_ = nullptr;
    uint8_t* buffer_ = nullptr;
};
