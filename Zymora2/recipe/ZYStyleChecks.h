#pragma once

class KData;

// A recipe figure against the range its style gives, as validators of the
// recipe's fields (the status-icon signature, see ZymoraValidators.h).
namespace Zymora {

// The figure in field `valueFieldId` against the style fields `minFieldId` and
// `maxFieldId` of the recipe's linked style: inside ok, within a twentieth of
// (minimum + maximum) outside a warning, further out an error. A carbonation
// above the range but below 2.9 volumes is only a warning. Without a style both
// limits read 0.
int CheckStyleRange(KData& recipe, int valueFieldId, int minFieldId, int maxFieldId, int& messageId);
// The style range checks of the recipe's colour, OG, FG, IBU, ABV and carbonation.
int CheckStyleColor(KData& recipe, int fieldId, int& messageId);
int CheckStyleOg(KData& recipe, int fieldId, int& messageId);
int CheckStyleFg(KData& recipe, int fieldId, int& messageId);
int CheckStyleIbu(KData& recipe, int fieldId, int& messageId);
int CheckStyleAbv(KData& recipe, int fieldId, int& messageId);
int CheckStyleCarbonation(KData& recipe, int fieldId, int& messageId);

}  // namespace Zymora
