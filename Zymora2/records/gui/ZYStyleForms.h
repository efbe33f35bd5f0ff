#pragma once

// The style forms: the style page (7428) with its range grids, and the pick
// into a recipe (7457).

class KSchema;

void RegisterStyleForms(KSchema& schema);
