/*
 * Turns typed text into a size within the dialog's limits, reporting each correction to the user
 * before making it.
 */
#include "fonts/ui/TypedFontSize.h"

#include <algorithm>
#include <cstdint>

#include "core/NumberReports.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

int TypedFontSize(const CString& text, int minimum, int maximum)
{
    // Text that is no integer counts as 0, so with a minimum of 1 it is reported and becomes 1.
    int64_t size = platform::ParseInteger(text).value_or(0);
    if (size < 0) {
        ReportNumberMustBeNonNegative(text);
        size = -size;
    }
    if (size < minimum || size > maximum) {
        // The cap at 0xFFFFFFFF keeps a huge number from wrapping to a small one in the message.
        platform::ShowMessageBox(platform::Format(u"Font size of %u is out of range (%u..%u)",
                                                  static_cast<unsigned>(std::min<int64_t>(size, 0xFFFFFFFF)),
                                                  minimum, maximum),
                                 u"", MB_OK | MB_ICONERROR);
        size = size < minimum ? minimum : maximum;
    }
    return static_cast<int>(size);
}
