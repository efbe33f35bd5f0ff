// The document's writer of a record's sub-lists into reports and exports.
#include "Zymora2/document/exchange/ZYListStreams.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/exchange/ZYBeerXmlWrite.h"

void WriteListToStream(const ZYBeerXmlExport& beerXml, KStream& out, int captionId, KData& list) {
    if (!list.IsList() || list.GetItemCount() == 0)
        return;
    if (out.GetType() == KS_XML) {
        beerXml.Export(list, out, false);
        return;
    }
    const int table = list.GetInt(K_LIST_TYPE);
    const VListColumns* layout = list.GetDb()->FindColumns(table);
    if (!layout)
        return;
    const wxString caption = captionId != 0 ? VResourceText(captionId, K_RES_LABEL) : wxString();
    // Mash steps keep the order of their mash.
    KData::WriteReportTable(out, list, caption, *layout, table != TABLE_MASH_STEP);
}
