// Change Font over a document: a family offers its own sizes and the styles
// of the chosen size, a printer font its one style and size, and a name the
// document does not know only what was typed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fonts/BuildFontNameFromParts.h"
#include "fonts/FontFixture.h"
#include "model/FontLookup.h"
#include "model/PrinterFontNames.h"
#include "fonts/SystemFontNames.h"
#include "fonts/ui/CFormatFont.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "model/font_family_table.h"

namespace {

using FF = CFormatFont;

// Both tests start from a dialog set to Arial 12 Regular and a document with two kinds of printer
// font: the family Halden with members 10 Regular, 12 Bold and 12 Italic, and Dravis14-P, which
// belongs to no family.
class FormatFontFamilies : public FontFixture {
protected:
    // The session is built on ui_, so ui_ must stay declared above it: members are initialized in
    // the order of declaration.
    FormatFontFamilies() : session_(ui_)
    {
        SystemFontNames arial;
        platform::CopyToField(arial.faceName, u"Arial");
        arial.fontType = 4;
        faces_.push_back(arial);
        // The dialog gets the addresses of the face list and the document, so both must outlive
        // it. faces_ does because it is declared before dialog_.
        dialog_.m_SystemFonts = &faces_;
        dialog_.m_Document = &doc();
        dialog_.m_FontName = u"Arial";
        dialog_.m_Size = u"12";
        dialog_.m_Style = u"Regular";
        auto family = std::make_unique<font_family_table>();
        family->name = u"Halden";
        // The plain pointer is taken before the move empties the unique_ptr; the family object
        // itself stays where it is, so the members can point to it.
        font_family_table* halden = family.get();
        doc().Fonts.families.push_back(std::move(family));
        // Members named as the family's sample looks them up.
        const auto member = [&](const char16_t* style, uint32_t weight, uint16_t pointSize) {
            const CString name = MemberName(style, pointSize / 100);
            font_record& r = AddTemplate({{GetDefaultFontOrientation(doc()), name}}, weight << kFontWeightShift);
            r.family = halden;
            r.pointSize = pointSize;
            // Bold stays 0 here and differs from Regular by its weight alone, 11 against 5.
            r.style = CString(style).find(u"Italic") != CString::npos ? 1 : 0;
        };
        member(u"Regular", 5, 1000);
        member(u"Bold", 11, 1200);
        member(u"Italic", 5, 1200);
        font_record& dravis = AddTemplate({{1, u"Dravis14-P"}}, 11u << kFontWeightShift);
        dravis.pointSize = 1400;
        dravis.style = 1;
    }

    // The constructor and the sample check build the name the same way, so the expected face
    // follows the document's default orientation.
    CString MemberName(const char16_t* style, int points)
    {
        return MakeSixLetterFontName(nullptr, u"Halden", SixLetterStyleCode(style), points,
                                     GetDefaultFontOrientation(doc()));
    }

    // Returns the rows in list order, so the comparisons check the order as well as the content.
    static std::vector<CString> Items(platform::DialogDriver& d, UINT id)
    {
        const auto* list = d.Dialog().GetDlgItemAs<CListBox>(id);
        std::vector<CString> items;
        for (int i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetText(i));
        return items;
    }
    // A negative GetCurSel means that no row is selected and gives an empty string.
    static CString Selected(platform::DialogDriver& d, UINT id)
    {
        const auto* list = d.Dialog().GetDlgItemAs<CListBox>(id);
        return list->GetCurSel() < 0 ? CString() : list->GetText(list->GetCurSel());
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    std::vector<SystemFontNames> faces_;
    FF dialog_;
};

TEST_F(FormatFontFamilies, AFamilyOffersItsSizesAndTheStylesOfTheSizeChosen)
{
    // The callback runs while DoModal has the dialog open. The click on OK at its end lets DoModal
    // return, and only then are the dialog's fields checked.
    ui_.OnDialog(FF::IDD, [&](platform::DialogDriver& d) {
        d.Select(FF::kFontList, u"Halden");
        EXPECT_EQ(Items(d, FF::kSizeList), (std::vector<CString>{u"10", u"12"}));
        EXPECT_EQ(Selected(d, FF::kSizeList), u"12");
        // Size 12 has no regular member: the first of its styles is taken.
        EXPECT_EQ(Items(d, FF::kStyleList), (std::vector<CString>{u"Bold", u"Italic"}));
        EXPECT_EQ(d.Text(FF::kStyleEdit), u"Bold");
        // Size 10 has neither Bold nor Italic, so the Bold taken at size 12 can't stay and the
        // style goes over to Regular.
        d.Select(FF::kSizeList, u"10");
        EXPECT_EQ(Items(d, FF::kStyleList), (std::vector<CString>{u"Regular"}));
        EXPECT_EQ(d.Text(FF::kStyleEdit), u"Regular");
        // A family's sample is its member of the style at 10 points.
        EXPECT_EQ(platform::FieldText(dialog_.m_SampleFont.lfFaceName), MemberName(u"Regular", 10));
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_FontName, u"Halden");
    EXPECT_EQ(dialog_.m_Size, u"10");
    EXPECT_EQ(dialog_.m_Style, u"Regular");
}

TEST_F(FormatFontFamilies, APrinterFontHasItsOneStyleAndSizeAndAnUnknownNameWhatWasTyped)
{
    // Set before DoModal so that the dialog opens on them. The style is still the constructor's
    // Regular.
    dialog_.m_FontName = u"Nowhere";
    dialog_.m_Size = u"9";
    ui_.OnDialog(FF::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(Items(d, FF::kStyleList), (std::vector<CString>{u"Regular"}));
        EXPECT_EQ(Items(d, FF::kSizeList), (std::vector<CString>{u"9"}));
        d.Select(FF::kFontList, u"Dravis14-P");
        EXPECT_EQ(Items(d, FF::kStyleList), (std::vector<CString>{u"Bold-Italic"}));
        EXPECT_EQ(Selected(d, FF::kStyleList), u"Bold-Italic");
        EXPECT_EQ(Items(d, FF::kSizeList), (std::vector<CString>{u"14"}));
        EXPECT_EQ(d.Text(FF::kSizeEdit), u"14");
        // The sample shows the printer font's face in the style chosen.
        EXPECT_EQ(platform::FieldText(dialog_.m_SampleFont.lfFaceName), u"Dravis14-P");
        // Weight 11 of the font record comes out as 700, and its style 1 as the italic flag.
        EXPECT_EQ(dialog_.m_SampleFont.lfWeight, 700);
        EXPECT_EQ(dialog_.m_SampleFont.lfItalic, 1);
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_Style, u"Bold-Italic");
    EXPECT_EQ(dialog_.m_Size, u"14");
}

}  // namespace
