/*
 * Stores the elements of a BeerXML record by a table of rules. ImportByRules finds the rule for a
 * tag and Apply carries it out, either storing text, a choice or a flag directly or reading a
 * number, converting it and passing it to StoreNumber, which suits it to the field's type. A
 * matched tag counts as handled even when nothing could be stored, so the caller does not process
 * it again.
 */
#include "Zymora2/records/ZYBeerXmlImport.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/xml/KForeignValue.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

const KField* FieldOf(const KData& record, int fieldId) {
    return record.IsValid() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
}

void StoreNumber(KData& record, int fieldId, double value) {
    if (record.GetFieldType(fieldId) == KT_INT)
        record.SetInt(fieldId, KClampToInt(value));
    else
        record.SetDouble(fieldId, value);
}

// A number in BeerXML's unit (or in the unit written after it), stored in the field's unit.
void StoreQuantity(KData& record, const ImportRule& rule, const wxString& text, int beerXmlUnit, int storedUnit) {
    double value = 0;
    // Two steps: the text is read into BeerXML's unit, then converted to the stored one. For a
    // weight, "2.5 lb" is read as about 1.134 kg and stored as 40 oz.
    if (KReadForeignNumber(rule.tag, text, beerXmlUnit, value))
        StoreNumber(record, rule.fieldId, VConvertUnit(beerXmlUnit, storedUnit, value));
}

void Apply(KData& record, const ImportRule& rule, const wxString& text) {
    const KField* field = FieldOf(record, rule.fieldId);
    // Ignored rules may name no real field, so they pass without one. For all other rules the
    // field is known to exist from here on, and the cases below dereference it.
    if (!field && rule.as != ImportAs::Ignored)
        return;
    switch (rule.as) {
    case ImportAs::Ignored:
        break;
    case ImportAs::Text:
        record.SetText(rule.fieldId, text);
        break;
    case ImportAs::Number: {
        double value = 0;
        if (KReadForeignNumber(rule.tag, text, field->storedUnit, value))
            StoreNumber(record, rule.fieldId, value);
        break;
    }
    case ImportAs::Kilograms:
        StoreQuantity(record, rule, text, UNIT_KG, UNIT_OZ);
        break;
    case ImportAs::Litres:
        StoreQuantity(record, rule, text, UNIT_L, UNIT_FL_OZ);
        break;
    case ImportAs::Celsius:
        StoreQuantity(record, rule, text, UNIT_C, UNIT_F);
        break;
    case ImportAs::Choice:
        // A negative index means that no choice matched, and the field then keeps its value.
        if (const int index = KReadForeignChoice(*field, rule.tag, text); index >= 0)
            record.SetInt(rule.fieldId, index);
        break;
    case ImportAs::Bool:
        record.SetInt(rule.fieldId, KReadForeignFlag(rule.tag, text));
        break;
    case ImportAs::Price: {
        double value = 0;
        // Dividing undoes the factor of the exchanged price: with a factor of 16, a price of 32 is
        // stored as 2.
        if (KReadForeignNumber(rule.tag, text, UNIT_NONE, value))
            StoreNumber(record, rule.fieldId, value / ExchangePriceFactor(*record.GetSchema()));
        break;
    }
    }
}

}  // namespace

bool ImportByRules(KData& record, wxString& tag, const wxString& text, const ImportRule* rules, size_t count) {
    tag.MakeLower();
    // The first rule with the tag wins, and the comparison is exact, so a rule written with
    // capitals would never match the lowered tag.
    for (size_t i = 0; i < count; ++i)
        if (tag == rules[i].tag) {
            Apply(record, rules[i], text);
            return true;
        }
    return false;
}

double ImportNumber(const wxString& text) { return VParseNumberEx(text, KFMT_XML); }
