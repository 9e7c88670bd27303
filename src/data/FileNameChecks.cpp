/*
 * Checks a file name in three steps that depend on their order: reserved names first, then periods
 * and blanks, then single characters. A reserved name or a declined correction returns at once, so
 * later steps see only a name that got past the earlier ones. Each problem is shown to the user as
 * it is found.
 */
#include "data/FileNameChecks.h"

#include <array>

#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"

namespace {

constexpr size_t kRemovedCapacity = 128;

constexpr std::array<std::u16string_view, 22> kReservedNames{{
    u"CON", u"PRN", u"AUX", u"NUL", u"COM1", u"COM2", u"COM3", u"COM4", u"COM5", u"COM6", u"COM7", u"COM8",
    u"COM9", u"LPT1", u"LPT2", u"LPT3", u"LPT4", u"LPT5", u"LPT6", u"LPT7", u"LPT8", u"LPT9",
}};

// Compares the whole name without regard to case. The length test spares the loop, as each listed
// name has three or four characters.
bool IsReservedName(std::u16string_view name)
{
    if (name.size() < 3 || name.size() > 4)
        return false;
    for (const std::u16string_view reserved : kReservedNames) {
        if (platform::EqualsNoCase(name, reserved))
            return true;
    }
    return false;
}

bool IsNotPermitted(char16_t c, size_t index)
{
    if (c < 32)
        return true;
    switch (c) {
    case u'<': case u'>': case u'"': case u'|': case u'?': case u'*': return true;
    // A colon is permitted only as the second character, where a drive letter precedes it, as in
    // "C:\x".
    case u':': return index != 1;
    default: return false;
    }
}

// Keeps the list below 128 characters. A character that no longer fits is missing from the report
// but is still handled in the name.
void Note(CString& removed, char16_t c)
{
    if (c < 32) {
        if (removed.size() + 4 < kRemovedCapacity)
            removed += platform::Format(u"0x%x", static_cast<unsigned>(c));
    } else if (removed.size() + 2 < kRemovedCapacity) {
        removed.push_back(c);
    }
}

void ShowError(const CString& text)
{
    ShowOkBox(text, CString(u"Torvanis"), platform::MessageIcon::Stop);
}

}  // namespace

bool CollapseDotsAndSpaces(std::u16string_view name, CString& result)
{
    auto isDotOrBlank = [](char16_t c) { return c == u'.' || c == u' '; };
    size_t end = name.size();
    while (end > 0 && isDotOrBlank(name[end - 1]))
        --end;
    // A character is dropped only when it repeats the one before it, so ". " inside a name stays.
    // "a..b. " is first cut to "a..b" and then becomes "a.b".
    result.clear();
    for (size_t i = 0; i < end; ++i) {
        const char16_t c = name[i];
        if (i > 0 && isDotOrBlank(c) && c == name[i - 1])
            continue;
        result.push_back(c);
    }
    return result.size() != name.size();
}

FileNameCheck StripInvalidFileNameChars(CString& name, bool checkOnly)
{
    FileNameCheck out;
    if (IsReservedName(name)) {
        const std::array<platform::FormatArg, 0> none{};
        ShowError(FormatMessageText(10128, none));
        if (!checkOnly)
            out.givenName = name;
        out.refused = true;
        return out;
    }
    CString collapsed;
    // A collapsed name comes through the next pass unchanged, so the user is asked at most once.
    while (CollapseDotsAndSpaces(name, collapsed)) {
        const std::array<platform::FormatArg, 1> args{platform::FormatArg(name)};
        const int answer = AskWithButtons(FormatMessageText(10129, args), CString(u"Torvanis"),
                                          platform::MessageIcon::Exclamation, {{u"Yes", IDYES}, {u"No", IDNO}}, IDNO);
        if (answer != IDYES) {
            if (!checkOnly)
                out.givenName = name;
            out.refused = true;
            return out;
        }
        name = collapsed;
        out.corrected = true;
    }
    // Kept for the report, because the loop below may erase characters from `name`.
    const CString asGiven = name;
    bool found = false;
    for (size_t i = 0; i < name.size();) {
        if (!IsNotPermitted(name[i], i)) {
            ++i;
            continue;
        }
        Note(out.removed, name[i]);
        // Saved at the first find only, before anything is erased.
        if (!found && !checkOnly)
            out.givenName = name;
        found = true;
        // After an erase the next character has moved to index i, so i advances only when the name
        // is left alone.
        if (checkOnly)
            ++i;
        else
            name.erase(i, 1);
    }
    if (found) {
        const std::array<platform::FormatArg, 2> args{platform::FormatArg(out.removed), platform::FormatArg(asGiven)};
        ShowError(FormatMessageText(10120, args));
        out.refused = true;
    }
    return out;
}
