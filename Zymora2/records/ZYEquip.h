#pragma once

// The Equipment table (7430): a brewhouse's tun, kettle, losses, batch size,
// efficiency and hop utilisation, with the volumes computed from them. The
// options define the same table once more in their own database, for the
// default equipment profile.

#include <wx/string.h>

class KData;
class KDb;

enum EquipmentField : int {
    EQUIP_NAME = 7086,
    EQUIP_TUN_VOLUME = 7087,
    EQUIP_TUN_WEIGHT = 7088,
    EQUIP_TUN_SPECIFIC_HEAT = 7089,
    EQUIP_LAUTER_DEADSPACE = 7090,
    EQUIP_TOP_UP_WATER = 7091,
    EQUIP_BOIL_SIZE = 7092,          // pre-boil volume
    EQUIP_CALC_BOIL_VOLUME = 7093,   // recalc derives boil_size from the batch
    EQUIP_EVAP_PCT = 7094,           // BeerXML evaporation percent, until converted
    EQUIP_BOIL_TIME = 7095,          // minutes
    EQUIP_BOIL_OFF_PER_HOUR = 7096,  // per hour with boil_off_is_rate, else per boil
    EQUIP_TRUB_CHILLER_LOSS = 7097,
    EQUIP_COOLING_LOSS_PCT = 7098,
    EQUIP_COOL_LOSS = 7099,  // computed
    EQUIP_BATCH_SIZE = 7100,
    EQUIP_FERMENTER_LOSS = 7101,
    EQUIP_FINAL_VOL = 7102,  // computed
    EQUIP_BREWHOUSE_EFFICIENCY = 7103,
    EQUIP_HOP_UTILIZATION = 7104,
    EQUIP_NOTES = 7105,
    EQUIP_TOP_UP_KETTLE = 7113,
    EQUIP_RECALC = 7170,              // computed: reading it recalculates boil_size
    EQUIP_EVAP_RATE = 8191,           // computed, % of the pre-boil volume per hour
    EQUIP_END_OF_BOIL_VOLUME = 8403,  // computed
    EQUIP_ADJ_TUN_DEADSPACE = 8430,
    EQUIP_BOIL_OFF_IS_RATE = 8575,
    EQUIP_BOIL_OFF = 8576,                // computed, over the whole boil
    EQUIP_BOIL_OFF_CONVERTED = 8580,      // marker, BoilOffForm
    EQUIP_BATCH_PLUS_TRUB_VOLUME = 8986,  // computed

    // Display aliases: the user's unit with its units label.
    EQUIP_SHOWN_BATCH_SIZE = 7106,
    EQUIP_SHOWN_BOIL_SIZE = 7107,
    EQUIP_SHOWN_TUN_VOLUME = 7108,
    EQUIP_SHOWN_TUN_WEIGHT = 7109,
    EQUIP_SHOWN_TOP_UP_WATER = 7110,
    EQUIP_SHOWN_TRUB_CHILLER_LOSS = 7111,
    EQUIP_SHOWN_LAUTER_DEADSPACE = 7112,
    EQUIP_SHOWN_TOP_UP_KETTLE = 7114,
    // BeerXML export aliases, in litres (the tun weight in kg).
    EQUIP_XML_BATCH_SIZE = 7115,
    EQUIP_XML_BOIL_SIZE = 7116,
    EQUIP_XML_TUN_VOLUME = 7117,
    EQUIP_XML_TUN_WEIGHT = 7118,
    EQUIP_XML_TOP_UP_WATER = 7119,
    EQUIP_XML_TRUB_CHILLER_LOSS = 7120,
    EQUIP_XML_LAUTER_DEADSPACE = 7121,
    EQUIP_XML_TOP_UP_KETTLE = 7122,
};

// What boil_off_converted says of the boil-off value.
enum BoilOffForm : int {
    BOIL_OFF_FROM_EVAP_PCT = -1,  // BeerXML gave an evaporation percent still to convert
    BOIL_OFF_PER_BOIL = 0,        // written before the hourly rate existed, or new
    BOIL_OFF_CONVERTED = 1,
};

// The equipment page, the three set-up pages and the pick page.
constexpr int FORM_EQUIPMENT = 7430;
constexpr int FORM_EQUIPMENT_SETUP_BATCH = 9035;
constexpr int FORM_EQUIPMENT_SETUP_BOIL = 9036;
constexpr int FORM_EQUIPMENT_SETUP_TUN = 9041;
constexpr int FORM_EQUIPMENT_PICK = 7458;

// Declares the table in the application's database or the options' database.
void DefineEquipmentTable(KDb* db);

// BeerXML EQUIPMENT elements: litres and kg are converted; EVAP_RATE is kept
// as a percent for the after-load hook.
bool ImportEquipmentXmlField(KData& equipment, wxString& tag, const wxString& text);

// After a profile was read (native or BeerXML): a whole-boil boil-off
// becomes an hourly rate, a BeerXML evaporation percent an hourly volume.
void EquipmentAfterLoad(KData& equipment);
// Before a profile is written: its boil-off is converted.
void EquipmentBeforeSave(KData& equipment);

// The callback of `recalc` and the set-up pages' update: with
// calc_boil_volume set, boil_size becomes the volume the batch needs.
// Answers 0.
double RecalcEquipment(KData& equipment);
