/*
 * Describes the table of ageing profiles to the database and turns a profile into the points of
 * its temperature graph. DefineAgeTable builds the schema and installs two hooks that work through
 * a marker field: after loading, UpgradeAgeEndTemps fills in end temperatures where the marker is
 * unset, and before saving, MarkAgeEndTemps sets it. The upgrade and the graph both walk the stage
 * table kFermentationStages, so its order is the order in time. BuildAgeGraph passes the day on
 * from stage to stage and finishes with the ageing period.
 */
#include "Zymora2/records/ZYAge.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum AgeText : int {
    TEXT_NEW_PROFILE = 6767,
    TEXT_GRAPH_TITLE = 8140,
};

void AgeTip(KData& age, wxString& text) { BuildTipText(age, AGE_TYPE, AGE_NOTES, text); }

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(AGE_NAME, GetResText(TEXT_NEW_PROFILE));
    schema->SetControlSize(AGE_NAME, 280, -1);
    for (int temperature : {AGE_PRIMARY_TEMP, AGE_PRIMARY_END_TEMP, AGE_SECONDARY_TEMP, AGE_SECONDARY_END_TEMP,
                            AGE_TERTIARY_TEMP, AGE_AGEING_START_TEMP, AGE_TERTIARY_END_TEMP, AGE_AGEING_END_TEMP})
        AddTemperatureRes(schema, temperature, 65);
    // The default must stay 0: a profile read from a file without the marker is recognised by it,
    // and with a default of 1 its end temperatures would never be filled from the start
    // temperatures.
    schema->AddBool(AGE_END_TEMPS_SET, 0);
    // Days: the units label comes from the resources.
    schema->AddDoubleRes(AGE_PRIMARY_DAYS, 10);
    schema->AddDoubleRes(AGE_SECONDARY_DAYS, 10);
    schema->AddDoubleRes(AGE_TERTIARY_DAYS, 7);
    schema->AddDoubleRes(AGE_AGEING_DAYS, 7);
    // The position of a choice is the number stored, and AgeStageCount reads it as the stages
    // minus one. The three texts must therefore keep the order of AgeType; a new profile starts
    // with two stages.
    AddResChoice(schema, AGE_TYPE, {6768, 6769, 6770}, {}, AGETYPE_SECONDARY);
    schema->AddMemoRes(AGE_NOTES);
    schema->SetControlSize(AGE_NOTES, 400, 48);
}

void DeclareTemplateNames(KSchema* schema) {
    const struct {
        int id;
        const char* name;
        int source;
    } shown[] = {
        {AGE_SHOWN_PRIMARY_TEMP, "display_primary_temp", AGE_PRIMARY_TEMP},
        {AGE_SHOWN_SECONDARY_TEMP, "display_secondary_temp", AGE_SECONDARY_TEMP},
        {AGE_SHOWN_TERTIARY_TEMP, "display_tertiary_temp", AGE_TERTIARY_TEMP},
        {AGE_SHOWN_PRIMARY_END_TEMP, "display_primary_end_temp", AGE_PRIMARY_END_TEMP},
        {AGE_SHOWN_SECONDARY_END_TEMP, "display_secondary_end_temp", AGE_SECONDARY_END_TEMP},
        {AGE_SHOWN_TERTIARY_END_TEMP, "display_tertiary_end_temp", AGE_TERTIARY_END_TEMP},
        {AGE_SHOWN_AGEING_START_TEMP, "display_age_start_temp", AGE_AGEING_START_TEMP},
        {AGE_SHOWN_AGEING_END_TEMP, "display_age_end_temp", AGE_AGEING_END_TEMP},
    };
    // An alias has an id of its own but no value of its own: it shows its source field, with
    // KF_UNITS adding the units.
    for (const auto& alias : shown)
        schema->AddAlias(alias.id, alias.name, alias.source, KF_UNITS, 0);
    // Plain names of the stored fields. Here "age" means the days of the ageing period, not the
    // profile as a whole.
    AddFieldNames(schema, {{"name", AGE_NAME},
                           {"primary_temp", AGE_PRIMARY_TEMP},
                           {"primary_end_temp", AGE_PRIMARY_END_TEMP},
                           {"secondary_temp", AGE_SECONDARY_TEMP},
                           {"secondary_end_temp", AGE_SECONDARY_END_TEMP},
                           {"tertiary_temp", AGE_TERTIARY_TEMP},
                           {"age_start_temp", AGE_AGEING_START_TEMP},
                           {"tertiary_end_temp", AGE_TERTIARY_END_TEMP},
                           {"age_end_temp", AGE_AGEING_END_TEMP},
                           {"end_temps_set", AGE_END_TEMPS_SET},
                           {"primary_age", AGE_PRIMARY_DAYS},
                           {"secondary_age", AGE_SECONDARY_DAYS},
                           {"tertiary_age", AGE_TERTIARY_DAYS},
                           {"age", AGE_AGEING_DAYS},
                           {"type", AGE_TYPE},
                           {"notes", AGE_NOTES}});
}

// The three arrays are parallel, one entry per point, so points should be added only through here
// to keep them the same length.
void AddPoint(AgeGraph& graph, double day, double temperature) {
    graph.days.push_back(day);
    graph.temperatures.push_back(temperature);
    graph.colors.push_back(kAgeLineColor);
}

// The stage's two points from `day` on; answers the day it ends.
double AddStage(AgeGraph& graph, const KData& age, const AgeStage& stage, double day) {
    // Temperatures are read in the display unit, to agree with the axis label that BuildAgeGraph
    // fetches; the days are read as stored.
    AddPoint(graph, day, age.GetDisplayDouble(stage.startTemp));
    day += age.GetDouble(stage.days);
    AddPoint(graph, day, age.GetDisplayDouble(stage.endTemp));
    return day;
}

}  // namespace

void DefineAgeTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_AGE, "Age");
    schema->iconId = TABLE_AGE;
    // The two hooks belong together: the upgrade relies on the marker that the save hook writes,
    // so neither can be dropped alone.
    schema->afterLoad = UpgradeAgeEndTemps;
    schema->beforeSave = MarkAgeEndTemps;
    SetMatchKey(schema,
                {{AGE_NAME, 256000},
                 {AGE_TYPE, 128000},
                 {AGE_PRIMARY_DAYS, 64000},
                 {AGE_PRIMARY_TEMP, 32000},
                 {AGE_SECONDARY_DAYS, 16000},
                 {AGE_SECONDARY_TEMP, 8000},
                 {AGE_TERTIARY_DAYS, 2000},
                 {AGE_TERTIARY_TEMP, 1000},
                 {AGE_AGEING_DAYS, 1000},
                 {AGE_AGEING_START_TEMP, 1000},
                 {AGE_AGEING_END_TEMP, 1000},
                 {AGE_PRIMARY_END_TEMP, 1000},
                 {AGE_SECONDARY_END_TEMP, 1000},
                 {AGE_TERTIARY_END_TEMP, 1000}},
                480000);
    // The closing 0 ends the list and has to stay last when a column is added.
    const int columns[] = {AGE_NAME,
                           AGE_TYPE,
                           AGE_PRIMARY_DAYS,
                           AGE_PRIMARY_TEMP,
                           AGE_SECONDARY_DAYS,
                           AGE_SECONDARY_TEMP,
                           AGE_TERTIARY_DAYS,
                           AGE_TERTIARY_TEMP,
                           AGE_AGEING_DAYS,
                           AGE_AGEING_START_TEMP,
                           AGE_AGEING_END_TEMP,
                           AGE_PRIMARY_END_TEMP,
                           AGE_SECONDARY_END_TEMP,
                           AGE_TERTIARY_END_TEMP,
                           AGE_NOTES,
                           0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    AddTipTextField(schema, AgeTip);
    AddForms(schema, {FORM_AGE_PROFILE, FORM_AGE_PICK},
             {AGE_NAME, AGE_TYPE, AGE_PRIMARY_DAYS, AGE_PRIMARY_TEMP, AGE_SECONDARY_DAYS, AGE_SECONDARY_TEMP,
              AGE_TERTIARY_DAYS, AGE_TERTIARY_TEMP, AGE_AGEING_DAYS, AGE_AGEING_START_TEMP, AGE_AGEING_END_TEMP,
              AGE_PRIMARY_END_TEMP, AGE_SECONDARY_END_TEMP, AGE_TERTIARY_END_TEMP, AGE_END_TEMPS_SET, COL_TIP_TEXT,
              AGE_NOTES});
    // Both shared columns lead to the profile's name, since it has no separate long name.
    schema->AddFieldId(COL_ING_NAME, AGE_NAME);
    schema->AddFieldId(COL_LONG_NAME, AGE_NAME);
    DeclareTemplateNames(schema);
}

void UpgradeAgeEndTemps(KData& age) {
    // A set marker means the end temperatures are to be kept, so the copying below happens at most
    // once for a profile.
    if (age.GetInt(AGE_END_TEMPS_SET) != 0)
        return;
    age.SetInt(AGE_END_TEMPS_SET, 1);
    // A primary stage that starts at 65 F also ends at 65 F, which draws as a level line. All
    // three stages are filled, even those the profile's type leaves out, so a later change of type
    // finds sensible values.
    for (const AgeStage& stage : kFermentationStages)
        age.SetDouble(stage.endTemp, age.GetDouble(stage.startTemp));
}

// Without this, a profile saved with the marker still 0 would have its end temperatures
// overwritten by the start temperatures at the next load.
void MarkAgeEndTemps(KData& age) { age.SetInt(AGE_END_TEMPS_SET, 1); }

// Clamping before adding 1 keeps the count within the three entries of kFermentationStages, which
// BuildAgeGraph indexes with it: a stored 5 gives 3 and -1 gives 1.
int AgeStageCount(const KData& age) { return std::clamp(age.GetInt(AGE_TYPE), 0, 2) + 1; }

// With two stages of 4 and 10 days and 30 days of ageing, the points lie on days 0, 4, 4, 14, 14
// and 44. The repeated days let the temperature jump where one stage hands over to the next.
AgeGraph BuildAgeGraph(const KData& age) {
    AgeGraph graph;
    // One day field and one temperature field stand for all of them, as each axis has a single
    // label.
    age.GetUnitsLabel(AGE_PRIMARY_DAYS, graph.dayUnits);
    age.GetUnitsLabel(AGE_PRIMARY_TEMP, graph.temperatureUnits);
    graph.title = GetResText(TEXT_GRAPH_TITLE);
    double day = 0;
    for (int stage = 0; stage < AgeStageCount(age); ++stage)
        day = AddStage(graph, age, kFermentationStages[stage], day);
    // Added whatever the type, so even a profile with one stage gets four points.
    AddStage(graph, age, kAgeingPeriod, day);
    return graph;
}
