#pragma once

// The notes forms: the note page (7391) and the folder-tree page (9107) on
// which the user picks a folder of the recipes table.

#include "Zymora2/records/gui/ZYPageKit.h"

class KSchema;

void RegisterNotesForms(KSchema& schema);

// A period has both dates, an event or a reminder only its end date, an
// undated note none.
FieldSwitches NoteDatesEnabled(const KData& note);

// The folder tree's window id on the folder-tree page.
constexpr int kFolderTreeId = 9106;
