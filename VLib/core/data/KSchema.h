#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "VLib/core/data/KField.h"
#include "VLib/core/data/KFieldIdIndex.h"
#include "VLib/core/data/KForm.h"
#include "VLib/core/data/KObject.h"
#include "VLib/core/data/KTypes.h"

class KDb;

// A table definition: the ordered fields of its records and the hooks the
// application attaches. Declared once at start-up, before the first record of
// the table exists (the record size is fixed by then).
class KSchema : public KObject {
public:
    // Declares the three system fields and registers the schema in the database.
    KSchema(KDb* db, int tableId, const wxString& name);
    ~KSchema() override;
    KSchema(const KSchema&) = delete;
    KSchema& operator=(const KSchema&) = delete;

    // Stored fields. Those ending in Res take their name from the resource
    // "Name" column of their id.
    void AddInt(int id, const wxString& name, int defaultValue, int flags);
    void AddIntRes(int id, int defaultValue);
    void AddBool(int id, int defaultValue);
    void AddChoice(int id, const wxString& name, const wxArrayString& texts, int defaultIndex);
    void AddDouble(int id, const wxString& name, int flags, double defaultValue);
    void AddDoubleRes(int id, double defaultValue);
    void AddText(int id, const wxString& name, int characters, const wxString& defaultText = wxString());
    void AddTextRes(int id, int characters, const wxString& defaultText = wxString());
    void AddMemo(int id, const wxString& name, const wxString& defaultText = wxString());
    void AddMemoRes(int id, const wxString& defaultText = wxString());
    void AddDate(int id, const wxString& name, int64_t defaultSeconds, int flags);
    void AddDateRes(int id);
    void AddBlob(int id, const wxString& name, int defaultSize, const void* defaultData);
    void AddLink(int id, KSchema* target, int linkArgument);
    void AddList(int id, const wxString& name, int itemTableId);

    // Fields without storage of their own.
    void AddComputedInt(int id, const wxString& name, KComputedIntFn callback, int flags);
    void AddComputedDouble(int id, const wxString& name, KComputedDoubleFn callback, int flags);
    void AddComputedDoubleRes(int id, KComputedDoubleFn callback, int flags);
    // No name: the resource name.
    void AddComputedDoubleEx(int id, KComputedDoubleIdFn callback, int flags, const wxString& name = wxString());
    void AddComputedDate(int id, const wxString& name, KComputedDateFn callback, int flags);
    void AddComputedText(int id, const wxString& name, KComputedTextFn callback, int flags);
    void AddFormattedText(int id, const wxString& name, KFormatterFn formatter, int flags);
    // A second name for the source's bytes, optionally shown in a fixed unit.
    void AddAlias(int id, const wxString& name, int sourceId, int flags, int displayUnit);
    // A field read through a link field in the linked record.
    void AddIndirect(int id, int linkFieldId, int targetFieldId);
    // A choice among the unit names of one unit category.
    void SetUnitChoices(int id, int unitCategory);

    // Attributes of declared fields.
    void AddFlags(int id, int flags);
    void SetControlSize(int id, int width, int height);
    void SetDecimals(int id, int decimals);
    void SetUnitsText(int id, const wxString& text, int decimals);
    void SetUnitsField(int id, int otherFieldId);
    void SetUnits(int id, int unitKind, int storedUnit, int displayUnitOptionId, int decimalsOptionId);
    void SetFixedUnits(int id, int unitKind, int storedUnit, int displayUnit, int decimals);
    void SetDefaultDate(int id, const wxDateTime& date);
    void AddChoiceText(int id, const wxString& text);
    // Replaces the whole choice list by a copy.
    void AddChoiceText(int id, const wxArrayString& texts);
    void AddDisplayChoice(int id, const wxString& text);
    void SetBoolTexts(int id, const wxString& trueText, const wxString& falseText);
    void SetReportCallback(int id, KReportFn callback);
    void SetIconCallback(int id, KIconFn callback);
    void SetFieldButton(int id, int commandId);
    void SetFieldButton2(int id, int commandId);
    void AddFieldId(int secondId, int existingId);
    void AddFieldName(const wxString& extraName, int fieldId);
    void AddTagLink(int linkFieldId, const wxString& foreignTag);

    // Schema-wide settings.
    void SetColumns(const int* fieldIds);  // zero-terminated
    void SetMatchFields(const int* fieldIds, const int* weights, int threshold);
    // Takes ownership; replaces a form of the same template id.
    void AddDialogTemplate(KForm* form);

    // Lookups.
    bool HasField(int id) const;
    // The field, or the _Schema_ field for an unknown id: test HasField first.
    KField& FindField(int id) const;
    // Null for an unknown id.
    KField* FindFieldOrNull(int id) const { return byId_.Find(id); }
    // A position out of range answers the first field. Inline: record creation
    // and reset walk every field.
    KField& FieldAt(int position) const {
        if (position < 0 || position >= FieldCount())
            position = 0;
        return *fields_[static_cast<size_t>(position)];
    }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    bool HasFieldName(const wxString& name) const;
    KField* FindFieldByName(const wxString& name) const;
    int FindTagLink(const wxString& foreignTag) const;
    KForm* FindDialogTemplate(int templateId) const;
    void GetDefaultColumns(std::vector<int>& columns) const;
    static const wxArrayString* GetUnitChoices(int unitCategory);

    int GetTableId() const { return tableId_; }
    const wxString& GetName() const { return name_; }
    KDb* GetDb() const { return db_; }
    int GetRecordSize() const { return recordSize_; }
    const std::vector<int>& GetMatchFields() const { return matchFields_; }
    const std::vector<int>& GetMatchWeights() const { return matchWeights_; }

    // Public settings the application sets after declaring the fields.
    int iconId = -1;
    KRecordIconFn iconCallback = nullptr;
    KTagHandlerFn tagHandler = nullptr;
    KRecordHookFn afterLoad = nullptr;
    KRecordHookFn beforeSave = nullptr;
    int matchThreshold = 1;
    int defaultRecord = 0;
    int tipField = 0;
    int versionField = 0;
    // False for schemas whose records are never written to files; their stored
    // fields need no name that can serve as an XML tag.
    bool storedInFiles = true;

private:
    KField& NewField(int id, const wxString& name, int type, int size, int width);
    KField* DeclareStored(int id, const wxString& name, int type, int size, int width);
    KField& DeclareDerived(int id, const wxString& name, int type, int flags, int width);
    void AddField(KField* field, bool assignOffset);
    KField* CheckedField(int id);

    KDb* db_;
    int tableId_;
    wxString name_;
    int recordSize_ = 0;
    std::vector<std::unique_ptr<KField>> fields_;
    KFieldIdIndex byId_;
    std::unordered_map<wxString, KField*> byName_;
    std::unordered_map<wxString, int> tagLinks_;
    std::unordered_map<int, std::unique_ptr<KForm>> forms_;
    std::vector<int> columns_;
    bool hasColumns_ = false;
    std::vector<int> matchFields_;
    std::vector<int> matchWeights_;
};
