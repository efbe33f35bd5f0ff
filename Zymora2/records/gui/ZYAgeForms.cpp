/*
 * Builds the ageing profile page with its temperature graph and handles the pick of a stored
 * profile into a recipe. RegisterAgeForms gives the schema a build and a refresh function for each
 * form. The build leaves the graph empty; the refresh finds it again by kAgeGraphId, so that id is
 * the one link between the two.
 */
#include "Zymora2/records/gui/ZYAgeForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTitleProfile = 6771;
constexpr int kTitleStages = 6772;
const wxSize kGraphSize(375, 200);
// Four stages at two rows each. A stage fills 8 cells: three fields of two cells and two spacers.
constexpr int kStageRows = 8;
constexpr int kStageColumns = 4;

wxSizer* BuildAgePage(wxWindow* window, KData& age, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageHeader(page, window, age, TABLE_AGE, kTitleProfile, {{AGE_NAME}, {AGE_TYPE}});
    page->Add(new VGraph(window, kAgeGraphId, wxPoint(0, 0), kGraphSize), 0, wxALL, kPageGroupBorder);
    // Two rows a stage: its days and start, then its end under the start.
    VGroup stages(kStageRows, kStageColumns, GetResText(kTitleStages), VGROUP_TWO_COLUMNS);
    for (const AgeStage& stage :
         {kFermentationStages[0], kFermentationStages[1], kFermentationStages[2], kAgeingPeriod}) {
        stages.AddItem(stage.days, wxString(), 0, VGI_FIELD);
        stages.AddItem(stage.startTemp, wxString(), 0, VGI_FIELD);
        // The two spacers take the cells under the days, so that the end temperature lands under
        // the start temperature.
        stages.AddItem(1, wxString(), 0, VGI_SPACER);
        stages.AddItem(1, wxString(), 0, VGI_SPACER);
        stages.AddItem(stage.endTemp, wxString(), 0, VGI_FIELD);
    }
    page->Add(stages.CreateSizer(window, &age, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    AddPageGroup(page, window, age, 0, {{AGE_NOTES}});
    return page;
}

void RefreshAgePage(wxWindow* window, KData& age, int) {
    if (!window || !age.IsValid())
        return;
    EnableFields(window, age, AgeStagesEnabled(age));
    if (auto* graph = dynamic_cast<VGraph*>(VFindControl(window, kAgeGraphId)))
        DrawAgeGraph(age, *graph);
}

void RefreshAgePickPage(wxWindow* window, KData& age, int changedId) { CopyChosenItem(window, age, changedId, {}); }

}  // namespace

void DrawAgeGraph(const KData& age, VGraph& graph) {
    const AgeGraph course = BuildAgeGraph(age);
    graph.SetAxisUnits(course.dayUnits, course.temperatureUnits);
    graph.SetTitle(course.title);
    graph.m_x_step = AgeGraph::kDayTick;
    graph.m_y_step = AgeGraph::kTemperatureTick;
    graph.SetData(course.days, course.temperatures, course.colors);
}

FieldSwitches AgeStagesEnabled(const KData& age) {
    const int stages = AgeStageCount(age);
    FieldSwitches switches;
    // Starts at 1 because the first stage is never switched. With two stages, index 1 gives 2 > 1
    // and is enabled, index 2 gives 2 > 2 and is not. The ageing period is left out too.
    for (int stage = 1; stage < 3; ++stage) {
        const AgeStage& fields = kFermentationStages[stage];
        for (const int field : {fields.days, fields.startTemp, fields.endTemp})
            switches.emplace_back(field, stages > stage);
    }
    return switches;
}

void RegisterAgeForms(KSchema& schema) {
    RegisterForm(schema, FORM_AGE_PROFILE, BuildAgePage, RefreshAgePage);
    RegisterForm(schema, FORM_AGE_PICK, BuildEmptyPage, RefreshAgePickPage);
}
