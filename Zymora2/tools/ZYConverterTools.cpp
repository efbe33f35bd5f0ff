/*
 * Defines five unit converter tools, each as one call to DefineConverter with a Converter holding
 * what differs between them. DefineConverter makes the tool's schema, gives it a single real
 * number, and adds every other unit as an alias of that number. No conversion factor appears here:
 * an alias only names its unit, and the schema has the stored unit to convert from.
 */
#include "Zymora2/tools/ZYConverterTools.h"

#include <vector>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/tools/ZYToolKit.h"

namespace {

// One more view of the stored number: the field that shows it and the unit it is shown in.
struct UnitAlias {
    int fieldId;
    int unit;
};

// A converter: its stored field (shown in its stored unit) and the aliases,
// in the order of its form.
struct Converter {
    // The five tools fill these members by position, so moving one means changing every tool.
    int toolId;
    const char* shortName;
    int storedField;
    // Counted in storedUnit, so the two must change together.
    double defaultValue;
    int unitKind;
    int storedUnit;
    KIconFn check;
    std::vector<UnitAlias> aliases;
};

void DefineConverter(KDb* db, const Converter& converter) {
    KSchema* schema = NewToolSchema(db, converter.toolId, converter.shortName);
    // The stored field comes first because its unit, its check and the aliases all refer to it by
    // id.
    schema->AddDoubleRes(converter.storedField, converter.defaultValue);
    schema->SetUnits(converter.storedField, converter.unitKind, converter.storedUnit, 0, 0);
    schema->SetIconCallback(converter.storedField, converter.check);
    // The form starts with the stored field and follows the alias list, so the list's order is the
    // layout.
    std::vector<int> form = {converter.storedField};
    for (const UnitAlias& alias : converter.aliases) {
        schema->AddAlias(alias.fieldId, GetResName(alias.fieldId), converter.storedField, 0, alias.unit);
        form.push_back(alias.fieldId);
    }
    SetToolForm(schema, form);
}

}  // namespace

void DefineTemperatureTool(KDb* db) {
    // At the default, 70 F is about 21.1 C or 294.3 K.
    DefineConverter(db, {TOOL_TEMPERATURE,
                         "Temperature",
                         CONV_TEMP_F,
                         70,
                         UNITCAT_TEMPERATURE,
                         UNIT_F,
                         Zymora::CheckTemperature,
                         {{CONV_TEMP_C, UNIT_C}, {CONV_TEMP_K, UNIT_K}}});
}

void DefineSpecificGravityTool(KDb* db) {
    // The default, 1.040, is about 10 Plato.
    DefineConverter(db, {TOOL_SPECIFIC_GRAVITY,
                         "SpecificGravity",
                         CONV_GRAVITY_SG,
                         1.04,
                         UNITCAT_GRAVITY,
                         UNIT_SG,
                         Zymora::CheckGravity,
                         {{CONV_GRAVITY_PLATO, UNIT_PLATO}}});
}

void DefinePressureTool(KDb* db) {
    // The default 12 psi is about 82.7 kPa, 0.83 bar or 0.82 atm.
    DefineConverter(db,
                    {TOOL_PRESSURE,
                     "Pressure",
                     CONV_PRESSURE_PSI,
                     12,
                     UNITCAT_PRESSURE,
                     UNIT_PSI,
                     Zymora::CheckPressure,
                     {{CONV_PRESSURE_KPA, UNIT_KPA}, {CONV_PRESSURE_BAR, UNIT_BAR}, {CONV_PRESSURE_ATM, UNIT_ATM}}});
}

void DefineWeightTool(KDb* db) {
    // The default 10 oz is 0.625 lb, or about 283.5 g.
    DefineConverter(db, {TOOL_WEIGHT,
                         "Weight",
                         CONV_WEIGHT_OZ,
                         10,
                         UNITCAT_WEIGHT,
                         UNIT_OZ,
                         Zymora::CheckWeight,
                         {{CONV_WEIGHT_LB, UNIT_LB}, {CONV_WEIGHT_G, UNIT_G}, {CONV_WEIGHT_KG, UNIT_KG}}});
}

void DefineVolumeTool(KDb* db) {
    // The US sizes run upwards, not by field id: 8, 12, 16, 22 and 32 fl oz, although the id of
    // the 22 oz bottle is higher than those around it. The default 32 fl oz is 4 cups, 2 pints or
    // 1 quart.
    DefineConverter(db, {TOOL_VOLUME,
                         "Volume",
                         CONV_VOLUME_FL_OZ,
                         32,
                         UNITCAT_VOLUME,
                         UNIT_FL_OZ,
                         Zymora::CheckVolume,
                         {{CONV_VOLUME_CUP, UNIT_CUP},
                          {CONV_VOLUME_BOTTLE_12OZ, UNIT_BOTTLE_12OZ},
                          {CONV_VOLUME_PT, UNIT_PT},
                          {CONV_VOLUME_BOTTLE_22OZ, UNIT_BOTTLE_22OZ},
                          {CONV_VOLUME_QT, UNIT_QT},
                          {CONV_VOLUME_GAL, UNIT_GAL},
                          {CONV_VOLUME_BARREL, UNIT_BARREL},
                          {CONV_VOLUME_ML, UNIT_ML},
                          {CONV_VOLUME_L, UNIT_L},
                          {CONV_VOLUME_IMP_OZ, UNIT_IMP_OZ},
                          {CONV_VOLUME_IMP_PT, UNIT_IMP_PT},
                          {CONV_VOLUME_IMP_QT, UNIT_IMP_QT},
                          {CONV_VOLUME_IMP_GAL, UNIT_IMP_GAL},
                          {CONV_VOLUME_IMP_BARREL, UNIT_IMP_BARREL}}});
}
