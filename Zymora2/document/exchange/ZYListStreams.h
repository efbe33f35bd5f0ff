#pragma once

class KData;
class KStream;
class ZYBeerXmlExport;

// A record's sub-list into a report or an export. A list without items writes
// nothing. Into an XML stream the list is exported as BeerXML without
// declaration; into any other a report table of its table's column layout
// (KDb::FindColumns), captioned by the "Label" of `captionId` (0: none) and
// sorted by the layout's keys, but for mash steps, which keep their order.
void WriteListToStream(const ZYBeerXmlExport& beerXml, KStream& out, int captionId, KData& list);
