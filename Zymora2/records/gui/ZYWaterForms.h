#pragma once

// The water forms: the editor page (7423) and the pick into a recipe or the
// water tool (7447).

class KSchema;

void RegisterWaterForms(KSchema& schema);
