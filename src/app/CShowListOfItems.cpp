/*
 * Fills a sorted list box with the caller's strings when the dialog opens, leaving out texts
 * already listed. The caller sets m_Header and m_Items beforehand; filling starts from an emptied
 * list.
 */
#include "app/CShowListOfItems.h"

#include "platform/text/StringCompare.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;

const platform::DialogTemplate& ShowListOfItemsTemplate()
{
    static const platform::DialogTemplate kShowListOfItemsTemplate{CShowListOfItems::IDD, u"Action to be taken is listed below",
        {0, 0, 300, 180}, {
        {ControlKind::Static, CShowListOfItems::kHeaderId, u"", {7, 7, 293, 27}},
        {ControlKind::ListBox, CShowListOfItems::kListId, u"", {7, 30, 293, 152}, platform::ctl::Sorted},
        {ControlKind::PushButton, IDCANCEL, u"Close", {125, 158, 175, 172}, platform::ctl::DefaultButton},
    }};
    return kShowListOfItemsTemplate;
}

// Case is ignored, so after "Bolt" a later "BOLT" is left out and the first spelling stays. Each
// call may walk the whole list, so the cost grows with the square of the item count.
bool ListHoldsText(const CListBox& list, const CString& text)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (platform::EqualsNoCase(list.GetText(i), text))
            return true;
    return false;
}

}  // namespace

CShowListOfItems::CShowListOfItems(CWnd* parent) : CDialog(ShowListOfItemsTemplate(), parent) {}

void CShowListOfItems::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kHeaderId, m_Header);
}

bool CShowListOfItems::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = GetDlgItemAs<CListBox>(kListId);
    list->ResetContent();
    // The array is read during this call, so it must still exist when the dialog opens; null
    // leaves the list empty.
    if (m_Items)
        for (const CString& item : *m_Items)
            if (!ListHoldsText(*list, item))
                list->AddString(item);
    return true;
}
