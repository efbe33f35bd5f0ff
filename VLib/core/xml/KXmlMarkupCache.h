#pragma once

#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "VLib/core/xml/KStream.h"

class KSchema;

// The element markup of the schemas one writer meets, made once per schema
// rather than once per record and field: a table holds a great many of both.
class KXmlMarkupCache {
public:
    struct SchemaMarkup {
        KElementMarkup record;               // the schema's own element
        std::vector<KElementMarkup> fields;  // by the field's position in the schema
    };
    const SchemaMarkup& Of(const KSchema& schema);

    // A field's text as it is written, kept to reuse its capacity.
    wxString value;

private:
    std::unordered_map<const KSchema*, SchemaMarkup> bySchema_;
};
