// Change Font over a document: a family offers its own sizes and the styles
// of the chosen size, a printer font its one style and size, and a name the
// document does not know only what was typed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fonts/FontFixture.h"
#include "fonts/SystemFontNames.h"
#include "fonts/ui/CFormatFont.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "resources/font_family_table.h"

namespace {

using FF = CFormatFont;

class FormatFontFamilies : public FontFixture {
protected:
    FormatFontFamilies() : session_(ui_)
    {
        SystemFontNames arial;
        platform::CopyToField(arial.faceName, u"Arial");
        arial.fontType = 4;
        faces_.push_back(arial);
        dialog_.m_SystemFonts = &faces_;
        dialog_.m_Document = &doc();
        dialog_.m_FontName = u"Arial";
        dialog_.m_Size = u"12";
        dialog_.m_Style = u"Regular";
        auto family = std::make_unique<font_family_table>();
        family->name = u"Halden";
        font_family_table* halden = family.get();
        doc().Fonts.families.push_back(std::move(family));
        const auto member = [&](const char16_t* name, uint32_t weight, uint16_t pointSize, uint16_t style) {
            font_record& r = AddTemplate({{1, name}}, weight << kFontWeightShift);
            r.family = halden;
            r.pointSize = pointSize;
            r.style = style;
        };
        member(u"HA10NP", 5, 1000, 0);
        member(u"HA12BP", 11, 1200, 0);
        member(u"HA12IP", 5, 1200, 1);
        font_record& dravis = AddTemplate({{1, u"Dravis14-P"}}, 11u << kFontWeightShift);
        dravis.pointSize = 1400;
        dravis.style = 1;
    }

    static std::vector<CString> Items(platform::DialogDriver& d, UINT id)
    {
        const auto* list = d.Dialog().GetDlgItemAs<CListBox>(id);
        std::vector<CString> items;
        for (int i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetText(i));
        return items;
    }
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
    ui_.OnDialog(FF::IDD, [&](platform::DialogDriver& d) {
        d.Select(FF::kFontList, u"Halden");
        EXPECT_EQ(Items(d, FF::kSizeList), (std::vector<CString>{u"10", u"12"}));
        EXPECT_EQ(Selected(d, FF::kSizeList), u"12");
        // Size 12 has no regular member: the first of its styles is taken.
        EXPECT_EQ(Items(d, FF::kStyleList), (std::vector<CString>{u"Bold", u"Italic"}));
        EXPECT_EQ(d.Text(FF::kStyleEdit), u"Bold");
        d.Select(FF::kSizeList, u"10");
        EXPECT_EQ(Items(d, FF::kStyleList), (std::vector<CString>{u"Regular"}));
        EXPECT_EQ(d.Text(FF::kStyleEdit), u"Regular");
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_FontName, u"Halden");
    EXPECT_EQ(dialog_.m_Size, u"10");
    EXPECT_EQ(dialog_.m_Style, u"Regular");
}

TEST_F(FormatFontFamilies, APrinterFontHasItsOneStyleAndSizeAndAnUnknownNameWhatWasTyped)
{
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
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_Style, u"Bold-Italic");
    EXPECT_EQ(dialog_.m_Size, u"14");
}

}  // namespace
