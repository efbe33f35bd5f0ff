/*
 * Builds a main test schema that covers many field kinds, together with a small item schema for
 * its list and a linked schema for its link. The computed and formatted fields get their values
 * from the callbacks below, which read the record again on each call. The call counter is one
 * static shared by every record and database, so a test that compares counts has to reset it
 * first.
 */
#include "support/AllTypesTable.h"

#include "VLib/core/text/VUnits.h"

namespace alltypes {

int& ComputedCalls() {
    static int calls = 0;
    return calls;
}

namespace {

double DoubleWeight(KData& record) { return 2 * record.GetDouble(Weight); }
void MakeLabel(KData& record, wxString& text) { text = record.GetText(Name) + "!"; }
// Returns the raised count, so each evaluation gives a new value and a repeated one shows that the
// callback did not run.
int CountCall(KData&) { return ++ComputedCalls(); }

// Shows the count in brackets and reads it back from them.
void BracketCount(KData& record, wxString& text, int mode) {
    // Mode 1 writes the text; any other mode parses it back into the field.
    if (mode == 1) {
        text = wxString::Format("[%d]", record.GetInt(Count));
        return;
    }
    long value = 0;
    // "[12]" loses its first character, then everything from the bracket on, which leaves 12. Text
    // without digits sets the count to 0.
    text.Mid(1).BeforeFirst(']').ToLong(&value);
    record.SetInt(Count, static_cast<int>(value));
}

}  // namespace

FakeResources::Table Names() {
    return {{{Done, K_RES_NAME}, "Done"}, {{Style, K_RES_NAME}, "Style"}, {{StyleName, K_RES_NAME}, ""}};
}

KSchema* Define(KDb& db) {
    auto* linked = new KSchema(&db, kLinkedTable, "Linked");
    linked->AddText(LinkedName, "LinkedName", 20, "house");
    linked->AddDouble(LinkedValue, "LinkedValue", 0, 1.5);

    auto* item = new KSchema(&db, kItemTable, "Item");
    item->AddText(ItemName, "ItemName", 20);
    item->AddDouble(ItemAmount, "ItemAmount", 0, 0);

    auto* schema = new KSchema(&db, kTable, "AllTypes");
    schema->AddText(Name, "Name", 10, "New");
    schema->AddInt(Count, "Count", 7, 0);
    // Sixteen ounces are one pound, so a new record shows 1 through WeightLb, and Doubled gives
    // 32.
    schema->AddDouble(Weight, "Weight", 0, 16.0);
    schema->SetUnits(Weight, UNITCAT_WEIGHT, UNIT_OZ, 0, 0);
    schema->AddMemo(Notes, "Notes", "none yet");
    schema->AddDate(Brewed, "Brewed", 0, 0);
    schema->AddBlob(Picture, "Picture", 0, nullptr);
    schema->AddList(Items, "Items", kItemTable);
    wxArrayString kinds;
    kinds.Add("Ale");
    kinds.Add("Lager");
    kinds.Add("Cider");
    schema->AddChoice(Kind, "Kind", kinds, 1);
    schema->AddBool(Done, 0);  // resource name: supplied by the tests' provider
    schema->AddComputedDouble(Doubled, "Doubled", DoubleWeight, 0);
    schema->AddComputedText(Label, "Label", MakeLabel, 0);
    schema->AddAlias(WeightLb, "WeightLb", Weight, 0, UNIT_LB);
    schema->AddDate(Stamp, "Stamp", 0, KF_DATETIME);
    schema->AddFormattedText(Shown, "Shown", BracketCount, 0);
    schema->AddComputedInt(Calls, "Calls", CountCall, 0);
    // The link comes last so the declaration order above keeps the byte layout simple.
    schema->AddLink(Style, linked, 0);
    // Declared after Style, the link it goes through to reach LinkedName.
    schema->AddIndirect(StyleName, Style, LinkedName);
    return schema;
}

}  // namespace alltypes
