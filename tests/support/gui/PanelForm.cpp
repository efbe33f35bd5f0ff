/*
 * Builds the table, form and stored record that the form panel's tests work on. Define extends the
 * all-types schema with number, computed, read-only and search fields and hangs the form on it;
 * the fixture then stores one record and shows a frame for the panels.
 */
#include "support/gui/PanelForm.h"

#include "VLib/core/text/VUnits.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "support/gui/EventPump.h"

namespace panelform {

namespace {

// Follows Amount: the default 1.25 gives 2.5.
double TwiceTheAmount(KData& record) { return 2 * record.GetDouble(Amount); }

// The form takes a plain function with no fixture to hand, so the counts live in statics.
void CountUpdate(wxWindow*, KData&, int changedId) {
    ++Fixture::UpdateCalls();
    Fixture::LastChanged() = changedId;
}

KSchema* Define(KDb& db) {
    KSchema* schema = alltypes::Define(db);
    // Stored in ounces and shown in the unit the option names: with pounds set, 80 shows as 5.
    schema->SetUnits(Weight, UNITCAT_WEIGHT, UNIT_OZ, kWeightOption, 0);
    schema->SetControlSize(Notes, 200, 60);
    schema->AddDouble(Amount, "Amount", 0, 1.25);
    schema->AddComputedDouble(Twice, "Twice", TwiceTheAmount, 0);
    schema->AddDouble(Fine, "Fine", 0, 0.12345);
    schema->SetDecimals(Fine, 5);
    schema->AddDouble(Whole, "Whole", 0, 3);
    schema->SetDecimals(Whole, 0);
    schema->AddDouble(Locked, "Locked", KF_READONLY, 1.5);
    schema->AddText(Search, "Search", 20);
    schema->AddFlags(Search, KF_SEARCH);
    schema->AddDialogTemplate(new VDialogTemplate(
        kForm, {Title, Count, Weight, Notes, Brewed, Kind, Done, Amount, Twice, Fine, Whole, Locked, Search}, nullptr,
        CountUpdate));
    return schema;
}

}  // namespace

int& Fixture::UpdateCalls() {
    static int calls = 0;
    return calls;
}

int& Fixture::LastChanged() {
    static int changed = 0;
    return changed;
}

Fixture::Fixture() : resources(alltypes::Names()), schema(Define(db)) {
    options.SetInt(kWeightOption, UNIT_LB);
    KData source(&db, schema);
    source.SetText(Title, "Pale Ale");
    source.SetDouble(Weight, 80.0);
    source.SetText(Notes, "Dry hop");
    source.SetDate(Brewed, wxDateTime(14, wxDateTime::Mar, 2026, 12, 0, 0));
    sourceId = source.GetId();
    // The statics outlive each fixture, so they start again here, after the record has been
    // filled.
    UpdateCalls() = 0;
    LastChanged() = 0;
    frame = new wxFrame(nullptr, wxID_ANY, "Panel", wxPoint(40, 40), wxSize(900, 760));
    ZyShowOnScreen(frame);
}

Fixture::~Fixture() {
    // Destroy only queues the frame's deletion; running the events completes it while the database
    // and schema still exist.
    frame->Destroy();
    ZyRunPendingEvents();
}

VPanel* Fixture::NewPanel(long style) { return new VPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, style); }

}  // namespace panelform
