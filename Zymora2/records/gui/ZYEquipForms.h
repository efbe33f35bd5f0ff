#pragma once

// The equipment forms: the equipment page (7430), the three pages of the
// step-by-step set-up (9035 batch, 9036 boil, 9041 mash tun) that switch
// within one record view, and the pick into a recipe or the options (7458).
// The options database's Equipment table gets the same forms.

#include "Zymora2/records/gui/ZYPageKit.h"

class KSchema;

void RegisterEquipmentForms(KSchema& schema);

// The set-up commands: next and back between the pages, back to the
// equipment page, and the finish that commits the record.
enum EquipmentSetupCommand : int {
    CMD_EQUIPMENT_SETUP_BATCH = 9035,
    CMD_EQUIPMENT_SETUP_BOIL = 9036,
    CMD_EQUIPMENT_BACK_TO_BATCH = 9037,
    CMD_EQUIPMENT_BACK_TO_BOIL = 9040,
    CMD_EQUIPMENT_SETUP_TUN = 9041,
    CMD_EQUIPMENT_SETUP_DONE = 9043,
    CMD_EQUIPMENT_SETUP_FINISH = 7393,
};

// The form a set-up command shows; 0 for an id that switches to none.
int EquipmentSetupTarget(int commandId);

// The pre-boil volume follows the batch while it is calculated.
bool EquipmentBoilSizeReadOnly(const KData& equipment);
