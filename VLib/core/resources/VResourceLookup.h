#pragma once

#include <functional>

#include <wx/string.h>

// Resource columns by field id of the resource tables.
enum KResColumn : int {
    K_RES_OPTION_NAME = 3516,
    K_RES_DEFAULT = 3517,
    K_RES_TYPE = 3518,
    K_RES_MENU_NAME = 3519,
    K_RES_NAME = 3520,
    K_RES_VALUE = 3521,
    K_RES_DESCRIPTION = 3522,
    K_RES_ICON_FILE = 3523,
    K_RES_LABEL = 3524,
    K_RES_UNITS = 3525,
    K_RES_COLUMN_NAME = 3526,
    K_RES_TIP = 3527,
    K_RES_HELP_NAME = 3528,
    K_RES_SHORT_NAME = 3529,
    K_RES_RID = 3565,
};

// The data layer reads resource texts (field names, labels, units) through this
// one function; the resource database installs itself as its provider. Without
// a provider every text is empty.
wxString VResourceText(int resId, int column);

// The image-list index of an icon resource; -1 without a provider or an image.
int VResourceImageIndex(int resId);

// What the resource database provides to the data layer.
struct VResourceProvider {
    std::function<wxString(int resId, int column)> text;
    std::function<int(int resId)> imageIndex;
};
// Installs a provider and answers the previous one.
VResourceProvider VSetResourceProvider(VResourceProvider provider);
