/*
 * Lets the user name a logo or image, choose its orientation and try out colour conversions on a
 * preview. The source image stays the reference: choosing a radio button copies it afresh into
 * preview_, converts the copy and paints it into previewArea_. Initialisation has to make the
 * copy, measure and subclass the preview control and apply the stored conversion before the first
 * painting. On OK the texts and choices go into members for the caller, along with the conversion
 * state the preview has reached.
 */
#include "view/ui/CLogoOrientation.h"

#include <memory>
#include <utility>

#include "model/DefaultInkColour.h"
#include "colours/InkCatalogs.h"
#include "model/CImageSuper.h"
#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/gdi/SystemColors.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using LogoD = CLogoOrientation;

constexpr UINT kLogoOrientationImageCaption = 25008;
constexpr UINT kLogoOrientationLogoCaption = 25009;
constexpr UINT kLogoOrientationNameTooLong = 17028;
// What InkColorToRgb returns for an ink it cannot resolve. Its top bit lies outside a 24-bit RGB
// value, so it cannot be mistaken for a real colour, black included.
constexpr uint32_t kLogoOrientationNoColour = 0x80000000u;

constexpr platform::StringRow kLogoOrientationStringsRows[] = {
    {kLogoOrientationImageCaption, u"Define Image Parameters"},
    {kLogoOrientationLogoCaption, u"Define Logo Parameters"},
    {kLogoOrientationNameTooLong, u"%s name %s exceeds maximum of %u characters; truncated"},
};
const platform::StringTableRows kLogoOrientationStrings(kLogoOrientationStringsRows);

// The order is the meaning of m_orientation, which is exchanged as a list index: 0 is Landscape
// and 3 is Inverse Portrait.
constexpr const char16_t* kLogoOrientations[] = {u"Landscape", u"Portrait", u"Inverse Landscape",
                                                 u"Inverse Portrait"};

// The lambda runs once, on the first call, and the finished template is then shared by later
// dialogs.
const platform::DialogTemplate& LogoOrientationTemplate()
{
    static const platform::DialogTemplate kCLogoOrientationTemplate = [] {
        platform::DialogTemplate t{LogoD::IDD, u"Define Logo Parameters", {0, 0, 330, 200}, {}};
        auto add = [&t](ControlKind kind, UINT id, const char16_t* text, RECT r, uint32_t options = 0) {
            t.controls.push_back({kind, id, text, r, options});
        };
        add(ControlKind::Static, 0, u"&Name:", {7, 9, 50, 19});
        add(ControlKind::Edit, LogoD::kName, u"", {55, 7, 180, 19});
        add(ControlKind::Static, 0, u"&Orientation:", {7, 27, 50, 37});
        add(ControlKind::ComboBox, LogoD::kOrientation, u"", {55, 25, 180, 90}, ctl::DropList);
        add(ControlKind::CheckBox, LogoD::kHighlight, u"&HighLight Color", {7, 45, 100, 56});
        add(ControlKind::GroupBox, 0, u"Highlight Color", {7, 58, 180, 112});
        add(ControlKind::Static, 0, u"Ink &Catalog:", {12, 70, 55, 80});
        add(ControlKind::ComboBox, LogoD::kInkCatalog, u"", {60, 68, 175, 120}, ctl::DropList);
        add(ControlKind::Static, 0, u"&Palette:", {12, 84, 55, 94});
        add(ControlKind::ComboBox, LogoD::kPalette, u"", {60, 82, 175, 130}, ctl::DropList);
        add(ControlKind::Static, 0, u"&Ink Color:", {12, 98, 55, 108});
        add(ControlKind::ComboBox, LogoD::kInk, u"", {60, 96, 175, 140}, ctl::DropList);
        add(ControlKind::GroupBox, 0, u"Color Planes", {7, 114, 180, 134});
        // A Group flag opens each of the three radio pairs. Without it, picking Shaded or Extract
        // would clear the choice in another pair.
        add(ControlKind::RadioButton, LogoD::kOneColor, u"&One Color", {12, 122, 90, 132}, ctl::Group);
        add(ControlKind::RadioButton, LogoD::kTwoColor, u"&Two Color", {95, 122, 175, 132});
        add(ControlKind::GroupBox, 0, u"One Color", {7, 136, 92, 176});
        add(ControlKind::RadioButton, LogoD::kShaded, u"&Shaded", {12, 146, 55, 156}, ctl::Group);
        add(ControlKind::RadioButton, LogoD::kSolid, u"So&lid", {55, 146, 90, 156});
        add(ControlKind::Static, 0, u"Colo&r:", {12, 161, 40, 171});
        add(ControlKind::Custom, LogoD::kColorButton, u"", {42, 159, 88, 172});
        add(ControlKind::GroupBox, 0, u"Two Color", {95, 136, 180, 176});
        add(ControlKind::RadioButton, LogoD::kExtract, u"&Extract", {100, 146, 175, 156}, ctl::Group);
        add(ControlKind::RadioButton, LogoD::kConvert, u"&Convert", {100, 160, 175, 170});
        add(ControlKind::GroupBox, 0, u"Preview", {188, 5, 323, 150});
        add(ControlKind::Picture, LogoD::kPreview, u"", {195, 17, 316, 143});
        add(ControlKind::PushButton, LogoD::kEditMapping, u"Edit Mapping...", {188, 159, 250, 173}, ctl::Hidden);
        add(ControlKind::PushButton, IDOK, u"OK", {210, 180, 262, 194}, ctl::DefaultButton);
        add(ControlKind::PushButton, IDCANCEL, u"Cancel", {270, 180, 323, 194});
        return t;
    }();
    return kCLogoOrientationTemplate;
}

}  // namespace

CLogoOrientation::CLogoOrientation() : CDialog(LogoOrientationTemplate(), nullptr) {}

// Defaulted here, where the definition of CImageSuper is included, so that the preview copy can be
// destroyed.
CLogoOrientation::~CLogoOrientation() = default;

const MessageMap& CLogoOrientation::ClassMessageMap()
{
    // Both buttons of the Shaded/Solid and Extract/Convert pairs share a handler, which asks the
    // controls for the current choice instead of being told which one was clicked.
    static const MessageMap map = MessageMapOf<CLogoOrientation>(CDialog::ClassMessageMap())
                                      .Control(kName, EN_CHANGE, &LogoD::OnNameChange)
                                      .Control(kHighlight, BN_CLICKED, &LogoD::OnHighlightClicked)
                                      .Control(kOneColor, BN_CLICKED, &LogoD::OnOneColor)
                                      .Control(kTwoColor, BN_CLICKED, &LogoD::OnTwoColor)
                                      .Control(kShaded, BN_CLICKED, &LogoD::OnPlaneChoice)
                                      .Control(kSolid, BN_CLICKED, &LogoD::OnPlaneChoice)
                                      .Control(kExtract, BN_CLICKED, &LogoD::OnSeparationChoice)
                                      .Control(kConvert, BN_CLICKED, &LogoD::OnSeparationChoice);
    return map;
}

// An id without a control is skipped, so callers can pass whole lists of ids.
void CLogoOrientation::Enable(UINT id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// Finds the RGB of the chosen ink and applies it to the preview. An empty ink name takes the
// document's default, and an ink that cannot be resolved falls back to 0, black. Without a
// document nothing happens and the preview stays a plain copy.
void CLogoOrientation::LookUpHighlightColour()
{
    if (!m_document)
        return;
    uint32_t rgb = 0;
    if (m_ink.empty()) {
        rgb = GetDocDefaultInkRgb(*m_document).value_or(0);
    } else {
        rgb = InkColorToRgb(*m_document, m_inkCatalog, m_palette, m_ink);
        if (rgb == kLogoOrientationNoColour)
            rgb = 0;
        else if (m_sourceImage)
            m_sourceImage->inkColour = rgb;
        // The ink chosen stays with the picture: the form keeps no current ink.
    }
    ApplyHighlightMode(rgb);
}

// Repeats on the preview the conversion recorded in the source image. States 1 and 2 are one
// colour, 3 and 4 the same in the ink colour, with the even number meaning solid; 5 is Extract and
// 6 Convert. State 4 with a red ink thus gives a solid red picture. Any other state leaves the
// copy unconverted.
void CLogoOrientation::ApplyHighlightMode(uint32_t rgb)
{
    m_highlightRgb = 0;
    if (!preview_)
        return;
    preview_->inkColour = rgb;
    switch (m_sourceImage ? m_sourceImage->colourPlaneState : 0) {
    case 1: preview_->ConvertToOneColor(false); break;
    case 2: preview_->ConvertToOneColor(true); break;
    case 3: preview_->ConvertToOneInkColor(false, rgb); break;
    case 4: preview_->ConvertToOneInkColor(true, rgb); break;
    case 5: preview_->SeparateHighlightColor(true); break;
    case 6: preview_->SeparateHighlightColor(false); break;
    default: break;
    }
    // Looks at the copy after conversion, so the highlight colour is set only if it really ended
    // up in an ink state; otherwise it stays 0.
    if (preview_->colourPlaneState == 3 || preview_->colourPlaneState == 4)
        m_highlightRgb = rgb;
}

bool CLogoOrientation::OnInitDialog()
{
    SetWindowText(platform::LoadString(m_imageMode ? kLogoOrientationImageCaption : kLogoOrientationLogoCaption));
    // Blank names get their defaults before the lookup below, which needs a catalog, a palette and
    // an ink.
    if (m_inkCatalog.empty())
        m_inkCatalog = u"DFAULT";
    if (m_palette.empty())
        m_palette = u"DFAULT";
    if (m_ink.empty())
        m_ink = u"RED";
    // The list must be filled before the base call, because selecting by index has no effect on an
    // empty list.
    auto* orientations = GetDlgItemAs<CComboBox>(kOrientation);
    for (const char16_t* orientation : kLogoOrientations)
        orientations->AddString(orientation);
    CDialog::OnInitDialog();
    // Out of memory the copy reports itself and the dialog opens without a preview.
    preview_ = std::make_unique<CImageSuper>(m_document);
    // Without a source or a successful copy the pointer is cleared. The other methods test it for
    // null before they convert or paint.
    if (!m_sourceImage || !preview_->CopyImage(m_sourceImage))
        preview_.reset();
    if (CWnd* placeholder = GetDlgItem(kPreview)) {
        placeholder->GetClientRect(&m_previewRect);
        // Subclassing is done once only; a control that is already attached must not be attached
        // again.
        if (!previewArea_.IsWindow())
            previewArea_.SubclassDlgItem(kPreview, this);
    }
    LookUpHighlightColour();
    PaintPreview();
    for (const UINT id : {kInkCatalog, kPalette, kInk, kHighlight, kShaded, kSolid, kColorButton, kExtract, kConvert,
                          kOneColor, kTwoColor})
        Enable(id, false);
    // Set at the end, so that writing the initial name into its box does not raise the length
    // message.
    initialised_ = true;
    return true;
}

// The radio buttons are not exchanged here; OnOK reads them one by one.
void CLogoOrientation::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kName, m_logoName);
    DDX_CBIndex(pDX, kOrientation, m_orientation);
    DDX_Check(pDX, kHighlight, m_highlight);
}

void CLogoOrientation::OnNameChange()
{
    if (!initialised_)
        return;
    const CString name = GetDlgItemText(kName);
    // A name of exactly the maximum length passes. With a limit of 8, the ninth character brings
    // up the message, and so does each further change while the name is still too long.
    if (name.size() <= m_maxNameLength)
        return;
    // The name is left as typed; the caller cuts it.
    platform::ShowMessageBox(platform::FormatRuntime(platform::LoadString(kLogoOrientationNameTooLong),
                                                     CString(u"Font/Logo"), name, m_maxNameLength),
                             u"", MB_OK | MB_ICONEXCLAMATION);
}

// Shaded, Solid and the colour button are left out because they depend on the choice between One
// Color and Two Color, whose handlers switch them.
void CLogoOrientation::OnHighlightClicked()
{
    m_highlight = IsDlgButtonChecked(kHighlight) ? 1 : 0;
    const bool on = m_highlight != 0;
    for (const UINT id : {kInkCatalog, kPalette, kInk, kOneColor, kTwoColor, kExtract, kConvert})
        Enable(id, on);
}

// Opens the one-colour controls, closes the two-colour pair and then rebuilds the preview, so that
// the picture matches the choice at once. The colour button also needs m_colorChoice.
void CLogoOrientation::OnOneColor()
{
    Enable(kShaded, true);
    Enable(kSolid, true);
    Enable(kColorButton, m_colorChoice);
    Enable(kExtract, false);
    Enable(kConvert, false);
    OnPlaneChoice();
}

// Conversions change the preview in place, so each must start from the untouched source; otherwise
// switching from Solid to Shaded would convert an already converted picture. On false the callers
// return and the picture last shown stays.
bool CLogoOrientation::FreshPreview()
{
    return preview_ && m_sourceImage && preview_->CopyImage(m_sourceImage);
}

void CLogoOrientation::OnPlaneChoice()
{
    if (!FreshPreview())
        return;
    // With neither button checked this is false, so the choice counts as Shaded.
    const bool solid = IsDlgButtonChecked(kSolid) != 0;
    // The ink colour is used only when highlighting is on and an ink is defined. Otherwise the
    // conversion is plain and no highlight colour is kept.
    if (m_highlight && m_inkColorDefined) {
        preview_->ConvertToOneInkColor(solid, m_sourceImage->inkColour);
        m_highlightRgb = m_sourceImage->inkColour;
    } else {
        preview_->ConvertToOneColor(solid);
        m_highlightRgb = 0;
    }
    PaintPreview();
}

void CLogoOrientation::OnSeparationChoice()
{
    if (!FreshPreview())
        return;
    // True extracts and false converts, so with neither button checked the picture is converted.
    preview_->SeparateHighlightColor(IsDlgButtonChecked(kExtract) != 0);
    m_highlightRgb = 0;
    PaintPreview();
}

// Draws the copy from the top left corner, keeping its proportions. A 400 x 200 image in a box 120
// wide is drawn 120 wide and 120 * 200 / 400 = 60 high; the area not covered keeps the button-face
// colour.
void CLogoOrientation::PaintPreview()
{
    const int width = m_previewRect.right - m_previewRect.left;
    const int height = m_previewRect.bottom - m_previewRect.top;
    // Besides a missing preview or window, this rules out zero sizes, by which the scaling below
    // would divide.
    if (!preview_ || preview_->Width() <= 0 || preview_->Height() <= 0 || width <= 0 || height <= 0 ||
        !previewArea_.IsWindow())
        return;
    auto picture = std::make_shared<platform::PixelImage>(width, height, GetSysColor(COLOR_BTNFACE));
    CDC dc(platform::MakePixelSurface(picture));
    int drawnWidth = width;
    int drawnHeight = height;
    // The product is formed in 64 bits because box size times image size can exceed an int; the
    // division comes last to keep precision.
    if (preview_->Width() > preview_->Height())
        drawnHeight = static_cast<int>(static_cast<int64_t>(width) * preview_->Height() / preview_->Width());
    else
        drawnWidth = static_cast<int>(static_cast<int64_t>(height) * preview_->Width() / preview_->Height());
    preview_->PaintToDC(m_document, dc, 0, 0, drawnWidth, drawnHeight, 0);
    // Handed over only after painting is done. The pointer is shared, so moving it does not take
    // the pixels away from the surface in dc.
    previewArea_.SetPicture(std::move(picture));
}

// The counterpart of OnOneColor: it swaps which group is open and then rebuilds the preview from
// the Extract/Convert choice.
void CLogoOrientation::OnTwoColor()
{
    Enable(kShaded, false);
    Enable(kSolid, false);
    Enable(kColorButton, false);
    Enable(kExtract, true);
    Enable(kConvert, true);
    OnSeparationChoice();
}

void CLogoOrientation::OnOK()
{
    // If a field cannot be read, the dialog stays open and the members below keep their values.
    if (!UpdateData(true))
        return;
    // Each flag records only the first button of its pair, so 0 means either the other button or
    // none.
    m_extract = IsDlgButtonChecked(kExtract) ? 1 : 0;
    m_oneColor = IsDlgButtonChecked(kOneColor) ? 1 : 0;
    m_shaded = IsDlgButtonChecked(kShaded) ? 1 : 0;
    // Uses the same state numbers as the switch in ApplyHighlightMode, and 0 when there is no
    // preview.
    m_conversionMode = preview_ ? preview_->colourPlaneState : 0;
    EndDialog(IDOK);
}
