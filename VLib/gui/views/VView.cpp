#include "VLib/gui/views/VView.h"

VView::VView(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {}
