#include "VLib/core/xml/VListHtml.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/xml/KStream.h"

namespace {

// Mash steps keep the order of the mash.
constexpr int kMashStepTable = 7432;

}  // namespace

bool VWriteListAsHtml(const wxString& path, KData& list, const VListColumns& columns, const wxString& title) {
    KStream out;
    if (!out.Open(path, KS_WRITE, KS_HTML))
        return false;
    out.WriteRaw("<html>\n<head>\n<title>");
    out.WriteEscaped(title);
    // Asks the engine to keep a row whole and repeat the header row on every
    // page (the printing splits the table itself where the engine does not),
    // and to size the columns by what they hold rather than by the screen's
    // shares, which wrap short values such as "5.00 gal" on paper.
    out.WriteRaw(
        "</title>\n<style type=\"text/css\">th { width: auto; } tr { page-break-inside: avoid; } "
        "thead { display: table-header-group; } th, td { padding: 1px 6px; }</style>\n</head>\n<body>\n<center><h1>");
    out.WriteEscaped(title);
    out.WriteRaw("</h1>\n");
    KData::WriteReportTable(out, list, wxString(), columns, list.GetInt(K_LIST_TYPE) != kMashStepTable);
    out.WriteRaw("</center></body>\n</html>");
    const bool written = !out.HadWriteError();
    return out.Close() && written;
}
