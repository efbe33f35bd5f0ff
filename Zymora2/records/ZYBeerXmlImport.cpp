#include "Zymora2/records/ZYBeerXmlImport.h"

#include <cmath>
#include <limits>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"

namespace {

void StoreNumber(KData& record, int fieldId, double value) {
    if (record.GetFieldType(fieldId) == KT_INT)
        record.SetInt(fieldId, ClampToInt(value));
    else
        record.SetDouble(fieldId, value);
}

void StoreChoice(KData& record, int fieldId, const wxString& text) {
    const KField* field = record.IsValid() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
    if (!field)
        return;
    const wxString wanted = text.Lower();
    const wxArrayString& choices = field->displayChoiceTexts;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].Lower() == wanted) {
            record.SetInt(fieldId, static_cast<int>(i));
            return;
        }
}

void Apply(KData& record, const ImportRule& rule, const wxString& text) {
    switch (rule.as) {
    case ImportAs::Ignored:
        break;
    case ImportAs::Text:
        record.SetText(rule.fieldId, text);
        break;
    case ImportAs::Number:
        StoreNumber(record, rule.fieldId, ImportNumber(text));
        break;
    case ImportAs::Kilograms:
        StoreNumber(record, rule.fieldId, VConvertWeight(UNIT_KG, UNIT_OZ, ImportNumber(text)));
        break;
    case ImportAs::Litres:
        StoreNumber(record, rule.fieldId, VConvertVolume(UNIT_L, UNIT_FL_OZ, ImportNumber(text)));
        break;
    case ImportAs::Celsius:
        StoreNumber(record, rule.fieldId, VConvertTemperature(UNIT_C, UNIT_F, ImportNumber(text)));
        break;
    case ImportAs::Choice:
        StoreChoice(record, rule.fieldId, text);
        break;
    case ImportAs::Bool:
        record.SetInt(rule.fieldId, text.Lower() == "true" ? 1 : 0);
        break;
    }
}

}  // namespace

bool ImportByRules(KData& record, wxString& tag, const wxString& text, const ImportRule* rules, size_t count) {
    tag.MakeLower();
    for (size_t i = 0; i < count; ++i)
        if (tag == rules[i].tag) {
            Apply(record, rules[i], text);
            return true;
        }
    return false;
}

double ImportNumber(const wxString& text) { return VParseNumberEx(text, KFMT_XML); }

int ClampToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
