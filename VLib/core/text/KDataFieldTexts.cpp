// Several fields of a record as texts at once, and the record's tip text.
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"

namespace {

// Stored numbers travel in the exchange form (stored unit, "." decimals), so
// that parsing them back does not depend on the user's units or locale.
int TextFlagsOf(const KField& field) {
    const bool storedNumber = (field.type == KT_INT || field.type == KT_DOUBLE) && !field.IsSystemOrDerived();
    return storedNumber ? KFMT_XML : 0;
}

}  // namespace

void KData::GetTipText(wxString& text) const {
    text.clear();
    if (IsValid() && schema_->tipField != 0)
        FormatField(schema_->tipField, text, 0);
}

void KData::FormatFields(const int* fieldIds, wxArrayString& texts) const {
    for (int i = 0; fieldIds && fieldIds[i] != 0; ++i) {
        wxString text;
        if (const KField* field = FieldOf(fieldIds[i]))
            FormatField(fieldIds[i], text, TextFlagsOf(*field));
        texts.Add(text);
    }
}

void KData::ParseFields(const int* fieldIds, const wxArrayString& texts) {
    for (size_t i = 0; fieldIds && fieldIds[i] != 0 && i < texts.size(); ++i)
        if (const KField* field = FieldOf(fieldIds[i]))
            ParseField(fieldIds[i], texts[i], TextFlagsOf(*field));
}
