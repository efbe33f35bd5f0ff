/*
 * Builds a plain wxPanel from the given parent and id.
 */
#include "VLib/gui/VView.h"

VView::VView(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {}
