/*
 * Turns the recipe's mash, steep and boil stages into HTML step lists that follow the brew-day
 * stopwatch. Step times are whole minutes from the start of the timer and are compared with the
 * reading in seconds, which decides colour, emphasis and whether a line is still listed. Along the
 * way a build notes in StepReading whether a step starts at this very reading, and writes the next
 * start into the recipe, so building a list changes the recipe. The alarm call comes last, when
 * the starts have been noted.
 */
#include "Zymora2/recipe/ZYBrewDaySteps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/recipe/ZYBrewDayAlarm.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeStages.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum BrewDayTextId : int {
    TEXT_MASH_STEP_LINE = 8825,
    TEXT_FIRST_WORT_HEADER = 8826,
};

constexpr const char* kGrey = "#808080";
constexpr const char* kBlue = "#0000ff";
constexpr const char* kMashBlue = "#0000FF";
constexpr const char* kBlack = "#000000";
// A step stays highlighted this long after its start, and listed (grey) this long.
constexpr long kJustStartedSeconds = 180;
constexpr long kListedSeconds = 300;

// Minutes truncated toward zero and held to a range whose seconds fit an
// int, so that no time a file brings in is cast out of range.
int WholeMinutes(double minutes) {
    // 1e7 minutes are 6e8 seconds, well under the int limit of about 2.1e9. NaN is caught first
    // because clamp would let it through to the cast.
    constexpr double kMostMinutes = 1.0e7;
    if (std::isnan(minutes))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(minutes, -kMostMinutes, kMostMinutes)));
}

wxString Escaped(const wxString& text) {
    KStream escaper;
    return escaper.EscapeText(text);
}

wxString FieldWithUnits(const KData& record, int fieldId) {
    wxString text;
    record.FormatField(fieldId, text, KFMT_UNITS);
    return Escaped(text);
}

// The line goes in as markup, so record texts must be escaped before they get here.
wxString Coloured(const char* colour, const wxString& line) {
    return wxString::Format("<font color='%s'>%s</font>", colour, line);
}

// The start of the step due next: the first minute past the reading.
class NextStepMark {
public:
    NextStepMark(KData& recipe, int fieldId, long elapsed) : recipe_(recipe), fieldId_(fieldId), elapsed_(elapsed) {}
    // The first minute past the reading wins, not the smallest, so steps must be marked in rising
    // order. At 600 seconds, minute 10 is passed over and minute 15 stores 900. When no minute
    // qualifies, the recipe's field keeps its old value.
    void Mark(int minute) {
        const long start = minute * 60L;
        if (marked_ || start <= elapsed_)
            return;
        recipe_.SetInt(fieldId_, static_cast<int>(start));
        marked_ = true;
    }

private:
    KData& recipe_;
    int fieldId_;
    long elapsed_;
    bool marked_ = false;
};

// Items grouped under one header per addition minute; an item whose minute
// is not later than the open group's joins it.
class AdditionGroups {
public:
    AdditionGroups(wxString& out, StepReading& reading, const char* header)
        : out_(out), reading_(reading), header_(header) {}
    // Items at minutes 0, 0 and 45 make two lists: the third closes the first list and opens its
    // own.
    void Add(const KData& item, int minute) {
        if (open_ && minute > minute_)
            Close();
        if (!open_) {
            text_ = wxString::Format(header_, FormatStepTime(minute));
            open_ = true;
        }
        FormatIngredientItem(item, text_);
        minute_ = minute;
    }
    // Must be called after the last Add, or the final group never reaches the output; without an
    // open group it does nothing.
    void Close() {
        if (!open_)
            return;
        FormatStepLine(out_, text_ + "</ul>", minute_, reading_);
        open_ = false;
    }

private:
    wxString& out_;
    StepReading& reading_;
    const char* header_;
    wxString text_;
    bool open_ = false;
    int minute_ = 0;
};

// Only an exact match counts, and a start at 0 does not, so a stopwatch at zero stays silent.
void NoteStart(StepReading& reading, long start) {
    if (start == reading.elapsed && reading.elapsed > 0)
        reading.stepStarts = true;
}

// The step starts of a mash in seconds: 0, then each step's start after the
// ramp and the rest of the one before, in whole minutes.
std::vector<long> MashStepStarts(const std::vector<KData>& steps) {
    // One entry more than there are steps: the last is the end of the mash, and an empty mash
    // gives just 0. Ramp 2 and step 60, then ramp 10 and step 10, give 0, 62 and 82 minutes,
    // stored as 0, 3720 and 4920 seconds.
    std::vector<long> starts{0};
    for (const KData& step : steps) {
        const double minutes =
            starts.back() / 60.0 + step.GetDouble(MASHSTEP_RAMP_TIME) + step.GetDouble(MASHSTEP_STEP_TIME) + 0.5;
        starts.push_back(WholeMinutes(minutes) * 60L);
    }
    return starts;
}

wxString MashStepLine(const KData& step, long start) {
    wxString name;
    step.FormatField(MASHSTEP_NAME, name, 0);
    wxString description;
    step.FormatField(MASHSTEP_DESCRIPTION, description, 0);
    return wxString::Format(GetResText(TEXT_MASH_STEP_LINE), FormatStepTime(static_cast<int>(start / 60)),
                            Escaped(name), FieldWithUnits(step, MASHSTEP_RAMP_TIME),
                            FieldWithUnits(step, MASHSTEP_STEP_TEMP), FieldWithUnits(step, MASHSTEP_STEP_TIME),
                            Escaped(description));
}

void AppendBoilAdditions(KData& recipe, wxString& out, StepReading& reading, NextStepMark& next) {
    const double boilMinutes = recipe.GetDouble(RECIPE_BOIL_TIME);
    AdditionGroups groups(out, reading, "%s - Add Ingredients<ul>");
    for (const KData& item : TakeStageItems(recipe, RECIPE_STAGE_BOIL)) {
        // A 15-minute addition in a 60-minute boil goes in at 45. Truncation toward zero also
        // forgives a small excess: 61 minutes gives -0.5, which becomes 0 without an error, while
        // 75 gives -14.
        int minute = WholeMinutes(boilMinutes - item.GetDouble(COL_BOIL_TIME) + 0.5);
        next.Mark(minute);
        if (minute < 0) {
            out += wxString::Format(
                "<font color='#ff0000'>Error: Ingredient '%s' has boil time longer than recipe boil time</font><br>",
                Escaped(item.GetText(COL_ING_NAME)));
            // After the error line the item is still listed, at the start of the boil.
            minute = 0;
        }
        groups.Add(item, minute);
    }
    groups.Close();
}

// The aroma hops go in after the boil: the longest steep at its end, each
// shorter one that much later; the steep phase ends after the longest.
void AppendAromaHops(KData& recipe, wxString& out, StepReading& reading, NextStepMark& next, int boilEnd) {
    std::vector<KData> hops = TakeStageItems(recipe, RECIPE_STAGE_STEEP_HOPS);
    if (hops.empty())
        return;
    // Longest first makes the addition minutes rise, as the groups and the next-step mark need;
    // hops of equal time keep their order.
    std::stable_sort(hops.begin(), hops.end(), [](const KData& a, const KData& b) {
        return a.GetDouble(COL_BOIL_TIME) > b.GetDouble(COL_BOIL_TIME);
    });
    int longest = 0;
    for (const KData& hop : hops)
        longest = std::max(longest, WholeMinutes(hop.GetDouble(COL_BOIL_TIME) + 0.4));
    // With a 60-minute boil and hops of 20 and 5 minutes this is 80: the hops go in at 60 and 75,
    // and the phase ends at 80.
    const double steepStart = recipe.GetDouble(RECIPE_BOIL_TIME) + longest;
    AdditionGroups groups(out, reading, "%s - Steep Aroma Hops<ul>");
    for (const KData& hop : hops) {
        const int minute = WholeMinutes(steepStart - hop.GetDouble(COL_BOIL_TIME) + 0.5);
        NoteStart(reading, minute * 60L);
        next.Mark(minute);
        groups.Add(hop, minute);
    }
    groups.Close();
    const int steepEnd = longest + boilEnd;
    FormatStepLine(out, wxString::Format("%s - End of Steep/Aroma Phase<br>", FormatStepTime(steepEnd)), steepEnd,
                   reading);
    next.Mark(steepEnd);
}

}  // namespace

// 59 gives "59 min", 60 gives "1:00 hour" and 95 gives "1:35 hours".
wxString FormatStepTime(int minutes) {
    if (minutes < 60)
        return wxString::Format("%d min", minutes);
    if (minutes == 60)
        return wxString::Format("%d:%02d hour", 1, 0);
    return wxString::Format("%d:%02d hours", minutes / 60, minutes % 60);
}

// For a step at minute 10 (600 seconds) the line is black up to 419, blue from 420, bold blue from
// 600, grey from 781 and gone from 901. The text is added as it is, with no line break of its own.
void FormatStepLine(wxString& out, const wxString& line, int minute, StepReading& reading) {
    const long start = minute * 60L;
    const long elapsed = reading.elapsed;
    NoteStart(reading, start);
    if (start + kListedSeconds < elapsed)
        return;
    if (start + kJustStartedSeconds < elapsed)
        out += Coloured(kGrey, line);
    else if (elapsed >= start)
        out += Coloured(kBlue, "<b>" + line + "</b>");
    else if (elapsed + kJustStartedSeconds >= start)
        out += Coloured(kBlue, line);
    else
        out += Coloured(kBlack, line);
}

// Appends to the text, so that several items build up one list; the surrounding list is opened and
// closed by the caller.
void FormatIngredientItem(const KData& item, wxString& text) {
    // The type is a choice for fermentables and misc items: its text, not its stored number.
    wxString type;
    item.FormatField(COL_ING_TYPE, type, 0);
    text += wxString::Format("<li>%s - %s - [%s]</li>", FieldWithUnits(item, COL_AMOUNT),
                             Escaped(item.GetText(COL_LONG_NAME)), Escaped(type));
}

void BuildMashStepsHtml(KData& recipe, wxString& out) {
    out.clear();
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT) {
        BuildSteepStepsHtml(recipe, out);
        return;
    }
    StepReading reading{recipe.GetInt(RECIPE_MASH_TIMER)};
    const long elapsed = reading.elapsed;
    const std::vector<KData> steps = ListRecords(KData(recipe.GetDb(), recipe.GetInt(RECIPE_MASH_STEP_LIST)));
    const std::vector<long> starts = MashStepStarts(steps);
    // With starts 0, 3720 and 4920 at reading 100, the first step is bold, the second blue and
    // stored as the next start, the third black.
    bool marked = false;
    long markedStart = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const long start = starts[i];
        if (start + kListedSeconds < elapsed)
            continue;
        wxString line = MashStepLine(steps[i], start);
        const char* colour = kBlack;
        if (start + kJustStartedSeconds < elapsed) {
            colour = kGrey;
        } else if (start > elapsed) {
            // Only the first coming step (and any starting with it) is blue, however far off.
            if (!marked || start == markedStart) {
                colour = kMashBlue;
                marked = true;
                markedStart = start;
                recipe.SetInt(RECIPE_MASH_NEXT_STEP_TIME, static_cast<int>(start));
            }
        } else {
            NoteStart(reading, start);
            colour = kMashBlue;
            line = "<b>" + line + "</b>";
        }
        out += Coloured(colour, line) + "<br>";
    }
    const long end = starts.back();
    // With no step still to come, the next start is the end of the mash, even when that has
    // passed.
    if (!marked)
        recipe.SetInt(RECIPE_MASH_NEXT_STEP_TIME, static_cast<int>(end));
    NoteStart(reading, end);
    const wxString done = wxString::Format("%s - Mash Complete<br>", FormatStepTime(static_cast<int>(end / 60)));
    out += elapsed >= end ? "<b>" + Coloured(kBlue, done) + "</b>" : done;
    SoundStepAlarmOnce(recipe, RECIPE_MASH_STEPS_HTML, elapsed, reading.stepStarts);
}

void BuildSteepStepsHtml(KData& recipe, wxString& out) {
    out.clear();
    // The steep runs on the mash timer and reports under the mash list's field, since it takes
    // that list's place.
    StepReading reading{recipe.GetInt(RECIPE_MASH_TIMER)};
    const std::vector<KData> grains = TakeStageItems(recipe, RECIPE_STAGE_STEEP);
    if (grains.empty()) {
        FormatStepLine(out, "No grains to mash or steep<br>", 0, reading);
    } else {
        const double fahrenheit = recipe.GetDouble(RECIPE_GRAIN_STEEP_TEMP);
        const int minutes = WholeMinutes(recipe.GetInt(RECIPE_GRAIN_STEEP_TIME));
        // The user's decimal mark, never the C library's.
        wxString inF, inC;
        VFormatNumber(inF, 1, 0, fahrenheit);
        VFormatNumber(inC, 1, 0, VConvertTemperature(UNIT_F, UNIT_C, fahrenheit));
        wxString line = wxString::Format("0 min - Steep grains for %d min at %s F (%s C)<ul>", minutes, inF, inC);
        for (const KData& grain : grains)
            FormatIngredientItem(grain, line);
        FormatStepLine(out, line + "</ul>", 0, reading);
        // Set whatever the reading: removing the grains is the one step after the start. A
        // 30-minute steep stores 1800.
        recipe.SetInt(RECIPE_MASH_NEXT_STEP_TIME, minutes * 60);
        FormatStepLine(out, wxString::Format("%d min - End of steeping - remove grains and begin boil<br>", minutes),
                       minutes, reading);
    }
    SoundStepAlarmOnce(recipe, RECIPE_MASH_STEPS_HTML, reading.elapsed, reading.stepStarts);
}

void BuildBoilStepsHtml(KData& recipe, wxString& out) {
    out.clear();
    StepReading reading{recipe.GetInt(RECIPE_BOIL_TIMER)};
    // Shared by the additions, the boil's end and the aroma hops, so at most one next start is
    // written for the whole list.
    NextStepMark next(recipe, RECIPE_BOIL_NEXT_STEP_TIME, reading.elapsed);

    const std::vector<KData> firstWort = TakeStageItems(recipe, RECIPE_STAGE_FIRST_WORT_HOPS);
    if (!firstWort.empty()) {
        wxString line = GetResText(TEXT_FIRST_WORT_HEADER);
        for (const KData& hop : firstWort)
            FormatIngredientItem(hop, line);
        FormatStepLine(out, line + "</ul>", 0, reading);
    }
    AppendBoilAdditions(recipe, out, reading, next);

    // Adding 0.4 rather than 0.5 rounds a half down: a 60.5-minute boil ends at 60.
    const int boilEnd = WholeMinutes(recipe.GetDouble(RECIPE_BOIL_TIME) + 0.4);
    next.Mark(boilEnd);
    FormatStepLine(out, wxString::Format("%s - End of Boil<br>", FormatStepTime(boilEnd)), boilEnd, reading);
    AppendAromaHops(recipe, out, reading, next, boilEnd);
    SoundStepAlarmOnce(recipe, RECIPE_BOIL_STEPS_HTML, reading.elapsed, reading.stepStarts);
}
