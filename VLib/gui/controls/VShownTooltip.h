#pragma once

// Takes away a tooltip that shows: GTK keeps one up, even once its window has
// no tip any more, until the pointer moves.
void VHideShownTooltip();
