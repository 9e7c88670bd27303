#include "fonts/BuildFontNameFromParts.h"

#include "core/NumberTexts.h"
#include "fonts/FontLookup.h"
#include "fonts/PrinterFontNames.h"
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

std::optional<CString> BuildFontNameFromParts(OrvexDoc_struct& doc, std::u16string_view face, std::u16string_view style,
                                              std::u16string_view size, std::u16string_view orientation)
{
    const int code = doc.Fonts.printerFamily == 2 ? 4 : OrientationCodeOfName(orientation);
    const int points = size.empty() ? 12 : TextToInt(size);
    if (face.empty() || !FontRecordExists(doc, face))
        // TODO(fonts): a family of the document's family list gives its
        // six-letter name (MakeSixLetterFontName).
        return std::nullopt;
    const bool italic = style == u"Italic" || style == u"Bold-Italic" || style == u"Light-Italic";
    const bool bold = style == u"Bold" || style == u"Bold-Italic";
    return MakePointSizeFontName(face, points * 100, bold, italic, code);
}
