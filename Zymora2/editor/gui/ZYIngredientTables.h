#pragma once

class KData;
class wxWindow;

// The recipe's ingredients against the database's ingredient tables.

// To Database: a copy of the selected item joins its table, out of stock and
// no recipe item. A record of that name already there is asked about first
// and stays as it is; No keeps the table as it was. True.
bool OnSaveIngredientToDb(int id, wxWindow* window, KData& recipe);

// Check: every item but water takes the price of its best match in its
// table; the items without one are listed in one message. True.
bool OnCheckIngredientsAgainstDb(int id, wxWindow* window, KData& recipe);
