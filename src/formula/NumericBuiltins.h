#pragma once

// The numeric, logical and conversion built-ins. Each writes its value into
// the operand slot of its first argument; the call then converts it to the
// table's result type.

#include "platform/text/CString.h"

struct BuiltinCall;

namespace builtin {
void CVI(BuiltinCall& call);
void CVR(BuiltinCall& call);
void IN2MM(BuiltinCall& call);
void MM2IN(BuiltinCall& call);
void Maximum(BuiltinCall& call);
void Minimum(BuiltinCall& call);
void Quotient(BuiltinCall& call);
void ROUND(BuiltinCall& call);
void Remainder(BuiltinCall& call);
void abs(BuiltinCall& call);
void and_(BuiltinCall& call);
void atan(BuiltinCall& call);
void bitshift(BuiltinCall& call);
void ceiling(BuiltinCall& call);
void cos(BuiltinCall& call);
void floor(BuiltinCall& call);
void ln(BuiltinCall& call);
void log(BuiltinCall& call);
void mod(BuiltinCall& call);
void not_(BuiltinCall& call);
void or_(BuiltinCall& call);
void rand(BuiltinCall& call);
void round(BuiltinCall& call);
void sin(BuiltinCall& call);
void sqrt(BuiltinCall& call);
void truncate(BuiltinCall& call);
void xor_(BuiltinCall& call);
}  // namespace builtin

// A number text rounded to n decimals (n < 0: to tens, hundreds, ...); a
// text that is not digits after the decimal character stays as it is.
CString RoundNumberText(const CString& text, int decimals);
