/*
 * Runs the dialog that edits the settings of one PDF run and previews in twelve numbered cells how
 * an imposed job is ordered. The caller fills the public members and calls DoModal; OnInitDialog
 * puts them into the controls, handlers keep some of them current while the user works, and the
 * data exchange on OK reads the fields a last time. The flag active_ mutes most handlers while
 * code, not the user, changes a control. From and To are tested late: by timer, on leaving the
 * field or on closing. Free functions translate between the job's stack setting and corner
 * switches and the dialog's choices.
 */
#include "pdf/run/ui/CPDFOptions.h"

#include "app/CFileOpenDlg.h"
#include "core/FileNames.h"
#include "core/NumberReports.h"
#include "core/NumberTextChecks.h"
#include "core/NumberTexts.h"
#include "model/ProjectFolders.h"
#include "model/SpinStepping.h"
#include "model/ResourceFolderCopies.h"
#include "imposition/ImpositionOrder.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using O = CPDFOptions;

constexpr uint32_t kEndBeforeStart = 15526;
constexpr uint32_t kChangeToNoData = 20024;
constexpr uint32_t kDataFileFilter = 15061;
// In milliseconds. Setting a timer whose id is already running starts it anew, so the wait counts
// from the last change of the field.
constexpr UINT kRangeTestDelay = 3000;
// Used both to copy a data file into the project and to resolve a data file's name, so both must
// go on using the same folder kind.
constexpr int kDataFolderKind = 4;
constexpr int kSpinCountKind = 2;
constexpr int kSpinPlainKind = 0;
// The largest int16_t, the type of the stack setting; StackSettingOfMethod clamps to the same
// value.
constexpr int32_t kSpinLimit = 32767;

// The preview: two sheets of three rows of two cells, to the right of the
// method's fields.
platform::DialogTemplate OptionsTemplate()
{
    // The order of this list matters. A radio group starts at its ctl::Group entry, and a
    // ctl::AutoBuddy spin pairs with the control before it, so each spin must directly follow its
    // edit. The corner radios stand in the order of the Corner enum, clockwise from Top Left, not
    // in the order of their ids, because StartingCorner is exchanged as an index into the group.
    platform::DialogTemplate t{O::IDD, u"PDF Creation Options", {0, 0, 380, 232}, {
        {ControlKind::Static, 0, u"Data file:", {7, 9, 50, 19}},
        {ControlKind::Edit, O::kDataFile, u"", {54, 7, 274, 21}},
        {ControlKind::PushButton, O::kDataBrowse, u"...", {278, 7, 294, 21}},
        {ControlKind::CheckBox, O::kNoData, u"&No Data", {7, 28, 60, 40}},
        {ControlKind::Edit, O::kNoDataCount, u"", {66, 27, 110, 41}},
        {ControlKind::Spin, O::kNoDataSpin, u"", {110, 27, 120, 41}, ctl::AutoBuddy},
        {ControlKind::Static, O::kRecordsLabel, u"Records", {124, 29, 160, 39}},
        {ControlKind::RadioButton, O::kRangePages, u"Pages", {7, 50, 60, 60}, ctl::Group},
        {ControlKind::RadioButton, O::kRangeData, u"Data", {66, 50, 120, 60}},
        {ControlKind::RadioButton, O::kRangeAll, u"All", {7, 66, 60, 76}, ctl::Group},
        {ControlKind::RadioButton, O::kRangeSpecific, u"Specific", {66, 66, 120, 76}},
        {ControlKind::Static, 0, u"From:", {124, 66, 150, 76}},
        {ControlKind::Edit, O::kRangeFrom, u"", {152, 64, 196, 78}},
        {ControlKind::Spin, O::kRangeFromSpin, u"", {196, 64, 206, 78}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"To:", {210, 66, 226, 76}},
        {ControlKind::Edit, O::kRangeTo, u"", {228, 64, 272, 78}},
        {ControlKind::Spin, O::kRangeToSpin, u"", {272, 64, 282, 78}, ctl::AutoBuddy},
        {ControlKind::CheckBox, O::kSuppressColours, u"Suppress 5th/6th color", {7, 86, 140, 96}},
        {ControlKind::CheckBox, O::kSuppressTemplateInfo, u"Suppress template info", {7, 100, 140, 110}},
        {ControlKind::CheckBox, O::kUnicodeFonts, u"Use Unicode fonts", {7, 114, 140, 124}, ctl::Hidden},
        {ControlKind::CheckBox, O::kAbortOnMissing, u"Abort on missing resources", {150, 86, 290, 96}},
        {ControlKind::CheckBox, O::kStopOnError, u"Stop if error occurs", {150, 100, 290, 110}},
        {ControlKind::Static, 0, u"Method:", {7, 132, 50, 142}},
        {ControlKind::ComboBox, O::kMethod, u"", {54, 130, 120, 144}, ctl::DropList},
        {ControlKind::Static, 0, u"Stack Size:", {130, 132, 170, 142}},
        {ControlKind::Edit, O::kStackSize, u"", {172, 130, 206, 144}},
        {ControlKind::Spin, O::kStackSpin, u"", {206, 130, 216, 144}, ctl::AutoBuddy},
        {ControlKind::ComboBox, O::kDirection, u"", {54, 148, 120, 162}, ctl::DropList | ctl::Hidden},
        {ControlKind::Static, 0, u"Data Repeat:", {7, 150, 60, 160}},
        {ControlKind::Edit, O::kDataRepeat, u"", {64, 148, 98, 162}},
        {ControlKind::Spin, O::kDataRepeatSpin, u"", {98, 148, 108, 162}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"times", {112, 150, 138, 160}},
        {ControlKind::RadioButton, O::kCornerTopLeft, u"Top Left", {150, 150, 210, 160}, ctl::Group},
        {ControlKind::RadioButton, O::kCornerTopRight, u"Top Right", {214, 150, 290, 160}},
        {ControlKind::RadioButton, O::kCornerBottomRight, u"Bottom Right", {214, 164, 290, 174}},
        {ControlKind::RadioButton, O::kCornerBottomLeft, u"Bottom Left", {150, 164, 210, 174}},
        {ControlKind::Static, O::kMethodText, u"", {7, 180, 290, 198}},
        {ControlKind::Static, 0, u"Page 1", {300, 118, 336, 128}},
        {ControlKind::Static, 0, u"Page 2", {340, 118, 376, 128}},
        {ControlKind::PushButton, IDOK, u"OK", {260, 210, 310, 224}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {320, 210, 370, 224}},
    }};
    // Row by row: Page 1 left and right, then Page 2 left and right.
    for (UINT cell = 0; cell < O::kPreviewCells; ++cell) {
        // Each sheet has two columns, with a gap of 2 before the second sheet. Cell 6 is row 1,
        // column 2: its left edge is 300 + 38 + 2 = 340, in line with the Page 2 label, and its
        // top is 130 + 16 = 146.
        const int row = static_cast<int>(cell / 4), column = static_cast<int>(cell % 4);
        const int left = 300 + column * 19 + (column >= 2 ? 2 : 0);
        t.controls.push_back({ControlKind::Static, O::kPreviewFirstCell + cell, u"",
                              {left, 130 + row * 16, left + 17, 144 + row * 16}});
    }
    return t;
}

// Reads the leading digits and ignores the rest: "12a" gives 12, while "" and "-5" give 0. It
// reports nothing, so callers that care about bad text check it first.
int OptionsNumber(const CString& text)
{
    int value = 0;
    for (char16_t c : text) {
        // The size test comes before the multiplication: a value of at most 99999999 grows to at
        // most 999999999, which fits an int. A longer number is cut, not clamped, so "1234567890"
        // gives 123456789.
        if (c < u'0' || c > u'9' || value > 99999999)
            break;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

// The sign carries the method: -1 gives Line, 5 gives Stack, 0 gives Page. Only a setting of 1 is
// ambiguous, and the flag decides whether it shows as Page or as a stack of one.
CPDFOptions::Method ImpositionMethodOfStack(int16_t stackSetting, bool pageOfDuplexForms)
{
    if (stackSetting == 0 || (stackSetting == 1 && pageOfDuplexForms))
        return CPDFOptions::kMethodPage;
    return stackSetting < 0 ? CPDFOptions::kMethodLine : CPDFOptions::kMethodStack;
}

int16_t StackSettingOfMethod(CPDFOptions::Method method, int stackSize, int16_t current, bool backSideOrdering)
{
    switch (method) {
    case CPDFOptions::kMethodLine:
        return current < 0 ? current : int16_t{-1};
    case CPDFOptions::kMethodStack:
        // The clamp keeps the stored number positive, since 0 and negative settings mean other
        // methods. Without it a size of 40000 would narrow to -25536 and read back as Line.
        return static_cast<int16_t>(stackSize < 1 ? 1 : stackSize > 32767 ? 32767 : stackSize);
    default:
        // A job already on 0 keeps it even with back side ordering. Coming from a stack of 5, the
        // result is 1 with back side ordering and 0 without; ImpositionMethodOfStack reads that 1
        // as Page again when its own flag is set.
        if (current == 0)
            return 0;
        return backSideOrdering ? int16_t{1} : int16_t{0};
    }
}

// With the first switch off, the second alone picks between two opposite corners and the ordering
// plays no part. With the first on, the ordering swaps the meaning: {true, false} is Top Right for
// horizontal ordering and Bottom Left for vertical.
CPDFOptions::Corner StartingCornerOfSwitches(bool first, bool second, bool vertical)
{
    if (!first)
        return second ? CPDFOptions::kBottomRight : CPDFOptions::kTopLeft;
    if (!second)
        return vertical ? CPDFOptions::kBottomLeft : CPDFOptions::kTopRight;
    return vertical ? CPDFOptions::kTopRight : CPDFOptions::kBottomLeft;
}

// The exact inverse of StartingCornerOfSwitches for the same ordering. Bottom Left, for example,
// gives {true, true} when horizontal and {true, false} when vertical, and both read back as Bottom
// Left. Change the two functions together, or a corner moves each time the dialog is used.
CornerSwitches SwitchesOfStartingCorner(CPDFOptions::Corner corner, bool vertical)
{
    switch (corner) {
    case CPDFOptions::kTopRight: return {true, vertical};
    case CPDFOptions::kBottomRight: return {false, true};
    case CPDFOptions::kBottomLeft: return {true, !vertical};
    default: return {false, false};
    }
}

CPDFOptions::CPDFOptions(CWnd* parent) : CDialog(OptionsTemplate(), parent) {}

const MessageMap& CPDFOptions::ClassMessageMap()
{
    // Both ranges rest on the numeric ids. The corner range 1108 to 1111 ends at Bottom Right,
    // which has the highest id of the four. The spin range 1034 to 1116 also spans ids of other
    // controls, but only spins send UDN_DELTAPOS.
    static const MessageMap map = MessageMapOf<O>(CDialog::ClassMessageMap())
                                      .Control(kNoData, BN_CLICKED, &O::OnNoData)
                                      .Control(kRangeAll, BN_CLICKED, &O::OnRangeChoice)
                                      .Control(kRangeSpecific, BN_CLICKED, &O::OnRangeChoice)
                                      .Control(kMethod, CBN_SELCHANGE, &O::OnMethod)
                                      .Control(kDirection, CBN_SELCHANGE, &O::OnDirection)
                                      .ControlRange(kCornerTopLeft, kCornerBottomRight, BN_CLICKED, &O::OnCorner)
                                      .Control(kStackSize, EN_CHANGE, &O::OnStackSizeTyped)
                                      .Control(kDataRepeat, EN_CHANGE, &O::OnDataRepeatTyped)
                                      .Control(kNoDataCount, EN_CHANGE, &O::OnCountTyped)
                                      .Control(kDataFile, EN_CHANGE, &O::OnDataFileTyped)
                                      .Control(kDataBrowse, BN_CLICKED, &O::OnBrowseData)
                                      .Control(kRangeFrom, EN_CHANGE, &O::OnFromTyped)
                                      .Control(kRangeTo, EN_CHANGE, &O::OnToTyped)
                                      .Control(kRangeFrom, EN_KILLFOCUS, &O::OnFromLeft)
                                      .Control(kRangeTo, EN_KILLFOCUS, &O::OnToLeft)
                                      .NotifyRange(kRangeFromSpin, kDataRepeatSpin, UDN_DELTAPOS, &O::OnSpin);
    return map;
}

// Hidden controls take part as well: the colour, Unicode and direction values travel through
// controls the user can't see and come back as they went in. Radio groups and lists are exchanged
// as indexes, so the order of their entries is part of the meaning of the member.
void CPDFOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kDataFile, DataFileName);
    DDX_Check(pDX, kNoData, NoData);
    DDX_Text(pDX, kNoDataCount, NoDataRecordCount);
    DDX_Radio(pDX, kRangePages, RangeKind);
    DDX_Radio(pDX, kRangeAll, RangeSpecific);
    DDX_Text(pDX, kRangeFrom, RangeFrom);
    DDX_Text(pDX, kRangeTo, RangeTo);
    DDX_Check(pDX, kSuppressColours, Suppress5th6thColor);
    DDX_Check(pDX, kSuppressTemplateInfo, SuppressTemplateInfo);
    DDX_Check(pDX, kUnicodeFonts, UseUnicodeFonts);
    DDX_Check(pDX, kAbortOnMissing, AbortOnMissingResources);
    DDX_Check(pDX, kStopOnError, StopIfErrorOccurs);
    DDX_CBIndex(pDX, kMethod, ImpositionMethod);
    DDX_CBIndex(pDX, kDirection, Direction);
    DDX_Radio(pDX, kCornerTopLeft, StartingCorner);
    DDX_Text(pDX, kStackSize, StackSize);
    DDX_Text(pDX, kDataRepeat, DataRepeat);
}

bool CPDFOptions::OnInitDialog()
{
    // Filling the controls raises the same change messages as typing; with active_ off the
    // handlers drop them until the dialog is ready.
    active_ = false;
    // Both lists are filled before the base OnInitDialog, because the data exchange it runs
    // selects an entry by index and needs the entries to be there.
    if (auto* method = GetDlgItemAs<CComboBox>(kMethod)) {
        method->ResetContent();
        // In the order of the Method enum; SelectedMethod returns the list index as the method.
        for (const char16_t* name : {u"Page", u"Line", u"Stack"})
            method->AddString(name);
    }
    if (auto* direction = GetDlgItemAs<CComboBox>(kDirection)) {
        direction->ResetContent();
        for (const char16_t* name : {u"Horizontal", u"Vertical"})
            direction->AddString(name);
    }
    const bool result = CDialog::OnInitDialog();
    if (CWnd* hidden = GetDlgItem(kSuppressColours))
        hidden->ShowWindow(SW_HIDE);
    // From here on the control states are derived from the values just loaded. OnMethod comes last
    // because it also draws the preview, which writes into the cells TakePreviewCells has
    // attached.
    EnableNoDataFields();
    OnRangeChoice();
    TakePreviewCells();
    EnableImpositionFields();
    OnMethod();
    active_ = true;
    return result;
}

void CPDFOptions::TakePreviewCells()
{
    for (UINT cell = 0; cell < kPreviewCells; ++cell) {
        CColorStatic& preview = previewCells_[cell];
        // A cell that is already attached to its control is not subclassed a second time.
        if (!preview.IsWindow())
            preview.SubclassDlgItem(kPreviewFirstCell + cell, this);
        if (Imposed)
            preview.SetHighlightColor();
    }
}

// No selection is reported as a negative index and counts as Page, so callers get one of the three
// methods in every case.
int CPDFOptions::SelectedMethod() const
{
    const auto* method = GetDlgItemAs<CComboBox>(kMethod);
    const int index = method ? method->GetCurSel() : 0;
    return index >= 0 && index < 3 ? index : kMethodPage;
}

// The record count and the data file fields exclude each other. PDF data overrides the tick: when
// DataIsPDF is set, the file fields stay enabled even with No Data checked.
void CPDFOptions::EnableNoDataFields()
{
    const bool noData = IsDlgButtonChecked(kNoData) != 0 && !DataIsPDF;
    for (UINT id : {kNoDataCount, kNoDataSpin, kRecordsLabel})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(noData);
    for (UINT id : {kDataFile, kDataBrowse, kDataRepeat, kDataRepeatSpin})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(!noData);
}

void CPDFOptions::EnableImpositionFields()
{
    for (UINT id : {kMethod, kDirection, kCornerTopLeft, kCornerTopRight, kCornerBottomRight, kCornerBottomLeft})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(Imposed);
    // Runs after the loop above, which has just enabled all four corners, and takes the two right
    // ones away again when the layout does not allow them.
    if (Imposed && !RightCornersEnabled(Rows, Columns))
        for (UINT id : {kCornerTopRight, kCornerBottomRight})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(false);
}

// Method and direction are read from the controls, but corner and stack size from the members. A
// handler must therefore store a new StartingCorner or StackSize before it calls this. When the
// job does not impose, the cells are blanked.
void CPDFOptions::DrawPreview()
{
    const auto direction = GetDlgItemAs<CComboBox>(kDirection);
    const int d = direction && direction->GetCurSel() == 1 ? kDirectionColumn : kDirectionRow;
    const OrderPreviewCells cells =
        Duplex && BackConditions ? ImpositionOrderPreviewWithBacks(SelectedMethod(), d, StartingCorner, StackSize)
                                 : ImpositionOrderPreview(SelectedMethod(), d, StartingCorner, StackSize);
    for (UINT cell = 0; cell < kPreviewCells; ++cell)
        SetDlgItemText(kPreviewFirstCell + cell, Imposed ? platform::Format(u"%d", cells[cell]) : CString());
}

void CPDFOptions::OnNoData()
{
    if (!active_)
        return;
    // The box has already changed when this runs. Refusing the question only has to untick it
    // again, as the fields have not been switched yet.
    if (IsDlgButtonChecked(kNoData) != 0) {
        const CString named = GetDlgItemText(kDataFile);
        if (!named.empty() &&
            platform::ShowMessageBox(platform::FormatRuntime(platform::LoadString(kChangeToNoData), named), u"",
                                     MB_YESNO | MB_ICONQUESTION) != IDYES) {
            CheckDlgButton(kNoData, 0);
            return;
        }
        // Clearing the field sends a change message, but OnDataFileTyped ignores empty text, so
        // DataFileName keeps the old name until the exchange on OK.
        SetDlgItemText(kDataFile, u"");
        EnableNoDataFields();
        return;
    }
    EnableNoDataFields();
    // Leaving no-data mode needs a file, so an empty field opens the file dialog at once.
    // Cancelling it leaves No Data off and the field empty.
    if (GetDlgItemText(kDataFile).empty())
        OnBrowseData();
}

// Does not check active_, because OnInitDialog calls it while the flag is still off to set the
// first state of the fields.
void CPDFOptions::OnRangeChoice()
{
    const bool specific = IsDlgButtonChecked(kRangeSpecific) != 0;
    for (UINT id : {kRangeFrom, kRangeFromSpin, kRangeTo, kRangeToSpin})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(specific);
}

void CPDFOptions::OnMethod()
{
    const int index = SelectedMethod();
    SetDlgItemText(kMethodText, platform::LoadString(ImpositionMethodDescriptionId(index)));
    const bool stack = Imposed && index == kMethodStack;
    // The old state is restored, not simply set to true: during OnInitDialog this runs with
    // active_ off and must leave it off.
    const bool wasActive = active_;
    active_ = false;  // the text set here is no size typed
    for (UINT id : {kStackSize, kStackSpin})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(stack);
    // Only the shown text changes with the method. StackSize keeps its number, so it is still
    // there when the user goes from Stack to Line and back.
    SetDlgItemText(kStackSize, StackSizeText(index, StackSize));
    active_ = wasActive;
    if (Imposed)
        DrawPreview();
}

void CPDFOptions::OnDirection()
{
    if (active_ && Imposed)
        DrawPreview();
}

void CPDFOptions::OnCorner(UINT id)
{
    if (!active_)
        return;
    // Mapped one by one because ids and enum differ in order: Bottom Left is id 1110 but enum
    // value 3, Bottom Right id 1111 but value 2. Subtracting the first id would swap the two.
    const int corner = id == kCornerTopRight ? kTopRight : id == kCornerBottomRight ? kBottomRight
                     : id == kCornerBottomLeft ? kBottomLeft : kTopLeft;
    if (corner == StartingCorner)
        return;
    StartingCorner = corner;
    DrawPreview();
}

void CPDFOptions::OnStackSizeTyped()
{
    if (!active_)
        return;
    const CString text = GetDlgItemText(kStackSize);
    // Text that fails the number check counts as 1 without a message, so a half-typed value
    // doesn't interrupt the user and the preview still has a size to work with.
    const int size = IsValidNumberText(text) ? TextToInt(text) : 1;
    if (size == StackSize)
        return;
    StackSize = size;
    DrawPreview();
}

void CPDFOptions::OnDataRepeatTyped()
{
    if (!active_)
        return;
    const CString text = GetDlgItemText(kDataRepeat);
    // Text that is no valid number counts as 0. No redraw follows, since the preview doesn't
    // depend on the repeat.
    DataRepeat = IsValidNumberText(text) ? TextToInt(text) : 0;
}

void CPDFOptions::OnCountTyped()
{
    if (!active_)
        return;
    const CString text = GetDlgItemText(kNoDataCount);
    if (!IsValidNumberText(text)) {
        ReportInvalidNumber(text);
        return;
    }
    // A typed 0 leaves the last count in the member; the field's own text is read again by the
    // exchange on OK.
    if (TextToInt(text) > 0)
        NoDataRecordCount = text;
}

void CPDFOptions::OnDataFileTyped()
{
    if (!active_)
        return;
    const CString text = GetDlgItemText(kDataFile);
    // Runs on every change of the field, so most texts seen here are half-typed names. They are
    // dropped until they name an existing file that differs from the current one, ignoring case.
    if (text.empty() || platform::EqualsNoCase(text, DataFileName) || FileExistsState(text) == NoSuchFile)
        return;
    DataFileName = text;
    if (!platform::PathIsAbsolute(text) || Document == nullptr)
        return;
    // A file named by its full path is taken into the project's data folder.
    if (CopyFileToResourceFolder(Document, text, text, kDataFolderKind, nullptr, false)) {
        // After the copy the bare name is enough. active_ is off while the field is rewritten so
        // that this change does not call the handler again. If the copy fails, the full path stays
        // in both field and member.
        DataFileName = CString(FileNamePart(text));
        active_ = false;
        SetDlgItemText(kDataFile, DataFileName);
        active_ = true;
    }
}

void CPDFOptions::OnBrowseData()
{
    CFileOpenDlg dialog(3, u"*.*", platform::LoadString(kDataFileFilter), this);
    dialog.m_Document = Document;
    if (Document)
        if (const auto folder = ResolveResourcePath(*Document, u"", kDataFolderKind, false))
            dialog.SetInitialFolder(*folder);
    if (dialog.DoModal() != IDOK)
        return;
    // Taken over even when the same file is chosen again, since the user may have changed only
    // this choice.
    UseExistingDataSettings = dialog.m_UseExistingSettings != 0;
    const CString chosen = dialog.GetPathName();
    CString current = GetDlgItemText(kDataFile);
    // The file dialog returns a full path while the field may hold a bare name, so the name is
    // resolved before the comparison. If existing settings are not to be used, it stays
    // unresolved, and picking the same file again is then treated as a new choice.
    if (UseExistingDataSettings && Document && !current.empty())
        if (const auto resolved = ResolveResourcePath(*Document, current, kDataFolderKind, false))
            current = *resolved;
    if (platform::EqualsNoCase(chosen, current))
        return;
    DataFileName = chosen;
    // With the handler muted, the file is not copied here. DataFileName keeps the full path, and
    // CSavePDFOptionDialog::OnOptions copies the file once the dialog is closed with OK.
    active_ = false;
    SetDlgItemText(kDataFile, chosen);
    active_ = true;
}

// Marks the field as untested and restarts its timer. Clearing orderTold_ allows a wrong order to
// be reported again for the new text.
void CPDFOptions::OnFromTyped()
{
    if (!active_)
        return;
    fromPending_ = true;
    orderTold_ = false;
    SetTimer(kFromTimer, kRangeTestDelay);
}

void CPDFOptions::OnToTyped()
{
    if (!active_)
        return;
    toPending_ = true;
    orderTold_ = false;
    SetTimer(kToTimer, kRangeTestDelay);
}

// Leaving the field tests it without waiting for the timer. The pending flag keeps text that was
// already tested from being reported twice.
void CPDFOptions::OnFromLeft()
{
    if (fromPending_)
        TestRangeField(kRangeFrom);
}

void CPDFOptions::OnToLeft()
{
    if (toPending_)
        TestRangeField(kRangeTo);
}

void CPDFOptions::OnTimer(UINT_PTR id)
{
    if (id == kFromTimer && fromPending_)
        TestRangeField(kRangeFrom);
    else if (id == kToTimer && toPending_)
        TestRangeField(kRangeTo);
    else
        CDialog::OnTimer(id);
}

bool CPDFOptions::TestRangeField(UINT id)
{
    // The flag and timer are cleared before any message box opens. The box takes the focus and
    // handles messages itself, so the field's focus loss or timer would otherwise start the same
    // test again.
    const bool from = id == kRangeFrom;
    (from ? fromPending_ : toPending_) = false;
    KillTimer(from ? kFromTimer : kToTimer);
    const CString text = GetDlgItemText(id);
    // Empty and invalid texts return false too, because the result speaks only of the order. The
    // member is stored only when the text passes every test.
    if (text.empty())
        return false;
    if (!IsValidNumberText(text)) {
        ReportInvalidNumber(text);
        return false;
    }
    if (!RangeInOrder())
        return true;
    (from ? RangeFrom : RangeTo) = text;
    return false;
}

bool CPDFOptions::RunPendingRangeTests()
{
    bool orderReported = false;
    if (fromPending_)
        orderReported = TestRangeField(kRangeFrom);
    // Both tests compare the same pair: with From 9 and To 5 both pending, the first has already
    // reported it, and the second would show the same message.
    if (toPending_ && !orderReported)
        orderReported = TestRangeField(kRangeTo);
    // Clears what a skipped test leaves behind, so that no timer fires for a range already dealt
    // with.
    toPending_ = fromPending_ = false;
    KillTimer(kFromTimer);
    KillTimer(kToTimer);
    return orderReported;
}

void CPDFOptions::OnSpin(UINT id, NMHDR& header, LRESULT& result)
{
    const int delta = static_cast<NMUPDOWN&>(header).iDelta;
    const UINT edit = id == kRangeFromSpin ? kRangeFrom : id == kRangeToSpin ? kRangeTo
                    : id == kNoDataSpin    ? kNoDataCount : id == kStackSpin ? kStackSize : kDataRepeat;
    // Stack size and data repeat step with one kind, From, To and the record count with the other;
    // the limits 0 to 32767 are the same for all.
    const int kind = edit == kStackSize || edit == kDataRepeat ? kSpinPlainKind : kSpinCountKind;
    if (CWnd* control = GetDlgItem(edit))
        StepSpinEditValue(*control, delta, kind, 0, kSpinLimit);
    // A step is a finished entry, so the range is tested at once; the test also stops the field's
    // running timer.
    if (edit == kRangeFrom || edit == kRangeTo)
        TestRangeField(edit);
    // A nonzero result tells the spin control to leave its own position alone, as the edit has
    // been stepped here.
    result = 1;
}

bool CPDFOptions::RangeInOrder(bool tell)
{
    const CString from = GetDlgItemText(kRangeFrom);
    const CString to = GetDlgItemText(kRangeTo);
    // Compared as numbers, since as text "9" would come after "10". Equal ends are in order, and
    // so is a range with an empty end.
    if (from.empty() || to.empty() || OptionsNumber(from) <= OptionsNumber(to))
        return true;
    if (!tell)
        return false;
    orderTold_ = true;
    platform::ShowMessageBox(platform::FormatRuntime(platform::LoadString(kEndBeforeStart), to, from), u"", MB_OK);
    return false;
}

void CPDFOptions::OnOK()
{
    // A start beyond the end keeps the dialog open; told once when the
    // field's own test has just told it.
    RunPendingRangeTests();
    // Read and cleared in one go, so one report covers this press of OK only. With From 9 and To 5
    // just typed, the pending test reports and the check below stays silent; pressing OK again
    // reports anew.
    const bool told = orderTold_;
    orderTold_ = false;
    if (IsDlgButtonChecked(kRangeSpecific) != 0 && !RangeInOrder(!told))
        return;
    // Gives the exchange a plain number for StackSize whatever text the field shows for Page or
    // Line. Neither method uses the size when the setting is stored.
    if (SelectedMethod() != kMethodStack)
        SetDlgItemText(kStackSize, u"0");
    CDialog::OnOK();
}

void CPDFOptions::OnCancel()
{
    // The tests may still show a message, but their result is ignored: Cancel closes the dialog
    // even with a wrong range.
    RunPendingRangeTests();
    CDialog::OnCancel();
}
