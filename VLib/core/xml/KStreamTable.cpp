/*
 * Writes report tables piece by piece, with the stream's type choosing between markup and padded
 * columns at each call. Nothing records which table or row is open, so the caller must pair the
 * begin and end calls and write cells between them.
 */
#include "VLib/core/xml/KStream.h"

#include <algorithm>

// Report tables: HTML tables, or plain-text columns separated by one blank,
// one line per row. Other stream types write nothing.

namespace {

// The most blanks a plain-text cell is padded with.
constexpr int kMaxCellPadding = 118;

// Cutting keeps the left part whatever the alignment. "abc" at width 5, aligned right, gets two
// blanks in front; a 10-character value at width 200 gets 118 blanks, not 190.
wxString FitToWidth(const wxString& value, int width, int alignment) {
    if (width < 1)
        return value;
    const int length = static_cast<int>(value.length());
    if (length > width)
        return value.Left(static_cast<size_t>(width));
    const wxString padding(' ', static_cast<size_t>(std::min(width - length, kMaxCellPadding)));
    return alignment == 1 ? padding + value : value + padding;
}

}  // namespace

void KStream::BeginTable(const wxString& caption) {
    if (type_ != KS_HTML)
        return;
    WriteRaw("<table class=\"ZymoraTable\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\n");
    if (!caption.empty()) {
        WriteRaw("<caption>");
        WriteEscaped(caption);
        WriteRaw("</caption>\n");
    }
}

void KStream::EndTable() {
    if (type_ == KS_HTML)
        WriteRaw("</table>\n");
}

void KStream::BeginRow() {
    if (type_ == KS_HTML)
        WriteRaw("<tr>\n");
}

void KStream::EndRow() {
    if (type_ == KS_HTML)
        WriteRaw("</tr>\n");
    else if (type_ == KS_TEXT)
        WriteEscaped("\n");
}

// The blank is added after fitting, so a column takes `width` + 1 characters.
void KStream::WriteCell(const wxString& value, int width, int alignment) {
    if (type_ == KS_HTML) {
        WriteRaw(alignment == 1 ? "<td align=\"right\">\n" : "<td align=\"left\">\n");
        WriteEscaped(value);
        WriteRaw("</td>\n");
    } else if (type_ == KS_TEXT) {
        WriteEscaped(FitToWidth(value, width, alignment) + " ");
    }
}
