/*
 * Validates numbers and units read from a design file and supplies the starting state of a
 * measurement. Values in range pass through untouched; others are corrected by the user or
 * replaced from the preferences where that is possible, and otherwise end in an exception. The
 * workspace must therefore exist before a question is asked or the preferred unit is needed.
 */
#include "model/DesignFileChecks.h"

#include <optional>

#include "workspace/Workspace.h"
#include "core/NumberTexts.h"
#include "platform/archive/CArchiveException.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace {

constexpr uint32_t kDataSettingOutOfRange = 18106;

// The user's correction of a labelled value; nothing when declined.
std::optional<int32_t> AskCorrectValue(int32_t value, int32_t low, int32_t high, uint32_t labelId)
{
    const CString message = platform::FormatRuntime(platform::LoadString(kDataSettingOutOfRange),
                                                    platform::LoadString(labelId), value, low, high);
    const std::optional<CString> corrected
        = GetWorkspace()->Windows().AskCorrectValue(message, platform::Format(u"%d", value));
    if (!corrected)
        return std::nullopt;
    return TextToInt(*corrected);
}

}  // namespace

int32_t ConfirmValueInRange(int32_t value, int32_t low, int32_t high, uint32_t labelId)
{
    if (value >= low && value <= high)
        return value;
    // Label 0 means the caller has no name for the setting, so the load fails without a question.
    if (labelId > 0 && !GetWorkspace()->m_Preferences.QuietNumbers()) {
        const std::optional<int32_t> corrected = AskCorrectValue(value, low, high, labelId);
        // The user is asked once only: a declined or again out-of-range answer reaches the throw.
        if (corrected && *corrected >= low && *corrected <= high)
            return *corrected;
    }
    throw CArchiveException(CArchiveException::badIndex);
}

void CheckUnitCode(int32_t& unit)
{
    if (unit < 0 || unit > 9 || unit == UnitDot300)
        throw CArchiveException(CArchiveException::badIndex);
    // The default code is replaced in the caller's variable, so later code sees a concrete unit.
    if (unit == UnitDefault)
        unit = static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit());
}

int32_t ParseHexNumber(std::u16string_view text)
{
    // Unsigned arithmetic lets long input wrap: only the low 32 bits survive, and "FFFFFFFF"
    // becomes -1. "1Fg" stops at g with 1 * 16 + 15 = 31.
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
    value.SetUnit(GetWorkspace()->m_Preferences.FormUnit());
    value.value = 0;
    value.index = 0;
}
