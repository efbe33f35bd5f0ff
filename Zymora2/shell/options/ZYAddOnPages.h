#pragma once

// The add-on pages of the Options dialog: the installed add-ons (8344) with
// Get Add-Ons and Remove, and the add-ons the update server offers (8351)
// with Install, over the add-on service the online layer installs.

class KData;
class KSchema;

void RegisterAddOnForms(KSchema& opts);

// Fills the list (emptied first) with the server's add-ons in its order,
// leaving out every entry whose file name is not a plain name. False when
// there is no document or service, or the list could not be fetched.
bool FetchAddOnList(KData& list);

// Takes out of `available` (deleting them) the first entry named like each
// installed one, compared with case.
void RemoveInstalledAddOns(KData& installed, KData& available);
