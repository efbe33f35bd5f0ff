/*
 * Answers through the installed test when there is one, else through the toolkit. Null is answered
 * as not active before either is asked, so a test never receives a null window.
 */
#include "VLib/gui/views/VActiveWindow.h"

#include <utility>

#include <wx/toplevel.h>

namespace {

VActiveWindowTest& Test() {
    static VActiveWindowTest test;
    return test;
}

}  // namespace

bool VIsActiveWindow(const wxWindow* topLevel) {
    if (!topLevel)
        return false;
    if (Test())
        return Test()(topLevel);
    // The toolkit's test is not const, though it changes nothing.
    auto* window = dynamic_cast<wxTopLevelWindow*>(const_cast<wxWindow*>(topLevel));
    return window && window->IsActive();
}

VActiveWindowTest VSetActiveWindowTest(VActiveWindowTest test) { return std::exchange(Test(), std::move(test)); }
