/*
 * Validates and sets up single values for the design-file reader: the range check and the unit
 * check throw badIndex, while the hexadecimal parser and the zero initialiser have no failure
 * path.
 */
#include "files/DesignFileChecks.h"

#include "app/Preferences.h"
#include "platform/archive/CArchiveException.h"

int32_t ConfirmValueInRange(int32_t value, int32_t low, int32_t high, uint32_t labelId)
{
    if (value >= low && value <= high)
        return value;
    // TODO(commands): with a label the correction dialog (CCorrectValueMenu,
    // message 18106) offers a correct value; until it exists the question
    // counts as declined.
    (void)labelId;
    throw CArchiveException(CArchiveException::badIndex);
}

void CheckUnitCode(int32_t& unit)
{
    if (unit < 0 || unit > 9 || unit == UnitDot300)
        throw CArchiveException(CArchiveException::badIndex);
    if (unit == UnitDefault)
        unit = static_cast<int32_t>(g_Preferences.FormUnit());
}

// Stops at the first character that is no hexadecimal digit, so "1Fg" gives 31 and an empty text
// 0. Beyond eight digits only the low 32 bits remain, and "FFFFFFFF" gives -1.
int32_t ParseHexNumber(std::u16string_view text)
{
    uint32_t value = 0;
    for (const char16_t ch : text) {
        uint32_t digit = 0;
        if (ch >= u'0' && ch <= u'9')
            digit = ch - u'0';
        else if (ch >= u'A' && ch <= u'F')
            digit = ch - u'A' + 10;
        else if (ch >= u'a' && ch <= u'f')
            digit = ch - u'a' + 10;
        else
            break;
        value = value * 16 + digit;
    }
    return static_cast<int32_t>(value);
}

void InitUnitValue(value_unit& value)
{
    value.flags = value_unit::kResolved;
    value.SetUnit(g_Preferences.FormUnit());
    value.value = 0;
    value.index = 0;
}
