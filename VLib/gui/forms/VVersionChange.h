#pragma once

class KData;

// The record handle's KData::ConfirmVersionChange, asked before a record view
// closes: when the schema has a version field and the two records' versions
// differ by 0.001 or more, asks whether to save the record under another
// name; true for Yes. False without asking otherwise.
bool VConfirmVersionChange(const KData& record, const KData& other);
