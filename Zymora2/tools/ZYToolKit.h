#pragma once

// What the definers of the brewing tools share. A tool is a schema named
// "Tool." and its short name, whose id is also its command and its form; its
// inputs are stored fields, its results computed fields that follow every
// edit. Gravities are stored in SG, temperatures in F, volumes in fl oz and
// weights in oz, each shown in the unit of its display option.

#include <vector>

#include <wx/string.h>

#include "VLib/core/data/KTypes.h"
#include "Zymora2/common/ZYOptionIds.h"

class KDb;
class KSchema;

// The tool's schema in the database.
KSchema* NewToolSchema(KDb* db, int toolId, const char* shortName);
// The tool's form (of the tool's id): the fields its page exchanges and shows
// again after every edit, in order.
void SetToolForm(KSchema* schema, std::vector<int> fieldIds);

// Stored inputs with their units and validators.
void AddToolGravity(KSchema* schema, int id, double defaultValue);
// A temperature checked by `check` (Zymora::CheckTemperature, or
// CheckCalibrationTemp for a hydrometer's calibration).
void AddToolTemperature(KSchema* schema, int id, double defaultValue, KIconFn check);

// Computed results with their units and validators.
void AddComputedGravity(KSchema* schema, int id, KComputedDoubleFn compute);
void AddComputedTemperature(KSchema* schema, int id, KComputedDoubleFn compute);
void AddComputedPressure(KSchema* schema, int id, KComputedDoubleFn compute);
// A volume or weight shown in the unit of `displayUnitOption`.
void AddComputedVolume(KSchema* schema, int id, KComputedDoubleFn compute, int displayUnitOption = OPT_UNIT_VOLUME);
void AddComputedWeight(KSchema* schema, int id, KComputedDoubleFn compute, int displayUnitOption = OPT_UNIT_WEIGHT);
void AddComputedPercent(KSchema* schema, int id, KComputedDoubleFn compute, int decimals);
// A result with a units label of its own (none for a bare number); a result
// whose label follows an option rewrites it as it computes.
void AddComputedLabelled(KSchema* schema, int id, KComputedDoubleFn compute, const wxString& units, int decimals);
// A count or total without units, shown with `decimals`.
void AddComputedNumber(KSchema* schema, int id, KComputedDoubleFn compute, int decimals);
// A whole number of things, named by its resource.
void AddComputedCount(KSchema* schema, int id, KComputedIntFn compute);
