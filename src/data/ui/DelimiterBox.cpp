/*
 * Translates between the text of the delimiter box and a delimiter character, and carries out a
 * change of delimiter. ChangeFieldDelimiter parses the typed text, compares it with the stored
 * character, asks the user and then writes the new one to the job, if there is one, and to the
 * form. On each path it also sets the text the box is to show, so a refused entry falls back to
 * the old delimiter.
 */
#include "data/ui/DelimiterBox.h"

#include <iterator>

#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

struct DelimiterItem {
    std::u16string_view name;
    char16_t character;
};

// The position in this table is the value of DelimiterChoice::item, so the order must match the
// items of the box.
constexpr DelimiterItem kDelimiterItems[] = {
    {u"Tab", u'\t'},   {u"Line-Feed", u'\n'}, {u"Form-Feed", u'\f'}, {u"Colon", u':'},        {u"Semi-Colon", u';'},
    {u"Comma", u','},  {u"Caret", u'^'},      {u"Tilde", u'~'},      {u"Vertical-Bar", u'|'},
};

int DelimiterItemOf(char16_t character)
{
    for (size_t i = 0; i < std::size(kDelimiterItems); ++i)
        if (kDelimiterItems[i].character == character)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// Tried in order: a full name with exact case, a listed character, a backslash code, then the
// first character as a custom delimiter. "Tab (\9)" is cut to "Tab" and gives item 0, so the box's
// own texts can be read back.
std::optional<DelimiterChoice> ParseDelimiterBoxText(std::u16string_view text)
{
    if (const auto blank = text.find(u' '); blank != std::u16string_view::npos)
        text = text.substr(0, blank);
    if (text.empty())
        return std::nullopt;
    for (size_t i = 0; i < std::size(kDelimiterItems); ++i)
        if (text == kDelimiterItems[i].name)
            return DelimiterChoice{kDelimiterItems[i].character, static_cast<int>(i)};
    // Only the first character counts from here on: ",x" gives the comma, item 5.
    const char16_t first = text[0];
    if (const int item = DelimiterItemOf(first); item >= 0)
        return DelimiterChoice{first, item};
    // At most two digits are read, so "\10" gives 10 and "\123" gives 12. The item stays -1 even
    // for a listed character, which lets the box show "Tab (\9)" after "\9" was typed.
    if (first == u'\\') {
        int code = 0;
        size_t digits = 0;
        while (digits < 2 && 1 + digits < text.size() && text[1 + digits] >= u'0' && text[1 + digits] <= u'9')
            code = code * 10 + (text[1 + digits++] - u'0');
        if (digits == 0)
            return std::nullopt;
        return DelimiterChoice{static_cast<char16_t>(code), -1};
    }
    return DelimiterChoice{first, -1};
}

CString DelimiterBoxText(const DelimiterChoice& choice)
{
    if (choice.item >= 0 && choice.item < static_cast<int>(std::size(kDelimiterItems)))
        return CString(kDelimiterItems[choice.item].name);
    // A printable custom character is shown by its code too: "x" becomes "\120".
    switch (choice.character) {
    case u'\t': return u"Tab (\\9)";
    case u'\n': return u"Line-Feed (\\10)";
    case u'\f': return u"Form-Feed (\\12)";
    default: return platform::FormatRuntime(u"\\%u", static_cast<unsigned>(choice.character));
    }
}

// The table is searched first, so a stored tab shows as "Tab" and not as "Tab (\9)".
CString DelimiterBoxTextOf(char16_t character) { return DelimiterBoxText({character, DelimiterItemOf(character)}); }

CString DelimiterQuestionName(char16_t character)
{
    if (character > 31)
        return CString(1, character);
    switch (character) {
    case 9: return u"tab";
    case 10: return u"LF";
    case 12: return u"FF";
    default: return platform::FormatRuntime(u"\\%u", static_cast<unsigned>(character));
    }
}

bool ChangeFieldDelimiter(CDravikDoc& doc, CVplJob* job, const CString& boxText, CString& boxShows)
{
    // With a job its delimiter counts as the old one, even if the form's differs.
    const char16_t old = job ? job->dataDefinition.delimiter : doc.DataSettings.definition.delimiter;
    const auto choice = ParseDelimiterBoxText(boxText);
    // The definition keeps one byte: a wider character cannot be stored.
    if (!choice || choice->character == old || choice->character > 0xFF) {
        // Characters are compared, not items: typing "\9" while the tab is in use changes nothing
        // and puts "Tab" back in the box.
        boxShows = DelimiterBoxTextOf(old);
        return false;
    }
    const CString question = platform::FormatRuntime(platform::LoadString(15634), DelimiterQuestionName(old),
                                                     DelimiterQuestionName(choice->character));
    if (platform::ShowMessageBox(question, u"", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        boxShows = DelimiterBoxTextOf(old);
        return false;
    }
    boxShows = DelimiterBoxText(*choice);
    const auto character = static_cast<uint8_t>(choice->character);
    // The job is updated first and flagged for saving; the form below takes the same character
    // with or without a job.
    if (job) {
        job->dataDefinition.delimiter = character;
        job->changed = true;
        doc.JobChanged = 1;
    }
    doc.DataSettings.definition.delimiter = character;
    doc.SetModifiedFlag(true);
    return true;
}
