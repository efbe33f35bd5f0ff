/*
 * Writes a copy of the list's items to an in-memory XML stream; anything but a valid list gives an
 * empty string.
 */
#include "VLib/core/xml/KListSnapshot.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/xml/KStream.h"

wxString KListSnapshot(const KData& list) {
    if (!list.IsValid() || !list.IsList())
        return wxString();
    KStream out;
    out.OpenString(KS_WRITE, KS_XML);
    KData(list).WriteItemsXML(out, false);
    out.Close();
    return out.GetString();
}
