#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

#include "support/FakeResources.h"
#include "support/ScopedNumberState.h"
#include "support/TestOptions.h"

#include "support/AllTypesTable.h"

// The test table of every field type, with what forms add: weights shown in
// the unit an option chooses, a second alias, a read-only field, a
// stopwatch's fields and a field with a status icon; and a shown frame whose
// panel holds the controls a test builds.
namespace formrecord {

constexpr int kTable = alltypes::kTable;
constexpr int kItemTable = alltypes::kItemTable;
constexpr int kWeightOption = 7517;  // the display unit of weights
constexpr int kIconError = 7382;
constexpr int kIconOk = 7383;
constexpr int kNegativeWeightMessage = 6516;
constexpr int kNoMessage = 6514;

enum FieldId : int {
    Title = alltypes::Name,         // text of 10 characters
    Weight = alltypes::Weight,      // double in oz, shown in the unit of option kWeightOption
    WeightLb = alltypes::WeightLb,  // alias of Weight in lb
    Kind = alltypes::Kind,          // choice: Ale, Lager, Cider
    Done = alltypes::Done,          // bool
    Brewed = alltypes::Brewed,      // date
    Stamp = alltypes::Stamp,        // date with time
    Count = alltypes::Count,        // int
    Doubled = alltypes::Doubled,    // computed: twice the weight
    Shown = alltypes::Shown,        // formatter: the count in brackets
    Notes = alltypes::Notes,        // memo
    Items = alltypes::Items,        // list of kItemTable
    Style = alltypes::Style,        // link to a record that is no list
    Picture = alltypes::Picture,    // blob
    WeightG = 9301,                 // alias of Weight in g
    Locked = 9302,                  // read-only double
    Seconds = 9303,                 // int timed by a stopwatch
    Total = 9304,                   // int: the stopwatch's total
    Checked = 9305,                 // double with a status icon: an error below 0
};

struct Fixture {
    Fixture();
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    int NewItem(const wxString& name);

    ScopedNumberState numbers;
    TestOptions options;
    FakeResources resources;
    KDb db;
    KSchema* schema;
    KData record;
    wxFrame* frame;
    wxPanel* panel;
};

}  // namespace formrecord
