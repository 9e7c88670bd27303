#include "core/FormatByteSize.h"

#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

CString FormatByteSize(uint64_t bytes)
{
    if (bytes < 1024)
        return platform::Format(u"%llu bytes", static_cast<unsigned long long>(bytes));
    static constexpr const char16_t* kUnits[] = {u"Kb", u"Mb", u"Gb"};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    while (value >= 1024.0 && unit < 2) {
        value /= 1024.0;
        ++unit;
    }
    const CString number = platform::Format(u"%.1f", value);
    return platform::Format(u"%s %s", number, CString(kUnits[unit]));
}
