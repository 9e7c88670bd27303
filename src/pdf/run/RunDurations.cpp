/*
 * Splits second counts into days, hours, minutes and seconds, either to compare them with a split
 * limit or to put them into words. FormatElapsedTime works out the run's net time and lets
 * FormatDuration append the wording, but only when the value has changed since it was last shown.
 */
#include "pdf/run/RunDurations.h"

#include <cmath>

#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

namespace {

constexpr uint32_t kDaysText = 15324;
constexpr uint32_t kHoursText = 15328;
constexpr uint32_t kMinutesText = 15329;
constexpr uint32_t kSecondsText = 15330;
constexpr uint32_t kTimeElapsedText = 15333;

void AppendDurationPart(CString& text, uint32_t id, int64_t value)
{
    text += platform::FormatRuntime(platform::LoadString(id), static_cast<unsigned>(value));
}

}  // namespace

// Compares hours, then minutes, then seconds, each deciding only if the ones before are equal.
// With a limit of 1 hour and 2.5 minutes, 3750 seconds is exactly the limit and gives false, 3751
// gives true. After 25 hours the hour part is 1 again.
bool TimeLimitReached(int32_t hours, double minutes, int64_t start, int64_t now)
{
    const int64_t e = now - start;
    const int64_t h = e / 3600 - 24 * (e / 86400);
    const int64_t m = e / 60 - (e / 3600) * 60;
    const int64_t s = e - (e / 60) * 60;
    if (h != hours)
        return h > hours;
    const auto wholeMinutes = static_cast<int64_t>(minutes);
    if (m != wholeMinutes)
        return m > wholeMinutes;
    return s > std::llround((minutes - static_cast<double>(wholeMinutes)) * 60.0);
}

void FormatDuration(int64_t seconds, CString& text)
{
    const int64_t d = seconds / 86400;
    const int64_t h = seconds / 3600 - d * 24;
    const int64_t m = seconds / 60 - (seconds / 3600) * 60;
    const int64_t s = seconds - (seconds / 60) * 60;
    if (d > 0)
        AppendDurationPart(text, kDaysText, d);
    if (h != 0)
        AppendDurationPart(text, kHoursText, h);
    if (m != 0)
        AppendDurationPart(text, kMinutesText, m);
    // Zero parts are left out, so 3600 reads as hours alone; seconds appear as 1 only when every
    // part is zero.
    if (s != 0 || (d == 0 && h == 0 && m == 0))
        AppendDurationPart(text, kSecondsText, s == 0 ? 1 : s);
}

int64_t FormatElapsedTime(const RunTiming& timing, int64_t now, int64_t& lastShown, CString& text)
{
    // Started at 100, now 170, with 30 carried over and 10 paused, this gives 90.
    const int64_t elapsed = now + timing.added - timing.start - timing.paused;
    if (elapsed == lastShown)
        return 0;
    text = timing.prefix ? platform::LoadString(kTimeElapsedText) : CString();
    FormatDuration(elapsed, text);
    lastShown = elapsed;
    // A changed value of 0 also returns 0, though the text has then been rewritten.
    return elapsed;
}
