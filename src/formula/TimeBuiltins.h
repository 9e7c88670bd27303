#pragma once

// The time built-ins: the time now, parts of time texts, seconds and time
// texts, and arithmetic on times.

struct BuiltinCall;

namespace builtin {
void ADDTIME(BuiltinCall& call);
void CURTIME(BuiltinCall& call);
void HMS(BuiltinCall& call);
void HOUR(BuiltinCall& call);
void MAKETIME(BuiltinCall& call);
void MICROSECOND(BuiltinCall& call);
void MINUTE(BuiltinCall& call);
void SECOND(BuiltinCall& call);
void SEC_TO_TIME(BuiltinCall& call);
void SUBTIME(BuiltinCall& call);
void TIME_ADD_HOURS(BuiltinCall& call);
void TIME_ADD_MINUTES(BuiltinCall& call);
void TIME_ADD_SECONDS(BuiltinCall& call);
void TIME_SUB_HOURS(BuiltinCall& call);
void TIME_SUB_MINUTES(BuiltinCall& call);
void TIME_SUB_SECONDS(BuiltinCall& call);
void TIME_TO_SEC(BuiltinCall& call);
}  // namespace builtin
