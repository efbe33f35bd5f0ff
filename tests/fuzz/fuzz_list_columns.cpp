// Fuzzes the reading of list-column layouts, as the column-layout file holds
// them. The first input byte says whether blocks carry sort keys. A block
// that reads completely must write back to text that reads back the same.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/core/xml/KStream.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

wxString Write(VListColumns& layout, bool withSortKeys) {
    KStream stream;
    stream.OpenString(KS_WRITE, KS_TEXT);
    Check(layout.Serialize(stream, withSortKeys));
    return stream.GetString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer toolkit;
    if (size == 0)
        return 0;
    const bool withSortKeys = (data[0] & 1) != 0;
    wxString text;
    for (size_t i = 1; i < size; ++i)
        text += wxUniChar(static_cast<unsigned>(data[i]));

    KStream in;
    in.OpenString(KS_READ, KS_TEXT, text);
    VListColumns layout;
    // A file holds many blocks; read until one breaks, as the layout reader does.
    while (layout.Serialize(in, withSortKeys)) {
        const wxString written = Write(layout, withSortKeys);
        KStream again;
        again.OpenString(KS_READ, KS_TEXT, written);
        VListColumns copy;
        Check(copy.Serialize(again, withSortKeys));
        Check(Write(copy, withSortKeys) == written);
        Check(copy.GetSortKeys() == layout.GetSortKeys());
    }
    return 0;
}
