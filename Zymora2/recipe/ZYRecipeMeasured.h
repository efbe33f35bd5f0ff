#pragma once

// What the brewer measured on brew day. A measured field holds zero, shown
// as an empty box, until something is measured; the figures that read it
// take the estimate meanwhile.

class KData;
class KSchema;

// Declares a measured gravity or volume (fl oz, shown per `displayUnitOption`),
// empty in a new recipe.
void AddMeasuredGravity(KSchema* schema, int id, int flags);
void AddMeasuredVolume(KSchema* schema, int id, int displayUnitOption, int flags);

bool IsMeasured(const KData& recipe, int measuredId);
// The measured value, or the estimate while nothing is measured.
double MeasuredOrEstimate(const KData& recipe, int measuredId, int estimateId);
