/*
 * Finds the files behind a font or logo record and decides whether the record can be used.
 * EnsureFontFile ties the searches together: it walks the record's variants for a logo or a screen
 * font, then falls back to a file name stored in a variant, and only then notes or shows the file
 * as missing. The searches also change state: FindFontFile may fill in variant file names and flag
 * the record as a TrueType substitute, and EnsureFontFile stores the base name of a screen file in
 * the document.
 */
#include "fonts/PrinterFontFiles.h"

#include "core/FileNames.h"
#include "model/LookupResourceName.h"
#include "core/MessageBoxes.h"
#include "core/StringHelpers.h"
#include "model/ProjectFolders.h"
#include "model/FontLookup.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/PrinterFontNames.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"

namespace {

// Portrait comes first in every walk, and the first variant that yields a file ends it.
constexpr int kPrinterFontWalkOrder[4] = {VariantPortrait, VariantLandscape, VariantInversePortrait, VariantInverseLandscape};

CString BaseWithoutExtension(std::u16string_view fileName)
{
    return SplitFileExtension(FileNamePart(fileName)).name;
}

}  // namespace

void ShowMissingFontFileMessage(std::u16string_view path, int kind)
{
    const CString what = platform::LoadString(kind == 2 ? 25040 : 25039);
    ShowOkBox(platform::FormatRuntime(platform::LoadString(15037), what, path), u"", platform::MessageIcon::Stop);
}

std::optional<CString> FindScreenFontFile(std::u16string_view fileName, std::u16string_view folder)
{
    CString n = BaseWithoutExtension(fileName);
    // The name is appended directly, so the folder must end with its separator.
    CString path = CString(folder) + n + u".FON";
    if (FileExistsState(path) != NoSuchFile)
        return path;
    // The sixth character may be read and replaced below only because the name has passed this
    // decoding.
    if (!DecodeSixLetterFontName(n))
        return std::nullopt;
    constexpr std::u16string_view kFirst = u"ABCG", kSecond = u"DEFH";
    const char16_t sixth = n[5];
    // A sibling must come from the same group of sixth letters: a name ending in E tries D, E, F
    // and H in turn. A letter in neither group gives an empty group and no search. Unlike the
    // exact name above, a sibling counts only when its file holds data.
    const std::u16string_view group = kFirst.find(sixth) != std::u16string_view::npos    ? kFirst
                                      : kSecond.find(sixth) != std::u16string_view::npos ? kSecond
                                                                                          : std::u16string_view{};
    for (char16_t letter : group) {
        n[5] = letter;
        path = CString(folder) + n + u".FON";
        if (FileExistsState(path) == FileWithData)
            return path;
    }
    return std::nullopt;
}

void FindVariantFontFile(OrvexDoc_struct& doc, font_variant& variant)
{
    const std::u16string_view name = VariantName(variant);
    if (name.empty() || DecodePrinterFontName(doc, name).decoded)
        return;
    // At most eight characters of the name are used, so INVOICEFONT is looked for as INVOICEF.FNT,
    // then INVOICEF.FNX and so on. The first hit sets both name and kind, for example kind 2 for
    // .FNX; without a hit the variant stays as it was.
    const CString base(name.substr(0, std::min<size_t>(name.size(), 8)));
    const CString folder = GetFontsFolder(doc, false);
    for (size_t k = 0; k < std::size(kPrinterFontExtensions); ++k) {
        if (FileExistsState(folder + base + CString(kPrinterFontExtensions[k])) != NoSuchFile) {
            variant.fileName = base + CString(kPrinterFontExtensions[k]);
            variant.fileKind = static_cast<int32_t>(k + 1);
            return;
        }
    }
}

bool FindFontFile(OrvexDoc_struct& doc, font_record& record, CString& path)
{
    // These fonts need no file: the result is true with the path untouched, so callers must test
    // the path before using it.
    if (record.Has(kFontTrueTypeSubstitute) || IsOmrFont(record, doc))
        return true;
    const CString folder = GetSystemFontsFolder();
    for (int index : kPrinterFontWalkOrder) {
        if (!record.HasVariant(index))
            continue;
        font_variant& v = record.variants[index];
        // A name found here is stored in the record, so the next call skips this search.
        if (v.fileName.empty())
            FindVariantFontFile(doc, v);
        if (!v.fileName.empty()) {
            if (const std::optional<CString> found = FindScreenFontFile(v.fileName, folder)) {
                path = *found;
                return true;
            }
        }
    }
    // With no screen file, a family face that can be looked up turns the record into a substitute.
    // The flag stays set, and later calls return at the top.
    if (record.family != nullptr && !record.family->faceName.empty() && LookupPrinterFont(doc, record.family->faceName)) {
        record.flags |= kFontTrueTypeSubstitute;
        return true;
    }
    return false;
}

std::optional<CString> LogoFileExists(std::u16string_view name, std::u16string_view folder)
{
    // The extension is replaced, not tested, so a file name with another extension still leads to
    // its .LGO file.
    const CString path = CString(folder) + SplitFileExtension(name).name + u".LGO";
    if (FileExistsState(path) != NoSuchFile)
        return path;
    return std::nullopt;
}

bool FindLogoFile(OrvexDoc_struct& doc, const font_record& record, CString& path)
{
    const CString folder = GetImagesFolder(doc, false);
    for (int index : kPrinterFontWalkOrder) {
        if (!record.HasVariant(index))
            continue;
        const font_variant& v = record.variants[index];
        const CString name = v.fileName.empty() ? CString(VariantName(v)) + u".LGO" : v.fileName;
        if (const std::optional<CString> found = LogoFileExists(name, folder)) {
            path = *found;
            return true;
        }
    }
    return false;
}

std::optional<CString> GetVariantFileName(OrvexDoc_struct& doc, const font_record* record, std::u16string_view name)
{
    // A record found under the name takes precedence; the one passed in is only the fallback and
    // may be null.
    ResourceNameOrientation bits;
    if (const font_record* found = LookupResourceName(doc, name, bits, 0, false))
        record = found;
    if (record == nullptr)
        return std::nullopt;
    for (int index : kPrinterFontWalkOrder)
        if (record->HasVariant(index) && !record->variants[index].fileName.empty())
            return record->variants[index].fileName;
    return std::nullopt;
}

CString MakeFontFilePath(std::u16string_view defaultName, std::u16string_view path, int kind, CString& name)
{
    // The caller gets the plain base name for every kind, while the result may differ: for kind 1,
    // "MY FONT,1.FNT" gives the name "MY FONT,1" and the result "MYFONT1".
    name = BaseWithoutExtension(path);
    if (kind == 1 || kind == 3)
        return CopyWithoutBlanksAndCommas(name, name.size());
    return CString(defaultName);
}

bool EnsureFontFile(OrvexDoc_struct& doc, font_record* record, std::u16string_view name, int kind, bool report)
{
    CString path;
    bool found = false;
    if (record != nullptr)
        found = kind == 2 ? FindLogoFile(doc, *record, path) : FindFontFile(doc, *record, path);
    if (found) {
        // Only a screen file that was really found gets here. The printer's own file may still be
        // absent, which is noted but does not change the result.
        if (kind != 2 && record && !record->Has(kFontTrueTypeSubstitute) && !path.empty()) {
            if (report && !FontFileExists(doc, FileNamePart(path)))
                NoteMissingFontResource(doc, name, 1);
            // The entry is chosen by the current font count, not by the record, so it matters
            // whether a caller changes that count before or after this call.
            const CString base = BaseWithoutExtension(path).substr(0, kFontFileBaseChars - 1);
            platform::CopyToField(doc.Fonts.fileBaseNames[doc.FontTable.fontCount], base);
        }
        return true;
    }
    if (const std::optional<CString> file = GetVariantFileName(doc, record, name)) {
        if (kind == 2 ? ImageFileExists(doc, *file) : FontFileExists(doc, *file))
            return true;
    }
    // With report set the result is true although nothing was found; the note is the only trace of
    // the missing file.
    if (report) {
        NoteMissingFontResource(doc, name, kind);
        return true;
    }
    ShowMissingFontFileMessage(path.empty() ? CString(name) : path, kind);
    return false;
}
