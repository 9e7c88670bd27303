/*
 * Reads and writes the OPTIONS digits by position.
 */
#include "data/JobOptionsStatement.h"

void ParseOptionsStatement(std::u16string_view line, JobOptionSwitches& switches)
{
    const size_t open = line.find(u'{');
    if (line.find(u'=') == std::u16string_view::npos || open == std::u16string_view::npos)
        return;
    const std::u16string_view text = line.substr(open + 1);
    // The closing brace counts too: "{1}" leaves two characters and keeps the e-mail switch,
    // "{11}" leaves three and sets it.
    if (text.size() < 2)
        return;
    switches.first = text[0] == u'1';
    if (text.size() >= 3)
        switches.email = text[1] == u'1';
}

CString FormatOptionsStatement(const JobOptionSwitches& switches)
{
    if (!switches.first && !switches.email)
        return CString();
    CString text(u"OPTIONS={");
    // Written even when off, to hold its place: e-mail alone gives "OPTIONS={01}".
    text += switches.first ? u'1' : u'0';
    if (switches.email)
        text += u'1';
    return text + u"}";
}
