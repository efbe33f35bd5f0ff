#pragma once

#include <string>

class KDb;

// The first recipe of a downloaded native XML list, as a new record of the
// Recipe table that no list holds (the caller owns it); 0 when the text holds
// none that reads whole with sound numbers. The rest of the text is never
// read, however many recipes follow.
int ReadFirstDownloadedRecipe(KDb* db, const std::string& xml);
