#include "Zymora2/document/ZYSchemas.h"

#include "VLib/core/KDb.h"

SchemaDefiners ApplicationSchemaDefiners() {
    SchemaDefiners definers;
    // One line per record unit, such as: definers.hops = DefineHopsTable;
    return definers;
}

void DefineSchemas(KDb* db, const SchemaDefiners& definers) {
    db->EnsureListSchema();
    std::vector<TableDefiner> order = {definers.addOns, definers.search};
    order.insert(order.end(), definers.tools.begin(), definers.tools.end());
    order.insert(order.end(), {definers.hops, definers.notes, definers.water, definers.grain, definers.misc,
                               definers.yeast, definers.style, definers.carbonation, definers.equipment,
                               definers.mashStep, definers.mash, definers.age, definers.recipe, definers.shop,
                               definers.archive});
    for (TableDefiner define : order)
        if (define)
            define(db);
}
