/*
 * Adds two check boxes and a rotation list to the file-open dialog and keeps their state in public
 * members. OnInitDialog copies the members into the controls, and each click or selection then
 * updates its member at once, so the opener can read them after the dialog closes.
 */
#include "media/ui/CImageImportOptionDialog.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using O = CImageImportOptionDialog;

platform::DialogTemplate ImageOptionControls()
{
    return {O::kExtraTemplate, u"", {0, 0, 260, 40}, {
        {ControlKind::CheckBox, O::kPlaceInBackground, u"Place into background", {7, 4, 120, 14}},
        {ControlKind::CheckBox, O::kCropAtPage, u"Crop at page boundary", {7, 20, 120, 30}},
        {ControlKind::Static, 0, u"Rotation:", {130, 6, 170, 16}},
        {ControlKind::ComboBox, O::kRotation, u"", {172, 4, 240, 16}, platform::ctl::DropList},
    }};
}

}  // namespace

CImageImportOptionDialog::CImageImportOptionDialog(const CString& defaultExt, const CString& fileName,
                                                   const CString& filter, CWnd* parent)
    : CFileDialog(true, defaultExt, fileName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, parent,
                  ImageOptionControls())
{
}

const MessageMap& CImageImportOptionDialog::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<O>(CFileDialog::ClassMessageMap())
                                      .Control(kPlaceInBackground, BN_CLICKED, &O::OnPlaceInBackground)
                                      .Control(kCropAtPage, BN_CLICKED, &O::OnCropAtPage)
                                      .Control(kRotation, CBN_SELCHANGE, &O::OnRotation);
    return map;
}

bool CImageImportOptionDialog::OnInitDialog()
{
    const bool result = CFileDialog::OnInitDialog();
    // The position in the list is the number of quarter turns, so the order of the texts matters:
    // index 2 is 180°.
    if (auto* rotation = GetDlgItemAs<CComboBox>(kRotation)) {
        rotation->ResetContent();
        for (const char16_t* angle : {u"0°", u"90°", u"180°", u"270°"})
            rotation->AddString(angle);
        rotation->SetCurSel(rotationIndex);
    }
    CheckDlgButton(kPlaceInBackground, placeInBackground);
    CheckDlgButton(kCropAtPage, cropAtPage);
    // Hiding the box leaves placeInBackground as the opener set it.
    if (hideBackground)
        if (CWnd* check = GetDlgItem(kPlaceInBackground))
            check->ShowWindow(SW_HIDE);
    return result;
}

// Flips the member without reading the box. The two agree because OnInitDialog checked the box
// from the same member; code that changes one later must change the other as well.
void CImageImportOptionDialog::OnPlaceInBackground()
{
    placeInBackground = placeInBackground ? 0 : 1;
}

void CImageImportOptionDialog::OnCropAtPage()
{
    cropAtPage = cropAtPage ? 0 : 1;
}

void CImageImportOptionDialog::OnRotation()
{
    if (const auto* rotation = GetDlgItemAs<CComboBox>(kRotation))
        rotationIndex = rotation->GetCurSel();
}
