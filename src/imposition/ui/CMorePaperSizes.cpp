/*
 * Lets the user set a page or paper size by name, by typed width and height, or by orientation,
 * and keeps the three in step. WidthText and HeightText are the accepted values; a typed text
 * replaces them through CompleteEdit, which then looks the size up in the table. Picking a name or
 * an orientation goes the other way and writes the texts. handlers_ marks whether control messages
 * come from the user, and portrait_ remembers which side is the longer.
 */
#include "imposition/ui/CMorePaperSizes.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "model/MeasurementTexts.h"
#include "core/NumberTexts.h"
#include "data/CVplJob.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using MP = CMorePaperSizes;
using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr UINT_PTR kPaperSizeTimers[2] = {20, 21};
// Inch sizes in the table use 300000 units to the inch (8.5 inches is 2550000), so this allows
// about 0.013 inch, or 0.34 mm, on each side.
constexpr int32_t kPaperSizeTolerance = 4000;

struct MorePaperSizeRow {
    const char16_t* text;
    int32_t shorter, longer;            // set by choosing the row
    int32_t knownShorter, knownLonger;  // recognised around
};

// A row's position is its index in the combo box, and "Custom" is added after the last row, so
// kCustomSize must equal the number of rows. The size a row sets must lie within the tolerance of
// the size it is recognised by: B5 differs by 2002 and 2827, both under 4000.
constexpr MorePaperSizeRow kMorePaperSizes[] = {
    {u"Letter (8.5x11)", 2550000, 3300000, 2550000, 3300000},
    {u"Legal (8.5x14)", 2550000, 4200000, 2550000, 4200000},
    {u"A3 (297x420mm)", 3507870, 4960625, 3508000, 4961000},
    {u"A4 (210x297mm)", 2480310, 3507870, 2480000, 3508000},
    {u"B4 (257x364mm)", 3035427, 4299207, 3035400, 4299207},
    {u"B5 (182x257mm)", 2149602, 3035427, 2147600, 3032600},
    {u"SRA3 (320x450mm)", 3779522, 5314955, 3780000, 5315000},
    {u"SRA4 (225x320mm)", 2657475, 3779522, 2657000, 3780000},
    {u"Tabloid (11x17)", 3300000, 5100000, 3300000, 5100000},
    {u"14x17", 4200000, 5100000, 4200000, 5100000},
    {u"17x17", 5100000, 5100000, 5100000, 5100000},
    {u"ArchA (9x12)", 2700000, 3600000, 2700000, 3600000},
    {u"ArchB (12x18)", 3600000, 5400000, 3600000, 5400000},
    {u"ArchC (18x24)", 5400000, 7200000, 5400000, 7200000},
    {u"SuperB (13x19)", 3900000, 5700000, 3900000, 5700000},
    {u"350x500mm", 4133853, 5905506, 4134000, 5906000},
    {u"Oficio (216x330mm)", 2550000, 3900000, 2550000, 3900000},
    {u"Envelope 6 1/4", 1050000, 1800000, 1050000, 1800000},
    {u"Envelope 6 3/4", 1088100, 1950000, 1088000, 1950000},
    {u"Envelope 7 3/4", 1163100, 2250000, 1163000, 2250000},
    {u"Envelope 8 5/8", 1088100, 2588100, 1088000, 2588000},
    {u"Envelope #9", 1163100, 2663100, 1163000, 2663000},
    {u"Envelope #10", 1238100, 2850000, 1238000, 2850000},
    {u"Envelope #11", 1350000, 3113100, 1350000, 3113000},
    {u"Envelope #12", 1425000, 3300000, 1425000, 3300000},
    {u"Envelope #14", 1500000, 3450000, 1500000, 3450000},
    {u"Envelope #16", 1800000, 3600000, 1800000, 3600000},
};

// The four radio buttons must stay in this order with consecutive ids, because Orientation is
// their offset from kLandscape. Bit 0 of that offset means portrait: 1 and 3 are upright, 0 and 2
// are not.
platform::DialogTemplate MorePaperSizesTemplate()
{
    return {MP::IDD, u"Page Size", {0, 0, 260, 170}, {
        {ControlKind::ComboBox, MP::kSize, u"", {7, 7, 170, 120}, ctl::DropList},
        {ControlKind::Static, 0, u"Width:", {7, 27, 50, 37}},
        {ControlKind::Edit, MP::kWidth, u"", {55, 25, 110, 37}},
        {ControlKind::Spin, MP::kWidthSpin, u"", {110, 25, 120, 37}},
        {ControlKind::Static, 0, u"Height:", {7, 45, 50, 55}},
        {ControlKind::Edit, MP::kHeight, u"", {55, 43, 110, 55}},
        {ControlKind::Spin, MP::kHeightSpin, u"", {110, 43, 120, 55}},
        {ControlKind::Static, MP::kBleedLabel, u"Bleed:", {130, 27, 170, 37}},
        {ControlKind::Edit, MP::kBleed, u"", {172, 25, 220, 37}, ctl::ReadOnly},
        {ControlKind::CheckBox, MP::kShowCutSize, u"Show Cut Size", {130, 45, 220, 55}},
        {ControlKind::RadioButton, MP::kLandscape, u"Landscape", {7, 70, 62, 110}, ctl::Group},
        {ControlKind::RadioButton, MP::kPortrait, u"Portrait", {67, 70, 122, 110}},
        {ControlKind::RadioButton, MP::kInverseLandscape, u"Inverse Landscape", {127, 70, 182, 110}},
        {ControlKind::RadioButton, MP::kInversePortrait, u"Inverse Portrait", {187, 70, 242, 110}},
        {ControlKind::PushButton, IDOK, u"OK", {140, 145, 190, 159}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {200, 145, 250, 159}},
    }};
}

}  // namespace

CMorePaperSizes::CMorePaperSizes(OrvexDoc_struct& doc, CWnd* parent)
    : CDialog(MorePaperSizesTemplate(), parent), doc_(&doc)
{
}

const MessageMap& CMorePaperSizes::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<MP>(CDialog::ClassMessageMap())
        .Control(kSize, CBN_SELCHANGE, &MP::OnSizeChoice)
        .Control(kLandscape, BN_CLICKED, &MP::OnOrientation)
        .Control(kPortrait, BN_CLICKED, &MP::OnOrientation)
        .Control(kInverseLandscape, BN_CLICKED, &MP::OnOrientation)
        .Control(kInversePortrait, BN_CLICKED, &MP::OnOrientation)
        .Control(kShowCutSize, BN_CLICKED, &MP::OnShowCutSize)
        .Control(kWidth, EN_CHANGE, &MP::OnWidthChange)
        .Control(kHeight, EN_CHANGE, &MP::OnHeightChange)
        .Control(kWidth, EN_KILLFOCUS, &MP::OnWidthKillFocus)
        .Control(kHeight, EN_KILLFOCUS, &MP::OnHeightKillFocus);
    return map;
}

void CMorePaperSizes::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kSize, SizeChoice);
    DDX_Text(pDX, kWidth, WidthText);
    DDX_Text(pDX, kHeight, HeightText);
    DDX_Text(pDX, kBleed, BleedText);
    DDX_Check(pDX, kShowCutSize, ShowCutSize);
    DDX_Radio(pDX, kLandscape, Orientation);
}

bool CMorePaperSizes::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* sizes = GetDlgItemAs<CComboBox>(kSize);
    sizes->ResetContent();
    for (const MorePaperSizeRow& row : kMorePaperSizes)
        sizes->AddString(row.text);
    sizes->AddString(u"Custom");
    if (PaperSizeMode) {
        SetWindowText(platform::LoadString(25927));
        for (const UINT id : {kBleedLabel, kBleed, kShowCutSize})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    // Selects the name for the starting size and sets portrait_, leaving the caller's Orientation
    // alone. It needs the filled combo box, and handlers_ is turned on just after it so that
    // start-up does not count as an edit.
    RecogniseSize(false);
    handlers_ = true;
    return true;
}

// Unit 1 gets the millimetre flag added; other units pass through as they are.
uint32_t CMorePaperSizes::FormatUnit() const
{
    return Unit == 1 ? (1 | kUnitMillimetreFlag) : Unit;
}

int32_t CMorePaperSizes::Parse(const CString& text, int axis) const
{
    // In paper-size mode the job's sheet record stands in for the form's
    // while the text is read.
    CVplJob* job = PaperSizeMode ? doc_->Job : nullptr;
    // The method is const but alters the document for a moment. The two swaps must stay paired: a
    // return between them would leave the job's record in the document's place.
    if (job)
        std::swap(doc_->PageSetup, job->pageSetup);
    const int32_t value = ParseMeasurement(*doc_, text, FormatUnit(), 0, axis);
    if (job)
        std::swap(doc_->PageSetup, job->pageSetup);
    return value;
}

// Writing a text raises a change message like typing does. With handlers_ off StartEdit returns at
// once, so the dialog's own text does not start a timed edit.
void CMorePaperSizes::SetTextQuietly(UINT id, const CString& text)
{
    const bool was = handlers_;
    handlers_ = false;
    SetDlgItemText(id, text);
    handlers_ = was;
}

void CMorePaperSizes::RecogniseSize(bool afterEdit)
{
    const int32_t width = Parse(WidthText, 0);
    const int32_t height = Parse(HeightText, 1);
    const int32_t shorter = std::min(width, height), longer = std::max(width, height);
    // A square such as 17x17 counts as landscape.
    const bool portrait = width < height;
    if (afterEdit && portrait != portrait_) {
        // Flipping bit 0 keeps the inverse half of the choice: 0 becomes 1 and 2 becomes 3.
        // Changing 3300000 x 2550000 to 3300000 x 4200000, for example, turns Landscape into
        // Portrait.
        Orientation ^= 1;
        CheckRadioButton(kLandscape, kInversePortrait, kLandscape + static_cast<UINT>(Orientation));
    }
    portrait_ = portrait;
    SizeChoice = kCustomSize;
    // The sides are compared as shorter and longer, so Letter is found either way round. The first
    // matching row wins, and with no match the choice stays Custom.
    for (int i = 0; i < kCustomSize; ++i) {
        const MorePaperSizeRow& row = kMorePaperSizes[i];
        if (std::abs(row.knownShorter - shorter) <= kPaperSizeTolerance
            && std::abs(row.knownLonger - longer) <= kPaperSizeTolerance) {
            SizeChoice = i;
            break;
        }
    }
    const bool was = handlers_;
    handlers_ = false;
    GetDlgItemAs<CComboBox>(kSize)->SetCurSel(SizeChoice);
    // Puts back the earlier value rather than true, because OnInitDialog calls this while the
    // handlers must still be off.
    handlers_ = was;
}

void CMorePaperSizes::OnSizeChoice()
{
    const int index = GetDlgItemAs<CComboBox>(kSize)->GetCurSel();
    if (!handlers_ || index < 0)
        return;
    SizeChoice = index;
    // Custom has no size of its own, so the present texts stay.
    if (index >= kCustomSize)
        return;
    const MorePaperSizeRow& row = kMorePaperSizes[index];
    // The chosen size keeps the present direction: Letter gives 2550000 wide by 3300000 high in
    // portrait, and the reverse in landscape.
    WidthText = FormatMeasurement(*doc_, portrait_ ? row.shorter : row.longer, FormatUnit(), 0, false, false);
    HeightText = FormatMeasurement(*doc_, portrait_ ? row.longer : row.shorter, FormatUnit(), 1, false, false);
    SetTextQuietly(kWidth, WidthText);
    SetTextQuietly(kHeight, HeightText);
    Modified = true;
}

void CMorePaperSizes::OnOrientation()
{
    if (!handlers_)
        return;
    int chosen = Orientation;
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(kLandscape + static_cast<UINT>(i)))
            chosen = i;
    // The sides trade places only between upright and sideways. Going from 0 to 1 swaps them,
    // while 0 to 2 just turns the page round and leaves the size as it is.
    if ((chosen & 1) != (Orientation & 1)) {
        std::swap(WidthText, HeightText);
        SetTextQuietly(kWidth, WidthText);
        SetTextQuietly(kHeight, HeightText);
        portrait_ = !portrait_;
    }
    Orientation = chosen;
    Modified = true;
}

void CMorePaperSizes::OnShowCutSize()
{
    int32_t width = Parse(WidthText, 0);
    int32_t height = Parse(HeightText, 1);
    // The bleed lies on both sides, hence twice its value. With a page 2550000 wide and a bleed of
    // 37500, checking the box shows 2475000 and clearing it adds the 75000 back.
    const int32_t cut = 2 * Parse(BleedText, 0);
    ShowCutSize = IsDlgButtonChecked(kShowCutSize);
    const int32_t change = ShowCutSize ? -cut : cut;
    width += change;
    height += change;
    WidthText = FormatMeasurement(*doc_, width, FormatUnit(), 0, false, false);
    HeightText = FormatMeasurement(*doc_, height, FormatUnit(), 1, false, false);
    SetTextQuietly(kWidth, WidthText);
    SetTextQuietly(kHeight, HeightText);
}

void CMorePaperSizes::StartEdit(int axis)
{
    if (!handlers_)
        return;
    pending_[axis] = true;
    // Setting a running timer again restarts it, so the three seconds count from the last change.
    // Width and height have their own timers, and an edit of one does not delay the other.
    SetTimer(kPaperSizeTimers[axis], 3000);
}

void CMorePaperSizes::OnTimer(UINT_PTR id)
{
    for (int axis = 0; axis < 2; ++axis) {
        if (id == kPaperSizeTimers[axis]) {
            CompleteEdit(axis);
            return;
        }
    }
    CDialog::OnTimer(id);
}

// Takes a typed text over once; the pending flag is cleared first, so further calls for the same
// edit do nothing.
void CMorePaperSizes::CompleteEdit(int axis)
{
    if (!pending_[axis])
        return;
    pending_[axis] = false;
    // A timer set this way repeats until it is killed.
    KillTimer(kPaperSizeTimers[axis]);
    CString& stored = axis == 0 ? WidthText : HeightText;
    const CString text = GetDlgItemText(axis == 0 ? kWidth : kHeight);
    // A text that is not a number leaves the last accepted one in place. An equal text, as when a
    // size was picked while the edit was pending, changes nothing.
    if (!IsNumericText(text, false) || text == stored)
        return;
    // Must be stored before RecogniseSize, which parses WidthText and HeightText and not the edit
    // boxes.
    stored = text;
    RecogniseSize(true);
    Modified = true;
}

void CMorePaperSizes::OnOK()
{
    // Closing within three seconds of the last keystroke would otherwise leave that edit out of
    // the texts, the orientation and Modified.
    CompleteEdit(0);
    CompleteEdit(1);
    CDialog::OnOK();
}

void CMorePaperSizes::OnCancel()
{
    // Pending edits are finished here too, so the members also hold the last typed numbers after
    // Cancel.
    CompleteEdit(0);
    CompleteEdit(1);
    CDialog::OnCancel();
}
