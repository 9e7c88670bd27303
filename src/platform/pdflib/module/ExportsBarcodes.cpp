// Barcodes drawn by the library.
// TODO: draw the symbols through the platform barcode module (zint) once it
// is there; until then every symbol reports failure, and callers draw the
// text or place an encoder's picture instead.
#include "platform/pdflib/module/Exports.h"

using namespace pdfmodule;

int32_t DPLDrawBarcode(int32_t instance, const char16_t*, int32_t, double, double, double, double)
{
    return OnDocument(instance, 0, [](Document&) { return 0; });
}

int32_t DPLDrawQRCode(int32_t instance, double, double, double, const char16_t*, int32_t, int32_t)
{
    return OnDocument(instance, 0, [](Document&) { return 0; });
}

int32_t DPLDrawDataMatrixSymbol(int32_t instance, const char16_t*, int32_t, int32_t, double, double, double)
{
    return OnDocument(instance, 0, [](Document&) { return 0; });
}

int32_t DPLDrawPDF417Symbol(int32_t instance, const char16_t*, int32_t, double, double)
{
    return OnDocument(instance, 0, [](Document&) { return 0; });
}

int32_t DPLDrawPDF417SymbolEx(int32_t instance, const char16_t*, int32_t, int32_t, int32_t, int32_t, double, double,
                              double, double)
{
    return OnDocument(instance, 0, [](Document&) { return 0; });
}
