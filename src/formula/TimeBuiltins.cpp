/*
 * Connects formula calls to the clock arithmetic. Arguments are taken from the BuiltinCall by
 * position and turned into time texts or whole numbers, the time functions do the calculation, and
 * the outcome is stored back in the same call as an integer or a string. The built-ins keep no
 * state of their own between calls.
 */
#include "formula/TimeBuiltins.h"

#include "model/SystemVariables.h"
#include "formula/BuiltinArguments.h"
#include "formula/CalendarClock.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaFunctions.h"
#include "formula/FormulaValueReaders.h"

namespace {

CString TimeArgument(BuiltinCall& call, size_t i) { return ArgumentDateText(call, BuiltinArgument(call, i)); }

// The member pointer selects which field of the parsed time is returned. Text that does not parse
// gives 0, the same value as a real zero part.
void PartOfTime(BuiltinCall& call, int ParsedTime::*part)
{
    const ParsedTime t = ParseTimeText(TimeArgument(call, 0));
    SetBuiltinInt(call, t.valid ? t.*part : 0);
}

void MoveTime(BuiltinCall& call, CString (*f)(std::u16string_view, int))
{
    const CString time = TimeArgument(call, 0);
    SetBuiltinString(call, f(time, ArgumentWholeNumber(call, BuiltinArgument(call, 1))));
}

// A name's value with the decimal character is read as a real and cut.
int32_t NameAsWholeNumber(BuiltinCall& call, const expression_token& t)
{
    const CString v = NameValueText(call.ctx, t);
    // The test for real text comes first so that a value with a fraction is cut rather than given
    // to the integer reader.
    return IsRealText(v) ? CutRealToInt(ArgumentTextToReal(call.ctx, v)) : ArgumentTextToInt(call.ctx, v);
}

}  // namespace

namespace builtin {

void CURTIME(BuiltinCall& call) { SetBuiltinString(call, CurrentTimeText()); }
void HOUR(BuiltinCall& call) { PartOfTime(call, &ParsedTime::hour); }
void MINUTE(BuiltinCall& call) { PartOfTime(call, &ParsedTime::minute); }
void SECOND(BuiltinCall& call) { PartOfTime(call, &ParsedTime::second); }
// Stores the parsed fraction as it stands; no scaling happens here.
void MICROSECOND(BuiltinCall& call) { PartOfTime(call, &ParsedTime::fraction); }

void TIME_TO_SEC(BuiltinCall& call)
{
    SetBuiltinInt(call, CutRealToInt(static_cast<double>(TimeTextToSpan(TimeArgument(call, 0)))));
}

void SEC_TO_TIME(BuiltinCall& call)
{
    SetBuiltinString(call, SecondsToTimeText(ArgumentWholeNumber(call, BuiltinArgument(call, 0))));
}

// An argument of a type not listed in the switch leaves the function before a result is stored.
void HMS(BuiltinCall& call)
{
    const expression_token& a = BuiltinArgument(call, 0);
    int32_t seconds = 0;
    switch (a.type) {
    case FormulaInt: seconds = a.intValue; break;
    case FormulaReal: seconds = CutRealToInt(a.realValue); break;
    case FormulaString: seconds = ArgumentTextToLong(call.ctx, a.text); break;
    case FormulaName: seconds = NameAsWholeNumber(call, a); break;
    default: return;
    }
    // A negative count shows the time of day it reaches counting back from midnight.
    if (seconds < 0)
        seconds = seconds % 86400 + 86400;
    // A C++ remainder keeps the sign of a negative count, hence the added day: -90000 leaves
    // -3600, and adding 86400 gives 82800, which is 23:00:00.
    SetBuiltinString(call, FormatSecondsAsTime(seconds));
}

void MAKETIME(BuiltinCall& call)
{
    const expression_token& h = BuiltinArgument(call, 0);
    const int32_t hours = h.type == FormulaName ? NameAsWholeNumber(call, h) : ArgumentWholeNumber(call, h);
    // Minutes and seconds held by a name go straight to the integer reader, while the hours above
    // may also be real text.
    const auto part = [&call](const expression_token& t) {
        return t.type == FormulaName ? ArgumentTextToInt(call.ctx, NameValueText(call.ctx, t))
                                     : ArgumentWholeNumber(call, t);
    };
    const int32_t minutes = part(BuiltinArgument(call, 1));
    const int32_t seconds = part(BuiltinArgument(call, 2));
    SetBuiltinString(call, MakeTimeText(hours, minutes, seconds));
}

void ADDTIME(BuiltinCall& call)
{
    // Reading the first text into a local fixes the reading order, which C++ leaves open between
    // the arguments of one call.
    const CString a = TimeArgument(call, 0);
    SetBuiltinString(call, AddTimeTexts(a, TimeArgument(call, 1)));
}

void SUBTIME(BuiltinCall& call)
{
    const CString a = TimeArgument(call, 0);
    SetBuiltinString(call, SubtractTimeTexts(a, TimeArgument(call, 1)));
}

void TIME_ADD_HOURS(BuiltinCall& call) { MoveTime(call, AddHoursToTime); }
void TIME_ADD_MINUTES(BuiltinCall& call) { MoveTime(call, AddMinutesToTime); }
void TIME_ADD_SECONDS(BuiltinCall& call) { MoveTime(call, AddSecondsToTime); }
void TIME_SUB_HOURS(BuiltinCall& call) { MoveTime(call, SubtractHoursFromTime); }
void TIME_SUB_MINUTES(BuiltinCall& call) { MoveTime(call, SubtractMinutesFromTime); }
void TIME_SUB_SECONDS(BuiltinCall& call) { MoveTime(call, SubtractSecondsFromTime); }

}  // namespace builtin
