#include "VLib/core/xml/VListHtml.h"

#include <algorithm>
#include <vector>

#include <wx/tokenzr.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/xml/KStream.h"

namespace {

// Mash steps keep the order of the mash.
constexpr int kMashStepTable = 7432;

// What a column needs on paper, in characters of the page's type.
struct ColumnNeed {
    int characters = 0;
    bool wraps = false;
};

// A text column wraps between its words, no narrower than its longest word
// and no wider than this unless its heading is; other values never wrap.
constexpr int kWrappedWidth = 24;
// Characters a column's padding and rule take.
constexpr int kColumnPadding = 2;
// The mean width of a character of the list's 9-point type, less a little
// that the web engine takes back by shrinking a crowded page.
constexpr double kCharacterPoints = 4.5;

int Length(const wxString& text) { return static_cast<int>(text.length()); }

int LongestWord(const wxString& text) {
    int longest = 0;
    for (const wxString& word : wxStringTokenize(text, " \t\r\n"))
        longest = std::max(longest, Length(word));
    return longest;
}

bool IsTextField(const KData& item, int fieldId) {
    const int type = item.GetFieldType(fieldId);
    const KField* field = item.GetSchema() ? item.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
    const bool choice = field && !field->choiceTexts.IsEmpty();
    return (type == KT_TEXT || type == KT_MEMO) && !choice;
}

std::vector<ColumnNeed> Needs(const KData& list, const VListColumns& columns) {
    const int count = columns.GetColumnCount();
    std::vector<ColumnNeed> needs(static_cast<size_t>(count));
    std::vector<int> longestText(static_cast<size_t>(count), 0);
    for (int column = 0; column < count; ++column) {
        wxString caption;
        columns.GetColumnLabel(column, caption);
        needs[static_cast<size_t>(column)].characters = Length(caption);
    }
    for (const int id : list.GetItemIds()) {
        const KData item(list.GetDb(), id);
        for (int column = 0; column < count; ++column) {
            ColumnNeed& need = needs[static_cast<size_t>(column)];
            const int fieldId = columns.GetFieldId(column);
            wxString text;
            item.FormatField(fieldId, text, KFMT_UNITS);
            if (IsTextField(item, fieldId)) {
                need.wraps = true;
                need.characters = std::max(need.characters, LongestWord(text));
                longestText[static_cast<size_t>(column)] =
                    std::max(longestText[static_cast<size_t>(column)], Length(text));
            } else {
                need.characters = std::max(need.characters, Length(text));
            }
        }
    }
    for (int column = 0; column < count; ++column) {
        ColumnNeed& need = needs[static_cast<size_t>(column)];
        if (need.wraps)
            need.characters =
                std::max(need.characters, std::min(longestText[static_cast<size_t>(column)], kWrappedWidth));
    }
    return needs;
}

int Total(const std::vector<ColumnNeed>& needs, const std::vector<bool>& kept) {
    int total = 0;
    for (size_t column = 0; column < needs.size(); ++column)
        if (kept[column])
            total += needs[column].characters + kColumnPadding;
    return total;
}

// A last row adding up the money columns (costs, the prices of shopping
// lines) in the currency they are shown in; empty when there is none.
wxString TotalsRow(const KData& list, const VListColumns& columns) {
    const int count = columns.GetColumnCount();
    std::vector<bool> money(static_cast<size_t>(count), false);
    std::vector<double> sums(static_cast<size_t>(count), 0);
    bool any = false;
    for (const int id : list.GetItemIds()) {
        const KData item(list.GetDb(), id);
        if (!item.IsValid() || item.IsList())
            continue;
        for (int column = 0; column < count; ++column) {
            const int fieldId = columns.GetFieldId(column);
            if (!item.IsCurrency(fieldId))
                continue;
            money[static_cast<size_t>(column)] = any = true;
            sums[static_cast<size_t>(column)] += item.GetDouble(fieldId);
        }
    }
    if (!any)
        return wxString();
    KStream escaper;
    wxString row = "<tr class=\"total\">";
    for (int column = 0; column < count; ++column) {
        wxString text;
        if (money[static_cast<size_t>(column)])
            VFormatCurrency(text, sums[static_cast<size_t>(column)]);
        else if (column == 0)
            text = VTranslate("Total");
        const bool right = columns.GetAlignment(column) == VListColumns::kAlignRight;
        row << (right ? "<td align=\"right\">" : "<td>") << escaper.EscapeText(text) << "</td>";
    }
    return row + "</tr>\n";
}

}  // namespace

int VListPageCharacters(double printableWidthPoints) {
    return std::max(0, static_cast<int>(printableWidthPoints / kCharacterPoints));
}

VListPageColumns VFitListColumns(const KData& list, const VListColumns& columns, int pageCharacters) {
    const std::vector<ColumnNeed> needs = Needs(list, columns);
    std::vector<bool> kept(needs.size(), true);
    // The last columns go first; the first, which names the row, stays.
    for (size_t column = needs.size(); column-- > 1 && Total(needs, kept) > pageCharacters;)
        kept[column] = false;
    VListPageColumns fitted;
    for (int column = 0; column < columns.GetColumnCount(); ++column) {
        wxString caption;
        columns.GetColumnLabel(column, caption);
        if (!kept[static_cast<size_t>(column)]) {
            fitted.leftOut.Add(caption);
            continue;
        }
        fitted.columns.AddColumn(columns.GetFieldId(column), columns.GetWidth(column) / VListColumns::kWidthUnit,
                                 columns.GetSortKey(column), caption);
        fitted.columns.SetAlignment(fitted.columns.GetColumnCount() - 1, columns.GetAlignment(column));
        fitted.wraps.push_back(needs[static_cast<size_t>(column)].wraps);
    }
    return fitted;
}

bool VWriteListAsHtml(const wxString& path, KData& list, const VListColumns& columns, const wxString& title,
                      int pageCharacters) {
    KStream out;
    if (!out.Open(path, KS_WRITE, KS_HTML))
        return false;
    // Sorted before the columns are fitted, by the columns on screen.
    if (list.GetInt(K_LIST_TYPE) != kMashStepTable)
        list.SortList(columns.GetSortKeys());
    const VListPageColumns fitted = VFitListColumns(list, columns, pageCharacters);
    out.WriteRaw("<html>\n<head>\n<title>");
    out.WriteEscaped(title);
    // The table spans the page; a row stays whole and the header row repeats
    // on every page. Values keep to one line; only text columns wrap, between
    // their words.
    wxString style =
        "table { width: 100%; border-collapse: collapse; } th { width: auto; } tr { page-break-inside: avoid; } "
        "thead { display: table-header-group; } th, td { padding: 1px 6px; white-space: nowrap; "
        "vertical-align: top; } body { font-size: 9pt; } tr.total td { font-weight: bold; "
        "border-top: 1px solid #808080; }";
    for (size_t column = 0; column < fitted.wraps.size(); ++column)
        if (fitted.wraps[column])
            style << wxString::Format(" td:nth-child(%zu) { white-space: normal; }", column + 1);
    out.WriteRaw("</title>\n<style type=\"text/css\">" + style + "</style>\n</head>\n<body>\n<center><h1>");
    out.WriteEscaped(title);
    out.WriteRaw("</h1>\n");
    if (!fitted.leftOut.IsEmpty()) {
        out.WriteRaw("<p>");
        wxString names;
        for (const wxString& name : fitted.leftOut)
            names << (names.empty() ? "" : ", ") << name;
        out.WriteEscaped(wxString::Format(VTranslate("Left out for want of room: %s"), names));
        out.WriteRaw("</p>\n");
    }
    KStream table;
    table.OpenString(KS_WRITE, KS_HTML);
    KData::WriteReportTable(table, list, wxString(), fitted.columns, false);
    wxString html = table.GetString();
    const size_t end = html.rfind("</table>");
    if (end != wxString::npos)
        html.insert(end, TotalsRow(list, fitted.columns));
    out.WriteRaw(html);
    out.WriteRaw("</center></body>\n</html>");
    const bool written = !out.HadWriteError();
    return out.Close() && written;
}
