#pragma once

// Numbered messages: a string-table number whose text is a printf format,
// its arguments, a severity and the document concerned. In interactive work
// a message is shown in a box; in listing mode it goes to the output run's
// error reporter or to the document's error listing. The reporter counts
// messages and errors and ends the program after an interactive Fatal or
// after more than 500 errors (through the handler of ProgramEnd.h).

#include <array>
#include <cstdint>
#include <span>

#include "platform/text/CString.h"
#include "platform/text/FormatArg.h"

struct OrvexDoc_struct;

enum MessageSeverity : int16_t { SeverityWarning = 0, SeverityError = 1, SeverityFatal = 2 };

// Thrown for a Fatal in listing mode while the document asks for it
// (kDocThrowOnFatal), and for a message that would end the program while the
// document is read from a file (FatalRefusalScope.h); the operation that
// asked for it catches it.
struct FatalMessageThrown {
    uint32_t id;
    CString text;
};

void ReportMessageV(OrvexDoc_struct& doc, int severity, uint32_t id, std::span<const platform::FormatArg> args);

template <class... Args>
void ReportWarning(OrvexDoc_struct& doc, uint32_t id, const Args&... args)
{
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    ReportMessageV(doc, SeverityWarning, id, list);
}

template <class... Args>
void ReportError(OrvexDoc_struct& doc, uint32_t id, const Args&... args)
{
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    ReportMessageV(doc, SeverityError, id, list);
}

template <class... Args>
void ReportFatal(OrvexDoc_struct& doc, uint32_t id, const Args&... args)
{
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    ReportMessageV(doc, SeverityFatal, id, list);
}

// A numbered message of the output run that a drawn sheet kept, handed to
// the run as it would have gone when raised: the document's counts, then
// the run's log.
void HandOverNumberedRunMessage(OrvexDoc_struct& doc, int severity, const CString& text);

// "Warning", "Error" or "Fatal".
CString SeverityName(int severity);

// The string-table text of `id` formatted with the arguments (at most 1535
// characters).
CString FormatMessageText(uint32_t id, std::span<const platform::FormatArg> args);
