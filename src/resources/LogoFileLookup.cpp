/*
 * Finds the file behind a logo and, in DefineLogoFromSavedFile, enters a logo the document's
 * dictionary lacks: the name must be unknown and its ".LGP" file must exist with data before it is
 * read and defined, with the orientation taken from its flags.
 */
#include "resources/LogoFileLookup.h"

#include <optional>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "model/Dictionary_record.h"
#include "resources/LogoFont.h"
#include "model/NameDictionary.h"
#include "resources/PrinterLogoFile.h"

namespace {

constexpr int kImagesFolderKind = 3;
constexpr int kUserFolderKind = 0;

}  // namespace

CString FindPlacedLogoFile(CDravikDoc& doc, const CString& path)
{
    for (const int kind : {kImagesFolderKind, kUserFolderKind}) {
        // Each round searches with a fresh copy because the lookup can change the name; a relative
        // result is completed with the user or program folder.
        CString name = path;
        if (FindFileInProjectFolders(doc, name, kind))
            return platform::PathIsAbsolute(name) ? name : GetUserOrProgramFolder(false) + name;
    }
    return path;
}

bool IsPrinterLogoFile(const CString& path)
{
    return platform::EqualsNoCase(SplitFileExtension(FileNamePart(path)).extension, u"LGP")
        && FileExistsState(path) == FileWithData;
}

uint32_t LogoFileOrientation(const LogoFont& logo)
{
    // Upright counts 1 and inverted 2, so both together give 3.
    if (logo.upright)
        return logo.inverted ? 3 : 1;
    return logo.inverted ? 2 : 0;
}

bool DefineLogoFromSavedFile(CDravikDoc& doc, std::u16string_view name)
{
    uint32_t kind = kDictLogo;
    int bucket = 0;
    // An index of 0 or more means the name is known, and it is then left alone.
    if (name.empty() || FindDictionaryName(doc, name, kind, false, true, 0, kDictLogoAlias, bucket) >= 0)
        return false;
    const CString path = FindPlacedLogoFile(doc, CString(name) + u".LGP");
    if (!IsPrinterLogoFile(path))
        return false;
    const std::optional<LogoFont> read = ReadPrinterLogoFile(doc, path);
    return read
        && DefineLogoFromFile(doc, name, *read, path, static_cast<int>(LogoFileOrientation(*read))) != nullptr;
}
