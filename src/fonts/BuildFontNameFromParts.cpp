/*
 * Turns the text parts of a font description into codes and hands them to one of two name makers.
 * A face with a font record takes the point-size form; failing that, a document family takes the
 * six-letter form.
 */
#include "fonts/BuildFontNameFromParts.h"

#include "core/NumberTexts.h"
#include "fonts/FontFamilyStyles.h"
#include "model/FontLookup.h"
#include "model/PrinterFontNames.h"
#include "model/OrvexDoc_struct.h"

int OrientationCodeOfName(std::u16string_view name)
{
    if (name == u"Landscape")
        return 0;
    if (name == u"Portrait")
        return 1;
    if (name == u"Inv-Landscape" || name == u"Inverse Landscape")
        return 2;
    return 3;
}

int SixLetterStyleCode(std::u16string_view style)
{
    if (style == u"Bold")
        return 2;
    if (style == u"Bold-Italic")
        return 3;
    if (style == u"Light")
        return 4;
    if (style == u"Light-Italic")
        return 5;
    return style == u"Italic" ? 1 : 0;
}

std::optional<CString> BuildFontNameFromParts(OrvexDoc_struct& doc, std::u16string_view face, std::u16string_view style,
                                              std::u16string_view size, std::u16string_view orientation)
{
    // Code 4 lies outside the 0 to 3 of the orientation names, and family 2 gets it whatever the
    // orientation text says.
    const int code = doc.Fonts.printerFamily == 2 ? 4 : OrientationCodeOfName(orientation);
    const int points = size.empty() ? 12 : TextToInt(size);
    if (face.empty())
        return std::nullopt;
    if (!FontRecordExists(doc, face)) {
        if (FindDocumentFamily(doc, face) == nullptr)
            return std::nullopt;
        return MakeSixLetterFontName(nullptr, face, SixLetterStyleCode(style), points, code);
    }
    const bool italic = style == u"Italic" || style == u"Bold-Italic" || style == u"Light-Italic";
    const bool bold = style == u"Bold" || style == u"Bold-Italic";
    // This maker takes the size times 100, so 12 is passed as 1200, while the six-letter one takes
    // 12.
    return MakePointSizeFontName(face, points * 100, bold, italic, code);
}
