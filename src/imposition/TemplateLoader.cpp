/*
 * Builds one template list from up to three files read in a fixed order: the built-in file, its
 * "_user" companion and a "_useradd" drop-in. The order lets a single index tell where the user's
 * templates begin. Reading can also write: errors in the user file or a drop-in cause the user
 * file to be rewritten from the list, after a backup. The search for a free number loads through
 * the same path, so it can trigger these writes too.
 */
#include "imposition/TemplateLoader.h"

#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "imposition/TemplateFileReader.h"
#include "imposition/TemplateFileWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"

namespace {

// The suffix goes between name and extension: "Cards.tpl" with "_user" gives "Cards_user.tpl". The
// split yields the extension without its dot, so the dot is put back, and a name without extension
// gets none.
CString CompanionName(std::u16string_view fileName, std::u16string_view suffix)
{
    const NameAndExtension parts = SplitFileExtension(fileName);
    CString name = parts.name + CString(suffix);
    if (!parts.extension.empty())
        name += u"." + parts.extension;
    return name;
}

// The user's file is copied aside before the program rewrites it unasked;
// without the copy it is left alone.
bool BackUpUserTemplateFile(std::u16string_view fileName)
{
    const CString user = UserTemplateFilePath(fileName);
    // With no user file there is nothing to lose, so the caller may go on and write one.
    if (!platform::IsExistingFile(user))
        return true;
    platform::CopyOptions options;
    options.overwrite = true;
    options.keepModificationTime = true;
    return static_cast<bool>(platform::CopyFileTo(user, UserTemplateBackupPath(fileName), options));
}

}  // namespace

CString UserTemplateBackupPath(std::u16string_view fileName)
{
    const CString user = UserTemplateFilePath(fileName);
    const NameAndExtension parts = SplitFileExtension(user);
    return parts.name + u".bak";
}

LoadedTemplates LoadImportTemplates(OrvexDoc_struct& doc, std::u16string_view fileName, TemplateList& list,
                                    int32_t listValue, bool userOnly)
{
    LoadedTemplates result;
    list.clear();
    const CString name = CopyTrimTrailingBlanks(fileName, fileName.size());
    bool hadErrors = false;
    if (!userOnly) {
        if (name.empty())
            return result;
        if (!ReadTemplateFile(doc, name, list, listValue, true, hadErrors)) {
            ReportError(doc, 23087, TemplateFilePath(name));
            return result;
        }
    }
    // Taken after the built-in file and before the user file; with `userOnly` it is 0, as the list
    // was just emptied.
    const int countBefore = static_cast<int>(list.size());
    if (ReadTemplateFile(doc, CompanionName(name, u"_user"), list, listValue, false, hadErrors)) {
        // The write gets the base name, not the "_user" name that was read. Its result is not
        // looked at, since the list in memory is usable either way.
        if (hadErrors && BackUpUserTemplateFile(name))
            WriteTemplateFile(doc, name, list);
        result.firstUserIndex = countBefore;
    }
    const CString dropInName = TemplateFilePath(FileNamePart(CompanionName(name, u"_useradd")));
    // When no match is found, the plain name is kept and the existence test below turns it away.
    const CString dropIn = platform::FindExistingPathNoCase(dropInName).value_or(dropInName);
    if (FileExistsState(dropIn) != NoSuchFile
        && ReadTemplateFile(doc, dropIn, list, listValue, false, hadErrors)) {
        // The drop-in goes only once its templates are safe in the user file.
        if (BackUpUserTemplateFile(name) && WriteTemplateFile(doc, name, list))
            RemoveFile(&doc, dropIn, kRemoveTemporary);
        // An index set by the user file stands, because drop-in templates are appended behind the
        // user's own.
        if (result.firstUserIndex < 0)
            result.firstUserIndex = countBefore;
    }
    result.ok = true;
    return result;
}

int32_t FindFreeTemplateNumber(OrvexDoc_struct& doc, int32_t first, int32_t last, bool metric)
{
    TemplateList list;
    LoadImportTemplates(doc, metric ? u"PrecisionCardPro-Intl.tpl" : u"PrecisionCardPro.tpl", list, 1, true);
    constexpr int kCandidates = 100;
    int counts[kCandidates] = {};
    for (const auto& entry : list) {
        if (!entry)
            continue;
        // Widened before subtracting, so that far-apart numbers cannot overflow.
        const int64_t k = int64_t{entry->templateNumber} - first;
        // With first 1 and last 50, a template numbered 60 is not counted; if 1 to 50 are in use,
        // the result is 51.
        if (k >= 0 && k < kCandidates && entry->templateNumber <= last)
            ++counts[k];
    }
    int best = 0;
    for (int k = 0; k < kCandidates; ++k) {
        if (counts[k] == 0)
            return first + k;
        // The strict comparison keeps the lowest number among equally used ones.
        if (counts[k] < counts[best])
            best = k;
    }
    return first + best;
}
