#pragma once

#include <vector>

class KData;

// Records taken out of a list go back where they stood: folders and mash
// steps have an order the user made.

// Where each record stands in the list, in the order given; -1 for one that
// is not there.
std::vector<int> ItemPositions(const KData& list, const std::vector<int>& recordIds);

// Puts the records into the list at the positions ItemPositions gave before
// they were taken out, so that the list reads as it did then. Records without
// a position (or all of them, when the counts differ) are appended in order.
void InsertAtPositions(KData& list, const std::vector<int>& recordIds, const std::vector<int>& positions);
