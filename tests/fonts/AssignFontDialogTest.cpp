/*
 * Runs the font assignment dialog without a screen and checks its lists, its sample font and the
 * texts it hands back. The fixture fills the dialog's members first; DoModal then opens it and the
 * handler given to OnDialog plays the user, ending with a click on OK or Cancel. Results are read
 * from the same members, the sample font while the dialog is still open.
 */
#include <gtest/gtest.h>

#include "fonts/SystemFontNames.h"
#include "fonts/ui/CAssignFont.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using A = CAssignFont;

// The face name goes into a field of fixed size, so it is copied there and not assigned.
SystemFontNames AssignFace(const char16_t* face, uint16_t type)
{
    SystemFontNames entry;
    platform::CopyToField(entry.faceName, face);
    entry.fontType = type;
    return entry;
}

class AssignFontDialog : public ::testing::Test {
protected:
    AssignFontDialog() : session_(ui_)
    {
        faces_ = {AssignFace(u"Verdana", 4), AssignFace(u"Arial", 4), AssignFace(u"SI_NeueModern", 2),
                  AssignFace(u"Arial", 2)};
        // The dialog gets a pointer to the list, so faces_ has to live as long as the dialog uses
        // it; dialog_ is declared last and therefore goes first.
        dialog_.m_SystemFonts = &faces_;
        dialog_.m_Substitute = u"TI10BP";
        dialog_.m_FontName = u"Verdana";
        dialog_.m_Size = u"11.5";
        dialog_.m_Style = u"Bold";
        dialog_.m_Orientation = u"Portrait";
    }
    // With no row selected this gives an empty text, so a missing selection can be compared like
    // any other.
    static CString Selected(platform::DialogDriver& d, UINT id)
    {
        const auto* list = d.Dialog().GetDlgItemAs<CListBox>(id);
        return list->GetCurSel() < 0 ? CString() : list->GetText(list->GetCurSel());
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    std::vector<SystemFontNames> faces_;
    A dialog_;
};

TEST_F(AssignFontDialog, ListsEveryFaceAndEditsTheTexts)
{
    ui_.OnDialog(A::IDD, [&](platform::DialogDriver& d) {
        const auto* fonts = d.Dialog().GetDlgItemAs<CListBox>(A::kFontList);
        ASSERT_EQ(fonts->GetCount(), 3);  // the SI_ family stays out; both Arials stay
        EXPECT_EQ(fonts->GetText(0), u"Arial");
        EXPECT_EQ(fonts->GetText(1), u"Arial");
        EXPECT_EQ(fonts->GetText(2), u"Verdana");
        EXPECT_EQ(Selected(d, A::kFontList), u"Verdana");
        EXPECT_EQ(Selected(d, A::kSizeList), u"");  // 11.5 is no standard size
        EXPECT_EQ(Selected(d, A::kStyleList), u"Bold");
        EXPECT_EQ(Selected(d, A::kOrientationList), u"Portrait");
        EXPECT_EQ(d.Text(A::kSubstituteEdit), u"TI10BP");
        EXPECT_FALSE(d.IsEnabled(A::kSubstituteEdit));
        d.Select(A::kFontList, 0).Select(A::kOrientationList, u"Inv-Landscape");
        // Moving the focus takes the user out of the size field with 1 in it; the empty list of
        // message boxes below shows that nothing objected.
        d.Type(A::kSizeEdit, u"1").Focus(A::kFontEdit);  // no range check here
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_FontName, u"Arial");
    EXPECT_EQ(dialog_.m_Orientation, u"Inv-Landscape");
    EXPECT_EQ(dialog_.m_Size, u"1");
    EXPECT_EQ(dialog_.m_Style, u"Bold");
    EXPECT_TRUE(dialog_.m_Picked);
    EXPECT_TRUE(ui_.MessageBoxes().empty());
}

TEST_F(AssignFontDialog, TheSampleTakesTheSelectedFaceStyleAndTheFirstSizeWhenNoneIsSelected)
{
    ui_.OnDialog(A::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(platform::FieldText(dialog_.m_SampleFont.lfFaceName), u"Verdana");
        EXPECT_EQ(dialog_.m_SampleFont.lfWeight, 700);
        // The height is size * 300 / 72 cut to a whole number: 4 gives 16 and 72 gives 300. It is
        // negative because LOGFONT then takes it as the height of the characters, not of the cell.
        EXPECT_EQ(dialog_.m_SampleFont.lfHeight, -16);  // 11.5 is not listed: the first size, 4
        d.Select(A::kSizeList, u"72").Select(A::kStyleList, u"Light-Italic");
        EXPECT_EQ(dialog_.m_SampleFont.lfHeight, -300);
        EXPECT_EQ(dialog_.m_SampleFont.lfWeight, 300);
        EXPECT_EQ(dialog_.m_SampleFont.lfItalic, 1);
        d.Click(IDCANCEL);
    });
    dialog_.DoModal();
}

}  // namespace
