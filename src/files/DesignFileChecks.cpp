#include "files/DesignFileChecks.h"

#include "app/Preferences.h"
#include "platform/archive/CArchiveException.h"

int32_t ConfirmValueInRange(int32_t value, int32_t low, int32_t high)
{
    if (value < low || value > high)
        throw CArchiveException(CArchiveException::badIndex);
    return value;
}

void CheckUnitCode(int32_t& unit)
{
    if (unit < 0 || unit > 9 || unit == UnitDot300)
        throw CArchiveException(CArchiveException::badIndex);
    if (unit == UnitDefault)
        unit = static_cast<int32_t>(g_Preferences.FormUnit());
}

void InitUnitValue(value_unit& value)
{
    value.flags = value_unit::kResolved;
    value.SetUnit(g_Preferences.FormUnit());
    value.value = 0;
    value.index = 0;
}
