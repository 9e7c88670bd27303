/*
 * Runs the dialog that edits how copies of a page are laid out on a sheet. The caller's texts
 * become one working layout, layout_, at opening; typed or chosen values are then checked against
 * it, usually refitted to the sheet, and shown again from it. Eleven edits are committed late, on
 * leaving the box, after a pause in typing or on OK, while lists, checks and the two counts act at
 * once. Handlers stay off while the dialog fills its own controls. The job gets the full result on
 * Apply or OK, and Cancel puts back the snapshots taken at opening.
 */
#include "imposition/ui/CMultiUpSettings.h"

#include <algorithm>

#include "app/TemplateNameValue.h"
#include "job/ImportTemplateStructure.h"
#include "model/MeasurementTexts.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/PaperSizeTexts.h"
#include "model/PaperSizes.h"
#include "core/LocaleSwitches.h"
#include "imposition/CutterTemplateNames.h"
#include "imposition/MultiUpFitMessages.h"
#include "imposition/MultiUpLayoutRules.h"
#include "imposition/MultiUpPaperList.h"
#include "imposition/MultiUpRecordRules.h"
#include "imposition/MultiUpVoruVodRefit.h"
#include "platform/text/Format.h"
#include "platform/text/FormatArg.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "units/value_unit.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using M = CMultiUpSettings;

// Controls with this style start disabled. They are the same twelve as in kMultiUpGeometryIds, so
// a control that gets the style must also be listed there, or EnableGeometry leaves it disabled.
constexpr uint32_t kShownOnly = ctl::Disabled;

const platform::DialogTemplate& MultiUpSettingsTemplate()
{
    // Built once, on the first call, and shared by later dialogs. Cancel starts as the default
    // button; MarkChanged hands that role to OK after the first change. The Group style on a radio
    // button begins a new set, so the page size choice and the corner choice do not clear each
    // other.
    static const platform::DialogTemplate kMultiUpSettingsTemplate{M::IDD, u"Multiple Up Settings", {0, 0, 430, 416}, {
        {ControlKind::GroupBox, 0, u"Physical Paper Size", {7, 7, 140, 96}},
        {ControlKind::Static, 0, u"Size:", {14, 20, 44, 30}},
        {ControlKind::ComboBox, M::kSize, u"", {46, 18, 134, 32}, ctl::DropList | kShownOnly},
        {ControlKind::Static, 0, u"Width:", {14, 38, 44, 48}},
        {ControlKind::Edit, M::kSheetWidth, u"", {46, 36, 100, 50}, kShownOnly},
        {ControlKind::Static, 0, u"Height:", {14, 56, 44, 66}},
        {ControlKind::Edit, M::kSheetHeight, u"", {46, 54, 100, 68}, kShownOnly},
        {ControlKind::ComboBox, M::kOrientation, u"", {46, 72, 134, 86}, ctl::DropList | kShownOnly,
         {u"Landscape", u"Portrait", u"Inverse Landscape", u"Inverse Portrait"}},
        {ControlKind::GroupBox, 0, u"Page Size", {147, 7, 280, 150}},
        {ControlKind::RadioButton, M::kVirtualPageSize, u"Virtual Page Size", {154, 18, 274, 28}, ctl::Group},
        {ControlKind::RadioButton, M::kCutPageSize, u"Cut Page Size", {154, 30, 274, 40}},
        {ControlKind::Static, 0, u"Width:", {154, 46, 190, 56}},
        {ControlKind::Edit, M::kPageWidth, u"", {192, 44, 246, 58}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Height:", {154, 62, 190, 72}},
        {ControlKind::Edit, M::kPageHeight, u"", {192, 60, 246, 74}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Horizontal Pitch:", {154, 78, 210, 88}},
        {ControlKind::Edit, M::kPitchH, u"", {212, 76, 274, 90}, kShownOnly},
        {ControlKind::Static, 0, u"Vertical Pitch:", {154, 94, 210, 104}},
        {ControlKind::Edit, M::kPitchV, u"", {212, 92, 274, 106}, kShownOnly},
        {ControlKind::CheckBox, M::kLongEdgeFeed, u"Long Edge Feed", {154, 110, 274, 120}, ctl::Hidden},
        {ControlKind::CheckBox, M::kBleed, u"Bleed", {154, 126, 200, 136}},
        {ControlKind::Edit, M::kBleedValue, u"", {202, 124, 256, 138}},
        {ControlKind::GroupBox, 0, u"Margins to Cut Edges", {287, 7, 423, 118}},
        {ControlKind::Static, 0, u"Top:", {294, 20, 330, 30}},
        {ControlKind::Edit, M::kTop, u"", {332, 18, 386, 32}, kShownOnly},
        {ControlKind::Static, 0, u"Left:", {294, 36, 330, 46}},
        {ControlKind::Edit, M::kLeft, u"", {332, 34, 386, 48}, kShownOnly},
        {ControlKind::Static, 0, u"Right:", {294, 52, 330, 62}},
        {ControlKind::Edit, M::kRight, u"", {332, 50, 386, 64}, kShownOnly},
        {ControlKind::Static, 0, u"Bottom:", {294, 68, 330, 78}},
        {ControlKind::Edit, M::kBottom, u"", {332, 66, 386, 80}, kShownOnly},
        {ControlKind::Static, 0, u"Minimum Margin:", {294, 88, 360, 98}},
        {ControlKind::Edit, M::kMinimumMargin, u"", {362, 86, 416, 100}},
        {ControlKind::GroupBox, 0, u"Multi-Up", {7, 156, 140, 226}},
        {ControlKind::Static, 0, u"Rows:", {14, 170, 50, 180}},
        {ControlKind::Edit, M::kRows, u"", {52, 168, 90, 182}, kShownOnly},
        {ControlKind::CheckBox, M::kReverse, u"Reverse Direction", {96, 170, 136, 180}, ctl::Hidden},
        {ControlKind::Static, 0, u"Columns:", {14, 188, 50, 198}},
        {ControlKind::Edit, M::kColumns, u"", {52, 186, 90, 200}, kShownOnly},
        {ControlKind::ComboBox, M::kDirection, u"", {52, 206, 110, 220}, ctl::DropList, {u"Row", u"Column"}},
        {ControlKind::GroupBox, 0, u"Imposition", {147, 156, 423, 300}},
        {ControlKind::Static, 0, u"Method:", {154, 170, 184, 180}},
        {ControlKind::ComboBox, M::kMethod, u"", {186, 168, 240, 182}, ctl::DropList, {u"Page", u"Line", u"Stack"}},
        {ControlKind::Static, 0, u"Stack Size:", {246, 170, 284, 180}},
        {ControlKind::Edit, M::kStackSize, u"", {286, 168, 316, 182}},
        {ControlKind::RadioButton, M::kCornerTopLeft, u"Top Left", {154, 190, 214, 200}, ctl::Group},
        {ControlKind::RadioButton, M::kCornerTopRight, u"Top Right", {154, 202, 214, 212}},
        {ControlKind::RadioButton, M::kCornerBottomRight, u"Bottom Right", {154, 214, 214, 224}},
        {ControlKind::RadioButton, M::kCornerBottomLeft, u"Bottom Left", {154, 226, 214, 236}},
        {ControlKind::Static, 2863, u"", {154, 242, 174, 254}},
        {ControlKind::Static, 2864, u"", {176, 242, 196, 254}},
        {ControlKind::Static, 2865, u"", {204, 242, 224, 254}},
        {ControlKind::Static, 2866, u"", {226, 242, 246, 254}},
        {ControlKind::Static, 2867, u"", {154, 256, 174, 268}},
        {ControlKind::Static, 2868, u"", {176, 256, 196, 268}},
        {ControlKind::Static, 2869, u"", {204, 256, 224, 268}},
        {ControlKind::Static, 2870, u"", {226, 256, 246, 268}},
        {ControlKind::Static, 2871, u"", {154, 270, 174, 282}},
        {ControlKind::Static, 2872, u"", {176, 270, 196, 282}},
        {ControlKind::Static, 2873, u"", {204, 270, 224, 282}},
        {ControlKind::Static, 2874, u"", {226, 270, 246, 282}},
        {ControlKind::Static, M::kMethodText, u"", {154, 284, 416, 298}},
        // A row of its own: the same-record caption is long.
        {ControlKind::GroupBox, 0, u"Data Settings", {7, 306, 423, 336}},
        {ControlKind::CheckBox, M::kSameRecord, u"Same data record on front and back sides", {14, 318, 200, 328}},
        {ControlKind::Static, 0, u"Data Repeat:", {206, 318, 250, 328}},
        {ControlKind::Edit, M::kDataRepeat, u"", {252, 316, 282, 330}},
        {ControlKind::Static, 0, u"times", {284, 318, 310, 328}},
        {ControlKind::ComboBox, M::kRepeatType, u"", {316, 316, 394, 330}, ctl::DropList, {u"Grouped", u"Sequential"}},
        {ControlKind::GroupBox, 0, u"Background Images/Forms", {7, 342, 423, 372}},
        {ControlKind::ComboBox, M::kSide, u"", {14, 354, 80, 368}, ctl::DropList, {u"Front side:", u"Back side:"}},
        {ControlKind::ComboBox, M::kBackground, u"", {82, 354, 396, 368}, ctl::DropDown},
        {ControlKind::PushButton, M::kBrowseBackground, u"...", {398, 354, 416, 368}},
        {ControlKind::Static, M::kNote, u"", {7, 376, 423, 392}, ctl::Hidden},
        {ControlKind::ComboBox, M::kUnit, u"", {246, 376, 300, 390}, ctl::DropList | ctl::Hidden,
         {u"Inches", u"Millimeters", u"Dots"}},
        {ControlKind::CheckBox, M::kShowPreview, u"Show Preview", {7, 398, 100, 408}},
        {ControlKind::PushButton, M::kApply, u"Apply", {300, 396, 338, 410}, ctl::Disabled},
        {ControlKind::PushButton, IDOK, u"OK", {342, 396, 380, 410}},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {384, 396, 422, 410}, ctl::DefaultButton},
    }};
    return kMultiUpSettingsTemplate;
}

// The position in this array is the value of Corner: 0 top left, 1 top right, 2 bottom right, 3
// bottom left, clockwise. OnInitDialog checks the button by that index and OnCorner stores it, so
// the order cannot change without changing what Corner means in the job.
constexpr UINT kCornerIds[] = {M::kCornerTopLeft, M::kCornerTopRight, M::kCornerBottomRight, M::kCornerBottomLeft};

// The sheet, margin, count and pitch controls: the user sets the layout
// with them (the opened dialog enables them).
constexpr UINT kMultiUpGeometryIds[] = {M::kSize, M::kOrientation, M::kSheetWidth, M::kSheetHeight, M::kLeft,
                                         M::kRight, M::kTop, M::kBottom, M::kPitchH, M::kPitchV, M::kRows,
                                         M::kColumns};

// Formats a numbered message with arguments of mixed types by wrapping each in a FormatArg.
// Without arguments the list is an empty array, so plain messages take the same path.
template <class... Args>
CString MultiUpMessage(uint32_t id, const Args&... args)
{
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    return FormatMessageText(id, list);
}

constexpr uint32_t kCountDoesNotFitText = 15597;

// Negative text such as "-3" counts as 0. Zero is kept rather than raised to 1 because
// OnInitDialog takes a zero count as unset and asks whether to fit the counts.
int32_t MultiUpCount(const CString& text)
{
    return std::max(0, TextToInt(text));
}

}  // namespace

// The starting texts use the decimal character of the locale, as they go through the same parsing
// as typed text. ReadLayout reads the members when the dialog opens, so a caller sets its own
// values before that.
CMultiUpSettings::CMultiUpSettings(CWnd* parent) : CDialog(MultiUpSettingsTemplate(), parent)
{
    const bool point = DecimalCharacter() == u'.';
    BleedText = point ? u"0.125" : u"0,125";
    MinimumMarginText = point ? u"0.0" : u"0,0";
}

// Each row ties an edit to its timer, its commit method and whether typing in it enables Apply.
// The row index is also the slot in pending_ and committedTexts_, and the commit methods use fixed
// slots: margins 0 to 3 in the order left, right, top, bottom, pitches 4 and 5, sheet sides 6 and
// 7, bleed 8, minimum margin 9. Moving a row without changing those numbers would compare an edit
// with another edit's text.
const std::array<CMultiUpSettings::PendingEdit, 11>& CMultiUpSettings::PendingEdits()
{
    static const std::array<PendingEdit, 11> edits = {{
        {kLeft, 20, &M::CommitLeft, true},
        {kRight, 21, &M::CommitRight, true},
        {kTop, 22, &M::CommitTop, true},
        {kBottom, 23, &M::CommitBottom, true},
        {kPitchH, 24, &M::CommitPitchH, true},
        {kPitchV, 25, &M::CommitPitchV, true},
        {kSheetWidth, 26, &M::CommitSheetWidth, true},
        {kSheetHeight, 27, &M::CommitSheetHeight, true},
        {kBleedValue, 28, &M::CommitBleed, true},
        {kMinimumMargin, 29, &M::CommitMinimumMargin, false},
        {kStackSize, 30, &M::CommitStackSize, false},
    }};
    return edits;
}

// The map is built on first use and chained to the map of CDialog, so messages not listed here
// still reach the base class.
const MessageMap& CMultiUpSettings::ClassMessageMap()
{
    static const MessageMap map = [] {
        MessageMapOf<M> m(CDialog::ClassMessageMap());
        // A range of one id is used so that the handler receives the id. One pair of handlers then
        // serves all the rows and finds its row by that id.
        for (const PendingEdit& e : PendingEdits()) {
            m.ControlRange(e.control, e.control, EN_CHANGE, &M::OnEditChange);
            m.ControlRange(e.control, e.control, EN_KILLFOCUS, &M::OnKillFocus);
        }
        m.Control(kRows, EN_CHANGE, &M::OnCountChange)
            .Control(kColumns, EN_CHANGE, &M::OnCountChange)
            .Control(kDataRepeat, EN_CHANGE, &M::OnDataRepeatChange)
            .Control(kBleed, BN_CLICKED, &M::OnBleedCheck)
            .Control(kSize, CBN_SELCHANGE, &M::OnSize)
            .Control(kOrientation, CBN_SELCHANGE, &M::OnOrientation)
            .Control(kDirection, CBN_SELCHANGE, &M::OnDirection)
            .Control(kMethod, CBN_SELCHANGE, &M::OnMethod)
            .Control(kRepeatType, CBN_SELCHANGE, &M::OnRepeatType)
            .Control(kSide, CBN_SELCHANGE, &M::OnSide)
            .Control(kBackground, CBN_SELCHANGE, &M::OnBackgroundChoice)
            .Control(kBackground, CBN_EDITCHANGE, &M::OnBackgroundChoice)
            .Control(kBrowseBackground, BN_CLICKED, &M::OnBrowseBackground)
            .Control(kSameRecord, BN_CLICKED, &M::OnSameRecord)
            .Control(kReverse, BN_CLICKED, &M::OnReverse)
            .Control(kVirtualPageSize, BN_CLICKED, &M::OnPageSizeChoice)
            .Control(kCutPageSize, BN_CLICKED, &M::OnPageSizeChoice)
            .Control(kShowPreview, BN_CLICKED, &M::OnShowPreview)
            .Command(kApply, &M::OnApply);
        for (const UINT id : kCornerIds)
            m.Control(id, BN_CLICKED, &M::OnCorner);
        return MessageMap(m);
    }();
    return map;
}

// Moves values between controls and members in both directions. The stack size and the corner are
// not exchanged here; CommitStackSize and OnCorner keep those members up to date.
void CMultiUpSettings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kRows, RowsText);
    DDX_Text(pDX, kColumns, ColumnsText);
    DDX_Text(pDX, kLeft, LeftText);
    DDX_Text(pDX, kRight, RightText);
    DDX_Text(pDX, kTop, TopText);
    DDX_Text(pDX, kBottom, BottomText);
    DDX_Text(pDX, kMinimumMargin, MinimumMarginText);
    DDX_Text(pDX, kSheetWidth, SheetWidthText);
    DDX_Text(pDX, kSheetHeight, SheetHeightText);
    DDX_Text(pDX, kPitchH, PitchHText);
    DDX_Text(pDX, kPitchV, PitchVText);
    DDX_Text(pDX, kPageWidth, PageWidthText);
    DDX_Text(pDX, kPageHeight, PageHeightText);
    DDX_Text(pDX, kBleedValue, BleedText);
    DDX_Text(pDX, kDataRepeat, DataRepeatText);
    DDX_Check(pDX, kBleed, BleedOn);
    DDX_Check(pDX, kSameRecord, SameRecord);
    DDX_Check(pDX, kReverse, Reverse);
    DDX_Check(pDX, kShowPreview, ShowPreview);
    DDX_Check(pDX, kLongEdgeFeed, LongEdgeFeed);
    // The list has two rows, but Direction can also be kDirectionCustom, which has no row. A
    // clamped copy is exchanged and is written back only when Direction is not custom, so a custom
    // order survives a transfer in which the user chose nothing.
    int direction = std::min(Direction, 1);
    DDX_CBIndex(pDX, kDirection, direction);
    if (Direction != kDirectionCustom)
        Direction = direction;
    DDX_CBIndex(pDX, kMethod, Method);
    DDX_CBIndex(pDX, kRepeatType, RepeatType);
    DDX_CBIndex(pDX, kOrientation, Orientation);
    DDX_CBIndex(pDX, kSide, Side);
    // One box serves two names, so the target depends on Side. Side is exchanged just before this
    // line; when reading from the controls, the text therefore goes to the side the list shows.
    DDX_Text(pDX, kBackground, Side == 0 ? FrontName : BackName);
}

// ---- texts and numbers ----------------------------------------------------

CString CMultiUpSettings::Measure(int32_t value, int axis) const
{
    // Axis 0 is horizontal and 1 is vertical, here and in the parsing calls. The value is shown in
    // the dialog's current Unit.
    return FormatMeasurement(*Document, value, Unit, axis, false, false);
}

// Gives three outcomes that callers tell apart: empty text is 0, text that is not a number is
// nullopt, and the rest is the parsed measure. The method reports nothing itself, so a commit
// method can put the old text back together with its message.
std::optional<int32_t> CMultiUpSettings::ParseText(UINT id, int axis, int kind) const
{
    const CString text = GetDlgItemText(id);
    if (text.empty())
        return 0;
    if (!IsNumericText(text, false))
        return std::nullopt;
    return ParseMeasurement(*Document, text, Unit, kind, axis);
}

// The way the dialog writes its own text into a control. Setting the text of an edit raises a
// change notification, which with handlers on would look like typing and start a pending commit.
void CMultiUpSettings::SetText(UINT id, const CString& text)
{
    // The former state is put back rather than plain true. During OnInitDialog the handlers are
    // off, and a call from there must not switch them on early.
    const bool active = handlersActive_;
    handlersActive_ = false;
    SetDlgItemText(id, text);
    handlersActive_ = active;
    // The text written becomes the committed text for its slot, so leaving the box afterwards
    // finds no difference and commits nothing. Ids outside the table match no row.
    for (size_t i = 0; i < PendingEdits().size(); ++i)
        if (PendingEdits()[i].control == id)
            committedTexts_[i] = text;
}

void CMultiUpSettings::ShowPageTexts()
{
    const bool cut = IsDlgButtonChecked(kCutPageSize) != 0;
    // The cut page is the virtual page without the bleed on both of its sides. With a virtual
    // width of 6250 units and a bleed of 125, less is 250 and the cut width shown is 6000.
    const int32_t less = cut ? 2 * layout_.bleed : 0;
    SetText(kPageWidth, Measure(layout_.virtualWidth - less, 0));
    SetText(kPageHeight, Measure(layout_.virtualHeight - less, 1));
}

// Rewrites the boxes that mirror layout_, so it must follow the change to layout_. The bleed and
// the minimum margin are not among them; the methods that change those values write their boxes
// themselves.
void CMultiUpSettings::ShowLayout()
{
    SetText(kRows, platform::Format(u"%d", layout_.rows));
    SetText(kColumns, platform::Format(u"%d", layout_.columns));
    SetText(kLeft, Measure(layout_.marginLeft, 0));
    SetText(kRight, Measure(layout_.marginRight, 0));
    SetText(kTop, Measure(layout_.marginTop, 1));
    SetText(kBottom, Measure(layout_.marginBottom, 1));
    SetText(kPitchH, Measure(layout_.pitchX, 0));
    SetText(kPitchV, Measure(layout_.pitchY, 1));
    SetText(kSheetWidth, Measure(layout_.sheetWidth, 0));
    SetText(kSheetHeight, Measure(layout_.sheetHeight, 1));
    ShowPageTexts();
}

// The texts the layout does not hold are read in the old unit and shown in
// the new one; ShowLayout then writes the others.
void CMultiUpSettings::FollowPaperUnit(int code)
{
    if (!UnitFollowsPaper)
        return;
    // Metric papers take the millimetre unit with its flag, other papers unit 0. The comparison
    // below uses the full value with the flag, and equal units leave the texts untouched.
    const uint32_t unit = IsMetricPaperCode(code) ? (1u | kUnitMillimetreFlag) : 0u;
    if (unit == Unit)
        return;
    const std::optional<int32_t> bleed = ParseText(kBleedValue, 0, 2);
    const std::optional<int32_t> minimum = ParseText(kMinimumMargin, 0, 29);
    // Both texts must have been read before this point. Read after it, a bleed typed as "0.125"
    // inches would be taken as 0.125 millimetres. A text that is not a number has no value to
    // convert and stays as typed.
    Unit = unit;
    if (bleed)
        SetText(kBleedValue, Measure(*bleed, 0));
    if (minimum)
        SetText(kMinimumMargin, Measure(*minimum, 0));
}

// The layout from the texts the caller set.
void CMultiUpSettings::ReadLayout()
{
    const auto parse = [&](const CString& text, int axis, int kind) {
        return text.empty() ? 0 : ParseMeasurement(*Document, text, Unit, kind, axis);
    };
    // Counts of 0 pass through here on purpose. They mark a job whose counts are unset, and
    // OnInitDialog raises them to 1 only after it has asked about them.
    layout_.rows = MultiUpCount(RowsText);
    layout_.columns = MultiUpCount(ColumnsText);
    layout_.sheetWidth = parse(SheetWidthText, 0, 30);
    layout_.sheetHeight = parse(SheetHeightText, 1, 30);
    // The page size comes from the numeric members rather than from the page boxes, which can show
    // the cut size instead of the virtual size.
    layout_.virtualWidth = VirtualWidth;
    layout_.virtualHeight = VirtualHeight;
    // With bleed off the layout holds 0 whatever the box says. The box text is then just a
    // proposal that takes effect when the check is set.
    layout_.bleed = BleedOn ? parse(BleedText, 0, 2) : 0;
    layout_.pitchX = parse(PitchHText, 0, 27);
    layout_.pitchY = parse(PitchVText, 1, 27);
    layout_.marginLeft = parse(LeftText, 0, 29);
    layout_.marginRight = parse(RightText, 0, 29);
    layout_.marginTop = parse(TopText, 1, 29);
    layout_.marginBottom = parse(BottomText, 1, 29);
    layout_.minimumMargin = parse(MinimumMarginText, 0, 29);
    // The mask keeps the value within 0 to 3. Bit 0 is set for the two portrait orientations, 1
    // and 3, and much of the code below tests that bit alone.
    layout_.orientation = static_cast<uint32_t>(Orientation & 3);
}

// Collected anew at each call, since the answer changes while the dialog is open: RunFit can set
// the converted flag, after which fitAllowed is true for a job that started with a preset layout.
// A missing Job gives template type 0 and no crop marks.
MultiUpJobKind CMultiUpSettings::JobKind() const
{
    MultiUpJobKind kind;
    kind.voruVod = VoruVod;
    kind.templateType = Job ? Job->templateType : 0;
    kind.fitAllowed = NoConversionNeeded || Model.flags.converted;
    kind.cropMarks = Job && Job->cropMarks;
    kind.limits = Limits();
    return kind;
}

VoruVodSizeLimits CMultiUpSettings::Limits() const
{
    return GetVoruVodSizeLimits(CutterModel, false, LongSheet);
}

// An empty value selects the message without an argument, so a caller with a message that takes
// one must pass text that is not empty. The result is the button pressed.
int CMultiUpSettings::Ask(uint32_t id, UINT style, const CString& value)
{
    const CString text = value.empty() ? MultiUpMessage(id) : MultiUpMessage(id, value);
    return MessageBox(text, CString(), style);
}

void CMultiUpSettings::Tell(uint32_t id, UINT style, const CString& text)
{
    (void)id;
    MessageBox(text, CString(), style | MB_OK);
}

// Explains a refused count and names the largest count that fits. If both counts differ between
// the two layouts, the rows are the ones reported.
void CMultiUpSettings::TellCountDoesNotFit(const MultiUpLayout& refused, const MultiUpLayout& kept)
{
    const bool rows = refused.rows != kept.rows;
    const int32_t cut = rows ? refused.CutHeight() : refused.CutWidth();
    // A pitch of zero or less is replaced by the cut size, which means ups that touch.
    const int32_t pitch = (rows ? refused.pitchY : refused.pitchX) > 0 ? (rows ? refused.pitchY : refused.pitchX) : cut;
    const int32_t room = (rows ? refused.sheetHeight : refused.sheetWidth) - 2 * refused.bleed - cut;
    // The first up needs its cut size plus the bleed on both outer sides, and each further up
    // needs one pitch. With a sheet height of 11000, a bleed of 125, a cut height of 2000 and a
    // pitch of 2250, room is 8750, and 1 + 8750 / 2250 gives 4 rows. Negative room means that not
    // even one fits.
    const int32_t most = room < 0 || pitch <= 0 ? 0 : 1 + room / pitch;
    const int axis = rows ? 1 : 0;
    Tell(kCountDoesNotFitText, MB_ICONEXCLAMATION,
         MultiUpMessage(kCountDoesNotFitText, static_cast<uint32_t>(rows ? refused.rows : refused.columns),
                        CString(rows ? u"rows" : u"columns"),
                        Measure(rows ? refused.sheetHeight : refused.sheetWidth, axis),
                        static_cast<uint32_t>(most), Measure(pitch, axis),
                        static_cast<uint32_t>(rows ? kept.rows : kept.columns)));
}

// Records a change in the model and makes OK the default button. Before opened_ is set the default
// stays on Cancel, so corrections made while opening do not move it.
void CMultiUpSettings::MarkChanged()
{
    if (Model.MarkChanged() && opened_)
        SetDefID(IDOK);
}

// The model decides whether the change deserves a warning; id 0 means there is nothing to say.
// Message 15648 is the one that names the template number, so it is formatted with an argument.
void CMultiUpSettings::PresetWarning()
{
    const uint32_t id = Model.PresetConversionWarning(VoruVod, Job ? Job->templateNumber : 0, NoConversionNeeded);
    if (id == 15648)
        Tell(id, MB_ICONINFORMATION, MultiUpMessage(id, static_cast<uint32_t>(Job->templateNumber)));
    else if (id != 0)
        Tell(id, MB_ICONINFORMATION, MultiUpMessage(id));
}

void CMultiUpSettings::EnableApply(bool enable)
{
    if (CWnd* apply = GetDlgItem(kApply))
        apply->EnableWindow(enable);
}

// A job that is not multi-up keeps its cells as they are, while a missing Job still gets a
// preview. The cells are addressed as one run of consecutive ids, so their ids in the template
// must stay without gaps and in drawing order.
void CMultiUpSettings::DrawOrderPreview()
{
    if (Job && !Job->multiUp)
        return;
    PreviewCells = ImpositionOrderPreview(Method, Direction, Corner, StackSize);
    for (int i = 0; i < kOrderCellCount; ++i)
        SetText(kFirstOrderCellId + static_cast<UINT>(i), platform::Format(u"%d", PreviewCells[i]));
}

// Whether a right corner can be the start depends on the counts, so this runs again after a count
// changes. The left corners are not touched here. OnInitDialog enables the four corners together
// first and then calls this to narrow them.
void CMultiUpSettings::EnableCorners()
{
    const bool right = RightCornersEnabled(layout_.rows, layout_.columns);
    for (const UINT id : {kCornerTopRight, kCornerBottomRight})
        if (CWnd* corner = GetDlgItem(id))
            corner->EnableWindow(right && Job && Job->multiUp);
}

// Fits layout_ to the sheet and takes the result, telling the user what went wrong. When the fit
// is stopped or the question is declined, the fitted layout is not taken and paperChanged is
// cleared. Callers that need the boxes refreshed in that case must do so themselves.
void CMultiUpSettings::RunFit(bool keepGaps)
{
    // The loop goes round again only when the user agrees to ignore the minimum margin. It is then
    // 0 in the layout as well as in its box, and the fit is tried with that value.
    for (;;) {
        const SheetFitResult fit = FitUpsOnSheet(layout_, JobKind(), keepGaps);
        if (fit.outcome == SheetFitOutcome::AskIgnoreMinimumMargin) {
            if (Ask(15603, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                layout_.minimumMargin = 0;
                SetText(kMinimumMargin, u"0");
                continue;
            }
            Model.flags.paperChanged = false;
            return;
        }
        if (fit.outcome == SheetFitOutcome::Stopped) {
            Tell(fit.messageId, MB_ICONEXCLAMATION, MultiUpMessage(fit.messageId));
            Model.flags.paperChanged = false;
            return;
        }
        layout_ = fit.layout;
        // The fit returns a multi-up state only when it has decided one. Otherwise the job keeps
        // the state it had.
        if (fit.multiUp && Job)
            Job->multiUp = *fit.multiUp;
        bleedEnabled_ = fit.bleedEnabled;
        // A fit that changed something also counts as the conversion of a preset layout, so
        // JobKind allows fitting from here on.
        if (fit.changed) {
            Model.flags.geometryChanged = true;
            Model.flags.converted = true;
            MarkChanged();
        }
        ShowLayout();
        // A failure is reported after the layout has been taken and shown, so the message and the
        // boxes describe the same numbers.
        if (fit.failure.failed())
            Tell(15549, MB_ICONEXCLAMATION,
                 MultiUpFitFailureText(*Document, fit.failure, layout_, Limits(), Unit));
        if (fit.overflowMessageId == 15529)
            Tell(15529, MB_ICONEXCLAMATION, MultiUpMessage(15529, Measure(fit.overflowValue, 0)));
        else if (fit.overflowMessageId == 15531)
            Tell(15531, MB_ICONINFORMATION, MultiUpMessage(15531));
        return;
    }
}

// ---- opening --------------------------------------------------------------

// Without them no command sets how many ups stand on the sheet. A pitch
// means nothing with one row or column; a cutter job's pitch follows the
// feed; a one-up FlexMode job keeps its geometry.
void CMultiUpSettings::EnableGeometry()
{
    const bool flexMode = Job && Job->templateNumber >= 101 && Job->templateNumber <= 150;
    // The geometry is locked when three things hold together: a template number from 101 to 150, a
    // job that is not multi-up, and counts of at most one. A second row or column is enough to
    // open it.
    const bool fixed = flexMode && !Job->multiUp && layout_.rows <= 1 && layout_.columns <= 1;
    // This loop also sets the two pitch boxes. The narrower pitch rules must therefore come after
    // it, or they would be overwritten.
    for (const UINT id : kMultiUpGeometryIds)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(!fixed);
    bool across = layout_.columns > 1, down = layout_.rows > 1;
    if (VoruVod) {
        // The feed runs across when portrait and long edge feed are both on or both off. Landscape
        // without long edge feed gives true, so the horizontal pitch can be edited and the
        // vertical one is locked. Portrait without long edge feed gives false and swaps the two.
        const bool feedAcross = ((layout_.orientation & 1) != 0) == (LongEdgeFeed != 0);
        across = across && feedAcross;
        down = down && !feedAcross;
    }
    if (CWnd* pitch = GetDlgItem(kPitchH))
        pitch->EnableWindow(!fixed && across);
    if (CWnd* pitch = GetDlgItem(kPitchV))
        pitch->EnableWindow(!fixed && down);
}

bool CMultiUpSettings::OnInitDialog()
{
    // Filling the controls raises change notifications, so the handlers stay off until the last
    // step of opening.
    handlersActive_ = false;
    // The rows are added in paper-list order, so a list index is also a paper row. OnSize relies
    // on this when it turns the selection back into a paper code.
    if (auto* size = GetDlgItemAs<CComboBox>(kSize)) {
        size->ResetContent();
        for (int row = 0; row < kMultiUpPaperRows; ++row)
            size->AddString(MultiUpPaperListText(row, DecimalCharacter()));
    }
    const bool preset = VoruVod && Job && Job->templateNumber >= 200 && Job->templateNumber <= 599;
    const bool result = CDialog::OnInitDialog();
    if (auto* size = GetDlgItemAs<CComboBox>(kSize))
        size->SetCurSel(MultiUpPaperRowOfCode(PaperCode));
    ReadLayout();
    // The snapshots must be taken before the steps below write to the job, the form record or the
    // orientation, since Cancel restores from them. They need all three objects, and OnCancel
    // tests the same three before it restores.
    if (Job && FormRecord && ViewOrientation)
        Model.TakeSnapshots(*Job, *FormRecord, *ViewOrientation);
    // Sharing a record between front and back makes sense only with a back form and attached data,
    // so the check is disabled when either is missing.
    if (CWnd* same = GetDlgItem(kSameRecord))
        same->EnableWindow(Job && Job->hasBackForm && Job->dataAttached);

    // The largest bleed proposed while bleed is off.
    if (!BleedOn) {
        // The proposal goes into the box and not into layout_, because bleed is off. It takes
        // effect when the user sets the check.
        int32_t proposed = MaxBleedAtOpening(layout_, DefaultBleed);
        // A VoruVod job's bleed stays clear of the cut-mark its front form prints.
        if (const auto distance = CutMarkDistance(); distance && *distance - kCutMarkClearance > 0)
            proposed = std::min(proposed, *distance - kCutMarkClearance);
        if (proposed > 0)
            SetText(kBleedValue, Measure(proposed, 0));
        // Bleed is locked here just for a VoruVod job with a template number from 200 to 599 for
        // which no bleed could be proposed.
        bleedEnabled_ = proposed != 0 || !preset;
    }

    // A job whose counts are unset is asked whether to fit them.
    bool countsChosenAtOpening = false;
    if (Job && !Job->HasCustomPositions() && !Job->multiUp && (layout_.rows == 0 || layout_.columns == 0)) {
        // Remembered for the sheet check further down, which then does not ask a second question
        // about margins that follow from this choice.
        countsChosenAtOpening = true;
        const int answer = Ask(15536, MB_YESNOCANCEL | MB_ICONQUESTION);
        // Cancelling the question closes the dialog before this method has written anything to the
        // job, so no snapshot has to be put back.
        if (answer == IDCANCEL) {
            EndDialog(IDCANCEL);
            return false;
        }
        if (answer == IDYES) {
            // The user asked for the settings: a job of no cutter is fitted
            // too, not left at one up.
            if (!VoruVod)
                Model.flags.converted = true;
            RunFit(false);
        } else {
            // Declining the fit means one up on the sheet. That is a change too, since the job
            // came in with unset counts.
            layout_.rows = layout_.columns = 1;
            if (VoruVod)
                Model.flags.geometryChanged = true;
            MarkChanged();
        }
        // Yes and No both make the job multi-up, whatever the fit decided. The imposition controls
        // further down are enabled from this value, so it must be set before them.
        Job->multiUp = true;
        if (IsJobRecordUnset(Job->record) && FormRecord) {
            // An unset job record is filled from the form so that the dialog has values to work
            // on. The copy is taken first because OnCancel uses it to return the record to its
            // unset state.
            jobRecordBackup_ = Job->record;
            jobRecordSeeded_ = SeedJobRecordFromForm(Job->record, *FormRecord);
        }
    }
    // Counts can still be 0 here, for example when the fit was stopped or the job has custom
    // positions. From this line on the dialog works with at least one row and one column.
    layout_.rows = std::max(layout_.rows, 1);
    layout_.columns = std::max(layout_.columns, 1);

    // Kept for OnSize, which switches long edge feed off for papers that cannot have it and back
    // on when the user returns to one that can.
    longEdgeFeedAtOpening_ = LongEdgeFeed != 0;
    if (CWnd* feed = GetDlgItem(kLongEdgeFeed))
        feed->ShowWindow(LongEdgeFeed ? SW_SHOW : SW_HIDE);

    // Imposition controls.
    const bool multiUp = Job && Job->multiUp;
    for (const UINT id : {kMethod, kCornerTopLeft, kCornerTopRight, kCornerBottomRight, kCornerBottomLeft})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(multiUp);
    if (CWnd* stack = GetDlgItem(kStackSize))
        stack->EnableWindow(multiUp && Method == kMethodStack);
    SetText(kStackSize, StackSizeText(Method, StackSize));
    // The clamp keeps a Corner outside 0 to 3 from reading past the array; such a value shows as
    // the nearest end of the range.
    CheckDlgButton(kCornerIds[std::clamp(Corner, 0, 3)], 1);
    DrawOrderPreview();
    SetDlgItemText(kMethodText, MultiUpMessage(ImpositionMethodDescriptionId(Method)));
    previousRows_ = layout_.rows;
    previousColumns_ = layout_.columns;
    EnableCorners();

    // The sheet into the job's record; the form shows the sheet while open.
    if (Job) {
        // Storing the sheet size also yields the paper code for it. The form record below takes
        // its code from PaperCode, so the job comes first.
        PaperCode = SetRecordSheetSize(Job->record, layout_.sheetWidth, layout_.sheetHeight);
        Job->record.SetOrientation(layout_.orientation);
        // The Size list names the sheet the width and height show.
        if (auto* size = GetDlgItemAs<CComboBox>(kSize))
            size->SetCurSel(MultiUpPaperRowOfCode(PaperCode));
    }
    if (FormRecord) {
        SetPaperSizeCode(*FormRecord, false, PaperCode);
        FormRecord->SetOrientation(layout_.orientation);
        // The portrait flag is cleared and then set from bit 0 of the orientation, so 0 and 2
        // leave it off while 1 and 3 turn it on.
        FormRecord->flags = (FormRecord->flags & ~MultiUpSettings_record::kPortrait) | (layout_.orientation & 1);
    }

    // Bleed limit of a cutter job with a feed code.
    if (!largestBleedStored_ && Job && (Job->feedCode == 1 || Job->feedCode == 2)) {
        // The limit counts as stored only if it exceeds the gap slack. CommitBleed and
        // OnBleedCheck compare typed bleeds with it only once it is stored, so a negligible limit
        // does not make them ask.
        largestBleed_ = MaxBleed(layout_);
        largestBleedStored_ = largestBleed_ > kMultiUpGapSlack;
        if (largestBleed_ > 0 && VoruVod)
            CheckCutMarkOverlap();
    }
    // A page as wide as the sheet leaves no room for a bleed, so the bleed controls stay off. The
    // comparison uses the member texts, not the boxes.
    for (const UINT id : {kBleed, kBleedValue})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(bleedEnabled_ && SheetWidthText != PageWidthText);
    if (CWnd* data = GetDlgItem(kDataRepeat))
        data->EnableWindow(true);
    EnableGeometry();
    CheckDlgButton(kVirtualPageSize, 1);
    // Without bleed the virtual and the cut page are the same size, so there is nothing to choose
    // between.
    for (const UINT id : {kVirtualPageSize, kCutPageSize})
        if (CWnd* radio = GetDlgItem(id))
            radio->EnableWindow(BleedOn != 0);
    ShowLayout();

    // The layout against the sheet.
    if (Job && !Job->HasCustomPositions()) {
        // A VoruVod job is only told that its layout fails the check. Other jobs are offered
        // corrected margins, unless the counts were chosen a moment ago. The question stands last
        // in its condition, so it appears only when the other tests have passed.
        const LayoutVerification v = CheckLayoutAgainstSheet(layout_, LongEdgeFeed != 0, VoruVod);
        if (!v.passes && VoruVod) {
            const uint32_t id = v.gapWrong ? 15681 : 15665;
            Tell(id, MB_ICONEXCLAMATION, MultiUpMessage(id));
        } else if (!v.passes && !countsChosenAtOpening && Ask(15679, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // Counts just chosen at the first question leave nothing the
            // user entered to verify: the margins are theirs to set next.
            layout_ = AutoCorrectMargins(layout_, v);
            ShowLayout();
            MarkChanged();
        }
    }

    // Side list and note.
    if (Job && !Job->hasBackForm)
        if (auto* side = GetDlgItemAs<CComboBox>(kSide))
            side->DeleteString(1);
    if (auto* side = GetDlgItemAs<CComboBox>(kSide))
        side->SetCurSel(Side);
    if (VoruVod) {
        SetDlgItemText(kNote, MultiUpMessage(15693, Unit == 1 ? u"MM" : u"inches"));
        if (CWnd* note = GetDlgItem(kNote))
            note->ShowWindow(SW_SHOW);
    }
    SetText(kBackground, Side == 0 ? FrontName : BackName);
    ListCutterTemplateForms();
    // Takes the texts now on screen as the committed ones. This covers boxes filled by data
    // exchange rather than by SetText; without it, retyping the same value would count as a
    // change.
    for (size_t i = 0; i < PendingEdits().size(); ++i)
        committedTexts_[i] = GetDlgItemText(PendingEdits()[i].control);
    // These two flags come last. From here on a notification means the user acted, and MarkChanged
    // may move the default button.
    opened_ = true;
    handlersActive_ = true;
    return result;
}

// The cut-mark distance the VoruVod front form's name gives.
std::optional<int32_t> CMultiUpSettings::CutMarkDistance() const
{
    if (!VoruVod || FrontName.empty() || !Document)
        return std::nullopt;
    // The flag separates a name that carries no distance from one that gives a distance of 0.
    bool found = false;
    const int32_t distance = ParseTemplateNameValue(FrontName, *Document, Unit == 1, kTemplateVoruVod, found);
    return found ? std::optional<int32_t>(distance) : std::nullopt;
}

// The bleed against the cut-mark strip at the leading edge: a bleed that
// reaches it is offered smaller, or reported when nothing can be done.
void CMultiUpSettings::CheckCutMarkOverlap()
{
    const auto distance = CutMarkDistance();
    if (!distance || *distance + kCutMarkClearance <= 0 || !Job)
        return;
    // The leading edge depends on the feed: feed code 1 measures from the top margin, other codes
    // from the left margin.
    const int32_t leading = Job->feedCode == 1 ? layout_.marginTop : layout_.marginLeft;
    // The difference is the margin left beyond the cut mark and its clearance. If mark and
    // clearance take 500 units and the margin is 620, diff is 120. A job bleed of 125 is then too
    // large, and 120 is offered in its place.
    const int32_t diff = leading - (*distance + kCutMarkClearance);
    if (diff == 0)
        return;
    const int32_t room = std::abs(diff);
    if (diff > -kCutMarkOverlapTolerance) {
        if (BleedOn && Job->bleed > room) {
            const CString text = MultiUpMessage(23036, Measure(Job->bleed, 0), Measure(room, 0));
            if (MessageBox(text, CString(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                // The change is worked out before the bleed is overwritten. Going from 125 to 120
                // gives -5, so the virtual page loses 10 units in each direction and the cut page
                // keeps its size.
                const int32_t change = room - layout_.bleed;
                layout_.bleed = room;
                layout_.virtualWidth += 2 * change;
                layout_.virtualHeight += 2 * change;
                SetText(kBleedValue, Measure(room, 0));
                MarkChanged();
            }
        } else if (!BleedOn && std::abs(ParseText(kBleedValue, 0, 2).value_or(0)) > room) {
            // With bleed off only the proposal in the box is lowered. The layout and the changed
            // state are not affected.
            SetText(kBleedValue, Measure(room, 0));
        }
    } else if (BleedOn) {
        Tell(23038, MB_ICONINFORMATION, MultiUpMessage(23038, Measure(Job->bleed, 0)));
    }
}

// ---- pending edits ----------------------------------------------------------

void CMultiUpSettings::OnEditChange(UINT id)
{
    if (!handlersActive_)
        return;
    for (size_t i = 0; i < PendingEdits().size(); ++i) {
        const PendingEdit& e = PendingEdits()[i];
        if (e.control != id)
            continue;
        pending_[i] = true;
        if (e.apply)
            EnableApply();
        // Setting a timer that is already running restarts it, so each keystroke puts off the
        // commit until three seconds have passed without typing. This keeps a half-typed number
        // from being judged.
        SetTimer(e.timer, 3000);
    }
}

void CMultiUpSettings::OnKillFocus(UINT id)
{
    for (size_t i = 0; i < PendingEdits().size(); ++i)
        if (PendingEdits()[i].control == id && pending_[i]) {
            KillTimer(PendingEdits()[i].timer);
            // The mark is cleared before the commit runs. A commit can open a message box, which
            // moves the focus, and a mark still set could then commit the same edit twice.
            pending_[i] = false;
            (this->*PendingEdits()[i].commit)();
        }
}

void CMultiUpSettings::OnTimer(UINT_PTR id)
{
    for (size_t i = 0; i < PendingEdits().size(); ++i)
        if (PendingEdits()[i].timer == id) {
            // A window timer repeats until it is killed, so it is stopped before the commit, which
            // may wait in a message box for longer than the interval.
            KillTimer(id);
            // A timer message can already be in the queue when leaving the box has committed the
            // edit. The mark shows that nothing is left to do.
            if (pending_[i]) {
                pending_[i] = false;
                (this->*PendingEdits()[i].commit)();
            }
            return;
        }
    CDialog::OnTimer(id);
}

// Commits what is still waiting, in table order, without waiting for timers. OnOK needs this
// because a click or the Enter key can come before the pause has passed.
void CMultiUpSettings::FlushPendingEdits()
{
    for (size_t i = 0; i < PendingEdits().size(); ++i)
        if (pending_[i]) {
            KillTimer(PendingEdits()[i].timer);
            pending_[i] = false;
            (this->*PendingEdits()[i].commit)();
        }
}

// ---- geometry -----------------------------------------------------------------

void CMultiUpSettings::CommitSheetSide(bool width)
{
    const UINT id = width ? kSheetWidth : kSheetHeight;
    // Slots 6 and 7 are the rows of the sheet edits in PendingEdits.
    const size_t slot = width ? 6 : 7;
    const CString old = committedTexts_[slot];
    const CString text = GetDlgItemText(id);
    if (text == old)
        return;
    const std::optional<int32_t> value = ParseText(id, width ? 0 : 1, 30);
    if (!value) {
        ReportInvalidNumber(text);
        SetText(id, old);
        return;
    }
    PresetWarning();
    // The orientation follows the typed sides. A landscape sheet of 11000 by 8500 whose width
    // becomes 8000 is now taller than wide, so 0 becomes 1. An inverse orientation stays inverse,
    // as 2 becomes 3 and 3 becomes 2. Equal sides change nothing.
    uint32_t orientation = layout_.orientation;
    const int32_t other = width ? layout_.sheetHeight : layout_.sheetWidth;
    const int32_t w = width ? *value : other, h = width ? other : *value;
    if ((orientation & 1) == 0 && w < h)
        orientation += 1;
    else if ((orientation & 1) != 0 && h < w)
        orientation -= 1;
    // The size is checked with the new orientation while layout_ is still untouched, so a refusal
    // has only the text to put back.
    if (const auto refusal = MultiUpSettingsModel::CheckSheetSide(*value, width, VoruVod, Limits(), orientation)) {
        Tell(refusal->messageId, MB_ICONEXCLAMATION,
             MultiUpMessage(refusal->messageId, text, UnitNameText(Unit), refusal->maximum ? u"maximum" : u"minimum",
                            FormatMeasurementInUnit(*Document, refusal->limit, Unit)));
        SetText(id, old);
        return;
    }
    (width ? layout_.sheetWidth : layout_.sheetHeight) = *value;
    layout_.orientation = orientation;
    Orientation = static_cast<int>(orientation);
    if (auto* list = GetDlgItemAs<CComboBox>(kOrientation))
        list->SetCurSel(Orientation);
    // The typed size may match a named paper or none, so the code and the row in the Size list are
    // found again from the two sides.
    PaperCode = ClassifyPaperSize(layout_.sheetWidth, layout_.sheetHeight);
    if (auto* size = GetDlgItemAs<CComboBox>(kSize))
        size->SetCurSel(MultiUpPaperRowOfCode(PaperCode));
    Model.flags.paperChanged = true;
    MarkChanged();
    if (JobKind().fitAllowed || (Job && Job->multiUp))
        RunFit(false);
    // The fit may have returned early or not run at all. Writing the value here gives the box its
    // normal form and commits it, so the same text is not taken as a new change later.
    SetText(id, Measure(*value, width ? 0 : 1));
}

// The side is 0 left, 1 right, 2 top, 3 bottom. The same number indexes the ids and the committed
// texts, and a side below 2 is measured along the horizontal axis.
void CMultiUpSettings::CommitMargin(int side)
{
    static constexpr UINT ids[] = {kLeft, kRight, kTop, kBottom};
    const UINT id = ids[side];
    const CString old = committedTexts_[static_cast<size_t>(side)];
    const CString text = GetDlgItemText(id);
    if (text == old)
        return;
    const std::optional<int32_t> value = ParseText(id, side < 2 ? 0 : 1, 29);
    if (!value) {
        ReportInvalidNumber(text);
        SetText(id, old);
        return;
    }
    PresetWarning();
    // One typed margin can move others, so the whole balanced layout comes back and is taken even
    // if its check fails. The message then describes the layout that is shown.
    const BalanceResult r =
        BalanceMargins(layout_, side, *value, VoruVod, Job ? Job->feedCode : 0, Limits());
    layout_ = r.layout;
    if (!r.check.ok)
        Tell(15549, MB_ICONEXCLAMATION, MultiUpFitFailureText(*Document, r.check.failure, layout_, Limits(), Unit));
    MarkChanged();
    if (r.changed)
        Model.flags.geometryChanged = true;
    ShowLayout();
}

void CMultiUpSettings::CommitPitch(bool horizontal)
{
    const UINT id = horizontal ? kPitchH : kPitchV;
    const CString old = committedTexts_[horizontal ? 4 : 5];
    const CString text = GetDlgItemText(id);
    if (text == old)
        return;
    const std::optional<int32_t> value = ParseText(id, horizontal ? 0 : 1, 27);
    // A negative pitch is refused like text that is not a number. Empty text reads as 0 and
    // passes.
    if (!value || *value < 0) {
        ReportInvalidNumber(text);
        SetText(id, old);
        return;
    }
    // The typed pitch goes into a copy. If the fit refuses it, the method returns with layout_ as
    // it was, and only the text has to be restored.
    MultiUpLayout typed = layout_;
    (horizontal ? typed.pitchX : typed.pitchY) = *value;
    // Only a cutter's preset layout waits for its conversion; any other job
    // follows a typed pitch at once, or its margins no longer add up.
    if (JobKind().fitAllowed || !VoruVod) {
        if (VoruVod) {
            VoruVodRefitInput in{typed, previousRows_, previousColumns_, false, std::nullopt, Limits()};
            const VoruVodRefitResult fit = FitVoruVodLayoutInDialog(in);
            if (!fit.ok) {
                Tell(15549, MB_ICONEXCLAMATION, MultiUpFitFailureText(*Document, fit.failure, typed, Limits(), Unit));
                SetText(id, old);
                return;
            }
            typed = fit.layout;
        } else {
            const PitchFitResult fit = FitCountsToPitch(typed, true);
            if (!fit.ok) {
                SetText(id, old);
                return;
            }
            typed = fit.layout;
        }
    }
    PresetWarning();
    layout_ = typed;
    Model.flags.geometryChanged = true;
    MarkChanged();
    ShowLayout();
}

// Acts on each change of a count box, without the delay used for the other number boxes. Nothing
// is taken while one of the texts is not a number.
void CMultiUpSettings::OnCountChange()
{
    if (!handlersActive_)
        return;
    const CString rowsText = GetDlgItemText(kRows), columnsText = GetDlgItemText(kColumns);
    for (const CString& text : {rowsText, columnsText})
        if (!text.empty() && !IsNumericText(text, false)) {
            ReportInvalidNumber(text);
            return;
        }
    MultiUpLayout typed = layout_;
    // An empty box keeps the count the layout has. A typed 0 becomes 1, because the layout needs
    // at least one up.
    if (!rowsText.empty())
        typed.rows = std::max(1, TextToInt(rowsText));
    if (!columnsText.empty())
        typed.columns = std::max(1, TextToInt(columnsText));
    // For a VoruVod job the counts are clamped to what the sheet allows, and the clamped layout is
    // taken even when a failure is reported.
    if (VoruVod) {
        VoruVodRefitInput in{typed, previousRows_, previousColumns_, false, std::nullopt, Limits()};
        const CountClampResult r = ClampCountsInDialog(in);
        if (!r.ok)
            Tell(15549, MB_ICONEXCLAMATION, MultiUpFitFailureText(*Document, r.failure, typed, Limits(), Unit));
        typed = r.layout;
        PresetWarning();
    } else if (typed.rows != previousRows_ || typed.columns != previousColumns_) {
        const PitchFitResult fit = FitCountsToPitch(typed, false);
        if (fit.ok) {
            typed = fit.layout;
        } else {
            // The count typed goes back; the user is told why, not left
            // to find "10" read as "1".
            const MultiUpLayout refused = typed;
            typed.rows = previousRows_;
            typed.columns = previousColumns_;
            typed = FitCountsToPitch(typed, false).layout;
            TellCountDoesNotFit(refused, typed);
        }
    }
    if (typed.rows != layout_.rows || typed.columns != layout_.columns) {
        previousRows_ = layout_.rows;
        previousColumns_ = layout_.columns;
        Model.flags.geometryChanged = true;
        MarkChanged();
    }
    layout_ = typed;
    ShowLayout();
    // Both depend on the counts. In a job without VoruVod, going from one column to two opens the
    // horizontal pitch box, and going back to one locks it.
    EnableCorners();
    EnableGeometry();
    EnableApply();
}

// The text of an edit whose empty text reads 0, when it differs from what
// was committed last; a text that is no number is reported and put back.
std::optional<CString> CMultiUpSettings::TakeChangedNumberText(UINT id, size_t slot)
{
    const CString& old = committedTexts_[slot];
    CString text = GetDlgItemText(id);
    // Empty text becomes "0" before the comparison, so clearing a box whose committed text is "0"
    // is no change.
    if (text.empty())
        text = u"0";
    if (text == old)
        return std::nullopt;
    if (!IsNumericText(text, false)) {
        ReportInvalidNumber(text);
        SetText(id, old);
        return std::nullopt;
    }
    return text;
}

void CMultiUpSettings::CommitMinimumMargin()
{
    const std::optional<CString> typed = TakeChangedNumberText(kMinimumMargin, 9);
    if (!typed)
        return;
    const CString& text = *typed;
    // The tests above leave a number here, so no failed parse has to be handled.
    layout_.minimumMargin = ParseMeasurement(*Document, text, Unit, 29, 0);
    // Committed before the fit, because the fit may write "0" into this box when the user agrees
    // to ignore the minimum margin. In the other order the typed text would replace that "0" as
    // the committed text.
    committedTexts_[9] = text;
    RunFit(false);
    MarkChanged();
}

// Switches the bleed on or off in the layout while the cut page keeps its size. It is called by
// the click and also by CommitBleed when the bleed is set to 0.
void CMultiUpSettings::OnBleedCheck()
{
    if (!handlersActive_)
        return;
    BleedOn = IsDlgButtonChecked(kBleed);
    const std::optional<int32_t> parsed = ParseText(kBleedValue, 0, 2);
    // The sign is dropped, and text that is not a number counts as a bleed of 0.
    const int32_t b = std::abs(parsed.value_or(0));
    bool freeGaps = false;
    if (!BleedOn) {
        layout_.virtualWidth -= 2 * layout_.bleed;
        layout_.virtualHeight -= 2 * layout_.bleed;
        if (layout_.virtualWidth < 0)
            layout_.virtualWidth = 2 * layout_.bleed;
        if (layout_.virtualHeight < 0)
            layout_.virtualHeight = 2 * layout_.bleed;
        // Cleared only after the page has been reduced by it. A virtual width of 6250 with a bleed
        // of 125 is 6000 by now.
        layout_.bleed = 0;
        // The pitch is compared with the page that has just lost its bleed. More than 1000 units
        // of difference in either direction means that visible gaps remain, and the user may then
        // have them closed.
        const bool pitchOff = std::abs(layout_.pitchX - layout_.virtualWidth) > 1000 ||
                              std::abs(layout_.pitchY - layout_.virtualHeight) > 1000;
        if (Job && !Job->createdFromTemplate && pitchOff)
            freeGaps = Ask(15680, MB_YESNO | MB_ICONQUESTION) == IDYES;
    } else {
        if (!largestBleedStored_ && VoruVod) {
            const int32_t largest = MaxBleed(layout_);
            if (largest > 0) {
                largestBleed_ = largest;
                largestBleedStored_ = largest > kMultiUpGapSlack;
            }
        }
        // A bleed above the known limit needs the user's consent. If it is refused, the check is
        // cleared and the layout has not been changed yet.
        if (largestBleedStored_ && b > largestBleed_ + kMultiUpGapSlack &&
            Ask(15576, MB_YESNO | MB_ICONQUESTION, Measure(b, 0)) != IDYES) {
            CheckDlgButton(kBleed, 0);
            BleedOn = 0;
            return;
        }
        const bool odd = (layout_.orientation & 1) != 0;
        // The pitch has to make room for the new bleed. Here the virtual size is still the size
        // without it, so a page of 6000 with a bleed of 125 needs a pitch of at least 6125; this
        // must run before the page grows below. In a VoruVod job the horizontal pitch is left
        // alone in portrait and the vertical one in landscape.
        if (layout_.pitchX > 0 && layout_.pitchY > 0) {
            if (layout_.pitchX < b + layout_.virtualWidth && !(VoruVod && odd)) {
                layout_.pitchX = b + layout_.virtualWidth;
                freeGaps = true;
            }
            if (layout_.pitchY < b + layout_.virtualHeight && !(VoruVod && !odd)) {
                layout_.pitchY = b + layout_.virtualHeight;
                freeGaps = true;
            }
        }
        layout_.virtualWidth += 2 * b;
        layout_.virtualHeight += 2 * b;
        layout_.bleed = b;
    }
    // The gaps are kept unless the pitch was widened or the user asked to close them. A VoruVod
    // job is refitted only when fitting is allowed and its gaps were freed.
    if (!VoruVod || (JobKind().fitAllowed && freeGaps))
        RunFit(!freeGaps);
    for (const UINT id : {kVirtualPageSize, kCutPageSize})
        if (CWnd* radio = GetDlgItem(id))
            radio->EnableWindow(BleedOn != 0);
    // The choice returns to the virtual page before ShowLayout runs, because the page boxes are
    // filled according to these buttons.
    CheckDlgButton(kVirtualPageSize, 1);
    CheckDlgButton(kCutPageSize, 0);
    ShowLayout();
    Model.flags.geometryChanged = true;
    MarkChanged();
    EnableApply();
}

void CMultiUpSettings::CommitBleed()
{
    // A copy is kept because the text goes back into the box when a typed 0 switches the bleed
    // off. The box then offers the last bleed if the check is set again.
    const CString old = committedTexts_[8];
    const std::optional<CString> typed = TakeChangedNumberText(kBleedValue, 8);
    if (!typed)
        return;
    const CString& text = *typed;
    int32_t value = ParseMeasurement(*Document, text, Unit, 2, 0);
    if (BleedOn && value == 0) {
        // No bleed at all: the check goes off and the page shrinks back.
        SetText(kBleedValue, old);
        // Setting a check from code sends no click message, so the handler is called directly. It
        // reads the check, which must be cleared first.
        CheckDlgButton(kBleed, 0);
        OnBleedCheck();
        return;
    }
    // With bleed off the number is just a proposal, so typing it does not mark the job as changed.
    if (BleedOn)
        MarkChanged();
    if (value < 0) {
        ReportNumberMustBeNonNegative(text);
        value = -value;
    }
    // Yes replaces the typed bleed with the limit, and any other answer keeps what was typed.
    if (largestBleedStored_ && value > largestBleed_ + kMultiUpGapSlack &&
        Ask(15539, MB_YESNO | MB_ICONQUESTION, Measure(largestBleed_, 0)) == IDYES)
        value = largestBleed_;
    committedTexts_[8] = text;
    if (BleedOn) {
        // Only the difference is added, on both sides of the page. Going from 125 to 250 adds 250
        // to a virtual width of 6250, giving 6500, and the cut width stays 6000.
        const int32_t change = value - layout_.bleed;
        layout_.virtualWidth += 2 * change;
        layout_.virtualHeight += 2 * change;
        layout_.bleed = value;
        if (Job && Job->templateType == 0)
            RunFit(false);
        ShowLayout();
    }
    // The value can differ from the typed text by now, through the sign or the limit, so the box
    // and the committed text are set from the value.
    SetText(kBleedValue, Measure(value, 0));
}

void CMultiUpSettings::OnSize()
{
    if (!handlersActive_)
        return;
    auto* size = GetDlgItemAs<CComboBox>(kSize);
    const int row = size ? size->GetCurSel() : -1;
    // The custom row has no size of its own and changes nothing; a custom sheet comes from typing
    // the sides.
    if (row < 0 || row >= kMultiUpPaperRows || MultiUpPaperListRow(row).code == kPaperCustom)
        return;
    const int code = MultiUpPaperListRow(row).code;
    // The old layout, paper code, front name and feed are kept so that a VoruVod job can return to
    // them when the new sheet does not fit.
    const MultiUpLayout kept = layout_;
    const int keptCode = PaperCode;
    const PaperSides sides = PaperSizeFromIndex(code);
    const bool portrait = (layout_.orientation & 1) != 0;
    // The paper table gives a long and a short side. Portrait puts the short side across,
    // landscape the long one, so the chosen orientation stays.
    layout_.sheetWidth = portrait ? sides.shortSide : sides.longSide;
    layout_.sheetHeight = portrait ? sides.longSide : sides.shortSide;
    const CString keptFront = FrontName;
    const int keptFeed = LongEdgeFeed;
    if (code != PaperCode) {
        // Long edge feed is possible on Letter and A4 only.
        const bool feedPossible = code == 0 || code == 3;
        LongEdgeFeed = feedPossible && longEdgeFeedAtOpening_ ? 1 : 0;
        CheckDlgButton(kLongEdgeFeed, LongEdgeFeed);
        if (CWnd* feed = GetDlgItem(kLongEdgeFeed))
            feed->ShowWindow(LongEdgeFeed ? SW_SHOW : SW_HIDE);
        PresetWarning();
        if (VoruVod)
            FrontName = RenameCutterFormForPaper(*Document, FrontName, code, portrait, LongEdgeFeed != 0);
    }
    PaperCode = code;
    // The unit changes before the fit, so that messages and boxes use the unit of the new paper.
    FollowPaperUnit(code);
    if (FormRecord)
        SetPaperSizeCode(*FormRecord, false, code);
    Model.flags.paperChanged = true;
    MarkChanged();
    if (JobKind().fitAllowed || (Job && Job->multiUp)) {
        // A trial that leaves layout_ alone. A VoruVod job takes the new paper only if this fit
        // succeeds without a failure; the real fit, with its questions and flags, is then done by
        // RunFit.
        const SheetFitResult fit = FitUpsOnSheet(layout_, JobKind(), false);
        if (VoruVod && (fit.outcome != SheetFitOutcome::Fitted || fit.failure.failed())) {
            layout_ = kept;
            PaperCode = keptCode;
            FollowPaperUnit(keptCode);
            FrontName = keptFront;
            LongEdgeFeed = keptFeed;
            size->SetCurSel(MultiUpPaperRowOfCode(keptCode));
            if (fit.failure.failed())
                Tell(15549, MB_ICONEXCLAMATION,
                     MultiUpFitFailureText(*Document, fit.failure, fit.layout, Limits(), Unit));
            ShowLayout();
            return;
        }
        RunFit(false);
    }
    ShowLayout();
    // The paper change may have renamed the front form, and the box shows that name only while the
    // front side is selected.
    if (Side == 0)
        SetText(kBackground, FrontName);
    EnableApply();
}

void CMultiUpSettings::OnOrientation()
{
    if (!handlersActive_ || !opened_)
        return;
    auto* list = GetDlgItemAs<CComboBox>(kOrientation);
    const int chosen = list ? list->GetCurSel() : -1;
    if (chosen < 0)
        return;
    const auto next = static_cast<uint32_t>(chosen);
    // Counts quarter turns. From 3 to 0 gives (0 + 4 - 3) % 4 = 1, which swaps width and height.
    // From 0 to 2 gives 2, a half turn, and the sheet keeps its sides.
    const uint32_t difference = (next + 4 - layout_.orientation) % 4;
    if (difference == 1 || difference == 3) {
        std::swap(layout_.sheetWidth, layout_.sheetHeight);
        const uint32_t type = Job ? Job->templateType : 0;
        // For template types 5 and 9 the whole layout is turned along with the sheet, page size
        // and direction included. Other types keep their page and are fitted to the turned sheet.
        if (type == 5 || type == 9) {
            MultiUpSettingsModel::TurnCutterLayout(layout_, Direction, next);
            VirtualWidth = layout_.virtualWidth;
            VirtualHeight = layout_.virtualHeight;
            if (auto* direction = GetDlgItemAs<CComboBox>(kDirection); direction && Direction != kDirectionCustom)
                direction->SetCurSel(Direction);
        } else {
            // The new orientation must be in the layout before the fit, which works from layout_.
            layout_.orientation = next;
            if (JobKind().fitAllowed || (Job && Job->multiUp))
                RunFit(false);
        }
    }
    // Needed for a half turn, which skips the block above, and it makes the final orientation the
    // chosen one in every case.
    layout_.orientation = next;
    Orientation = chosen;
    if (FormRecord) {
        FormRecord->SetOrientation(next);
        FormRecord->flags = (FormRecord->flags & ~MultiUpSettings_record::kPortrait) | (next & 1);
    }
    ShowLayout();
    EnableApply();
    MarkChanged();
}

void CMultiUpSettings::OnPageSizeChoice()
{
    ShowPageTexts();
}

// ---- order and data -------------------------------------------------------------

void CMultiUpSettings::OnDirection()
{
    if (!handlersActive_)
        return;
    // Choosing a row here replaces a custom direction for good.
    if (auto* list = GetDlgItemAs<CComboBox>(kDirection))
        Direction = list->GetCurSel();
    EnableApply();
    DrawOrderPreview();
    MarkChanged();
}

void CMultiUpSettings::OnMethod()
{
    if (!handlersActive_)
        return;
    if (auto* list = GetDlgItemAs<CComboBox>(kMethod))
        Method = list->GetCurSel();
    SetDlgItemText(kMethodText, MultiUpMessage(ImpositionMethodDescriptionId(Method)));
    // The number can be edited only for the Stack method. The text is rewritten below because it
    // depends on the method as well as on the number.
    if (CWnd* stack = GetDlgItem(kStackSize))
        stack->EnableWindow(Method == kMethodStack);
    SetText(kStackSize, StackSizeText(Method, StackSize));
    DrawOrderPreview();
    // This flag is enough for OnOK to write to the job and for OnCancel to ask before closing.
    Model.flags.orderChanged = true;
}

void CMultiUpSettings::CommitStackSize()
{
    const CString text = GetDlgItemText(kStackSize);
    // The text is judged against the current stack size. A refused text is reported, and the
    // rewrite after the switch replaces it with the text for the size still in force.
    switch (CommitStackSizeText(text, StackSize)) {
    case StackCommit::Taken:
        MarkChanged();
        DrawOrderPreview();
        break;
    case StackCommit::Refused:
        ReportInvalidNumber(text);
        break;
    case StackCommit::Unchanged:
        break;
    }
    SetText(kStackSize, StackSizeText(Method, StackSize));
}

void CMultiUpSettings::OnCorner()
{
    if (!handlersActive_)
        return;
    // The array index of the checked button becomes the corner, matching the order of kCornerIds.
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(kCornerIds[i]))
            Corner = i;
    DrawOrderPreview();
    Model.flags.orderChanged = true;
}

void CMultiUpSettings::OnSameRecord()
{
    if (!handlersActive_)
        return;
    SameRecord = IsDlgButtonChecked(kSameRecord);
    EnableApply();
    MarkChanged();
}

void CMultiUpSettings::OnReverse()
{
    if (!handlersActive_)
        return;
    Reverse = IsDlgButtonChecked(kReverse);
    MarkChanged();
}

void CMultiUpSettings::OnDataRepeatChange()
{
    if (!handlersActive_)
        return;
    const CString text = GetDlgItemText(kDataRepeat);
    // An emptied box is not taken as a value, so the last repeat text stays while the user
    // retypes. The text is turned into a number in WriteBackToJob.
    if (!text.empty() && text != DataRepeatText) {
        DataRepeatText = text;
        MarkChanged();
    }
}

void CMultiUpSettings::OnRepeatType()
{
    if (!handlersActive_)
        return;
    if (auto* list = GetDlgItemAs<CComboBox>(kRepeatType))
        RepeatType = list->GetCurSel();
    MarkChanged();
}

void CMultiUpSettings::OnSide()
{
    if (!handlersActive_)
        return;
    // The name shown belongs to the side it was typed for.
    (Side == 0 ? FrontName : BackName) = GetDlgItemText(kBackground);
    // A list without a selection returns -1, which is treated as the front side. The typed name
    // has been stored above, before Side changes.
    if (auto* list = GetDlgItemAs<CComboBox>(kSide))
        Side = std::max(0, list->GetCurSel());
    SetText(kBackground, Side == 0 ? FrontName : BackName);
}

void CMultiUpSettings::OnShowPreview()
{
    ShowPreview = IsDlgButtonChecked(kShowPreview);
}

// ---- Apply, OK, Cancel ------------------------------------------------------------

void CMultiUpSettings::WriteBackToJob()
{
    // Works from layout_ and the members, not from the controls, so it can run after the dialog
    // has closed. The controls must have been read before it is called.
    if (!Job)
        return;
    // Read before the layout is written, which brings the new bleed into the job. Afterwards the
    // comparison at the end could no longer tell whether the bleed had changed.
    const int32_t formerBleed = Job->bleed;
    MultiUpSettingsModel::WriteLayoutToJob(layout_, *Job);
    Job->frontBackground = FrontName;
    Job->backBackground = BackName;
    Job->method = Method;
    Job->stackSize = StackSize;
    Job->direction = Direction;
    Job->corner = Corner;
    Job->reversed = Reverse != 0;
    Job->sameRecord = SameRecord != 0;
    Job->dataRepeat = TextToInt(DataRepeatText);
    Job->repeatType = RepeatType;
    Job->longEdgeFeed = LongEdgeFeed != 0;
    // The form's page is the cut page with the bleed round it.
    if (FormRecord && layout_.bleed != formerBleed)
        ApplyVirtualPageToFormRecord(*FormRecord, layout_.virtualWidth, layout_.virtualHeight, layout_.bleed, false);
}

void CMultiUpSettings::OnApply()
{
    if (!Model.flags.changed && !Model.flags.geometryChanged)
        return;
    // For methods other than Stack the number stands in the box only while the controls are read,
    // and the box then goes back to "Auto".
    if (Method != kMethodStack)
        SetText(kStackSize, StackSizeText(kMethodStack, StackSize));
    UpdateData(true);
    if (Method != kMethodStack)
        SetText(kStackSize, u"Auto");
    Model.flags.applied = true;
    EnableApply(false);
    WriteBackToJob();
}

void CMultiUpSettings::OnOK()
{
    // The flush below may commit the stack size, and that commit reads this box. It has to find
    // the number there and not a word.
    if (Method != kMethodStack)
        SetText(kStackSize, StackSizeText(kMethodStack, StackSize));
    // Must come before the base class takes the texts and closes the dialog, because the commits
    // read and write the controls.
    FlushPendingEdits();
    // The back name is saved and the box returns to the front name. Otherwise the exchange done on
    // closing would depend on the side that happened to be selected.
    if (Side != 0) {
        BackName = GetDlgItemText(kBackground);
        Side = 0;
        if (auto* list = GetDlgItemAs<CComboBox>(kSide))
            list->SetCurSel(0);
        SetText(kBackground, FrontName);
    }
    CDialog::OnOK();
    // Comes after the base call because the members hold the final texts only then. If none of
    // these flags is set, the job is left as it is.
    if (Model.flags.changed || Model.flags.orderChanged || Model.flags.paperChanged)
        WriteBackToJob();
}

void CMultiUpSettings::OnCancel()
{
    // Any answer but Yes keeps the dialog open with the edits intact. Without recorded changes it
    // closes without asking.
    if ((Model.flags.changed || Model.flags.orderChanged) &&
        MessageBox(MultiUpMessage(33216), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Edits still pending are dropped: committing them now would change the
    // job after its snapshot was put back.
    for (size_t i = 0; i < PendingEdits().size(); ++i)
        if (pending_[i]) {
            KillTimer(PendingEdits()[i].timer);
            pending_[i] = false;
        }
    // Undoes what opening and editing wrote to the job, the form record and the orientation. The
    // test matches the one made before the snapshots were taken, so nothing is restored that was
    // not saved.
    if (Job && FormRecord && ViewOrientation) {
        Model.RestoreSnapshots(*Job, *FormRecord, *ViewOrientation);
        // A record that was filled from the form at opening goes back to its unset copy, after the
        // snapshot has been restored, so that this copy is the one that stays.
        if (jobRecordSeeded_)
            Job->record = jobRecordBackup_;
    }
    CDialog::OnCancel();
}
