#pragma once

class KDb;

// Attaches the windows' half of every record unit's forms (layout builders,
// update hooks) to the schemas the definers declared in the database; a
// table the database lacks is passed over. The document runs it right after
// defining its schemas.
void RegisterRecordForms(KDb* db);
