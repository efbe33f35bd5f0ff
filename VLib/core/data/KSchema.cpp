/*
 * Builds the description of a table's fields and answers lookups in it. The Add methods funnel
 * into AddField, which lays stored fields one after another in the record and enters each field by
 * id and by name. Derived fields have size 0 and aliases skip the layout, so neither takes room.
 * The Set methods then refine a field found by its id, so a field must be declared before it is
 * refined, aliased or linked through.
 */
#include "VLib/core/data/KSchema.h"

#include <algorithm>

#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"

namespace {

constexpr int kWidthNumber = 56;
constexpr int kWidthText = 120;
constexpr int kWidthComputedDate = 88;
constexpr int kIntSize = 4;
constexpr int kEightBytes = 8;

// The Res variants of the Add methods use this, so there a field's id is also the id of its name's
// resource.
wxString ResName(int id) { return VResourceText(id, K_RES_NAME); }

// A name that can serve as an XML element name and read back the same:
// "-" stands for a blank in element names.
bool IsStorableName(const wxString& name) { return !name.empty() && name.Find('-') == wxNOT_FOUND; }

// Room for the longest text, counted as at least 10 characters: short texts give 8 * 10 + 16 = 96,
// a longest text of 15 characters gives 136.
int ChoiceWidth(const wxArrayString& texts) {
    size_t longest = 10;
    for (const wxString& text : texts)
        longest = std::max(longest, text.length());
    return 8 * static_cast<int>(longest) + 16;
}

}  // namespace

// The three system fields come first in each schema, so position 0 is always "_Schema_", which
// FindField relies on. Without a database the schema is registered nowhere and AddList declares
// nothing.
KSchema::KSchema(KDb* db, int tableId, const wxString& name) : db_(db), tableId_(tableId), name_(name) {
    AddInt(K_FIELD_SCHEMA, "_Schema_", 0, KF_READONLY);
    AddInt(K_FIELD_ID, "_ID_", 0, KF_READONLY);
    AddDate(K_FIELD_MOD, "_MOD_", 0, 0);
    if (db_)
        db_->AddSchema(tableId_, this);
}

KSchema::~KSchema() {
    // Last declared first, as they were built.
    while (!fields_.empty())
        fields_.pop_back();
}

void KSchema::AddField(KField* field, bool assignOffset) {
    // With recordSize_ at 16, a 4-byte field gets offset 16 and the next one 20. Changing the
    // order of declarations therefore moves the fields within the record.
    if (assignOffset) {
        field->offset = recordSize_;
        recordSize_ += field->size;
    }
    fields_.emplace_back(field);
    byId_.Put(field->id, field);
    // A later field of the same name takes over the name here; the earlier one stays in fields_.
    byName_[field->name] = field;
}

KField& KSchema::NewField(int id, const wxString& name, int type, int size, int width) {
    auto* field = new KField();
    field->id = id;
    field->name = name;
    field->type = type;
    field->size = size;
    field->width = width;
    AddField(field, true);
    return *field;
}

// Returns nullptr when the field is refused, so callers fill in further properties only on
// success. storedInFiles is read at this moment, so it must be set before the fields whose names
// it should check.
KField* KSchema::DeclareStored(int id, const wxString& name, int type, int size, int width) {
    if (id == 0 || (storedInFiles && !IsStorableName(name))) {
        VASSERT(false);
        return nullptr;
    }
    return &NewField(id, name, type, size, width);
}

// Size 0 keeps the field out of the record's bytes; its value comes from the callback that the
// caller puts on the returned field.
KField& KSchema::DeclareDerived(int id, const wxString& name, int type, int flags, int width) {
    VASSERT(id != 0 && !name.empty());
    KField& field = NewField(id, name, type, 0, width);
    field.flags = flags;
    return field;
}

// For setters where an unknown id is a programming error. Those that use FindFieldOrNull directly
// pass over an unknown id without an assertion.
KField* KSchema::CheckedField(int id) {
    KField* field = FindFieldOrNull(id);
    VASSERT(field != nullptr);
    return field;
}

// --- stored fields -------------------------------------------------------

void KSchema::AddInt(int id, const wxString& name, int defaultValue, int flags) {
    // The two system ids bypass DeclareStored and its checks, and the default value passed for
    // them is ignored.
    const bool system = id == K_FIELD_SCHEMA || id == K_FIELD_ID;
    if (system) {
        NewField(id, name, KT_INT, kIntSize, kWidthNumber).flags = flags;
        return;
    }
    if (KField* field = DeclareStored(id, name, KT_INT, kIntSize, kWidthNumber)) {
        field->intDefault = defaultValue;
        field->flags = flags;
    }
}

void KSchema::AddIntRes(int id, int defaultValue) { AddInt(id, ResName(id), defaultValue, 0); }

// Stored as an int; only the flag tells it from a number.
void KSchema::AddBool(int id, int defaultValue) { AddInt(id, ResName(id), defaultValue, KF_BOOL); }

void KSchema::AddChoice(int id, const wxString& name, const wxArrayString& texts, int defaultIndex) {
    // The record holds an int, and the default is an index into texts, counted from 0.
    if (KField* field = DeclareStored(id, name, KT_INT, kIntSize, ChoiceWidth(texts))) {
        field->intDefault = defaultIndex;
        field->flags = KF_CHOICE;
        field->choiceTexts = texts;
    }
}

void KSchema::AddDouble(int id, const wxString& name, int flags, double defaultValue) {
    if (KField* field = DeclareStored(id, name, KT_DOUBLE, kEightBytes, kWidthNumber)) {
        field->doubleDefault = defaultValue;
        field->flags = flags;
    }
}

void KSchema::AddDoubleRes(int id, double defaultValue) { AddDouble(id, ResName(id), 0, defaultValue); }

void KSchema::AddText(int id, const wxString& name, int characters, const wxString& defaultText) {
    // Four bytes are set aside per character, and the default is cut one character short of the
    // field: 20 characters take 80 bytes and keep at most 19 of the default.
    if (KField* field = DeclareStored(id, name, KT_TEXT, 4 * characters, 4 * characters))
        field->defaultText = defaultText.Left(characters > 0 ? characters - 1 : 0);
}

void KSchema::AddTextRes(int id, int characters, const wxString& defaultText) {
    AddText(id, ResName(id), characters, defaultText);
}

void KSchema::AddMemo(int id, const wxString& name, const wxString& defaultText) {
    // The record gives a memo 8 bytes however long its text is, so the default is not cut as in
    // AddText.
    if (KField* field = DeclareStored(id, name, KT_MEMO, kEightBytes, kWidthText))
        field->defaultText = defaultText;
}

void KSchema::AddMemoRes(int id, const wxString& defaultText) { AddMemo(id, ResName(id), defaultText); }

void KSchema::AddDate(int id, const wxString& name, int64_t defaultSeconds, int flags) {
    // The modification date takes neither the default nor the flags passed in.
    if (id == K_FIELD_MOD) {
        NewField(id, name, KT_DATE, kEightBytes, kWidthText);
        return;
    }
    if (KField* field = DeclareStored(id, name, KT_DATE, kEightBytes, kWidthText)) {
        field->dateDefault = defaultSeconds;
        field->flags = flags;
    }
}

void KSchema::AddDateRes(int id) { AddDate(id, ResName(id), 0, 0); }

void KSchema::AddBlob(int id, const wxString& name, int defaultSize, const void* defaultData) {
    if (KField* field = DeclareStored(id, name, KT_BLOB, kEightBytes, kWidthNumber)) {
        field->blobDefaultSize = defaultSize;
        // Only the pointer is kept, so the default data must outlive the schema's use of it.
        field->blobDefaultData = defaultData;
    }
}

void KSchema::AddLink(int id, KSchema* target, int linkArgument) {
    if (KField* field = DeclareStored(id, ResName(id), KT_LINK, kIntSize, kWidthNumber)) {
        // AddIndirect looks up its target field through this pointer, so the linked schema must
        // declare that field before AddIndirect is called.
        field->linkedSchema = target;
        field->linkArgument = linkArgument;
    }
}

void KSchema::AddList(int id, const wxString& name, int itemTableId) {
    if (!db_)
        return;
    KSchema* listSchema = db_->EnsureListSchema();
    if (KField* field = DeclareStored(id, name, KT_LINK, kIntSize, kWidthNumber)) {
        field->linkTableId = K_TABLE_LIST;
        field->linkedSchema = listSchema;
        // For a list, intDefault carries the table id of the items rather than a starting value.
        field->intDefault = itemTableId;
    }
}

// --- derived fields ------------------------------------------------------

void KSchema::AddComputedInt(int id, const wxString& name, KComputedIntFn callback, int flags) {
    DeclareDerived(id, name, KT_INT, flags | KF_COMPUTED, kWidthNumber).computedInt = callback;
}

void KSchema::AddComputedDouble(int id, const wxString& name, KComputedDoubleFn callback, int flags) {
    DeclareDerived(id, name, KT_DOUBLE, flags | KF_COMPUTED, kWidthNumber).computedDouble = callback;
}

void KSchema::AddComputedDoubleRes(int id, KComputedDoubleFn callback, int flags) {
    AddComputedDouble(id, ResName(id), callback, flags);
}

void KSchema::AddComputedDoubleEx(int id, KComputedDoubleIdFn callback, int flags, const wxString& name) {
    // An explicit name wins; an empty one falls back to the resource text of the id.
    const wxString fieldName = name.empty() ? ResName(id) : name;
    DeclareDerived(id, fieldName, KT_DOUBLE, flags | KF_COMPUTED, kWidthNumber).computedDoubleId = callback;
}

void KSchema::AddComputedDate(int id, const wxString& name, KComputedDateFn callback, int flags) {
    // Read-only whatever flags the caller passes.
    KField& field = DeclareDerived(id, name, KT_DATE, flags | KF_COMPUTED | KF_READONLY, kWidthComputedDate);
    field.computedDate = callback;
    // This is the time at which the schema is built, not the time at which a record is made.
    field.dateDefault = VClock::NowSeconds();
}

void KSchema::AddComputedText(int id, const wxString& name, KComputedTextFn callback, int flags) {
    DeclareDerived(id, name, KT_TEXT, flags | KF_COMPUTED, kWidthText).computedText = callback;
}

void KSchema::AddFormattedText(int id, const wxString& name, KFormatterFn formatter, int flags) {
    // KF_COMPUTED is not added here: KIsReadOnlyField thus leaves a formatted text writable unless
    // the caller passes KF_READONLY or KF_COMPUTED.
    DeclareDerived(id, name, KT_TEXT, flags | KF_FORMATTER, kWidthText).formatter = formatter;
}

void KSchema::AddAlias(int id, const wxString& name, int sourceId, int flags, int displayUnit) {
    KField* source = FindFieldOrNull(sourceId);
    if (!source)
        return;
    VASSERT(id != 0 && !name.empty());
    auto* alias = new KField();
    // The definition is copied as it stands now; units or texts set on the source afterwards do
    // not reach the alias.
    alias->CopyDefinition(*source);
    alias->id = id;
    alias->name = name;
    // Of the source's flags only KF_FORMATTER is carried over. A read-only source is still
    // honoured, because KIsReadOnlyField follows aliasSourceId.
    alias->flags = flags | KF_ALIAS | (source->flags & KF_FORMATTER);
    alias->aliasSourceId = sourceId;
    // A display unit given here replaces the one chosen by an option, hence the cleared option id;
    // 0 keeps what was copied.
    if (displayUnit != 0) {
        alias->fixedDisplayUnit = displayUnit;
        alias->displayUnitOptionId = 0;
    }
    source->flags |= KF_HAS_ALIAS;
    AddField(alias, false);
}

void KSchema::AddIndirect(int id, int linkFieldId, int targetFieldId) {
    const KField* link = FindFieldOrNull(linkFieldId);
    // Each step can fail: the link field must exist, be a link and know its schema, and that
    // schema must already have the target field.
    const KField* target = (link && link->type == KT_LINK && link->linkedSchema)
                               ? link->linkedSchema->FindFieldOrNull(targetFieldId)
                               : nullptr;
    if (!target) {
        VASSERT(false);
        return;
    }
    auto* field = new KField();
    field->CopyDefinition(*target);
    field->id = id;
    const wxString resName = ResName(id);
    field->name = resName.empty() ? target->name : resName;
    // The value lives in the linked record. Without this reset, AddField would enlarge this record
    // by the target's size.
    field->size = 0;
    field->viaLinkFieldId = linkFieldId;
    field->viaTargetFieldId = targetFieldId;
    AddField(field, true);
}

void KSchema::SetUnitChoices(int id, int unitCategory) {
    // Only the seven single categories have a list; time and mixed categories declare nothing.
    static const int withList[] = {1, 2, 4, 8, 16, 32, 128};
    if (std::find(std::begin(withList), std::end(withList), unitCategory) == std::end(withList))
        return;
    // Declares a new choice field rather than changing an existing one; its first unit is the
    // default.
    if (const wxArrayString* names = GetUnitChoices(unitCategory))
        AddChoice(id, ResName(id), *names, 0);
}

// --- attributes ----------------------------------------------------------

void KSchema::AddFlags(int id, int flags) {
    if (KField* field = CheckedField(id))
        field->flags |= flags;
}

void KSchema::SetControlSize(int id, int width, int height) {
    if (KField* field = CheckedField(id)) {
        field->controlWidth = width;
        field->controlHeight = height;
    }
}

void KSchema::SetDecimals(int id, int decimals) {
    if (KField* field = CheckedField(id))
        field->decimals = decimals;
}

void KSchema::SetUnitsText(int id, const wxString& text, int decimals) {
    if (KField* field = CheckedField(id)) {
        field->unitsText = text;
        field->decimals = decimals;
    }
}

void KSchema::SetUnitsField(int id, int otherFieldId) {
    if (KField* field = FindFieldOrNull(id))
        field->unitsFromFieldId = otherFieldId;
}

void KSchema::SetUnits(int id, int unitKind, int storedUnit, int displayUnitOptionId, int decimalsOptionId) {
    // The unit shown and the decimals are named by option ids here, whereas SetFixedUnits stores
    // the display unit and the decimals themselves.
    if (KField* field = CheckedField(id)) {
        field->unitKind = unitKind;
        field->storedUnit = storedUnit;
        field->displayUnitOptionId = displayUnitOptionId;
        field->decimalsOptionId = decimalsOptionId;
    }
}

void KSchema::SetFixedUnits(int id, int unitKind, int storedUnit, int displayUnit, int decimals) {
    if (KField* field = CheckedField(id)) {
        field->unitKind = unitKind;
        field->storedUnit = storedUnit;
        field->fixedDisplayUnit = displayUnit;
        field->decimals = decimals;
        // Clears an option left by an earlier SetUnits, so that the field names only the fixed
        // unit.
        field->displayUnitOptionId = 0;
    }
}

void KSchema::SetDefaultDate(int id, const wxDateTime& date) {
    KField* field = FindFieldOrNull(id);
    if (!field)
        return;
    if (!date.IsValid()) {
        // An invalid date means now, taken once at this call and then kept as the default.
        field->dateDefault = VClock::NowSeconds();
        return;
    }
    // wxDateTime counts milliseconds since 1970: 1500 becomes 1 second. The division drops the
    // fraction towards zero, so -500 gives 0, while -5000 gives -5 and is stored as -1.
    const int64_t seconds = date.GetValue().GetValue() / 1000;
    field->dateDefault = seconds < 0 ? -1 : seconds;
}

// Appends one text, while the overload taking an array replaces the whole list.
void KSchema::AddChoiceText(int id, const wxString& text) {
    if (KField* field = FindFieldOrNull(id))
        field->choiceTexts.Add(text);
}

void KSchema::AddChoiceText(int id, const wxArrayString& texts) {
    if (KField* field = FindFieldOrNull(id))
        field->choiceTexts = texts;
}

void KSchema::AddDisplayChoice(int id, const wxString& text) {
    if (KField* field = FindFieldOrNull(id))
        field->displayChoiceTexts.Add(text);
}

void KSchema::SetBoolTexts(int id, const wxString& trueText, const wxString& falseText) {
    if (KField* field = FindFieldOrNull(id)) {
        // False goes in first so that the texts sit at the indexes 0 and 1 of the values. This
        // holds only if the field had no choice texts before.
        field->choiceTexts.Add(falseText);
        field->choiceTexts.Add(trueText);
    }
}

void KSchema::SetReportCallback(int id, KReportFn callback) {
    if (KField* field = FindFieldOrNull(id))
        field->reportCallback = callback;
}

void KSchema::SetIconCallback(int id, KIconFn callback) {
    if (KField* field = CheckedField(id))
        field->iconCallback = callback;
}

void KSchema::SetFieldButton(int id, int commandId) {
    if (KField* field = CheckedField(id))
        field->buttonId = commandId;
}

void KSchema::SetFieldButton2(int id, int commandId) {
    if (KField* field = CheckedField(id))
        field->buttonId2 = commandId;
}

void KSchema::AddFieldId(int secondId, int existingId) {
    if (KField* field = FindFieldOrNull(existingId))
        byId_.Put(secondId, field);
}

void KSchema::AddFieldName(const wxString& extraName, int fieldId) {
    KField* field = FindFieldOrNull(fieldId);
    // An extra name must be new, whereas AddField lets a later field take over a name in use.
    if (!field || byName_.count(extraName)) {
        VASSERT(false);
        return;
    }
    byName_[extraName] = field;
}

void KSchema::AddTagLink(int linkFieldId, const wxString& foreignTag) { tagLinks_[foreignTag] = linkFieldId; }

// --- schema-wide ---------------------------------------------------------

void KSchema::SetColumns(const int* fieldIds) {
    columns_.clear();
    // Remembers whether a list was given at all: a null pointer returns to the columns
    // GetDefaultColumns works out, while a list that ends at once means no columns.
    hasColumns_ = fieldIds != nullptr;
    // The list ends at the first id that is 0 or negative.
    for (const int* id = fieldIds; id && *id > 0; ++id)
        columns_.push_back(*id);
}

void KSchema::SetMatchFields(const int* fieldIds, const int* weights, int threshold) {
    matchFields_.clear();
    matchWeights_.clear();
    // Only 0 ends this list, and weights must be as long as the ids before it. Without weights
    // each field gets 0.
    for (int i = 0; fieldIds && fieldIds[i] != 0; ++i) {
        matchFields_.push_back(fieldIds[i]);
        matchWeights_.push_back(weights ? weights[i] : 0);
    }
    matchThreshold = threshold;
}

void KSchema::AddDialogTemplate(KForm* form) {
    if (!form) {
        VASSERT(false);
        return;
    }
    // The schema takes ownership. A second form with the same template id destroys the first, so
    // pointers from FindDialogTemplate do not survive that.
    forms_[form->GetTemplateId()].reset(form);
}

// --- lookups -------------------------------------------------------------

bool KSchema::HasField(int id) const { return byId_.Find(id) != nullptr; }

KField& KSchema::FindField(int id) const {
    KField* field = FindFieldOrNull(id);
    // An unknown id yields the "_Schema_" field instead of failing. Callers that must tell the
    // difference use HasField or FindFieldOrNull.
    return field ? *field : *fields_[0];
}

bool KSchema::HasFieldName(const wxString& name) const { return byName_.count(name) != 0; }

KField* KSchema::FindFieldByName(const wxString& name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

int KSchema::FindTagLink(const wxString& foreignTag) const {
    auto found = tagLinks_.find(foreignTag);
    // 0 means that no link was registered for the tag.
    return found == tagLinks_.end() ? 0 : found->second;
}

KForm* KSchema::FindDialogTemplate(int templateId) const {
    auto found = forms_.find(templateId);
    return found == forms_.end() ? nullptr : found->second.get();
}

void KSchema::GetDefaultColumns(std::vector<int>& columns) const {
    columns.clear();
    if (hasColumns_) {
        columns = columns_;
        return;
    }
    // Without columns of its own the table shows its fields in the order of declaration, leaving
    // out ids, lists, links, blobs and aliases. Computed and formatted fields stay in.
    for (int pos = K_FIRST_FIELD_POS; pos < FieldCount(); ++pos) {
        const KField& field = *fields_[static_cast<size_t>(pos)];
        if (field.id == K_FIELD_ID || field.id == K_FIELD_SCHEMA || field.IsList() || field.Has(KF_ALIAS) ||
            field.type == KT_BLOB || field.type == KT_LINK)
            continue;
        columns.push_back(field.id);
    }
}
