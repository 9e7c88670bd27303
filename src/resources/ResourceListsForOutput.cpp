/*
 * Turns names from a document into the entries of output lists: base names are shortened by mode,
 * names are joined to folders, font files are looked up on disk and repeats are kept out.
 * FormResourceEntry goes through ShortenResourceBase, which filters with MakeShortResourceName in
 * the short mode; LocateFontResourceFile starts from PrefixFolderIfRelative. The free functions
 * keep no state, while ImageVariantTable carries its rows from one call to the next.
 */
#include "resources/ResourceListsForOutput.h"

#include <algorithm>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/StringCompare.h"

namespace {

CString JoinResourceFolder(std::u16string_view folder, std::u16string_view name)
{
    CString path(folder);
    // An empty folder gets no slash, which would make a relative name absolute: "" and "a.fnt"
    // give "a.fnt", not "/a.fnt".
    if (!path.empty() && path.back() != u'/' && path.back() != u'\\')
        path.push_back(u'/');
    return path + CString(name);
}

}  // namespace

CString MakeShortResourceName(std::u16string_view text)
{
    CString out;
    for (const char16_t c : platform::ToUpper(text))
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'$' || c == u'.')
            out.push_back(c);
    return out;
}

CString ShortenResourceBase(std::u16string_view base, int mode)
{
    // The filter runs before the cut, so dropped characters use up none of the 6 places:
    // "ab-cd-efg" gives "ABCDEF". The 8-character mode cuts the name as it stands, case and signs
    // included.
    if (mode == kResourceShortNames)
        return MakeShortResourceName(base).substr(0, 6);
    if (mode == kResourceEightCharacterNames)
        return CString(base.substr(0, 8));
    return CString(base);
}

CString FormResourceEntry(std::u16string_view designPath, int mode)
{
    const NameAndExtension parts = SplitFileExtension(FileNamePart(designPath));
    // The folder is dropped here: "forms/invoice.frm" in the short mode gives "INVOIC.FSL". With
    // another extension the mode has no effect.
    if (parts.extension.empty() || platform::EqualsNoCase(parts.extension, u"FRM"))
        return ShortenResourceBase(parts.name, mode) + u".FSL";
    return CString(designPath);
}

CString PrefixFolderIfRelative(std::u16string_view name, std::u16string_view folder)
{
    return IsAbsolutePath(name) ? CString(name) : JoinResourceFolder(folder, name);
}

CString LocateFontResourceFile(const OrvexDoc_struct& doc, std::u16string_view name, std::u16string_view folder)
{
    const CString first = PrefixFolderIfRelative(name, folder);
    const std::u16string_view file = FileNamePart(name);
    for (const CString& candidate : {first, JoinResourceFolder(GetFontsFolder(doc, true), file),
                                     JoinResourceFolder(GetFontsFolder(doc, false), file)})
        if (platform::IsExistingFile(candidate))
            return candidate;
    // The caller gets a path even when no file was found, so a result does not prove that the file
    // exists.
    return first;
}

bool IsResourceNameNew(std::u16string_view file, const std::vector<resource_name>& list)
{
    return std::none_of(list.begin(), list.end(), [file](const resource_name& e) { return e.file == file; });
}

void ListDocumentFontFiles(const OrvexDoc_struct& doc, CStringArray& files)
{
    for (const auto& font : doc.Fonts.definitions) {
        if (font->Has(kFontPrinterTemplate))
            continue;
        for (const int index : {VariantLandscape, VariantInverseLandscape, VariantInversePortrait, VariantPortrait}) {
            if (!font->HasVariant(index))
                continue;
            const CString& file = font->variants[static_cast<size_t>(index)].fileName;
            const bool known = std::any_of(files.begin(), files.end(),
                                           [&](const CString& f) { return platform::EqualsNoCase(f, file); });
            if (!file.empty() && !known)
                files.push_back(file);
            // Leaves after the first present form even when its file name is empty or already
            // listed, so a font adds at most one file.
            break;
        }
    }
}

bool ImageVariantTable::Add(const ImageVariant& variant, bool allVariants)
{
    // With allVariants the modes are left out of the comparison, so two variants that differ in
    // nothing else take one row instead of two.
    const bool known = std::any_of(rows_.begin(), rows_.end(), [&](const ImageVariant& row) {
        return row.file == variant.file && row.values == variant.values && row.flags == variant.flags
            && row.scaleX == variant.scaleX && row.scaleY == variant.scaleY && row.colourKey == variant.colourKey
            && (allVariants || row.modes == variant.modes);
    });
    if (known || rows_.size() >= kMaxVariants)
        return false;
    rows_.push_back(variant);
    return true;
}
