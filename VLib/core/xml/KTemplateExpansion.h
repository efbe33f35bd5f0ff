#pragma once

#include <wx/arrstr.h>

class KData;
class KStream;

// KData::ExpandTemplate for an output that must hold values only (an export
// another program reads): a token nothing answers to is not written but
// added to `unresolved`. False for a stream in the wrong mode.
bool KExpandTemplateStrictly(const KData& record, KStream& in, KStream& out, bool withTables,
                             wxArrayString& unresolved);
