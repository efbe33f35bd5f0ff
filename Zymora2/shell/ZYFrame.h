#pragma once

#include <wx/frame.h>

// The main window. It only greets for now; ribbon, sidebar and views come later.
class ZYFrame : public wxFrame {
public:
    ZYFrame();
};
