#pragma once

// The ribbon's field-delimiter box: the names and characters it offers, a
// typed text read as a delimiter, and the texts the box and the question
// show for a character.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class CVplJob;

struct DelimiterChoice {
    char16_t character = 0;
    int item = -1;  // the box's item, -1 for a custom character
    bool operator==(const DelimiterChoice&) const = default;
};

// Nothing for an empty text or a backslash before a non-digit. The text is
// cut at its first blank; "\" and one or two digits give that code.
std::optional<DelimiterChoice> ParseDelimiterBoxText(std::u16string_view text);
// The box's text: the item's name, "Tab (\9)", "Line-Feed (\10)",
// "Form-Feed (\12)" for those typed as codes, "\%u" for other custom ones.
CString DelimiterBoxText(const DelimiterChoice& choice);
// The box's text for a stored character: its item, else "\%u".
CString DelimiterBoxTextOf(char16_t character);
// The character as the change question names it.
CString DelimiterQuestionName(char16_t character);

// Reads the box, asks before changing the delimiter (15634; the job's is the
// old one when the page belongs to a job) and gives the text the box shows
// afterwards. The job and the page take the new one; the caller reloads.
// True when the delimiter changed.
bool ChangeFieldDelimiter(CDravikDoc& doc, CVplJob* job, const CString& boxText, CString& boxShows);
