#pragma once

// Copies between the options and the Options dialog's record (Opts): on load
// the options, the default recipe's brewer, brew type and equipment, the
// installed add-ons and the user's report formats fill a new dialog record;
// on save the dialog record is written back to all of them, with the changes
// that take effect at once (ApplyImmediateOptions). Headless: the dialog's
// windows add the colour scheme and the close prompt.

class KData;
class KDb;
class KOpts;

struct ZYOptionsTransfer {
    KData& dialog;    // the Opts record, in the options store's database
    KData& options;   // the options record
    KDb* documentDb;  // the document's database; none skips the default recipe, add-ons and style guides
    KOpts* store;     // the options store, whose report formats the dialog edits; may be none
};

void TransferOptions(const ZYOptionsTransfer& transfer, bool save);

// Makes the document's "Plugin" list the dialog's list of installed add-ons
// (copies, in its order) and marks it dirty; nothing without a document.
void SaveInstalledAddOns(KData& dialogList, KDb* documentDb);

// Rebuilds the style-guide choices of the dialog record: "All" first, then
// every guide the Style table uses, in list order, then the stored guide,
// each once (compared with case); an empty guide adds none.
void FillStyleGuideChoices(KData& dialog, KDb* documentDb, const KData& options);

// Selects the unit of that code in a unit-choice field.
void SetUnitChoiceField(KData& record, int fieldId, int unitCode);

// The unit presets of the units page: metric (7948), US (7949) and imperial
// (7950) set the display units, the new hop and fermentable amounts and the
// hop price unit; decimals, steps and the starter unit stay. Any other id
// changes nothing.
void ApplyUnitPreset(KData& dialog, int presetId);
