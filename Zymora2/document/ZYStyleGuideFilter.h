#pragma once

class KData;

// List filter of the Style table view (a KFilter predicate): only styles of
// the style guide chosen in OPT_STYLE_GUIDE pass, compared without case; all
// styles pass while the option is empty or "All". Other records never pass.
bool StyleGuideFilter(KData& record, void* context);
