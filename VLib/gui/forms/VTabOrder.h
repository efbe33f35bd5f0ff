#pragma once

class wxWindow;

// GTK walks a container's children by Tab in the order it last took from the
// toolkit, and leaves out those that were hidden or disabled then: a form
// built, rebuilt or shown afterwards is skipped, its first field leading
// straight out of it. This has the window's own order and that of each of its
// ancestors taken anew at the next idle time.
void VRenewTabOrder(wxWindow* window);
