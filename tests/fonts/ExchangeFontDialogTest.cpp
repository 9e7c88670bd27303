// "Exchange Font", driven headless: the picked font analysed, the new name
// composed from face, style, size and orientation, and the affected count.

#include <gtest/gtest.h>

#include <memory>

#include "fonts/BuildFontNameFromParts.h"
#include "fonts/FontFixture.h"
#include "model/FontTableBits.h"
#include "fonts/SystemFontNames.h"
#include "fonts/ui/CSetFont.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "model/font_family_table.h"

namespace {

using S = CSetFont;

// Gives the dialog a document and one system face, Arial. Members are destroyed in reverse order,
// so dialog_ goes before the faces it points to and before the UI session, and session_ goes
// before the host it was built on.
class ExchangeFontDialog : public FontFixture {
protected:
    ExchangeFontDialog() : session_(ui_)
    {
        SystemFontNames arial;
        platform::CopyToField(arial.faceName, u"Arial");
        arial.fontType = 4;
        faces_.push_back(arial);
        // The dialog gets the address of the vector itself, so faces added to faces_ later in a
        // test are seen too.
        dialog_.m_SystemFonts = &faces_;
        dialog_.m_Document = &doc();
    }

    // Adds a portrait font to the document under the given slot number. The weight is packed into
    // the flags, and pointSize counts hundredths of a point, so 1200 is 12 points.
    font_record& Define(int number, const std::u16string& name, uint32_t weight = 5, uint16_t pointSize = 1200)
    {
        auto owned = std::make_unique<font_record>();
        // The plain pointer is taken before the move below empties the unique_ptr; the name record
        // and the font slot both need it.
        font_record* r = owned.get();
        r->flags = kFontPortrait | kFontInstantiated | (weight << kFontWeightShift);
        r->pointSize = pointSize;
        r->variants[VariantPortrait].nameRecord =
            AddDictionaryName(doc(), name, kDictFont, 1, false, false, false, false, 0, r);
        // The instantiated list owns the record from here on; the font slot just points to it.
        doc().Fonts.instantiated.push_front(std::move(owned));
        doc().FontTable.fontSlots[static_cast<size_t>(number)] = r;
        MarkFontUsed(doc(), number);
        // The count is raised to the highest number defined and never lowered, so fonts can be
        // defined in any order.
        doc().FontTable.fontCount = std::max<uint16_t>(doc().FontTable.fontCount, static_cast<uint16_t>(number));
        return *r;
    }

    // Text of the selected list entry, or an empty string when nothing is selected, since
    // GetCurSel() is then negative and no valid index for GetText().
    static CString Selected(platform::DialogDriver& d, UINT id)
    {
        const auto* list = d.Dialog().GetDlgItemAs<CListBox>(id);
        return list->GetCurSel() < 0 ? CString() : list->GetText(list->GetCurSel());
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    std::vector<SystemFontNames> faces_;
    S dialog_;
};

TEST_F(ExchangeFontDialog, TheTitleNamesASelectionUnlessTheScopeIsAllItems)
{
    // Scope 2 gives the plain title; scopes 0 and 1 both add the "Selected Items Only" suffix.
    for (const auto& [scope, title] : {std::pair{2, u"Exchange Font"}, {0, u"Exchange Font - Selected Items Only"},
                                       {1, u"Exchange Font - Selected Items Only"}}) {
        S dialog;
        dialog.m_Scope = scope;
        // The script is registered before DoModal() because it runs while the dialog is open. The
        // title is copied into the lambda by name, as capturing a structured binding directly is
        // not allowed before C++20.
        ui_.OnDialog(S::IDD, [&, title = title](platform::DialogDriver& d) {
            EXPECT_EQ(d.Dialog().GetWindowText(), title);
            d.Click(IDCANCEL);
        });
        dialog.DoModal();
    }
}

// The name TI10BP carries size 10, B for bold and P for portrait. Its record was defined with the
// default weight 5 and 12 points, so a dialog reading the record instead would show other values.
TEST_F(ExchangeFontDialog, ASixLetterPrinterFontFillsSizeStyleAndOrientationFromItsName)
{
    Define(1, u"Dravis12-P");
    Define(2, u"TI10BP");
    dialog_.m_SelectedFont = u"Dravis12-P";
    // Starting from Landscape makes the check meaningful: picking the font has to replace an
    // orientation that was already set.
    dialog_.m_Orientation = u"Landscape";
    ui_.OnDialog(S::IDD, [&](platform::DialogDriver& d) {
        d.Select(S::kSelectedFontCombo, u"TI10BP");
        EXPECT_EQ(d.Text(S::kSizeEdit), u"10");
        EXPECT_EQ(Selected(d, S::kSizeList), u"");  // the list holds the face's sizes only
        EXPECT_EQ(d.Text(S::kStyleEdit), u"Bold");
        EXPECT_EQ(d.Text(S::kOrientationEdit), u"Portrait");
        EXPECT_EQ(Selected(d, S::kOrientationList), u"Portrait");
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_SelectedFont, u"TI10BP");
    EXPECT_EQ(dialog_.m_Size, u"10");
    EXPECT_EQ(dialog_.m_Style, u"Bold");
}

// The record says 14 points (1400) and weight 11, while the name says 12 and carries no style
// letter. The size 14 and the style Bold therefore show that the record decides here, not the
// name.
TEST_F(ExchangeFontDialog, ADocumentFontRecordGivesSizeStyleAndOrientation)
{
    Define(1, u"Dravis12-P", 11, 1400);
    dialog_.m_SelectedFont = u"Dravis12-P";
    ui_.OnDialog(S::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(S::kSelectedFontCombo), u"Dravis12-P");
        EXPECT_EQ(d.Text(S::kSizeEdit), u"14");
        EXPECT_EQ(d.Text(S::kStyleEdit), u"Bold");
        EXPECT_EQ(d.Text(S::kOrientationEdit), u"Portrait");
        d.Click(IDCANCEL);
    });
    dialog_.DoModal();
}

// The affected count is of objects, not runs: three runs in one text that use font 1 still give 1.
TEST_F(ExchangeFontDialog, ATextWhoseRunsAllUseTheFontCountsOnce)
{
    const int number = 1;
    Define(number, u"Dravis12-P");
    Define(2, u"Other12-P");
    CFormText three, other;
    for (int i = 0; i < 3; ++i) {
        text_data_record run;
        // The flag marks the run as setting a font; fontNumber then names the document slot that
        // the count is compared with.
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = number;
        three.runs.Add(run);
    }
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 2;
    other.runs.Add(run);
    // The dialog's list holds pointers to these local objects, so they have to live until
    // DoModal() returns.
    dialog_.m_Objects.Add({&three, KindText});
    dialog_.m_Objects.Add({&other, KindDataBox});
    dialog_.m_SelectedFont = u"Dravis12-P";
    ui_.OnDialog(S::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(S::kAffectedEdit), u"1");
        // Changing the selected font has to recount. The data box has one run in font 2, so the
        // answer is 1 again, now for a different object, and that is the value m_Affected keeps.
        d.Select(S::kSelectedFontCombo, u"Other12-P");
        EXPECT_EQ(d.Text(S::kAffectedEdit), u"1");
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_Affected, 1);
}

TEST_F(ExchangeFontDialog, AnOutOfRangeSizeIsReportedAndCorrected)
{
    // The template makes Dravis a face from which a new name can be composed, here Dravis255-P
    // once the size is corrected.
    AddTemplate({{1, u"Dravis"}}, kFontPrinterTemplate);
    Define(1, u"Dravis12-P");
    dialog_.m_SelectedFont = u"Dravis12-P";
    ui_.OnDialog(S::IDD, [&](platform::DialogDriver& d) {
        d.Type(S::kFontEdit, u"Dravis").Focus(S::kSizeEdit);
        // Moving the focus on to OK makes the size field lose it. By then 300 must have been
        // reported and cut to the upper limit of 255, with the new name following the corrected
        // size.
        d.Type(S::kSizeEdit, u"300").Focus(IDOK);
        EXPECT_EQ(d.Text(S::kSizeEdit), u"255");
        EXPECT_EQ(d.Text(S::kChangeToEdit), u"Dravis255-P");
        d.Click(IDOK);
    });
    // The answer is queued before DoModal(), because the message box appears while the dialog is
    // still running.
    ui_.AnswerMessageBox(IDOK);
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Font size of 300 is out of range (2..255)");
}

TEST_F(ExchangeFontDialog, AFamilyOffersItsOwnSizesAndStylesAndComposesASixLetterName)
{
    auto family = std::make_unique<font_family_table>();
    family->name = u"Halden";
    // The family keeps its address when the unique_ptr moves into the list, so this pointer stays
    // good for the members added below.
    font_family_table* halden = family.get();
    doc().Fonts.families.push_back(std::move(family));
    // Adds a template that belongs to the family. Weight 11 makes a member bold and style 1 makes
    // it italic; the point size is again in hundredths.
    const auto member = [&](const char16_t* name, uint32_t weight, uint16_t pointSize, uint16_t style) {
        font_record& r = AddTemplate({{1, name}}, weight << kFontWeightShift);
        r.family = halden;
        r.pointSize = pointSize;
        r.style = style;
    };
    member(u"HA10NP", 5, 1000, 0);
    member(u"HA12BP", 11, 1200, 0);
    member(u"HA12IP", 5, 1200, 1);
    dialog_.m_Orientation = u"Portrait";
    ui_.OnDialog(S::IDD, [&](platform::DialogDriver& d) {
        d.Select(S::kFontList, u"Halden");
        const auto* sizes = d.Dialog().GetDlgItemAs<CListBox>(S::kSizeList);
        // The three members have two sizes, as 12 is listed once for its bold and italic members.
        // A failed ASSERT leaves just this lambda, not the whole test, but that is enough to
        // protect the GetText() calls after it.
        ASSERT_EQ(sizes->GetCount(), 2);
        EXPECT_EQ(sizes->GetText(0), u"10");
        EXPECT_EQ(sizes->GetText(1), u"12");
        // Picking the family also fills in its first size, 10, without a click in the size list.
        EXPECT_EQ(d.Text(S::kSizeEdit), u"10");
        d.Select(S::kSizeList, u"12");
        const auto* styles = d.Dialog().GetDlgItemAs<CListBox>(S::kStyleList);
        // The styles are those of the chosen size: at 12 there are a bold and an italic member,
        // while the regular one exists at 10 and is not offered.
        ASSERT_EQ(styles->GetCount(), 2);
        EXPECT_EQ(styles->GetText(0), u"Bold");
        EXPECT_EQ(styles->GetText(1), u"Italic");
        d.Select(S::kStyleList, u"Italic");
        // The expected name comes from the same function the dialog's result is compared with, so
        // this checks which four parts the dialog passes on. The composing itself is checked with
        // literal names in the next test.
        EXPECT_EQ(d.Text(S::kChangeToEdit), BuildFontNameFromParts(doc(), u"Halden", u"Italic", u"12", u"Portrait"));
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_FontName, u"Halden");
    EXPECT_EQ(dialog_.m_SampleFont.lfItalic, 1);
}

// Dravis is a printer template and Halden a family, and the two give different name forms. An
// empty size becomes 12 in both.
TEST_F(ExchangeFontDialog, TheNewNameFollowsTheOrientationTextAndDefaultSize)
{
    AddTemplate({{1, u"Dravis"}}, kFontPrinterTemplate);
    auto family = std::make_unique<font_family_table>();
    family->name = u"Halden";
    doc().Fonts.families.push_back(std::move(family));
    struct Case {
        const char16_t* face;
        const char16_t* style;
        const char16_t* size;
        const char16_t* orientation;
        // Holds no value when the face is neither a template nor a family, as for Nowhere; the
        // function then gives no name rather than an empty one.
        std::optional<CString> name;
    };
    // For a template the name is face, size, style letters, a hyphen and the orientation letter:
    // Dravis, 14, BI and L give Dravis14BI-L. Regular adds no letters. The family gives a
    // six-character name that begins with HA instead.
    const Case cases[] = {
        {u"Dravis", u"Regular", u"", u"Portrait", u"Dravis12-P"},
        {u"Dravis", u"Bold-Italic", u"14", u"Landscape", u"Dravis14BI-L"},
        {u"Dravis", u"Regular", u"10", u"Sideways", u"Dravis10-I"},  // unknown text: code 3
        {u"Dravis", u"Regular", u"10", u"Inverse Landscape", u"Dravis10-J"},
        {u"Halden", u"Bold", u"", u"Portrait", u"HA212E"},
        {u"Nowhere", u"Regular", u"10", u"Portrait", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildFontNameFromParts(doc(), c.face, c.style, c.size, c.orientation), c.name)
            << platform::Utf16ToUtf8(c.face) << " " << platform::Utf16ToUtf8(c.orientation);
}

// Both fonts reduce to the base name Dravis, so the combo drops from two entries to one while the
// switch is on. Size and orientation are part of the full name and are locked.
TEST_F(ExchangeFontDialog, TheBaseFontSwitchOffersBaseNamesAndLocksTheOtherParts)
{
    Define(1, u"Dravis12-P");
    Define(2, u"Dravis14-P");
    dialog_.m_SelectedFont = u"Dravis12-P";
    dialog_.m_ChangeTo = u"Dravis14-P";
    ui_.OnDialog(S::IDD, [&](platform::DialogDriver& d) {
        d.Dialog().GetDlgItem(S::kExchangeBaseCheck)->ShowWindow(SW_SHOW);  // the template hides it
        d.Check(S::kExchangeBaseCheck);
        const auto* combo = d.Dialog().GetDlgItemAs<CComboBox>(S::kSelectedFontCombo);
        EXPECT_EQ(combo->GetCount(), 1);
        EXPECT_EQ(d.Text(S::kSelectedFontCombo), u"Dravis");
        EXPECT_FALSE(d.IsEnabled(S::kSizeList));
        EXPECT_FALSE(d.IsEnabled(S::kOrientationList));
        // Switching back has to refill the combo with both full names and restore the earlier
        // pick, Dravis12-P, not just unlock the fields.
        d.Check(S::kExchangeBaseCheck, false);
        EXPECT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(d.Text(S::kSelectedFontCombo), u"Dravis12-P");
        EXPECT_TRUE(d.IsEnabled(S::kSizeEdit));
        d.Click(IDCANCEL);
    });
    dialog_.DoModal();
}

}  // namespace
