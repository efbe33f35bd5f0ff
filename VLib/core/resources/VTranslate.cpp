#include "VLib/core/resources/VTranslate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "VLib/core/services/VError.h"

namespace {

KMapStringString& TranslationMap() {
    static KMapStringString map;
    return map;
}

// Reads the arguments a printf format takes: per position, the length
// modifier followed by one letter for the kind of value (i integer,
// f floating, s string, c character, p pointer). A malformed format, one that
// mixes numbered and unnumbered placeholders, leaves a numbered position out
// or takes "%n" (which writes through its argument) does not read.
class FormatArguments {
public:
    bool Read(const wxString& format) {
        text_ = format.ToStdWstring();
        while (at_ < text_.size()) {
            if (text_[at_++] == L'%' && !ReadPlaceholder())
                return false;
        }
        for (const std::wstring& kind : kinds_)
            if (kind.empty())
                return false;
        return true;
    }

    const std::vector<std::wstring>& Kinds() const { return kinds_; }

private:
    enum class Numbering { Unknown, Sequential, Positional };
    static constexpr size_t kMaxArguments = 4096;  // NL_ARGMAX of the GNU C library

    bool AtEnd() const { return at_ >= text_.size(); }
    bool IsDigit() const { return !AtEnd() && text_[at_] >= L'0' && text_[at_] <= L'9'; }

    // Reads a run of digits; values past the largest argument number saturate.
    size_t ReadDigits() {
        size_t value = 0;
        while (IsDigit()) {
            value = std::min(value * 10 + static_cast<size_t>(text_[at_++] - L'0'), kMaxArguments + 1);
        }
        return value;
    }

    // An argument number "n$" sets position to n; without one the cursor stays
    // and position is 0. "0$" and numbers past the C library's limit are malformed.
    bool ReadPosition(size_t& position) {
        const size_t start = at_;
        position = ReadDigits();
        if (!AtEnd() && text_[at_] == L'$' && at_ > start) {
            ++at_;
            return position > 0 && position <= kMaxArguments;
        }
        at_ = start;
        position = 0;
        return true;
    }

    // A width or a precision: digits, or "*" that takes an int argument.
    bool ReadCount() {
        if (AtEnd() || text_[at_] != L'*') {
            ReadDigits();
            return true;
        }
        ++at_;
        size_t position = 0;
        return ReadPosition(position) && Take(position, L"i");
    }

    std::wstring ReadLength() {
        static const wchar_t* const kLengths[] = {L"hh", L"ll", L"h", L"l", L"L", L"q", L"j", L"z", L"Z", L"t"};
        for (const wchar_t* length : kLengths) {
            const std::wstring candidate(length);
            if (text_.compare(at_, candidate.size(), candidate) == 0) {
                at_ += candidate.size();
                if (candidate == L"q")
                    return L"ll";
                if (candidate == L"Z")
                    return L"z";
                return candidate;
            }
        }
        return std::wstring();
    }

    bool ReadPlaceholder() {
        if (AtEnd())
            return false;
        if (text_[at_] == L'%') {
            ++at_;
            return true;
        }
        size_t position = 0;
        if (!ReadPosition(position))
            return false;
        while (!AtEnd() && std::wstring(L"-+ #0'I").find(text_[at_]) != std::wstring::npos)
            ++at_;
        if (!ReadCount())
            return false;
        if (!AtEnd() && text_[at_] == L'.') {
            ++at_;
            if (!ReadCount())
                return false;
        }
        std::wstring length = ReadLength();
        if (AtEnd())
            return false;
        switch (text_[at_++]) {
        case L'd':
        case L'i':
        case L'o':
        case L'u':
        case L'x':
        case L'X':
            return Take(position, length + L'i');
        case L'e':
        case L'E':
        case L'f':
        case L'F':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            return Take(position, length + L'f');
        case L's':
            return Take(position, length + L's');
        case L'c':
            return Take(position, length + L'c');
        case L'S':
            return length.empty() && Take(position, L"ls");
        case L'C':
            return length.empty() && Take(position, L"lc");
        case L'p':
            return length.empty() && Take(position, L"p");
        default:
            return false;
        }
    }

    // Records the kind of the argument at a position (0: the next in order).
    bool Take(size_t position, const std::wstring& kind) {
        const Numbering numbering = position == 0 ? Numbering::Sequential : Numbering::Positional;
        if (numbering_ != Numbering::Unknown && numbering_ != numbering)
            return false;
        numbering_ = numbering;
        if (position == 0)
            position = ++sequential_;
        if (kinds_.size() < position)
            kinds_.resize(position);
        std::wstring& slot = kinds_[position - 1];
        if (!slot.empty() && slot != kind)
            return false;
        slot = kind;
        return true;
    }

    std::wstring text_;
    size_t at_ = 0;
    size_t sequential_ = 0;
    Numbering numbering_ = Numbering::Unknown;
    std::vector<std::wstring> kinds_;
};

void ReportRefused(const wxString& reason, const wxString& english, const wxString& translated) {
    VLibError(reason, wxString::Format("Original: \"%s\"\nTranslation: \"%s\"", english, translated));
}

}  // namespace

bool VSamePlaceholders(const wxString& format, const wxString& other) {
    FormatArguments first;
    FormatArguments second;
    return first.Read(format) && second.Read(other) && first.Kinds() == second.Kinds();
}

wxString VTranslate(const wxString& english) {
    const KMapStringString& map = TranslationMap();
    const auto found = map.find(english);
    return found == map.end() ? english : found->second;
}

void VAddTranslation(const wxString& english, const wxString& translated) {
    if (&english == &translated)
        return;
    if (translated.empty()) {
        ReportRefused("An empty translation was not used.", english, translated);
        return;
    }
    if (!VSamePlaceholders(english, translated)) {
        ReportRefused(
            "A translation was not used because its placeholders differ from those "
            "of the original text.",
            english, translated);
        return;
    }
    TranslationMap()[english] = translated;
}
