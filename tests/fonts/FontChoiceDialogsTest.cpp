// "Choose A Defined Font" and "Define Logo Tiles", driven headless.

#include <gtest/gtest.h>

#include <memory>

#include "fonts/FontFixture.h"
#include "model/FontTableBits.h"
#include "fonts/ui/CChooseFont.h"
#include "fonts/ui/cDefineLogoCells.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

// session_ is built on ui_, so ui_ has to be declared first; members are initialised in the order
// of their declaration.
class FontChoiceDialogs : public FontFixture {
protected:
    FontChoiceDialogs() : session_(ui_) {}

    // Puts a named portrait font into the given document slot. Numbers may leave gaps, as
    // fontCount follows the highest one.
    void Define(int number, const std::u16string& name)
    {
        auto owned = std::make_unique<font_record>();
        font_record* r = owned.get();
        r->flags = kFontPortrait | kFontInstantiated;
        r->variants[VariantPortrait].nameRecord =
            AddDictionaryName(doc(), name, kDictFont, 1, false, false, false, false, 0, r);
        // The move hands the record to the document's list; the slot set next refers to it through
        // the plain pointer taken earlier.
        doc().Fonts.instantiated.push_front(std::move(owned));
        doc().FontTable.fontSlots[static_cast<size_t>(number)] = r;
        MarkFontUsed(doc(), number);
        doc().FontTable.fontCount = std::max<uint16_t>(doc().FontTable.fontCount, static_cast<uint16_t>(number));
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
};

// The count is 3 but slot 2 is empty, so the dialog has to skip it and offer two names. Verdana
// has the lower number, so Arial coming first shows that the list is sorted by name.
TEST_F(FontChoiceDialogs, ChooseFontListsTheAssignedFontsSortedAndReturnsThePick)
{
    Define(1, u"Verdana");
    Define(3, u"Arial");  // 2 stays unassigned
    CChooseFont dialog;
    dialog.m_Document = &doc();
    ui_.OnDialog(CChooseFont::IDD, [&](platform::DialogDriver& d) {
        const auto* combo = d.Dialog().GetDlgItemAs<CComboBox>(CChooseFont::kFontCombo);
        ASSERT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetLBText(0), u"Arial");
        EXPECT_EQ(combo->GetLBText(1), u"Verdana");
        d.Select(CChooseFont::kFontCombo, u"Verdana").Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_FontName, u"Verdana");
}

// With no fonts the combo is empty, and leaving by Cancel must not overwrite the name that the
// caller set.
TEST_F(FontChoiceDialogs, ChooseFontWithoutFontsIsEmptyAndCancelKeepsTheName)
{
    CChooseFont dialog;
    dialog.m_Document = &doc();
    dialog.m_FontName = u"Kept";
    ui_.OnDialog(CChooseFont::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CComboBox>(CChooseFont::kFontCombo)->GetCount(), 0);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_FontName, u"Kept");
}

TEST_F(FontChoiceDialogs, LogoTilesTickTheFontsCodesAndReturnTheTileText)
{
    cDefineLogoCells dialog;
    // The lowest and the highest code plus one between them, so an off-by-one at either end of the
    // 256 boxes would show.
    dialog.m_CodeExists[0x00] = dialog.m_CodeExists[0x41] = dialog.m_CodeExists[0xFF] = true;
    ui_.OnDialog(cDefineLogoCells::IDD, [&](platform::DialogDriver& d) {
        // A box's control number is kFirstCellCheck plus its code. Codes the font already has are
        // ticked and disabled, so the user cannot clear them; 0x42 below stays unticked.
        for (const UINT code : {0x00u, 0x41u, 0xFFu}) {
            EXPECT_EQ(d.Dialog().IsDlgButtonChecked(cDefineLogoCells::kFirstCellCheck + code), 1) << code;
            EXPECT_FALSE(d.IsEnabled(cDefineLogoCells::kFirstCellCheck + code));
        }
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(cDefineLogoCells::kFirstCellCheck + 0x42), 0);
        d.Type(cDefineLogoCells::kTileText, u"AB\r\nCD").Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_TileText, u"AB\r\nCD");
    EXPECT_EQ(dialog.TileTextBytes(), "AB\r\nCD");
    // The 300 characters are cut to 224 bytes, and each U+00C9 becomes the single byte C9.
    dialog.m_TileText = std::u16string(300, u'\u00C9');  // one ANSI byte each
    EXPECT_EQ(dialog.TileTextBytes(), std::string(224, '\xC9'));
}

}  // namespace
