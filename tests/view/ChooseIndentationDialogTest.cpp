// "Choose Paragraph Indentation": values shown in the unit, a click
// chooses one, the header sorts, and OK waits for a click.

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/LocaleSwitches.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/ui/CChooseIndentation.h"

namespace {

using I = CChooseIndentation;

class ChooseIndentationDialog : public CoreFixture {
protected:
    platform::HeadlessUiHost ui_;
    platform::UiSession session_{ui_};
    CDravikDoc doc_;
};

TEST_F(ChooseIndentationDialog, ClickChoosesAndTheHeaderSorts)
{
    // 720 twentieths of a point are half an inch; the second value counts
    // when the first is 0.
    I dialog(&doc_, {{1440, 0}, {0, 720}, {2160, 5}}, UnitInch);
    std::vector<CString> shown;
    std::vector<CString> firstAfterSorts;
    ui_.OnDialog(I::IDD, [&](platform::DialogDriver& d) {
        auto& list = static_cast<CListCtrl&>(d.Control(I::kList));
        for (int i = 0; i < list.GetItemCount(); ++i)
            shown.push_back(list.GetItemText(i, 1));
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.ClickColumn(I::kList, 1);
        firstAfterSorts.push_back(list.GetItemText(0, 0));
        d.ClickColumn(I::kList, 1);
        firstAfterSorts.push_back(list.GetItemText(0, 0));
        d.ClickRow(I::kList, 0);
        EXPECT_TRUE(d.IsEnabled(IDOK));
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].substr(0, 1), u"1");
    EXPECT_EQ(shown[1].substr(0, 3), u"0.5");
    // Ascending first (item 2 holds the smallest), then descending.
    EXPECT_EQ(firstAfterSorts, (std::vector<CString>{u"2", u"3"}));
    EXPECT_EQ(dialog.m_chosenDots, 450);  // 1.5 inches
}

TEST_F(ChooseIndentationDialog, CancelChoosesNothing)
{
    I dialog(&doc_, {{1440, 0}}, UnitInch);
    ui_.OnDialog(I::IDD, [&](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_chosenDots, 0);
}

// A text without an indentation unit shows inches where the decimal
// character is '.', centimetres elsewhere; its own unit wins.
TEST_F(ChooseIndentationDialog, TheUnitFollowsTheDecimalCharacterWhenTheTextHasNone)
{
    const char16_t decimal = DecimalCharacter();
    const char16_t thousands = ThousandsCharacter();
    struct Case {
        char16_t decimal;
        uint32_t given;
        uint32_t shown;
    } const cases[] = {{u'.', 99, UnitInch}, {u',', 99, UnitCentimetre}, {u',', UnitInch, UnitInch}};
    for (const Case& c : cases) {
        SetNumberCharacters(c.decimal, c.decimal == u'.' ? u',' : u'.');
        const I dialog(&doc_, {{1440, 0}}, c.given);
        EXPECT_EQ(dialog.m_unit, c.shown) << static_cast<char>(c.decimal) << " " << c.given;
    }
    SetNumberCharacters(decimal, thousands);
}

}  // namespace
