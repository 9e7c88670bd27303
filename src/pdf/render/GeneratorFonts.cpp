// One piece of text in a PDF font: the font found or added (standard, Type 1,
// TrueType whole or as a Unicode subset, or a substitute), then drawn.
#include <algorithm>

#include "model/LookupResourceName.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/FontLookup.h"
#include "model/FontTableBits.h"
#include "fonts/PrinterFontFaces.h"
#include "model/PrinterFontNames.h"
#include "fonts/SystemFontNames.h"
#include "model/font_record.h"
#include "model/CFormText.h"
#include "core/MilliDotsToDots.h"
#include "model/OrvexDoc_struct.h"
#include "model/Symbology.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PieceInk.h"
#include "pdf/render/NonAsciiCharacters.h"
#include "pdf/render/PdfColourValues.h"
#include "platform/fonts/FontFace.h"
#include "platform/fonts/FontResolver.h"
#include "platform/fonts/TextShaper.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "units/Length.h"

namespace {

// Turns a piece of text and a font number into text on the current PDF page, adding each font to
// the library once where it can. DrawTextPiece resolves the number to a face through
// resolvedFaces, gets a library font id for the piece, selects it, then measures, colours and
// draws. The ids stand in fontIds, at the same indexes as their keys in fontKeys and their counts
// in fontUseCounts. A face that cannot be had gives way to a substitute, then to the first font
// already cached, then to Arial. Font and size have to be selected before the width is asked for.
constexpr int kFirstUndrawnFont = 128;
constexpr uint32_t kWindowsFontFamily = 0x100 | 0x8000;
constexpr int kBoldWeight = 10;
constexpr int kTimesId = 8;
// 17057 lists at most this many codes ("XXXX," each within 255 characters).
constexpr size_t kMostListedCodes = 51;

enum class GeneratorFontsCover { Every, MissingCharacters, UnsetScript };

// Whether the face draws every character (one it lacks would go out as its
// empty glyph and print as nothing) and, for a piece of a script set right
// to left or shaped, has that script's rules (without them its letters
// print apart, or in the wrong order).
GeneratorFontsCover GeneratorFontsCoverage(const CString& face, bool bold, bool italic, std::u16string_view characters,
                                           std::u16string_view piece)
{
    const std::shared_ptr<const platform::FontFace> shown =
        platform::SystemFontResolver().Face(face, bold ? 700 : 400, italic);
    if (!shown)
        return GeneratorFontsCover::Every;  // no face to ask; the library's own substitute draws it
    for (const char16_t c : characters) {
        // Control characters and the halves of surrogate pairs have no glyph of their own to ask
        // for, so a character outside the basic plane is not checked here.
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        if (shown->GlyphIndex(c) == 0)
            return GeneratorFontsCover::MissingCharacters;
    }
    // Shaping is judged on the whole piece in its own order, not on the distinct characters, and
    // in code points so that surrogate pairs count as one character.
    const std::u32string points = platform::ToCodePoints(piece);
    if (!platform::NeedsShaping(points))
        return GeneratorFontsCover::Every;
    const std::shared_ptr<const platform::TextShaper> shaper =
        platform::TextShaper::Open(shown->Path(), shown->FaceIndex());
    // A face whose file gives no shaper counts as lacking the script's rules, the same as one
    // whose shaper cannot set the text.
    return shaper && shaper->SetsText(points) ? GeneratorFontsCover::Every : GeneratorFontsCover::UnsetScript;
}

CString TrueTypeStyleSuffix(bool bold, bool italic)
{
    if (bold && italic)
        return u" [BoldItalic]";
    if (bold)
        return u" [Bold]";
    if (italic)
        return u" [Italic]";
    return {};
}

// The standard font's styled id and name suffix.
int StandardStyledId(int id, bool bold, bool italic, CString& suffix)
{
    // The styles follow the plain id in a fixed order, and Times has its last two the other way
    // round. Id 4 gives 5 for bold, 6 for both and 7 for italic; id 8 gives 9 for bold, 11 for
    // both and 10 for italic. For a plain font, or one without styles, the id comes back as it was
    // and the suffix is not touched.
    if (!StandardFontHasStyles(id))
        return id;
    if (bold && italic) {
        suffix = u"-Bold-Italic";
        return id == kTimesId ? 11 : id + 2;
    }
    if (bold) {
        suffix = u"-Bold";
        return id + 1;
    }
    if (italic) {
        suffix = u"-Italic";
        return id == kTimesId ? 10 : id + 3;
    }
    return id;
}

CString Type1HexCodeList(std::u16string_view characters)
{
    CString list;
    size_t listed = 0;
    for (const char16_t c : characters) {
        // The count is compared before it goes up, so 51 codes are listed and the 52nd ends the
        // loop. Two characters such as U+00E9 and U+0142 give "00E9,0142".
        if (listed++ == kMostListedCodes)
            break;
        if (!list.empty())
            list += u',';
        list += platform::Format(u"%04X", static_cast<unsigned>(c));
    }
    return list;
}

}  // namespace

// Finds the first kept subset that holds all the characters, whatever their order, and keeps the
// characters as a new subset if there is none. A kept subset is never widened, since the font
// added for it has only the glyphs it was made with. With subsets "éà" and "ł", the text "é" gives
// "{-0}", and "éł" adds a third and gives "{-2}".
CString CPDFGenerator::GetUnicodeSubsetSuffix(std::u16string_view characters)
{
    size_t index = 0;
    for (; index < unicodeSubsets.size(); ++index) {
        const CString& subset = unicodeSubsets[index];
        if (std::all_of(characters.begin(), characters.end(),
                        [&subset](char16_t c) { return subset.find(c) != CString::npos; }))
            break;
    }
    if (index == unicodeSubsets.size())
        unicodeSubsets.push_back(CString(characters));
    return platform::Format(u"{-%u}", static_cast<unsigned>(index));
}

int32_t CPDFGenerator::AddTrueTypeFontToPDF(const CString& name, bool embed, bool ansi, const CString* characters)
{
    // A subset is asked for only when characters are given and the font is not to go out as ANSI;
    // the embed choice has no effect on it.
    if (characters != nullptr && !ansi)
        return pdf_.DPLAddTrueTypeSubsettedFont(name.c_str(), characters->c_str(), 0);
    return pdf_.DPLAddTrueTypeFont(name.c_str(), embed ? 1 : 0);
}

// Starts from the run's default font, or Arial, and adds a style suffix only when the document's
// own record of that name differs from the wanted weight class or slant. A name without a record
// counts as plain, so a bold request for it gets " [Bold]".
CString CPDFGenerator::MakeSubstituteFontName(const CString& requested, bool italic, int weight)
{
    CString name = textRun.defaultFontName.empty() ? CString(u"Arial") : textRun.defaultFontName;
    ResourceNameOrientation orientation;
    const font_record* own = LookupResourceName(*doc_, name, orientation, 0, false);
    const int ownWeight = own != nullptr ? static_cast<int>(own->Weight()) : 0;
    const bool ownItalic = own != nullptr && (own->style & 1) != 0;
    const bool bold = weight >= kBoldWeight;
    if ((ownWeight >= kBoldWeight) != bold || ownItalic != italic)
        name += TrueTypeStyleSuffix(bold, italic);
    // Each requested face is reported once, however many pieces ask for it; the list keeps the
    // requested names, not the substitutes.
    if (std::find(reportedSubstitutions.begin(), reportedSubstitutions.end(), requested) ==
        reportedSubstitutions.end()) {
        reportedSubstitutions.push_back(requested);
        ReportError(*doc_, 15456, requested, name);
    }
    return name;
}

// Gives the resolved font of a slot, working it out again only when something it was made from has
// changed. Null means the piece is not drawn: the number is outside 0 to 127, there is no record,
// or the font is not marked used. The pointer leads into resolvedFaces, which can grow on a later
// call, so it must not be held across calls.
const CPDFGenerator::ResolvedPdfFont* CPDFGenerator::ResolveFaceName(const TextPieceRequest& request)
{
    const int number = request.fontNumber;
    if (number < 0 || number >= kFirstUndrawnFont)
        return nullptr;
    // An empty slot is drawn in font 0's record, as it is measured.
    const font_record* record = SlotOrFontZero(doc_->FontTable, number);
    if (record == nullptr || !IsFontMarkedUsed(doc_->FontTable, number))
        return nullptr;
    const auto slot = static_cast<size_t>(number);
    // While a copy is composed, an entry already checked during a copy is taken with only its font
    // mode compared, which saves looking up the name and comparing the record.
    if (composingCopy_ && slot < resolvedFaces.size() && resolvedFaces[slot].sameWhileComposing &&
        resolvedFaces[slot].fontMode == request.fontMode)
        return ResolvedFaceOf(resolvedFaces[slot]);
    const auto& outputNames = textRun.fontOutputNames;
    const CString& outputName = slot < outputNames.size() ? outputNames[slot] : CString{};
    FontNameOfNumber& name = resolvedFaceName;
    const bool named = outputName.empty() && GetDrawnFontName(*doc_, number, name, false, true);
    if (!named)
        name.name.clear();
    if (resolvedFaces.size() <= slot)
        resolvedFaces.resize(slot + 1);
    ResolvedFaceEntry& entry = resolvedFaces[slot];
    // The record's fields are compared as well as its address, because a record can be edited in
    // place and still stand at the same address.
    const bool same = entry.made && entry.fontMode == request.fontMode && entry.record == record &&
                      entry.flags == record->flags && entry.style == record->style &&
                      entry.pointSize == record->pointSize && entry.family == record->family &&
                      entry.named == named && entry.name == name.name && entry.outputName == outputName;
    if (!same) {
        // Resolving asks the system's fonts and the run's Type 1 search.
        NoteMetNew();
        // The kept indexes are found by the address of an entry's font. That entry is about to be
        // filled anew at the same address, so an old index could otherwise be returned for a
        // different face.
        plainFontIndexes_ = {};
        entry = ResolvedFaceEntry{true, request.fontMode, record, record->flags, record->style, record->pointSize,
                                  record->family, named, name.name, outputName, {}, {}};
        ResolveFaceNameOnce(request, named ? &name.name : nullptr, entry.font, entry.type1Messages);
    }
    entry.sameWhileComposing = composingCopy_;
    return ResolvedFaceOf(entry);
}

const CPDFGenerator::ResolvedPdfFont* CPDFGenerator::ResolvedFaceOf(const ResolvedFaceEntry& entry)
{
    if (entry.font.standard)
        return &entry.font;
    // The messages of the Type 1 search are kept with the entry and reported at each use, so a
    // piece served from the cache reports the same as the one that ran the search. A standard font
    // leaves them out.
    for (const CString& message : entry.type1Messages)
        ReportRunMessage(message);
    return &entry.font;
}

void CPDFGenerator::ResolveFaceNameOnce(const TextPieceRequest& request, const CString* name, ResolvedPdfFont& font,
                                        CStringArray& type1Messages)
{
    const int number = request.fontNumber;
    const font_record* record = SlotOrFontZero(doc_->FontTable, number);
    font.record = record;
    font.bold = static_cast<int>(record->Weight()) >= kBoldWeight;
    font.italic = (record->style & 1) != 0;
    font.installed = record->Has(kFontTrueTypeSubstitute);
    const auto& outputNames = textRun.fontOutputNames;
    // An output name set by the run replaces the face as it stands, without the display name or
    // system name steps, and leaves the size at the default of ResolvedPdfFont.
    if (static_cast<size_t>(number) < outputNames.size() && !outputNames[static_cast<size_t>(number)].empty()) {
        font.face = outputNames[static_cast<size_t>(number)];
    } else {
        if (name != nullptr) {
            font.face = GetDisplayFontName(*doc_, *record, *name, request.fontMode);
            MatchSystemFontName(font.face);
        }
        if (font.face.empty())
            font.face = u"Arial";
        // The point size is held in hundredths, so 1050 gives 10.5 points; zero stands for 12.
        font.size = record->pointSize != 0 ? record->pointSize / 100.0 : 12.0;
    }

    if (font.installed && textRun.findInstalledType1Font)
        font.type1 = textRun.findInstalledType1Font(number, font.type1Files, type1Messages);
    if (const std::optional<int> id = IsStandardPdfFont(font.face)) {
        font.standard = true;
        font.standardId = StandardStyledId(*id, font.bold, font.italic, font.styleSuffix);
        return;
    }
    // Either of the two bits is enough. The face gets a style suffix when the document has no
    // record under that name with the same weight and slant, so that the library is asked for the
    // styled face. A Type 1 font is left without one.
    if ((record->flags & kWindowsFontFamily) != 0 && !font.type1) {
        ResourceNameOrientation orientation;
        const font_record* entry = LookupResourceName(*doc_, font.face, orientation, 0, false);
        if (entry == nullptr || entry->Weight() != record->Weight() || (entry->style & 1) != (record->style & 1)) {
            font.styleSuffix = TrueTypeStyleSuffix(font.bold, font.italic);
            font.styled = true;
        }
    }
}

// Looks for the piece's font in the cache, then tries a standard or Type 1 font, then an installed
// TrueType font, and last a substitute. Pieces with non-ASCII characters outside Type 1 fonts get
// a subset of their own, so one face can stand in the cache several times. Returns 0 only when the
// substitute fails too.
int32_t CPDFGenerator::FindOrAddPdfFont(const CString& piece, const ResolvedPdfFont& font)
{
    // Whether the piece goes out in the Type 1 font: no longer once the
    // library cannot find it.
    bool type1 = font.type1;
    CString high;
    const NonAsciiScan scan = FindNonAsciiCharacters(piece, &high, type1);
    CString subsetSuffix;
    if (type1 && scan.count > 0) {
        ReportError(*doc_, 17057, piece, high, Type1HexCodeList(high), font.face);
    } else if (!type1 && scan.found) {
        subsetSuffix = GetUnicodeSubsetSuffix(scan.distinct);
        // The coverage check needs the full set of distinct characters, so a scan that was cut
        // short is reported without it.
        if (scan.cut)
            ReportError(*doc_, 17056, font.face);
        else
            switch (GeneratorFontsCoverage(font.face, font.bold, font.italic, scan.distinct, piece)) {
            case GeneratorFontsCover::MissingCharacters:
                ReportRunMessage(platform::FormatRuntime(platform::LoadString(17056), font.face));
                break;
            case GeneratorFontsCover::UnsetScript:
                ReportRunMessage(platform::FormatRuntime(platform::LoadString(17070), font.face, piece));
                break;
            case GeneratorFontsCover::Every:
                break;
            }
    }
    const bool hasNonAscii = scan.found && !type1;
    const int cached =
        subsetSuffix.empty() ? FindCachedPlainFont(font) : FindCachedFont(font.face, font.styleSuffix, subsetSuffix);
    if (const int index = cached; index >= 0) {
        // The count goes up here only when RecordFontUse has not taken the use; the new entries
        // below start at 0 or 1 by the same rule.
        if (!RecordFontUse(fontIds[static_cast<size_t>(index)]))
            ++fontUseCounts[static_cast<size_t>(index)];
        return fontIds[static_cast<size_t>(index)];
    }
    // The key joins face, style and subset: face "Garamond" in bold with the first subset gives
    // "Garamond [Bold]{-0}". FindCachedFont above is given the same three parts.
    CString key = font.face + font.styleSuffix + subsetSuffix;
    int32_t id = 0;
    if (font.standard || type1) {
        bool found = true;
        CString face = font.face;
        CString path = font.type1Files.outlinePath;
        id = RegisterStandardOrType1Font(font.standard, found, font.standardId, face, path, &key, nullptr);
        // Once the library has not found the Type 1 font, the piece may go on to the TrueType step
        // below, which is closed to Type 1 fonts.
        type1 = type1 && found;
    }
    bool embed = true;
    bool ansi = false;
    if (id == 0 && !type1) {
        CString name = font.face + font.styleSuffix;
        const int row = FindTrueTypeTableEntry(textRun.trueTypeTable, font.face);
        if (row >= 0) {
            const TrueTypeRowUse use =
                ApplyTrueTypeTableRow(name, textRun.trueTypeTable[static_cast<size_t>(row)], hasNonAscii, font.styled);
            embed = use.embed;
            ansi = use.ansi;
            // An ANSI font goes out whole, so its key must not name a subset: "Garamond{-0}"
            // becomes "Garamond". The cache is asked again under the shorter key, because an
            // earlier piece with other characters may have added the same font.
            if (ansi && !subsetSuffix.empty()) {
                key.resize(key.size() - subsetSuffix.size());
                if (const int index = FindCachedFont(key); index >= 0)
                    return fontIds[static_cast<size_t>(index)];
            }
        } else if (hasNonAscii && !font.styled) {
            name += platform::Format(u" {%u}", textRun.defaultCodePage);
        }
        if (font.installed) {
            id = AddTrueTypeFontToPDF(name, embed, ansi, hasNonAscii ? &scan.distinct : nullptr);
            // Cached under the key it is looked for by, so that the next
            // piece finds it whatever code page the library's name carries.
            if (id != 0)
                InsertCachedFont(key, id, RecordFontUse(id) ? 0 : 1);
        }
    }
    if (id == 0)
        id = SubstitutePdfFont(font, hasNonAscii ? scan.distinct : CString{}, hasNonAscii);
    return id;
}

// Finds a font without a subset suffix. On a copy, the last few answers are kept by font address
// and cache size, which spares the search through the keys; only hits are kept, and each new one
// overwrites the oldest.
int CPDFGenerator::FindCachedPlainFont(const ResolvedPdfFont& font)
{
    if (!composingCopy_)
        return FindCachedFont(font.face, font.styleSuffix, {});
    // The cache only grows on a copy: while it holds as many fonts, each
    // stands where it stood.
    for (const PlainFontIndex& kept : plainFontIndexes_)
        if (kept.font == &font && kept.keys == fontKeys.size())
            return kept.index;
    const int index = FindCachedFont(font.face, font.styleSuffix, {});
    if (index >= 0) {
        plainFontIndexes_[nextPlainFontIndex_] = {&font, fontKeys.size(), index};
        nextPlainFontIndex_ = (nextPlainFontIndex_ + 1) % plainFontIndexes_.size();
    }
    return index;
}

// Chooses another font for a face that could not be added. A six-letter name is decoded first, and
// its family, slant and weight are looked up in the run's font map; without a match the default
// font is used. The chosen name is then tried as cached, standard, Type 1 and TrueType, in that
// order.
int32_t CPDFGenerator::SubstitutePdfFont(const ResolvedPdfFont& font, const CString& distinct, bool hasNonAscii)
{
    bool italic = font.italic;
    int weight = static_cast<int>(font.record->Weight());
    CString name;
    if (const std::optional<SixLetterName> decoded = DecodeSixLetterFontName(font.face)) {
        weight = decoded->weight;
        if (std::optional<CString> mapped = LookupPdfFontMap(textRun.pdfFontMap, decoded->family,
                                                             italic ? 1 : 0, static_cast<uint16_t>(weight)))
            name = *mapped;
    }
    if (name.empty())
        name = MakeSubstituteFontName(font.face, italic, weight);

    if (const int index = FindCachedFont(name); index >= 0)
        return fontIds[static_cast<size_t>(index)];
    int32_t id = 0;
    bool found = true;
    CString face = name;
    CString path;
    if (const std::optional<int> standard = IsStandardPdfFont(name)) {
        CString suffix;
        const int styledId = StandardStyledId(*standard, weight >= kBoldWeight, italic, suffix);
        // A styled standard font is cached under its name and suffix, so the cache must be asked
        // under that key too; the search above knew only the bare name.
        const CString key = name + suffix;
        if (const int index = FindCachedFont(key); index >= 0)
            return fontIds[static_cast<size_t>(index)];
        id = RegisterStandardOrType1Font(true, found, styledId, face, path, &key, nullptr);
    }
    if (id == 0)
        id = RegisterStandardOrType1Font(false, found, 0, face, path, &name, nullptr);
    if (id == 0) {
        bool embed = true;
        bool ansi = false;
        const int row = FindTrueTypeTableEntry(textRun.trueTypeTable, font.face);
        if (row >= 0) {
            embed = textRun.trueTypeTable[static_cast<size_t>(row)].embeddable != 0;
            ansi = textRun.trueTypeTable[static_cast<size_t>(row)].ansi != 0;
        }
        id = AddTrueTypeFontToPDF(name, embed, ansi, hasNonAscii ? &distinct : nullptr);
        if (id != 0) {
            InsertCachedFont(name, id, RecordFontUse(id) ? 0 : 1);
            ++fontsAdded;
        }
    }
    if (id != 0)
        return id;
    CString fallback = u"Arial";
    // Any font already in the PDF is preferred to adding one more. Only an empty cache leads to
    // Arial, embedded, and an id of 0 after that tells the caller that nothing can be drawn.
    if (!fontIds.empty()) {
        id = fontIds.front();
        fallback = fontKeys.front();
    } else {
        id = pdf_.DPLAddTrueTypeFont(u"Arial", 1);
        if (id != 0)
            InsertCachedFont(fallback, id, 1);
    }
    if (id != 0)
        ++fontsAdded;
    // Said whenever the piece is not in the substitute either: a font other
    // than the one 15456 named is used, or none at all.
    ReportError(*doc_, 15353, name, fallback);
    return id;
}

// Returns the width of the piece in dots, or -1 when nothing can be drawn: the piece is empty, or
// it has no resolved font or no font id. Barcodes are tried before text and return their own
// result. The piece is reversed in place for right-to-left text outside a data box, so the
// caller's string changes with it.
int32_t CPDFGenerator::DrawTextPiece(const TextPieceRequest& request, CString& piece)
{
    if (request.text != nullptr && request.text->rightToLeft != 0 && !request.dataBox)
        std::reverse(piece.begin(), piece.end());
    if (piece.empty())
        return -1;
    if (textRun.kerningEnabled && !kerningDone) {
        pdf_.DPLUseKerning(1);
        kerningDone = true;
    }
    const int32_t x = MilliDotsToDots(request.x + request.originX);
    const int32_t y = MilliDotsToDots(request.y + request.originY);
    if (request.text != nullptr && CarriesSymbology(*request.text, &Symbology::wholeSymbol, false))
        return DrawPieceBarcode(request, piece);
    const ResolvedPdfFont* resolved = ResolveFaceName(request);
    if (resolved == nullptr)
        return -1;
    const ResolvedPdfFont& font = *resolved;
    // A barcode the library does not draw falls back to text in its font.
    if (const std::optional<int32_t> drawn =
            DrawWaspBarcode(request, font.face, font.record != nullptr ? font.record->pointSize : 0, piece))
        return *drawn;
    const int32_t id = FindOrAddPdfFont(piece, font);
    if (id == 0)
        return -1;

    const font_record& record = *font.record;
    // A record without an ascent gets three quarters of its cell height: a cell of 40 gives 30,
    // still in the record's own resolution.
    const int32_t ascentAtResolution = record.ascent == kNoAscent ? record.cellHeight * 3 / 4 : record.ascent;
    const int32_t ascent = ToDots300(ascentAtResolution, record.resolution);
    pdf_.DPLSelectFont(id);
    double size = font.size;
    // The size shrinks or grows by the fit percentage only inside a data box: 12 points at 80
    // percent gives 9.6.
    if (request.dataBox && request.fitToBox && request.fitPercent != 100)
        size = size * request.fitPercent / 100.0;
    pdf_.DPLSetTextSize(size);
    // A mirrored font places its text by the width.
    const bool widthWanted = !request.endsLine || (record.flags2 & kFlags2Mirror) != 0 || gatherTextInk;
    // Measuring is a library call, made only where the width is needed. A piece that ends its
    // line, in a font that is not mirrored and with no ink being gathered, returns a width of 0.
    const double points = widthWanted ? pdf_.DPLGetTextWidth(piece.c_str()) : 0;
    const int32_t width = Length::FromPoints(points).Dots();

    if (request.underlineStyle > 0)
        ApplyPieceUnderline(request.underlineStyle);
    uint32_t value = 0;
    bool cmyk = false;
    int32_t tint = request.separationTint;
    int32_t second = request.separationValue;
    if (formOverrideColor != nullptr) {
        GetFormOverrideColor(value, tint, second, cmyk);
    } else {
        const int slot = static_cast<int>(request.colour & 0xFF);
        value = GetFormColorValue(slot, cmyk);
    }
    // White text with a tint of 1 or more is left out while separations are suppressed. The width
    // is still returned and the ink still gathered, so what follows is placed as if it had been
    // drawn.
    const bool skip = separationSuppress && tint >= 1 && IsWhiteColorValue(value, cmyk);
    if (!skip) {
        ApplyPieceTextColor(value, cmyk, tint, second);
        DrawPieceText(request, record, piece, x, y, width, ascent);
    }
    if (gatherTextInk) {
        PieceInkPlacement placed;
        placed.turns = request.fontMode - static_cast<int>(doc_->PageSetup.Orientation() & 1);
        placed.x = x;
        placed.y = y;
        placed.width = width;
        placed.ascent = ascent;
        // The descent is what the cell height leaves below the ascent, held at zero for a record
        // whose ascent is larger than its cell.
        placed.descent = std::max(0, ToDots300(record.cellHeight, record.resolution) - ascent);
        placed.align = request.align;
        placed.alignWidth = request.alignWidth;
        textInk = UniteInk(textInk, PieceInkRect(placed));
    }
    // The underline is a setting of the library that outlasts the piece, so it is switched off
    // before the next one is drawn.
    if (request.underlineStyle > 0)
        pdf_.DPLSetTextUnderline(0);
    return width;
}
