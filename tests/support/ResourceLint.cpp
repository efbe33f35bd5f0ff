/*
 * Checks the records of a resource file and returns each problem as a line of text, so an empty
 * array means that the check found nothing. The checks share no state and can run in any order;
 * they visit the tables through ForEach and name records through Describe. For the formats,
 * ReadFormatList first turns a text file into a map from string id to sample, which CheckFormats
 * then holds against the strings.
 */
#include "support/ResourceLint.h"

#include <functional>
#include <set>

#include <wx/textfile.h>

#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VTranslate.h"

namespace resourcelint {

namespace {

// The order matters to CheckIds: strings come first, so when a menu has the id of a string, the
// menu is reported.
const std::pair<int, const char*> kTables[] = {
    {K_RES_STRINGS, "string"}, {K_RES_FIELDS, "field"}, {K_RES_MENUS, "menu"}, {K_RES_OPTIONS, "option"}};

void ForEach(KResource& file, int tableId, const std::function<void(const KData&)>& check) {
    const KData list(&file, file.GetTableList(tableId));
    for (int i = 0; i < list.GetItemCount(); ++i)
        check(KData(&file, list.GetItem(i)));
}

wxString Describe(const KData& record, const char* kind) {
    return wxString::Format("%s %d \"%s\"", kind, record.GetInt(K_RES_RID), record.GetText(K_RES_NAME));
}

// Plain ASCII ranges, so the answer does not depend on the locale and a letter such as "ä" is
// refused.
bool IsSymbolStart(wxUniChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsSymbolPart(wxUniChar c) { return IsSymbolStart(c) || (c >= '0' && c <= '9'); }

bool IsSymbol(const wxString& name) {
    // The test for an empty name must come first, as name[0] needs a character.
    if (name.empty() || !IsSymbolStart(name[0]))
        return false;
    for (const wxUniChar c : name)
        if (!IsSymbolPart(c))
            return false;
    return true;
}

bool IsFieldTag(const wxString& name) {
    // Unlike a symbol, a field's name may be empty.
    if (name.empty())
        return true;
    if (!IsSymbolStart(name[0]) || name.EndsWith(" "))
        return false;
    // Dots and inner spaces are allowed here: "A.B C" passes, while "A " and "1A" were refused
    // above.
    for (const wxUniChar c : name)
        if (!IsSymbolPart(c) && c != '.' && c != ' ')
            return false;
    return true;
}

bool IsWholeNumber(const wxString& text) {
    long number = 0;
    // ToLong succeeds only if the whole text is a number: "12" passes, "12a" and "1.5" do not.
    return text.ToLong(&number);
}

bool IsNumber(const wxString& text) {
    double number = 0;
    // ToCDouble reads by the rules of the C locale, so "1.5" passes and "1,5" fails whatever the
    // user's locale is.
    return text.ToCDouble(&number);
}

}  // namespace

wxArrayString CheckIds(KResource& file) {
    wxArrayString problems;
    // One map for all four tables, so an id must be unique across the file and not just within its
    // table.
    std::map<int, wxString> owners;
    for (const auto& table : kTables)
        ForEach(file, table.first, [&](const KData& record) {
            const int resId = record.GetInt(K_RES_RID);
            const wxString what = Describe(record, table.second);
            if (resId <= 0) {
                problems.Add(what + ": the id must be above 0");
                // Leaves only the lambda, and the walk goes on with the next record. The bad id is
                // not entered, so two records with id 0 are not also reported as sharing it.
                return;
            }
            // When the id is already there, emplace keeps the old entry and returns it. Three
            // records with id 7 thus give two problems, both naming the first record.
            const auto first = owners.emplace(resId, what);
            if (!first.second)
                problems.Add(what + ": the id is taken by " + first.first->second);
        });
    return problems;
}

wxArrayString CheckNames(KResource& file) {
    wxArrayString problems;
    for (const auto& table : kTables) {
        const bool field = table.first == K_RES_FIELDS;
        // A new set for each table: a menu and an option may share a name, two menus may not.
        std::set<wxString> names;
        ForEach(file, table.first, [&](const KData& record) {
            const wxString name = record.GetText(K_RES_NAME);
            const wxString what = Describe(record, table.second);
            // A malformed name is reported once and never reaches the set, so two empty option
            // names are not called duplicates. Field names are checked for form only and may
            // repeat.
            if (field ? !IsFieldTag(name) : !IsSymbol(name))
                problems.Add(what + (field ? ": the name is no XML tag" : ": the name is no symbol"));
            else if (!field && !names.insert(name).second)
                problems.Add(what + ": another " + table.second + " has this name");
        });
    }
    return problems;
}

wxArrayString CheckOptions(KResource& file) {
    wxArrayString problems;
    ForEach(file, K_RES_OPTIONS, [&](const KData& record) {
        const wxString what = Describe(record, "option");
        const wxString value = record.GetText(K_RES_DEFAULT);
        switch (record.GetInt(K_RES_TYPE)) {
        case K_OPTION_STRING:
            break;
        case K_OPTION_INTEGER:
            // An empty default is accepted for whole numbers and, below, for doubles; only a text
            // that does not parse is a problem.
            if (!value.empty() && !IsWholeNumber(value))
                problems.Add(what + ": the default \"" + value + "\" is no whole number");
            break;
        case K_OPTION_DOUBLE:
            if (!value.empty() && !IsNumber(value))
                problems.Add(what + ": the default \"" + value + "\" is no number with \".\"");
            break;
        case K_OPTION_DATE:
            if (!value.empty())
                problems.Add(what + ": a date option's default is always 0; the text \"" + value + "\" says otherwise");
            break;
        default:
            problems.Add(what + wxString::Format(": %d is no option type", record.GetInt(K_RES_TYPE)));
        }
    });
    return problems;
}

wxArrayString CheckFormats(KResource& file, const std::map<int, wxString>& formats) {
    wxArrayString problems;
    std::map<int, wxString> values;
    ForEach(file, K_RES_STRINGS,
            [&](const KData& record) { values.emplace(record.GetInt(K_RES_RID), record.GetText(K_RES_VALUE)); });
    // The loop runs over the expected formats and not over the strings, so a string that the list
    // leaves out is not checked.
    for (const auto& format : formats) {
        auto found = values.find(format.first);
        if (found == values.end())
            problems.Add(wxString::Format("string %d: no such string", format.first));
        else if (!VSamePlaceholders(found->second, format.second))
            problems.Add(wxString::Format("string %d \"%s\": its callers pass the arguments of \"%s\"", format.first,
                                          found->second, format.second));
    }
    return problems;
}

std::map<int, wxString> ReadFormatList(const wxString& path, wxArrayString& errors) {
    std::map<int, wxString> formats;
    wxTextFile file;
    // The encoding is fixed to UTF-8, so the samples read the same under any system locale.
    if (!file.Open(path, wxConvUTF8)) {
        errors.Add(path + ": cannot be read");
        return formats;
    }
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        const wxString& line = file.GetLine(i);
        if (line.empty() || line.StartsWith("#"))
            continue;
        long resId = 0;
        // Without a tab BeforeFirst returns the whole line, so "12" alone would pass as an id; the
        // Contains test catches that. The emplace comes last, so only well-formed lines enter the
        // map, and a repeated id is reported while its first sample stays. Further tabs belong to
        // the sample.
        if (!line.BeforeFirst('\t').ToLong(&resId) || !line.Contains("\t") ||
            !formats.emplace(resId, line.AfterFirst('\t')).second)
            errors.Add(wxString::Format("%s:%zu: expected a new RID, a tab and a sample format", path, i + 1));
    }
    return formats;
}

}  // namespace resourcelint
