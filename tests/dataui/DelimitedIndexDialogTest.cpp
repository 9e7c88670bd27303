/*
 * Checks how the dialog for choosing one part of a delimited field turns a list choice or a typed
 * number into m_index. The script is registered first, then the parts are set, and DoModal plays
 * the script before the result is read.
 */
#include <gtest/gtest.h>

#include "data/FieldPlacement.h"
#include "dataui/CDataDelimitedIndex.h"
#include "dataui/DataUiFixture.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using IndexDialog = CDataDelimitedIndex;

class DelimitedIndexDialog : public DataUiFixture {};

// The parts of "a;b;c" are offered numbered from 1; choosing the second
// gives index 2 and the reference "$$name[2].".
TEST_F(DelimitedIndexDialog, PartsAreNumberedAndTheChoiceIsOneBased)
{
    std::vector<CString> lines;
    ui_.OnDialog(IndexDialog::IDD, [&](platform::DialogDriver& d) {
        auto& list = static_cast<CListBox&>(d.Control(IndexDialog::kPartList));
        for (int i = 0; i < list.GetCount(); ++i)
            lines.push_back(list.GetText(i));
        // Position 1 in the list is "b"; the index is one higher.
        d.Select(IndexDialog::kPartList, 1);
        d.Click(IDOK);
    });
    CDataDelimitedIndex dialog;
    dialog.m_fieldName = u"name";
    dialog.m_parts = SplitDelimitedParts(u"a;b;c", u";");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The number is padded to three places and a tab separates it from the part.
    EXPECT_EQ(lines, (std::vector<CString>{u"  1\ta", u"  2\tb", u"  3\tc"}));
    EXPECT_EQ(dialog.m_index, 2);
    EXPECT_EQ(PlacedFieldReference(dialog.m_fieldName, dialog.m_index), u"$$name[2].");
}

// With two parts a typed 9 becomes 2, and OK still closes the dialog.
TEST_F(DelimitedIndexDialog, ATypedNumberIsKeptToTheParts)
{
    ui_.OnDialog(IndexDialog::IDD, [&](platform::DialogDriver& d) {
        d.Type(IndexDialog::kIndexEdit, u"9");
        d.Click(IDOK);
    });
    CDataDelimitedIndex dialog;
    dialog.m_parts = {u"a", u"b"};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_index, 2);
}

}  // namespace
