/*
 * Defines the tooltip switches, all of them starting switched on.
 */
#include "VLib/core/services/VTooltips.h"

bool g_check_tips = true;
bool g_choice_tips = true;
bool g_text_tips = true;
bool g_date_tips = true;
bool g_list_tips = true;
