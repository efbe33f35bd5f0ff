#pragma once

#include <wx/frame.h>

#include "VLib/gui/forms/VPanel.h"
#include "support/AllTypesTable.h"
#include "support/FakeResources.h"
#include "support/ScopedNumberState.h"
#include "support/TestOptions.h"

// The record form panel's fixture: the all-types table with a form of every
// kind of field, numbers of several decimal counts, a computed field that
// follows one of them, a read-only field, a search field and a multi-line
// memo; a stored record to open and a shown frame to hold panels.
namespace panelform {

constexpr int kForm = 9600;
constexpr int kWeightOption = 7517;

enum FieldId : int {
    Title = alltypes::Name,     // the title: text of 10 characters, "Pale Ale"
    Count = alltypes::Count,    // int 7
    Weight = alltypes::Weight,  // double in oz (80), shown in lb
    Notes = alltypes::Notes,    // memo, multi-line
    Brewed = alltypes::Brewed,  // date
    Kind = alltypes::Kind,      // choice: Ale, Lager (chosen), Cider
    Done = alltypes::Done,      // bool
    Amount = 9401,              // double with 2 decimals, 1.25
    Twice = 9402,               // computed: 2 x Amount
    Fine = 9403,                // double with 5 decimals, 0.12345
    Whole = 9404,               // double with 0 decimals, 3
    Locked = 9405,              // read-only double 1.5
    Search = 9406,              // search text
};

struct Fixture {
    Fixture();
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // A panel on the frame (a VPanel unless the test makes its own kind).
    VPanel* NewPanel(long style = wxTAB_TRAVERSAL);
    // The record count of the database's pool (records and blocks).
    int PoolCount() const { return static_cast<int>(db.BufferCount()); }
    // Calls of the form's update hook since the fixture began, and the
    // changed field id of the last.
    static int& UpdateCalls();
    static int& LastChanged();

    ScopedNumberState numbers;
    TestOptions options;
    FakeResources resources;
    KDb db;
    KSchema* schema;
    int sourceId;
    wxFrame* frame;
};

}  // namespace panelform
