/*
 * Lays out two clocks, one for the mash and one for the boil, and keeps the recipe record in step
 * with them. The ids in kClocks tie a button to its stopwatch, label, list and prompt, so the same
 * handlers serve both clocks. On a refresh the stopwatch readings go into the record first, and
 * the step lists are then drawn from that record. Start and Pause only touch the running
 * stopwatch, while Reset and Set Time go through SetClockAndUpdate, which leaves the clock paused
 * and runs an update pass at once.
 */
#include "Zymora2/editor/gui/ZYBrewTimersPage.h"

#include <climits>
#include <memory>
#include <vector>

#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/controls/VStopWatch.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/theme/VThemedWindow.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kItemBorder = 2;
constexpr const char* kCountdownStart = "00:00:00";

// One clock of the page: the stopwatch, its buttons, the label of the time
// left, the list it drives and the prompt of Set Time.
struct Clock {
    int stopWatch;
    int start, pause, reset, setTime;
    int countdown;
    int list;
    int prompt;
};

// The order counts: BuildBrewTimersPage takes entry 0 for the mash part and entry 1 for the boil
// part. The ids within an entry follow the order of the members of Clock, and as they are all
// plain ints a swapped pair would still compile.
constexpr Clock kClocks[] = {
    {RECIPE_MASH_TIMER, BTN_MASH_TIMER_START, BTN_MASH_TIMER_PAUSE, BTN_MASH_TIMER_RESET, BTN_MASH_TIMER_SET,
     RECIPE_MASH_NEXT_STEP_TIME, RECIPE_MASH_STEPS_HTML, TEXT_SET_MASH_TIME},
    {RECIPE_BOIL_TIMER, BTN_BOIL_TIMER_START, BTN_BOIL_TIMER_PAUSE, BTN_BOIL_TIMER_RESET, BTN_BOIL_TIMER_SET,
     RECIPE_BOIL_NEXT_STEP_TIME, RECIPE_BOIL_STEPS_HTML, TEXT_SET_BOIL_TIME},
};

// Null for an id that is none of the four buttons of either clock, so callers must test the
// result.
const Clock* ClockOfButton(int id) {
    for (const Clock& clock : kClocks)
        if (id == clock.start || id == clock.pause || id == clock.reset || id == clock.setTime)
            return &clock;
    return nullptr;
}

// Gives null for a null window, an id that is not on the page, or a control of another class. The
// handlers rely on this to do nothing on a page without the clock.
VStopWatch* FindStopWatch(wxWindow* window, int id) {
    return window ? dynamic_cast<VStopWatch*>(window->FindWindow(id)) : nullptr;
}

VStopWatch* StopWatchOfButton(wxWindow* window, int id) {
    const Clock* clock = ClockOfButton(id);
    return clock ? FindStopWatch(window, clock->stopWatch) : nullptr;
}

// A clock set by hand: the working copy and the step lists follow at once,
// as they follow a tick.
void SetClockAndUpdate(wxWindow* window, VStopWatch* stopWatch, long seconds) {
    // The time is set before the pass runs, so that the pass finds the new reading. A window that
    // is no VThemedWindow still gets its clock set, but no update pass.
    SetTimerSeconds(stopWatch, seconds);
    if (auto* themed = dynamic_cast<VThemedWindow*>(window))
        themed->RunUpdatePass(stopWatch->GetId());
}

void AddLine(wxSizer* sizer, wxWindow* window) {
    sizer->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND, 0);
}

// The label of the time left: centred and sunken from its creation (the
// toolkit takes neither later), in half as large again a font.
wxWindow* NewCountdownLabel(wxWindow* window, int id) {
    auto* label = new VStaticText(window, id, kCountdownStart, wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL | wxSUNKEN_BORDER, "KStaticText");
    wxFont font = label->GetFont();
    // Whole-number arithmetic rounds down: a 9 point font becomes 27 / 2 = 13 points.
    font.SetPointSize(font.GetPointSize() * 3 / 2);
    label->SetFont(font);
    // Measured after the larger font is set; a size taken earlier would be too small for the text.
    label->SetInitialSize(label->GetBestSize());
    return label;
}

void AddClockRow(wxSizer* page, wxWindow* window, KData& recipe, const Clock& clock) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    VGroup controls(0, wxString(), wxHORIZONTAL, kItemBorder, 0);
    controls.AddItem(clock.stopWatch, wxString(), 0, VGI_FIELD, KF_STOPWATCH);
    for (int button : {clock.start, clock.pause, clock.reset, clock.setTime})
        controls.AddItem(button, VResourceText(button, K_RES_SHORT_NAME), button, VGI_BUTTON);
    controls.AddItem(0, GetResText(TEXT_TIME_TO_NEXT_STEP), 0, VGI_STATIC_TEXT);
    // The stopwatch has to exist in the window before its saved reading is restored at the end,
    // because it is looked up there by its id.
    row->Add(controls.CreateSizer(window, &recipe, 0), 0, wxALIGN_CENTRE_VERTICAL | wxALL, kItemBorder);
    row->Add(NewCountdownLabel(window, clock.countdown), 0, wxALIGN_CENTRE_VERTICAL | wxALL, kItemBorder);
    page->Add(row, 0, wxEXPAND | wxALL, kItemBorder);
    // A reopened recipe keeps its readings.
    SetTimerSeconds(FindStopWatch(window, clock.stopWatch), recipe.GetInt(clock.stopWatch));
}

void AddStepList(wxSizer* page, wxWindow* window, KData& recipe, int listId) {
    VGroup list(0, wxString(), wxVERTICAL, kItemBorder, 0);
    list.AddItem(listId, wxString(), 0, VGI_FIELD, KF_HTML);
    page->Add(list.CreateSizer(window, &recipe, 0), 0, wxEXPAND | wxALL, kItemBorder);
}

// The label shows the time left until the step due next, whose start the
// stopwatch reads from the label's own field.
void LinkCountdown(wxWindow* window, const Clock& clock) {
    VStopWatch* stopWatch = FindStopWatch(window, clock.stopWatch);
    wxWindow* label = window->FindWindow(clock.countdown);
    // A label already set means the clock was linked by an earlier refresh. Linking is tried again
    // on every refresh, so this test keeps it to one time per stopwatch.
    if (!stopWatch || !label || stopWatch->m_remaining_label)
        return;
    stopWatch->m_remaining_label = label;
    stopWatch->m_total_field = clock.countdown;
}

// The leading integer of a part ("  -12x" is -12, "x" is 0); nothing when it
// does not fit an int (the reader holds such a number to the int range).
std::optional<long> LeadingInteger(const wxString& part) {
    const int value = VParseLeadingInt(part);
    // The limits themselves count as too large, so 2147483647 is refused just like 2147483648.
    if (value == INT_MAX || value == INT_MIN)
        return std::nullopt;
    return value;
}

}  // namespace

wxSizer* BuildBrewTimersPage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    // An invalid recipe gets the bare page box without controls, and a null box is handed back as
    // it is.
    if (!page || !recipe.IsValid())
        return page;
    AddLine(page, window);
    AddClockRow(page, window, recipe, kClocks[0]);
    AddStepList(page, window, recipe, RECIPE_MASH_STEPS_HTML);
    AddPageGroup(page, window, recipe, 0, {{RECIPE_GRAIN_STEEP_TEMP}, {RECIPE_GRAIN_STEEP_TIME}}, kItemBorder);
    AddLine(page, window);
    AddClockRow(page, window, recipe, kClocks[1]);
    AddStepList(page, window, recipe, RECIPE_BOIL_STEPS_HTML);
    return page;
}

void RefreshBrewTimersPage(wxWindow* window, KData& recipe, int) {
    if (!window || !recipe.IsValid())
        return;
    for (const Clock& clock : kClocks)
        LinkCountdown(window, clock);
    const VDX toRecord(window, true);
    const VDX toControls(window, false);
    // Both readings are stored before either list is built, since the lists work out the due steps
    // from the stored times. With the two loops swapped, the lists would lag one pass behind the
    // clocks.
    for (const Clock& clock : kClocks)
        VTransferFromControl(recipe, toRecord, clock.stopWatch);
    // Building the lists marks the steps that are due and may ring the alarm.
    for (const Clock& clock : kClocks)
        VTransferToControl(recipe, toControls, clock.list);
    // The grain steep fields are open for entry only when the recipe is of the extract type.
    const bool steeps = recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT;
    EnableFields(window, recipe, {{RECIPE_GRAIN_STEEP_TEMP, steeps}, {RECIPE_GRAIN_STEEP_TIME, steeps}});
}

bool OnTimerStart(int id, wxWindow* window, KData&) {
    // The m_running test keeps Pause and Resume paired. A wxStopWatch counts its pauses, so a
    // second Pause in a row would need a second Resume before the time moved again.
    if (VStopWatch* stopWatch = StopWatchOfButton(window, id); stopWatch && !stopWatch->m_running) {
        stopWatch->m_watch.Resume();
        stopWatch->m_running = true;
    }
    return true;
}

bool OnTimerPause(int id, wxWindow* window, KData&) {
    if (VStopWatch* stopWatch = StopWatchOfButton(window, id); stopWatch && stopWatch->m_running) {
        stopWatch->m_watch.Pause();
        stopWatch->m_running = false;
    }
    return true;
}

bool OnTimerReset(int id, wxWindow* window, KData&) {
    if (VStopWatch* stopWatch = StopWatchOfButton(window, id))
        SetClockAndUpdate(window, stopWatch, 0);
    return true;
}

bool OnTimerSetTime(int id, wxWindow* window, KData&) {
    const Clock* clock = ClockOfButton(id);
    VStopWatch* stopWatch = StopWatchOfButton(window, id);
    if (!clock || !stopWatch)
        return true;
    VTextPrompt prompt;
    prompt.message = GetResText(clock->prompt);
    prompt.caption = "Zymora";
    prompt.offered = "0:00:00";
    prompt.parent = window;
    // Cancel leaves the clock as it is, running or not. An entry that ParseTimerEntry refuses does
    // the same, without a message.
    if (!VAskText(prompt))
        return true;
    if (const std::optional<long> seconds = ParseTimerEntry(prompt.answer))
        SetClockAndUpdate(window, stopWatch, *seconds);
    return true;
}

void SetTimerSeconds(VStopWatch* stopWatch, long seconds) {
    if (!stopWatch)
        return;
    // Start takes the milliseconds already elapsed and drops earlier pauses, so the single Pause
    // after it is undone by a single Resume in OnTimerStart. For 90 seconds the watch stands at
    // 90000.
    stopWatch->m_watch.Start(seconds * 1000);
    stopWatch->m_watch.Pause();
    stopWatch->m_running = false;
    stopWatch->m_text = VStopWatch::FormatTime(seconds);
    stopWatch->SetLabel(stopWatch->m_text);
    stopWatch->UpdateRemaining();
}

std::optional<long> ParseTimerEntry(const wxString& text) {
    if (text.empty())
        return std::nullopt;
    std::vector<long> parts;
    // The '\0' switches off the escape character of wxSplit, so a backslash in the entry does not
    // hide a ':' after it.
    for (const wxString& part : wxSplit(text, ':', '\0')) {
        const std::optional<long> value = LeadingInteger(part);
        if (!value)
            return std::nullopt;
        parts.push_back(*value);
    }
    if (parts.empty() || parts.size() > 3)
        return std::nullopt;
    // Each further part shifts the sum by a factor of 60: "1:02:03" goes 1, 62, 3723. Parts are
    // not held below 60, so "90:00" is 5400 seconds. The sum is a long long because three large
    // parts can pass the int range before the check below.
    long long total = 0;
    for (long part : parts)
        total = total * 60 + part;
    if (total < 0 || total > INT_MAX)
        return std::nullopt;
    return static_cast<long>(total);
}
