/*
 * Turns dates into display text and reads such text back into local moments. Parsing moves one
 * Scanner over the text: the date forms are tried in turn from the same start, an optional time
 * follows, and the text must then be used up. The numbers read are checked against the calendar
 * before a wxDateTime is built from them. The last moment built is remembered per thread together
 * with the TZ value it was made under.
 */
#include "VLib/core/text/VDateText.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <string>

namespace {

// Two-digit years as the runtime library's strptime reads them.
constexpr int kPivotYear = 69;
constexpr int kMaxYear = 9999;

// Numbers as they were read, unchecked until IsReal sees them; the initial zeros are no real date.
struct CalendarDate {
    int day = 0;
    int month = 0;  // 1 to 12
    int year = 0;
};

// The initial zeros are midnight, the time a text without a time of day gets.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Reads a text left to right; every reader answers false without moving when
// what it looks for is not there.
class Scanner {
public:
    explicit Scanner(const wxString& text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.length(); }
    size_t Position() const { return at_; }
    // For going back to a Position taken earlier, when a form made of several readers fails
    // halfway.
    void Rewind(size_t position) { at_ = position; }

    bool SkipBlanks() {
        const size_t start = at_;
        while (at_ < text_.length() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
        return at_ > start;
    }

    bool Take(wxUniChar character) {
        if (AtEnd() || text_[at_] != character)
            return false;
        ++at_;
        return true;
    }

    // One to `maxDigits` digits; `digits` is how many were read.
    bool Number(int& value, int& digits, int maxDigits) {
        value = 0;
        digits = 0;
        // Digits beyond maxDigits stay for the next reader: with a limit of 2, "123" gives 12 and
        // leaves "3".
        while (!AtEnd() && digits < maxDigits && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + static_cast<int>(text_[at_].GetValue() - '0');
            ++digits;
            ++at_;
        }
        return digits > 0;
    }

    bool Number(int& value, int maxDigits) {
        int digits = 0;
        return Number(value, digits, maxDigits);
    }

    bool Letters(wxString& word) {
        word.clear();
        while (!AtEnd() && std::iswalpha(static_cast<wint_t>(text_[at_].GetValue())))
            word += text_[at_++];
        return !word.empty();
    }

private:
    // A reference, so the text has to outlive the scanner.
    const wxString& text_;
    size_t at_ = 0;
};

bool Year(Scanner& in, int& year) {
    int digits = 0;
    // Three digits are neither a short year nor a full one, so they are refused.
    if (!in.Number(year, digits, 4) || digits == 3)
        return false;
    // 13 becomes 2013 and 68 becomes 2068, while 69 becomes 1969. The digit count decides, so
    // "0013" stays the year 13.
    if (digits <= 2)
        year += year < kPivotYear ? 2000 : 1900;
    return true;
}

// "2013-12-04": four digits of year.
bool IsoDate(Scanner& in, CalendarDate& date) {
    int digits = 0;
    return in.Number(date.year, digits, 4) && digits == 4 && in.Take('-') && in.Number(date.month, 2) && in.Take('-') &&
           in.Number(date.day, 2);
}

// "12/04/13" (month first) or "04/12/13" (day first).
bool NumericDate(Scanner& in, bool monthFirst, CalendarDate& date) {
    int first = 0;
    int second = 0;
    if (!in.Number(first, 2) || !in.Take('/') || !in.Number(second, 2) || !in.Take('/') || !Year(in, date.year))
        return false;
    date.month = monthFirst ? first : second;
    date.day = monthFirst ? second : first;
    return true;
}

// Compares the word, ignoring case, with the short and full month names of both the current locale
// and English, so English dates are read on any desktop. The result counts from 1, unlike
// wxDateTime::Month, which leaves 0 to mean that no month matched.
int MonthNamed(const wxString& word) {
    for (int month = wxDateTime::Jan; month <= wxDateTime::Dec; ++month) {
        const auto m = static_cast<wxDateTime::Month>(month);
        for (const auto form : {wxDateTime::Name_Abbr, wxDateTime::Name_Full}) {
            if (word.IsSameAs(wxDateTime::GetMonthName(m, form), false) ||
                word.IsSameAs(wxDateTime::GetEnglishMonthName(m, form), false))
                return month + 1;
        }
    }
    return 0;
}

// "04 Dec 2013", the month abbreviated or in full.
bool NamedMonthDate(Scanner& in, CalendarDate& date) {
    wxString month;
    if (!in.Number(date.day, 2) || !in.SkipBlanks() || !in.Letters(month))
        return false;
    // The dot and the blanks after the month may be missing: "4 Dec. 2013" and "4 Dec2013" both
    // pass. The blank after the day may not.
    in.Take('.');
    in.SkipBlanks();
    date.month = MonthNamed(month);
    return date.month != 0 && Year(in, date.year);
}

bool Date(Scanner& in, int dateFormat, bool exchangeForm, CalendarDate& date) {
    const size_t start = in.Position();
    if (IsoDate(in, date))
        return true;
    if (exchangeForm)
        return false;
    // A failed form can leave the scanner partway: on "04 Dec 2013" IsoDate has already taken "04"
    // before it finds too few digits.
    in.Rewind(start);
    if (NamedMonthDate(in, date))
        return true;
    in.Rewind(start);
    // Only formats 1 and 2 settle the order of day and month; under any other format a date with
    // slashes is refused.
    return (dateFormat == 1 || dateFormat == 2) && NumericDate(in, dateFormat == 1, date);
}

// " 15:30" or " 15:30:00" after a date.
bool Time(Scanner& in, TimeOfDay& time) {
    // Having no time is a success. Text that follows the date without a blank also gets through
    // here, but it is left unread, and the caller's check for the end refuses it.
    if (!in.SkipBlanks() || in.AtEnd())
        return true;
    if (!in.Number(time.hour, 2) || !in.Take(':') || !in.Number(time.minute, 2))
        return false;
    // Seconds are optional, but a second colon must be followed by them: "15:30:" fails.
    return !in.Take(':') || in.Number(time.second, 2);
}

bool IsReal(const CalendarDate& date, const TimeOfDay& time) {
    // The month is checked before it is cast and used to look up the length of the month. No test
    // for negative values is needed in the time, as the scanner reads digits only.
    if (date.year < 1 || date.year > kMaxYear || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    const auto month = static_cast<wxDateTime::Month>(date.month - 1);
    // The year matters for February: day 29 passes in 2012 and fails in 2013.
    return date.day <= wxDateTime::GetNumberOfDays(month, date.year) && time.hour < 24 && time.minute < 60 &&
           time.second < 60;
}

}  // namespace

// Formats 1 and 2 show two digits of the year, so only years from 1969 to 2068 come back as the
// same year when the text is parsed again.
wxString VFormatDateText(const wxDateTime& date, int dateFormat) {
    switch (dateFormat) {
    case 1:
        return date.Format("%m/%d/%y");
    case 2:
        return date.Format("%d/%m/%y");
    case 3:
        return date.Format("%Y-%m-%d");
    default:
        return date.Format("%d %b %Y");
    }
}

namespace {

// The moment of a local date and time. The system's conversion reads the
// time zone anew at every call; a table's records carry the same few dates
// over and over, so the last answer is kept while the zone stays the same.
wxDateTime LocalDateTime(const CalendarDate& day, const TimeOfDay& time) {
    struct Last {
        CalendarDate day;
        TimeOfDay time;
        // Tells an unset TZ from an empty one, which the stored string alone could not.
        bool zoneSet = false;
        // A copy of the text, because the environment that getenv points into may change later.
        std::string zone;
        wxDateTime moment;
    };
    // One per thread, so the kept answer needs no lock.
    thread_local Last last;
    const char* zone = std::getenv("TZ");
    // The moment is invalid before the first call and after a failed conversion, so neither case
    // is answered from here.
    const bool same = last.moment.IsValid() && last.day.day == day.day && last.day.month == day.month &&
                      last.day.year == day.year && last.time.hour == time.hour && last.time.minute == time.minute &&
                      last.time.second == time.second && last.zoneSet == (zone != nullptr) &&
                      (!zone || std::strcmp(zone, last.zone.c_str()) == 0);
    if (same)
        return last.moment;
    const wxDateTime moment(
        static_cast<wxDateTime::wxDateTime_t>(day.day), static_cast<wxDateTime::Month>(day.month - 1), day.year,
        static_cast<wxDateTime::wxDateTime_t>(time.hour), static_cast<wxDateTime::wxDateTime_t>(time.minute),
        static_cast<wxDateTime::wxDateTime_t>(time.second));
    last.day = day;
    last.time = time;
    last.zoneSet = zone != nullptr;
    last.zone = zone ? zone : "";
    last.moment = moment;
    return moment;
}

}  // namespace

bool VParseDateText(const wxString& text, int dateFormat, bool exchangeForm, wxDateTime& date) {
    Scanner in(text);
    in.SkipBlanks();
    CalendarDate day;
    TimeOfDay time;
    if (!Date(in, dateFormat, exchangeForm, day) || !Time(in, time))
        return false;
    in.SkipBlanks();
    // The whole text has to be a date: "2013-12-04 15:30 x" is refused for its last letter.
    if (!in.AtEnd() || !IsReal(day, time))
        return false;
    const wxDateTime result = LocalDateTime(day, time);
    // IsReal judges the numbers alone; the conversion to a moment can still fail.
    if (!result.IsValid())
        return false;
    date = result;
    return true;
}

void VReadTimeZoneOnce() {
    // The zone file TZ names when unset: the same zone, read only while TZ
    // changes.
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 0);
    // Runs for a TZ that was already set too, so the zone is loaded at this point either way.
    tzset();
}
