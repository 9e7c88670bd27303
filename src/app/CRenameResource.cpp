/*
 * Asks for another name for a font or logo and shows the orientation beside it. The caller fills
 * both members before running the dialog, and data exchange copies them to the edit fields and
 * back.
 */
#include "app/CRenameResource.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& RenameResourceTemplate()
{
    static const platform::DialogTemplate kRenameResourceTemplate{CRenameResource::IDD,
        u"Conflicting Orientation of New Resource", {0, 0, 237, 103}, {
        {ControlKind::Static, 0,
         u"An existing font or logo was already defined using this name under a different orientation.  Please define a "
         u"unique name to allow the importation of this resource to be completed.",
         {7, 7, 230, 40}},
        {ControlKind::Static, 0, u"Name:", {7, 48, 60, 58}},
        {ControlKind::Edit, CRenameResource::kNameId, u"", {62, 46, 230, 60}},
        {ControlKind::Static, 0, u"Orientation:", {7, 66, 60, 76}},
        {ControlKind::Edit, CRenameResource::kOrientationId, u"", {62, 64, 230, 78}, ctl::ReadOnly},
        {ControlKind::PushButton, IDOK, u"OK", {120, 84, 170, 98}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {180, 84, 230, 98}},
    }};
    return kRenameResourceTemplate;
}

}  // namespace

CRenameResource::CRenameResource(CWnd* parent) : CDialog(RenameResourceTemplate(), parent) {}

void CRenameResource::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameId, m_Name);
    // The template makes this field read-only, so the orientation comes back as it was set.
    DDX_Text(pDX, kOrientationId, m_Orientation);
}

bool CRenameResource::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The base call comes first, as it fills the fields.
    GotoDlgCtrl(GetDlgItem(kNameId));
    // False tells the dialog manager that the focus is already set; true would let it choose the
    // control itself.
    return false;
}
