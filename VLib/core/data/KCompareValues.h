#pragma once

#include <cmath>
#include <string>

#include <wx/string.h>

#include "VLib/core/data/KTypes.h"

// How record comparison orders plain values; shared by the comparison of two
// records and by sorts that read each record's values once.

inline int KSign(long long value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// Exact, case-sensitive, by code point; a prefix orders first.
inline int KCompareTexts(const std::wstring& a, const std::wstring& b) { return KSign(a.compare(b)); }
inline int KCompareTexts(const wxString& a, const wxString& b) {
    return KCompareTexts(a.ToStdWstring(), b.ToStdWstring());
}

inline bool KIsTextType(int type) { return type == KT_TEXT || type == KT_MEMO; }

// Values within a relative 0.1 % are equal.
inline int KCompareDoubles(double a, double b) {
    const double d = a - b;
    const double r = std::fabs(a) < 0.001 ? d : d / a;
    if (std::fabs(r) < 0.001)
        return 0;
    return d > 0 ? 1 : -1;
}
