#pragma once

#include "VLib/core/data/KData.h"

class VView;

// The working copy of a record view as its form first showed it, kept
// beside the view until it goes. Showing a form may fill in what the stored
// record lacked (computed steps, the brew-day marks), so only this copy
// tells whether the brewer changed anything.

// Keeps a duplicate of the working copy, unless one is kept already;
// `renew` replaces it (after a save).
void VKeepBaseline(const VView* view, const KData& work, bool renew);
// The kept copy; invalid when none was taken.
KData VBaseline(const VView* view);
// Deletes the view's copy.
void VDropBaseline(const VView* view);
