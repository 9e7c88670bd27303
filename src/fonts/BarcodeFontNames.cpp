/*
 * Translates between barcode face names and the rows of the font and style tables. Parsing cuts
 * off the style suffix and looks for the rest among the face names; composing goes from a display
 * name and a style text to a face. The drawn faces are generated from the same tables, and a
 * lookup among them returns the table's spelling, not the caller's.
 */
#include "fonts/BarcodeFontNames.h"

#include <vector>

#include "core/StringHelpers.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr size_t kBarcodeNameChars = 68;

// The result is a row of kBarcodeStyles, where each level is followed by its caption form: M is
// level 1, so M gives 2 and MC gives 3. The name must have at least two characters, which the
// caller's length check ensures.
std::optional<int> BarcodeStyleOfSuffix(std::u16string_view name, size_t& suffixLength)
{
    const char16_t last = name.back();
    const char16_t before = name[name.size() - 2];
    constexpr std::u16string_view kLevels = u"LMH";
    if (last == u'C' && kLevels.find(before) != std::u16string_view::npos) {
        suffixLength = 2;
        return static_cast<int>(kLevels.find(before)) * 2 + 1;
    }
    if (kLevels.find(last) != std::u16string_view::npos) {
        suffixLength = 1;
        return static_cast<int>(kLevels.find(last)) * 2;
    }
    return std::nullopt;
}

}  // namespace

std::optional<BarcodeFontName> ParseBarcodeFontName(std::u16string_view name)
{
    // Seven characters is the shortest full name, as in WASP39M. The name must come without
    // blanks, because below only the table's side is stripped of them.
    if (name.size() < 7 || !name.starts_with(u"WASP"))
        return std::nullopt;
    size_t suffixLength = 0;
    const std::optional<int> style = BarcodeStyleOfSuffix(name, suffixLength);
    if (!style)
        return std::nullopt;
    const std::u16string_view base = name.substr(0, name.size() - suffixLength);
    for (size_t i = 0; i < kBarcodeFonts.size(); ++i) {
        if (platform::CompareNoCase(base, CopyWithoutBlanksAndCommas(kBarcodeFonts[i].faceName, kBarcodeNameChars)) ==
            0)
            return BarcodeFontName{static_cast<int>(i), *style};
    }
    return std::nullopt;
}

std::optional<CString> ComposeBarcodeFontName(std::u16string_view styleText, std::u16string_view displayName)
{
    size_t style = kDefaultBarcodeStyle;
    for (size_t i = 0; i < kBarcodeStyles.size(); ++i)
        if (platform::CompareNoCase(kBarcodeStyles[i].name, styleText) == 0)
            style = i;
    for (const BarcodeFontRow& row : kBarcodeFonts) {
        if (platform::CompareNoCase(row.displayName, displayName) != 0)
            continue;
        CString face(row.faceName);
        if (!row.noStyle)
            face += CString(u" ") + CString(kBarcodeStyles[style].suffix);
        return face;
    }
    return std::nullopt;
}

std::vector<int> BarcodeStylesOfFont(int font)
{
    // A number that is no row of kBarcodeFonts makes at() throw; a negative one does too, as the
    // cast turns it into a huge index.
    const std::u16string_view name = kBarcodeFonts.at(static_cast<size_t>(font)).displayName;
    if (name == u"OCR-A" || name == u"OCR-B" || name == u"PostNet" || name == u"UPC EAN JAN")
        return {};
    // Rows of kBarcodeStyles: Low-Captions and Mid-Captions.
    if (name == u"UPC")
        return {1, 3};
    return {0, 1, 2, 3, 4, 5};
}

std::vector<CString> DrawnBarcodeFaces()
{
    std::vector<CString> faces;
    for (const BarcodeFontRow& row : kBarcodeFonts) {
        if (row.displayName.starts_with(u"OCR"))
            continue;  // text faces, not bars
        faces.emplace_back(row.faceName);
        if (row.noStyle)
            continue;
        for (const BarcodeStyleRow& style : kBarcodeStyles)
            faces.push_back(CString(row.faceName) + u" " + CString(style.suffix));
    }
    return faces;
}

std::optional<CString> FindDrawnBarcodeFace(std::u16string_view name)
{
    // The list of faces is built anew for each lookup, so this prefix test spares other names that
    // cost.
    if (name.size() < 4 || platform::CompareNoCase(name.substr(0, 4), u"WASP") != 0)
        return std::nullopt;
    const CString wanted = CopyWithoutBlanksAndCommas(name, kBarcodeNameChars);
    for (const CString& face : DrawnBarcodeFaces())
        if (platform::CompareNoCase(CopyWithoutBlanksAndCommas(face, kBarcodeNameChars), wanted) == 0)
            return face;
    return std::nullopt;
}

bool IsPclSymbolSet(std::u16string_view text)
{
    // The length includes the letter: 8U and 1234A pass, while U, 8u and 12345A fail.
    if (text.size() < 2 || text.size() > 5)
        return false;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return text.back() >= u'A' && text.back() <= u'Z';
}
