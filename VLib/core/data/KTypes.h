#pragma once

#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

// Field type codes: how many bytes a field takes and what they hold.
enum KFieldType : int {
    KT_NONE = 0,
    KT_INT = 1,     // 4 bytes; booleans and choice indexes too
    KT_DOUBLE = 2,  // 8 bytes, in the field's stored unit
    KT_TEXT = 3,    // 4 x N bytes of 32-bit characters, 0-terminated
    KT_DATE = 4,    // 8 bytes: seconds since 1970 UTC, -1 = no date
    KT_BLOB = 5,    // block id and block size
    KT_LINK = 6,    // record id of a linked record or list
    KT_MEMO = 7,    // block id and block size; the block holds 0-terminated 32-bit characters
};

// Field flag bits.
enum KFieldFlag : int {
    KF_UNITS = 0x1,
    KF_CHOICE = 0x100,
    KF_COMPUTED = 0x200,
    KF_ALIAS = 0x400,
    KF_READONLY = 0x800,
    KF_BOOL = 0x1000,
    KF_HAS_ALIAS = 0x2000,
    KF_UNITS_FROM_FIELD = 0x4000,
    KF_FORMATTER = 0x40000,
    KF_PASSWORD = 0x2000000,
    KF_STOPWATCH = 0x4000000,
    KF_HTML = 0x8000000,
    KF_SEARCH = 0x10000000,
    KF_SPACER = 0x20000000,
    KF_DATETIME = 0x40000000,
};

// Bits that only forms read: a form item (a group's field item) passes them
// to the field's controls beside the field's own flags, in the same bit space.
enum KFormFlag : int {
    KF_NO_UNITS = 0x80,          // no units label or units control
    KF_NO_LABEL = 0x8000,        // no label
    KF_BUTTON = 0x10000,         // the value shown on a drawn button
    KF_BUTTON_SPLIT = 0x20000,   // that button with an arrow part
    KF_ALIGN_RIGHT = 0x80000,    // the control aligned right in its sizer
    KF_ALIGN_CENTRE = 0x100000,  // centred both ways, unless aligned right
    KF_SPIN = 0x400000,          // a spin button beside a double
    KF_EXPAND = 0x800000,        // the control expands; a search control stretches
};

// Unit kinds of double fields beyond the unit categories: money per stored unit, money.
enum KUnitKind : int {
    UNITKIND_PRICE_PER = 256,
    UNITKIND_CURRENCY = 512,
};

// System fields every record starts with, and the list ("Table") schema.
enum KSystemId : int {
    K_FIELD_ID = 3501,
    K_FIELD_SCHEMA = 3502,
    K_FIELD_MOD = 3504,
    K_TABLE_LIST = 3530,
    K_LIST_NAME = 3531,
    K_LIST_TYPE = 3532,
    K_LIST_TID = 3533,
    K_LIST_SIZE = 3535,
    K_LIST_DATA = 3536,
    K_LIST_ALLOCINC = 3537,
    K_LIST_OWNDATA = 3538,
    K_LIST_XNAME = 3539,
    K_LIST_EXPANDED = 3541,
    K_LIST_DIRTY = 3542,
};

// Position of the first user field (the record's title) in every schema.
constexpr int K_FIRST_FIELD_POS = 3;

// Preferred size of a field's control; -1 is the toolkit's default.
struct KSize {
    int width = -1;
    int height = -1;
};

class KData;
class KStream;

// Callbacks attached to schemas and fields. Each receives a handle on the record.
using KComputedIntFn = int (*)(KData& record);
using KComputedDoubleFn = double (*)(KData& record);
using KComputedDoubleIdFn = double (*)(KData& record, int fieldId);
using KComputedDateFn = wxDateTime (*)(KData& record);
using KComputedTextFn = void (*)(KData& record, wxString& text);
// Mode 0 parses the text into the record; mode 1 produces the display text.
using KFormatterFn = void (*)(KData& record, wxString& text, int mode);
using KReportFn = void (*)(KStream& out, KData& record, int fieldId);
// Status icon beside a field: answers an image index and sets a resource id.
using KIconFn = int (*)(KData& record, int fieldId, int& resId);
using KRecordIconFn = int (*)(KData& record);
using KRecordHookFn = void (*)(KData& record);
// Foreign XML: may rewrite the tag; true when the element was handled.
using KTagHandlerFn = bool (*)(KData& record, wxString& tag, const wxString& value);
