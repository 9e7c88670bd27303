/*
 * Lets the user choose an image's display and print files, page, rotation and crop, and previews
 * the display file. A typed or browsed name reaches RunFileCheck at once if the file exists,
 * otherwise after a timer, on loss of focus or on closing. From there LoadPreview reads the page
 * into holder_, copies it to painting_, and PaintPreview turns that copy and draws it scaled into
 * pixels_. Handlers store a value in its member before writing it to a control, so the resulting
 * change notice finds nothing new. ready_ holds the handlers back until OnInitDialog has finished.
 */
#include "view/ui/CEditImageFiles.h"

#include <algorithm>

#include "app/ImageImport.h"
#include "core/FileNames.h"
#include "core/FormatByteSize.h"
#include "model/MeasurementTexts.h"
#include "core/NumberTextChecks.h"
#include "core/NumberTexts.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/ImageLoading.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/gdi/PixelImage.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using EIF = CEditImageFiles;

const platform::DialogTemplate& CEditImageFilesTemplate()
{
    // OK starts disabled and is enabled by the first MarkChanged. The page row starts hidden until
    // ShowPageRow finds a use for it.
    static const platform::DialogTemplate kCEditImageFilesTemplate{EIF::IDD, u"Edit Image Files", {0, 0, 330, 214}, {
        {ControlKind::Static, 0, u"File name:", {7, 9, 70, 19}},
        {ControlKind::Edit, EIF::kFileName, u"", {72, 7, 300, 19}},
        {ControlKind::PushButton, EIF::kFileBrowse, u"...", {302, 7, 322, 19}},
        {ControlKind::Static, EIF::kPrintLabel, u"Print file name:", {7, 25, 70, 35}},
        {ControlKind::Edit, EIF::kPrintFileName, u"", {72, 23, 300, 35}},
        {ControlKind::PushButton, EIF::kPrintBrowse, u"...", {302, 23, 322, 35}},
        {ControlKind::CheckBox, EIF::kPrintSame, u"Print same as display", {72, 39, 200, 49}},
        {ControlKind::Static, EIF::kPrintNote,
         u"With this image placed in Background plane, if 'Print file name' is not defined, image will not show in "
         u"PDF output.",
         {7, 52, 322, 70}},
        {ControlKind::Static, EIF::kPageLabel, u"Page number:", {7, 77, 60, 87}, ctl::Hidden},
        {ControlKind::Edit, EIF::kPageNumber, u"1", {62, 75, 92, 87}, ctl::Number | ctl::Hidden},
        {ControlKind::Spin, EIF::kPageSpin, u"", {92, 75, 102, 87}, ctl::AutoBuddy | ctl::Hidden},
        {ControlKind::Static, EIF::kPageTotal, u"of 1 page(s) total", {106, 77, 200, 87}},
        {ControlKind::Static, EIF::kRotateLabel, u"Rotate:", {7, 95, 60, 105}},
        {ControlKind::ComboBox, EIF::kRotation, u"", {62, 93, 112, 150}, ctl::DropList},
        {ControlKind::CheckBox, EIF::kCrop, u"Crop at page boundary", {7, 112, 120, 122}, ctl::Disabled},
        {ControlKind::Custom, EIF::kPreview, u"", {130, 75, 322, 186}},
        {ControlKind::Static, 0, u"Width:", {7, 130, 50, 140}},
        {ControlKind::Static, EIF::kWidth, u"", {52, 130, 120, 140}},
        {ControlKind::Static, 0, u"Height:", {7, 142, 50, 152}},
        {ControlKind::Static, EIF::kHeight, u"", {52, 142, 120, 152}},
        {ControlKind::Static, EIF::kBitsLabel, u"Color Bits/Pixel:", {7, 154, 70, 164}, ctl::Hidden},
        {ControlKind::Static, EIF::kBits, u"", {72, 154, 120, 164}, ctl::Hidden},
        {ControlKind::Static, EIF::kFileSize, u"", {7, 166, 120, 176}},
        {ControlKind::PushButton, IDOK, u"OK", {214, 192, 264, 206}, ctl::DefaultButton | ctl::Disabled},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {270, 192, 320, 206}},
    }};
    return kCEditImageFilesTemplate;
}

// The index is the number of quarter turns, and both the rotation member and PaintPreview count in
// these.
constexpr const char16_t* kCEditImageFilesRotations[4] = {u"0\u00B0", u"90\u00B0", u"180\u00B0", u"270\u00B0"};
constexpr int kCEditImageFilesImagesKind = 3;
constexpr int kCEditImageFilesLogoKind = 11;
constexpr uint32_t kCEditImageFilesChooseImage = 15062;
constexpr uint32_t kCEditImageFilesChoosePrint = 15088;
constexpr uint32_t kCEditImageFilesChooseLogo = 15638;
constexpr uint32_t kCEditImageFilesLogoFilter = 15447;
constexpr uint32_t kCEditImageFilesImageFilter = 15428;
constexpr uint32_t kCEditImageFilesEmptyName = 61266;
constexpr uint32_t kCEditImageFilesNotFound = 61263;
constexpr uint32_t kCEditImageFilesDiscard = 33216;

// File names are compared without regard to case.
bool CEditImageFilesSame(const CString& a, const CString& b) { return platform::CompareNoCase(a, b) == 0; }

CString CEditImageFilesExtension(const CString& name) { return SplitFileExtension(name).extension; }

}  // namespace

CEditImageFiles::CEditImageFiles(CDravikDoc* document, CWnd* parent)
    : CDialog(CEditImageFilesTemplate(), parent), doc_(document)
{
}

CEditImageFiles::~CEditImageFiles() = default;

const MessageMap& CEditImageFiles::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<EIF>(CDialog::ClassMessageMap())
                                      .Control(kCrop, BN_CLICKED, &EIF::OnCrop)
                                      .Control(kRotation, CBN_SELCHANGE, &EIF::OnRotation)
                                      .Control(kPrintSame, BN_CLICKED, &EIF::OnPrintSame)
                                      .Notify(kPageSpin, UDN_DELTAPOS, &EIF::OnPageSpin)
                                      .Control(kPageNumber, EN_CHANGE, &EIF::OnPageChange)
                                      .Control(kFileName, EN_CHANGE, &EIF::OnFileChange)
                                      .Control(kFileName, EN_KILLFOCUS, &EIF::OnFileKillFocus)
                                      .Control(kPrintFileName, EN_CHANGE, &EIF::OnPrintFileChange)
                                      .Control(kFileBrowse, BN_CLICKED, &EIF::OnFileBrowse)
                                      .Control(kPrintBrowse, BN_CLICKED, &EIF::OnPrintBrowse);
    return map;
}

void CEditImageFiles::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFileName, fileName);
    DDX_Text(pDX, kPrintFileName, printFileName);
    DDX_Text(pDX, kPageNumber, pageNumber);
    DDX_Check(pDX, kCrop, crop);
    // The list index is the number of quarter turns, so 3 stands for 270 degrees.
    DDX_CBIndex(pDX, kRotation, rotation);
}

// A name in the images folder is kept as its name part.
CString CEditImageFiles::Shortened(const CString& name) const
{
    // Without a document there is no images folder to compare with, so the name stays as it is.
    if (!doc_ || name.empty())
        return name;
    const CString folder = GetExistingImagesFolder(*doc_);
    const std::u16string_view part = FileNamePart(name);
    // What stands before the name part is the folder, possibly with its closing slash.
    const CString folderPart = name.substr(0, name.size() - part.size());
    // The folder may end in a slash on either side, so it is compared as it is and with a slash
    // added to one or the other. With the images folder "p/images", the name "p/images/a.png"
    // becomes "a.png".
    if (!folder.empty() && (CEditImageFilesSame(folderPart, folder) ||
                            CEditImageFilesSame(folderPart + u"/", folder) || CEditImageFilesSame(folderPart, folder + u"/")))
        return CString(part);
    return name;
}

// The counterpart of Shortened. A name that cannot be resolved comes back unchanged, so getting a
// path does not mean that the file exists; callers test that themselves.
CString CEditImageFiles::FullPath(const CString& name) const
{
    if (!doc_ || IsAbsolutePath(name))
        return name;
    return ResolveResourcePath(*doc_, name, kCEditImageFilesImagesKind, false).value_or(name);
}

bool CEditImageFiles::OnInitDialog()
{
    const CWaitCursor wait;
    // Filled before the base call, whose data exchange selects the entry for rotation.
    if (auto* list = GetDlgItemAs<CComboBox>(kRotation))
        for (const char16_t* entry : kCEditImageFilesRotations)
            list->AddString(entry);
    const bool result = CDialog::OnInitDialog();
    // Only the width and height of this rectangle are used later, as the size of the preview
    // picture.
    previewRect_ = GetDlgItem(kPreview)->GetWindowRect();
    if (!previewArea_.IsWindow())
        previewArea_.SubclassDlgItem(kPreview, this);
    if (showPrintFile) {
        // The folders are left out of this comparison, so equal names in different folders also
        // tick the box.
        CheckDlgButton(kPrintSame,
                       CEditImageFilesSame(CString(FileNamePart(fileName)), CString(FileNamePart(printFileName))) ? 1
                                                                                                                  : 0);
    } else {
        for (const UINT id : {kPrintFileName, kPrintBrowse, kPrintLabel, kPrintSame, kPrintNote})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    if (!fileName.empty()) {
        // The page row is for documents with at least two pages; a logo does not get it.
        ShowPageRow(!logoMode && IsPageDocumentExtension(CEditImageFilesExtension(fileName)) && pageCount >= 2);
        ShowFileSize();
    }
    if (logoMode) {
        GetDlgItem(kRotateLabel)->ShowWindow(SW_HIDE);
        GetDlgItem(kRotation)->ShowWindow(SW_HIDE);
        SetWindowText(u"Edit Logo File");
    }
    GetDlgItem(kCrop)->EnableWindow(cropAllowed);
    // The exchange has shown the name as the caller gave it; the edit is now rewritten with the
    // short form. ready_ is still false, so OnFileChange ignores this.
    fileName = Shortened(fileName);
    SetDlgItemText(kFileName, fileName);
    // The starting point from which OnRotation measures the next turn.
    shownRotation_ = rotation;
    LoadPreview();
    ShowBits();
    ready_ = true;
    return result;
}

void CEditImageFiles::MarkChanged()
{
    changed_ = true;
    GetDlgItem(IDOK)->EnableWindow(true);
}

void CEditImageFiles::ShowPageRow(bool show)
{
    for (const UINT id : {kPageLabel, kPageNumber, kPageSpin})
        GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (show)
        SetDlgItemText(kPageTotal, platform::FormatRuntime(u"of %u page(s) total", static_cast<unsigned>(pageCount)));
}

// For a file that does not exist, the size text is left as it was.
void CEditImageFiles::ShowFileSize()
{
    const CString path = FullPath(fileName);
    if (platform::PathExists(path))
        SetDlgItemText(kFileSize, FormatByteSize(platform::FileSize(path).value_or(0)));
}

// Does nothing if the same name and page were handled last time. When the file is missing, is of
// no known kind or cannot be read, the earlier picture and its measurements stay.
void CEditImageFiles::LoadPreview()
{
    const CWaitCursor wait;
    CString name = fileName;
    // A logo is previewed through the bitmap of the same base name: "a.lgo" shows "a.bmp".
    // previewedName_ then holds the bitmap's name, not the logo's.
    if (logoMode && CEditImageFilesSame(CEditImageFilesExtension(name), u"LGO"))
        name = SplitFileExtension(name).name + u".bmp";
    // Pages count from 1, so a page text of 0 or below loads the first page.
    const int page = std::max(1, TextToInt(pageNumber));
    if (name.empty() || (CEditImageFilesSame(name, previewedName_) && page == previewedPage_))
        return;
    const CString path = FullPath(name);
    if (doc_ && ImageKindFromExtension(CEditImageFilesExtension(name)) != 0 && platform::PathExists(path)) {
        holder_ = CreateImageHolder(*doc_, path, 0, static_cast<uint16_t>(page), 0);
        if (holder_) {
            previewedPage_ = page;
            if (!painting_)
                painting_ = std::make_unique<CImageSuper>(doc_);
            painting_->CopyImage(holder_.get());
            bits_ = holder_->BitsPerPixel();
            planes_ = 1;
            // The fresh copy is not turned yet, so the whole rotation is due, not just the
            // difference from the last one.
            pendingRotation_ = rotation;
            PaintPreview();
        }
    }
    // Noted even when nothing was loaded, whereas previewedPage_ changes only after a successful
    // load.
    previewedName_ = name;
}

// Shows bits times planes: 3 planes of 8 bits give 24, and a single plane shows bits_ alone. With
// both at 0 the row is hidden.
void CEditImageFiles::ShowBits()
{
    const bool show = bits_ != 0 || planes_ != 0;
    GetDlgItem(kBitsLabel)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    GetDlgItem(kBits)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (show)
        SetDlgItemText(kBits, platform::FormatInteger(planes_ < 2 ? bits_ : planes_ * bits_));
}

void CEditImageFiles::PaintPreview()
{
    if (!painting_ || painting_->Width() <= 0 || painting_->Height() <= 0 || previewRect_.IsRectEmpty())
        return;
    // Done before the size is read, because a quarter turn swaps width and height. The angle is in
    // hundredths of a degree, so one quarter turn is 9000.
    if (pendingRotation_ >= 1 && pendingRotation_ <= 3)
        painting_->RotateByAngle(pendingRotation_ * 9000);
    // painting_ keeps the turn, so the next paint would turn it again if this were not cleared.
    pendingRotation_ = 0;
    if (doc_) {
        int w = painting_->Width();
        int h = painting_->Height();
        const int r = painting_->XResolution();
        // Scales the pixels to a resolution of 300 before they are taken as dots. Adding r / 2
        // rounds to the nearest: 100 pixels at 96 give (30000 + 48) / 96 = 313. Without a usable
        // resolution the pixel counts are taken as they are.
        if (r > 0 && r != 300) {
            w = (w * 300 + r / 2) / r;
            h = (h * 300 + r / 2) / r;
        }
        const Workspace* workspace = GetWorkspace();
        const uint32_t unit = workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : 0;
        SetDlgItemText(kWidth, FormatMeasurementInUnit(*doc_, Length::FromDots(w).MilliDots(), unit));
        SetDlgItemText(kHeight, FormatMeasurementInUnit(*doc_, Length::FromDots(h).MilliDots(), unit));
    }
    const int width = previewRect_.Width();
    const int height = previewRect_.Height();
    pixels_ = std::make_shared<platform::PixelImage>(width, height, RGB(255, 255, 255));
    CDC dc(platform::MakePixelSurface(pixels_));
    const double aspect = static_cast<double>(painting_->Width()) / painting_->Height();
    // The picture is fitted to the full height first, and to the full width if it is wider in
    // shape than the area. In an area of 200 by 100, an image of 400 by 100 has an aspect of 4
    // against 2 and is drawn 200 by 50. It starts at the top left, so the rest stays white.
    int drawnWidth = static_cast<int>(height * aspect);
    int drawnHeight = height;
    if (aspect > static_cast<double>(width) / height) {
        drawnWidth = width;
        drawnHeight = static_cast<int>(width / aspect);
    }
    painting_->PaintToDC(doc_, dc, 0, 0, drawnWidth, drawnHeight, 0);
    previewArea_.SetPicture(pixels_);
}

void CEditImageFiles::OnCrop()
{
    if (!ready_)
        return;
    crop = crop ? 0 : 1;
    MarkChanged();
}

void CEditImageFiles::OnRotation()
{
    if (!ready_)
        return;
    const auto* list = GetDlgItemAs<CComboBox>(kRotation);
    const int chosen = list ? list->GetCurSel() : rotation;
    if (chosen < 0 || chosen == shownRotation_)
        return;
    // painting_ already carries the shown rotation, so only the difference is turned. Adding 4
    // keeps it from being negative: going from 270 to 0 degrees is 0 - 3 = -3, which becomes 1,
    // one more quarter turn.
    pendingRotation_ = ((chosen - shownRotation_) % 4 + 4) % 4;
    shownRotation_ = chosen;
    rotation = chosen;
    PaintPreview();
    MarkChanged();
}

// Ticking copies the display name; clearing the tick empties the print name instead of bringing an
// earlier one back.
void CEditImageFiles::OnPrintSame()
{
    if (!ready_)
        return;
    printFileName = IsDlgButtonChecked(kPrintSame) ? fileName : CString();
    SetDlgItemText(kPrintFileName, printFileName);
    MarkChanged();
}

void CEditImageFiles::OnPageSpin(NMHDR& header, LRESULT& result)
{
    // This range is wider than the document's. Writing the text calls OnPageChange, which brings
    // it between 1 and pageCount.
    const int page = std::clamp(TextToInt(GetDlgItemText(kPageNumber)) - static_cast<NMUPDOWN&>(header).iDelta, 0, 32767);
    SetDlgItemText(kPageNumber, platform::FormatInteger(page));
    result = 1;
}

// Corrects the page to the range of the document. With 5 pages a typed 9 becomes 5: pageNumber is
// stored first, then the edit is rewritten, and the nested notice finds equal text and returns.
// Text that is not a valid number is left for the user to finish.
void CEditImageFiles::OnPageChange()
{
    if (!ready_)
        return;
    CString text = GetDlgItemText(kPageNumber);
    if (text == pageNumber || !IsValidNumberText(text))
        return;
    const CWaitCursor wait;
    const int value = TextToInt(text);
    if (value > pageCount)
        text = platform::FormatInteger(pageCount);
    else if (value <= 0)
        text = u"1";
    pageNumber = text;
    if (text != GetDlgItemText(kPageNumber))
        SetDlgItemText(kPageNumber, text);
    // A logo has no page to load, so its bit row is hidden instead.
    if (logoMode) {
        bits_ = 0;
        planes_ = 0;
    } else {
        LoadPreview();
    }
    ShowBits();
    MarkChanged();
}

// Each keystroke counts as a change, but a name still being typed usually matches no file. The
// check then waits for the timer, which setting it again under the same id restarts.
void CEditImageFiles::OnFileChange()
{
    if (!ready_)
        return;
    MarkChanged();
    if (platform::PathExists(FullPath(GetDlgItemText(kFileName)))) {
        RunFileCheck();
        return;
    }
    checkPending_ = true;
    SetTimer(kCheckTimer, kCheckDelay);
}

void CEditImageFiles::OnTimer(UINT_PTR id)
{
    if (id != kCheckTimer) {
        CDialog::OnTimer(id);
        return;
    }
    // Makes the timer fire once per request. checkPending_ is already false if another route has
    // run the check in the meantime.
    KillTimer(kCheckTimer);
    if (checkPending_)
        RunFileCheck();
}

// No test of checkPending_ is needed, since RunFileCheck returns when the name is unchanged.
void CEditImageFiles::OnFileKillFocus()
{
    if (ready_)
        RunFileCheck();
}

// Takes over the typed display name and brings the print name, logo mode, page row and preview
// into line with it. It may be called repeatedly: an unchanged name ends it early.
void CEditImageFiles::RunFileCheck()
{
    checkPending_ = false;
    const CString typed = Shortened(GetDlgItemText(kFileName));
    if (CEditImageFilesSame(typed, fileName))
        return;
    // Must be read before fileName is replaced. Two empty names also count as equal, so the first
    // display name chosen fills the print name too.
    const bool printFollowed = fileName == printFileName;
    fileName = typed;
    if (CEditImageFilesSame(typed, previewedName_))
        return;
    const CWaitCursor wait;
    if (printFollowed || (IsDlgButtonChecked(kPrintSame) && !typed.empty())) {
        printFileName = typed;
        SetDlgItemText(kPrintFileName, printFileName);
    }
    const CString extension = CEditImageFilesExtension(typed);
    logoMode = ImageKindFromExtension(extension) == kCEditImageFilesLogoKind;
    ShowPageRow(!logoMode && IsPageDocumentExtension(extension));
    // Cleared before LoadPreview, which sets them again if the logo's bitmap can be read.
    // Otherwise the bits of the previous image would remain on show.
    if (logoMode) {
        bits_ = 0;
        planes_ = 0;
    }
    LoadPreview();
    ShowBits();
}

void CEditImageFiles::OnPrintFileChange()
{
    if (!ready_)
        return;
    const CString typed = Shortened(GetDlgItemText(kPrintFileName));
    // Names written by the other handlers are already in printFileName and end here without
    // marking a change.
    if (!CEditImageFilesSame(typed, printFileName)) {
        printFileName = typed;
        MarkChanged();
    }
}

void CEditImageFiles::OnFileBrowse()
{
    CFileDialog dialog(true, {}, doc_ ? platform::JoinPath(GetExistingImagesFolder(*doc_), FileNamePart(fileName)) : fileName,
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       platform::LoadString(logoMode ? kCEditImageFilesLogoFilter : kCEditImageFilesImageFilter), this);
    dialog.SetTitle(platform::LoadString(logoMode ? kCEditImageFilesChooseLogo : kCEditImageFilesChooseImage));
    if (dialog.DoModal() == IDOK) {
        // Setting the text already runs the check if the file exists; the call below then finds
        // the name unchanged.
        SetDlgItemText(kFileName, dialog.GetPathName());
        RunFileCheck();
    }
}

void CEditImageFiles::OnPrintBrowse()
{
    CFileDialog dialog(true, {}, doc_ ? platform::JoinPath(GetExistingImagesFolder(*doc_), printFileName) : printFileName,
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, platform::LoadString(kCEditImageFilesImageFilter), this);
    dialog.SetTitle(platform::LoadString(kCEditImageFilesChoosePrint));
    // OnPrintFileChange stores the name when the text is set, so nothing else is needed here.
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(kPrintFileName, dialog.GetPathName());
}

// Returns true when closing may go on: the file is there, or the user accepts that it is missing.
// Any state other than NoSuchFile passes without a question.
bool CEditImageFiles::AskMissing(const CString& name)
{
    const CString path = FullPath(name);
    if (FileExistsState(path) != NoSuchFile)
        return true;
    return platform::ShowMessageBox(platform::FormatRuntime(platform::LoadString(kCEditImageFilesNotFound), path), u"",
                                    MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// An empty display name keeps the dialog open, while an empty print name is allowed and not asked
// about.
void CEditImageFiles::OnOK()
{
    const CString typedName = GetDlgItemText(kFileName);
    if (typedName.empty()) {
        platform::ShowMessageBox(platform::LoadString(kCEditImageFilesEmptyName), u"", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!AskMissing(typedName))
        return;
    const CString typedPrint = GetDlgItemText(kPrintFileName);
    if (!typedPrint.empty() && !AskMissing(typedPrint))
        return;
    // OK may come before the timer has fired; without this, the print name and logo mode would
    // still belong to the previous file.
    if (checkPending_)
        RunFileCheck();
    KillTimer(kCheckTimer);
    CDialog::OnOK();
}

// A refusal leaves the dialog and its timer running. After a Yes the members are not restored, so
// the caller has to go by the dialog's result.
void CEditImageFiles::OnCancel()
{
    if (changed_ && platform::ShowMessageBox(platform::LoadString(kCEditImageFilesDiscard), u"",
                                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (checkPending_)
        RunFileCheck();
    KillTimer(kCheckTimer);
    CDialog::OnCancel();
}
