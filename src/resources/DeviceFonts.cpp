/*
 * Builds a list of installed font families with measured widths and enters it into documents as
 * resource fonts. EnumerateDeviceFonts drives it: for an empty list the families are read from the
 * cache file or measured on up to four threads, aliases are added and the list is sorted; then its
 * entries are defined in the document. The caller keeps the list, which serves further documents
 * without new measuring, while a flag in the document stops a second filling. The document's
 * FontDefinition and FontWidths are the working area from which an entry is copied to the FONT
 * statement before DefineResourceFont is called.
 */
#include "resources/DeviceFonts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "workspace/Workspace.h"
#include "core/StringHelpers.h"
#include "fonts/BarcodeFontNames.h"
#include "fonts/FontCatalog.h"
#include "fonts/FrameFontTables.h"
#include "fonts/KeptInstalledFamilies.h"
#include "resources/DeviceFontCache.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/fonts/InstalledFonts.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/MetricsSurface.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "model/Dictionary_record.h"
#include "model/FontStatement.h"

namespace {

constexpr int kLogicalDpi = 300;
// Tenths of a point: 100 points, about 417 units at 300 dpi, large enough that rounding widths to
// whole units costs little.
constexpr int kMeasuringPointTenths = 1000;
constexpr uint32_t kDefinitionBits = 0x2408101;
constexpr uint32_t kLightWeight = 3;
constexpr uint32_t kDeviceNormalWeight = 7;
constexpr uint32_t kDeviceBoldWeight = 11;
constexpr int kDefaultFontSlots = 4;
// The calling thread and up to three more measure the installed families.
constexpr size_t kDeviceFontThreads = 4;

bool NoTrueType()
{
    return (GetWorkspace()->m_Preferences.OptionWords[1] & Preferences::kNoTrueType) != 0;
}

bool SystemFontsInUse()
{
    return (GetWorkspace()->m_Preferences.OptionWords[0] & Preferences::kSystemFonts) != 0;
}

// Family names compare without regard to case or blanks ("CourierNew" is
// "Courier New").
bool SameFamily(std::u16string_view a, std::u16string_view b)
{
    CString x, y;
    for (const char16_t c : a)
        if (c != u' ')
            x += c;
    for (const char16_t c : b)
        if (c != u' ')
            y += c;
    return platform::EqualsNoCase(x, y);
}

bool IsCourier(std::u16string_view face)
{
    return platform::EqualsNoCase(face, u"Courier");
}

bool SkipFontType(const platform::InstalledFontFamily& font, int fontType)
{
    // Types above 6 and the faces IsSIPrinterFont knows go first. Of the others, a family with a
    // device or raster bit stays, a TrueType-only one goes when TrueType is switched off and it is
    // not Courier, and one with none of the three bits goes.
    if (fontType > 6 || IsSIPrinterFont(font.face))
        return true;
    const bool deviceOrRaster = (fontType & (platform::kDeviceFontType | platform::kRasterFontType)) != 0;
    if (fontType & platform::kTrueTypeFontType)
        return NoTrueType() && !IsCourier(font.face) && !deviceOrRaster;
    return !deviceOrRaster;
}

uint32_t WeightClass(int32_t weight)
{
    // 300 gives 3, 400 and 500 give 7, 501 and up give 11.
    if (weight <= 300)
        return kLightWeight;
    return weight <= 500 ? kDeviceNormalWeight : kDeviceBoldWeight;
}

// 300-dpi logical units over a screen-like device.
void SetMeasuringUnits(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    // 300 units cover as many pixels as the device has per inch: on a 96 dpi surface 300 units are
    // 96 pixels, so one unit is 1/300 inch.
    dc.SetWindowExt(kLogicalDpi, kLogicalDpi);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

bool MeasureWidths(CDC& dc, const TEXTMETRICW& tm, font_definition& def, uint16_t (&measured)[256])
{
    // The range is cut to 255 because the codes are kept in 8 bits and the width tables have 256
    // places.
    def.firstChar = static_cast<uint8_t>(std::min<int>(tm.tmFirstChar, 255));
    def.lastChar = static_cast<uint8_t>(std::min<int>(tm.tmLastChar, 255));
    bool fixed = true;
    int firstWidth = -1;
    // One choice of face for every code, not one a code.
    int widths[256] = {};
    if (def.firstChar <= def.lastChar)
        dc.GetCharWidth32(def.firstChar, def.lastChar, widths + def.firstChar);
    for (int c = def.firstChar; c <= def.lastChar; ++c) {
        measured[c] = static_cast<uint16_t>(std::clamp<int32_t>(widths[c], 0, 0xFFFF));
        // A zero width after the first code does not count against fixed pitch: 250, 0, 250 is
        // fixed, 250, 251 is not.
        if (firstWidth < 0)
            firstWidth = widths[c];
        else if (widths[c] != 0 && widths[c] != firstWidth)
            fixed = false;
    }
    // Hundredths of a unit: 250 becomes 25000. With an empty code range firstWidth is still -1,
    // which max turns into 0.
    if (fixed)
        def.defaultWidth = static_cast<uint32_t>(std::max(firstWidth, 0)) * 100;
    return fixed;
}

void FillDefinition(const TEXTMETRICW& tm, bool fixed, int fontType, font_definition& def)
{
    uint32_t flags = kDefinitionBits;
    if (fixed)
        flags |= kFontFixedPitch;
    if ((fontType & platform::kDeviceFontType) && !(fontType & platform::kTrueTypeFontType))
        flags |= kFontDevice;
    flags |= WeightClass(tm.tmWeight) << font_definition::kWeightShift;
    def.flags = flags;
    // External leading is added to height and ascent alike, so the descent stays: 460 and 370 with
    // leading 15 become 475 and 385, with 90 below the baseline both times.
    def.lineHeight = static_cast<uint16_t>(tm.tmHeight + tm.tmExternalLeading);
    def.ascent = static_cast<uint16_t>(tm.tmAscent + tm.tmExternalLeading);
    def.italic = tm.tmItalic ? 1 : 0;
    def.charSet = tm.tmCharSet;
}

// The first match wins. The pointer leads into the vector and may be dead once an entry is
// appended.
const device_font_entry* FindDeviceFontEntry(const DeviceFontList& list, std::u16string_view face)
{
    for (const device_font_entry& entry : list.entries)
        if (SameFamily(platform::FieldText(entry.record.faceName), face))
            return &entry;
    return nullptr;
}

// The filling document keeps the last family measured as its current font
// definition, as when each family was measured into it.
void EnterMeasuredFont(device_font_entry entry, DeviceFontList& list)
{
    OrvexDoc_struct& doc = *list.fillingDocument;
    ResetFontDefinition(doc);
    doc.FontDefinition = entry.definition;
    std::copy(std::begin(entry.widths), std::end(entry.widths), std::begin(doc.FontWidths));
    list.entries.push_back(std::move(entry));
}

// Each family is measured on a device context of its own over faces that
// lock themselves, so a few threads share the families; they are entered
// in the order listed, as one thread would.
void MeasureListedFamilies(const std::vector<platform::InstalledFontFamily>& families, DeviceFontList& list)
{
    std::vector<const platform::InstalledFontFamily*> measured;
    for (const platform::InstalledFontFamily& family : families)
        if (!SkipFontType(family, family.fontType))
            measured.push_back(&family);
    // One place for each family, in listed order: threads write different elements without a lock,
    // and the order of finishing does not matter. A family that cannot be measured leaves its
    // place empty.
    std::vector<std::optional<device_font_entry>> entries(measured.size());
    std::vector<std::exception_ptr> failures(kDeviceFontThreads);
    std::atomic<size_t> next{0};
    const auto measure = [&](size_t thread) {
        // An exception leaving a thread's function would end the program, so it is kept for the
        // calling thread. Moving next to the end lets the other threads stop after the family in
        // hand.
        try {
            for (size_t i; (i = next++) < measured.size();)
                entries[i] = MeasureDeviceFont(*measured[i], measured[i]->fontType);
        } catch (...) {
            failures[thread] = std::current_exception();
            next = measured.size();
        }
    };
    {
        // The helpers join when this block closes, so failures and entries are read only after the
        // last thread has written.
        std::vector<std::jthread> helpers;
        // One thread for each four families begun, up to four: 4 families need one, 5 two, 13 or
        // more four. The calling thread is number 0, so helpers start at 1.
        const size_t threads = std::min(kDeviceFontThreads, (measured.size() + 3) / 4);
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(measure, t);
        measure(0);
    }
    // Thrown before the first family is entered, so a failure leaves none of them in the list.
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    for (std::optional<device_font_entry>& entry : entries)
        if (entry)
            EnterMeasuredFont(std::move(*entry), list);
}

// The families measured, or as the last run that measured the same
// installed fonts with this build kept them: entered alike.
void EnterInstalledFamilies(DeviceFontList& list)
{
    // Without a cache file the key stays empty, which makes loading fail and saving do nothing, so
    // the families are simply measured.
    const std::string key = list.cacheFile.empty() ? std::string() : DeviceFontCacheKey(NoTrueType());
    if (std::optional<std::vector<device_font_entry>> kept = LoadDeviceFontCache(list.cacheFile, key)) {
        for (device_font_entry& entry : *kept)
            EnterMeasuredFont(entry, list);
        return;
    }
    // Only entries added from here on are saved, not those the list already held.
    const size_t before = list.entries.size();
    const Workspace* workspace = GetWorkspace();
    MeasureListedFamilies(ListInstalledFamiliesKept(platform::SystemFontResolver(),
                                                    workspace != nullptr ? workspace->m_FontTables.familiesCacheFile
                                                                         : CString()),
                          list);
    SaveDeviceFontCache(list.cacheFile, key,
                        std::vector<device_font_entry>(list.entries.begin() + static_cast<std::ptrdiff_t>(before),
                                                       list.entries.end()));
}

void SetDefaultSlots(OrvexDoc_struct& doc, font_record* font)
{
    auto& slots = doc.Fonts.defaultRecords;
    for (int i = 0; i < kDefaultFontSlots - 1; ++i)
        if (slots[static_cast<size_t>(i)] == nullptr)
            slots[static_cast<size_t>(i)] = font;
    if (slots[kDefaultFontSlots - 1] != nullptr)
        slots[kDefaultFontSlots - 1] = font;
}

}  // namespace

void ResetFontDefinition(OrvexDoc_struct& doc)
{
    doc.FontDefinition = font_definition{};
    std::fill(std::begin(doc.FontWidths), std::end(doc.FontWidths), uint16_t{0});
    ResetFontStatement(doc);
}

void TakeFontDefinition(OrvexDoc_struct& doc, const CString& name)
{
    const font_definition& def = doc.FontDefinition;
    FontStatement& s = doc.Fonts.statement;
    s.fontName = name;
    s.cellHeight = def.lineHeight;
    s.ascent = def.ascent;
    s.flags = def.flags & ~kFontVariantFlags;
    s.italic = def.italic;
    s.firstCode = def.firstChar;
    // Keeps the range from being reversed: first 32 and last 0 give 32 to 32.
    s.lastCode = std::max(def.firstChar, def.lastChar);
    s.fixedWidth = def.defaultWidth;
    std::copy(std::begin(doc.FontWidths), std::end(doc.FontWidths), s.widths.begin());
}

// Works on a device context and a font of its own and writes to no document, which lets
// MeasureListedFamilies run it on several threads at once.
std::optional<device_font_entry> MeasureDeviceFont(const platform::InstalledFontFamily& font, int fontType)
{
    CDC dc(std::make_shared<platform::MetricsSurface>(platform::DeviceCaps{}));
    SetMeasuringUnits(dc);
    CFont measuring;
    if (!measuring.CreatePointFont(kMeasuringPointTenths, font.face, &dc))
        return std::nullopt;
    // The old font has to be selected back on each way out from here, because measuring is
    // destroyed before dc and must not be selected then.
    CFont* previous = dc.SelectObject(&measuring);
    TEXTMETRICW tm;
    if (!dc.GetTextMetrics(&tm)) {
        dc.SelectObject(previous);
        return std::nullopt;
    }
    device_font_entry entry;
    if (font.fullName != font.face)
        platform::CopyToField(entry.record.name, std::u16string_view(font.fullName).substr(0, 70));
    platform::CopyToField(entry.record.faceName, std::u16string_view(font.face).substr(0, 34));
    entry.record.kind = kDeviceFontRecordKind;
    const bool fixed = MeasureWidths(dc, tm, entry.definition, entry.widths);
    dc.SelectObject(previous);
    FillDefinition(tm, fixed, fontType, entry.definition);
    platform::CopyToField(entry.definition.faceName, std::u16string_view(font.face).substr(0, 33));
    // Copied after the face name is set, so that the record's definition equals the entry's.
    entry.record.definition = entry.definition;
    entry.kind = fontType;
    return entry;
}

int DeviceFontCallback(const platform::InstalledFontFamily& font, int fontType, DeviceFontList& list)
{
    if (list.fillingDocument == nullptr || SkipFontType(font, fontType))
        return 1;
    if (std::optional<device_font_entry> entry = MeasureDeviceFont(font, fontType))
        EnterMeasuredFont(std::move(*entry), list);
    // 1 tells the enumeration to go on, also after a family that was skipped or could not be
    // measured.
    return 1;
}

void AddStandardFontAliases(DeviceFontList& list, int aliasMode)
{
    static constexpr std::u16string_view kPairs[][2] = {
        {u"Courier", u"CourierNew"},
        {u"Helvetica", u"Arial"},
        {u"Times", u"TimesNewRoman"},
        {u"ZapfDingbats", u"Wingdings"},
    };
    for (const auto& pair : kPairs) {
        if (aliasMode == 0) {
            // The font catalogue enters the PostScript names themselves
            // (fonts/FontCatalog.cpp); this list takes only aliases.
            continue;
        }
        // SameFamily drops blanks, so CourierNew here finds an installed Courier New. An alias is
        // made only when this family is there and the standard name is not.
        const device_font_entry* family = FindDeviceFontEntry(list, pair[1]);
        if (FindDeviceFontEntry(list, pair[0]) != nullptr || family == nullptr)
            continue;
        device_font_entry alias;
        platform::CopyToField(alias.record.faceName, pair[0]);
        alias.record.kind = kDeviceFontRecordKind;
        alias.definition = family->definition;
        platform::CopyToField(alias.definition.faceName, pair[0]);
        alias.record.definition = alias.definition;
        std::copy(std::begin(family->widths), std::end(family->widths), alias.widths);
        alias.kind = kDeviceFontAlias;
        list.entries.push_back(alias);
    }
}

void AddBarcodeFaceAliases(DeviceFontList& list)
{
    // The aliases borrow the widths of a text face: Arial, or Courier without TrueType, else the
    // first entry; with an empty list none is made.
    const device_font_entry* measure = FindDeviceFontEntry(list, NoTrueType() ? u"Courier" : u"Arial");
    if (measure == nullptr && !list.entries.empty())
        measure = &list.entries.front();
    if (measure == nullptr)
        return;
    // A copy, since push_back in the loop can move the entries that measure points into.
    const device_font_entry metrics = *measure;
    for (const CString& face : DrawnBarcodeFaces()) {
        if (FindDeviceFontEntry(list, face) != nullptr)
            continue;
        device_font_entry alias;
        platform::CopyToField(alias.record.faceName, face);
        alias.record.kind = kDeviceFontRecordKind;
        alias.definition = metrics.definition;
        platform::CopyToField(alias.definition.faceName, face);
        alias.record.definition = alias.definition;
        std::copy(std::begin(metrics.widths), std::end(metrics.widths), alias.widths);
        alias.kind = kDeviceFontAlias;
        list.entries.push_back(alias);
    }
}

void AddDeviceFontsToDocument(OrvexDoc_struct& doc, const std::vector<device_font_entry>& entries)
{
    const std::u16string_view defaultFace = NoTrueType() ? u"Courier" : u"Arial";
    for (const device_font_entry& entry : entries) {
        const CString face = platform::FieldText(entry.record.faceName);
        // Raster-only families are passed over, except Courier when TrueType is off, as it is then
        // the default face.
        if (entry.kind == platform::kRasterFontType && !(NoTrueType() && IsCourier(face)))
            continue;
        ResetFontDefinition(doc);
        doc.FontDefinition = entry.definition;
        std::copy(std::begin(entry.widths), std::end(entry.widths), std::begin(doc.FontWidths));
        // Font names are looked up without blanks ("Liberation Sans" is
        // LiberationSans); the face keeps them for the system.
        TakeFontDefinition(doc, CopyWithoutBlanksAndCommas(face, kDictionaryNameChars - 1));
        font_record* font = DefineResourceFont(doc);
        // Clears the working area before the null check, so that a refused font leaves nothing
        // behind in it.
        ResetFontDefinition(doc);
        if (font == nullptr)
            continue;
        if (platform::EqualsNoCase(face, defaultFace))
            SetDefaultSlots(doc, font);
        font->charSet = entry.definition.charSet;
        // Hebrew and Arabic run right to left.
        if (font->charSet == 177 || font->charSet == 178)
            font->flags2 |= 1;
    }
}

void EnumerateDeviceFonts(CDC* dc, DeviceFontList& list, OrvexDoc_struct& doc)
{
    (void)dc;  // the families come from the system's font resolver
    if (!SystemFontsInUse()) {
        if (list.fillingDocument == nullptr)
            list.fillingDocument = &doc;
        return;
    }
    if (doc.DeviceFontsEntered != 0)
        return;
    if (list.entries.empty()) {
        list.fillingDocument = &doc;
        for (resource_font_record& record : doc.OmrFonts)
            record = resource_font_record{};
        // The order counts: both alias steps look for families already in the list, and sorting
        // comes last, so that the fallback of AddBarcodeFaceAliases is the first family entered,
        // not the first by name.
        EnterInstalledFamilies(list);
        AddStandardFontAliases(list, 1);
        AddBarcodeFaceAliases(list);
        std::stable_sort(list.entries.begin(), list.entries.end(),
                         [](const device_font_entry& a, const device_font_entry& b) {
                             return platform::CompareNoCase(platform::FieldText(a.record.faceName),
                                                            platform::FieldText(b.record.faceName)) < 0;
                         });
    }
    if (!list.entries.empty())
        AddDeviceFontsToDocument(doc, list.entries);
    // Set even when the list is empty, so the next call does not search again for this document.
    doc.DeviceFontsEntered = 1;
}
