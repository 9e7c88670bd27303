/*
 * Fills a font dialog's size and style lists from what a family offers, and writes the caller's
 * size and style back where a fallback was taken. The size list can be left alone, while the style
 * list is rebuilt on each call.
 */
#include "fonts/ui/FamilyStyleLists.h"

#include "platform/text/Format.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CWnd.h"

namespace {

constexpr UINT kFamilyListsStyleEdit = 1938;
constexpr UINT kFamilyListsStyleList = 1939;
constexpr UINT kFamilyListsSizeList = 1942;

}  // namespace

void ShowFamilyStylesAndSizes(CWnd& dialog, const FamilyStylesAndSizes& offered, bool keepSizes, bool sizeAsked,
                              CString& size, CString& style)
{
    auto* sizes = dialog.GetDlgItemAs<CListBox>(kFamilyListsSizeList);
    if (!keepSizes) {
        sizes->ResetContent();
        for (const int offeredSize : offered.sizes)
            sizes->AddString(platform::Format(u"%d", offeredSize));
        // With no size asked for, the first entry is both selected and handed back, so list and
        // caller agree.
        if (!sizeAsked) {
            sizes->SetCurSel(0);
            size = sizes->GetText(0);
        } else {
            sizes->SetCurSel(sizes->FindStringExact(-1, size));
        }
    }
    auto* styles = dialog.GetDlgItemAs<CListBox>(kFamilyListsStyleList);
    styles->ResetContent();
    for (const int code : offered.styleCodes)
        styles->AddString(FamilyStyleName(code));
    int at = styles->FindStringExact(-1, style);
    // An offered style keeps its place; otherwise the first one replaces it, and the edit box
    // below then shows that replacement.
    if (at < 0 && styles->GetCount() > 0) {
        at = 0;
        style = styles->GetText(0);
    }
    styles->SetCurSel(at);
    dialog.SetDlgItemText(kFamilyListsStyleEdit, style);
}
