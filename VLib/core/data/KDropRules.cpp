/*
 * Works out what a drop would do from the command's databases and ids, changing nothing.
 * KDropOutcomeOf rules out a missing target first, then the same list, then a folder landing in
 * itself, for which KIsFolderInside searches down through the selection's folders.
 */
#include "VLib/core/data/KDropRules.h"

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"

namespace {

bool IsListRecord(const KData& record) { return record.IsValid() && record.IsList(); }

}  // namespace

bool KIsFolderInside(const KData& items, const KData& target) {
    if (!IsListRecord(items) || !target.IsValid())
        return false;
    for (int id : items.GetItemIds()) {
        const KData item(items.GetDb(), id);
        if (!IsListRecord(item))
            continue;
        if (id == target.GetId() || KIsFolderInside(item, target))
            return true;
    }
    return false;
}

KDropOutcome KDropOutcomeOf(const KCommand& command) {
    if (!command.m_target_db || command.m_target_list_id == 0)
        return KDropOutcome::NoTarget;
    const KData target(command.m_target_db, command.m_target_list_id);
    if (!IsListRecord(target))
        return KDropOutcome::NoTarget;
    // Ids count only within one database, so equal ids in two databases are different lists.
    if (command.m_db == command.m_target_db && command.m_source_list_id == command.m_target_list_id)
        return KDropOutcome::SameList;
    // A folder dragged by itself (from a tree) is the command's record.
    if (command.m_db == command.m_target_db &&
        (command.m_record_id == command.m_target_list_id ||
         KIsFolderInside(KData(command.m_db, command.m_selection_list_id), target)))
        return KDropOutcome::IntoItself;
    return KDropOutcome::Changes;
}
