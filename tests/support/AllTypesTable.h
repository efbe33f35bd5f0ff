#pragma once

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "support/FakeResources.h"

// A test table with a field of every type and flag, and a small item table for
// its list field. Field ids are chosen here, not taken from the application.
namespace alltypes {

constexpr int kTable = 9000;
constexpr int kItemTable = 9100;
constexpr int kLinkedTable = 9200;

enum FieldId : int {
    Name = 9001,       // text of 10 characters, the title
    Count = 9002,      // int
    Weight = 9003,     // double, stored in oz
    Notes = 9004,      // memo
    Brewed = 9005,     // date
    Picture = 9006,    // blob
    Style = 9007,      // link to kLinkedTable
    Items = 9008,      // list of kItemTable
    Kind = 9009,       // choice
    Done = 9010,       // bool
    Doubled = 9011,    // computed double
    Label = 9012,      // computed text
    WeightLb = 9013,   // alias of Weight shown in lb
    StyleName = 9014,  // indirect: Style's LinkedName
    Stamp = 9015,      // date with time
    Shown = 9016,      // formatter text
    Calls = 9017,      // computed int counting its calls
};

enum ItemFieldId : int { ItemName = 9101, ItemAmount = 9102 };
enum LinkedFieldId : int { LinkedName = 9201, LinkedValue = 9202 };

// Declares the three schemas in the database; answers the main schema. The
// fields that take their names from resources need `Names()` installed.
KSchema* Define(KDb& db);
FakeResources::Table Names();

// A database holding the three schemas, with the resource names they need.
struct Fixture {
    Fixture() : names(Names()), schema(Define(db)) {}
    FakeResources names;
    KDb db;
    KSchema* schema;
    KData NewRecord() { return KData(&db, schema); }
};
// Calls of the computed int since the last reset.
int& ComputedCalls();

}  // namespace alltypes
