/*
 * Turns a printer font name into a font record sized for use and puts it in a slot of the
 * document's font table. LoadFontIntoSlot drives the work: ResolvePrinterFontName finds the
 * template, the request gathers size, style and orientation, and InstantiateFontRecord reuses a
 * matching record or builds a new one. Records are shared through the document's instantiated
 * list, which owns them; the slots hold plain pointers. Widths pass through the document's one
 * width buffer, so its content is good only within a single instantiation.
 */
#include "fonts/FontInstantiation.h"

#include <algorithm>
#include <memory>

#include "model/NumberedMessages.h"
#include "model/SymbolSets.h"
#include "model/FontLookup.h"
#include "model/FontMetrics.h"
#include "model/FontRecords.h"
#include "model/FontTableBits.h"
#include "fonts/PrinterFontFaces.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/MetricsSurface.h"
#include "workspace/Workspace.h"
#include "model/PostScript_map_record.h"
#include "fonts/FontSlots.h"
#include "fonts/PostScriptFontMap.h"
#include "model/CodePageEntries.h"
#include "model/NameDictionary.h"
#include "model/alias_family_record.h"

namespace {

// Sizes here are in hundredths of a point: 200 is 2 points and 60000 is 600 points, which still
// fits the record's 16-bit field.
constexpr int kMinPointSize = 200;
constexpr int kMaxPointSize = 60000;
constexpr int kWalkOrder[4] = {VariantPortrait, VariantLandscape, VariantInversePortrait, VariantInverseLandscape};
// A name entry of a printer font, as the family lookups test it.
constexpr uint32_t kPrinterFontEntry = 0x100;
constexpr int kFamilyBoldWeight = 10;

int CodeOfLetter(char16_t letter)
{
    switch (letter) {
    case u'L': return 0;
    case u'P': return 1;
    case u'J': return 2;
    // Every other letter, a missing one included, gives code 3.
    default: return 3;
    }
}

bool RecordHasName(const font_record& r, std::u16string_view name)
{
    for (int index : kWalkOrder)
        if (r.HasVariant(index) && VariantHasName(r.variants[index], name))
            return true;
    return false;
}

// Flag and data go together: the flag says whether a variant exists, and resetting the data keeps
// an old name or file from showing up if the flag is set again.
void DropVariant(font_record& r, int index)
{
    r.flags &= ~(1u << index);
    r.variants[index] = font_variant{};
}

// A fixed font keeps only the variant of the requested code; the file name
// of a dropped variant goes to the kept one when it has none.
void KeepOnlyRequestedVariant(const OrvexDoc_struct& doc, font_record& r, int code)
{
    // With printer family 2 the portrait variant is kept whatever orientation was asked for;
    // otherwise the requested one is.
    const bool family2 = doc.Fonts.printerFamily == 2;
    const int keep = family2 ? -1 : VariantIndexOfCode(code);
    CString droppedFile;
    for (int index : {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait}) {
        if (!r.HasVariant(index))
            continue;
        const bool drop = family2 ? index != VariantPortrait : index != keep;
        if (!drop)
            continue;
        // The first file name found among the dropped variants wins, in the order of this loop, so
        // the order decides which one is inherited.
        if (droppedFile.empty())
            droppedFile = r.variants[index].fileName;
        DropVariant(r, index);
    }
    const int kept = family2 ? VariantPortrait : keep;
    if (r.HasVariant(kept) && r.variants[kept].fileName.empty())
        r.variants[kept].fileName = droppedFile;
}

// Cell height and ascent of a scalable font at the record's size.
void ScaleCellMetrics(font_record& r)
{
    // The height must be scaled first, because a record without an ascent takes three quarters of
    // the scaled height: 40 gives 30. A second call would scale again, so each path of
    // InstantiateFontRecord makes sure it runs at most once.
    r.cellHeight = static_cast<uint16_t>(ScaleCharWidth(r, r.cellHeight));
    r.ascent = r.ascent == kNoAscent ? static_cast<uint16_t>(r.cellHeight * 3 / 4)
                                     : static_cast<uint16_t>(ScaleCharWidth(r, r.ascent));
}

// Metrics and advances of the OS face that shows a TrueType substitute, in
// dots at the record's resolution.
void TakeWindowsFontMetrics(OrvexDoc_struct& doc, font_record& r, std::u16string_view face, bool bold, bool italic)
{
    const int resolution = r.resolution ? r.resolution : 300;
    platform::DeviceCaps caps;
    caps.dpiX = caps.dpiY = resolution;
    CDC dc(std::make_shared<platform::MetricsSurface>(caps));
    dc.SetMapMode(MM_ANISOTROPIC);
    // Equal window and viewport extents make one logical unit one dot, so the measured values need
    // no conversion.
    dc.SetWindowExt(resolution, resolution);
    dc.SetViewportExt(resolution, resolution);
    LOGFONTW lf;
    // CreatePointFontIndirect expects tenths of a point in this field; the record's hundredths are
    // rounded, so 1200 becomes 120 and 1075 becomes 108.
    lf.lfHeight = (r.pointSize + 5) / 10;
    lf.lfWeight = bold ? FW_BOLD : 400;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = r.charSet;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = 1;
    // The structure's face name has LF_FACESIZE characters with the terminating 0, so one fewer
    // may be copied.
    SetFaceName(lf, CString(face.substr(0, LF_FACESIZE - 1)));
    CFont font;
    // Without a font, the record keeps the metrics it copied from the template.
    if (!font.CreatePointFontIndirect(&lf, &dc))
        return;
    CFont* previous = dc.SelectObject(&font);
    TEXTMETRICW tm;
    if (dc.GetTextMetrics(&tm)) {
        // A face may report its first character after the space; the space
        // is measured all the same.
        r.firstCode = static_cast<uint8_t>(std::min<int>(tm.tmFirstChar, u' '));
        r.lastCode = static_cast<uint8_t>(std::min<int>(tm.tmLastChar, 255));
        // The GDI flag reads contrary to its name: when the bit is clear, the font has a fixed
        // pitch.
        if ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0)
            r.flags |= kFontFixedPitch;
        // One choice of face for every code, not one a code.
        int advances[256] = {};
        if (r.firstCode <= r.lastCode)
            dc.GetCharWidth(r.firstCode, r.lastCode, advances);
        // The buffer starts at firstCode, not at code 0: with a first code of 32, entry 0 is the
        // space. BuildWidthTable and the fixed width rely on this.
        for (int c = r.firstCode; c <= r.lastCode; ++c)
            doc.Fonts.widthBuffer[static_cast<size_t>(c - r.firstCode)] = static_cast<uint16_t>(advances[c - r.firstCode]);
        r.flags |= kFontWideWidths;
        // The external leading is added to both the height and the ascent, so the extra space lies
        // above the characters and the part below the baseline stays the same.
        r.cellHeight = static_cast<uint16_t>(tm.tmHeight + tm.tmExternalLeading);
        r.ascent = static_cast<uint16_t>(tm.tmAscent + tm.tmExternalLeading);
    }
    // The earlier font goes back into the context before the local one is destroyed, as GDI does
    // not allow a selected font to be deleted.
    dc.SelectObject(previous);
}

// The record's own width table, scaled to dots unless it came from the OS.
void BuildWidthTable(font_record& r, const font_record& templ, const std::array<uint16_t, 256>* buffer,
                     bool trueType)
{
    r.widths.clear();
    if (r.lastCode < r.firstCode)
        return;
    // Both ends count: codes 32 to 126 need 95 widths.
    const size_t count = static_cast<size_t>(r.lastCode - r.firstCode + 1);
    if (buffer == nullptr && templ.widths.empty())
        return;
    r.widths.resize(count, 0);
    for (size_t i = 0; i < count; ++i) {
        // A template table shorter than the code range is filled up with 0.
        const int stored = buffer ? (*buffer)[i] : (i < templ.widths.size() ? templ.widths[i] : 0);
        // Widths measured from the OS face are already in dots; scaling them again would shrink or
        // enlarge them twice.
        r.widths[i] = static_cast<uint16_t>(trueType ? stored : ScaleCharWidth(r, stored));
    }
    // The flag follows the finished widths, whatever was set before: it is cleared when all of
    // them fit in one byte.
    if (std::all_of(r.widths.begin(), r.widths.end(), [](uint16_t w) { return w <= 255; }))
        r.flags &= ~kFontWideWidths;
    else
        r.flags |= kFontWideWidths;
}

// A bold or italic request served by another face of the family: when the
// printer offers the portrait name as a scaled font and the PostScript font
// map names a face of another style for it, that face's template is used.
font_record* StyledFaceTemplate(OrvexDoc_struct& doc, font_record& templ, InstantiationRequest& q)
{
    const Workspace* frame = GetWorkspace();
    if (frame == nullptr || !templ.HasVariant(VariantPortrait))
        return &templ;
    const CString portraitName(VariantName(templ.variants[VariantPortrait]));
    // A negative index means that the printer does not offer the name as a scaled font.
    if (frame->FindScaledFontSpec(portraitName) < 0)
        return &templ;
    // Bold counts 2 and italic 1, so bold italic is 3; the style of the face found uses the same
    // coding.
    const uint16_t style = static_cast<uint16_t>((q.bold ? 2 : 0) + (q.italic ? 1 : 0));
    const std::optional<PostScriptFontChoice> face =
        FindPostScriptFontForStyle(ActivePostScriptMap(doc, frame->m_PostScriptMap), portraitName, style);
    // A face of the same style or the same name would bring nothing new, so the template stays.
    if (!face || face->style == style || face->postScriptName == portraitName)
        return &templ;
    ResourceNameOrientation ignored;
    font_record* other = LookupResourceName(doc, face->postScriptName, ignored, 0, false);
    if (other == nullptr)
        return &templ;
    // The request only gains styles here. A flag already set stays set even when the face found
    // lacks that style.
    if (face->style == 2 || face->style == 3)
        q.bold = true;
    if (face->style == 1 || face->style == 3)
        q.italic = true;
    return other;
}

}  // namespace

// An orientation the record already has is left alone, so a repeated call does no harm. The
// dictionary kind depends on whether the record is a logo, and the new dictionary entry points
// back to the record.
void AddFontVariant(OrvexDoc_struct& doc, font_record& record, int code, std::u16string_view name)
{
    if (code < 0 || code > 3)
        return;
    const int index = VariantIndexOfCode(code);
    if (record.HasVariant(index))
        return;
    font_variant& v = record.variants[index];
    v = font_variant{};
    v.identifier = -1;
    v.nameRecord = AddDictionaryName(doc, name, record.Has(kFontLogo) ? kDictLogo : kDictFont, code, false, false,
                                     false, false, 0, &record);
    record.flags |= 1u << index;
    doc.Fonts.resourceSetChanged = true;
}

// Compares dictionary entries by address, not by their text. The record passed in is skipped, so a
// result is always a different one; nullptr means that no other instantiated record uses the
// entry.
font_record* FindFontUsingVariantRecord(OrvexDoc_struct& doc, const font_record& record,
                                        const Dictionary_record* name)
{
    for (const auto& other : doc.Fonts.instantiated) {
        if (other.get() == &record)
            continue;
        for (int index : kWalkOrder)
            if (other->HasVariant(index) && other->variants[index].nameRecord == name)
                return other.get();
    }
    return nullptr;
}

// Tries three ways in turn: the name as it stands, the base name decoded from it, and the names of
// its sister orientations. The first hit wins. The template may still be null at the end, while
// the decoded parts and orientation bits are filled in for the caller.
ResolvedFontName ResolvePrinterFontName(OrvexDoc_struct& doc, std::u16string_view name, bool logo)
{
    ResolvedFontName out;
    out.decoded = DecodePrinterFontName(doc, name);
    out.templ = LookupResourceName(doc, name, out.bits, 0, logo, &out.family);
    if (out.templ)
        return out;
    const CString base = out.decoded.decoded ? out.decoded.baseName : CString(name);
    font_record* found = LookupResourceName(doc, base, out.bits, out.decoded.symbolSet, logo, &out.family);
    // A match under the base name counts only when it is a scalable template; a fixed font of that
    // name would not have the size asked for.
    if (found && found->Has(kFontPrinterTemplate)) {
        out.templ = found;
        return out;
    }
    // A six-letter name of another orientation of the same font.
    const std::optional<SixLetterName> six = DecodeSixLetterFontName(name);
    if (!six)
        return out;
    const char16_t sixth = name[5];
    // The sixth letter selects which set of orientation letters is tried, so a font is never
    // matched with one from the other set.
    const std::u16string_view group = std::u16string_view(u"ABGC").find(sixth) != std::u16string_view::npos
                                          ? std::u16string_view(u"ABGC")
                                          : kSixLetterOrientations.substr(4);
    for (size_t k = 0; k < group.size(); ++k) {
        // Within a group the position modulo 4 is the orientation code. The letter of the name
        // itself is passed over, and so are letters that stand for the same orientation.
        if (group[k] == sixth || static_cast<int>(k % 4) == six->orientationCode)
            continue;
        CString other(name);
        other[5] = group[k];
        ResourceNameOrientation ignored;
        if (font_record* r = LookupResourceName(doc, other, ignored, 0, logo)) {
            // The orientation asked for becomes a variant of the record found, under the requested
            // name.
            AddFontVariant(doc, *r, six->orientationCode, name);
            out.templ = r;
            break;
        }
    }
    // Splits the code into its two bits: code 2 gives false and true.
    out.bits = {(six->orientationCode & 1) != 0, (six->orientationCode & 2) != 0};
    return out;
}

// Takes one of three paths: a fixed font keeps one variant, a template without a size is scaled as
// it is, and a sized template gets size, style, symbol set and measured widths from the request. A
// record made earlier for the same name is returned instead of a new one. The template is copied
// and not changed; the document owns the result.
font_record* InstantiateFontRecord(OrvexDoc_struct& doc, const font_record& templ, std::u16string_view name,
                                   const InstantiationRequest& q)
{
    DocumentFonts& fonts = doc.Fonts;
    // Tells the caller afterwards whether the record was reused or is new.
    fonts.newRecordMarker = false;
    for (const auto& existing : fonts.instantiated) {
        const font_record& e = *existing;
        if (e.Has(kFontLogo) != q.logo)
            continue;
        // One name can stand for a substitute in several sizes or symbol sets, so for these the
        // name alone does not identify the record.
        if (q.trueTypeSubstitute && (e.symbolSet != q.symbolSet || e.pointSize != q.pointSize))
            continue;
        if (RecordHasName(e, name))
            return existing.get();
    }
    fonts.newRecordMarker = true;
    std::unique_ptr<font_record> owned = AllocateFontRecord(doc);
    if (!owned)
        return nullptr;
    font_record& r = *owned;
    r = templ;
    r.flags |= kFontInstantiated | kFontHasLowerCase;
    const bool isTemplate = templ.Has(kFontPrinterTemplate);
    const bool trueType = templ.Has(kFontTrueTypeSubstitute);
    bool courier = false;
    const std::array<uint16_t, 256>* buffer = nullptr;

    if (!isTemplate) {
        KeepOnlyRequestedVariant(doc, r, q.orientationCode);
        if (FontHasNoLowerCase(r))
            r.flags &= ~kFontHasLowerCase;
        if (r.symbolSet == 0)
            r.symbolSet = static_cast<uint16_t>(q.symbolSet);
    } else if (!q.sized) {
        ScaleCellMetrics(r);
    } else {
        int size = q.pointSize;
        if (size < kMinPointSize || size > kMaxPointSize) {
            ReportError(doc, 8094, FormatHundredths(size), name, FormatHundredths(kMaxPointSize));
            // An out-of-range size is reported and then clamped, not refused: 100 becomes 200.
            size = std::clamp(size, kMinPointSize, kMaxPointSize);
        }
        r.pointSize = static_cast<uint16_t>(size);
        if (fonts.printerFamily == 2)
            r.codePageName = fonts.codePageSwitch && !fonts.codePageName.empty() ? fonts.codePageName : u"T1D0BASE";
        else
            r.symbolSet = static_cast<uint16_t>(q.symbolSet);
        // The old weight has to be cleared before 10 is put in, or its bits would mix with the new
        // ones. A font that already weighs 8 or more is not changed.
        if (q.bold && r.Weight() < 8)
            r.flags = (r.flags & 0x0FFFFFFFu) | (10u << kFontWeightShift);
        if (q.italic)
            r.style |= 1;
        if (q.underscore)
            r.flags |= kFontUnderscoreName;
        if (q.plus)
            r.flags2 |= kFlags2PlusName;
        // Must be set before the widths and metrics below, which are worked out in dots at this
        // resolution.
        r.resolution = static_cast<uint16_t>(DefaultFontResolution());
        const CString face = GetDisplayFontName(doc, r, name, q.orientationCode);
        bool scaled = false;
        if (r.Has(kFontEmUnits) && !r.Has(kFontBase72000)) {
            fonts.widthBuffer.fill(0);
            r.flags |= kFontWideWidths;
            if (r.Has(kFontFixedPitch) && face == u"Courier") {
                // The product gives hundredths of a dot: at 1200 and 300 dots per inch it is 1200
                // * 249 / 100 = 2988, or 29.88 dots. The courier flag later keeps this value from
                // being scaled once more.
                r.fixedWidth = static_cast<uint32_t>(size * (r.resolution * 249 / 300) / 100);
                courier = true;
            } else if (!r.Has(kFontFixedPitch) && !templ.widths.empty()) {
                // Copied unscaled; BuildWidthTable scales these later unless the font is a
                // TrueType substitute.
                std::copy_n(templ.widths.begin(), std::min<size_t>(templ.widths.size(), 256), fonts.widthBuffer.begin());
                buffer = &fonts.widthBuffer;
            }
            ScaleCellMetrics(r);
            scaled = true;
        }
        // Comes after the template's widths on purpose: for a substitute, the measured values
        // replace whatever was put in the buffer above.
        if (trueType) {
            fonts.widthBuffer.fill(0);
            TakeWindowsFontMetrics(doc, r, face, q.bold, q.italic);
            buffer = &fonts.widthBuffer;
            scaled = true;
        }
        // The name is always entered as portrait first; the end of the method moves it to the
        // orientation requested.
        font_variant& portrait = r.variants[VariantPortrait];
        portrait.nameRecord = AddDictionaryName(doc, name, kDictFontAlias, 1, false, q.symbolSet != 0, false, false,
                                                static_cast<uint16_t>(q.symbolSet), owned.get());
        r.flags |= kFontPortrait;
        if (!scaled)
            ScaleCellMetrics(r);
    }

    if (!q.logo)
        r.logoText.clear();
    // The shared entry of the resource set, never the template's own copy;
    // an entry without a name shares with nothing.
    if (r.family != nullptr && !r.family->name.empty()) {
        const font_family_table& entry = *r.family;
        r.family = AddCodePageEntry(doc, entry.name, entry.number1, entry.number2, entry.faceName);
    }

    // A fixed font keeps one width in hundredths of a dot and no table. A substitute takes it from
    // the first measured character, so 30 dots become 3000; otherwise the template's width is
    // scaled, except for the Courier value set above.
    if (r.Has(kFontFixedPitch)) {
        if (trueType && buffer)
            r.fixedWidth = static_cast<uint32_t>((*buffer)[0]) * 100;
        else if (!courier)
            r.fixedWidth = static_cast<uint32_t>(ScaleCharWidth(r, static_cast<int>(r.fixedWidth)));
        r.widths.clear();
        r.flags &= ~kFontWideWidths;
    } else {
        BuildWidthTable(r, templ, buffer, trueType && isTemplate);
    }

    if (isTemplate && fonts.printerFamily != 2 && q.orientationCode != 1) {
        const int index = VariantIndexOfCode(q.orientationCode);
        // The variant has to be copied before the portrait one is dropped, as dropping resets its
        // data.
        r.variants[index] = r.variants[VariantPortrait];
        DropVariant(r, VariantPortrait);
        r.flags |= 1u << index;
    }
    // The copy inherited this flag. Left set, the finished record would be taken for a template
    // and scaled again when used as a source.
    r.flags &= ~kFontPrinterTemplate;
    // The list takes ownership here, so the result is read back from it. New records go in front
    // and are met first by later searches.
    fonts.instantiated.push_front(std::move(owned));
    return fonts.instantiated.front().get();
}

// False means that the font was not found, even if the fallback was put into the slot; callers
// cannot read it as an empty slot. The orientation code of the position is set on every path, so
// slot and code stay in step.
bool LoadFontIntoSlot(OrvexDoc_struct& doc, std::u16string_view name, int slot, bool logo, bool fallback)
{
    const int defaultCode = GetDefaultFontOrientation(doc);
    const int position = OrientationPosition(slot);
    const ResolvedFontName resolved = ResolvePrinterFontName(doc, name, logo);
    font_record* templ = resolved.templ;
    InstantiationRequest q;
    q.logo = logo;
    q.pointSize = resolved.decoded.pointSize;
    q.symbolSet = resolved.decoded.symbolSet;
    q.bold = resolved.decoded.bold;
    q.italic = resolved.decoded.italic;
    q.underscore = resolved.decoded.underscore;
    q.plus = resolved.decoded.plus;
    q.sized = resolved.decoded.decoded;

    if (templ == nullptr) {
        font_record* fallbackRecord = fallback ? doc.Fonts.defaultRecords[static_cast<size_t>(defaultCode)] : nullptr;
        // Without a fallback the slot keeps what it held; only the orientation goes back to the
        // document's default.
        if (fallbackRecord == nullptr) {
            SetFontOrientationCode(doc, position, defaultCode);
            return false;
        }
        q.pointSize = 1200;
        // A request without a size scales by the record's own size, so the shared default template
        // itself is set to 12 points. The change outlasts this call.
        if (fallbackRecord->Has(kFontPrinterTemplate))
            fallbackRecord->pointSize = 1200;
        q.symbolSet = kDefaultSymbolSet;
        q.orientationCode = static_cast<int>(doc.PageSetup.Orientation());
        doc.FontTable.fontSlots[static_cast<size_t>(slot)] = InstantiateFontRecord(doc, *fallbackRecord, name, q);
        SetFontOrientationCode(doc, position, q.orientationCode);
        return false;
    }

    if (templ->Has(kFontPrinterTemplate)) {
        char16_t letter = resolved.decoded.orientationLetter;
        if (const alias_family_record* family = resolved.family) {
            // What the family entry states overrides what was decoded from the name. Its size
            // counts only when it is not 0, and its orientation only when it has a symbol set.
            q.symbolSet = family->symbolSet ? family->symbolSet : kDefaultSymbolSet;
            if (family->pointSize)
                q.pointSize = family->pointSize;
            if (family->symbolSet) {
                q.sized = true;
                letter = kOrientationLetters[family->OrientationCode()];
            }
            if (family->Weight() >= kFamilyBoldWeight)
                q.bold = true;
            if (family->Italic())
                q.italic = true;
            // Set only for names resolved through a family; it makes the search for an existing
            // record compare size and symbol set too.
            q.trueTypeSubstitute = templ->Has(kFontTrueTypeSubstitute);
        }
        // Neither the name nor a family gave a size: the font is reported and loaded at 12 points
        // in the page's orientation.
        if (!q.sized) {
            ReportError(doc, 8076, name);
            q.pointSize = 1200;
            q.symbolSet = kDefaultSymbolSet;
            letter = u"LPJIP"[doc.PageSetup.Orientation()];
            // Instantiated at that size: an unsized record would measure 0.
            q.sized = true;
        }
        q.orientationCode = CodeOfLetter(letter);
        // Runs once bold and italic are settled, since it picks the face by them and may set
        // further styles in the request.
        templ = StyledFaceTemplate(doc, *templ, q);
    } else {
        // A fixed font has no orientation letter to go by, so the code comes from the bits found
        // with its name.
        q.orientationCode = MapFontStyleBits((resolved.bits.bit0 ? 1 : 0) + (resolved.bits.bit1 ? 2 : 0));
    }
    // The slot borrows the pointer; several slots may share one record when the same name is
    // loaded again.
    doc.FontTable.fontSlots[static_cast<size_t>(slot)] = InstantiateFontRecord(doc, *templ, name, q);
    SetFontOrientationCode(doc, position, q.orientationCode);
    return true;
}

// Looks first for a variant whose name entry heads an alias family with members. If that entry is
// a printer font, the record itself is the answer; otherwise another record using the same entry
// is. Failing both, the family is defined in a slot and the record there is returned, or nullptr
// when that is not possible.
font_record* FindFamilyMemberRecord(OrvexDoc_struct& doc, font_record& record, std::u16string_view name,
                                    std::u16string_view familyName)
{
    for (int index : {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait}) {
        const Dictionary_record* form = record.HasVariant(index) ? record.variants[index].nameRecord : nullptr;
        if (form == nullptr)
            continue;
        const bool hasMembers = std::any_of(doc.Fonts.aliasFamilies.begin(), doc.Fonts.aliasFamilies.end(),
                                            [form](const auto& f) { return f->form == form && !f->members.empty(); });
        if (!hasMembers)
            continue;
        if (form->flags & kPrinterFontEntry)
            return &record;
        if (font_record* other = FindFontUsingVariantRecord(doc, record, form))
            return other;
        // Only the first variant with a family that has members is examined; if it leads to no
        // record, the others are not tried.
        break;
    }
    // Defining a slot changes the document, so it is done only when both names are given and the
    // printer font is known.
    if (name.empty() || familyName.empty() || LookupPrinterFont(doc, name) == nullptr)
        return nullptr;
    const int number = DefineFontSlot(doc, familyName, true, false, true);
    // Also keeps the index into the slot table within the range accepted here, 1 to 383.
    if (number < 1 || number > 383)
        return nullptr;
    return doc.FontTable.fontSlots[static_cast<size_t>(number)];
}
