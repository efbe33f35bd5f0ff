#pragma once

// The Age table (7482): an ageing profile, how a beer is fermented and aged
// after the brew. One to three fermentation stages (primary, secondary,
// tertiary), each with its days and a start and an end temperature, then an
// ageing period with its own. A recipe links one profile; its temperature
// course over the days is drawn as a graph (BuildAgeGraph).

#include <wx/string.h>

#include "VLib/core/data/KArrays.h"

class KData;
class KDb;

enum AgeField : int {
    AGE_NAME = 7306,
    AGE_TYPE = 7307,  // AgeType: the number of fermentation stages minus one
    AGE_PRIMARY_DAYS = 7308,
    AGE_PRIMARY_TEMP = 7309,  // F, at the start of the stage
    AGE_SECONDARY_DAYS = 7310,
    AGE_SECONDARY_TEMP = 7311,
    AGE_TERTIARY_DAYS = 7312,
    AGE_TERTIARY_TEMP = 7313,
    AGE_AGEING_DAYS = 7314,
    AGE_AGEING_START_TEMP = 7315,
    AGE_AGEING_END_TEMP = 7316,
    AGE_NOTES = 7317,
    AGE_PRIMARY_END_TEMP = 8485,
    AGE_SECONDARY_END_TEMP = 8486,
    AGE_TERTIARY_END_TEMP = 8487,
    // Marker: the stage end temperatures are the user's own. Files written
    // before they existed lack it, and their end temperatures are taken from
    // the start temperatures once (UpgradeAgeEndTemps).
    AGE_END_TEMPS_SET = 8494,

    // Display aliases for report templates: the user's unit with its label.
    AGE_SHOWN_PRIMARY_TEMP = 8366,
    AGE_SHOWN_SECONDARY_TEMP = 8367,
    AGE_SHOWN_TERTIARY_TEMP = 8368,
    AGE_SHOWN_AGEING_START_TEMP = 8369,
    AGE_SHOWN_AGEING_END_TEMP = 8370,
    AGE_SHOWN_PRIMARY_END_TEMP = 8495,
    AGE_SHOWN_SECONDARY_END_TEMP = 8496,
    AGE_SHOWN_TERTIARY_END_TEMP = 8497,
};

enum AgeType : int {
    AGETYPE_PRIMARY = 0,
    AGETYPE_SECONDARY = 1,
    AGETYPE_TERTIARY = 2,
};

// A stage of a profile: its days and its two temperatures. The fermentation
// stages in order, then the ageing period.
struct AgeStage {
    int days;
    int startTemp;
    int endTemp;
};
constexpr AgeStage kFermentationStages[] = {
    {AGE_PRIMARY_DAYS, AGE_PRIMARY_TEMP, AGE_PRIMARY_END_TEMP},
    {AGE_SECONDARY_DAYS, AGE_SECONDARY_TEMP, AGE_SECONDARY_END_TEMP},
    {AGE_TERTIARY_DAYS, AGE_TERTIARY_TEMP, AGE_TERTIARY_END_TEMP},
};
constexpr AgeStage kAgeingPeriod = {AGE_AGEING_DAYS, AGE_AGEING_START_TEMP, AGE_AGEING_END_TEMP};

// The ageing profile page and the page a recipe picks its profile on.
constexpr int FORM_AGE_PROFILE = 7482;
constexpr int FORM_AGE_PICK = 7483;

void DefineAgeTable(KDb* db);

// After-load hook: a profile whose marker is not set gets each stage's end
// temperature from its start temperature, and the marker. The ageing
// period's end temperature keeps its value.
void UpgradeAgeEndTemps(KData& age);
// Before-save hook: sets the marker, so the end temperatures written survive.
void MarkAgeEndTemps(KData& age);

// The fermentation stages that apply: 1 to 3. A type above 2 counts as 2,
// one below 0 as 0.
int AgeStageCount(const KData& age);

// The temperature course of a profile, drawn joined in point order; the
// colour of a point colours the line that starts there. Each stage and the
// ageing period give a start and an end point; a stage starts on the day the
// one before it ended, so 4, 6 or 8 points.
struct AgeGraph {
    KArrayDouble days;          // x: days since the brew
    KArrayDouble temperatures;  // y: in the display unit of OPT_UNIT_TEMPERATURE
    KArrayColor colors;
    wxString dayUnits;
    wxString temperatureUnits;
    wxString title;

    // Tick steps of the axes, whatever the temperature unit.
    static constexpr double kDayTick = 30;
    static constexpr double kTemperatureTick = 25;
};

constexpr KColor kAgeLineColor = KRgb(170, 238, 255);

AgeGraph BuildAgeGraph(const KData& age);
