/*
 * Shows a page of an image file used as form data, with its size beside the form's, and lets the
 * user change the file, the fit and the repeat settings. FillImageDataSettings loads the dialog
 * and supplies m_loadPage, through which OnInitDialog, TakeSourceFile and OnPageChange get their
 * pages; m_page then feeds the sizes, the crop question and the preview. The loader holds a
 * reference to the document, which must therefore outlive the dialog. Change handlers ignore
 * notices until active_ is set at the end of OnInitDialog. StoreImageDataSettings writes to the
 * document and the job only if m_changed is set.
 */
#include "dataui/CDataEditImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/NumberReports.h"
#include "core/NumberTextChecks.h"
#include "core/NumberTexts.h"
#include "core/FormatByteSize.h"
#include "model/ProjectFolders.h"
#include "model/DataFileState.h"
#include "data/DataImport.h"
#include "model/ResourceFolderCopies.h"
#include "data/CVplJob.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/ImageLoading.h"
#include "core/MilliDotsToDots.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/gdi/PixelImage.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using EditImage = CDataEditImage;

constexpr int32_t kEditImageDotsPerInch = 300;
// Dots by which a page may differ from the form and still count as the same size; 5 dots are about
// 0.017 inch at 300 dots per inch.
constexpr int32_t kEditImageSizeTolerance = 5;

const platform::DialogTemplate& EditImageTemplate()
{
    // The adjust label and list start hidden, and OnInitDialog shows them when m_showAdjust is
    // set. The page spin has to follow the page edit directly, because AutoBuddy pairs it with the
    // control before it.
    static const platform::DialogTemplate kEditImageTemplate{EditImage::IDD, u"Image Data Settings", {0, 0, 330, 340}, {
        {ControlKind::Static, 0, u"Image File:", {7, 9, 50, 19}},
        {ControlKind::Edit, EditImage::kFileEdit, u"", {52, 7, 300, 21}, ctl::ReadOnly},
        {ControlKind::PushButton, EditImage::kBrowseButton, u"...", {302, 7, 323, 21}},
        {ControlKind::Static, 0, u"Page:", {7, 29, 50, 39}},
        {ControlKind::Edit, EditImage::kPageEdit, u"1", {52, 27, 82, 41}, ctl::Number},
        {ControlKind::Spin, EditImage::kPageSpin, u"", {82, 27, 92, 41}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"Total pages:", {100, 29, 150, 39}},
        {ControlKind::Edit, EditImage::kTotalPagesEdit, u"1", {152, 27, 182, 41}, ctl::ReadOnly},
        {ControlKind::GroupBox, 0, u"Image Size", {7, 47, 160, 85}},
        {ControlKind::Edit, EditImage::kImageWidthEdit, u"", {14, 60, 80, 74}, ctl::ReadOnly},
        {ControlKind::Edit, EditImage::kImageHeightEdit, u"", {86, 60, 152, 74}, ctl::ReadOnly},
        {ControlKind::GroupBox, 0, u"Page Size", {165, 47, 323, 85}},
        {ControlKind::Edit, EditImage::kPageWidthEdit, u"", {172, 60, 238, 74}, ctl::ReadOnly},
        {ControlKind::Edit, EditImage::kPageHeightEdit, u"", {244, 60, 310, 74}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Unit:", {7, 95, 50, 105}},
        {ControlKind::ComboBox, EditImage::kUnitCombo, u"", {52, 93, 140, 150}, ctl::DropList},
        {ControlKind::Static, EditImage::kAdjustLabel, u"Adjust:", {165, 95, 200, 105}, ctl::Hidden},
        {ControlKind::ComboBox, EditImage::kAdjustCombo, u"", {202, 93, 310, 150}, ctl::DropList | ctl::Hidden},
        {ControlKind::CheckBox, EditImage::kDataRepeatCheck, u"Eliminate Data-Repeat:", {7, 115, 110, 125}},
        {ControlKind::Edit, EditImage::kDataRepeatEdit, u"", {112, 113, 142, 127}, ctl::ReadOnly},
        {ControlKind::CheckBox, EditImage::kFrontSideCheck, u"Place on front side only", {7, 131, 160, 141}},
        {ControlKind::Static, 0, u"Last modified:", {7, 151, 60, 161}},
        {ControlKind::Edit, EditImage::kLastModifiedEdit, u"", {62, 149, 323, 163}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Size:", {7, 169, 60, 179}},
        {ControlKind::Edit, EditImage::kSizeEdit, u"", {62, 167, 160, 181}, ctl::ReadOnly},
        {ControlKind::GroupBox, 0, u"Preview", {7, 186, 323, 314}},
        {ControlKind::Custom, EditImage::kPreviewArea, u"", {14, 197, 316, 308}},
        {ControlKind::PushButton, IDOK, u"OK", {200, 319, 258, 333}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {265, 319, 323, 333}},
    }};
    return kEditImageTemplate;
}

// Units are numbered as in the unit list: 0 for inches, 1 for millimeters, and anything else gives
// dots. At 300 dots per inch, 2550 dots read 8.500, 215.9 or 2550.
CString EditImageSizeText(int32_t dots, int unit)
{
    if (unit == 0)
        return platform::Format(u"%.3f", static_cast<double>(dots) / kEditImageDotsPerInch);
    if (unit == 1)
        return platform::Format(u"%.1f", static_cast<double>(dots) * 25.4 / kEditImageDotsPerInch);
    return platform::Format(u"%d", dots);
}

// Gives nothing when no holder can be made; TakeSourceFile and OnPageChange then keep the page
// they had. A page count below 1 is raised to 1, so that page 1 remains a valid number.
std::optional<ImageDataPage> LoadImageDataPage(CDravikDoc& doc, const CString& path, int page)
{
    std::shared_ptr<CImageSuper> holder = CreateImageHolder(doc, path, 0, static_cast<uint16_t>(page), 0);
    if (!holder)
        return std::nullopt;
    const int32_t width = holder->Width();
    const int32_t height = holder->Height();
    const int32_t pages = std::max<int32_t>(1, holder->pageCount);
    // The holder moves into the closure, so the image lives as long as the returned page can be
    // painted; width, height and count have to be read before that. The document is held by
    // reference and is not kept alive by it.
    auto paint = [holder = std::move(holder), &doc](CDC& dc, const CRect& area) {
        holder->PaintToDC(&doc, dc, area.left, area.top, area.Width(), area.Height(), 0);
    };
    return ImageDataPage{width, height, pages, std::move(paint)};
}

// Compares the extension without regard to case, so SCAN.PDF counts and a name without an
// extension does not. OnInitDialog loads a page at opening only for these types.
bool IsEditImagePageDocument(const CString& name)
{
    const CString extension = platform::PathExtension(name);
    return !extension.empty() && std::ranges::any_of(
        std::initializer_list<const char16_t*>{u".pdf", u".tif", u".tiff", u".eps"},
        [&](const char16_t* known) { return platform::EqualsNoCase(extension, known); });
}

// "  %B %d, %Y %X" in local time.
CString EditImageFileTime(std::filesystem::file_time_type stamp)
{
    // The file clock may count from another epoch than the system clock, so the stamp's distance
    // from now is carried over: a file written an hour ago lands an hour before the system's now.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        stamp - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "  %B %d, %Y %X", &local);
    return platform::FromOsPath(text);
}

}  // namespace

CDataEditImage::CDataEditImage(CWnd* parent) : CDialog(EditImageTemplate(), parent) {}

const MessageMap& CDataEditImage::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<EditImage>(CDialog::ClassMessageMap())
                                      .Control(kUnitCombo, CBN_SELCHANGE, &EditImage::OnChooseUnit)
                                      .Control(kAdjustCombo, CBN_SELCHANGE, &EditImage::OnChooseAdjust)
                                      .Command(kDataRepeatCheck, &EditImage::OnEliminateRepeat)
                                      .Command(kFrontSideCheck, &EditImage::OnFrontSide)
                                      .Control(kPageEdit, EN_CHANGE, &EditImage::OnPageChange)
                                      .Notify(kPageSpin, UDN_DELTAPOS, &EditImage::OnSpinPage)
                                      .Command(kBrowseButton, &EditImage::OnBrowse);
    return map;
}

bool CDataEditImage::OnInitDialog()
{
    const bool result = CDialog::OnInitDialog();
    if (auto* units = GetDlgItemAs<CComboBox>(kUnitCombo)) {
        // The order fixes the values of m_unit, 0 to 2, on which EditImageSizeText and the clamp
        // in FillImageDataSettings rely.
        for (const char16_t* unit : {u"Inches", u"Millimeters", u"Dots"})
            units->AddString(unit);
        units->SetCurSel(m_unit);
    }
    if (auto* adjust = GetDlgItemAs<CComboBox>(kAdjustCombo)) {
        // The rows have to follow the order of the adjust constants, since OnChooseAdjust assigns
        // the row index to m_adjust directly.
        for (const char16_t* choice : {u"None", u"Crop to page", u"Fit to page"})
            adjust->AddString(choice);
        adjust->SetCurSel(m_adjust);
    }
    // Taken before any painting, as PaintPreview sizes its bitmap from this rectangle and does
    // nothing while it is empty.
    previewRect_ = GetDlgItem(kPreviewArea)->GetWindowRect();
    if (!previewArea_.IsWindow())
        previewArea_.SubclassDlgItem(kPreviewArea, this);
    // The resolved path is kept here before m_sourceName is cut down to a bare name for display,
    // because OnPageChange loads further pages from it.
    sourcePath_ = m_sourceName;
    if (!m_sourceName.empty() && !platform::PathIsAbsolute(m_sourceName) && !m_dataFolder.empty())
        sourcePath_ = platform::JoinPath(m_dataFolder, m_sourceName);
    if (!m_sourceName.empty() && IsEditImagePageDocument(m_sourceName)) {
        ShowFileFacts(sourcePath_);
        if (m_loadPage)
            m_page = m_loadPage(sourcePath_, m_pageToShow);
    }
    if (platform::PathIsAbsolute(m_sourceName) && InDataFolder(m_sourceName))
        m_sourceName = platform::PathFileName(m_sourceName);
    SetDlgItemText(kFileEdit, m_sourceName);
    // Without a loaded page the field shows 1, whatever record was asked for. pageText_ holds the
    // last accepted text, to which OnPageChange returns after a bad entry.
    pageText_ = platform::Format(u"%d", m_page ? m_pageToShow : 1);
    SetDlgItemText(kPageEdit, pageText_);
    if (m_page)
        SetDlgItemText(kTotalPagesEdit, platform::Format(u"%u", static_cast<unsigned>(m_page->totalPages)));
    ShowSizes();
    EnableAdjustForPage(m_adjust);
    PaintPreview();
    GetDlgItem(kAdjustCombo)->ShowWindow(m_showAdjust ? SW_SHOW : SW_HIDE);
    GetDlgItem(kAdjustLabel)->ShowWindow(m_showAdjust ? SW_SHOW : SW_HIDE);
    GetDlgItem(kFrontSideCheck)->EnableWindow(m_frontSideAllowed);
    CheckDlgButton(kFrontSideCheck, m_frontSideOnly ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kDataRepeatCheck, m_eliminateRepeat ? BST_CHECKED : BST_UNCHECKED);
    // A negative count would print as a huge unsigned number, so it is shown as 0.
    SetDlgItemText(kDataRepeatEdit, platform::Format(u"%u", static_cast<unsigned>(std::max(m_dataRepeat, 0))));
    // With a count of 0 or 1 nothing repeats, so the box and its number are hidden.
    if (m_dataRepeat <= 1) {
        GetDlgItem(kDataRepeatCheck)->ShowWindow(SW_HIDE);
        GetDlgItem(kDataRepeatEdit)->ShowWindow(SW_HIDE);
    }
    // Set last, so that the texts and checks written above do not pass for the user's edits.
    active_ = true;
    return result;
}

// The crop suggestion first; nothing to adjust when it changed nothing and
// the page has the form's size.
void CDataEditImage::EnableAdjustForPage(int adjustBefore)
{
    // SuggestCrop may change m_adjust, which is why the earlier value comes in as a copy. With no
    // adjustment chosen, a page 2553 dots wide on a form of 2550, equal in height, brings up the
    // question. After a No the value is unchanged and the sizes agree within 5 dots, so the list
    // is disabled; a Yes leaves it enabled.
    SuggestCrop();
    GetDlgItem(kAdjustCombo)->EnableWindow(!(m_adjust == adjustBefore && PageMatchesForm()));
}

// Works on text alone, without touching the disk. With the folder /data, /data/a.pdf rebuilds to
// itself and is inside, while /data/sub/a.pdf rebuilds to /data/a.pdf and is not. A bare name does
// not count as inside, so callers check for or build a full path first.
bool CDataEditImage::InDataFolder(const CString& path) const
{
    return !m_dataFolder.empty() &&
           platform::EqualsNoCase(
               platform::NormalizeSeparators(platform::JoinPath(m_dataFolder, platform::PathFileName(path))),
               platform::NormalizeSeparators(path));
}

void CDataEditImage::ShowFileFacts(const CString& path)
{
    // The error_code overloads report failure without throwing. A missing file leaves both fields
    // as they were, and each fact is shown only if its own query succeeded.
    std::error_code error;
    const std::string osPath = platform::ToOsPath(path);
    if (!std::filesystem::is_regular_file(osPath, error))
        return;
    const uintmax_t size = std::filesystem::file_size(osPath, error);
    if (!error)
        SetDlgItemText(kSizeEdit, FormatByteSize(size));
    const auto stamp = std::filesystem::last_write_time(osPath, error);
    if (!error)
        SetDlgItemText(kLastModifiedEdit, EditImageFileTime(stamp));
}

// White, then the page as high as the area, or as wide when it is
// relatively wider, at the area's top left.
void CDataEditImage::PaintPreview()
{
    // A height of 0 would spoil the division for the aspect, and an empty area leaves nothing to
    // draw on; the earlier picture then stays.
    if (!m_page || m_page->widthDots <= 0 || m_page->heightDots <= 0 || previewRect_.IsRectEmpty())
        return;
    const int width = previewRect_.Width();
    const int height = previewRect_.Height();
    preview_ = std::make_shared<platform::PixelImage>(width, height, RGB(255, 255, 255));
    // In an area of 200 by 100, a page of 2550 by 3300 has an aspect of about 0.77 and is drawn 77
    // by 100. One of 3300 by 1100 has an aspect of 3, above the area's 2, and is drawn 200 by 66.
    const double aspect = static_cast<double>(m_page->widthDots) / m_page->heightDots;
    int drawnWidth = static_cast<int>(height * aspect);
    int drawnHeight = height;
    if (aspect > static_cast<double>(width) / height) {
        drawnWidth = width;
        drawnHeight = static_cast<int>(width / aspect);
    }
    previewDrawn_ = CRect(0, 0, drawnWidth, drawnHeight);
    if (m_page->paint) {
        // The context draws straight into the bitmap and ends with this block, before the bitmap
        // goes to the control.
        CDC dc(platform::MakePixelSurface(preview_));
        m_page->paint(dc, previewDrawn_);
    }
    previewArea_.SetPicture(preview_);
}

void CDataEditImage::OnBrowse()
{
    CFileDialog dialog(true, u"pdf", {}, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, u"PDF Pages (*.pdf)|*.pdf||", this);
    dialog.SetTitle(u"Choose PDF Image");
    dialog.SetInitialFolder(m_dataFolder);
    if (dialog.DoModal() == IDOK)
        TakeSourceFile(dialog.GetPathName());
}

void CDataEditImage::TakeSourceFile(const CString& chosen)
{
    if (chosen.empty())
        return;
    // A relative name is resolved against the data folder, when there is one, before the file is
    // looked up, so the process's current folder does not decide which file is meant.
    CString path = chosen;
    if (!platform::PathIsAbsolute(path) && !m_dataFolder.empty())
        path = platform::JoinPath(m_dataFolder, path);
    const CString name = platform::PathFileName(path);
    std::error_code error;
    // A file in the data folder already is not copied onto itself.
    if (std::filesystem::is_regular_file(platform::ToOsPath(path), error) && m_document && !InDataFolder(path)) {
        // The copy's own path replaces the chosen one, so facts and pages are read from the copy;
        // if copying fails, the chosen path is used.
        if (const std::optional<CString> copied = CopyFileToResourceFolder(m_document, path, name, 4, nullptr, false))
            path = *copied;
    }
    if (!platform::EqualsNoCase(name, m_sourceName)) {
        m_sourceName = name;
        sourcePath_ = path;
        SetDlgItemText(kFileEdit, m_sourceName);
        ShowFileFacts(path);
        if (m_loadPage) {
            // Loading starts at page 1, because the number shown before may not exist in the new
            // file.
            if (std::optional<ImageDataPage> loaded = m_loadPage(path, 1)) {
                m_page = std::move(loaded);
                m_pageToShow = 1;
                // Updated before the field is written: OnPageChange then sees equal text and does
                // not load the page a second time.
                pageText_ = u"1";
                SetDlgItemText(kPageEdit, pageText_);
                SetDlgItemText(kTotalPagesEdit, platform::Format(u"%u", static_cast<unsigned>(m_page->totalPages)));
                ShowSizes();
                EnableAdjustForPage(m_adjust);
            }
        }
        PaintPreview();
    }
    m_changed = true;
}

bool CDataEditImage::PageMatchesForm() const
{
    // Both differences have to be within the tolerance: 2553 by 3296 matches a form of 2550 by
    // 3300, while 2556 by 3300 does not. Without a loaded page there is no match.
    return m_page && std::abs(m_page->widthDots - m_pageWidthDots) <= kEditImageSizeTolerance &&
           std::abs(m_page->heightDots - m_pageHeightDots) <= kEditImageSizeTolerance;
}

void CDataEditImage::ShowSizes()
{
    // The form's size is known without a page, so its fields are written even when those of the
    // image are left alone.
    if (m_page) {
        SetDlgItemText(kImageWidthEdit, EditImageSizeText(m_page->widthDots, m_unit));
        SetDlgItemText(kImageHeightEdit, EditImageSizeText(m_page->heightDots, m_unit));
    }
    SetDlgItemText(kPageWidthEdit, EditImageSizeText(m_pageWidthDots, m_unit));
    SetDlgItemText(kPageHeightEdit, EditImageSizeText(m_pageHeightDots, m_unit));
}

void CDataEditImage::SuggestCrop()
{
    // Asks only while no adjustment is chosen and the page exceeds the form in at least one
    // direction. The comparison is exact, without the tolerance of PageMatchesForm, so a single
    // extra dot is enough.
    if (m_adjust != AdjustNone || !m_page ||
        (m_page->widthDots <= m_pageWidthDots && m_page->heightDots <= m_pageHeightDots))
        return;
    if (MessageBox(platform::LoadString(15661), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_adjust = AdjustCrop;
    if (auto* adjust = GetDlgItemAs<CComboBox>(kAdjustCombo))
        adjust->SetCurSel(m_adjust);
}

void CDataEditImage::OnChooseUnit()
{
    if (!active_)
        return;
    // GetCurSel gives -1 without a selection, which is taken as the first row. m_changed stays as
    // it is, since the unit affects only the display and is not stored.
    m_unit = std::max(0, GetDlgItemAs<CComboBox>(kUnitCombo)->GetCurSel());
    ShowSizes();
}

void CDataEditImage::OnChooseAdjust()
{
    if (!active_)
        return;
    m_adjust = std::max(0, GetDlgItemAs<CComboBox>(kAdjustCombo)->GetCurSel());
    m_changed = true;
    // Choosing None for a page larger than the form brings the question up again, and a Yes puts
    // the list back to crop.
    SuggestCrop();
}

void CDataEditImage::OnEliminateRepeat()
{
    if (!active_)
        return;
    m_eliminateRepeat = IsDlgButtonChecked(kDataRepeatCheck) == BST_CHECKED;
    // Tells a box the user clicked from one that was ticked at the start; StoreImageDataSettings
    // needs both flags to drop the repeat count.
    m_eliminateRepeatTouched = true;
    m_changed = true;
}

void CDataEditImage::OnFrontSide()
{
    if (!active_)
        return;
    m_frontSideOnly = IsDlgButtonChecked(kFrontSideCheck) == BST_CHECKED;
    m_changed = true;
}

void CDataEditImage::OnPageChange()
{
    if (!active_)
        return;
    CString text = GetDlgItemText(kPageEdit);
    // Putting pageText_ back into the field further down raises EN_CHANGE again, and this test
    // ends that second call.
    if (text == pageText_)
        return;
    // The entry is kept apart for the message, as text is handed to ValidateNumberText and later
    // becomes pageText_.
    const CString typed = text;
    if (!ValidateNumberText(text, true)) {
        ReportInvalidNumber(typed);
        SetDlgItemText(kPageEdit, pageText_);
        return;
    }
    const int page = TextToInt(text);
    // Numbers out of range are put back without a message. In a file of 3 pages, 0 and 4 return to
    // the last accepted number; without a loaded page every number does.
    if (!m_page || page < 1 || page > m_page->totalPages) {
        SetDlgItemText(kPageEdit, pageText_);
        return;
    }
    pageText_ = text;
    m_pageToShow = page;
    if (m_loadPage) {
        if (std::optional<ImageDataPage> loaded = m_loadPage(sourcePath_, page))
            m_page = std::move(loaded);
    }
    ShowSizes();
    PaintPreview();
}

void CDataEditImage::OnSpinPage(NMHDR& header, LRESULT& result)
{
    const auto& updown = static_cast<const NMUPDOWN&>(header);
    const int last = m_page ? m_page->totalPages : 32767;
    const int first = m_page ? 1 : 0;
    // The step is held to the file's pages, so one step up from page 3 of 3 stays at 3. The page
    // itself is loaded by OnPageChange, which the new text sets off.
    const int stepped = std::clamp(TextToInt(GetDlgItemText(kPageEdit)) + updown.iDelta, first, last);
    SetDlgItemText(kPageEdit, platform::Format(u"%d", stepped));
    // Nonzero refuses the spin control's own change of position, as the field has been written
    // here.
    result = 1;
}

void CDataEditImage::OnCancel()
{
    // No keeps the dialog open.
    if (m_changed && MessageBox(platform::LoadString(33216), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EndDialog(IDCANCEL);
}

// A null job leaves the adjustment, side and repeat members at the values the dialog already has.
void FillImageDataSettings(CDataEditImage& dialog, CDravikDoc& doc, const CVplJob* job, int currentRecord, int unit)
{
    dialog.m_sourceName = doc.DataState.pdfSourceName;
    // Keeps the value a valid row of the unit list: -1 becomes 0 and 5 becomes 2.
    dialog.m_unit = std::clamp(unit, 0, 2);
    // Records count from 0 and pages from 1, so record 0 opens page 1.
    dialog.m_pageToShow = currentRecord + 1;
    dialog.m_pageWidthDots = MilliDotsToDots(doc.PageWidth);
    dialog.m_pageHeightDots = MilliDotsToDots(doc.PageHeight);
    dialog.m_loadPage = [&doc](const CString& path, int page) { return LoadImageDataPage(doc, path, page); };
    dialog.m_dataFolder = GetDataFolder(doc, false);
    dialog.m_document = &doc;
    if (job) {
        // Fit wins if the job has both flags set; StoreImageDataSettings sets one of them at most.
        dialog.m_adjust = job->imageFitToPage ? CDataEditImage::AdjustFit
                          : job->sheet.data.imageCrop ? CDataEditImage::AdjustCrop
                                                      : CDataEditImage::AdjustNone;
        dialog.m_frontSideOnly = job->imageNoAdvance;
        dialog.m_dataRepeat = job->DataRepeat();
        dialog.m_frontSideAllowed = job->duplex == 1 || job->duplex == 2;
        // Fitting a page matters only where the job prints beyond the form.
        dialog.m_showAdjust = job->options.bleed != 0;
    }
}

void StoreImageDataSettings(CDravikDoc& doc, CVplJob* job, const CDataEditImage& dialog)
{
    if (!dialog.m_changed)
        return;
    const CString sourceName = platform::PathFileName(dialog.m_sourceName);
    doc.DataState.pdfSourceName = sourceName;
    if (job) {
        if (job->imageSourceName != sourceName) {
            job->imageSourceName = sourceName;
            job->changed = true;
        }
        if (Workspace* frame = GetWorkspace())
            frame->m_DataState.jobPdfSourceName = sourceName;
        const bool fit = dialog.m_adjust == CDataEditImage::AdjustFit;
        // Stays empty for None and Fit, and when no page is loaded, since the crop is computed
        // from the page's and the form's sizes in dots.
        std::optional<CropRectangle> crop;
        if (dialog.m_adjust == CDataEditImage::AdjustCrop && dialog.m_page)
            crop = PdfPageCrop(dialog.m_page->widthDots, dialog.m_page->heightDots, dialog.m_pageWidthDots,
                               dialog.m_pageHeightDots);
        // Without a crop an all-zero rectangle is written, so that old edges do not remain in the
        // job.
        const RECT rect = crop ? RECT{crop->left, crop->top, crop->right, crop->bottom} : RECT{};
        // The old values are saved before the members are overwritten, so that the comparison
        // below raises job->changed only for a real difference.
        const bool before[] = {job->imageFitToPage, job->sheet.data.imageCrop, job->imageNoAdvance};
        const RECT rectBefore = job->imageCropRect;
        job->imageFitToPage = fit;
        job->sheet.data.imageCrop = crop.has_value();
        job->imageCropRect = rect;
        job->imageNoAdvance = dialog.m_frontSideOnly;
        // The count goes only when the user ticked the box, not because it starts ticked.
        if (dialog.m_eliminateRepeat && dialog.m_eliminateRepeatTouched && job->DataRepeat() != 0) {
            job->sheet.multiUp.numberUp = 0;
            job->changed = true;
        }
        if (before[0] != fit || before[1] != crop.has_value() || before[2] != dialog.m_frontSideOnly ||
            rectBefore.left != rect.left || rectBefore.top != rect.top || rectBefore.right != rect.right ||
            rectBefore.bottom != rect.bottom)
            job->changed = true;
    }
    // Reached for any confirmed change, even where the job's values came out equal; the job has
    // its own flag.
    doc.SetModifiedFlag(true);
}
