/*
 * Shows where a job's sheet is cut, in a chosen unit, and exports the same lists to CSV.
 * RunViewPaperCuts gathers the sheet, margins, gaps and ups into a PaperCutsInput, sets the
 * dialog's public members and runs it modally. The dialog formats Input into HorizontalTexts and
 * VerticalTexts whenever it opens or the unit changes, and the export writes those stored texts,
 * so the file matches what is on screen. Nothing is written back to the job.
 */
#include "imposition/ui/CViewPaperCuts.h"

#include <algorithm>

#include "app/TemplateNameValue.h"
#include "model/MeasurementValues.h"
#include "model/ProjectFolders.h"
#include "imposition/ImpositionSheet.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

using PC = CViewPaperCuts;
using platform::ControlKind;
namespace ctl = platform::ctl;

// Indexed by CutterType, 0 to 9. The range test in OnInitDialog must change with the number of
// entries.
constexpr const char16_t* kViewPaperCutsTypes[] = {
    u"Card", u"Label", u"Single sided Letter", u"Double sided Letter", u"PDF document",
    u"VoruVod", u"Envelope", u"Duplo", u"Graphic Whizard", u"Triumph",
};
// Button captions by ExportChoice; OnExportChoice falls back to the first for a value outside the
// array.
constexpr const char16_t* kViewPaperCutsButtons[] = {u"Export", u"Save", u"Save"};
constexpr uint32_t kViewPaperCutsTitle = 15555;
constexpr uint32_t kViewPaperCutsFilter = 15556;
// The list's horizontal extent: characters of the fixed-pitch font, plus 16.
constexpr int kViewPaperCutsCharWidth = 7;

platform::DialogTemplate ViewPaperCutsTemplate()
{
    return {PC::IDD, u"View Paper Cuts", {0, 0, 330, 250}, {
        {ControlKind::GroupBox, 0, u"Paper Size", {7, 7, 160, 52}},
        {ControlKind::Static, 0, u"Width:", {14, 20, 60, 30}},
        {ControlKind::Edit, PC::kPaperWidth, u"", {64, 18, 150, 30}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Height:", {14, 36, 60, 46}},
        {ControlKind::Edit, PC::kPaperHeight, u"", {64, 34, 150, 46}, ctl::ReadOnly},
        {ControlKind::GroupBox, 0, u"Finish Size", {167, 7, 320, 52}},
        {ControlKind::Static, 0, u"Width:", {174, 20, 220, 30}},
        {ControlKind::Edit, PC::kFinishWidth, u"", {224, 18, 310, 30}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Height:", {174, 36, 220, 46}},
        {ControlKind::Edit, PC::kFinishHeight, u"", {224, 34, 310, 46}, ctl::ReadOnly},
        {ControlKind::Static, PC::kTemplateLabel, u"", {7, 60, 60, 70}},
        {ControlKind::Edit, PC::kTemplateNumber, u"", {64, 58, 110, 70}, ctl::ReadOnly},
        {ControlKind::Edit, PC::kTemplateType, u"", {114, 58, 320, 70}, ctl::ReadOnly},
        {ControlKind::Edit, PC::kTemplateText, u"", {7, 74, 320, 100}, ctl::ReadOnly | ctl::MultiLine},
        {ControlKind::Static, 0, u"Horizontal:", {7, 106, 160, 116}},
        {ControlKind::ListBox, PC::kHorizontal, u"", {7, 118, 160, 200}},
        {ControlKind::Static, 0, u"Vertical:", {167, 106, 320, 116}},
        {ControlKind::ListBox, PC::kVertical, u"", {167, 118, 320, 200}},
        {ControlKind::Static, 0, u"Units:", {7, 210, 40, 220}},
        {ControlKind::ComboBox, PC::kUnits, u"", {44, 208, 120, 260}, ctl::DropList},
        {ControlKind::ComboBox, PC::kExportChoice, u"", {126, 208, 220, 260}, ctl::DropList},
        {ControlKind::PushButton, PC::kExport, u"Export", {224, 207, 270, 221}},
        {ControlKind::PushButton, IDCANCEL, u"Close", {274, 229, 320, 243}, ctl::DefaultButton},
    }};
}

// Gives a length in millidots. A stored value is used if already resolved and is otherwise
// resolved through the document; if the result is zero or negative, the size in dots is converted
// instead, so a missing measurement still yields the page size.
int32_t ViewPaperCutsResolved(CDravikDoc& doc, const value_unit& v, int32_t dots)
{
    const int32_t value = v.IsResolved() ? v.value : ResolveValueUnit(doc, v);
    return value > 0 ? value : Length::FromDots(dots).MilliDots();
}

// Width needed to scroll to the end of the longest text: ten characters give 10 * 7 + 16 = 86, and
// an empty list gives 16.
int ViewPaperCutsExtent(const std::vector<CString>& texts)
{
    size_t longest = 0;
    for (const CString& text : texts)
        longest = std::max(longest, text.size());
    return static_cast<int>(longest) * kViewPaperCutsCharWidth + 16;
}

}  // namespace

// The document is held by reference, so it must outlive the dialog.
CViewPaperCuts::CViewPaperCuts(CDravikDoc& doc, CWnd* parent) : CDialog(ViewPaperCutsTemplate(), parent), doc_(doc)
{
}

const MessageMap& CViewPaperCuts::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<PC>(CDialog::ClassMessageMap())
        .Control(kUnits, CBN_SELCHANGE, &PC::OnUnits)
        .Control(kExportChoice, CBN_SELCHANGE, &PC::OnExportChoice)
        .Control(kExport, BN_CLICKED, &PC::OnExport);
    return map;
}

bool CViewPaperCuts::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWaitCursor wait;
    auto* units = GetDlgItemAs<CComboBox>(kUnits);
    for (const char16_t* unit : {u"Inches", u"Millimeters", u"Dots"})
        units->AddString(unit);
    // Unit doubles as the row number, so the rows above must stand in the order of the kCutUnit
    // values.
    units->SetCurSel(static_cast<int>(Unit));
    auto* choice = GetDlgItemAs<CComboBox>(kExportChoice);
    choice->AddString(u"Export to CSV...");
    choice->SetCurSel(static_cast<int>(ExportChoice));
    SetDlgItemText(kTemplateLabel, u"Template:");
    SetDlgItemText(kTemplateNumber, TemplateNumberText);
    SetDlgItemText(kTemplateText, TemplateText);
    // Needs Unit and Input, which the caller sets before DoModal.
    ComputePaperCuts();
    // Type 0 is named only when there is a template text, so a job without a template is not
    // labelled "Card". Type 5 with Miravel set reads "(VoruVod Miravel)".
    if (CutterType >= 0 && CutterType <= 9 && (CutterType > 0 || !TemplateText.empty())) {
        TypeText = platform::Format(u"(%s%s)", kViewPaperCutsTypes[CutterType], Miravel ? u" Miravel" : u"");
        SetDlgItemText(kTemplateType, TypeText);
    }
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    // False tells the dialog manager that the focus was already placed, here on Close; true would
    // move it to the first control.
    return false;
}

void CViewPaperCuts::ComputePaperCuts()
{
    // The leading :: is required, because inside the class the plain name means this method, which
    // takes no arguments. The cuts are computed anew from Input on each call, so changing units
    // repeatedly adds no rounding from texts formatted earlier.
    const PaperCutLists cuts = ::ComputePaperCuts(Input);
    VerticalTexts = FormatPaperCuts(doc_, cuts.vertical, Unit);
    HorizontalTexts = FormatPaperCuts(doc_, cuts.horizontal, Unit);
    const auto fill = [this](UINT id, const std::vector<CString>& texts) {
        auto* list = GetDlgItemAs<CListBox>(id);
        if (!list)
            return;
        // The method runs again for each unit change, so the old rows are cleared first.
        list->ResetContent();
        for (const CString& text : texts)
            list->AddString(text);
        // The extent follows the new texts, since their length changes with the unit.
        list->SetHorizontalExtent(ViewPaperCutsExtent(texts));
    };
    fill(kVertical, VerticalTexts);
    fill(kHorizontal, HorizontalTexts);
    // The four sizes pass through the same formatter as the cuts, so they appear in the same unit.
    // The indexes below rely on the order given here: sheet width and height, then finished width
    // and height.
    const std::vector<CString> sizes =
        FormatPaperCuts(doc_,
                        {Input.sheetWidth, Input.sheetHeight, Input.finishedWidth, Input.finishedHeight}, Unit);
    SetDlgItemText(kPaperWidth, sizes[0]);
    SetDlgItemText(kPaperHeight, sizes[1]);
    SetDlgItemText(kFinishWidth, sizes[2]);
    SetDlgItemText(kFinishHeight, sizes[3]);
}

void CViewPaperCuts::OnUnits()
{
    const int selected = GetDlgItemAs<CComboBox>(kUnits)->GetCurSel();
    // With no row selected the unit falls back to inches rather than turning -1 into a huge
    // unsigned number.
    Unit = selected < 0 ? kCutUnitInch : static_cast<uint32_t>(selected);
    ComputePaperCuts();
}

void CViewPaperCuts::OnExportChoice()
{
    const int selected = GetDlgItemAs<CComboBox>(kExportChoice)->GetCurSel();
    ExportChoice = selected < 0 ? 0 : static_cast<uint32_t>(selected);
    // The bound keeps the index inside the three captions.
    SetDlgItemText(kExport, kViewPaperCutsButtons[ExportChoice < 3 ? ExportChoice : 0]);
}

void CViewPaperCuts::OnExport()
{
    // Only choice 0, the CSV export, does anything here.
    if (ExportChoice != 0)
        return;
    // False makes this a save dialog. The suggested name is built from the job name and the unit,
    // and the user is asked before an existing file is replaced.
    CFileDialog dialog(false, u"csv", PaperCutsFileName(JobName, Unit),
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                       platform::FormatRuntime(platform::LoadString(kViewPaperCutsFilter), u"Cut-Marks"), this);
    dialog.SetTitle(platform::FormatRuntime(platform::LoadString(kViewPaperCutsTitle), u"Export Cut Locations"));
    dialog.SetInitialFolder(GetOutputFolder(doc_));
    // Filter indexes count from 1, so this selects the first filter.
    dialog.SetFilterIndex(1);
    if (dialog.DoModal() != IDOK)
        return;
    // Reached only after OK. The lists go out as last formatted, in the unit on display.
    ExportPaperCuts(doc_, dialog.GetPathName(), HorizontalTexts, VerticalTexts);
}

// Collects all the numbers the cut computation needs, so the dialog itself never reads the job.
// The sheet size comes from the job's page setup, while the size of one up comes from the
// document's.
PaperCutsInput PaperCutsInputOf(CDravikDoc& doc, const CVplJob& job, bool projectOpen)
{
    const JobMultiUpSettings& m = job.sheet.multiUp;
    PaperCutsInput in;
    in.sheetWidth = ViewPaperCutsResolved(doc, job.pageSetup.pageWidth, job.pageSetup.pageWidthDots);
    in.sheetHeight = ViewPaperCutsResolved(doc, job.pageSetup.pageHeight, job.pageSetup.pageHeightDots);
    // Without an open project the bleed counts as 0 and the finished size equals the up size. The
    // job's own bleed is still passed on in jobBleed.
    in.bleed = projectOpen ? job.options.bleed : 0;
    const int32_t upWidth = ViewPaperCutsResolved(doc, doc.PageSetup.pageWidth, doc.PageSetup.pageWidthDots);
    const int32_t upHeight = ViewPaperCutsResolved(doc, doc.PageSetup.pageHeight, doc.PageSetup.pageHeightDots);
    // Bleed lies on both sides, so it is taken off twice: an up 1000 wide with a bleed of 50
    // finishes at 900.
    in.finishedWidth = upWidth - 2 * in.bleed;
    in.finishedHeight = upHeight - 2 * in.bleed;
    // The measures array is read by position: left, top, right and bottom margins in 0 to 3, then
    // the horizontal and vertical gaps in 4 and 5.
    in.marginLeft = m.measures[0];
    in.marginTop = m.measures[1];
    in.marginRight = m.measures[2];
    in.marginBottom = m.measures[3];
    in.columns = m.columns;
    in.rows = m.rows;
    in.gapH = m.measures[4];
    in.gapV = m.measures[5];
    in.jobBleed = job.options.bleed;
    // The positions and rotations below are passed in any case; this flag is set only for a
    // multi-up job that has a position list.
    in.custom = job.multiUp && m.positionList;
    in.x = m.positions[0];
    in.y = m.positions[1];
    in.rotations = m.orientations;
    return in;
}

void RunViewPaperCuts(CDravikDoc& doc, const CVplJob& job)
{
    const Workspace* workspace = GetWorkspace();
    CViewPaperCuts dialog(doc);
    // With no workspace the project counts as closed, so no bleed is taken off.
    dialog.Input = PaperCutsInputOf(doc, job, workspace && workspace->m_ProjectOpen);
    dialog.JobName = job.name;
    dialog.TemplateText = job.sheet.templ.name;
    dialog.CutterType = doc.GetCutterType(&job);
    const uint32_t formUnit = workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : kCutUnitInch;
    // A form unit beyond the last one listed becomes dots, which keeps Unit a valid row in the
    // units combo. A metric template number further down overrides the preference, so that test
    // has to come later.
    dialog.Unit = std::min<uint32_t>(formUnit, kCutUnitDots);
    const int32_t number = doc.GetTemplateNumber(&job);
    // The number is shown only beside a named template and when positive: "Menu" with number 12
    // reads "Menu (#12)".
    if (!dialog.TemplateText.empty() && number > 0) {
        dialog.TemplateNumberText = platform::Format(u"%u", static_cast<uint32_t>(number));
        dialog.TemplateText += platform::Format(u" (#%u)", static_cast<uint32_t>(number));
    }
    // The cutter's metric templates list their cuts in millimetres.
    if (IsMetricTemplateNumber(number))
        dialog.Unit = kCutUnitMillimetre;
    dialog.DoModal();
}
