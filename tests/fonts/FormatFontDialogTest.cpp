/*
 * Checks the names of barcode fonts and the font dialog that uses them. The first tests parse,
 * compose and look up names without a dialog. The dialog tests give CFormatFont a list of
 * installed faces, then open it on a headless host, where a script picks, types and clicks as a
 * user would. Results are read from the dialog's members and from the message boxes the host has
 * recorded. Scripts and message box answers have to be handed to the host before the dialog opens.
 */
#include <gtest/gtest.h>

#include "fonts/BarcodeFontNames.h"
#include "fonts/SystemFontNames.h"
#include "fonts/ui/CFormatFont.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using F = CFormatFont;

// Parsing tells capitals from small letters and needs a known barcode followed by a style, so
// wasp128M and WASP128 give nothing.
TEST(BarcodeFontNames, ParsedAndComposed)
{
    struct Case {
        const char16_t* name;
        std::optional<int> font;
        int style;
    };
    for (const Case& c : {Case{u"WASP128MC", 1, 3}, Case{u"WASP128L", 1, 0}, Case{u"WASPCODABARHC", 0, 5},
                          Case{u"wasp128M", std::nullopt, 0}, Case{u"WASP128", std::nullopt, 0},
                          Case{u"WASP12", std::nullopt, 0}, Case{u"WASP999M", std::nullopt, 0}}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
        const std::optional<BarcodeFontName> parsed = ParseBarcodeFontName(c.name);
        ASSERT_EQ(parsed.has_value(), c.font.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->font, *c.font);
            EXPECT_EQ(parsed->style, c.style);
        }
    }
    EXPECT_EQ(ComposeBarcodeFontName(u"Mid-Captions", u"Code128"), u"WASP 128 MC");
    // An unknown style becomes M, and the barcode is found in small letters too, unlike in
    // parsing.
    EXPECT_EQ(ComposeBarcodeFontName(u"nonsense", u"code128"), u"WASP 128 M");
    // OCR-A has no styles, so High is dropped instead of adding a suffix.
    EXPECT_EQ(ComposeBarcodeFontName(u"High", u"OCR-A"), u"WASP OCR A");
    EXPECT_FALSE(ComposeBarcodeFontName(u"High", u"Arial"));
}

TEST(BarcodeFontNames, DrawnBarcodeFacesAreFoundWithoutBlanksAndTheOcrFacesAreNone)
{
    // Blanks and case do not matter to the search, and the face comes back with its blanks. A
    // style is refused for WASP POSTNET but optional for WASP UPC EAN JAN.
    const std::pair<std::u16string_view, std::optional<CString>> cases[] = {
        {u"WASP39M", u"WASP 39 M"},          {u"wasp 128 lc", u"WASP 128 LC"},
        {u"WASPUPCEANJAN", u"WASP UPC EAN JAN"}, {u"WASP UPC EAN JAN MC", u"WASP UPC EAN JAN MC"},
        {u"WASP POSTNET", u"WASP POSTNET"},  {u"WASP POSTNET M", std::nullopt},
        {u"WASP OCR A", std::nullopt},       {u"Arial", std::nullopt},
        {u"WASP", std::nullopt},
    };
    for (const auto& [name, face] : cases)
        EXPECT_EQ(FindDrawnBarcodeFace(name), face) << platform::Utf16ToUtf8(name);
}

TEST(BarcodeFontNames, PclSymbolSets)
{
    // Up to four digits and then a single capital letter; a fifth digit already fails.
    for (const char16_t* good : {u"8U", u"19U", u"1234Z"})
        EXPECT_TRUE(IsPclSymbolSet(good)) << platform::Utf16ToUtf8(good);
    for (const char16_t* bad : {u"U", u"8u", u"12345U", u"8UU", u"A8U", u""})
        EXPECT_FALSE(IsPclSymbolSet(bad)) << platform::Utf16ToUtf8(bad);
}

// The pitch is 1 for Courier New and 2 for the other faces, which is what the dialog's Show filter
// goes by.
SystemFontNames SystemFace(const char16_t* face, uint16_t pitch)
{
    SystemFontNames entry;
    platform::CopyToField(entry.faceName, face);
    entry.fontType = 4;
    entry.pitchAndFamily = pitch;
    return entry;
}

class FormatFontDialog : public ::testing::Test {
protected:
    FormatFontDialog() : session_(ui_)
    {
        // Out of alphabetical order, so that the sorted list can come from the dialog alone.
        faces_ = {SystemFace(u"Times New Roman", 2), SystemFace(u"Courier New", 1), SystemFace(u"Arial", 2),
                  SystemFace(u"Arial Narrow", 2)};
        dialog_.m_SystemFonts = &faces_;
        dialog_.m_FontName = u"Arial";
        dialog_.m_Size = u"12";
        dialog_.m_Style = u"Regular";
    }
    int Run(const platform::HeadlessUiHost::DialogScript& script)
    {
        // The script must be in place before DoModal, which runs it and returns once the dialog is
        // closed; the scripts here all end with a click on OK or Cancel.
        ui_.OnDialog(F::IDD, script);
        return static_cast<int>(dialog_.DoModal());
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
        // GetCurSel is negative when nothing is selected, and the empty string then stands for
        // that.
        return list->GetCurSel() < 0 ? CString() : list->GetText(list->GetCurSel());
    }

    // The order of these members counts: the session is built on ui_, and dialog_ points to
    // faces_, so the dialog has to be destroyed first and the host last.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    std::vector<SystemFontNames> faces_;
    F dialog_;
};

TEST_F(FormatFontDialog, OpensOnTheFontWithSortedFacesStylesAndSizes)
{
    Run([&](platform::DialogDriver& d) {
        EXPECT_EQ(Items(d, F::kFontList),
                  (std::vector<CString>{u"Arial", u"Arial Narrow", u"Courier New", u"Times New Roman"}));
        EXPECT_EQ(Selected(d, F::kFontList), u"Arial");
        EXPECT_EQ(Items(d, F::kStyleList).size(), 6u);
        EXPECT_EQ(Selected(d, F::kStyleList), u"Regular");
        EXPECT_EQ(Items(d, F::kSizeList).size(), 42u);
        EXPECT_EQ(Selected(d, F::kSizeList), u"12");
        EXPECT_TRUE(d.IsVisible(F::kMirrorCheck));
        d.Select(F::kFontList, u"Times New Roman").Select(F::kStyleList, u"Bold-Italic");
        d.Select(F::kSizeList, u"24");
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog_.m_FontName, u"Times New Roman");
    EXPECT_EQ(dialog_.m_Style, u"Bold-Italic");
    EXPECT_EQ(dialog_.m_Size, u"24");
    EXPECT_TRUE(dialog_.m_Modified);
    EXPECT_TRUE(dialog_.m_Picked);
}

TEST_F(FormatFontDialog, ShowFiltersByPitch)
{
    Run([&](platform::DialogDriver& d) {
        // Choice 1 keeps the faces of pitch 2, and choice 2 the face of pitch 1.
        d.Select(F::kShowCombo, 1);
        EXPECT_EQ(Items(d, F::kFontList), (std::vector<CString>{u"Arial", u"Arial Narrow", u"Times New Roman"}));
        d.Select(F::kShowCombo, 2);
        EXPECT_EQ(Items(d, F::kFontList), (std::vector<CString>{u"Courier New"}));
        d.Click(IDCANCEL);
    });
}

TEST_F(FormatFontDialog, TypingAFontPrefixSelectsTheFirstMatchingFace)
{
    Run([&](platform::DialogDriver& d) {
        d.Type(F::kFontEdit, u"Cou");
        EXPECT_EQ(Selected(d, F::kFontList), u"Courier New");
        // The match ignores blanks, so this prefix finds Times New Roman.
        d.Type(F::kFontEdit, u"TimesNew");
        EXPECT_EQ(Selected(d, F::kFontList), u"Times New Roman");
        d.Type(F::kFontEdit, u"TimesNewRoman").Focus(F::kSizeEdit);  // leaving: the face of that blank-free name
        EXPECT_EQ(dialog_.m_FontName, u"Times New Roman");
        EXPECT_EQ(d.Text(F::kFontEdit), u"Times New Roman");
        d.Click(IDCANCEL);
    });
}

TEST_F(FormatFontDialog, SizesOutOfRangeAreReportedAndCorrected)
{
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        const char16_t* box;
    };
    for (const Case& c : {Case{u"1", u"2", u"Font size of 1 is out of range (2..255)"},
                          Case{u"300", u"255", u"Font size of 300 is out of range (2..255)"},
                          Case{u"19", u"19", nullptr}}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.typed));
        const size_t boxes = ui_.MessageBoxes().size();
        // A new dialog for each size, so that no value carries over. The host is shared, which is
        // why boxes holds the count from before the case.
        F dialog;
        dialog.m_SystemFonts = &faces_;
        ui_.OnDialog(F::IDD, [&](platform::DialogDriver& d) {
            // The size is checked when the focus leaves its field, so it is the Focus call that
            // brings up the box.
            d.Type(F::kSizeEdit, c.typed).Focus(F::kFontEdit);
            EXPECT_EQ(d.Text(F::kSizeEdit), c.shown);
            d.Click(IDOK);
        });
        // The answer is queued before DoModal because the box comes up inside it; 19 is in range
        // and brings up none.
        if (c.box)
            ui_.AnswerMessageBox(IDOK);
        dialog.DoModal();
        EXPECT_EQ(dialog.m_Size, c.shown);
        if (c.box) {
            ASSERT_EQ(ui_.MessageBoxes().size(), boxes + 1);
            EXPECT_EQ(ui_.MessageBoxes().back().request.text, c.box);
        } else {
            EXPECT_EQ(ui_.MessageBoxes().size(), boxes);
        }
    }
}

TEST_F(FormatFontDialog, ABarcodeFontOpensInBarcodeModeAndKeepsItsCaptionStyle)
{
    // The name is given without blanks. The dialog splits it into Code128 and Mid-Captions, and OK
    // puts it together again with blanks.
    dialog_.m_FontName = u"WASP128MC";
    Run([&](platform::DialogDriver& d) {
        EXPECT_EQ(dialog_.m_ShowFilter, F::kShowBarcodes);
        EXPECT_EQ(Items(d, F::kFontList).size(), 12u);
        EXPECT_EQ(Selected(d, F::kFontList), u"Code128");
        EXPECT_EQ(Selected(d, F::kStyleList), u"Mid-Captions");
        EXPECT_EQ(d.Text(F::kStyleEdit), u"Mid-Captions");
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog_.m_FontName, u"WASP 128 MC");
    // The caption style travels in the name as MC, so m_Style does not carry it.
    EXPECT_EQ(dialog_.m_Style, u"Regular");
}

TEST_F(FormatFontDialog, BarcodeFontsWithoutStylesGetNoSuffix)
{
    Run([&](platform::DialogDriver& d) {
        d.Select(F::kShowCombo, F::kShowBarcodes);
        d.Select(F::kFontList, u"OCR-A");
        EXPECT_TRUE(Items(d, F::kStyleList).empty());
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog_.m_FontName, u"WASP OCR A");
}

TEST_F(FormatFontDialog, AMalformedSymbolSetIsReported)
{
    ui_.OnDialog(F::IDD, [&](platform::DialogDriver& d) {
        // Enabled and shown by hand, so the test does not depend on when the dialog itself offers
        // the field.
        d.Dialog().GetDlgItem(F::kSymbolSetEdit)->EnableWindow(true);
        d.Dialog().GetDlgItem(F::kSymbolSetEdit)->ShowWindow(SW_SHOW);
        d.Type(F::kSymbolSetEdit, u"8u").Focus(F::kFontEdit);
        // Cancel adds no second message: the one box comes from leaving the field with a small
        // letter in the symbol set.
        d.Click(IDCANCEL);
    });
    ui_.AnswerMessageBox(IDOK);
    dialog_.DoModal();
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Incorrect formation of a PCL symbol set (8u)");
}

}  // namespace
