/*
 * Turns a font or logo file already held in a FontConversion into a logo record of the document.
 * Control runs from the format check through loading the resource set, getting a character text
 * and settling name clashes to defining the record and drawing its preview; a clash can send it
 * back to the loading step under a name the user typed. The steps share `target`: rows typed in
 * the cells dialog are put back into it, and the record takes its text and measures from it. A
 * null result at any step ends the import.
 */
#include "files/RegisterLoadedLogo.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "model/ReportFileException.h"
#include "model/ResourceFolderCopies.h"
#include "fonts/FontConversion.h"
#include "fonts/FontInfoFileWriter.h"
#include "fonts/PrinterFontFiles.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "model/Dictionary_record.h"
#include "resources/InitResourceNameRecord.h"
#include "resources/LogoFont.h"
#include "resources/LogoFontImage.h"
#include "resources/LogoNames.h"
#include "model/NameDictionary.h"
#include "resources/PrinterLogoFile.h"
#include "resources/ResourceNameRecords.h"
#include "workspace/Workspace.h"

namespace {

constexpr char16_t kRegisterLogoUnsupported[] = u"File '%s' is not supported font format";
constexpr char16_t kRegisterLogoNoCharacters[] =
    u"Auxiliary file for logo %s was not located or was incomplete;\nunable to determine characters to build logo";
constexpr uint32_t kRegisterLogoLocateQuestion = 17601;  // "File '%s' not found; locate?"

// By orientation code: what the rename dialog calls the new resource's.
constexpr const char16_t* kRegisterLogoOrientations[4] = {u"Landscape", u"Portrait", u"Inverse Landscape",
                                                          u"Inverse Portrait"};

constexpr int kRegisterLogoLandscapeFormat = 11;

// The placed logo's kind by loaded format code: 0 for 1-2, 1 for 16, 2 for
// 8-9, 3 for 10, 4 for 3-4; 5 (none) for the rest.
uint32_t RegisterLogoPlacedKind(int formatCode)
{
    switch (formatCode) {
    case 1:
    case 2: return 0;
    case 16: return 1;
    case 8:
    case 9: return 2;
    case 10: return 3;
    case 3:
    case 4: return 4;
    default: return 5;
    }
}

// Font information type values of resource kinds 2, 3 and 4; none otherwise.
std::optional<int> RegisterLogoInfoType(int resourceKind)
{
    // No value means that AskForLogoCells writes no font information file for the kind.
    switch (resourceKind) {
    case 2: return 4;
    case 3: return 9;
    case 4: return 10;
    default: return std::nullopt;
    }
}

// 0 landscape, 1 portrait, 2 inverse landscape, 3 inverse portrait.
int RegisterLogoOrientation(const FontConversionSlot& slot)
{
    if (slot.landscape)
        return slot.inverse ? 2 : 0;
    return slot.inverse ? 3 : 1;
}

// The path, or its bare name when it lies in the local or global images folder.
CString RegisterLogoFileName(const OrvexDoc_struct& doc, std::u16string_view path)
{
    // A file outside both folders keeps its whole path, which FindImportedLogoFile then uses as it
    // stands when it is absolute; a bare name is looked up in the local images folder.
    if (IsInImagesFolder(doc, path, false) || IsInImagesFolder(doc, path, true))
        return CString(FileNamePart(path));
    return CString(path);
}

bool RegisterLogoHasCharacters(const FontConversion& target)
{
    return !target.slots[kSlotLoaded].logoText.empty() || !target.slots[kSlotSecondFont].logoText.empty();
}

// The typed tiles as a logo text: each row ended by a 0 byte.
std::string RegisterLogoTileText(const std::string& typed)
{
    // Typed "AB\r\nCD\r\n" becomes A, B, 0, C, D, 0. The carriage return is dropped, so that a row
    // ends in one 0 byte only, and the result is cut at kSlotLogoTextBytes.
    std::string text;
    for (const char c : typed) {
        if (c == '\r')
            continue;
        text += c == '\n' ? '\0' : c;
    }
    return text.substr(0, kSlotLogoTextBytes);
}

void WriteTypedLogoInfo(FontConversion& target, CDravikDoc& doc, std::u16string_view fileName, int typeValue)
{
    const std::string& text = target.logoText;
    font_info_record& info = target.fontInfo;
    // The whole field is cleared first, so no bytes of a longer earlier text remain behind the new
    // one. The stored length counts one byte more than the text: 6 bytes of text give 7.
    std::fill(std::begin(info.logoText), std::end(info.logoText), uint8_t{0});
    std::copy(text.begin(), text.end(), std::begin(info.logoText));
    info.logoTextLength = static_cast<uint16_t>(text.size() + 1);

    const FontConversionSlot& slot = target.slots[kSlotLoaded];
    FontInfoSource source;
    source.kind = typeValue;
    source.landscape = slot.landscape;
    source.inverse = slot.inverse;
    source.resolutionCode = slot.resolutionCode;
    source.copyright = slot.copyright;
    source.logoText = text;
    // Here any nonzero mask marks a code as defined, while the cells dialog is given only the
    // codes whose bit 0 is set.
    for (size_t code = 0; code < 256; ++code)
        source.definedCodes[code] = target.charFontMask[code] != 0;
    WriteFontInfoFile(doc, platform::JoinPath(GetImagesFolder(doc, false), FileNamePart(fileName)), source);
}

// The cells dialog gives a logo without a text its rows; false when cancelled.
bool AskForLogoCells(FontConversion& target, CDravikDoc& doc, std::u16string_view fileName, int resourceKind)
{
    Workspace* frame = GetWorkspace();
    if (frame == nullptr)
        return false;
    std::array<bool, 256> codeExists{};
    for (size_t code = 0; code < 256; ++code)
        codeExists[code] = (target.charFontMask[code] & 1) != 0;
    const std::optional<std::string> typed = frame->Windows().AskLogoCells(codeExists);
    if (!typed)
        return false;
    // The typed rows go into `target` before the information file is written, because
    // WriteTypedLogoInfo reads target.logoText, and so does RegisterLogoFontOf later on.
    target.SplitLogoText(RegisterLogoTileText(*typed));
    target.BuildLogoText();
    // The file is written only for a kind that has a type value and only when the conversion
    // options ask for it; otherwise the typed text lives in `target` alone.
    const std::optional<int> typeValue = RegisterLogoInfoType(resourceKind);
    if (typeValue && (target.options.optionWord & kConversionWriteInfoFiles))
        WriteTypedLogoInfo(target, doc, fileName, *typeValue);
    return true;
}

// The dictionary entry a new logo of that name would meet: a logo first,
// then a font.
const Dictionary_record* RegisterLogoNameClash(const OrvexDoc_struct& doc, std::u16string_view name)
{
    for (const auto [kind, alias] : {std::pair{kDictLogo, kDictLogoAlias}, std::pair{kDictFont, kDictFontAlias}}) {
        uint32_t found = kind;
        int bucket = 0;
        const int index = FindDictionaryName(doc, name, found, false, true, 0, alias, bucket);
        if (index >= 0)
            return DictionaryRecordAt(doc, bucket, index);
    }
    return nullptr;
}

LogoFont RegisterLogoFontOf(const FontConversion& target, std::u16string_view name)
{
    const FontConversionSlot& slot = target.slots[kSlotLoaded];
    LogoFont logo;
    // The limit of 50 counts bytes after the conversion to the ANSI code page, not UTF-16
    // characters.
    logo.name = platform::Utf16ToAnsi(name).substr(0, 50);
    logo.cellWidth = slot.nominalWidth;
    logo.lineHeight = slot.cellHeight;
    // The descent is what lies below the baseline: height 40 with baseline 32 gives 8. A baseline
    // of zero, below zero or beyond the cell cannot be used, so it is taken to lie at three
    // quarters of the height: 40 - 30 gives 10.
    logo.descent = slot.baseline > 0 && slot.baseline <= slot.cellHeight ? slot.cellHeight - slot.baseline
                                                                          : slot.cellHeight - slot.cellHeight * 3 / 4;
    logo.firstCode = slot.firstCode;
    logo.lastCode = slot.lastCode;
    logo.upright = !slot.landscape;
    logo.inverted = slot.inverse;
    logo.text = target.logoText;
    logo.inkNames = target.logoInkNames;
    return logo;
}

// The logo's file in the local images folder (a rooted name stays); a
// missing one may be located and copied there. False when it stays missing.
bool FindImportedLogoFile(CDravikDoc& doc, std::u16string_view fileName, CString& path)
{
    path = platform::PathIsAbsolute(fileName) ? CString(fileName)
                                              : platform::JoinPath(GetImagesFolder(doc, false), fileName);
    if (platform::IsExistingFile(path))
        return true;
    const CString question = platform::FormatRuntime(platform::LoadString(kRegisterLogoLocateQuestion), fileName);
    if (!AskYesNo(question, CString(), platform::MessageIcon::Question))
        return false;
    const std::optional<CString> picked = LocateFile(GetWorkspace(), FileNamePart(fileName), GetImagesFolder(doc, false));
    if (picked) {
        bool again = false;
        // The copy is repeated for as long as the call leaves `again` true.
        do {
            FileCopy(&doc, *picked, path, false, again, CopyKeepNewer);
        } while (again);
    }
    // The file itself decides the result, so a cancelled choice and a copy that did not arrive
    // both come out as false.
    return platform::IsExistingFile(path);
}

// A file without a text of its own is drawn with the rows typed for it.
void TakeImportedLogoText(LogoFont& logo, const FontConversion& target)
{
    // A text made only of 0 bytes counts as none; one other byte is enough to keep the file's own
    // text.
    if (logo.text.find_first_not_of('\0') != std::string::npos)
        return;
    logo.text = target.slots[kSlotLoaded].logoText;
    logo.secondText = target.twoFontLogo ? target.slots[kSlotSecondFont].logoText : std::string();
    // Each text that is not empty gets two closing 0 bytes; an empty second text stays empty, so a
    // logo with one font does not seem to have a second.
    for (std::string* text : {&logo.text, &logo.secondText})
        if (!text->empty())
            text->append(2, '\0');
}

// The screen picture of the logo beside it ("<title>.BMP" in the local
// images folder), turned from the logo's orientation to the page's.
void WriteLogoPreview(CDravikDoc& doc, const FontConversion& target, const CString& path, int orientationCode)
{
    std::optional<LogoFont> logo = ReadPrinterLogoFile(doc, path);
    // Only a printer logo file is drawn: a logo of another format gets no
    // preview picture, as it gets no converted picture elsewhere.
    if (!logo)
        return;
    TakeImportedLogoText(*logo, target);
    // The difference is brought into 0 to 3 even when it is negative, since % keeps the sign in
    // C++: orientation 0 on a page of mode 1 gives -1, then 3; orientation 3 on the same page
    // gives 2.
    const int turns = ((orientationCode - static_cast<int>(doc.GetFontModeFlags())) % 4 + 4) % 4;
    const std::optional<platform::RasterImage> bitmap = DrawLogoFont(doc, *logo, turns);
    if (!bitmap)
        return;
    const CString title = platform::PathWithoutExtension(FileNamePart(path));
    platform::SaveImageFile(*bitmap, platform::JoinPath(GetImagesFolder(doc, false), title + u".BMP"),
                            platform::kFormatBmp);
}

// `flags` and `logoKind` are set before the user is asked anything, so they can be changed even
// when the result is null. Callers should go by the returned record.
font_record* ImportLoadedLogo(FontConversion& target, CDravikDoc& doc, std::u16string_view name, uint32_t& flags,
                              int formatCode, uint32_t& logoKind, int resourceKind)
{
    const CString fileName = RegisterLogoFileName(doc, name);
    if (resourceKind == 0) {
        ShowOkBox(platform::FormatRuntime(kRegisterLogoUnsupported, fileName), CString(), platform::MessageIcon::Stop);
        return nullptr;
    }
    const FontConversionSlot& loaded = target.slots[kSlotLoaded];
    const int code = RegisterLogoOrientation(loaded);
    logoKind = RegisterLogoPlacedKind(formatCode);
    CString base;
    CString resourceName = MakeFontFilePath(platform::PathWithoutExtension(FileNamePart(fileName)), fileName,
                                            resourceKind, base);
    // Only a rename starts another pass. Each pass loads the resource set again and fills the name
    // record for this orientation anew, so the record follows the name now chosen.
    for (;;) {
        doc.LoadResourceSet(GetWorkspace(), 0, true);
        flags |= 1u << VariantIndexOfCode(code);
        InitResourceNameRecord(doc.Fonts.resourceNames[static_cast<size_t>(code)], resourceName, fileName,
                               static_cast<uint16_t>(formatCode), static_cast<uint8_t>(resourceKind),
                               static_cast<uint8_t>(code));
        if (!RegisterLogoHasCharacters(target) && !AskForLogoCells(target, doc, fileName, resourceKind))
            return nullptr;
        // An empty range of codes leaves no character to build from, and the import ends without a
        // message.
        if (loaded.lastCode < loaded.firstCode)
            return nullptr;
        // This comes before the clash search, so the search and the new record use the same
        // spelling. A name typed in the rename dialog passes through here too on the next pass.
        if (resourceKind == 1 || formatCode == kRegisterLogoLandscapeFormat)
            resourceName = platform::ToUpper(resourceName);
        const Dictionary_record* clash = RegisterLogoNameClash(doc, resourceName);
        if (clash == nullptr)
            break;
        // Bits 13 and 14 of the entry's flags hold its orientation in the same codes as
        // RegisterLogoOrientation: flags of 0x4000 give 2, inverse landscape.
        const int clashCode = static_cast<int>((clash->flags >> 13) & 3);
        // Only kinds below 3 need another name when the orientations differ. Kinds from 3 up go on
        // to the replacement below, as do entries of the same orientation.
        if (clashCode != code && resourceKind < 3) {
            Workspace* frame = GetWorkspace();
            const std::optional<CString> renamed =
                frame ? frame->Windows().AskResourceRename(resourceName, kRegisterLogoOrientations[code])
                      : std::nullopt;
            // A name that differs only in case is refused like a cancel, and so is a missing
            // workspace, which can show no dialog.
            if (!renamed || renamed->empty() || platform::EqualsNoCase(*renamed, resourceName))
                return nullptr;
            resourceName = *renamed;
            continue;
        }
        // Only a logo or logo alias makes way for the new entry; a font of that name is left in
        // place. The families are searched only when the chain did not yield the name.
        if ((clash->Kind() == kDictLogo || clash->Kind() == kDictLogoAlias)
            && !RemoveLogoNameFromChain(doc, resourceName))
            RemoveLogoNameFromFamilies(doc, resourceName);
        break;
    }

    // The logo is entered under its resource name alone: the document keeps
    // no second font name, and a landscape logo keeps the character map its
    // file gives.
    font_record* record =
        DefineLogoFromFile(doc, resourceName, RegisterLogoFontOf(target, resourceName), fileName, code);
    if (record == nullptr)
        return nullptr;
    // The text counts as missing when it has fewer than two bytes or its second byte is 0. Only
    // kinds 2 to 4 are turned down for this; their record is already entered in the document, so
    // it has to be taken out again before returning null.
    const bool noText = record->logoText.size() < 2 || record->logoText[1] == 0;
    if (noText && resourceKind >= 2 && resourceKind <= 4) {
        ShowOkBox(platform::FormatRuntime(kRegisterLogoNoCharacters, resourceName), CString(u"Error"),
                  platform::MessageIcon::Stop);
        RemoveFontRecord(doc, record);
        return nullptr;
    }

    CString path;
    // A logo file that stays missing costs only the preview: the record is kept and returned.
    if (FindImportedLogoFile(doc, fileName, path))
        WriteLogoPreview(doc, target, path, code);
    return record;
}

}  // namespace

font_record* RegisterLoadedLogo(FontConversion& target, CDravikDoc& doc, std::u16string_view name, uint32_t& flags,
                                int formatCode, uint32_t& logoKind, int resourceKind)
{
    try {
        return ImportLoadedLogo(target, doc, name, flags, formatCode, logoKind, resourceKind);
    } catch (const CFileException& exception) {
        // `retry` only satisfies the call; the import is not run again, and the caller gets null
        // as after a cancel. Exceptions of other types pass through to the caller.
        bool retry = false;
        ReportFileException(&doc, exception, retry, false);
        return nullptr;
    }
}
