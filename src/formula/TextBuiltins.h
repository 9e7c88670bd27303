#pragma once

// The text built-ins: lengths, blanks, case, joining, pieces, replacing,
// value texts, number pictures, amounts in words and printed widths.

struct BuiltinCall;

namespace builtin {
void BCOUNT(BuiltinCall& call);
void BSTRIP(BuiltinCall& call);
void BTRIM(BuiltinCall& call);
void CASELOW(BuiltinCall& call);
void CASETI(BuiltinCall& call);
void CASEUP(BuiltinCall& call);
void CS(BuiltinCall& call);
void CVC(BuiltinCall& call);
void Extract(BuiltinCall& call);
void FORMAT(BuiltinCall& call);
void NUMBER2WORDS(BuiltinCall& call);
void QSTRIP(BuiltinCall& call);
void REMOVEFMT(BuiltinCall& call);
void REPLACE(BuiltinCall& call);
void SSIZE(BuiltinCall& call);
void cvs(BuiltinCall& call);
void length(BuiltinCall& call);
}  // namespace builtin
