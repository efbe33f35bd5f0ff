// The shown list as a comma-separated text that spreadsheets read.
#include "VLib/core/data/KData.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/document/commands/ZYFileCommands.h"

namespace {

// A quote inside a value is doubled, so that it cannot end the value early.
void WriteCell(KStream& out, wxString value) {
    value.Replace("\"", "\"\"");
    out.WriteEscaped("\"" + value + "\",");
}

}  // namespace

void WriteListReport(const VListColumns& columns, const KData& list, KStream& out) {
    const int columnCount = columns.GetColumnCount();
    for (int column = 0; column < columnCount; ++column) {
        wxString caption;
        columns.GetColumnLabel(column, caption);
        WriteCell(out, caption);
    }
    out.WriteEscaped("\n");
    const int count = list.GetItemCount();
    for (int index = 0; index < count; ++index) {
        const KData item(list.GetDb(), list.GetItem(index));
        for (int column = 0; column < columnCount; ++column) {
            wxString value;
            item.FormatField(columns.GetFieldId(column), value, 0);
            WriteCell(out, value);
        }
        out.WriteEscaped("\n");
    }
}
