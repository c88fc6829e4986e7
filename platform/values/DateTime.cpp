/*
 * Converts between calendar fields and the day-count scale: dates go through QDate's Julian day
 * offset by day 0, times through milliseconds of the day, and every decoder first splits the
 * moment with SplitDateTime, so clamping and rounding happen in one place.
 */
#include "platform/values/DateTime.h"

#include "platform/values/Convert.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

// The Julian day of 30 December 1899, day 0 of the date-time scale.
constexpr int64_t kJulianDayOfZero = 2415019;

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, '0');
}

// Whole days and the time of day in milliseconds; a negative moment keeps
// its time of day as a positive fraction.
// A value beyond years 1 to 9999 (a damaged file) is held at the nearer end
// so that the integer arithmetic stays defined.
void SplitDateTime(TDateTime moment, int64_t& days, int64_t& msOfDay) {
    constexpr double kLimit = 2958466.0;
    moment = std::isnan(moment) ? 0.0 : std::clamp(moment, -kLimit, kLimit);
    const double whole = std::trunc(moment);
    days = int64_t(whole);
    // The fraction is taken as a magnitude: -1.25 gives days -1 and 21600000 ms, six in the
    // morning of the day before day 0.
    msOfDay = std::llround(std::fabs(moment - whole) * MSecsPerDay);
    // Rounding can reach a whole day, as for 0.9999999999, which becomes days 1 and ms 0 rather
    // than an hour 24.
    if (msOfDay >= MSecsPerDay) {
        msOfDay -= MSecsPerDay;
        days += moment < 0 ? -1 : 1;
    }
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    // Day 0 encodes to 0.0, and each later day adds 1.0.
    result = double(QDate(year, month, day).toJulianDay() - kJulianDayOfZero);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    // At most 86399999 before the division, so the int arithmetic cannot overflow; 12:00:00.000
    // gives 0.5.
    result = double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Invalid argument to date encode");
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime result;
    if (!TryEncodeTime(hour, minute, second, msec, result))
        throw EConvertError("Invalid argument to time encode");
    return result;
}

int64_t DateTimeToMSecs(TDateTime moment) {
    int64_t days, msOfDay;
    SplitDateTime(moment, days, msOfDay);
    return days * MSecsPerDay + msOfDay;
}

TDateTime MSecsToDateTime(int64_t msecs) {
    // For example, 129600000 ms gives 1 + 0.5 = 1.5.
    return double(msecs / MSecsPerDay) + double(msecs % MSecsPerDay) / MSecsPerDay;
}

void DecodeDate(TDateTime moment, int& year, int& month, int& day) {
    int64_t days, msOfDay;
    SplitDateTime(moment, days, msOfDay);
    const QDate date = QDate::fromJulianDay(kJulianDayOfZero + days);
    year = date.year();
    month = date.month();
    day = date.day();
}

void DecodeTime(TDateTime moment, int& hour, int& minute, int& second, int& msec) {
    int64_t days, ms;
    SplitDateTime(moment, days, ms);
    msec = int(ms % 1000);
    second = int(ms / 1000 % 60);
    minute = int(ms / 60000 % 60);
    // No modulo on hours: SplitDateTime keeps ms below one day, so the hour stays within 0 to 23.
    hour = int(ms / 3600000);
}

QString DateTimeToStamp(TDateTime moment) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(moment, year, month, day);
    DecodeTime(moment, hour, minute, second, msec);
    // The year is padded to four digits, so the stamp keeps its 15-character width for years below
    // 1000.
    return TwoDigits(day) + TwoDigits(month) + QString::number(year).rightJustified(4, '0') + " " +
           TwoDigits(hour) + TwoDigits(minute) + TwoDigits(second);
}
