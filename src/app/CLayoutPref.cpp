/*
 * Width, height, margin and bleed are held as texts in the chosen unit, and the handlers keep
 * those texts, the controls and the selected paper in step. A paper picked from the list leads
 * through a fixed table to new side texts; typed sides go the other way, through a match to a
 * paper code and back to a list position. A unit change rewrites the four texts, and OnOK turns
 * the sides into inches. The edit and list handlers do nothing until OnInitDialog has set m_Ready,
 * and converting or matching sizes also needs m_Document.
 */
#include "app/CLayoutPref.h"

#include <array>
#include <utility>

#include "app/CPreferencePropSheet.h"
#include "model/MeasurementTexts.h"
#include "model/PaperSizeTexts.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using LayoutPage = CLayoutPref;

// One line of the paper list. Its index in the table is the list position, while code is the value
// kept in m_CurrentPaper; the two differ from ArchB on, so SRA3 sits at position 8 with code 14.
struct LayoutPaperRow {
    const char16_t* name;
    int code;
    int unit;  // the unit choosing it selects; -1 none
    // Null for the inch papers, whose sides OnPaperList gets from PaperSizeTexts instead.
    const char16_t* shortSide;  // fixed millimetre texts, portrait
    const char16_t* longSide;
};

// The row order is also the order of the combo box. A new row shifts the positions after it but
// must not change existing codes, and codes must stay unique because PositionOfPaper returns the
// first match. Custom is looked up by its code 16, so it need not stay last.
constexpr std::array<LayoutPaperRow, 16> kLayoutPapers{{
    {u"Letter (8.5\"x11\")", 0, LayoutPage::kInches, nullptr, nullptr},
    {u"Legal (8.5\"x14\")", 1, LayoutPage::kInches, nullptr, nullptr},
    {u"A3 (297x420 mm)", 2, LayoutPage::kMillimeters, u"297", u"420"},
    {u"A4 (210x297 mm)", 3, LayoutPage::kMillimeters, u"210", u"297"},
    {u"B4 (257x364 mm)", 4, LayoutPage::kMillimeters, u"257", u"364"},
    {u"B5 (182x257 mm)", 5, LayoutPage::kMillimeters, u"182", u"257"},
    {u"Ledger (11\"x17\")", 6, LayoutPage::kInches, nullptr, nullptr},
    {u"ArchB (12\"x18\")", 9, LayoutPage::kInches, nullptr, nullptr},
    {u"SRA3 (320x450 mm)", 14, LayoutPage::kMillimeters, u"320", u"450"},
    {u"SRA4 (225x320 mm)", 15, LayoutPage::kMillimeters, u"225", u"320"},
    {u"SuperB (13\"x19\")", 18, LayoutPage::kInches, nullptr, nullptr},
    {u"ArchA (9\"x12\")", 19, LayoutPage::kInches, nullptr, nullptr},
    {u"ArchC (18\"x24\")", 20, LayoutPage::kInches, nullptr, nullptr},
    {u"350x500 mm", 21, LayoutPage::kMillimeters, u"350", u"500"},
    {u"Oficio (216x330 mm)", 22, LayoutPage::kMillimeters, u"216", u"330"},
    {u"Custom", 16, -1, nullptr, nullptr},
}};

std::vector<CString> LayoutPaperNames()
{
    std::vector<CString> names;
    for (const LayoutPaperRow& row : kLayoutPapers)
        names.emplace_back(row.name);
    return names;
}

// Built once, on first use. The control ids carry rules: each spin id is its edit's id plus one,
// which OnSpin relies on, the four orientation buttons are consecutive for the command range and
// the radio exchange, and the unit names stand in the order of the Unit enum.
const platform::DialogTemplate& LayoutPrefTemplate()
{
    static const platform::DialogTemplate kLayoutPrefTemplate{LayoutPage::IDD, u"Page Layout", {0, 0, 300, 200}, {
        {ControlKind::GroupBox, 0, u"&Default Paper Sizes", {7, 7, 180, 140}},
        {ControlKind::ComboBox, LayoutPage::kPaper, u"", {14, 20, 172, 100}, ctl::DropList, LayoutPaperNames()},
        {ControlKind::Static, 0, u"&Width:", {14, 40, 60, 50}},
        {ControlKind::Edit, LayoutPage::kWidth, u"", {62, 38, 112, 52}},
        {ControlKind::Spin, LayoutPage::kWidthSpin, u"", {112, 38, 122, 52}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"&Height:", {14, 58, 60, 68}},
        {ControlKind::Edit, LayoutPage::kHeight, u"", {62, 56, 112, 70}},
        {ControlKind::Spin, LayoutPage::kHeightSpin, u"", {112, 56, 122, 70}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"Bleed:", {14, 76, 60, 86}},
        {ControlKind::Edit, LayoutPage::kBleed, u"", {62, 74, 112, 88}},
        {ControlKind::Spin, LayoutPage::kBleedSpin, u"", {112, 74, 122, 88}, ctl::AutoBuddy},
        {ControlKind::Static, LayoutPage::kMarginLabel, u"Printer Margin:", {14, 94, 60, 104}, ctl::Hidden},
        {ControlKind::Edit, LayoutPage::kMargin, u"", {62, 92, 112, 106}, ctl::Hidden},
        {ControlKind::Spin, LayoutPage::kMarginSpin, u"", {112, 92, 122, 106}, ctl::AutoBuddy | ctl::Hidden},
        {ControlKind::Static, 0, u"Unit:", {14, 114, 60, 124}},
        {ControlKind::ComboBox, LayoutPage::kUnit, u"", {62, 112, 140, 160}, ctl::DropList,
         {u"Inches", u"Millimeters", u"Dots"}},
        {ControlKind::GroupBox, 0, u"Default Orientation", {187, 7, 293, 90}},
        {ControlKind::RadioButton, LayoutPage::kLandscape, u"&Landscape", {194, 20, 286, 30}, ctl::Group},
        {ControlKind::RadioButton, LayoutPage::kPortrait, u"&Portrait", {194, 34, 286, 44}},
        {ControlKind::RadioButton, LayoutPage::kInverseLandscape, u"I&nverse Landscape", {194, 48, 286, 58}},
        {ControlKind::RadioButton, LayoutPage::kInversePortrait, u"&Inverse Portrait", {194, 62, 286, 72}},
    }};
    return kLayoutPrefTemplate;
}

// The odd values 1 and 3 are the portrait ones, 0 and 2 the landscape ones. The sign test is
// needed because -1, no orientation, also has its lowest bit set.
bool IsPortrait(int32_t orientation)
{
    return orientation >= 0 && (orientation & 1) != 0;
}

}  // namespace

CLayoutPref::CLayoutPref() : COptionsPage(LayoutPrefTemplate(), true) {}

// Any position outside the table, including the -1 of an empty selection, gives -1, so callers can
// pass GetCurSel's result straight in.
int CLayoutPref::PaperCodeAt(int position)
{
    return position >= 0 && position < static_cast<int>(kLayoutPapers.size())
               ? kLayoutPapers[static_cast<size_t>(position)].code
               : -1;
}

int CLayoutPref::PositionOfPaper(int code)
{
    for (size_t i = 0; i < kLayoutPapers.size(); ++i)
        if (kLayoutPapers[i].code == code)
            return static_cast<int>(i);
    return -1;
}

CString CLayoutPref::PaperNameAt(int position)
{
    return position >= 0 && position < static_cast<int>(kLayoutPapers.size())
               ? CString(kLayoutPapers[static_cast<size_t>(position)].name)
               : CString();
}

// The spin range runs over ids 1203 to 1210 and so spans edits and a label too; UDN_DELTAPOS comes
// only from the spin controls among them.
const MessageMap& CLayoutPref::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CLayoutPref>(COptionsPage::ClassMessageMap())
        .Control(kUnit, CBN_SELCHANGE, &CLayoutPref::OnUnitList)
        .Control(kPaper, CBN_SELCHANGE, &CLayoutPref::OnPaperList)
        .CommandRange(kLandscape, kInversePortrait, &CLayoutPref::OnOrientation)
        .Control(kWidth, EN_CHANGE, &CLayoutPref::OnSizeTyped)
        .Control(kHeight, EN_CHANGE, &CLayoutPref::OnSizeTyped)
        .Control(kMargin, EN_CHANGE, &CLayoutPref::OnOtherTyped)
        .Control(kBleed, EN_CHANGE, &CLayoutPref::OnOtherTyped)
        .NotifyRange(kWidthSpin, kMarginSpin, UDN_DELTAPOS, &CLayoutPref::OnSpin);
    return map;
}

// The paper travels by its name and the unit by its list index. The radio exchange maps the first
// button of the group to 0, and -1 leaves the group without a selection.
void CLayoutPref::DoDataExchange(CDataExchange* pDX)
{
    COptionsPage::DoDataExchange(pDX);
    DDX_CBString(pDX, kPaper, m_Paper);
    DDX_Text(pDX, kWidth, m_Width);
    DDX_Text(pDX, kHeight, m_Height);
    DDX_Text(pDX, kMargin, m_Margin);
    DDX_Text(pDX, kBleed, m_Bleed);
    DDX_CBIndex(pDX, kUnit, m_Unit);
    DDX_Radio(pDX, kLandscape, m_Orientation);
}

// Millimetres are expressed as centimetres plus a flag. Some callers mask the result with 0xF or
// use the plain centimetre unit, so a change to this mapping has to be checked against them.
uint32_t CLayoutPref::CoreUnit(int32_t unit) const
{
    switch (unit) {
    case kMillimeters: return UnitCentimetre | kUnitMillimetreFlag;
    case kDots: return UnitPrinterDot;
    default: return UnitInch;
    }
}

bool CLayoutPref::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    const int position = GetDlgItemAs<CComboBox>(kPaper)->GetCurSel();
    // The selected list entry decides the code; with nothing selected, the code set before the
    // dialog opened stays.
    m_CurrentPaper = position >= 0 ? PaperCodeAt(position) : m_CurrentPaper;
    // The template creates the margin controls hidden, so they appear only through this loop.
    for (UINT id : {kMarginLabel, kMargin, kMarginSpin})
        GetDlgItem(id)->ShowWindow(SW_SHOW);
    // Set last, so that notifications raised while the controls are being filled are not taken for
    // the user's input.
    m_Ready = 1;
    return true;
}

// Takes over a unit change that was left on the sheet for this page, where -1 means none is
// waiting, and clears it so that it is applied once.
bool CLayoutPref::OnSetActive()
{
    const bool active = COptionsPage::OnSetActive();
    if (CPreferencePropSheet* sheet = OptionsSheet(); sheet && sheet->m_PendingLayoutUnit != -1) {
        ChangeUnit(sheet->m_PendingLayoutUnit);
        // ChangeUnit leaves the list selection alone. Selecting m_Unit rather than the requested
        // unit keeps the list right even when ChangeUnit returned early for want of a document.
        GetDlgItemAs<CComboBox>(kUnit)->SetCurSel(m_Unit);
        sheet->m_PendingLayoutUnit = -1;
    }
    return active;
}

void CLayoutPref::ShowTexts()
{
    WriteEdit(kMargin, m_Margin);
    WriteEdit(kBleed, m_Bleed);
    WriteEdit(kWidth, m_Width);
    WriteEdit(kHeight, m_Height);
}

void CLayoutPref::ChangeUnit(int32_t unit)
{
    if (unit == m_Unit || !m_Document)
        return;
    // No orientation (-1) is treated as landscape, 0, before the value becomes unsigned.
    const uint32_t orientation = static_cast<uint32_t>(std::max(m_Orientation, 0));
    // The edits may hold newer text than the members, so the current texts are fetched before
    // converting.
    m_Width = GetDlgItemText(kWidth);
    m_Height = GetDlgItemText(kHeight);
    m_Margin = GetDlgItemText(kMargin);
    m_Bleed = GetDlgItemText(kBleed);
    // The argument after the two units tells the sides apart: 0 for the width, 1 for the height.
    NormalizeMeasurementText(*m_Document, m_Width, CoreUnit(m_Unit), CoreUnit(unit), 0, orientation, false, 0);
    NormalizeMeasurementText(*m_Document, m_Height, CoreUnit(m_Unit), CoreUnit(unit), 1, orientation, false, 0);
    {
        // Margin and bleed are parsed in the old unit and formatted in the new one, with only the
        // low four bits of each core unit. The scope object has to live through both conversions,
        // which is what the braces are for.
        MillimetreSwitchScope millimetres(*m_Document, true);
        m_Margin = FormatMeasurementInUnit(
            *m_Document, ParseMeasurement(*m_Document, m_Margin, CoreUnit(m_Unit) & 0xF, 29, 0), CoreUnit(unit) & 0xF);
        m_Bleed = FormatMeasurementInUnit(
            *m_Document, ParseMeasurement(*m_Document, m_Bleed, CoreUnit(m_Unit) & 0xF, 2, 0), CoreUnit(unit) & 0xF);
    }
    // Changed only now, because the conversions above read m_Unit as the unit they convert from.
    m_Unit = unit;
    ShowTexts();
}

void CLayoutPref::OnUnitList()
{
    if (!m_Ready)
        return;
    const int selected = GetDlgItemAs<CComboBox>(kUnit)->GetCurSel();
    if (selected >= 0)
        ChangeUnit(selected);
}

// Fills in the sides of the chosen paper and moves the page to that paper's own unit. For A4
// chosen while inches are shown in portrait, margin and bleed are converted, the unit becomes
// millimetres and the sides become 210 and 297; in landscape they end as 297 and 210.
void CLayoutPref::OnPaperList()
{
    if (!m_Ready || !m_Document)
        return;
    const int position = GetDlgItemAs<CComboBox>(kPaper)->GetCurSel();
    const int code = PaperCodeAt(position);
    // Custom has no size of its own, so choosing it leaves the fields as they are. This return
    // also keeps the -1 unit of the Custom row from reaching the unit switch below.
    if (code < 0 || code == m_CurrentPaper || code == 16)
        return;
    const LayoutPaperRow& row = kLayoutPapers[static_cast<size_t>(position)];
    if (row.unit != m_Unit) {
        const int32_t unit = row.unit;
        // Width and height are replaced below; only margin and bleed convert.
        m_Margin = GetDlgItemText(kMargin);
        m_Bleed = GetDlgItemText(kBleed);
        MillimetreSwitchScope millimetres(*m_Document, true);
        m_Margin = FormatMeasurementInUnit(
            *m_Document, ParseMeasurement(*m_Document, m_Margin, CoreUnit(m_Unit) & 0xF, 29, 0), CoreUnit(unit) & 0xF);
        m_Bleed = FormatMeasurementInUnit(
            *m_Document, ParseMeasurement(*m_Document, m_Bleed, CoreUnit(m_Unit) & 0xF, 2, 0), CoreUnit(unit) & 0xF);
        m_Unit = unit;
        GetDlgItemAs<CComboBox>(kUnit)->SetCurSel(m_Unit);
    }
    // The fixed texts give the exact nominal size, with no rounding from a conversion out of
    // inches.
    if (m_Unit == kMillimeters && row.shortSide) {
        m_Width = row.shortSide;
        m_Height = row.longSide;
    } else {
        const PaperTexts texts = PaperSizeTexts(*m_Document, code, UnitInch, false, false);
        m_Width = texts.width;
        m_Height = texts.height;
        if (m_Unit != kInches) {
            NormalizeMeasurementText(*m_Document, m_Width, UnitInch, CoreUnit(m_Unit), 0, 1, false, 0);
            NormalizeMeasurementText(*m_Document, m_Height, UnitInch, CoreUnit(m_Unit), 1, 1, false, 0);
        }
    }
    // Up to here the sides are in portrait order. A missing orientation counts as not portrait and
    // swaps them too.
    if (!IsPortrait(m_Orientation))
        std::swap(m_Width, m_Height);
    m_CurrentPaper = code;
    ShowTexts();
    m_Changed = 1;
}

// The button ids map to 0 to 3, so kPortrait, 1213, gives 1. The sides change places only when the
// paper turns: 0 to 1 swaps them, 0 to 2 does not, and a first choice made from -1 does not
// either.
void CLayoutPref::OnOrientation(UINT id)
{
    const int32_t orientation = static_cast<int32_t>(id - kLandscape);
    const bool swap = IsPortrait(orientation) != IsPortrait(m_Orientation) && m_Orientation >= 0;
    m_Orientation = orientation;
    if (swap) {
        // Both texts are read before either is written, otherwise the second edit would get its
        // own text back.
        const CString width = GetDlgItemText(kWidth);
        const CString height = GetDlgItemText(kHeight);
        WriteEdit(kWidth, height);
        WriteEdit(kHeight, width);
    }
    m_Changed = 1;
}

// Finds the paper that fits the typed sides and selects it. A match with code 9 selects position
// 7; a result that is not in the table selects Custom, at position 15, and sets m_CurrentPaper to
// 16.
void CLayoutPref::OnSizeTyped()
{
    if (!m_Ready || !m_Document)
        return;
    CheckNumberEdit(kWidth);
    CheckNumberEdit(kHeight);
    const uint32_t unit = m_Unit == kMillimeters ? UnitCentimetre : CoreUnit(m_Unit);
    const int code = MatchPaperSizeTexts(*m_Document, static_cast<uint32_t>(std::max(m_Orientation, 0)),
                                         GetDlgItemText(kWidth), GetDlgItemText(kHeight), unit);
    const int32_t ready = m_Ready;
    // With m_Ready at 0, OnPaperList returns at once should the selection below notify it, so it
    // cannot overwrite the sides the user is typing.
    m_Ready = 0;
    const int position = PositionOfPaper(code);
    GetDlgItemAs<CComboBox>(kPaper)->SetCurSel(position >= 0 ? position : PositionOfPaper(16));
    m_CurrentPaper = position >= 0 ? code : 16;
    m_Ready = ready;
    SetModified();
    m_Changed = 1;
}

void CLayoutPref::OnOtherTyped()
{
    if (!m_Ready)
        return;
    // Margin and bleed share this handler, which gets no control id; the focus tells which one to
    // check, with bleed as the fallback.
    CheckNumberEdit(GetFocus() == GetDlgItem(kMargin) ? kMargin : kBleed);
    SetModified();
    m_Changed = 1;
}

void CLayoutPref::OnSpin(UINT id, NMHDR& header, LRESULT& result)
{
    // The edit's id is one below the spin's: 1203 steps 1202, and 1210 steps 1209.
    StepEdit(id - 1, static_cast<NMUPDOWN&>(header).iDelta, 11);
    // A nonzero result stops the up-down control from applying its own step on top of this one.
    result = 1;
}

// Works on the members, not the controls, so the data exchange must have stored the edits
// beforehand. Margin and bleed stay in the chosen unit, and m_Unit still names that unit
// afterwards.
void CLayoutPref::OnOK()
{
    // The Options command reads the paper's sides in inches.
    if (m_Unit != kInches && m_Document) {
        const uint32_t orientation = static_cast<uint32_t>(std::max(m_Orientation, 0));
        NormalizeMeasurementText(*m_Document, m_Width, CoreUnit(m_Unit), UnitInch, 0, orientation, false, 0);
        NormalizeMeasurementText(*m_Document, m_Height, CoreUnit(m_Unit), UnitInch, 1, orientation, false, 0);
    }
}
