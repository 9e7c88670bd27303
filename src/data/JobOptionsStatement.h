#pragma once

// OPTIONS: the job's first option switch and the e-mail action's first
// switch, as the digits after the statement's '{'.

#include <string_view>

#include "platform/text/CString.h"

struct JobOptionSwitches {
    bool first = false;
    bool email = false;
    bool operator==(const JobOptionSwitches&) const = default;
};

// The text after the first '{' to the end of the line must hold 2
// characters at least: the first '1' switches the first switch on (anything
// else off); with 3 or more, the second '1' switches the e-mail switch on
// (anything else off), else it stays. A line without '=' and '{' changes
// nothing.
void ParseOptionsStatement(std::u16string_view line, JobOptionSwitches& switches);

// Nothing while both switches are off; the e-mail digit only when it is on,
// so that the statement reads back to the same switches.
CString FormatOptionsStatement(const JobOptionSwitches& switches);
