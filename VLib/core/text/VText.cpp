#include "VLib/core/text/VText.h"

namespace {

bool IsBreakOrLineFeed(wxUniChar c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

void VWordWrap(wxString& text, int width, int maxLines) {
    wxString wrapped;
    wrapped.reserve(text.length());
    int lines = 0;
    int count = 0;
    // The last blank, tab or line feed of `wrapped` after its first character:
    // where a line that grows too long is broken, or what stops the search.
    size_t lastMark = wxString::npos;
    for (wxUniChar c : text) {
        if (maxLines > 0 && lines >= maxLines)
            break;
        if (c == '\r')
            continue;
        wrapped << c;
        const size_t last = wrapped.length() - 1;
        if (last >= 1 && IsBreakOrLineFeed(c))
            lastMark = last;
        if (c == '\n') {
            ++lines;
            count = 0;
            continue;
        }
        if (++count <= width)
            continue;
        ++lines;
        if (lastMark == wxString::npos) {
            count = static_cast<int>(last);  // no break: every character was looked at
        } else if (wrapped[lastMark] == '\n') {
            count = static_cast<int>(last - lastMark);
        } else {
            wrapped[lastMark] = '\n';
            // One more than the new line holds: tips have always wrapped this way.
            count = static_cast<int>(last - lastMark) + 1;
        }
    }
    text = wrapped;
}

int VSplitString(const wxString& text, wxUniChar separator, wxArrayString& pieces) {
    pieces.clear();
    wxString piece;
    for (wxUniChar c : text) {
        if (c == separator) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece << c;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return static_cast<int>(pieces.size());
}
