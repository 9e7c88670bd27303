/*
 * Runs the wizard page on which the user names a PDF with a page range, or background and print
 * images for the front and back. The member fields hold the state: combo notifications and the
 * browse buttons both feed TakeName, which stores the name and works out again whether Finish is
 * allowed. PdfMode decides which half of the controls is live, from choices held elsewhere on the
 * sheet, so the controls are set up afresh when the page is shown. On leaving, OnKillActive copies
 * the names into the selected template, but only in custom mode; OnWizardFinish saves the custom
 * template.
 */
#include "wizard/CImportTemplateDocuments.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "job/ImportTemplateStructure.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Trim.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "wizard/CImportTemplatePropSheet.h"

namespace {

using D = CImportTemplateDocuments;
using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& DocumentsPageTemplate()
{
    // Built on the first call and shared by reference afterwards. Controls with id 0 are captions
    // that no handler here addresses; the page format caption has an id of its own because
    // EnableControls hides it together with its combo.
    static const platform::DialogTemplate kDocumentsPageTemplate{D::IDD, u"Import PDF Document/Background Images", {0, 0, 320, 170}, {
        {ControlKind::Static, 0, u"Template:", {7, 7, 57, 17}},
        {ControlKind::Edit, D::kTemplateName, u"", {60, 5, 240, 17}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"PDF Document:", {7, 24, 67, 34}},
        {ControlKind::ComboBox, D::kPdf, u"", {70, 22, 280, 80}, ctl::DropDown},
        {ControlKind::Static, 0, u"Page Range:", {7, 40, 67, 50}},
        {ControlKind::ComboBox, D::kPageRange, u"", {70, 38, 140, 120}, ctl::DropDown},
        {ControlKind::Static, 0, u"example: 1,2 or 1-2", {145, 40, 260, 50}},
        {ControlKind::Static, D::kPageFormatLabel, u"Page Format:", {7, 56, 67, 66}},
        {ControlKind::ComboBox, D::kPageFormat, u"", {70, 54, 150, 100}, ctl::DropList},
        {ControlKind::Static, 0, u"Front Side:", {7, 74, 67, 84}},
        {ControlKind::ComboBox, D::kFrontImage, u"", {70, 72, 200, 130}, ctl::DropDown},
        {ControlKind::ComboBox, D::kFrontPrint, u"", {205, 72, 310, 130}, ctl::DropDown},
        {ControlKind::CheckBox, D::kSameFront, u"Print Image Same As Front Side", {70, 88, 250, 98}},
        {ControlKind::Static, 0, u"Back Side:", {7, 106, 67, 116}},
        {ControlKind::ComboBox, D::kBackImage, u"", {70, 104, 200, 160}, ctl::DropDown},
        {ControlKind::ComboBox, D::kBackPrint, u"", {205, 104, 310, 160}, ctl::DropDown},
        {ControlKind::CheckBox, D::kSameBack, u"Print Image Same As Back Side", {70, 120, 250, 130}},
        {ControlKind::PushButton, D::kBrowsePdf, u"...", {262, 22, 278, 34}},
        {ControlKind::PushButton, D::kBrowseFront, u"...", {312, 72, 328, 84}},
        {ControlKind::PushButton, D::kBrowseFrontPrint, u"...", {330, 72, 346, 84}},
        {ControlKind::PushButton, D::kBrowseBack, u"...", {312, 104, 328, 116}},
        {ControlKind::PushButton, D::kBrowseBackPrint, u"...", {330, 104, 346, 116}},
    }};
    return kDocumentsPageTemplate;
}

constexpr uint32_t kDocumentsPagePdfFilter = 15137;
constexpr uint32_t kDocumentsPageImageFilter = 15428;
constexpr uint32_t kDocumentsPageBrowseTitle = 15089;

// The combo a "..." button stands beside.
UINT DocumentsPageComboOfButton(UINT button)
{
    switch (button) {
    case D::kBrowsePdf: return D::kPdf;
    case D::kBrowseFront: return D::kFrontImage;
    case D::kBrowseFrontPrint: return D::kFrontPrint;
    case D::kBrowseBack: return D::kBackImage;
    case D::kBrowseBackPrint: return D::kBackPrint;
    // OnBrowse is mapped over the whole id range 3842 to 3853, which also holds combo ids such as
    // 3843. The 0 tells it that the id is not a browse button.
    default: return 0;
    }
}

}  // namespace

CImportTemplateDocuments::CImportTemplateDocuments() : CPropertyPage(DocumentsPageTemplate()) {}

CImportTemplatePropSheet& CImportTemplateDocuments::Sheet() const
{
    // The cast is unchecked, so the page must belong to a CImportTemplatePropSheet before any
    // method that reaches the sheet is called.
    return *static_cast<CImportTemplatePropSheet*>(GetSheet());
}

const MessageMap& CImportTemplateDocuments::ClassMessageMap()
{
    static const MessageMap map = [] {
        MessageMapOf<D> m(CPropertyPage::ClassMessageMap());
        // Typing and picking from the list arrive as separate notifications. Each id is registered
        // as a range of one so that the handler is given the id and a single method can serve all
        // six combos.
        for (const UINT id : {kPdf, kPageRange, kFrontImage, kFrontPrint, kBackImage, kBackPrint}) {
            m.ControlRange(id, id, CBN_EDITCHANGE, &D::OnNameChange);
            m.ControlRange(id, id, CBN_SELCHANGE, &D::OnNameChange);
        }
        m.Control(kSameFront, BN_CLICKED, &D::OnSameFront)
            .Control(kSameBack, BN_CLICKED, &D::OnSameBack)
            .Control(kPageFormat, CBN_SELCHANGE, &D::OnPageFormat)
            .ControlRange(kBrowsePdf, kBrowseBackPrint, BN_CLICKED, &D::OnBrowse);
        return MessageMap(m);
    }();
    return map;
}

void CImportTemplateDocuments::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kTemplateName, TemplateName);
    DDX_CBString(pDX, kPdf, PdfDocument);
    DDX_CBString(pDX, kPageRange, PageRange);
    DDX_CBString(pDX, kFrontImage, FrontImage);
    DDX_CBString(pDX, kFrontPrint, FrontPrint);
    DDX_CBString(pDX, kBackImage, BackImage);
    DDX_CBString(pDX, kBackPrint, BackPrint);
    // PageFormat is the position in the list, so the order of the strings added in OnInitDialog
    // gives it its meaning: 0 Simplex, 1 Duplex, 2 Tumble Duplex.
    DDX_CBIndex(pDX, kPageFormat, PageFormat);
    DDX_Check(pDX, kSameFront, SameFront);
    DDX_Check(pDX, kSameBack, SameBack);
}

bool CImportTemplateDocuments::OnInitDialog()
{
    auto* range = GetDlgItemAs<CComboBox>(kPageRange);
    range->AddString(u"1-9999");
    for (int i = 1; i <= 9; ++i)
        range->AddString(CString(1, static_cast<char16_t>(u'0' + i)));
    auto* format = GetDlgItemAs<CComboBox>(kPageFormat);
    for (const char16_t* text : {u"Simplex", u"Duplex", u"Tumble Duplex"})
        format->AddString(text);
    // The lists are filled first because the base call loads the fields into the controls, as in
    // MFC, and DDX_CBIndex can only select an entry that is already there.
    CPropertyPage::OnInitDialog();
    Initialised = true;
    return true;
}

bool CImportTemplateDocuments::PdfMode() const
{
    // Either source is enough: the type picked on the choose page, or a selected template that
    // carries a split PDF. With no template selected only the type counts.
    const ImportTemplateStructure* templ = Sheet().SelectedTemplate();
    return Sheet().ChoosePage.TemplateType == kTemplatePdf || (templ && templ->hasSplitPdf);
}

// Finish needs a PDF name in PDF mode, and also for a labels template with no image named. A
// labels template with all five names empty therefore has Finish disabled; naming one image sets
// needsPdf to false and enables it.
void CImportTemplateDocuments::PostFinishState()
{
    const ImportTemplateStructure* templ = Sheet().SelectedTemplate();
    const bool labels = templ && templ->type == kTemplateLabels;
    const bool anyImage = !FrontImage.empty() || !FrontPrint.empty() || !BackImage.empty() || !BackPrint.empty();
    const bool needsPdf = PdfMode() || (labels && !anyImage);
    const bool finish = !needsPdf || !PdfDocument.empty();
    Sheet().PostWizardButtons(PSWIZB_BACK | (finish ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH));
}

void CImportTemplateDocuments::EnableControls()
{
    const bool pdf = PdfMode();
    CImportTemplateSize& size = Sheet().SizePage;
    // When LeftWithNext is set, the size page's format rules and this page's own combo is hidden
    // below; otherwise the local PageFormat counts.
    const int format = size.LeftWithNext ? size.PageFormat : PageFormat;
    // The back side is open only for images on a two-sided format: format 0 closes it, 1 and 2
    // open it, and PDF mode closes it whatever the format.
    const bool back = !pdf && format != 0;
    for (const UINT id : {kPdf, kPageRange, kBrowsePdf})
        GetDlgItem(id)->EnableWindow(pdf);
    for (const UINT id : {kFrontImage, kFrontPrint, kSameFront, kBrowseFront, kBrowseFrontPrint})
        GetDlgItem(id)->EnableWindow(!pdf);
    for (const UINT id : {kBackImage, kBackPrint, kBrowseBack, kBrowseBackPrint})
        GetDlgItem(id)->EnableWindow(back);
    GetDlgItem(kSameBack)->EnableWindow(!pdf);
    if (size.LeftWithNext) {
        GetDlgItem(kPageFormat)->ShowWindow(SW_HIDE);
        GetDlgItem(kPageFormatLabel)->ShowWindow(SW_HIDE);
    } else if (const ImportTemplateStructure* templ = Sheet().SelectedTemplate();
               templ && templ->type == kTemplateLetter1) {
        // This template type keeps its page format, so the combo stays visible but cannot be
        // changed.
        GetDlgItem(kPageFormat)->EnableWindow(false);
    }
}

bool CImportTemplateDocuments::OnSetActive()
{
    const bool result = CPropertyPage::OnSetActive();
    Initialised = true;
    // The template, its type and the page format can change on other pages between visits, so
    // neither the Finish state nor the enabled controls may be carried over from the last one.
    PostFinishState();
    EnableControls();
    return result;
}

void CImportTemplateDocuments::OnNameChange(UINT id)
{
    auto* combo = GetDlgItemAs<CComboBox>(id);
    // At the time of a selection change the edit part can still show the old text, so a picked
    // entry is read from the list. Without a selection, GetCurSel is negative and the typed text
    // is taken.
    const int selected = combo->GetCurSel();
    TakeName(id, selected >= 0 ? combo->GetLBText(selected) : GetDlgItemText(id));
}

void CImportTemplateDocuments::TakeName(UINT id, const CString& name)
{
    switch (id) {
    case kPdf: PdfDocument = name; break;
    // The page range returns early: it takes no part in the Finish rule or the "same as" boxes,
    // and it does not mark the page as modified.
    case kPageRange: PageRange = name; return;
    case kFrontImage: FrontImage = name; break;
    case kFrontPrint: FrontPrint = name; break;
    case kBackImage: BackImage = name; break;
    case kBackPrint: BackPrint = name; break;
    default: return;
    }
    // The tick claims that both names are equal, so it is dropped as soon as an edit makes them
    // differ. With both names "a.pdf", changing the front to "b.pdf" clears SameFront; the back
    // pair is handled the same way.
    if ((id == kFrontImage || id == kFrontPrint) && FrontImage != FrontPrint) {
        SameFront = 0;
        CheckDlgButton(kSameFront, 0);
    }
    if ((id == kBackImage || id == kBackPrint) && BackImage != BackPrint) {
        SameBack = 0;
        CheckDlgButton(kSameBack, 0);
    }
    SetModified();
    PostFinishState();
}

void CImportTemplateDocuments::OnSameAs(bool front)
{
    const UINT check = front ? kSameFront : kSameBack;
    const UINT printId = front ? kFrontPrint : kBackPrint;
    const UINT sideId = front ? kFrontImage : kBackImage;
    CString& side = front ? FrontImage : BackImage;
    CString& print = front ? FrontPrint : BackPrint;
    const int on = IsDlgButtonChecked(check);
    (front ? SameFront : SameBack) = on;
    if (!on) {
        GetDlgItem(printId)->EnableWindow(true);
        return;
    }
    // The copy runs towards the empty side. If only the print image is named, it fills the side
    // image and the print combo stays enabled; otherwise the side image overwrites the print
    // image, whose combo is then locked.
    if (side.empty() && !print.empty()) {
        side = print;
        SetDlgItemText(sideId, side);
        return;
    }
    print = side;
    SetDlgItemText(printId, print);
    GetDlgItem(printId)->EnableWindow(false);
}

void CImportTemplateDocuments::OnPageFormat()
{
    PageFormat = GetDlgItemAs<CComboBox>(kPageFormat)->GetCurSel();
    SetModified();
    // The format decides whether the back side controls are open, so they must follow the new
    // choice.
    EnableControls();
}

bool CImportTemplateDocuments::OnKillActive()
{
    // The base call comes first because it can refuse the change of page; nothing may reach the
    // template in that case.
    if (!CPropertyPage::OnKillActive())
        return false;
    ImportTemplateStructure* templ = Sheet().SelectedTemplate();
    if (!Sheet().CustomMode() || !templ)
        return true;
    templ->splitPdfSecond = PdfDocument;
    templ->splitPdfFirst = PageRange;
    templ->images.clear();
    // The list is either empty or holds exactly two entries, front at index 0 and back at 1. A
    // lone back image still gets index 1, with an empty front entry before it. The print images
    // follow the same rule.
    if (!FrontImage.empty() || !BackImage.empty())
        templ->images = {FrontImage, BackImage};
    templ->printImages.clear();
    if (!FrontPrint.empty() || !BackPrint.empty())
        templ->printImages = {FrontPrint, BackPrint};
    return true;
}

bool CImportTemplateDocuments::OnWizardFinish()
{
    if (Sheet().CustomMode())
        Sheet().SaveCustomTemplate();
    return true;
}

bool CImportTemplateDocuments::OnQueryCancel()
{
    return Sheet().AskExit();
}

void CImportTemplateDocuments::OnBrowse(UINT button)
{
    const UINT combo = DocumentsPageComboOfButton(button);
    if (combo == 0)
        return;
    const bool pdf = combo == kPdf;
    const CString pattern = pdf ? u"*.pdf" : u"*.*";
    const CString current = platform::Trim(GetDlgItemText(combo));
    const CString images = GetImagesFolder(Sheet().Document(), false);
    // The dialog starts in the images folder when the box is empty or holds a relative name, and
    // in the name's own folder when it is absolute. For the PDF combo, C:\forms\a.pdf gives
    // C:\forms\*.pdf, while a text with a wildcard, such as a*.pdf, is kept as the pattern.
    CString start;
    if (current.empty())
        start = platform::JoinPath(images, pattern);
    else if (platform::PathIsAbsolute(current))
        start = HasWildcard(current) ? current : platform::JoinPath(platform::PathFolderPart(current), pattern);
    else
        start = platform::JoinPath(images, HasWildcard(current) ? current : pattern);
    if (!CheckFolderOfPathExists(start))
        return;
    CFileDialog dialog(true, u"", start, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       platform::LoadString(pdf ? kDocumentsPagePdfFilter : kDocumentsPageImageFilter), this);
    dialog.SetTitle(platform::LoadString(kDocumentsPageBrowseTitle));
    dialog.SetFilterIndex(1);
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();
    SetDlgItemText(combo, chosen);
    // The chosen name goes through the same path as a typed one, so the field, the "same as" boxes
    // and the Finish button follow it.
    TakeName(combo, chosen);
}
