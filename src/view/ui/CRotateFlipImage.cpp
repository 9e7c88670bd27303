/*
 * Lets the user choose a flip, a turn and a colour inversion for an image, and shows the result
 * before anything is applied. OnInitDialog loads the file once into source_; each choice then
 * updates the public members and calls RefreshPreview, which copies source_ into preview_, applies
 * the choices and has PaintPreview scale the result into the preview area. The flag updating_
 * keeps the dialog's own writes to the degrees box from being taken for typing, and changed_
 * records that Cancel has to ask first. The image object in the document is not touched here.
 */
#include "view/ui/CRotateFlipImage.h"

#include <cstdlib>

#include "core/NumberTextChecks.h"
#include "core/NumberTexts.h"
#include "model/ProjectFolders.h"
#include "model/SpinStepping.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/ImageLoading.h"
#include "platform/files/FileSystem.h"
#include "platform/gdi/CDC.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/gdi/PixelImage.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using RFI = CRotateFlipImage;

const platform::DialogTemplate& CRotateFlipImageTemplate()
{
    // The position in a radio group is the value exchanged, so Custom has to stay fifth among the
    // angles to give kCustomAngle, 4.
    static const platform::DialogTemplate kCRotateFlipImageTemplate{RFI::IDD, u"Image Rotate/Flip", {0, 0, 300, 176}, {
        {ControlKind::Edit, RFI::kFileName, u"", {10, 8, 230, 20}, ctl::ReadOnly},
        {ControlKind::RadioButton, RFI::kFlipHorizontal, u"Flip &Horizontal", {10, 26, 120, 38}, ctl::Group},
        {ControlKind::RadioButton, RFI::kFlipVertical, u"Flip &Vertical", {10, 40, 120, 52}},
        {ControlKind::RadioButton, RFI::kRotate, u"Rotate to &Angle (CW)", {10, 54, 120, 66}},
        {ControlKind::RadioButton, RFI::kAngle0, u"&0\u00B0", {24, 70, 60, 82}, ctl::Group},
        {ControlKind::RadioButton, RFI::kAngle90, u"&90\u00B0", {24, 84, 60, 96}},
        {ControlKind::RadioButton, RFI::kAngle180, u"&180\u00B0", {70, 70, 110, 82}},
        {ControlKind::RadioButton, RFI::kAngle270, u"&270\u00B0", {70, 84, 110, 96}},
        {ControlKind::RadioButton, RFI::kCustom, u"&Custom", {24, 98, 70, 110}},
        {ControlKind::Static, 0, u"Degrees:", {24, 114, 56, 124}, ctl::Group},
        {ControlKind::Edit, RFI::kDegrees, u"0", {58, 112, 90, 124}, ctl::Number | ctl::Disabled},
        {ControlKind::Spin, RFI::kDegreesSpin, u"", {90, 112, 100, 124}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"(0..359\u00B0)", {24, 128, 90, 138}},
        {ControlKind::CheckBox, RFI::kInvert, u"Invert Color", {10, 144, 100, 156}, ctl::Hidden},
        {ControlKind::GroupBox, 0, u"Preview", {130, 26, 292, 150}},
        {ControlKind::Custom, RFI::kPreview, u"", {136, 36, 286, 144}},
        {ControlKind::PushButton, IDOK, u"OK", {184, 156, 234, 170}, ctl::DefaultButton | ctl::Group},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {240, 156, 290, 170}},
    }};
    return kCRotateFlipImageTemplate;
}

constexpr UINT kCRotateFlipImageAngles[5] = {RFI::kAngle0, RFI::kAngle90, RFI::kAngle180, RFI::kAngle270,
                                             RFI::kCustom};
constexpr int kCRotateFlipImageKindImages = 3;
constexpr uint32_t kCRotateFlipImageDiscard = 33216;

bool CRotateFlipImageIsPng(const CString& name)
{
    // The length test comes first because size() - 4 is unsigned and would wrap round for a name
    // shorter than four characters.
    return name.size() >= 4 && platform::CompareNoCase(name.substr(name.size() - 4), u".png") == 0;
}

}  // namespace

CRotateFlipImage::CRotateFlipImage(CDravikDoc* document, CWnd* parent)
    : CDialog(CRotateFlipImageTemplate(), parent), doc_(document)
{
}

CRotateFlipImage::~CRotateFlipImage() = default;

const MessageMap& CRotateFlipImage::ClassMessageMap()
{
    // EN_CHANGE arrives for text set by code as well as for typing, which is why OnDegreesChange
    // checks updating_.
    static const MessageMap map = MessageMapOf<RFI>(CDialog::ClassMessageMap())
                                      .Control(kFlipHorizontal, BN_CLICKED, &RFI::OnFlipHorizontal)
                                      .Control(kFlipVertical, BN_CLICKED, &RFI::OnFlipVertical)
                                      .Control(kRotate, BN_CLICKED, &RFI::OnRotate)
                                      .Control(kAngle0, BN_CLICKED, &RFI::OnAngle0)
                                      .Control(kAngle90, BN_CLICKED, &RFI::OnAngle90)
                                      .Control(kAngle180, BN_CLICKED, &RFI::OnAngle180)
                                      .Control(kAngle270, BN_CLICKED, &RFI::OnAngle270)
                                      .Control(kCustom, BN_CLICKED, &RFI::OnCustom)
                                      .Control(kDegrees, EN_CHANGE, &RFI::OnDegreesChange)
                                      .Notify(kDegreesSpin, UDN_DELTAPOS, &RFI::OnDegreesSpin)
                                      .Control(kInvert, BN_CLICKED, &RFI::OnInvert);
    return map;
}

void CRotateFlipImage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFileName, fileName);
    DDX_Radio(pDX, kFlipHorizontal, mode);
    DDX_Radio(pDX, kAngle0, angle);
    DDX_Text(pDX, kDegrees, degreesText);
    DDX_Check(pDX, kInvert, invert);
}

bool CRotateFlipImage::OnInitDialog()
{
    // Filling the controls raises change notifications, and they must not mark the dialog changed
    // or draw a preview before source_ exists.
    updating_ = true;
    const bool result = CDialog::OnInitDialog();
    if (mode == 2) {
        // The degrees box takes typing only for Custom; for a quarter turn it just shows the
        // matching value, so angle 2 puts 180 in it.
        GetDlgItem(kDegrees)->EnableWindow(angle == kCustomAngle);
        if (angle >= 0 && angle <= 3)
            SetDlgItemText(kDegrees, platform::FormatInteger(angle * 90));
    } else {
        EnableAngles(false);
    }
    if (flipsDisabled) {
        GetDlgItem(kFlipHorizontal)->EnableWindow(false);
        GetDlgItem(kFlipVertical)->EnableWindow(false);
    }
    previewRect_ = GetDlgItem(kPreview)->GetWindowRect();
    if (!previewArea_.IsWindow())
        previewArea_.SubclassDlgItem(kPreview, this);
    // A PNG, an empty path or a missing document skips the loading. The dialog then works as usual
    // but shows no preview, because RefreshPreview returns early without source_ and preview_.
    if (doc_ && !fullPath.empty() && !CRotateFlipImageIsPng(fullPath)) {
        const std::optional<CString> path = ResolveResourcePath(*doc_, fullPath, kCRotateFlipImageKindImages, false);
        // A file that is not there leaves the dialog without a preview.
        if (path && platform::PathExists(*path))
            source_ = CreateImageHolder(*doc_, *path, 0, 0, 0);
        if (source_) {
            preview_ = std::make_unique<CImageSuper>(doc_);
            RefreshPreview();
        }
    }
    updating_ = false;
    return result;
}

void CRotateFlipImage::EnableAngles(bool enable)
{
    for (const UINT id : kCRotateFlipImageAngles)
        GetDlgItem(id)->EnableWindow(enable);
}

void CRotateFlipImage::RefreshPreview()
{
    if (!source_ || !preview_)
        return;
    // Starting from the untouched source each time keeps the choices from adding up: 90° followed
    // by 180° shows 180°, not 270°.
    preview_->CopyImage(source_.get());
    if (mode == 0)
        preview_->FlipHorizontal();
    else if (mode == 1)
        preview_->FlipVertical();
    // RotateByAngle takes hundredths of a degree, so 45 typed becomes 4500 and angle 3 becomes
    // 27000. Angles 0 and -1 need no turn. The angle counts in flip mode too, and is applied after
    // the flip.
    if (angle == kCustomAngle)
        preview_->RotateByAngle(TextToInt(degreesText) * 100);
    else if (angle >= 1 && angle <= 3)
        preview_->RotateByAngle(angle * 9000);
    if (invert)
        preview_->InvertColors();
    PaintPreview();
    InvalidateRect(&previewRect_);
}

// On white, scaled to the area's height keeping its aspect, or to its width
// when the image is relatively wider.
void CRotateFlipImage::PaintPreview()
{
    // An image without height would divide by zero in the aspect below, and an empty area has
    // nothing to draw on.
    if (!preview_ || preview_->Width() <= 0 || preview_->Height() <= 0 || previewRect_.IsRectEmpty())
        return;
    const int width = previewRect_.Width();
    const int height = previewRect_.Height();
    pixels_ = std::make_shared<platform::PixelImage>(width, height, RGB(255, 255, 255));
    CDC dc(platform::MakePixelSurface(pixels_));
    // In an area of 150 by 108 an image of 400 by 200 has aspect 2, and the full height would need
    // a width of 216. As 2 is more than 150 / 108, the width is held at 150 and the height becomes
    // 75.
    const double aspect = static_cast<double>(preview_->Width()) / preview_->Height();
    int drawnWidth = static_cast<int>(height * aspect);
    int drawnHeight = height;
    if (aspect > static_cast<double>(width) / height) {
        drawnWidth = width;
        drawnHeight = static_cast<int>(width / aspect);
    }
    preview_->PaintToDC(doc_, dc, 0, 0, drawnWidth, drawnHeight, 0);
    previewArea_.SetPicture(pixels_);
}

void CRotateFlipImage::OnFlip(int chosen)
{
    // A click on the mode already chosen must not set changed_, or Cancel would ask about nothing.
    if (mode == chosen)
        return;
    // Greying the radios leaves angle as it was, so going back to rotate finds the earlier turn
    // again.
    EnableAngles(false);
    mode = chosen;
    RefreshPreview();
    changed_ = true;
}

void CRotateFlipImage::OnRotate()
{
    if (mode == 2)
        return;
    EnableAngles(true);
    mode = 2;
    RefreshPreview();
    changed_ = true;
}

void CRotateFlipImage::OnQuarterAngle(int chosen)
{
    if (angle != chosen)
        changed_ = true;
    angle = chosen;
    // Writing the text raises EN_CHANGE at once. Without the flag OnDegreesChange would run in the
    // middle of this and draw the preview a second time.
    updating_ = true;
    degreesText = platform::FormatInteger(chosen * 90);
    SetDlgItemText(kDegrees, degreesText);
    updating_ = false;
    GetDlgItem(kDegrees)->EnableWindow(false);
    RefreshPreview();
}

void CRotateFlipImage::OnCustom()
{
    if (angle != kCustomAngle)
        changed_ = true;
    // No redraw here: after a click on a quarter turn the box already holds the same angle, for
    // example 90, and typing goes on from there.
    angle = kCustomAngle;
    GetDlgItem(kDegrees)->EnableWindow(true);
    GotoDlgCtrl(GetDlgItem(kDegrees));
}

void CRotateFlipImage::OnDegreesChange()
{
    if (updating_)
        return;
    CString text = GetDlgItemText(kDegrees);
    // Text that fails the check leaves degreesText and the preview at the last accepted value.
    if (!ValidateNumberText(text, true))
        return;
    const int value = TextToInt(text);
    // Larger values wrap round instead of being refused: 450 becomes 90 and 360 becomes 0. The box
    // is rewritten under updating_ so that this handler is not entered again.
    if (value > 359) {
        text = platform::FormatInteger(value % 360);
        updating_ = true;
        SetDlgItemText(kDegrees, text);
        updating_ = false;
    }
    if (text != degreesText)
        changed_ = true;
    degreesText = text;
    RefreshPreview();
}

void CRotateFlipImage::OnDegreesSpin(NMHDR& header, LRESULT& result)
{
    if (CWnd* edit = GetDlgItem(kDegrees))
        StepSpinEditValue(*edit, static_cast<NMUPDOWN&>(header).iDelta, 0, 0, 359);
    // A nonzero result tells the spin control not to apply its own step, as StepSpinEditValue has
    // already dealt with it within 0 to 359.
    result = 1;
}

void CRotateFlipImage::OnInvert()
{
    // The member is toggled by hand because the exchange does not run on a click; it has to start
    // equal to the check box, which the opening exchange sees to.
    invert = invert ? 0 : 1;
    RefreshPreview();
    changed_ = true;
}

void CRotateFlipImage::OnCancel()
{
    // Any answer but Yes keeps the dialog open. Returning to the opening choice does not clear
    // changed_, so the question still comes.
    if (changed_ && platform::ShowMessageBox(platform::LoadString(kCRotateFlipImageDiscard), u"",
                                             MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CDialog::OnCancel();
}
