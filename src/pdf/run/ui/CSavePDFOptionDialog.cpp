#include "pdf/run/ui/CSavePDFOptionDialog.h"

#include <algorithm>

#include "job/CVplJob.h"
#include "pdf/run/ui/CPDFOptions.h"
#include "platform/text/Format.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using S = CSavePDFOptionDialog;

constexpr uint32_t kAllRecordsEnd = 999999;

platform::DialogTemplate SavePdfOptionControls()
{
    return {S::kExtraTemplate, u"", {0, 0, 300, 24}, {
        {ControlKind::CheckBox, S::kViewPdf, u"View PDF when finished", {7, 4, 110, 16}},
        {ControlKind::CheckBox, S::kBackgroundOnce, u"Background 1st page only", {114, 4, 210, 16}},
        {ControlKind::PushButton, S::kOptions, u"Options...", {230, 3, 290, 17}},
        {ControlKind::Static, S::kCutStackLabel, u"Cut stack size:", {7, 20, 60, 30}},
        {ControlKind::ComboBox, S::kCutStackList, u"", {64, 18, 110, 30}, platform::ctl::DropList},
    }};
}

int SaveDialogNumber(const CString& text)
{
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9' || value > 99999999)
            break;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

CSavePDFOptionDialog::CSavePDFOptionDialog(const CString& fileName, const CString& filter, CWnd* parent)
    : CFileDialog(false, u"pdf", fileName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, parent,
                  SavePdfOptionControls())
{
}

const MessageMap& CSavePDFOptionDialog::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<S>(CFileDialog::ClassMessageMap())
                                      .Control(kViewPdf, BN_CLICKED, &S::OnViewPdf)
                                      .Control(kBackgroundOnce, BN_CLICKED, &S::OnBackgroundOnce)
                                      .Control(kOptions, BN_CLICKED, &S::OnOptions);
    return map;
}

bool CSavePDFOptionDialog::OnInitDialog()
{
    const bool result = CFileDialog::OnInitDialog();
    if (CWnd* view = GetDlgItem(kViewPdf))
        view->EnableWindow(ViewerKnown);
    CheckDlgButton(kViewPdf, ViewPDFAfterCreation ? 1 : 0);
    const bool imposed = Job && Job->multiUp;
    if (CWnd* background = GetDlgItem(kBackgroundOnce))
        background->ShowWindow(imposed ? SW_SHOW : SW_HIDE);
    CheckDlgButton(kBackgroundOnce, BackgroundFirstPageOnly ? 1 : 0);
    for (UINT id : {kCutStackLabel, kCutStackList})
        if (CWnd* hidden = GetDlgItem(id))
            hidden->ShowWindow(SW_HIDE);
    Initialised = true;
    return result;
}

void CSavePDFOptionDialog::OnViewPdf() { ViewPDFAfterCreation = IsDlgButtonChecked(kViewPdf) != 0; }

void CSavePDFOptionDialog::OnBackgroundOnce()
{
    BackgroundFirstPageOnly = IsDlgButtonChecked(kBackgroundOnce) != 0;
}

void CSavePDFOptionDialog::OnOK()
{
    ViewPDFAfterCreation = IsDlgButtonChecked(kViewPdf) != 0;
    BackgroundFirstPageOnly = IsDlgButtonChecked(kBackgroundOnce) != 0;
    CFileDialog::OnOK();
}

void CSavePDFOptionDialog::OnOptions()
{
    CPDFOptions options(this);
    options.DataFileName = DataFileName;
    options.Imposed = Job && Job->multiUp;
    options.DataIsPDF = DataIsPDF;
    if (Job) {
        options.ImpositionMethod = ImpositionMethodOfStack(Job->stackSetting);
        options.StackSize = Job->stackSetting > 0 ? Job->stackSetting : 1;
    }
    options.NoData = NoData ? 1 : 0;
    options.NoDataRecordCount = platform::Format(u"%d", static_cast<int>(NoDataRecordCount));
    options.DataRepeat = DataRepeat;
    options.Suppress5th6thColor = Suppress5th6thColor ? 1 : 0;
    options.SuppressTemplateInfo = SuppressTemplateInfo ? 1 : 0;
    options.AbortOnMissingResources = AbortOnMissingResources ? 1 : 0;
    options.StopIfErrorOccurs = StopIfErrorOccurs ? 1 : 0;
    options.RangeKind = RangeCountsRecords ? 1 : 0;
    if (RecordRangeStart != 1 || RecordRangeEnd != kAllRecordsEnd) {
        options.RangeSpecific = 1;
        options.RangeFrom = platform::Format(u"%u", RecordRangeStart);
        options.RangeTo = platform::Format(u"%u", RecordRangeEnd);
    }
    if (options.DoModal() != IDOK)
        return;
    NoData = options.NoData != 0;
    if (NoData)
        NoDataRecordCount = SaveDialogNumber(options.NoDataRecordCount);
    else
        DataFileName = options.DataFileName;
    // TODO(pdf/run): a data file chosen by full path is copied into the
    // project's data folder; the back-side ordering switch and the corners.
    if (Job)
        Job->stackSetting = StackSettingOfMethod(static_cast<CPDFOptions::Method>(options.ImpositionMethod),
                                                 options.StackSize, Job->stackSetting);
    DataRepeat = options.DataRepeat;
    Suppress5th6thColor = options.Suppress5th6thColor != 0;
    SuppressTemplateInfo = options.SuppressTemplateInfo != 0;
    AbortOnMissingResources = options.AbortOnMissingResources != 0;
    StopIfErrorOccurs = options.StopIfErrorOccurs != 0;
    RangeCountsRecords = options.RangeKind == 1;
    if (options.RangeSpecific == 0) {
        RecordRangeStart = 1;
        RecordRangeEnd = kAllRecordsEnd;
    } else {
        RecordRangeStart = static_cast<uint32_t>(std::max(1, SaveDialogNumber(options.RangeFrom)));
        RecordRangeEnd = static_cast<uint32_t>(std::max(1, SaveDialogNumber(options.RangeTo)));
    }
}
