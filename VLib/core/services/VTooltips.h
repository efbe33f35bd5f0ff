#pragma once

// The library's tooltip switches: whether the controls made for record fields
// show their tooltips (check boxes, choices, text controls, date pickers), and
// whether a list control shows the tip of the record under the mouse. All on
// until the application copies its options into them at start-up (date
// pickers keep theirs). Value labels and buttons always show their tips.
extern bool g_check_tips;
extern bool g_choice_tips;
extern bool g_text_tips;
extern bool g_date_tips;
extern bool g_list_tips;
