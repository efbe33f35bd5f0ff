#include "Zymora2/document/ZYOptionsTables.h"

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYEquip.h"

namespace {
constexpr int kEquipmentNameWidth = 280;
constexpr int kEditEquipmentCommand = 7462;  // the small button beside the name
}  // namespace

void DefineOptionsTables(KDb* optionsDb) {
    if (optionsDb->FindSchema(TABLE_OPTIONS_DIALOG))
        return;
    // The link needs its target first.
    DefineEquipmentTable(optionsDb);
    auto* opts = new KSchema(optionsDb, TABLE_OPTIONS_DIALOG, "Opts");
    // A working record of the dialog, never written to a file.
    opts->storedInFiles = false;
    opts->AddLink(OPTS_DEFAULT_EQUIPMENT, optionsDb->FindSchema(TABLE_EQUIPMENT), 0);
    opts->AddIndirect(OPTS_DEFAULT_EQUIPMENT_NAME, OPTS_DEFAULT_EQUIPMENT, EQUIP_NAME);
    opts->SetControlSize(OPTS_DEFAULT_EQUIPMENT_NAME, kEquipmentNameWidth, -1);
    opts->SetFieldButton(OPTS_DEFAULT_EQUIPMENT_NAME, kEditEquipmentCommand);
}
