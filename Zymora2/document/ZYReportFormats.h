#pragma once

class KOpts;

// Adds the program's report formats (31: plain-text and HTML reports of every
// kind of record, seven for recipes) to the options store's report list as
// system formats. Their templates are files of the resources folder. A system
// format already there under the same name, kind and file is not added again
// (the store outlives a document). Nothing without a store.
void RegisterReportTemplates(KOpts* store);
