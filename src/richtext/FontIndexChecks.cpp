/*
 * Brings a font number into the range its kind allows, so a caller always gets a usable number
 * back even after an error was reported.
 */
#include "richtext/FontIndexChecks.h"

#include "model/NumberedMessages.h"

int16_t ClampFontIndex(OrvexDoc_struct& doc, int16_t number, bool quietWhenLow)
{
    if (number > 256) {
        ReportError(doc, 8012, static_cast<int>(number), 256);
        return 256;
    }
    if (number <= 0) {
        if (!quietWhenLow)
            ReportError(doc, 8011, static_cast<int>(number));
        return 1;
    }
    return number;
}

int16_t ClampLogoFontIndex(OrvexDoc_struct& doc, int16_t number)
{
    if (number > 384) {
        ReportError(doc, 8012, static_cast<int>(number), 384);
        return 384;
    }
    // Text font numbers end up here too: 12 gives 8011 and becomes 257.
    if (number <= 256) {
        ReportError(doc, 8011, static_cast<int>(number));
        return 257;
    }
    return number;
}
