// Per-field metadata that forms, lists and formatting ask a record for.
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/KBlankZero.h"
#include "VLib/core/text/VNumbers.h"

// An end bound for positions rather than a count of the fields to show: loops run from
// GetFirstFieldPos() up to, but not including, this value.
int KData::GetFieldCount() const {
    if (!IsValid()) {
        VASSERT(false);
        return 0;
    }
    return schema_->FieldCount();
}

int KData::GetFirstFieldPos() const {
    if (!IsValid()) {
        VASSERT(false);
        return 0;
    }
    return K_FIRST_FIELD_POS;
}

// Needs only a schema, not a valid record. The position is handed on as it is, so the caller must
// keep it below GetFieldCount().
int KData::FieldIdAt(int position) const {
    if (!schema_) {
        VASSERT(false);
        return 0;
    }
    return schema_->FieldAt(position).id;
}

bool KData::HasField(int fieldId) const { return FieldOf(fieldId) != nullptr; }

// An unknown field has no flags, so IsComputed and HasFormatter are false for it without a check
// of their own.
int KData::GetFieldFlags(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    return field ? field->flags : 0;
}

bool KData::IsComputed(int fieldId) const { return (GetFieldFlags(fieldId) & (KF_COMPUTED | KF_FORMATTER)) != 0; }

bool KData::HasFormatter(int fieldId) const { return (GetFieldFlags(fieldId) & KF_FORMATTER) != 0; }

// Leaves name as it was if the field is unknown.
void KData::GetFieldName(int fieldId, wxString& name) const {
    if (const KField* field = FieldOf(fieldId))
        name = field->name;
}

// The resource text wins and the schema name stands in when it is empty. For an unknown field
// without a resource text the label ends up empty, because it has been overwritten by then.
void KData::GetFieldLabel(int fieldId, wxString& label) const {
    label = VResourceText(fieldId, K_RES_LABEL);
    if (label.empty())
        GetFieldName(fieldId, label);
}

KSize KData::GetControlSize(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    return field ? KSize{field->controlWidth, field->controlHeight} : KSize{};
}

// The size is kept in the field description, not in the record's data. The old size is returned so
// that a caller can put it back later.
KSize KData::SetControlSize(int fieldId, const KSize& size) {
    KField* field = FieldOf(fieldId);
    if (!field)
        return KSize{};
    const KSize old{field->controlWidth, field->controlHeight};
    field->controlWidth = size.width;
    field->controlHeight = size.height;
    return old;
}

int KData::GetAliasSource(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    return field && field->Has(KF_ALIAS) ? field->aliasSourceId : 0;
}

// True only if the version differs and the user answers yes. No question is shown when the schema
// has no version field or the two values differ by nothing that VIsZero counts.
bool KData::ConfirmVersionChange(const KData& other) const {
    const int versionField = IsValid() ? schema_->versionField : 0;
    if (versionField == 0 || VIsZero(GetDouble(versionField) - other.GetDouble(versionField)))
        return false;
    VMessagePrompt question;
    question.text = VTranslate(
        "You have changed the version number for this recipe - do you wish to save this under another name?");
    question.caption = "Zymora";
    question.buttons = wxYES_NO;
    return VShowMessage(question) == wxYES;
}

void KData::ResetDocumentSaveTimer() const {
    if (db_ && db_->document)
        db_->document->ResetSaveTimer();
}

// The schema's callback takes precedence over its fixed icon. It is handed a local KData, since
// this method is const. A negative result means no icon, which is how GetIconIndex reads it.
int KData::GetIconId() const {
    if (!IsValid())
        return -1;
    if (schema_->iconCallback) {
        KData self(*this);
        return schema_->iconCallback(self);
    }
    return schema_->iconId;
}

// The early returns leave resId untouched, so the caller should set it before the call.
int KData::GetFieldIcon(int fieldId, int& resId) const {
    const KField* field = FieldOf(fieldId);
    if (!field || !field->iconCallback)
        return 0;
    if (field->Has(KF_BLANK_ZERO) && field->type == KT_DOUBLE && GetDouble(fieldId) == 0)
        return 0;  // an empty box is no value to judge
    KData self(*this);
    return field->iconCallback(self, fieldId, resId);
}

// An index out of range gives an empty text, never the caller's old one.
void KData::GetChoiceText(int fieldId, int index, wxString& text) const {
    text.clear();
    const KField* field = FieldOf(fieldId);
    if (field && index >= 0 && index < static_cast<int>(field->choiceTexts.size()))
        text = field->choiceTexts[static_cast<size_t>(index)];
}

// Falls back to the choice texts only if the field has no display texts at all. With three choice
// texts and two display texts, index 2 gives an empty text.
void KData::GetChoiceDisplayText(int fieldId, int index, wxString& text) const {
    const KField* field = FieldOf(fieldId);
    if (!field || field->displayChoiceTexts.empty()) {
        GetChoiceText(fieldId, index, text);
        return;
    }
    text.clear();
    if (index >= 0 && index < static_cast<int>(field->displayChoiceTexts.size()))
        text = field->displayChoiceTexts[static_cast<size_t>(index)];
}

// The order of the tests matters: an indirect field is answered by the record it leads to, then a
// computed one by its callback, and only then is the stored value read. An unknown field or one of
// another type leaves date as the caller passed it.
void KData::GetDate(int fieldId, wxDateTime& date) const {
    const KField* field = FieldOf(fieldId);
    if (!field) {
        VASSERT(false);
        return;
    }
    if (field->IsIndirect()) {
        Via(*field).GetDate(field->viaTargetFieldId, date);
        return;
    }
    if (field->Has(KF_COMPUTED) || field->Has(KF_FORMATTER)) {
        if (field->computedDate) {
            KData self(*this);
            date = field->computedDate(self);
        } else {
            // A computed field without a date callback reads as the current time.
            date = VClock::Now();
        }
        return;
    }
    if (field->type != KT_DATE)
        return;
    // Stored as seconds, with -1 standing for the current time at each read. wxDateTime takes
    // milliseconds, so 86400 becomes 86400000, one day after the start of 1970 in UTC. The product
    // is formed in 64 bits, as it would soon outgrow an int.
    const int64_t seconds = ReadInt64(*field);
    date = seconds == -1 ? VClock::Now() : wxDateTime(wxLongLong(seconds) * 1000);
}
