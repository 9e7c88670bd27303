/*
 * Runs the new project dialog, whose size list, unit list, two size boxes and orientation buttons
 * all describe one page size and so have to move together. The size handlers read the boxes back
 * from the dialog, parse them to internal units of 300000 to the inch, and bring the other
 * controls into line. Writing a box raises the same change message as typing does, so handlers_ is
 * off during set-up and around such writes. portraitOrder_ remembers which way round the boxes
 * stand for the next choice from the size list. Document must be set before the dialog opens,
 * because parsing and formatting dereference it.
 */
#include "wizard/CIdentifyProject.h"

#include <algorithm>
#include <array>

#include "core/FileNames.h"
#include "model/MeasurementTexts.h"
#include "core/NumberTexts.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using P = CIdentifyProject;
using platform::ControlKind;
namespace ctl = platform::ctl;

// One row of the size list. shortSide must not exceed longSide, because ClassifyProjectPaper
// compares them with the sorted sides of the page. At 300000 units to the inch, 8.5" is 2550000;
// 210 mm comes to about 2480315 and is stored as 2480000.
struct ProjectPaperRow {
    std::u16string_view text;
    std::u16string_view shortText, longText;
    int unit;  // -1: the texts carry no unit change
    int32_t shortSide, longSide;  // internal units
};

// Row order is list order, so an index into this table is also the selection in the size list. The
// row count must equal kCustomPaper, the index of the Custom entry that follows the rows.
constexpr std::array<ProjectPaperRow, 27> kProjectPapers{{
    {u"Letter (8.5\" x 11\")", u"8.5\"", u"11\"", 0, 2550000, 3300000},
    {u"Legal (8.5\" x 14\")", u"8.5\"", u"14\"", 0, 2550000, 4200000},
    {u"A3 (297 x 420)", u"297 mm", u"420 mm", 1, 3508000, 4961000},
    {u"A4 (210 x 297)", u"210 mm", u"297 mm", 1, 2480000, 3508000},
    {u"B4 (257 x 364)", u"257 mm", u"364 mm", 1, 3035400, 4299207},
    {u"B5 (182 x 257)", u"182 mm", u"257 mm", 1, 2147600, 3032600},
    {u"Tabloid (11\" x 17\")", u"11\"", u"17\"", 0, 3300000, 5100000},
    {u"14\" x 17\"", u"14\"", u"17\"", 0, 4200000, 5100000},
    {u"17\" x 17\"", u"17\"", u"17\"", 0, 5100000, 5100000},
    {u"Arch-B (12\" x 18\")", u"12\"", u"18\"", 0, 3600000, 5400000},
    {u"Super-B (13\" x 19\")", u"13\"", u"19\"", 0, 3900000, 5700000},
    {u"Business Card 2\" x 3.5\"", u"2\"", u"3.5\"", 0, 600000, 1050000},
    {u"Postcard 4.25\" x 5.5\"", u"4.25\"", u"5.5\"", 0, 1275000, 1650000},
    {u"Postcard 4\" x 6\"", u"4\"", u"6\"", 0, 1200000, 1800000},
    {u"Postcard 4.25\" x 6\"", u"4.25\"", u"6\"", 0, 1275000, 1800000},
    {u"Postcard 5\" x 7\"", u"5\"", u"7\"", 0, 1500000, 2100000},
    {u"Postcard 5.5\" x 8.5\"", u"5.5\"", u"8.5\"", 0, 1650000, 2550000},
    {u"Postcard 6\" x 8.5\"", u"6\"", u"8.5\"", 0, 1800000, 2550000},
    {u"Postcard 6\" x 9\"", u"6\"", u"9\"", 0, 1800000, 2700000},
    {u"Envelope 6 1/4", u"3.5\"", u"6\"", 0, 1050000, 1800000},
    {u"Envelope 6 3/4", u"3.627\"", u"6.5\"", 0, 1088000, 1950000},
    {u"Envelope 7 3/4", u"3.877\"", u"7.5\"", 0, 1163000, 2250000},
    {u"Envelope 8 5/8", u"3.627\"", u"8.627\"", 0, 1088000, 2588000},
    {u"Envelope #9", u"3.877\"", u"8.877\"", 0, 1163000, 2663000},
    {u"Envelope #10", u"4.127\"", u"9.5\"", 0, 1238000, 2850000},
    {u"Envelope #11", u"4.5\"", u"10.377\"", 0, 1350000, 3113000},
    {u"Envelope #12", u"4.75\"", u"11\"", 0, 1425000, 3300000},
}};

// Lets rounded sizes still match, within 4000 units or about a third of a millimetre either way.
// B4's 257 mm comes to about 3035433, which is 33 away from the stored 3035400. The rows lie much
// further apart than this, so one size cannot match two of them.
constexpr int32_t kProjectPaperTolerance = 4000;

// The size asked for is one page of the project, a piece of the job; the
// sheet it is printed on is the multiple-up layout's, set later.
const platform::DialogTemplate& IdentifyProjectTemplate()
{
    static const platform::DialogTemplate kIdentifyProjectTemplate{P::IDD, u"New Project Settings", {0, 0, 260, 206}, {
        {ControlKind::Static, 0, u"Project:", {7, 9, 57, 19}},
        {ControlKind::Edit, P::kName, u"", {60, 7, 250, 19}},
        {ControlKind::Static, P::kHint, u"", {7, 24, 250, 50}},
        {ControlKind::GroupBox, 0, u"Page size: one card, label, envelope or letter page", {7, 52, 253, 150}},
        {ControlKind::ComboBox, P::kPaper, u"", {14, 64, 167, 168}, ctl::DropList},
        {ControlKind::ComboBox, P::kUnit, u"", {172, 64, 246, 108}, ctl::DropList},
        {ControlKind::Static, 0, u"Width:", {14, 82, 47, 92}},
        {ControlKind::Edit, P::kWidth, u"", {50, 80, 100, 92}},
        {ControlKind::Static, 0, u"Height:", {110, 82, 150, 92}},
        {ControlKind::Edit, P::kHeight, u"", {152, 80, 202, 92}},
        {ControlKind::Static, 0, u"The sheet the pages are printed on is set in Page Layout > Multiple-Up.", {14, 97, 246, 107}},
        {ControlKind::RadioButton, P::kLandscape, u"Landscape", {14, 112, 74, 122}, ctl::Group},
        {ControlKind::RadioButton, P::kPortrait, u"Portrait", {77, 112, 137, 122}},
        {ControlKind::RadioButton, P::kInverseLandscape, u"Inverse Landscape", {140, 112, 207, 122}, ctl::Hidden},
        {ControlKind::RadioButton, P::kInversePortrait, u"Inverse Portrait", {140, 124, 207, 134}, ctl::Hidden},
        {ControlKind::Static, 0, u"The orientation follows Width and Height once you leave either box.", {14, 134, 246, 144}},
        {ControlKind::CheckBox, P::kTwoSided, u"Two Sided Project", {7, 156, 100, 166}},
        {ControlKind::CheckBox, P::kShareData, u"Share data on back side page", {7, 170, 160, 180}},
        {ControlKind::PushButton, IDOK, u"OK", {140, 186, 190, 200}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {200, 186, 250, 200}},
    }};
    return kIdentifyProjectTemplate;
}

bool NearSide(int32_t a, int32_t b)
{
    return a >= b - kProjectPaperTolerance && a <= b + kProjectPaperTolerance;
}

}  // namespace

CIdentifyProject::CIdentifyProject(CWnd* parent) : CDialog(IdentifyProjectTemplate(), parent) {}

// The two size boxes share their handlers through an id range, so kWidth and kHeight must stay
// adjacent ids. The hidden inverse buttons have no entry.
const MessageMap& CIdentifyProject::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<P>(CDialog::ClassMessageMap())
        .Control(kName, EN_CHANGE, &P::OnNameChange)
        .Control(kPaper, CBN_SELCHANGE, &P::OnPaperChoice)
        .ControlRange(kWidth, kHeight, EN_CHANGE, &P::OnSizeChange)
        .ControlRange(kWidth, kHeight, EN_KILLFOCUS, &P::OnSizeKillFocus)
        .Control(kUnit, CBN_SELCHANGE, &P::OnUnit)
        .Control(kLandscape, BN_CLICKED, &P::OnOrientation)
        .Control(kPortrait, BN_CLICKED, &P::OnOrientation)
        .Control(kTwoSided, BN_CLICKED, &P::OnTwoSided);
    return map;
}

// Orientation is not exchanged here: OnInitDialog sets the buttons from the member, and
// OnOrientation and OnSizeKillFocus keep it current.
void CIdentifyProject::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kName, Name);
    DDX_Text(pDX, kHint, Hint);
    DDX_CBIndex(pDX, kPaper, Paper);
    DDX_Text(pDX, kWidth, WidthText);
    DDX_Text(pDX, kHeight, HeightText);
    DDX_CBIndex(pDX, kUnit, Unit);
    DDX_Check(pDX, kTwoSided, TwoSided);
    DDX_Check(pDX, kShareData, ShareData);
}

// Unit is a list index. Millimetres also need kUnitMillimetreFlag, which would be lost if Unit
// were passed to the measurement functions as it is.
uint32_t CIdentifyProject::UnitCode() const
{
    return Unit == 1 ? (1 | kUnitMillimetreFlag) : static_cast<uint32_t>(Unit);
}

// Reads the text in the unit that Unit holds now, so a handler that changes the unit has to parse
// first. Axis 0 is the width, 1 the height.
int32_t CIdentifyProject::ParseSide(const CString& text, int axis) const
{
    return ParseMeasurement(*Document, text, UnitCode(), 30, axis);
}

// The lists and Hint are filled before the base call, whose data exchange selects list entries by
// index and writes the texts. ClassifyProjectPaper and UpdateOk come after it because they read
// the boxes.
bool CIdentifyProject::OnInitDialog()
{
    auto* paper = GetDlgItemAs<CComboBox>(kPaper);
    for (const ProjectPaperRow& row : kProjectPapers)
        paper->AddString(CString(row.text));
    paper->AddString(u"Custom");
    auto* unit = GetDlgItemAs<CComboBox>(kUnit);
    unit->AddString(u"Inch");
    unit->AddString(u"Millimeters");
    Hint = platform::LoadString(FormVariant ? 15543 : 15527);
    CDialog::OnInitDialog();
    CheckRadioButton(kLandscape, kPortrait, (Orientation & 1) ? kPortrait : kLandscape);
    ClassifyProjectPaper();
    GetDlgItem(kShareData)->EnableWindow(TwoSided != 0);
    GotoDlgCtrl(GetDlgItem(kName));
    UpdateOk();
    // Set last, so that change messages raised while the boxes were being filled are ignored.
    handlers_ = true;
    // False tells the dialog manager that the focus has already been placed, here on the name box.
    return false;
}

// Only a back side can share the front's data.
void CIdentifyProject::OnTwoSided()
{
    const bool twoSided = IsDlgButtonChecked(kTwoSided) != 0;
    // Disabling alone would leave a tick that DDX_Check still reads as set, so the tick is cleared
    // too.
    GetDlgItem(kShareData)->EnableWindow(twoSided);
    if (!twoSided)
        CheckDlgButton(kShareData, 0);
}

// Asks for some text in each of the three boxes, not for a valid size. OnPaperChoice calls it
// directly because its own writes raise no handled change.
void CIdentifyProject::UpdateOk()
{
    const bool ready = !GetDlgItemText(kName).empty() && !GetDlgItemText(kWidth).empty()
        && !GetDlgItemText(kHeight).empty();
    GetDlgItem(IDOK)->EnableWindow(ready);
}

// Puts back the former value instead of true, so a call made while handlers_ is already off does
// not switch it on.
void CIdentifyProject::SetTextQuietly(UINT id, const CString& text)
{
    const bool handlers = handlers_;
    handlers_ = false;
    SetDlgItemText(id, text);
    handlers_ = handlers;
}

// Works from the boxes, not from WidthText and HeightText. Sorting the sides makes the match
// independent of orientation: 11" by 8.5" gives 3300000 and 2550000, which match Letter, with
// portraitOrder_ false. Equal sides also leave portraitOrder_ false, and a size without a row
// selects Custom.
void CIdentifyProject::ClassifyProjectPaper()
{
    const int32_t width = ParseSide(GetDlgItemText(kWidth), 0);
    const int32_t height = ParseSide(GetDlgItemText(kHeight), 1);
    portraitOrder_ = width < height;
    const int32_t shortSide = std::min(width, height), longSide = std::max(width, height);
    Paper = kCustomPaper;
    for (size_t i = 0; i < kProjectPapers.size(); ++i)
        if (NearSide(shortSide, kProjectPapers[i].shortSide) && NearSide(longSide, kProjectPapers[i].longSide)) {
            Paper = static_cast<int>(i);
            break;
        }
    GetDlgItemAs<CComboBox>(kPaper)->SetCurSel(Paper);
}

void CIdentifyProject::OnNameChange()
{
    if (!handlers_)
        return;
    const CString text = GetDlgItemText(kName);
    if (text != Name) {
        Name = CString(FileNamePart(text));
        const NameAndExtension parts = SplitFileExtension(Name);
        // A typed job extension is dropped before it is added again: "Cards.hvj" and "Cards" both
        // look for "Cards.hvj", while "Cards.v2" keeps its ending and looks for "Cards.v2.hvj".
        const CString tested = platform::EqualsNoCase(parts.extension, u"hvj") ? parts.name : Name;
        // The project's file is the name with the job file's extension.
        const auto path = ResolveResourcePath(*Document, tested + u".hvj", 1, false);
        // An existing file changes the hint and nothing more; OK still depends on UpdateOk alone.
        if (!tested.empty() && path && platform::IsExistingFile(*path)) {
            Hint = platform::FormatRuntime(platform::LoadString(15525), tested);
            SetDlgItemText(kHint, Hint);
            GotoDlgCtrl(GetDlgItem(kName));
        }
    }
    UpdateOk();
}

void CIdentifyProject::OnPaperChoice()
{
    if (!handlers_)
        return;
    Paper = GetDlgItemAs<CComboBox>(kPaper)->GetCurSel();
    // Custom, and an empty selection of -1, have no row, so the size in the boxes stays as it is.
    if (Paper < 0 || Paper >= static_cast<int>(kProjectPapers.size()))
        return;
    const ProjectPaperRow& row = kProjectPapers[static_cast<size_t>(Paper)];
    const bool handlers = handlers_;
    // Held off so that writing the two boxes one after the other does not come back as two user
    // edits.
    handlers_ = false;
    // The row's texts are written in the row's unit, so the unit list has to move with them.
    if (row.unit != Unit) {
        Unit = row.unit;
        GetDlgItemAs<CComboBox>(kUnit)->SetCurSel(Unit);
    }
    // Keeps the way round the boxes had: with 11" by 8.5" entered, choosing A4 writes 297 mm as
    // the width and 210 mm as the height.
    WidthText = CString(portraitOrder_ ? row.shortText : row.longText);
    HeightText = CString(portraitOrder_ ? row.longText : row.shortText);
    SetDlgItemText(kWidth, WidthText);
    SetDlgItemText(kHeight, HeightText);
    handlers_ = handlers;
    UpdateOk();
}

void CIdentifyProject::OnSizeChange(UINT id)
{
    if (!handlers_)
        return;
    const CString text = GetDlgItemText(id);
    CString& stored = id == kWidth ? WidthText : HeightText;
    // Text that IsNumericText refuses leaves the stored text and the size list alone, so a
    // half-typed entry does not reclassify the page.
    if (IsNumericText(text, false) && text != stored) {
        stored = text;
        ClassifyProjectPaper();
    }
    UpdateOk();
}

// The orientation follows the proportions; a side larger than the sheet of
// the document's settings is reported.
void CIdentifyProject::OnSizeKillFocus(UINT id)
{
    if (!handlers_)
        return;
    const int32_t width = ParseSide(GetDlgItemText(kWidth), 0);
    const int32_t height = ParseSide(GetDlgItemText(kHeight), 1);
    // Bit 0 is clear for landscape and set for portrait. Adding or taking 1 changes that bit
    // alone, so 2 becomes 3 and not 1. Equal sides keep the present orientation.
    if ((Orientation & 1) == 0 && width < height)
        ++Orientation;
    else if ((Orientation & 1) != 0 && height < width)
        --Orientation;
    CheckRadioButton(kLandscape, kPortrait, (Orientation & 1) ? kPortrait : kLandscape);
    const auto sheet = Paper_sizes(*Document, Document->PageSetup);
    if (!sheet)
        return;
    const int32_t longSide = std::max(sheet->width, sheet->height), shortSide = std::min(sheet->width, sheet->height);
    const bool widthEdit = id == kWidth;
    const bool landscape = (Orientation & 1) == 0;
    // The long side of the sheet limits the width in landscape and the height in portrait; the
    // short side limits the other box. On a Letter sheet, a 9" by 12" page is portrait, so its
    // width of 2700000 is held against 2550000 and reported. The entry itself is not changed.
    const int32_t limit = widthEdit == landscape ? longSide : shortSide;
    const int32_t value = widthEdit ? width : height;
    if (limit <= 0 || value <= limit)
        return;
    const int axis = widthEdit ? 0 : 1;
    const CString text = platform::FormatRuntime(
        platform::LoadString(widthEdit ? 17042 : 17052), FormatMeasurement(*Document, value, UnitCode(), axis, false, false),
        UnitNameText(static_cast<uint32_t>(Unit)), CString(u"maximum"),
        FormatMeasurement(*Document, limit, UnitCode(), axis, false, false));
    MessageBox(text, {}, MB_OK | MB_ICONEXCLAMATION);
}

void CIdentifyProject::OnUnit()
{
    if (!handlers_)
        return;
    // Both sides are parsed before Unit changes, since ParseSide reads them in the current unit.
    // 8.5 inches becomes 2550000 and is then written as about 215.9 mm; parsed afterwards, the 8.5
    // would count as millimetres.
    const int32_t width = ParseSide(GetDlgItemText(kWidth), 0);
    const int32_t height = ParseSide(GetDlgItemText(kHeight), 1);
    Unit = GetDlgItemAs<CComboBox>(kUnit)->GetCurSel();
    WidthText = FormatMeasurement(*Document, width, UnitCode(), 0, true, false);
    HeightText = FormatMeasurement(*Document, height, UnitCode(), 1, true, false);
    SetTextQuietly(kWidth, WidthText);
    SetTextQuietly(kHeight, HeightText);
}

void CIdentifyProject::OnOrientation()
{
    const int clicked = IsDlgButtonChecked(kPortrait) ? 1 : 0;
    // Clicking the button that is already chosen must not swap the sides, so the swap depends on a
    // real change of bit 0.
    if ((Orientation & 1) != clicked) {
        const CString width = GetDlgItemText(kWidth);
        WidthText = GetDlgItemText(kHeight);
        HeightText = width;
        SetTextQuietly(kWidth, WidthText);
        SetTextQuietly(kHeight, HeightText);
        // The quiet writes skip ClassifyProjectPaper, so the flag is turned here. The selected
        // size stays right, because matching ignores the order of the sides.
        portraitOrder_ = !portraitOrder_;
    }
    Orientation = clicked;
}
