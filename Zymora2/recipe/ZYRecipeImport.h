#pragma once

#include <wx/string.h>

class KData;

// BeerXML RECIPE elements (the recipe schema's tag handler). Lower-cases the
// tag, then converts what BeerXML keeps in other units or forms: litres into
// the equipment's batch and boil sizes, C into the ageing and carbonation
// temperatures, the type's words, an m/d/Y date (today when it does not read
// as one), the forced-carbonation flag and the priming sugar's strength
// (carb_rate = 100 / equiv, so that an exported recipe reads back the same).
// Boil time, efficiency, the stage ages and the priming sugar's name are
// written into the linked profiles. FERMENTATION_STAGES sets the ageing
// profile's type and is passed on (answer false), like every tag it does not
// consume. Never fails: an unknown text leaves its field as it is.
bool ImportRecipeXmlField(KData& recipe, wxString& tag, const wxString& text);
