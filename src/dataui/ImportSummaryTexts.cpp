/*
 * Puts import settings into words for a summary, with three independent functions that keep no
 * state between calls. Their wording comes from the string table by number, apart from one
 * literal, and a value without a name gives an empty text instead of an error.
 */
#include "dataui/ImportSummaryTexts.h"

#include <iterator>

#include "data/DelimiterText.h"
#include "dataui/CDataInputPropSheet.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

namespace {

struct DelimiterNameRow {
    char16_t character;
    uint32_t name;
};

// A text of one character is named by it; an escape only when it stands
// for tab, line feed or form feed.
constexpr DelimiterNameRow kDelimiterCharacterNameRows[] = {
    {u':', 25306}, {u';', 25307}, {u',', 25308}, {u'^', 25910},
    {u'~', 25911}, {u'\t', 25305}, {u'\n', 25939}, {u'\f', 25940},
};
// Index of the tab row. The search for an escape starts here, so the printable characters must
// stay in the first five rows and the control characters after them.
constexpr size_t kFirstControlNameRow = 5;

constexpr uint32_t kBreakPortionTexts[] = {25044, 25045, 25046, 25047};

}  // namespace

CString DelimiterTextName(std::u16string_view text)
{
    const bool escape = text.size() >= 2 && text[0] == u'\\';
    if (!escape && text.size() != 1)
        return {};
    const std::optional<uint8_t> c = ParseDelimiterText(text);
    if (!c)
        return {};
    // A single character searches every row, so a raw tab is named too. An escape that stands for
    // a colon finds no row and stays unnamed.
    const size_t first = escape ? kFirstControlNameRow : 0;
    for (size_t i = first; i < std::size(kDelimiterCharacterNameRows); ++i) {
        if (kDelimiterCharacterNameRows[i].character == *c)
            return platform::LoadString(kDelimiterCharacterNameRows[i].name);
    }
    return {};
}

CString BreakSettingsText(std::u16string_view digits)
{
    CString text;
    if (digits.empty())
        return text;
    text = platform::LoadString(digits[0] == u'0' ? 25042 : 25043);
    if (digits.size() < 2)
        return text;
    // The subtraction ends up unsigned, so a character below '0' wraps to a large number and takes
    // the same fallback text as 4 and above. "110" reads "First line, Left part, Loop".
    const unsigned portion = static_cast<unsigned>(digits[1] - u'0');
    text += portion < 4 ? platform::LoadString(kBreakPortionTexts[portion]) : platform::LoadString(25048);
    if (digits.size() < 3)
        return text;
    text += digits[2] == u'0' ? platform::LoadString(25049) : CString(u", Do not loop");
    return text;
}

CString RecordBreakText(const ImportLineDataValues& values)
{
    switch (values.breakMode) {
    case 0:
        return platform::LoadString(25092);
    case 1: {
        const std::optional<uint8_t> c = ParseDelimiterText(values.asciiValueText);
        // Space, control codes and codes from 127 up would not be readable as a bare character, so
        // these keep the text as it was entered.
        if (c && *c > 32 && *c < 127)
            return CString(1, static_cast<char16_t>(*c));
        return values.asciiValueText;
    }
    case 2:
        return u"\"" + values.breakText + u"\"";
    case 3: {
        CString text = platform::LoadString(25093);
        if (!values.pccTableName.empty())
            text += u" (" + values.pccTableName + u")";
        return text;
    }
    case 4:
        return platform::FormatRuntime(platform::LoadString(25094), values.channel1Text);
    default:
        return {};
    }
}
