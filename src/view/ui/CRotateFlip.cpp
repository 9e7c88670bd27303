/*
 * Runs a small modal dialog that hands a choice back through its public members and changes no
 * object itself. The caller fills mode, angle and flipsDisabled before DoModal; the data exchange
 * moves mode and angle to and from the two radio groups. The click handlers keep mode current
 * while the dialog is open, because the angle radios are usable or greyed according to it.
 */
#include "view/ui/CRotateFlip.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using RF = CRotateFlip;

const platform::DialogTemplate& CRotateFlipTemplate()
{
    // The order inside each radio group matters, since the exchanged number is the position in the
    // group and not the control id: 180° comes third and so is angle 2, although its id is lower
    // than that of 90°.
    static const platform::DialogTemplate kCRotateFlipTemplate{RF::IDD, u"Rotate/Flip", {0, 0, 186, 110}, {
        {ControlKind::RadioButton, RF::kFlipHorizontal, u"Flip &Horizontal", {10, 10, 120, 22}, ctl::Group},
        {ControlKind::RadioButton, RF::kFlipVertical, u"Flip &Vertical", {10, 24, 120, 36}},
        {ControlKind::RadioButton, RF::kRotate, u"Rotate to &Angle (CW)", {10, 38, 120, 50}},
        {ControlKind::RadioButton, RF::kAngle0, u"&0\u00B0", {24, 54, 60, 66}, ctl::Group},
        {ControlKind::RadioButton, RF::kAngle90, u"&90\u00B0", {24, 68, 60, 80}},
        {ControlKind::RadioButton, RF::kAngle180, u"&180\u00B0", {70, 54, 110, 66}},
        {ControlKind::RadioButton, RF::kAngle270, u"&270\u00B0", {70, 68, 110, 80}},
        {ControlKind::PushButton, IDOK, u"OK", {129, 8, 179, 22}, ctl::DefaultButton | ctl::Group},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {129, 26, 179, 40}},
    }};
    return kCRotateFlipTemplate;
}

constexpr UINT kCRotateFlipAngles[4] = {RF::kAngle0, RF::kAngle90, RF::kAngle180, RF::kAngle270};

}  // namespace

CRotateFlip::CRotateFlip(CWnd* parent) : CDialog(CRotateFlipTemplate(), parent) {}

const MessageMap& CRotateFlip::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<RF>(CDialog::ClassMessageMap())
                                      .Control(kFlipHorizontal, BN_CLICKED, &RF::OnFlipHorizontal)
                                      .Control(kFlipVertical, BN_CLICKED, &RF::OnFlipVertical)
                                      .Control(kRotate, BN_CLICKED, &RF::OnRotate);
    return map;
}

void CRotateFlip::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, kFlipHorizontal, mode);
    DDX_Radio(pDX, kAngle0, angle);
}

bool CRotateFlip::OnInitDialog()
{
    const bool result = CDialog::OnInitDialog();
    // With the flips greyed the angles stay enabled whatever mode holds, so the user still has
    // something to choose.
    if (flipsDisabled) {
        GetDlgItem(kFlipHorizontal)->EnableWindow(false);
        GetDlgItem(kFlipVertical)->EnableWindow(false);
    } else if (mode != 2) {
        EnableAngles(false);
    }
    return result;
}

void CRotateFlip::EnableAngles(bool enable)
{
    for (const UINT id : kCRotateFlipAngles)
        GetDlgItem(id)->EnableWindow(enable);
}

void CRotateFlip::OnFlip(int chosen)
{
    // Only leaving rotate needs the angles greyed; between the two flips they are off already.
    if (mode == 2)
        EnableAngles(false);
    mode = chosen;
}

void CRotateFlip::OnRotate()
{
    EnableAngles(true);
    mode = 2;
}
