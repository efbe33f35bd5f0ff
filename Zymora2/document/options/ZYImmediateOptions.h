#pragma once

class KData;
class KDb;

// The options that change the program at once rather than at their next use:
// the number conventions (currency symbol, decimal separator, symbol first),
// pounds and ounces, the decimals of the display units, the date format, the
// unit of hop prices, the recipes' version field, the tooltip switches and
// where help opens.
// Start-up runs it, and so does every confirmation of the Options dialog.
// The number conventions come from the options record given (their first
// run stores the system's there); the rest is read through the options in
// force. Without a document database only the process-wide part is applied.
void ApplyImmediateOptions(KData& options, KDb* documentDb);

// The tooltip switches of the form controls and lists from the options.
void ApplyTooltipOptions();
