/*
 * Implements the formula functions that encode barcode text and look up images. Each barcode
 * function passes its symbology code to Encode, which resolves the value and hands it to the
 * context's barcodeText callback; the image functions resolve a name and ask the imageSize or
 * imageExists callback. Callbacks may be unset, so they are tested before use.
 */
#include "formula/BarcodeImageBuiltins.h"

#include <optional>

#include "formula/BuiltinArguments.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaFunctions.h"
#include "formula/SubstituteFieldReferences.h"
#include "units/Length.h"

namespace {

constexpr size_t kBarcodeValueLimit = 2048;
constexpr size_t kImageNameLimit = 512;

// Symbology codes of the field engine's barcode transform; the variant
// when a second argument of 1 asks for it (0: none).
void Encode(BuiltinCall& call, int code, int variant)
{
    const expression_token& value = BuiltinArgument(call, 0);
    CString text;
    // A name's text goes through field substitution under the barcode limit; other values are
    // turned into text by type.
    if (value.type == FormulaName)
        text = SubstituteFieldReferences(call.ctx, value.text, kBarcodeValueLimit, true).text;
    else
        text = ArgumentAnyText(call, value);
    // The variant needs exactly two arguments and a second one that is an int or boolean equal to
    // 1. A real 1.0 or a text "1" leaves the base code in place.
    if (variant != 0 && call.argumentCount == 2) {
        const expression_token& second = BuiltinArgument(call, 1);
        const bool whole = second.type == FormulaInt || second.type == FormulaBoolean;
        if (whole && second.intValue == 1)
            code = variant;
    }
    // With nothing to encode or no encoder, the plain text itself becomes the result.
    if (text.empty() || !call.ctx.barcodeText)
        return SetBuiltinString(call, text);
    SetBuiltinString(call, call.ctx.barcodeText(code, text));
}

std::optional<CString> ImageName(BuiltinCall& call)
{
    const expression_token& t = BuiltinArgument(call, 0);
    // An argument of another type yields no name at all, which ImageDots treats differently from
    // an empty name: it returns without setting a result, whereas an empty name gives 0.
    if (t.type != FormulaString && t.type != FormulaName)
        return std::nullopt;
    const CString name = ArgumentDateText(call, t);
    return SubstituteFieldReferences(call.ctx, name, kImageNameLimit, false).text;
}

// Pixels in dots of 1/300 inch.
void ImageDots(BuiltinCall& call, bool height)
{
    const std::optional<CString> name = ImageName(call);
    if (!name)
        return;
    std::optional<FormulaImageSize> size;
    if (call.ctx.imageSize && !name->empty())
        size = call.ctx.imageSize(*name);
    if (!size)
        return SetBuiltinReal(call, 0.0);
    int64_t dots = height ? size->height : size->width;
    // Multiplying before dividing keeps precision, and the division drops any remainder: 100
    // pixels at 96 per inch give 30000 / 96 = 312 dots. A resolution of 0 or less skips the
    // scaling, so pixels count as dots.
    if (size->resolution > 0 && size->resolution != Length::kDotsPerInch)
        dots = dots * Length::kDotsPerInch / size->resolution;
    SetBuiltinReal(call, static_cast<double>(dots));
}

}  // namespace

namespace builtin {

void Code2OF5(BuiltinCall& call) { Encode(call, 1, 10); }
void CODE39(BuiltinCall& call) { Encode(call, 2, 11); }
void CODE128(BuiltinCall& call) { Encode(call, 3, 4); }
void EAN8(BuiltinCall& call) { Encode(call, 5, 0); }
void EAN13(BuiltinCall& call) { Encode(call, 6, 0); }
void EAN128(BuiltinCall& call) { Encode(call, 7, 0); }
void POSTNET(BuiltinCall& call) { Encode(call, 8, 0); }
void UPCA(BuiltinCall& call) { Encode(call, 9, 0); }
void Code2OF7(BuiltinCall& call) { Encode(call, 12, 0); }

void IMAGE_EXISTS(BuiltinCall& call)
{
    const expression_token& t = BuiltinArgument(call, 0);
    if (t.type != FormulaString && t.type != FormulaName)
        return;
    const CString name = ArgumentDateText(call, t);
    // The order of the tests matters: the callback is checked for presence before it is called,
    // and an empty name is false without asking it.
    SetBuiltinBoolean(call, !name.empty() && call.ctx.imageExists && call.ctx.imageExists(name));
}

void IHEIGHT(BuiltinCall& call) { ImageDots(call, true); }
void IWIDTH(BuiltinCall& call) { ImageDots(call, false); }

}  // namespace builtin
