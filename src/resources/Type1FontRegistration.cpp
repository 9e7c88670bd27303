/*
 * Enters Type 1 fonts in a PostScript font map, starting either from a font file in a conversion
 * slot or from the data of an AFM file. Both ways fill a Type1ImportValues with proposals, let the
 * dialog or an earlier "Yes to All" settle them, and store the map record. The alias and the file
 * copies follow only when the record was stored, so a protected record leaves the names and the
 * fonts folder alone. The conversion state carries the "Yes to All" and its choices from one font
 * to the next.
 */
#include "fonts/Type1FontRegistration.h"

#include <optional>
#include <vector>

#include "core/FileNames.h"
#include "model/LookupResourceName.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "model/CopyFileToProjectFolder.h"
#include "model/FileCopy.h"
#include "fonts/AfmReader.h"
#include "fonts/FontConversionLoad.h"
#include "fonts/PostScriptFontMap.h"
#include "model/PostScript_map_record.h"
#include "fonts/Type1Registration.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/Dictionary_record.h"
#include "resources/FontAliases.h"
#include "model/ResourceSetState.h"
#include "fonts/FrameFontTables.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kType1FontsFolderKind = 2;
constexpr int kType1CopyRetries = 3;  // a copy that keeps asking to retry gives up
constexpr size_t kType1NameChars = 68;

// Gives an empty list when there is no workspace or the program folder cannot be listed, so the
// import goes on without encoding files to offer.
CStringArray Type1EncodingFiles()
{
    Workspace* frame = GetWorkspace();
    if (frame == nullptr)
        return {};
    return platform::ListFolder(frame->ProgramFileFolder, u"*.enc").value_or(CStringArray{});
}

// The dialog, unless "Yes to All" answered it before; nothing when cancelled.
std::optional<Type1ImportValues> AskType1Values(FontConversion& conversion, OrvexDoc_struct& doc,
                                                Type1ImportValues values, bool storeChoice)
{
    if (conversion.type1YesToAll)
        return values;
    // Without a workspace no dialog can be shown, and the caller sees the same empty result as for
    // a cancel.
    Workspace* frame = GetWorkspace();
    std::optional<Type1ImportValues> answer =
        frame != nullptr ? frame->Windows().AskImportPostScriptFont(&doc, values) : std::nullopt;
    if (!answer)
        return std::nullopt;
    // This must come before type1YesToAll is set below, or the encoding and kerning table would
    // not be kept for the later fonts.
    if (storeChoice && answer->yesToAll && !conversion.type1YesToAll) {
        conversion.type1Encoding = answer->encodingVector;
        conversion.type1Kerning = answer->kerningTable;
        conversion.type1ChoiceStored = true;
    }
    conversion.type1YesToAll = conversion.type1YesToAll || answer->yesToAll;
    return answer;
}

PostScript_map_record Type1MapRecord(const Type1ImportValues& v)
{
    PostScript_map_record r;
    platform::CopyToField(r.displayName, v.displayFont);
    platform::CopyToField(r.postScriptName, v.internalName);
    platform::CopyToField(r.fontFile, v.fileName);
    // A style name without a code is stored as 0.
    r.style = StyleCodeFromName(v.style).value_or(0);
    platform::CopyToField(r.encoding, v.encodingVector);
    // The record holds the file name alone, even when the answer gives a full path.
    platform::CopyToField(r.kerningFile, FileNamePart(v.kerningTable));
    return r;
}

// The resource set's map when it holds records, else the program's.
PostScriptFontMap* Type1TargetMap(OrvexDoc_struct& doc)
{
    if (doc.Fonts.postScriptMap.GetSize() > 0)
        return &doc.Fonts.postScriptMap;
    // The pointer refers to a map owned by the document or the workspace; it is null when the set
    // has no records and there is no workspace.
    Workspace* frame = GetWorkspace();
    return frame != nullptr ? &frame->m_PostScriptMap : nullptr;
}

// The PostScript name as an alias of the display font, in a family of its
// own, unless the display font is a device font or already has it.
void EnterType1Alias(OrvexDoc_struct& doc, const Type1ImportValues& v)
{
    if (v.deviceFont)
        return;
    // The set is searched for the name without blanks and commas, so "Helvetica Bold" is looked up
    // as "HelveticaBold". If that equals the PostScript name, no alias is needed.
    const CString display = CopyWithoutBlanksAndCommas(v.displayFont, kType1NameChars - 1);
    if (display == v.internalName)
        return;
    // The alias is entered only for a display font the set defines, so that
    // no dictionary entry names nothing.
    ResourceNameOrientation orientation;
    font_record* shown = LookupResourceName(doc, display, orientation, 0, false);
    if (shown == nullptr || LookupResourceName(doc, v.internalName, orientation, 0, false) == shown)
        return;
    std::vector<Dictionary_record*> aliases;
    // The family is defined and the set marked as changed only after the alias was really added;
    // any other result leaves both untouched.
    if (AddFontAlias(doc, v.internalName, true, false, aliases, kDictFontAlias, shown) != FontAliasResult::Added)
        return;
    DefineFontFamily(doc, shown, nullptr, aliases, true, false, {});
    doc.ResourceNames.set.changed = true;
}

// Enters the record in the map; false when a protected record stands.
bool StoreType1Record(OrvexDoc_struct& doc, const Type1ImportValues& v)
{
    PostScriptFontMap* map = Type1TargetMap(doc);
    // Having no map at all also counts as failure, so callers skip the alias and the copies then
    // too.
    if (map == nullptr || StorePostScriptMapRecord(*map, Type1MapRecord(v)) == PostScriptMapStore::Protected)
        return false;
    if (Workspace* frame = GetWorkspace())
        frame->m_PostScriptTableChanged = true;
    return true;
}

void CopyType1File(OrvexDoc_struct& doc, std::u16string_view source, std::u16string_view name)
{
    const CString target = platform::JoinPath(GetFontsFolder(doc, false), name);
    // A file already in the fonts folder under this name would be copied onto itself.
    if (platform::EqualsNoCase(CString(source), target))
        return;
    bool retry = true;
    for (int attempt = 0; retry && attempt < kType1CopyRetries; ++attempt) {
        // Cleared before each attempt, so another round runs only when the copy asks for it, with
        // three attempts at most.
        retry = false;
        FileCopy(&doc, source, target, false, retry, 0);
    }
}

}  // namespace

// The slot number must be a valid index into the conversion's slots. A cancel returns before
// anything is stored; a protected record skips the alias and copies, yet the slot is still marked
// as a PostScript font and the load counts as done.
int RegisterType1FontFile(FontConversion& conversion, OrvexDoc_struct& doc, std::u16string_view path, int slotNumber)
{
    FontConversionSlot& slot = conversion.slots[static_cast<size_t>(slotNumber)];
    Type1ImportValues v;
    v.fileName = FileNamePart(path);
    v.internalName = platform::Utf8ToUtf16(slot.name).substr(0, 71);
    // The display font starts out as the PostScript name, so for a name of ordinary length without
    // blanks or commas an alias arises only if the dialog changes one of the two.
    v.displayFont = v.internalName;
    v.style = Type1StyleFromFile(slot.weight, slot.italic != 0, v.internalName);
    v.encodingFiles = Type1EncodingFiles();
    // Both flags are needed: RegisterType1Font can set "Yes to All" without storing a choice, and
    // the stored fields would then hold nothing chosen. In that case the encoding comes from the
    // slot.
    if (conversion.type1YesToAll && conversion.type1ChoiceStored) {
        v.encodingVector = conversion.type1Encoding;
        v.kerningTable = conversion.type1Kerning;
    } else {
        v.encodingVector = slot.encoding == 2 ? u"StandardEncoding" : u"ISOLatin1Encoding";
    }
    const std::optional<Type1ImportValues> answer = AskType1Values(conversion, doc, v, true);
    if (!answer) {
        slot.kind = 0;
        return kFontLoadCancelled;
    }
    // Only a kerning table with the extension AFM, in either case, is read; if it cannot be
    // located, the path is tried as given.
    if (!answer->kerningTable.empty() && platform::EqualsNoCase(SplitFileExtension(answer->kerningTable).extension, u"AFM")) {
        const LocatedFile afm = LocateFontFile(doc, answer->kerningTable);
        ReadAfmFile(doc, afm.Missing() ? answer->kerningTable : afm.path, nullptr, false);
    }
    if (StoreType1Record(doc, *answer)) {
        EnterType1Alias(doc, *answer);
        CopyType1File(doc, path, answer->fileName);
        // The kerning table is not copied once FileErrorStop is set, which is tested after the
        // font file's copy.
        if (!answer->kerningTable.empty() && !doc.FileErrorStop) {
            const LocatedFile kerning = LocateFontFile(doc, answer->kerningTable);
            CString destination;
            if (!kerning.Missing())
                CopyFileToProjectFolder(doc, kerning.path, destination, kType1FontsFolderKind, 0);
        }
    }
    slot.kind = kSlotPostScript;
    slot.notDisplayable = true;
    return kFontLoadDone;
}

// Returns false when there is no workspace, the dialog is cancelled or the record is not stored.
bool RegisterType1Font(OrvexDoc_struct& doc, std::u16string_view afmPath, std::u16string_view fontFile,
                       const AfmGlobalInfo& info, int weightClass, bool italic)
{
    Workspace* frame = GetWorkspace();
    if (frame == nullptr)
        return false;
    FontConversion& conversion = frame->m_FontTables.conversion;
    Type1ImportValues v;
    v.internalName = info.fontName;
    v.displayFont = info.fullName;
    v.fileName = FileNamePart(fontFile);
    v.style = Type1StyleFromWeightClass(weightClass, italic);
    v.encodingVector = Type1EncodingFromScheme(info.encodingScheme);
    // An AFM file in the fonts folder is named by its file name alone.
    CString fonts = GetFontsFolder(doc, false);
    // Trailing slashes are removed so that they do not decide the folder comparison: "/set/fonts/"
    // becomes "/set/fonts", while a lone "/" stays.
    while (fonts.size() > 1 && fonts.back() == u'/')
        fonts.pop_back();
    v.kerningTable = platform::EqualsNoCase(platform::PathFolderPart(afmPath), fonts) ? FileNamePart(afmPath)
                                                                                      : CString(afmPath);
    v.encodingFiles = Type1EncodingFiles();
    // The choice is not stored, since RegisterType1FontFile would otherwise propose this font's
    // kerning table for later fonts.
    const std::optional<Type1ImportValues> answer = AskType1Values(conversion, doc, v, false);
    if (!answer || !StoreType1Record(doc, *answer))
        return false;
    EnterType1Alias(doc, *answer);
    const LocatedFile afm = LocateFontFile(doc, afmPath);
    // Only the AFM file is copied, under the name from the answer's kerning table, so that the
    // copy matches the name in the map record; the font file itself is just named there.
    CopyType1File(doc, afm.Missing() ? CString(afmPath) : afm.path, FileNamePart(answer->kerningTable));
    return true;
}
