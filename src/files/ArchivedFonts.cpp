/*
 * Merges the font tables left in an archive folder into the program's own tables and installs the
 * font files they name. MergeArchivedFontTables takes the PostScript table first and the TrueType
 * table second, deleting each archived table after its turn. Only the PostScript merge collects
 * file names, and that list is what InstallArchivedFonts takes to find the files on disk. A row
 * the program already has wins over the archived one, and an existing program table is written
 * again only when a row was added.
 */
#include "files/ArchivedFonts.h"

#include <vector>

#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "files/ProjectArchive.h"
#include "fonts/FontInstallation.h"
#include "fonts/PostScriptFontMap.h"
#include "fonts/TrueTypeTable.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"

namespace {

// A program table that does not exist yet is the archive's, copied whole.
bool ArchivedFontsCopyWhole(OrvexDoc_struct& doc, const CString& source, const CString& target)
{
    // False sends the caller on to merge row by row; true means there is nothing left to merge.
    if (platform::IsExistingFile(target))
        return false;
    bool retry = true;
    // Another attempt follows only when FileCopy has set `retry`, which is cleared before each
    // call, and there are three attempts at most.
    for (int tries = 0; retry && tries < 3; ++tries) {
        retry = false;
        if (FileCopy(&doc, source, target, false, retry, 2))
            break;
    }
    return true;
}

// Either the PostScript name or the font file's name is enough, ignoring case. Folders are dropped
// first, so "fonts/ABC.PFB" and "abc.pfb" match. The test for an empty name keeps two rows without
// a file from matching on that alone.
bool ArchivedFontsSameRow(const PostScript_map_record& a, const PostScript_map_record& b)
{
    const CString fileA = platform::PathFileName(platform::FieldText(a.fontFile));
    return platform::EqualsNoCase(platform::FieldText(a.postScriptName), platform::FieldText(b.postScriptName))
           || (!fileA.empty()
               && platform::EqualsNoCase(fileA, platform::PathFileName(platform::FieldText(b.fontFile))));
}

bool ArchivedFontsIsOutline(std::u16string_view file)
{
    const CString extension = platform::PathExtension(file);
    return platform::EqualsNoCase(extension, u".pfb") || platform::EqualsNoCase(extension, u".otf")
           || platform::EqualsNoCase(extension, u".ttf");
}

void ArchivedFontsMergePostScript(OrvexDoc_struct& doc, const CString& archived, const CString& program,
                           CStringArray& fontFiles)
{
    PostScriptFontMap incoming;
    // Read ahead of the copy because both ways below need the rows: one to note their files, the
    // other to merge them.
    ReadPostScriptTable(doc, incoming, archived);
    const auto noteFile = [&](const PostScript_map_record& row) {
        const CString file = platform::FieldText(row.fontFile);
        if (!row.IsComment() && ArchivedFontsIsOutline(file))
            fontFiles.push_back(file);
    };
    if (ArchivedFontsCopyWhole(doc, archived, program)) {
        // With the table copied whole no row is compared, so the outline files of all its rows are
        // noted.
        for (int i = 0; i < incoming.GetSize(); ++i)
            noteFile(incoming[i]);
        return;
    }
    PostScriptFontMap map;
    ReadPostScriptTable(doc, map, program);
    bool added = false;
    for (int i = 0; i < incoming.GetSize(); ++i) {
        const PostScript_map_record& row = incoming[i];
        if (row.IsComment())
            continue;
        bool known = false;
        // Rows inserted earlier in this loop are searched too, so a font the archive lists twice
        // is added once.
        for (int j = 0; j < map.GetSize() && !known; ++j)
            known = !map[j].IsComment() && ArchivedFontsSameRow(map[j], row);
        if (known)
            continue;
        // The row goes before the first greater display name, or to the end when there is none: in
        // a table of just Arial and Times, Courier goes in at 1. Comment rows are passed over.
        int at = map.GetSize();
        for (int j = 0; j < map.GetSize(); ++j)
            if (!map[j].IsComment()
                && platform::CompareNoCase(platform::FieldText(map[j].displayName), platform::FieldText(row.displayName)) > 0) {
                at = j;
                break;
            }
        map.InsertAt(at, row);
        noteFile(row);
        added = true;
    }
    if (added)
        (void)WritePostScriptTable(doc, map, program);
}

void ArchivedFontsMergeTrueType(OrvexDoc_struct& doc, const CString& archived, const CString& program)
{
    if (ArchivedFontsCopyWhole(doc, archived, program))
        return;
    std::vector<TrueTypeTableRow> incoming;
    std::vector<TrueTypeTableRow> table;
    if (!ReadTrueTypeTable(doc, archived, incoming) || !ReadTrueTypeTable(doc, program, table))
        return;
    bool added = false;
    for (const TrueTypeTableRow& row : incoming) {
        auto at = table.begin();
        bool known = false;
        // The search stops at the first face name not below the row's, which gives both the match
        // and the place to insert. This relies on the program's table being in caseless name
        // order.
        for (; at != table.end(); ++at) {
            const int order = platform::CompareNoCase(at->faceName, row.faceName);
            known = order == 0;
            if (order >= 0)
                break;
        }
        if (known)
            continue;
        // Inserting invalidates `at`, so the search for the next row starts again from begin().
        table.insert(at, row);
        added = true;
    }
    if (added)
        (void)WriteTrueTypeTable(doc, program, table);
}

}  // namespace

CStringArray MergeArchivedFontTables(OrvexDoc_struct& doc, std::u16string_view archiveFolder,
                                     std::u16string_view programFolder)
{
    CStringArray fontFiles;
    const CString postScript = platform::JoinPath(archiveFolder, kPostScriptTableName);
    if (platform::IsExistingFile(postScript)) {
        ArchivedFontsMergePostScript(doc, postScript, platform::JoinPath(programFolder, kPostScriptTableName), fontFiles);
        (void)platform::RemoveFile(postScript);
    }
    const CString trueType = platform::JoinPath(archiveFolder, kTrueTypeTableName);
    if (platform::IsExistingFile(trueType)) {
        ArchivedFontsMergeTrueType(doc, trueType, platform::JoinPath(programFolder, kTrueTypeTableName));
        (void)platform::RemoveFile(trueType);
    }
    return fontFiles;
}

int InstallArchivedFonts(OrvexDoc_struct& doc, platform::FontResolver& resolver, std::u16string_view fontsFolder,
                         const CStringArray& fontFiles)
{
    int installed = 0;
    for (const CString& file : fontFiles) {
        // A bare name is the project's: the archive put it in the fonts folder.
        const bool rooted = platform::PathIsAbsolute(file) || (file.size() >= 2 && file[1] == u':');
        const CString path = rooted ? MakeDrivePath(file) : platform::JoinPath(GetFontsFolder(doc, false), file);
        // A listed file that is not on disk is passed over without a message and is not counted.
        if (!platform::IsExistingFile(path))
            continue;
        CString face;
        if (InstallFontFile(doc, resolver, fontsFolder, path, face) == FontInstallResult::Installed)
            ++installed;
    }
    return installed;
}
