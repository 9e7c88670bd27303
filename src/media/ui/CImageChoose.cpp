/*
 * Steps through the pages of a multi-page image and shows each chosen page at once. Next,
 * Previous, typing and the spin check the number against 1 to totalPages and hand it to GoToPage,
 * which stores it, rewrites the edit and calls showPage. inNumberChange_ marks the dialog's own
 * writes to the edit, so that they are not taken for typing. OK passes the page to keepPage and
 * Cancel returns to numberAtOpening_; both finish in Close.
 */
#include "media/ui/CImageChoose.h"

#include "core/NumberTexts.h"
#include "model/CImageSuper.h"
#include "media/ImagePages.h"
#include "platform/text/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
using C = CImageChoose;
namespace ctl = platform::ctl;

const platform::DialogTemplate& ImageChooseLayoutTemplate()
{
    static const platform::DialogTemplate kImageChooseLayout{C::IDD, u"Extract Image From Multiple Pages", {0, 0, 220, 80}, {
        {ControlKind::Static, 0, u"Image:", {7, 9, 40, 19}},
        {ControlKind::Edit, C::kImageName, u"", {42, 7, 213, 19}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Page:", {7, 27, 40, 37}},
        {ControlKind::Edit, C::kImageNumber, u"", {42, 25, 80, 37}, ctl::Number},
        {ControlKind::Spin, C::kNumberSpin, u"", {80, 25, 90, 37}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"of:", {96, 27, 110, 37}},
        {ControlKind::Edit, C::kTotalPages, u"", {112, 25, 150, 37}, ctl::ReadOnly},
        {ControlKind::PushButton, C::kPreviousPage, u"< Previous", {7, 44, 67, 58}},
        {ControlKind::PushButton, C::kNextPage, u"Next >", {72, 44, 132, 58}},
        {ControlKind::PushButton, IDOK, u"OK", {107, 62, 157, 76}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {163, 62, 213, 76}},
    }};
    return kImageChooseLayout;
}

}  // namespace

CImageChoose::CImageChoose(CWnd* parent) : CDialog(ImageChooseLayoutTemplate(), parent) {}

const MessageMap& CImageChoose::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<C>(CDialog::ClassMessageMap())
                                      .Control(kNextPage, BN_CLICKED, &C::OnNext)
                                      .Control(kPreviousPage, BN_CLICKED, &C::OnPrevious)
                                      .Control(kImageNumber, EN_CHANGE, &C::OnNumberTyped)
                                      .Notify(kNumberSpin, UDN_DELTAPOS, &C::OnSpin);
    return map;
}

bool CImageChoose::OnInitDialog()
{
    // At least one page, so that the range 1 to totalPages is not empty.
    totalPages = std::max(1, totalPages);
    numberAtOpening_ = imageNumber;
    // The base call fills the edits through DoDataExchange; the flag keeps OnNumberTyped from
    // acting on that.
    inNumberChange_ = true;
    const bool result = CDialog::OnInitDialog();
    inNumberChange_ = false;
    return result;
}

void CImageChoose::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kImageName, imageName);
    DDX_Text(pDX, kImageNumber, imageNumber);
    DDX_Text(pDX, kTotalPages, totalPages);
}

// Does no range check of its own; the callers pass a page they have checked.
void CImageChoose::GoToPage(int number)
{
    imageNumber = number;
    inNumberChange_ = true;
    SetDlgItemText(kImageNumber, platform::Format(u"%u", static_cast<unsigned>(number)));
    inNumberChange_ = false;
    if (showPage)
        showPage(number);
}

void CImageChoose::OnNext()
{
    if (imageNumber < totalPages)
        GoToPage(imageNumber + 1);
}

void CImageChoose::OnPrevious()
{
    if (imageNumber > 1)
        GoToPage(imageNumber - 1);
}

void CImageChoose::OnNumberTyped()
{
    if (inNumberChange_)
        return;
    const int number = TextToInt(GetDlgItemText(kImageNumber));
    // With page 3 of 12 shown, typing 40 writes 3 back. The current number is rewritten too, which
    // turns 03 into 3.
    if (number < 1 || number > totalPages || number == imageNumber) {
        // Put back silently.
        inNumberChange_ = true;
        SetDlgItemText(kImageNumber, platform::Format(u"%u", static_cast<unsigned>(imageNumber)));
        inNumberChange_ = false;
        return;
    }
    GoToPage(number);
}

void CImageChoose::OnSpin(NMHDR& header, LRESULT& result)
{
    // The delta counts against the page: from page 3, a delta of -1 goes to 4 and +1 goes to 2.
    const int number = imageNumber - static_cast<NMUPDOWN&>(header).iDelta;
    if (number >= 1 && number <= totalPages && number != imageNumber)
        GoToPage(number);
    // A nonzero result stops the spin from changing its own position, so the number GoToPage wrote
    // stands.
    result = 1;
}

void CImageChoose::OnOK()
{
    UpdateData(true);
    // Page 1 is kept as 0: both mean the first page.
    const uint16_t kept = static_cast<uint16_t>(imageNumber == 1 ? 0 : imageNumber);
    if (keepPage && keepPage(kept))
        documentModified = true;
    Close();
}

void CImageChoose::OnCancel()
{
    // An unchanged page is not loaded again, and an opening number beyond the last page is not
    // gone back to.
    if (imageNumber != numberAtOpening_ && numberAtOpening_ <= totalPages)
        GoToPage(numberAtOpening_);
    Close();
}

// A modal run ends with IDOK after Cancel as well, so its result does not tell the two apart. The
// closed callback comes last, after the window has been told to go.
void CImageChoose::Close()
{
    if (IsModal())
        EndDialog(IDOK);
    else
        DestroyWindow();
    if (closed)
        closed();
}
