/*
 * Loads a font or logo file into a conversion slot and brings the snapshot slot up to date.
 * LoadFontOrLogoFile finds and reads the file, then LoadFontOrLogoBytes has it parsed and branches
 * on the kind of file. A Halvek file fills its slot first, then takes in its information file and
 * logo text, and only then is slot 0 copied to the snapshot, which MergeSecondFont may still
 * widen. PostScript fonts are either registered (Type 1) or have their characters read (Type 3). A
 * slot kind of 0 means that nothing was loaded. Neither entry point calls Reset, so loading slot 1
 * can build on what slot 0 holds.
 */
#include "fonts/FontConversionLoad.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "core/FileNames.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/MissingResources.h"
#include "fonts/FontInfoFile.h"
#include "fonts/FrameFontTables.h"
#include "fonts/PostScriptType3Font.h"
#include "fonts/PrinterFontFileLoad.h"
#include "fonts/TranslateMap.h"
#include "fonts/Type1FontRegistration.h"
#include "platform/files/FileContents.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "fonts/LogoColorList.h"
#include "workspace/Workspace.h"

namespace {

// Halvek glyphs are stored sideways in portrait: H bits by W rows.
GlyphBitmap SlotGlyphFromHalvek(const HalvekFontFile& font, const HalvekGlyph& g)
{
    GlyphBitmap bitmap;
    bitmap.layout = font.glyphLayout[0];
    bitmap.secondLayout = font.glyphLayout[1];
    // A portrait cell 20 wide and 30 high becomes a bitmap 30 wide with 20 rows; a landscape cell
    // keeps its sides.
    bitmap.width = static_cast<uint16_t>(font.landscape ? g.cellWidth : g.cellHeight);
    bitmap.rows = static_cast<uint16_t>(font.landscape ? g.cellHeight : g.cellWidth);
    bitmap.bits = g.bits;
    // Pads short data with zeros and cuts long data, so the buffer holds exactly the rows
    // announced above.
    bitmap.bits.resize(bitmap.BytesPerRow() * bitmap.rows, 0);
    return bitmap;
}

// A logo laid out from its rows: its text, and with an ink block the
// second ink's text in the second font's slot, which takes the logo's cell
// values too.
void FillLogoTextsFromHalvek(FontConversion& conversion, int slotNumber, const HalvekFontFile& font)
{
    // Removes a single closing terminator; others before it stay in the text.
    const auto withoutEnd = [](const std::string& text) {
        return !text.empty() && text.back() == '\0' ? text.substr(0, text.size() - 1) : text;
    };
    FontConversionSlot& slot = conversion.slots[static_cast<size_t>(slotNumber)];
    // At least 1, because a logo value of 0 marks a slot that is not a logo.
    slot.logo = std::max<uint8_t>(font.logoCodes[0], 1);
    slot.logoText = withoutEnd(font.logoTexts[0]);
    // The second ink's text is stored in slot 1, so only a load into slot 0 may fill it.
    if (!font.inkBlock || slotNumber != kSlotLoaded)
        return;
    conversion.logoInkNames = font.inkNames;
    FontConversionSlot& second = conversion.slots[kSlotSecondFont];
    // Replaces all of slot 1, glyphs included, so slot 0 must be complete by now and the second
    // ink's own values have to be set after this line.
    second = slot;
    second.logo = std::max<uint8_t>(font.logoCodes[1], 1);
    second.logoText = withoutEnd(font.logoTexts[1]);
    second.firstCode = 32;
    second.lastCode = font.logoCodes[1];
    conversion.twoFontLogo = font.logoCodes[1] != 0;
    // If slot 0 defines the blank as well, its mask becomes 3 and SlotOfCode still answers slot 0.
    conversion.EnterCode(kSlotSecondFont, ' ');  // a blank in the second ink too
}

// Copies the header values, then each code's metrics and bitmap. Metrics are stored even for codes
// without a bitmap, so HasGlyph can report such a code as defined and still return false.
void FillSlotFromHalvek(FontConversion& conversion, int slotNumber, const HalvekFontFile& font)
{
    FontConversionSlot& slot = conversion.slots[static_cast<size_t>(slotNumber)];
    slot.kind = font.kind;
    slot.glyphLayout = font.glyphLayout;
    slot.logo = font.logo ? 1 : 0;
    slot.fixedPitch = font.fixedPitch;
    slot.landscape = font.landscape;
    slot.inverse = font.inverse;
    slot.notDisplayable = font.encrypted;
    slot.tenByteEntries = font.tenByteEntries;
    slot.name = font.name.substr(0, 49);
    // The name always fills 49 characters: a name of 3 gets 46 blanks.
    slot.name.resize(49, ' ');
    slot.identifier = font.identifier;
    slot.cellHeight = std::max<int16_t>(font.cellHeight, 1);
    slot.nominalWidth = std::max<int16_t>(font.nominalWidth, 1);
    slot.baseline = font.baseline;
    slot.resolution = {300, 300};
    slot.firstCode = font.firstCode;
    slot.lastCode = font.lastCode;
    slot.defaultCode = font.defaultCode;
    slot.size = static_cast<int32_t>(font.size);
    for (size_t code = 0; code < 256; ++code) {
        const HalvekGlyph& g = font.glyphs[code];
        slot.cellWidths[code] = g.cellWidth;
        slot.cellHeights[code] = g.cellHeight;
        slot.cellX[code] = g.xOffset;
        slot.cellY[code] = g.yOffset;
        slot.advances[code] = g.advance;
        // Under a translate map the map has entered slot 0's codes.
        const bool mapped = conversion.UsesGlyphIndex() && slotNumber == kSlotLoaded;
        // The snapshot slot has no bit in the code mask and no glyph index row, hence the limit to
        // slots 0 and 1. In a logo made of rows, a glyph of the second ink is entered for slot 1
        // although its bitmap goes into this slot; FillLogoTextsFromHalvek then copies the bitmaps
        // across.
        if (g.defined && slotNumber < 2 && !mapped)
            conversion.EnterCode(font.logoRows && g.slot == 1 ? kSlotSecondFont : slotNumber, static_cast<int>(code));
        if (g.reference != 0 && !g.bits.empty()) {
            slot.glyphs[code] = SlotGlyphFromHalvek(font, g);
            TrimSlotGlyph(slot, static_cast<int>(code));
        }
    }
    // Has to follow the loop, because slot 1 is made as a copy of the finished slot.
    if (font.logoRows)
        FillLogoTextsFromHalvek(conversion, slotNumber, font);
}

// Takes over header values only; glyphs and code tables are left alone. The name is cut to 49
// characters but, unlike a Halvek name, not padded.
void FillSlotFromPostScript(FontConversionSlot& slot, const PostScriptFontHeader& font)
{
    slot.kind = kSlotPostScript;
    slot.glyphLayout[1] = 6;
    slot.name = font.fontName.substr(0, 49);
    slot.weight = static_cast<int8_t>(font.weight);
    slot.italic = font.italic ? 1 : 0;
    slot.fixedPitch = font.fixedPitch;
    slot.encoding = static_cast<uint8_t>(font.encoding);
    slot.landscape = font.landscape;
    slot.inverse = font.inverse;
    slot.baseline = static_cast<int16_t>(font.baseline);
    slot.resolutionCode = font.resolutionCode;
    slot.resolution = {static_cast<int16_t>(font.resolution), static_cast<int16_t>(font.resolution)};
    slot.size = static_cast<int32_t>(font.size);
    slot.copyright = font.copyright;
    // A Type 1 font is registered in the PostScript font map, not shown;
    // a Type 3 font's characters are read after this.
    slot.notDisplayable = font.result == kPostScriptType1;
}

// The logo text of the information file: its strings up to the last terminator.
std::string_view InfoLogoText(const font_info_record& info)
{
    // The stored length is capped at the array size, so a wrong value cannot lead past its end.
    // Trailing zeros are then dropped: "AB" followed by two zeros, length 4, gives 2. The result
    // is a view into the record and is valid only while that record lives unchanged.
    size_t length = std::min<size_t>(info.logoTextLength, sizeof info.logoText);
    while (length > 0 && info.logoText[length - 1] == 0)
        --length;
    return {reinterpret_cast<const char*>(info.logoText), length};
}

// What the font information file gives replaces the loaded values.
void ApplyFontInfo(FontConversion& conversion, OrvexDoc_struct& doc, std::u16string_view path)
{
    font_info_record info;
    // Without an information file the record in the conversion keeps its earlier contents, so
    // readers must check this flag first.
    conversion.fontInfoPresent = ReadFontInfoFile(doc, path, info);
    if (!conversion.fontInfoPresent)
        return;
    conversion.fontInfo = info;
    FontConversionSlot& slot = conversion.slots[kSlotLoaded];
    // Codes 1 to 3 are accepted; any other keeps the value the font file gave.
    if (info.resolutionCode != 0 && info.resolutionCode < 4)
        slot.resolutionCode = info.resolutionCode;
    if (info.pointSize != 0)  // tenths of a point into 1/1200 inch, 24.8 fixed point
        slot.size = static_cast<int32_t>(uint32_t{info.pointSize} * 256 * 5 / 3);
    // The array may be full to its last byte without a terminator, so the length is bounded.
    if (info.copyright[0] != 0)
        slot.copyright = std::string(info.copyright, strnlen(info.copyright, sizeof info.copyright));
}

// Steps after a Halvek read: information file, logo text, snapshot.
void FinishHalvekLoad(FontConversion& conversion, OrvexDoc_struct& doc, std::u16string_view path, int slotNumber)
{
    FontConversionSlot& loaded = conversion.slots[static_cast<size_t>(slotNumber)];
    loaded.cellHeight = std::max<int16_t>(loaded.cellHeight, 1);
    loaded.nominalWidth = std::max<int16_t>(loaded.nominalWidth, 1);
    // A load into another slot stops here and leaves the snapshot of slot 0 standing;
    // MergeSecondFont then adds to it.
    if (slotNumber != kSlotLoaded || loaded.kind == 0)
        return;
    const bool logoKind = loaded.kind >= 12 && loaded.kind <= 16;
    if (!logoKind)
        ApplyFontInfo(conversion, doc, path);
    const std::string_view infoLogo = conversion.fontInfoPresent ? InfoLogoText(conversion.fontInfo)
                                                                 : std::string_view();
    // The information file's text serves fonts that carry no logo of their own; for kind 7 it
    // replaces the one from the font file.
    if ((loaded.logo == 0 || loaded.kind == 7) && !infoLogo.empty()) {
        // May move glyphs and advances from slot 0 to slot 1, so it has to run before the snapshot
        // is taken.
        conversion.SplitLogoText(infoLogo);
        if (loaded.kind >= 3 && loaded.logo == 0)
            loaded.logo = 1;
        conversion.BuildLogoText();
    } else if (loaded.logo != 0 || logoKind || !loaded.logoText.empty()) {
        conversion.BuildLogoText();
    }
    // Later changes to slot 0 do not reach the snapshot, so whatever alters the slot belongs above
    // this line and whatever alters the snapshot below it.
    conversion.slots[kSlotSnapshot] = loaded;
    if (conversion.UsesGlyphIndex())
        conversion.UpdateDefinedCodeRange();  // the positions, not the file's codes
    conversion.ComputeConvertedFontHeader();
}

// The frame's logo colour list: every ink of the logo's ink block, else
// the two ink names of a logo text split between two fonts.
void EnterLogoColors(OrvexDoc_struct& doc, const FontConversion& conversion, const HalvekFontFile& font)
{
    // The list belongs to the workspace; without one there is nowhere to enter the colours.
    Workspace* frame = GetWorkspace();
    if (frame == nullptr)
        return;
    // The ink block goes first even when the logo also has two fonts, since it may list more inks
    // than the two names kept in the conversion. With neither, the list stays as it was.
    if (font.inkBlock) {
        std::vector<LogoColorEntry>& list = frame->m_FontTables.logoColors;
        list.clear();
        for (const HalvekLogoInk& ink : font.inks) {
            LogoColorEntry entry;
            entry.catalogue = platform::Utf8ToUtf16(ink.catalogue).substr(0, 10);
            entry.palette = platform::Utf8ToUtf16(ink.palette).substr(0, 33);
            entry.ink = platform::Utf8ToUtf16(ink.colour).substr(0, 33);
            entry.flag = ink.flag ? 1 : 0;
            list.push_back(std::move(entry));
        }
    } else if (conversion.twoFontLogo) {
        RebuildLogoColorList(doc);
    }
}

// Slot 2 takes the second font's default code and widest code range.
void MergeSecondFont(FontConversion& conversion, int slotNumber)
{
    FontConversionSlot& snapshot = conversion.slots[kSlotSnapshot];
    const FontConversionSlot& first = conversion.slots[kSlotLoaded];
    const FontConversionSlot& second = conversion.slots[kSlotSecondFont];
    // When the snapshot has no default character, it borrows the one from slot 1. Glyph and
    // metrics must come along with the code, because the snapshot's own entry at that code belongs
    // to the first font.
    if (slotNumber != kSlotLoaded && snapshot.defaultCode == 0) {
        const size_t c = static_cast<size_t>(second.defaultCode) & 0xFF;
        snapshot.defaultCode = second.defaultCode;
        snapshot.glyphs[c] = second.glyphs[c];
        snapshot.cellWidths[c] = second.cellWidths[c];
        snapshot.cellHeights[c] = second.cellHeights[c];
        snapshot.cellX[c] = second.cellX[c];
        snapshot.cellY[c] = second.cellY[c];
        snapshot.advances[c] = second.advances[c];
    }
    // A second font whose first code is not below its last does not count. With 32 to 126 in slot
    // 0 and 32 to 200 in slot 1, the snapshot gets 32 to 200.
    if (second.firstCode < second.lastCode) {
        snapshot.firstCode = std::min(first.firstCode, second.firstCode);
        snapshot.lastCode = std::max(first.lastCode, second.lastCode);
    }
}

// Tries the path as given, then the bare file name in one other folder: the default folder if the
// path named a folder, else the document's own. If both fail, the result's status tells whether
// the file was noted as missing or reported as an error.
std::optional<std::string> OpenFontFile(OrvexDoc_struct& doc, CString& path, const FontLoadRequest& request,
                                        FontLoadResult& result)
{
    if (std::optional<std::string> bytes = platform::ReadFileBytes(path))
        return bytes;
    const PathParts parts = SplitPath(path);
    CString second;
    if (!parts.folder.empty())
        second = platform::JoinPath(request.imagesFolder ? GetDefaultImagesFolder() : GetDefaultFontsFolder(),
                                    parts.name);
    else
        second = platform::JoinPath(request.imagesFolder ? GetImagesFolder(doc, false) : GetFontsFolder(doc, false),
                                    parts.name);
    // The caller's path is changed even if the second attempt fails too, so the error message and
    // all later steps name the place tried last.
    path = second;
    // Cleared so that an error left by an earlier call is not reported; if the read fails without
    // setting it, ENOENT is used.
    errno = 0;
    if (std::optional<std::string> bytes = platform::ReadFileBytes(path))
        return bytes;
    if (request.collectMissing) {
        s_MissingResources entry;
        const CString name = platform::PathWithoutExtension(parts.name);
        // Cuts a long name so that the last element of the array is not written.
        std::copy_n(name.begin(), std::min<size_t>(name.size(), std::size(entry.name) - 1), entry.name);
        entry.kind = request.imagesFolder ? kMissingLogo : kMissingFont;
        AddMissingResource(doc, GetWorkspace(), entry);
        result.status = kFontLoadMissing;
    } else {
        ReportError(doc, 10002, path, platform::Utf8ToUtf16(std::strerror(errno != 0 ? errno : ENOENT)));
        result.status = kFontLoadCannotOpen;
    }
    return std::nullopt;
}

}  // namespace

FontLoadResult LoadFontOrLogoBytes(FontConversion& conversion, OrvexDoc_struct& doc, std::u16string_view path,
                                   std::string_view bytes, int slotNumber)
{
    FontLoadResult result;
    FontConversionSlot& slot = conversion.slots[static_cast<size_t>(slotNumber)];
    // Set before parsing, so an early return leaves the slot marked as empty.
    slot.kind = 0;
    // Has to precede filling the slot: FillSlotFromHalvek relies on the map having entered slot
    // 0's codes already.
    if (conversion.UsesGlyphIndex())
        ApplyFontTranslateMap(conversion, doc, slotNumber);
    const std::optional<LoadedFontFile> loaded = LoadPrinterFontBytes(doc, path, bytes);
    if (!loaded)
        return result;
    switch (loaded->kind) {
    case kLoadedOther: slot.kind = kSlotOther; break;
    case kLoadedPostScript:
        FillSlotFromPostScript(slot, loaded->postScript);
        if (loaded->postScript.result == kPostScriptType1) {
            result.status = RegisterType1FontFile(conversion, doc, path, slotNumber);
        } else if (loaded->postScript.result == kPostScriptType3) {
            ReadPostScriptType3Characters(bytes, loaded->postScript, conversion, slotNumber);
            // FillSlotFromPostScript has just set the kind, so 0 here means that reading the
            // characters gave the font up.
            if (slot.kind == 0)
                ReportError(doc, 10029, CString(path));
        }
        break;
    default:
        FillSlotFromHalvek(conversion, slotNumber, loaded->halvek);
        FinishHalvekLoad(conversion, doc, path, slotNumber);
        // Follows FinishHalvekLoad, which for slot 0 overwrites the whole snapshot and would undo
        // the merge.
        MergeSecondFont(conversion, slotNumber);
        if (slotNumber == kSlotLoaded)
            EnterLogoColors(doc, conversion, loaded->halvek);
        break;
    }
    result.loaded = slot.kind != 0;
    return result;
}

// The path is both input and output: on return it names the file actually read, or the last one
// tried. The slot's kind is cleared before opening, so a file that cannot be read does not leave
// the previous font looking loaded.
FontLoadResult LoadFontOrLogoFile(FontConversion& conversion, OrvexDoc_struct& doc, CString& path,
                                  const FontLoadRequest& request)
{
    FontLoadResult result;
    conversion.slots[static_cast<size_t>(request.slot)].kind = 0;
    const std::optional<std::string> bytes = OpenFontFile(doc, path, request, result);
    if (!bytes)
        return result;
    return LoadFontOrLogoBytes(conversion, doc, path, *bytes, request.slot);
}
