#pragma once

// The barcode built-ins (a value as the text a barcode font prints) and the
// image built-ins (whether an image file is there, its size in dots).

struct BuiltinCall;

namespace builtin {
void Code2OF5(BuiltinCall& call);
void Code2OF7(BuiltinCall& call);
void CODE128(BuiltinCall& call);
void CODE39(BuiltinCall& call);
void EAN128(BuiltinCall& call);
void EAN13(BuiltinCall& call);
void EAN8(BuiltinCall& call);
void POSTNET(BuiltinCall& call);
void UPCA(BuiltinCall& call);
void IHEIGHT(BuiltinCall& call);
void IWIDTH(BuiltinCall& call);
void IMAGE_EXISTS(BuiltinCall& call);
}  // namespace builtin
