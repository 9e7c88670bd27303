/*
 * Carries settings between the Options sheet and their two homes, the workspace's preferences and
 * the open document. FillOptionsSheet loads the pages before they are shown, and ApplyOptionsSheet
 * writes them back and reports in OptionsApplied which groups changed. Both directions share one
 * table that ties page flags to bits of the option words, and one list of folder fields. Lengths
 * and font sizes travel as text, formatted on the way in and parsed on the way out. Document
 * settings are compared before they are written, as a write marks the document modified.
 */
#include "app/OptionsSheetValues.h"
#include "app/OptionsFontList.h"
#include "platform/fonts/FontResolver.h"

#include <algorithm>
#include <array>
#include <utility>
#include <functional>

#include "app/CPreferencePropSheet.h"
#include "app/FormatTrimmedDecimal.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "model/PaperSizeTexts.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "core/LocaleSwitches.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

using OptionsSheetType = CPreferencePropSheet;

// A flag of a page that is one bit of an option word.
struct OptionBitRow {
    // Index into the OptionWords of the preferences.
    int word;
    int bit;
    // Gives a reference, so that one row serves both to fill the page and to read it back.
    std::function<int&(OptionsSheetType&)> member;
};

// A plain flag needs only a row here to be both shown and stored. The auto-save switch (word 0,
// bit 12) and the no-TrueType switch (word 1, bit 6) have no row, because ApplyOptionsSheet must
// notice their change and do more than set the bit. Bits 16 to 19 and 28 to 31 of word 0 hold the
// ruler and form units and must not be used by a row.
const std::vector<OptionBitRow>& OptionBitRows()
{
    static const std::vector<OptionBitRow> kOptionBitRows{
        {0, 9, [](OptionsSheetType& s) -> int& { return s.m_System.m_CreateBackup; }},
        {0, 13, [](OptionsSheetType& s) -> int& { return s.m_System.m_AbbreviateOutput; }},
        {0, 21, [](OptionsSheetType& s) -> int& { return s.m_System.m_ShowElapsed; }},
        {2, 7, [](OptionsSheetType& s) -> int& { return s.m_System.m_UseMail; }},
        {3, 10, [](OptionsSheetType& s) -> int& { return s.m_System.m_BleedForTemplates; }},
        {1, 7, [](OptionsSheetType& s) -> int& { return s.m_System.m_NoSendResources; }},
        {1, 21, [](OptionsSheetType& s) -> int& { return s.m_System.m_RightToLeft; }},
        {1, 22, [](OptionsSheetType& s) -> int& { return s.m_System.m_UpdateService; }},
        {2, 6, [](OptionsSheetType& s) -> int& { return s.m_System.m_ScanLocalPrinters; }},
        {0, 1, [](OptionsSheetType& s) -> int& { return s.m_Design.m_ShowGrid; }},
        {0, 7, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[0]; }},
        {0, 6, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[1]; }},
        {0, 10, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[2]; }},
        {0, 14, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[3]; }},
        {0, 15, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[4]; }},
        {1, 19, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[5]; }},
        {2, 18, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[6]; }},
        {2, 19, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[7]; }},
        {3, 2, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[8]; }},
        {3, 17, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[9]; }},
        {3, 19, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Flags[10]; }},
        {2, 4, [](OptionsSheetType& s) -> int& { return s.m_Design.m_Transparency; }},
        {2, 8, [](OptionsSheetType& s) -> int& { return s.m_Pdf.m_Kerning; }},
        {2, 13, [](OptionsSheetType& s) -> int& { return s.m_Pdf.m_GdiPlus; }},
        {2, 20, [](OptionsSheetType& s) -> int& { return s.m_Pdf.m_AltQrCode; }},
        {3, 11, [](OptionsSheetType& s) -> int& { return s.m_Pdf.m_FontBarcodes; }},
    };
    return kOptionBitRows;
}

constexpr int kOptionsFillCustomPaper = 16;
// The position of a name is the unit code kept in the preferences, so reordering the names would
// change the meaning of stored settings.
constexpr std::array<const char16_t*, 4> kOptionsUnitNames{u"Inches", u"Centimeters", u"Dots", u"Grids"};

// The document's folders in the order of the Locations page after the user folder.
constexpr std::array<char16_t (OrvexDoc_struct::*)[kPathChars], 6> kOptionsFolders{
    &OrvexDoc_struct::FormsFolder, &OrvexDoc_struct::FontsFolder, &OrvexDoc_struct::ImagesFolder,
    &OrvexDoc_struct::DataFolder, &OrvexDoc_struct::OutputFolder, &OrvexDoc_struct::ArchiveFolder};
// Runs parallel to kOptionsFolders: entry i is the default for folder field i, and both need the
// same order.
constexpr std::array<const char16_t*, 6> kOptionsFolderDefaults{u"Forms/", u"Fonts/", u"Images/",
                                                                  u"Data/", u"Output/", u"Archive/"};

bool Bit(const Workspace& w, int word, int bit)
{
    return (w.m_Preferences.OptionWords[static_cast<size_t>(word)] >> bit) & 1u;
}

void SetBit(Workspace& w, int word, int bit, bool on)
{
    uint32_t& value = w.m_Preferences.OptionWords[static_cast<size_t>(word)];
    value = on ? value | (1u << bit) : value & ~(1u << bit);
}

// The name must match exactly; an unknown or empty one falls back to 0, which is Inches.
uint32_t UnitCodeOfName(const CString& name)
{
    for (size_t i = 0; i < kOptionsUnitNames.size(); ++i)
        if (name == kOptionsUnitNames[i])
            return static_cast<uint32_t>(i);
    return 0;
}

// Millimetres have no code of their own here but are centimetres with a flag added. The callers
// keep just the low four bits as the unit, and when parsing they pass the millimetre choice
// separately through a MillimetreSwitchScope.
uint32_t LayoutCoreUnit(int32_t unit)
{
    return unit == CLayoutPref::kMillimeters ? (UnitCentimetre | kUnitMillimetreFlag)
         : unit == CLayoutPref::kDots        ? UnitPrinterDot
                                             : UnitInch;
}

}  // namespace

CString OptionsUnitName(uint32_t unit)
{
    return unit < kOptionsUnitNames.size() ? CString(kOptionsUnitNames[unit]) : CString(kOptionsUnitNames[0]);
}

// The colour part comes first, then at most one index, the first taking precedence over the
// second. The CMYK value 0x64320000 gives "C100M050Y000K000", and with firstIndex 7 "C007" is
// appended. The RGB value 0xFF gives "R255G000B000", as red sits in the low byte. An RGB value of
// 0 counts as no colour and writes nothing, whereas a CMYK value of 0 is written out.
CString FormatColourOverride(bool cmyk, uint32_t cmykValue, uint32_t rgb, int firstIndex, int secondIndex)
{
    CString text;
    if (cmyk)
        text = platform::Format(u"C%03uM%03uY%03uK%03u", (cmykValue >> 24) & 0xFF, (cmykValue >> 16) & 0xFF,
                                (cmykValue >> 8) & 0xFF, cmykValue & 0xFF);
    else if (rgb != 0)
        text = platform::Format(u"R%03uG%03uB%03u", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    if (firstIndex)
        text += platform::Format(u"C%03u", static_cast<unsigned>(firstIndex));
    else if (secondIndex)
        text += platform::Format(u"D%03u", static_cast<unsigned>(secondIndex));
    return text.substr(0, 21);
}

namespace {

// The units the Tabs page offers (Inches, Centimeters, Dots); others show in the form unit.
uint32_t OptionsTabsUnit(uint32_t unit, uint32_t formUnit)
{
    // A tab kept in Grids is shown in Centimeters if that is the form unit; if the form unit is
    // Grids as well, it is shown in Inches.
    if (unit <= UnitPrinterDot)
        return unit;
    return formUnit <= UnitPrinterDot ? formUnit : UnitInch;
}

// The default tab record (an interval or a list of stops) and the dot
// leader of the frame, as the Tabs page edits them.
void FillOptionsTabsPage(CTextTabsPage& tabs, const Workspace& workspace, CDravikDoc& doc)
{
    const uint32_t formUnit = static_cast<uint32_t>(workspace.m_Preferences.FormUnit());
    tabs.SetDocument(&doc);
    tabs.m_HideColumns = 1;
    // The page is emptied first and set to interval mode, so when the workspace has neither an
    // interval nor stops it shows an empty interval.
    tabs.m_Stops.clear();
    tabs.m_Position.clear();
    tabs.m_TabEvery.clear();
    tabs.m_TabEveryMode = 1;
    if (workspace.m_TabType == 1) {
        const uint32_t unit = OptionsTabsUnit(workspace.m_DefaultTab.Unit(), formUnit);
        tabs.m_TabEvery = FormatMeasurementInUnit(doc, ResolveValueUnit(doc, workspace.m_DefaultTab), unit);
        tabs.m_Unit = static_cast<int>(unit);
    } else if (!workspace.m_TabStops.IsEmpty()) {
        // The unit of the first stop serves for the whole list, because the page has a single
        // unit; stops kept in other units are converted for display.
        const uint32_t unit = OptionsTabsUnit(workspace.m_TabStops[0].Unit(), formUnit);
        for (const value_unit& stop : workspace.m_TabStops)
            tabs.m_Stops.push_back(FormatMeasurementInUnit(doc, ResolveValueUnit(doc, stop), unit));
        tabs.m_Position = tabs.m_Stops.front();
        tabs.m_Unit = static_cast<int>(unit);
        tabs.m_TabEveryMode = 0;
    }
    tabs.m_Leadered = (workspace.m_LeaderFlags & 0x4u) ? 1 : 0;
    tabs.m_LeaderText = workspace.m_LeaderText;
    tabs.m_LeaderColour = workspace.m_LeaderColor;
}

void ApplyOptionsTabsPage(const CTextTabsPage& tabs, Workspace& workspace, CDravikDoc& doc)
{
    // Only the 0x4 bit is the page's to change; the other leader flags are carried over.
    workspace.m_LeaderFlags = tabs.m_Leadered ? workspace.m_LeaderFlags | 0x4u : workspace.m_LeaderFlags & ~0x4u;
    workspace.m_LeaderText = tabs.m_LeaderText;
    workspace.m_LeaderColor = tabs.m_LeaderColour;
    const auto unit = static_cast<uint32_t>(tabs.m_Unit);
    // An interval is taken only if it has text. Otherwise the listed stops are used, and with no
    // stops either the workspace keeps the tabs it had.
    if (tabs.m_TabEveryMode && !tabs.m_TabEvery.empty()) {
        workspace.m_TabType = 1;
        ParseValueUnit(doc, tabs.m_TabEvery, unit, workspace.m_DefaultTab, kCheckNothing, 0);
    } else if (!tabs.m_Stops.empty()) {
        workspace.m_TabType = 0;
        // The old stops go first, or the page's list would be added behind them.
        workspace.m_TabStops.RemoveAll();
        for (const CString& text : tabs.m_Stops) {
            value_unit stop;
            ParseValueUnit(doc, text, unit, stop, kCheckNothing, 0);
            workspace.m_TabStops.Add(stop);
        }
    }
    // Every open document splits its texts with the workspace's tab and leader
    // settings (richtext/TextTabSplit.cpp), so they all have the new ones at once.
    // The tabs page hands back a colour value and no ink name, so no
    // catalogue ink is added for the leader colour.
}

}  // namespace

void FillOptionsSheet(CPreferencePropSheet& sheet, const Workspace& workspace, CDravikDoc& doc)
{
    const Preferences_record& p = workspace.m_Preferences;
    for (const OptionBitRow& row : OptionBitRows())
        row.member(sheet) = Bit(workspace, row.word, row.bit) ? 1 : 0;

    CPreferencePage& system = sheet.m_System;
    system.m_AutoSave = p.AutoSaveOn() ? 1 : 0;
    system.m_AutoSaveMinutes = platform::Format(u"%u", static_cast<unsigned>(p.AutoSaveMinutes));
    system.m_NoTrueType = Bit(workspace, 1, 6) ? 1 : 0;
    system.m_RecentListSize = p.RecentFileListSize;
    // Metric shows as on if the document has its switch set, or if ruler and form are both in unit
    // 1, Centimeters.
    system.m_Metric = (doc.UnitSwitches & kDocMetricSwitch) || (p.RulerUnit() == 1 && p.FormUnit() == 1) ? 1 : 0;

    CLayoutPref& layout = sheet.m_Layout;
    layout.m_Document = &doc;
    const int code = GetPaperSizeCode(doc.PageSetup, false);
    const int position = CLayoutPref::PositionOfPaper(code);
    // A paper the page does not list is shown under the entry for code 16, while m_CurrentPaper
    // still holds the code that was found.
    layout.m_Paper = CLayoutPref::PaperNameAt(position >= 0 ? position : CLayoutPref::PositionOfPaper(16));
    layout.m_CurrentPaper = code;
    layout.m_Orientation = static_cast<int32_t>(doc.PageSetup.Orientation());
    layout.m_Unit = IsMetricPaperCode(code) ? CLayoutPref::kMillimeters : CLayoutPref::kInches;
    const PaperTexts texts = PaperSizeTexts(doc, code, layout.m_Unit == CLayoutPref::kMillimeters ? 1 : 0, true, false);
    // Bit 0 of the orientation means portrait. In the other case the two texts change places, so a
    // paper of 210 by 297 is shown as 297 wide and 210 high.
    const bool portrait = (layout.m_Orientation & 1) != 0;
    layout.m_Width = portrait ? texts.width : texts.height;
    layout.m_Height = portrait ? texts.height : texts.width;
    if (code == kOptionsFillCustomPaper && doc.PageSetup.pageWidthDots > 0 && doc.PageSetup.pageHeightDots > 0) {
        // A custom page shows its own sides, as they lie, so that OK keeps them.
        const uint32_t unit = LayoutCoreUnit(layout.m_Unit) & 0xF;
        layout.m_Width = FormatMeasurementInUnit(doc, Length::FromDots(doc.PageSetup.pageWidthDots).MilliDots(), unit);
        layout.m_Height = FormatMeasurementInUnit(doc, Length::FromDots(doc.PageSetup.pageHeightDots).MilliDots(), unit);
    }
    layout.m_Margin = FormatMeasurementInUnit(doc, workspace.m_PrinterMargin, LayoutCoreUnit(layout.m_Unit) & 0xF);
    layout.m_Bleed = FormatMeasurementInUnit(doc, workspace.m_DefaultBleed, LayoutCoreUnit(layout.m_Unit) & 0xF);

    CGridPreferencePage& design = sheet.m_Design;
    design.m_RulerUnit = OptionsUnitName(p.RulerUnit());
    design.m_FormUnit = OptionsUnitName(p.FormUnit());
    design.m_DesignFont = platform::FieldText(p.DesignFont);
    // The size is kept in hundredths, so 1050 shows as 10.5; 0 stands for the default and leaves
    // the field empty.
    design.m_DesignFontSize = p.DesignFontSize ? FormatTrimmedDecimal(p.DesignFontSize / 100.0) : CString();
    design.m_Pdf5thColour = platform::FieldText(p.Pdf5thColorName);
    design.m_Pdf6thColour = platform::FieldText(p.Pdf6thColorName);
    design.m_ProofWatermark = platform::FieldText(p.PdfProofWatermark);

    // The pages list the families as the font settings allow them.
    const bool noTrueType = Bit(workspace, 1, 6);
    const platform::FontResolver& resolver = platform::SystemFontResolver();
    design.m_FontNames = OptionsFontNames(resolver, noTrueType, false);

    CPDFSettingsPage& pdf = sheet.m_Pdf;
    pdf.m_Reader = workspace.m_PdfReaderOverride;

    CDataPreferences& data = sheet.m_Data;
    data.m_Bold = workspace.m_DataFontBold;
    data.m_FixedFontName = workspace.m_DataFontName;
    data.m_FontName = workspace.m_DataFontName2;
    data.m_Fixed = workspace.m_DataFontName2Fixed;
    // This size is kept in tenths, unlike the design font's: 105 shows as 10.5.
    data.m_SizeText = FormatTrimmedDecimal(workspace.m_DataFontSize / 10.0);
    data.m_NameColour = workspace.m_DataFieldNameColor;
    data.m_DataColour = workspace.m_DataColor;
    data.m_Metric = p.FormUnit() == 1;
    data.m_FontNames = design.m_FontNames;
    data.m_FixedFontNames = OptionsFontNames(resolver, noTrueType, true);

    sheet.m_Bullets.m_FontNames = design.m_FontNames;
    // An active bullet outside 0 to kBulletCount - 1 selects the first one, so the page never gets
    // an index beyond its bullets.
    sheet.m_Bullets.m_Selected = workspace.m_BulletActive >= 0 && workspace.m_BulletActive < CPreferenceBullet::kBulletCount
                                     ? workspace.m_BulletActive
                                     : 0;

    FillOptionsTabsPage(sheet.m_Tabs, workspace, doc);

    CLocationPreferences& locations = sheet.m_Locations;
    // Entry 0 is the user folder, which moves each document folder one place up: field i goes to
    // entry i + 1, and ApplyOptionsSheet reads it back from there.
    locations.m_Folders[0] = workspace.UserFolder;
    for (size_t i = 0; i < kOptionsFolders.size(); ++i) {
        CString folder = platform::FieldText(doc.*kOptionsFolders[i]);
        if (folder.empty())
            folder = kOptionsFolderDefaults[i];
        // A relative folder is shown joined to the user folder: an empty FormsFolder becomes
        // "Forms/" and then the Forms folder below the user's.
        if (!platform::PathIsAbsolute(folder))
            folder = platform::JoinPath(workspace.UserFolder, folder);
        locations.m_Folders[i + 1] = folder;
    }
}

namespace {

constexpr int kOptionsCustomPaper = 16;
constexpr int kOptionsPaperSizeKind = 30;  // the bounds of a paper's side

// The typed width and height of a custom paper, in whole dots, where they changed.
void ApplyCustomPaperSize(const CLayoutPref& layout, CDravikDoc& doc)
{
    const uint32_t unit = LayoutCoreUnit(layout.m_Unit) & 0xF;
    // Lives until the function returns, so both sides are parsed under the same millimetre
    // setting.
    MillimetreSwitchScope millimetres(doc, layout.m_Unit == CLayoutPref::kMillimeters);
    const std::pair<const CString*, uint16_t*> sides[] = {{&layout.m_Width, &doc.PageSetup.pageWidthDots},
                                                          {&layout.m_Height, &doc.PageSetup.pageHeightDots}};
    for (int axis = 0; axis < 2; ++axis) {
        const auto [text, stored] = sides[axis];
        if (text->empty())
            continue;
        // The page setup holds a side in 16 bits, so the value is limited before it is narrowed:
        // 70000 dots become 65535. A negative size becomes 0, which the next test rejects, leaving
        // the stored side alone.
        const int32_t dots = std::clamp(MilliDotsToDots(ParseMeasurement(doc, *text, unit, kOptionsPaperSizeKind, axis)),
                                        0, 0xFFFF);
        if (dots > 0 && dots != *stored) {
            *stored = static_cast<uint16_t>(dots);
            doc.SetModifiedFlag(true);
        }
    }
}

}  // namespace

// Writes the pages back part by part. The order counts in places: old values are read before they
// are overwritten, and the paper code is set before the typed sides. The flags in the result only
// report a change; refreshing whatever depends on it is left to the caller.
OptionsApplied ApplyOptionsSheet(const CPreferencePropSheet& constSheet, Workspace& workspace, CDravikDoc& doc)
{
    // The rows name members through a sheet they may also write; here they only read.
    auto& sheet = const_cast<CPreferencePropSheet&>(constSheet);
    OptionsApplied applied;
    Preferences_record& p = workspace.m_Preferences;

    const CPreferencePage& system = sheet.m_System;
    // An empty field counts as 0 minutes, and a negative number is stored as 0.
    const int minutes = system.m_AutoSaveMinutes.empty() ? 0 : TextToInt(system.m_AutoSaveMinutes);
    if ((system.m_AutoSave != 0) != p.AutoSaveOn() || minutes != p.AutoSaveMinutes) {
        SetBit(workspace, 0, 12, system.m_AutoSave != 0);
        p.AutoSaveMinutes = static_cast<uint16_t>(std::max(minutes, 0));
        applied.autoSaveChanged = true;
    }
    // The bit must be compared before it is set. Turning TrueType off makes Courier the current
    // font; turning it on again brings back the design font, or Arial if none is set. The list of
    // scaled fonts is emptied in both cases.
    if ((system.m_NoTrueType != 0) != Bit(workspace, 1, 6)) {
        SetBit(workspace, 1, 6, system.m_NoTrueType != 0);
        const CString design = platform::FieldText(p.DesignFont);
        workspace.m_CurrentFontName = system.m_NoTrueType ? CString(u"Courier") : design.empty() ? u"Arial" : design;
        workspace.m_ScaledFonts.RemoveAll();
        applied.noTrueTypeChanged = true;
    }
    for (const OptionBitRow& row : OptionBitRows())
        SetBit(workspace, row.word, row.bit, row.member(sheet) != 0);
    if ((system.m_Metric != 0) != ((doc.UnitSwitches & kDocMetricSwitch) != 0)) {
        doc.UnitSwitches = system.m_Metric ? doc.UnitSwitches | kDocMetricSwitch : doc.UnitSwitches & ~kDocMetricSwitch;
        doc.SetModifiedFlag(true);
    }
    p.RecentFileListSize = static_cast<uint16_t>(std::max(system.m_RecentListSize, 0));

    const CLayoutPref& layout = sheet.m_Layout;
    // The test for a negative value has to come before the cast, which would turn -1 into a huge
    // unsigned number and store it.
    if (layout.m_Orientation >= 0 && static_cast<uint32_t>(layout.m_Orientation) != doc.PageSetup.Orientation()) {
        doc.PageSetup.SetOrientation(static_cast<uint32_t>(layout.m_Orientation));
        doc.SetModifiedFlag(true);
    }
    // The name "Custom" overrides the code in m_CurrentPaper. A negative code leaves the
    // document's paper as it is.
    const int paper = layout.m_Paper == u"Custom" ? kOptionsCustomPaper : layout.m_CurrentPaper;
    if (paper >= 0 && paper != GetPaperSizeCode(doc.PageSetup, false)) {
        SetPaperSizeCode(doc.PageSetup, false, paper);
        doc.SetModifiedFlag(true);
    }
    // Runs after the paper code is set, so that the typed sides have the last word on the page
    // size.
    if (paper == kOptionsCustomPaper)
        ApplyCustomPaperSize(layout, doc);
    {
        const uint32_t unit = LayoutCoreUnit(layout.m_Unit);
        MillimetreSwitchScope millimetres(doc, layout.m_Unit == CLayoutPref::kMillimeters);
        workspace.m_PrinterMargin = ParseMeasurement(doc, layout.m_Margin, unit & 0xF, 29, 0);
        workspace.m_DefaultBleed = ParseMeasurement(doc, layout.m_Bleed, unit & 0xF, 2, 0);
    }

    const CGridPreferencePage& design = sheet.m_Design;
    // Clears the four bits of each unit before the new code is put in, as a plain OR would mix it
    // with the old one. Centimeters, code 1, adds 0x10000 for the ruler and 0x10000000 for the
    // form.
    p.OptionWords[0] = (p.OptionWords[0] & ~(0xFu << 16)) | (UnitCodeOfName(design.m_RulerUnit) << 16);
    p.OptionWords[0] = (p.OptionWords[0] & ~(0xFu << 28)) | (UnitCodeOfName(design.m_FormUnit) << 28);
    // Both old values are taken before the fields are written, because the comparisons below
    // decide by them whether the current font follows.
    const CString fontBefore = platform::FieldText(p.DesignFont);
    const uint16_t sizeBefore = p.DesignFontSize;
    // The defaults are stored as blanks: Arial as an empty name and "12" as size 0, which is read
    // back as 1200 below. A size of "14" is stored as 1400.
    platform::CopyToField(p.DesignFont, design.m_DesignFont == u"Arial" ? CString() : design.m_DesignFont);
    p.DesignFontSize = design.m_DesignFontSize.empty() || design.m_DesignFontSize == u"12"
                           ? 0
                           : static_cast<uint16_t>(TextToInt(design.m_DesignFontSize) * 100);
    // A new design font is the font the next text starts with, as after a restart.
    if (!Bit(workspace, 1, 6) && platform::FieldText(p.DesignFont) != fontBefore) {
        const CString font = platform::FieldText(p.DesignFont);
        workspace.m_CurrentFontName = font.empty() ? CString(u"Arial") : font.substr(0, 99);
        applied.designFontChanged = true;
    }
    if (p.DesignFontSize != sizeBefore) {
        workspace.m_CurrentFontSize = p.DesignFontSize != 0 ? p.DesignFontSize : 1200;
        applied.designFontChanged = true;
    }
    platform::CopyToField(p.Pdf5thColorName, design.m_Pdf5thColour.substr(0, 67));
    platform::CopyToField(p.Pdf6thColorName, design.m_Pdf6thColour.substr(0, 67));
    platform::CopyToField(p.PdfProofWatermark, design.m_ProofWatermark.substr(0, 260));

    const CPDFSettingsPage& pdf = sheet.m_Pdf;
    // The entry "<Reset>" clears the override instead of being stored as a reader.
    if (!platform::EqualsNoCase(pdf.m_Reader, workspace.m_PdfReaderOverride)) {
        workspace.m_PdfReaderOverride = pdf.m_Reader == u"<Reset>" ? CString() : pdf.m_Reader;
        applied.readerChanged = true;
    }
    // Rebuilt on each call; with no CMYK colour, an RGB value of 0 and both indexes 0 the override
    // becomes empty.
    workspace.m_BackgroundTextColorOverride =
        FormatColourOverride(pdf.m_IsCmyk != 0, pdf.m_OverrideCmyk, pdf.m_OverrideRgb, pdf.m_FirstIndex, pdf.m_SecondIndex);

    const CLocationPreferences& locations = sheet.m_Locations;
    if (!locations.m_Folders[0].empty() && !platform::EqualsNoCase(locations.m_Folders[0], workspace.UserFolder)) {
        workspace.UserFolder = locations.m_Folders[0];
        applied.userFolderChanged = true;
    }
    for (size_t i = 0; i < kOptionsFolders.size(); ++i) {
        const CString& folder = locations.m_Folders[i + 1];
        // An emptied field does not erase a folder; the stored one stays.
        if (folder.empty() || platform::EqualsNoCase(folder, platform::FieldText(doc.*kOptionsFolders[i])))
            continue;
        platform::CopyToField(doc.*kOptionsFolders[i], folder);
        doc.SetModifiedFlag(true);
    }

    const CDataPreferences& data = sheet.m_Data;
    // Adding 0.5 rounds to the nearest tenth instead of cutting: 10.5 gives 105. Text that is not
    // a number gives size 0.
    const int32_t size = static_cast<int32_t>(platform::ParseDecimal(data.m_SizeText, DecimalCharacter()).value_or(0) * 10 + 0.5);
    if (data.m_Bold != workspace.m_DataFontBold || data.m_FixedFontName != workspace.m_DataFontName ||
        data.m_FontName != workspace.m_DataFontName2 || size != workspace.m_DataFontSize ||
        data.m_NameColour != workspace.m_DataFieldNameColor || data.m_DataColour != workspace.m_DataColor) {
        workspace.m_DataFontBold = data.m_Bold;
        workspace.m_DataFontName = data.m_FixedFontName;
        workspace.m_DataFontName2 = data.m_FontName;
        workspace.m_DataFontSize = size;
        workspace.m_DataFieldNameColor = data.m_NameColour;
        workspace.m_DataColor = data.m_DataColour;
        applied.dataViewChanged = true;
    }
    workspace.m_DataFontName2Fixed = data.m_Fixed;
    workspace.m_BulletActive = sheet.m_Bullets.m_Selected;
    ApplyOptionsTabsPage(sheet.m_Tabs, workspace, doc);
    return applied;
}
