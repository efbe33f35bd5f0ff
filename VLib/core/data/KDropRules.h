#pragma once

class KCommand;
class KData;

// What a drop of a record drag would do at its target, decided before
// anything changes, so that a drop that changes nothing is neither offered
// nor submitted.
enum class KDropOutcome {
    Changes,     // the records go into another list
    NoTarget,    // no list under the pointer (an ordinary record's row)
    SameList,    // the list they are in already
    IntoItself,  // a folder onto itself or into one of its own folders
};

// Whether a list among the items is the target list or holds it at any depth.
bool KIsFolderInside(const KData& items, const KData& target);

// The outcome of the command's selection dropped on its target list.
KDropOutcome KDropOutcomeOf(const KCommand& command);
