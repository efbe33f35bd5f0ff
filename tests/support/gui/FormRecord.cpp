/*
 * Builds the record, schema and shown frame that form tests work on. The status callback and the
 * resource texts meet through the message ids, and the weight option ties the schema's units to
 * the fixture's options.
 */
#include "support/gui/FormRecord.h"

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/text/VUnits.h"
#include "support/gui/EventPump.h"

namespace formrecord {

namespace {

int NegativeIsAnError(KData& record, int fieldId, int& messageId) {
    // Zero counts as fine: 0 gives kIconOk with kNoMessage, -0.5 gives kIconError with
    // kNegativeWeightMessage.
    if (record.GetDouble(fieldId) < 0) {
        messageId = kNegativeWeightMessage;
        return kIconError;
    }
    messageId = kNoMessage;
    return kIconOk;
}

KSchema* Define(KDb& db) {
    KSchema* schema = alltypes::Define(db);
    schema->SetUnits(Weight, UNITCAT_WEIGHT, UNIT_OZ, kWeightOption, 0);
    schema->AddAlias(WeightG, "WeightG", Weight, 0, UNIT_G);
    schema->AddDouble(Locked, "Locked", KF_READONLY, 1.5);
    schema->AddInt(Seconds, "Seconds", 0, 0);
    schema->AddInt(Total, "Total", 3600, 0);
    schema->AddDouble(Checked, "Checked", 0, 0.0);
    schema->SetIconCallback(Checked, NegativeIsAnError);
    return schema;
}

FakeResources::Table Texts() {
    FakeResources::Table texts = alltypes::Names();
    texts[{kNegativeWeightMessage, K_RES_VALUE}] = "The amount cannot be negative";
    texts[{kNoMessage, K_RES_VALUE}] = "No message";
    return texts;
}

}  // namespace

// The members' declaration order matters: the schema is defined in db, and record is built from
// both.
Fixture::Fixture() : resources(Texts()), schema(Define(db)), record(&db, schema) {
    options.SetInt(kWeightOption, UNIT_LB);
    frame = new wxFrame(nullptr, wxID_ANY, "Form", wxPoint(40, 40), wxSize(800, 600));
    panel = new wxPanel(frame);
    ZyShowOnScreen(frame);
}

Fixture::~Fixture() {
    frame->Destroy();
    // Destroy only queues a top-level window for deletion, so the events are pumped here, while
    // record and db still exist.
    ZyRunPendingEvents();
}

int Fixture::NewItem(const wxString& name) {
    KData item(&db, db.NewRecord(kItemTable));
    item.SetText(alltypes::ItemName, name);
    return item.GetId();
}

}  // namespace formrecord
