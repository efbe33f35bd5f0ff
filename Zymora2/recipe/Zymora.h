#pragma once

#include "VLib/core/KObject.h"

class KData;

// The application's brewing formulas and field validators, as static
// operations; never instantiated.
//
// Units: weights in oz, volumes in US fl oz, temperatures in F; the formulas
// convert to kg, litres and C inside. Options read: OPT_GRAIN_DISPLACEMENT and
// OPT_GRAIN_SPECIFIC_HEAT.
//
// Validators have the status-icon signature (KIconFn): they set `messageId` to
// a resource id (MSG_VALID when there is nothing to say) and answer a
// ValidationStatus (Zymora2/common/ZYValidation.h). They never change the record.
class Zymora : public KObject {
public:
    Zymora() = delete;

    // --- validators -------------------------------------------------------
    // A double below -0.01 is an error; anything else is ok.
    static int CheckWeight(KData& record, int fieldId, int& messageId);
    static int CheckVolume(KData& record, int fieldId, int& messageId);
    // A double below 0 (not about zero) or above 100.01 is an error. Not a
    // double, or no record: a failed assertion and an error.
    static int CheckPercent(KData& record, int fieldId, int& messageId);
    // A double of 0 or below that is not about zero is an error.
    static int CheckColor(KData& record, int fieldId, int& messageId);
    // Errors at or below 0 F and above 220 F; warnings below 32 F and above 212.01 F.
    static int CheckTemperature(KData& record, int fieldId, int& messageId);
    // A period note (type 1) whose start date is after its end date is an error.
    static int CheckDateRange(KData& record, int fieldId, int& messageId);
    // A recipe figure against the minimum and maximum fields of the recipe's
    // style: inside ok, within a twentieth of (minimum + maximum) outside a
    // warning, further out an error. A carbonation above the range but below
    // 2.9 volumes is only a warning.
    static int CheckStyleRange(KData& recipe, int valueFieldId, int minFieldId, int maxFieldId, int& messageId);
    // The style range checks as validators of recipe figures.
    static int CheckStyleColor(KData& recipe, int fieldId, int& messageId);
    static int CheckStyleFg(KData& recipe, int fieldId, int& messageId);
    static int CheckStyleIbu(KData& recipe, int fieldId, int& messageId);
    static int CheckStyleAbv(KData& recipe, int fieldId, int& messageId);
    static int CheckStyleCarbonation(KData& recipe, int fieldId, int& messageId);

    // --- mash water -------------------------------------------------------
    // Volume (fl oz) that the grain takes up in the mash.
    static double GrainVolume(double grainWeight);
    // Temperature of the first infusion water; the target when `water` is exactly 0.
    static double StrikeTemp(double water, double targetTemp, double grainWeight, double grainTemp,
                             double tunWeight, double tunSpecificHeat, double tunVolume, double tunTemp);
    // Temperature of water added to a mash to raise it to the target; the
    // target when nothing is added.
    static double StepInfusionTemp(double addedWater, double targetTemp, double mashWater, double mashTemp,
                                   double grainWeight, double tunWeight, double tunSpecificHeat,
                                   double tunVolume);
    // Volume of mash (fl oz) to pull and boil to raise the rest to the target,
    // at most the whole mash and never below 0.
    static double DecoctionVolume(double targetTemp, double mashWater, double mashTemp, double grainWeight,
                                  double tunWeight, double tunSpecificHeat, double tunVolume, double boilTemp);
};
