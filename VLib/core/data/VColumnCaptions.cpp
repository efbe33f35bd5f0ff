#include "VLib/core/data/VColumnCaptions.h"

#include <algorithm>
#include <set>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/text/KFieldUnits.h"

namespace {

wxString ColumnName(int fieldId) { return VResourceText(fieldId, K_RES_COLUMN_NAME); }

// The field of a column: the schema's own, else, for a list of records of
// another table (search results, the inventory), that of the table that has it.
const KField* FieldOf(const KSchema& schema, int id) {
    if (const KField* field = schema.FindFieldOrNull(id))
        return field;
    if (!schema.GetDb())
        return nullptr;
    for (const KSchema* other : schema.GetDb()->GetSchemas())
        if (const KField* field = other->FindFieldOrNull(id))
            return field;
    return nullptr;
}

// What sets a field apart from others of its column name: its units label,
// else the kind of value it holds.
wxString Qualifier(const KField& field) {
    wxString units;
    // Units that another field of each record names differ from record to record.
    if (KFieldUnitsLabel(field, units) && !units.empty())
        return units;
    if (field.type == KT_DATE)
        return VTranslate("date");
    if (field.type == KT_TEXT || field.type == KT_MEMO)
        return VTranslate("text");
    if (field.Has(KF_BOOL))
        return VTranslate("yes or no");
    if (field.Has(KF_CHOICE))
        return VTranslate("choice");
    return VTranslate("number");
}

bool HasFixedUnit(const KField& field) {
    return field.type == KT_DOUBLE && field.displayUnitOptionId == 0 && field.fixedDisplayUnit > 0;
}

struct Caption {
    wxString name;
    wxString qualifier;
    wxString Text() const { return name + " (" + qualifier + ")"; }
};

// Whether another of the fields shows the same text.
bool Shared(const std::map<int, Caption>& captions, int id) {
    for (const auto& [other, caption] : captions)
        if (other != id && caption.Text() == captions.at(id).Text())
            return true;
    return false;
}

// Names fields of one column name apart: by unit or kind; where that is the
// same, by their labels, when those differ; and where a field held to one
// unit stands beside one showing the user's unit, which is that unit too,
// the first says that its unit is always the same.
std::map<int, Caption> TellApart(const KSchema& schema, const std::set<int>& ids) {
    std::map<int, Caption> captions;
    for (int id : ids)
        captions[id] = {ColumnName(id), Qualifier(*FieldOf(schema, id))};

    std::map<int, wxString> labels;
    for (int id : ids)
        if (Shared(captions, id))
            labels[id] = VResourceText(id, K_RES_LABEL);
    for (const auto& entry : labels) {
        const bool alone = std::none_of(labels.begin(), labels.end(), [&entry](const auto& other) {
            return other.first != entry.first && other.second.CmpNoCase(entry.second) == 0;
        });
        if (!entry.second.empty() && alone)
            captions[entry.first].name = entry.second;
    }

    std::set<int> fixed;
    for (int id : ids)
        if (Shared(captions, id) && HasFixedUnit(*FieldOf(schema, id)))
            fixed.insert(id);
    for (int id : fixed)
        captions[id].qualifier = wxString::Format(VTranslate("always %s"), captions[id].qualifier);
    return captions;
}

}  // namespace

std::map<int, wxString> VColumnCaptions(const KSchema& schema, const std::vector<int>& fieldIds) {
    std::map<wxString, std::set<int>> byName;
    std::map<int, wxString> captions;
    for (int id : fieldIds) {
        captions[id] = ColumnName(id);
        if (!captions[id].empty() && FieldOf(schema, id))
            byName[captions[id].Lower()].insert(id);
    }
    for (const auto& [name, ids] : byName)
        if (ids.size() > 1)
            for (const auto& [id, caption] : TellApart(schema, ids))
                captions[id] = caption.Text();
    return captions;
}
