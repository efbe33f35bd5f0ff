#include "VLib/core/text/VServerText.h"

#include <climits>

namespace {

wxString Cut(const wxString& text, size_t most, const wxString& mark) {
    return text.length() <= most ? text : text.Left(most) + mark;
}

wxString WithoutTags(const wxString& line) {
    wxString plain;
    bool inTag = false;
    for (const wxUniChar c : line) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            plain += c;
    }
    return plain.Trim(true).Trim(false);
}

}  // namespace

wxString VServerLine(const wxString& text) {
    // Only as much as is kept is looked at: the text may be huge.
    const wxString head = text.Left(kMaxServerLineChars + 2);
    const size_t end = head.find_first_of("\r\n");
    return end == wxString::npos ? head.Left(kMaxServerLineChars) : head.Left(std::min(end, kMaxServerLineChars));
}

wxString VServerExcerpt(const wxString& reply) {
    size_t start = 0;
    // A page's leading markup lines say nothing; the scan is bounded so a
    // huge reply costs no more than its first lines.
    for (int lines = 0; start < reply.length() && lines < 200; ++lines) {
        size_t end = reply.find('\n', start);
        if (end == wxString::npos)
            end = reply.length();
        // A line may be megabytes long: only its head can be shown.
        const wxString plain = WithoutTags(reply.Mid(start, std::min<size_t>(end - start, 4096)));
        if (!plain.empty())
            return Cut(plain, kMaxServerExcerptChars, "...");
        start = end + 1;
    }
    return wxString();
}

bool VParseServerInt(const wxString& text, int& value) {
    if (text.empty() || text.length() > 10)
        return false;
    long long number = 0;
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c.GetValue() - '0');
    }
    if (number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}
