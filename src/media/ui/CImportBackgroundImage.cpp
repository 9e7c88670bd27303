/*
 * Extends the file-open dialog with the choice of a printing image and a page number, which are
 * created only when withExtras is set. OnFileNameChange keeps chosenFileName current, and both the
 * page controls and Print Same take their state from it. Choosing a field for the page stores a
 * placeholder in pageText and shows it by a short timer; RunPendingTimer finishes that step early
 * when the dialog closes. ready_ holds back the page handlers until OnInitDialog has filled the
 * controls.
 */
#include "media/ui/CImportBackgroundImage.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "platform/files/FolderListing.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using B = CImportBackgroundImage;

platform::DialogTemplate BackgroundControls(bool withExtras)
{
    // An empty template adds no controls, so the code that uses them has to test withExtras_ or
    // cope with a null control.
    if (!withExtras)
        return {};
    return {B::kExtraTemplate, u"", {0, 0, 300, 40}, {
        {ControlKind::Static, B::kPrintingImageCaption, u"Printing Image:", {7, 6, 70, 16}},
        {ControlKind::ComboBox, B::kPrintingImage, u"", {72, 4, 200, 16}, platform::ctl::DropList},
        {ControlKind::CheckBox, B::kPrintSame, u"Print Same", {206, 6, 290, 16}},
        {ControlKind::Static, B::kPageCaption, u"Page Number:", {7, 24, 70, 34}},
        {ControlKind::ComboBox, B::kPage, u"", {72, 22, 200, 34}, platform::ctl::DropDown},
    }};
}

}  // namespace

CImportBackgroundImage::CImportBackgroundImage(OrvexDoc_struct* doc, bool withExtras, const CString& defaultExt,
                                               const CString& fileName, const CString& filter, CWnd* parent)
    : CFileDialog(true, defaultExt, fileName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, parent,
                  BackgroundControls(withExtras)),
      doc_(doc), withExtras_(withExtras)
{
    chosenFileName = fileName;
}

const MessageMap& CImportBackgroundImage::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<B>(CFileDialog::ClassMessageMap())
                                      .Control(kPrintSame, BN_CLICKED, &B::OnPrintSame)
                                      .Control(kPrintingImage, CBN_SELCHANGE, &B::OnPrintingImageChosen)
                                      .Control(kPage, CBN_SELCHANGE, &B::OnPageFieldChosen)
                                      .Control(kPage, CBN_EDITCHANGE, &B::OnPageTyped);
    return map;
}

bool CImportBackgroundImage::OnInitDialog()
{
    const bool result = CFileDialog::OnInitDialog();
    // Leaves ready_ false, as there is no page control to listen to.
    if (!withExtras_)
        return result;
    auto* printing = GetDlgItemAs<CComboBox>(kPrintingImage);
    if (printing && doc_)
        if (const auto names = platform::ListFolder(GetImagesFolder(*doc_, false), u"*.*"))
            for (const CString& name : *names)
                printing->AddString(name);
    if (printing && !printingImage.empty())
        printing->SelectString(-1, printingImage);
    // When the printing image is offered and already names the chosen file, Print Same opens
    // checked: printingImage "logo.tif" with a chosen path ending in "LOGO.TIF" matches, as case
    // does not count.
    if (!showPrintingImage) {
        for (const UINT id : {kPrintingImage, kPrintingImageCaption, kPrintSame})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    } else if (!printingImage.empty() && platform::EqualsNoCase(printingImage, FileNamePart(chosenFileName))) {
        printSame = 1;
    }
    CheckDlgButton(kPrintSame, printSame);
    if (auto* page = GetDlgItemAs<CComboBox>(kPage)) {
        for (const CString& name : fieldNames)
            page->AddString(name);
        page->SetWindowText(pageText);
    }
    ShowPageControls();
    // Set last, so that filling the list and setting the page text above do not count as the
    // user's input.
    ready_ = true;
    return result;
}

// The page number is asked only of PDF files.
void CImportBackgroundImage::ShowPageControls()
{
    const bool pdf = HasExtension3(chosenFileName, u"PDF");
    for (const UINT id : {kPage, kPageCaption})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(pdf ? SW_SHOW : SW_HIDE);
}

void CImportBackgroundImage::OnFileNameChange()
{
    chosenFileName = GetPathName();
    if (!withExtras_)
        return;
    ShowPageControls();
    if (showPrintingImage && !printSame) {
        // Checking a button from code sends no BN_CLICKED, so the handler is called directly. It
        // reads the box and chosenFileName, and both must be set before it runs.
        CheckDlgButton(kPrintSame, 1);
        OnPrintSame();
    }
}

void CImportBackgroundImage::OnPrintSame()
{
    printSame = IsDlgButtonChecked(kPrintSame) ? 1 : 0;
    auto* printing = GetDlgItemAs<CComboBox>(kPrintingImage);
    if (!printSame) {
        printingImage.clear();
        if (printing)
            printing->SetCurSel(-1);
        return;
    }
    const CString name(FileNamePart(chosenFileName));
    // The file name box may hold a pattern such as *.tif instead of a name; printingImage then
    // stays as it was.
    if (name.empty() || HasWildcard(name))
        return;
    printingImage = name;
    if (printing)
        printing->SelectString(-1, name);
}

void CImportBackgroundImage::OnPrintingImageChosen()
{
    if (const auto* printing = GetDlgItemAs<CComboBox>(kPrintingImage); printing && printing->GetCurSel() >= 0)
        printingImage = printing->GetLBText(printing->GetCurSel());
}

void CImportBackgroundImage::OnPageFieldChosen()
{
    const auto* page = GetDlgItemAs<CComboBox>(kPage);
    if (!ready_ || !page || page->GetCurSel() < 0)
        return;
    const CString name = page->GetLBText(page->GetCurSel());
    // A field named Page gives the text "$$Page.", while an empty entry clears the page.
    pageText = name.empty() ? CString() : platform::Format(u"$$%s.", name);
    // The combo box puts the plain list entry into its edit after this notification, which would
    // overwrite text set here. The timer writes the placeholder 300 ms later, and until then
    // OnPageTyped ignores the edit so that pageText is kept.
    timerPending_ = true;
    SetTimer(kFieldTimer, 300);
}

void CImportBackgroundImage::OnPageTyped()
{
    if (ready_ && !timerPending_)
        pageText = GetDlgItemText(kPage);
}

void CImportBackgroundImage::OnTimer(UINT_PTR id)
{
    if (id != kFieldTimer) {
        CFileDialog::OnTimer(id);
        return;
    }
    RunPendingTimer();
}

// Does nothing when no text is waiting, so the timer, OK and Cancel can each call it.
void CImportBackgroundImage::RunPendingTimer()
{
    if (!timerPending_)
        return;
    KillTimer(kFieldTimer);
    timerPending_ = false;
    SetDlgItemText(kPage, pageText);
}

void CImportBackgroundImage::OnOK()
{
    // Stops the timer and shows the waiting text before the base class closes the dialog.
    RunPendingTimer();
    CFileDialog::OnOK();
}

void CImportBackgroundImage::OnCancel()
{
    RunPendingTimer();
    CFileDialog::OnCancel();
}
