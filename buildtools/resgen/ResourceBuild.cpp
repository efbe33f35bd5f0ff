/*
 * Makes a database record from each source row and gathers the problems on the way.
 * AddResourceRows creates the record, sets its RID and passes the cells one by one to SetCell,
 * which looks up option types with OptionTypeIndex. An error never stops the run, so all rows are
 * checked in one go.
 */
#include "buildtools/resgen/ResourceBuild.h"

#include <map>

#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/KResource.h"

namespace {

// The index of an option type given by its name or its number; -1 when it is neither.
int OptionTypeIndex(const KField& type, const wxString& text) {
    // Names are matched with their case and come before numbers. A number must be a valid index:
    // with four types, 0 to 3 are accepted.
    const int byName = type.choiceTexts.Index(text, true);
    if (byName != wxNOT_FOUND)
        return byName;
    long number = -1;
    if (text.ToLong(&number) && number >= 0 && number < static_cast<long>(type.choiceTexts.size()))
        return static_cast<int>(number);
    return -1;
}

// Fills `problem` when the cell is refused. AddResourceRows looks at that text and not at the
// result, so each failure must set it.
bool SetCell(KData& record, const KField& field, const wxString& text, wxString& problem) {
    if (field.id == K_RES_RID)
        return true;  // set from the row's checked id
    if (field.id == K_RES_TYPE) {
        const int index = OptionTypeIndex(field, text);
        if (index < 0) {
            problem = "\"" + text + "\" is no option type (" + wxJoin(field.choiceTexts, ',') + ")";
            return false;
        }
        record.SetInt(field.id, index);
        return true;
    }
    record.SetText(field.id, text);
    // Reading the text back shows whether the field cut it short. The limit in the message comes
    // from the field's size: 40 gives 40 / 4 - 1 = 9 characters.
    if (record.GetText(field.id) != text) {
        problem = wxString::Format("the %s is longer than its %d characters", field.name, field.size / 4 - 1);
        return false;
    }
    return true;
}

}  // namespace

bool AddResourceRows(KResource& resources, const std::vector<ResourceRow>& rows, wxArrayString& errors) {
    const size_t errorsBefore = errors.size();
    std::map<int, wxString> sourceOfId;
    for (const ResourceRow& row : rows) {
        // emplace keeps the first entry, so each later row with the same RID is reported against
        // the first one. The repeated row still gets its record.
        const auto first = sourceOfId.emplace(row.rid, row.source);
        if (!first.second)
            errors.Add(wxString::Format("%s: RID %d is taken by %s", row.source, row.rid, first.first->second));
        KData record = resources.NewResource(row.tableId);
        const KSchema& schema = *record.GetSchema();
        record.SetInt(K_RES_RID, row.rid);
        for (const auto& cell : row.cells) {
            // Null when this table lacks the column, even if the name is a known column of another
            // table.
            const KField* field = schema.FindFieldOrNull(ResourceColumnId(cell.first));
            wxString problem;
            if (!field)
                problem = "the " + schema.GetName() + " table has no column \"" + cell.first + "\"";
            else
                SetCell(record, *field, cell.second, problem);
            if (!problem.empty())
                errors.Add(row.source + ": " + problem);
        }
        // Catches only a missing Type cell; one that is there but wrong has been reported by
        // SetCell above.
        if (row.tableId == K_RES_OPTIONS && !row.cells.count("Type"))
            errors.Add(row.source + ": an option needs a Type");
    }
    return errors.size() == errorsBefore;
}
