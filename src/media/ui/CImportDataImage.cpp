/*
 * Previews a paged data file and collects how its pages are placed: rotation, adjustment, units,
 * repeat and side. The page edit, spin and slider lead to GoToPage, which has LoadPage read the
 * page into holder_ and PaintPreview draw it. LoadPage also refreshes the page count and image
 * size that ShowSizes and CheckOversize work from, so it has to come before them. quiet_ tells the
 * page edit's handler to ignore text the dialog writes itself, and the handlers for the placement
 * options set changed.
 */
#include "media/ui/CImportDataImage.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/gdi/PixelImage.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
using D = CImportDataImage;
namespace ctl = platform::ctl;

// No page cache, PDF options left alone, 300 dpi.
constexpr unsigned kDataImageLoadFlags = 7;
constexpr int kPdfKind = 17;
// Counted in dots, 300 to the inch as in SizeText: 5 dots are about 0.017 inch or 0.4 mm.
constexpr int kSizeSlack = 5;

const platform::DialogTemplate& DataImageLayoutTemplate()
{
    static const platform::DialogTemplate kDataImageLayout{D::IDD, u"Import Data PDF Image", {0, 0, 300, 200}, {
        {ControlKind::Custom, D::kPreview, u"", {7, 7, 140, 170}},
        {ControlKind::Static, 0, u"Page:", {150, 9, 190, 19}},
        {ControlKind::Edit, D::kPage, u"", {192, 7, 225, 19}},
        {ControlKind::Spin, D::kPageSpin, u"", {225, 7, 235, 19}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"of:", {240, 9, 255, 19}},
        {ControlKind::Edit, D::kPageCount, u"", {257, 7, 293, 19}, ctl::ReadOnly},
        {ControlKind::Slider, D::kPageBar, u"", {7, 174, 140, 186}},
        {ControlKind::Static, 0, u"Image size:", {150, 27, 200, 37}},
        {ControlKind::Edit, D::kImageWidth, u"", {202, 25, 245, 37}, ctl::ReadOnly},
        {ControlKind::Edit, D::kImageHeight, u"", {250, 25, 293, 37}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Page size:", {150, 43, 200, 53}},
        {ControlKind::Edit, D::kPageWidth, u"", {202, 41, 245, 53}, ctl::ReadOnly},
        {ControlKind::Edit, D::kPageHeight, u"", {250, 41, 293, 53}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Units:", {150, 59, 200, 69}},
        {ControlKind::ComboBox, D::kUnit, u"", {202, 57, 293, 69}, ctl::DropList, {u"Inches", u"Millimeters", u"Dots"}},
        {ControlKind::Static, 0, u"Adjust:", {150, 75, 200, 85}},
        {ControlKind::ComboBox, D::kAdjust, u"", {202, 73, 293, 85}, ctl::DropList,
         {u"None", u"Crop to page", u"Fit to page"}},
        {ControlKind::Static, 0, u"Rotation:", {150, 91, 200, 101}},
        {ControlKind::ComboBox, D::kRotation, u"", {202, 89, 293, 101}, ctl::DropList,
         {u"0°", u"90°", u"180°", u"270°"}},
        {ControlKind::CheckBox, D::kEliminateRepeat, u"Eliminate Data-Repeat of:", {150, 107, 250, 117}},
        {ControlKind::Edit, D::kRepeatCount, u"", {252, 105, 293, 117}, ctl::ReadOnly},
        {ControlKind::CheckBox, D::kFrontOnly, u"Place on front side only", {150, 123, 293, 133}},
        {ControlKind::PushButton, IDOK, u"OK", {186, 180, 236, 194}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {243, 180, 293, 194}},
    }};
    return kDataImageLayout;
}

// Compares the whole text after the last dot, ignoring case: "scan.v2.tif" is paged, a name
// without a dot is not.
bool IsPagedDataImage(const CString& path)
{
    const std::u16string_view name = FileNamePart(path);
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return false;
    const std::u16string_view extension = name.substr(dot + 1);
    for (const char16_t* paged : {u"PDF", u"TIF", u"TIFF", u"EPS"})
        if (platform::EqualsNoCase(extension, paged))
            return true;
    return false;
}

// Converts dots at 300 to the inch, by the order of the unit list: 2550 dots read 8.50 in inches,
// 215.9 in millimeters and 2550 in dots. An index other than 0 or 1 shows dots.
CString SizeText(int dots, int unit)
{
    switch (unit) {
    case 0: return platform::Format(u"%.2f", dots / 300.0);
    case 1: return platform::Format(u"%.1f", dots * 25.4 / 300.0);
    default: return platform::Format(u"%d", dots);
    }
}

}  // namespace

CImportDataImage::CImportDataImage(OrvexDoc_struct* doc, CWnd* parent)
    : CDialog(DataImageLayoutTemplate(), parent), doc_(doc)
{
}

CImportDataImage::~CImportDataImage() = default;

const MessageMap& CImportDataImage::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<D>(CDialog::ClassMessageMap())
                                      .Control(kPage, EN_CHANGE, &D::OnPageTyped)
                                      .Notify(kPageSpin, UDN_DELTAPOS, &D::OnPageSpin)
                                      .Message(WM_HSCROLL, &D::OnPageScroll)
                                      .Control(kRotation, CBN_SELCHANGE, &D::OnRotation)
                                      .Control(kUnit, CBN_SELCHANGE, &D::OnUnit)
                                      .Control(kAdjust, CBN_SELCHANGE, &D::OnAdjust)
                                      .Control(kEliminateRepeat, BN_CLICKED, &D::OnToggle)
                                      .Control(kFrontOnly, BN_CLICKED, &D::OnToggle);
    return map;
}

// Rotation and the page number are not exchanged here. The rotation list's index differs from
// rotationCode, and the page is followed by its own handlers.
void CImportDataImage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kUnit, unitIndex);
    DDX_CBIndex(pDX, kAdjust, adjust);
    DDX_Check(pDX, kEliminateRepeat, eliminateRepeat);
    DDX_Check(pDX, kFrontOnly, frontOnly);
    DDX_Text(pDX, kRepeatCount, repeatCountText);
}

bool CImportDataImage::OnInitDialog()
{
    // Stays set until the page edit is filled, as that write would otherwise reach OnPageTyped and
    // load a page.
    quiet_ = true;
    const bool result = CDialog::OnInitDialog();
    if (!previewArea_.IsWindow())
        previewArea_.SubclassDlgItem(kPreview, this);
    // Taken once, in screen coordinates; PaintPreview uses just its width, height and emptiness.
    previewRect_ = GetDlgItem(kPreview)->GetWindowRect();
    if (!filePath.empty() && IsPagedDataImage(filePath)) {
        // The folder and the name are joined as they stand, so the folder text has to bring its
        // own separator.
        if (!IsAbsolutePath(filePath) && doc_)
            filePath = GetDataFolder(*doc_, false) + filePath;
        imageKind = ImageKindOfPath(filePath);
        holder_ = std::make_unique<CImageSuper>(doc_);
        LoadPage(std::max(1, currentPage));
        holder_->colourPlaneState = 0;
    }
    SetDlgItemText(kPageCount, platform::Format(u"%d", pageCount));
    SetDlgItemText(kPage, platform::Format(u"%d", std::max(1, currentPage)));
    if (auto* bar = GetDlgItemAs<CSliderCtrl>(kPageBar)) {
        bar->SetRange(1, pageCount);
        bar->SetPos(std::max(1, currentPage));
    }
    ShowSizes();
    // Only the half turn is offered.
    if (auto* rotation = GetDlgItemAs<CComboBox>(kRotation)) {
        // The higher index goes first: removing 1 before 3 would shift 270° down to index 2. What
        // remains is 0° at index 0 and 180° at index 1, which is why code 2 selects 1.
        rotation->DeleteString(3);
        rotation->DeleteString(1);
        rotation->SetCurSel(rotationCode == 2 ? 1 : 0);
    }
    // A count of 1 or less means nothing repeats, so the option is not shown.
    if (TextToInt(repeatCountText) <= 1)
        for (const UINT id : {kEliminateRepeat, kRepeatCount})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    const CString name(FileNamePart(filePath));
    // Viewing leaves one button, Cancel under another caption, and locks the rotation. The title
    // takes at most 70 characters of the file name.
    if (viewOnly) {
        GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        GetDlgItem(IDCANCEL)->SetWindowText(platform::LoadString(25883));
        GetDlgItem(kRotation)->EnableWindow(false);
        SetWindowText(platform::Format(u"View Image Data PDF - [%.70s]", name));
    } else if (!filePath.empty()) {
        SetWindowText(platform::Format(u"Import Data PDF Image - [%.70s]", name));
    }
    GetDlgItem(kFrontOnly)->EnableWindow(enableFrontOnly);
    quiet_ = false;
    // Needs the image size from LoadPage and may open a message box, so it waits until the
    // controls are filled.
    CheckOversize();
    PaintPreview();
    return result;
}

// Fails when there is no holder or the file does not load, and then returns before touching the
// members: page, count and sizes still describe the last page loaded.
bool CImportDataImage::LoadPage(int page)
{
    bool couldNotLoad = false;
    if (!holder_ || !holder_->LoadFromFile(filePath, nullptr, couldNotLoad, false, kDataImageLoadFlags,
                                           static_cast<uint16_t>(page)))
        return false;
    // Kept at 1 or more, since OnPageScroll clamps to the range 1 to pageCount and std::clamp
    // needs a lower bound no greater than the upper one.
    pageCount = std::max(1, holder_->pageCount);
    imageWidth = holder_->Width();
    imageHeight = holder_->Height();
    currentPage = page;
    return true;
}

void CImportDataImage::ShowSizes()
{
    SetDlgItemText(kImageWidth, SizeText(imageWidth, unitIndex));
    SetDlgItemText(kImageHeight, SizeText(imageHeight, unitIndex));
    SetDlgItemText(kPageWidth, SizeText(pageWidthDots, unitIndex));
    SetDlgItemText(kPageHeight, SizeText(pageHeightDots, unitIndex));
}

// Oversized PDF pages are better cropped to the page; a page about the
// image's size needs no adjustment at all.
void CImportDataImage::CheckOversize()
{
    bool changedNow = false;
    // Asked only while no adjustment is chosen, and one side larger than the page is enough. For a
    // page of 2550 by 3300 dots, an image 2551 wide already brings the question.
    if (imageKind == kPdfKind && adjust == 0 && (pageWidthDots < imageWidth || pageHeightDots < imageHeight)) {
        const auto answer = ShowProgramMessageBox(platform::MessageBoxRequest::FromStyle(
            platform::LoadString(15661), u"Torvanis", MB_YESNO | MB_ICONQUESTION));
        // A missing answer counts as No and leaves adjust at 0.
        if (answer && answer->button == IDYES) {
            adjust = 1;
            if (auto* combo = GetDlgItemAs<CComboBox>(kAdjust))
                combo->SetCurSel(1);
            changedNow = true;
        }
    }
    // After a No, the 2551 dot image is within the slack and the list is disabled; one 2560 wide,
    // 10 dots over, leaves it enabled. A Yes skips this test, so the user can still change the
    // crop just chosen.
    if (!changedNow && std::abs(imageWidth - pageWidthDots) <= kSizeSlack &&
        std::abs(imageHeight - pageHeightDots) <= kSizeSlack)
        GetDlgItem(kAdjust)->EnableWindow(false);
}

// Ends with quiet_ false whatever it was before, so a call inside a longer quiet stretch would end
// that stretch early.
void CImportDataImage::SetTextQuietly(UINT id, const CString& text)
{
    quiet_ = true;
    SetDlgItemText(id, text);
    quiet_ = false;
}

void CImportDataImage::OnPageTyped()
{
    if (quiet_)
        return;
    const CString text = GetDlgItemText(kPage);
    // Runs at each change of the text, not at the end of typing. In a file of 20 pages, typing 12
    // loads page 1 and then page 12. A number outside the range is ignored and left in the edit.
    if (!IsNumericText(text, true)) {
        ReportInvalidNumber(text);
        return;
    }
    const int page = TextToInt(text);
    if (page != currentPage && page >= 1 && page <= pageCount)
        GoToPage(page);
}

void CImportDataImage::OnPageSpin(NMHDR& header, LRESULT& result)
{
    // The delta counts against the page: -1 goes from page 4 to 5. Steps past either end are
    // dropped.
    const int page = currentPage - static_cast<NMUPDOWN&>(header).iDelta;
    if (page >= 1 && page <= pageCount && page != currentPage) {
        GoToPage(page);
        SetTextQuietly(kPage, platform::Format(u"%d", page));
    }
    // Nonzero keeps the spin from moving by itself; the edit is written above instead.
    result = 1;
}

LRESULT CImportDataImage::OnPageScroll(WPARAM wParam, LPARAM)
{
    int page = currentPage;
    switch (static_cast<int>(LOWORD(wParam))) {
    case SB_LINEUP: page = std::max(1, page - 1); break;
    case SB_LINEDOWN: page = std::min(pageCount, page + 1); break;
    case SB_TOP: page = 1; break;
    case SB_BOTTOM: page = pageCount; break;
    // The high word carries a position only with these two codes, so the other cases work from
    // currentPage.
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: page = std::clamp(static_cast<int>(HIWORD(wParam)), 1, pageCount); break;
    default: return 0;  // a page step does not move
    }
    // Dragging sends many messages for one position; the page is loaded only when its number
    // changes.
    if (page != currentPage) {
        GoToPage(page);
        SetTextQuietly(kPage, platform::Format(u"%d", page));
    }
    return 0;
}

void CImportDataImage::GoToPage(int page)
{
    LoadPage(page);
    // Takes currentPage, not the argument, so after a failed load the slider goes back to the page
    // last loaded.
    if (auto* bar = GetDlgItemAs<CSliderCtrl>(kPageBar))
        bar->SetPos(currentPage);
    PaintPreview();
}

// The page drawn on white at the preview's top-left, as large as the
// preview allows while keeping its aspect.
void CImportDataImage::PaintPreview()
{
    // The height is a divisor below, and an empty preview would leave no pixels to draw on.
    if (!holder_ || holder_->Width() <= 0 || holder_->Height() <= 0 || previewRect_.IsRectEmpty())
        return;
    const int width = previewRect_.Width();
    const int height = previewRect_.Height();
    // A new white picture for each drawing, so nothing of a larger earlier page remains beside the
    // new one.
    preview_ = std::make_shared<platform::PixelImage>(width, height, RGB(255, 255, 255));
    CDC dc(platform::MakePixelSurface(preview_));
    const double aspect = static_cast<double>(holder_->Width()) / holder_->Height();
    // Starts from the full preview height and switches to the full width if the image is
    // relatively wider. In a preview of 200 by 240, an image of 2550 by 3300 is drawn 185 by 240,
    // and one of 3300 by 2550 is drawn 200 by 154.
    int drawnWidth = static_cast<int>(height * aspect);
    int drawnHeight = height;
    if (aspect > static_cast<double>(width) / height) {
        drawnWidth = width;
        drawnHeight = static_cast<int>(width / aspect);
    }
    holder_->PaintToDC(doc_, dc, 0, 0, drawnWidth, drawnHeight, 0);
    previewArea_.SetPicture(preview_);
}

void CImportDataImage::OnRotation()
{
    const auto* combo = GetDlgItemAs<CComboBox>(kRotation);
    const int code = combo && combo->GetCurSel() == 1 ? 2 : 0;
    // Turns the loaded image by the difference only, at 9000 for a quarter turn: going from code 0
    // to 2 passes 18000, going back passes -18000. rotationCode must therefore be updated after
    // this step.
    if (holder_ && code != rotationCode)
        holder_->RotateByAngle((code - rotationCode) * 9000);
    rotationCode = code;
    if (holder_) {
        imageWidth = holder_->Width();
        imageHeight = holder_->Height();
        ShowSizes();
    }
    changed = true;
    // Compares imageWidth and imageHeight, so they are read back from the turned image first.
    CheckOversize();
    PaintPreview();
}

void CImportDataImage::OnUnit()
{
    if (const auto* combo = GetDlgItemAs<CComboBox>(kUnit))
        unitIndex = combo->GetCurSel();
    ShowSizes();
    changed = true;
}

// Choosing None for an oversized PDF page meets the condition in CheckOversize again, so the crop
// question comes back.
void CImportDataImage::OnAdjust()
{
    if (const auto* combo = GetDlgItemAs<CComboBox>(kAdjust))
        adjust = combo->GetCurSel();
    changed = true;
    CheckOversize();
}

// Records only that something was clicked; the boxes' values reach the members through
// DoDataExchange.
void CImportDataImage::OnToggle()
{
    changed = true;
}
