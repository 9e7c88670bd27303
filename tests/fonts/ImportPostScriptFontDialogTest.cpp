// "Import PostScript Font", driven headless.

#include <gtest/gtest.h>

#include "fonts/FontFixture.h"
#include "fonts/SystemFontNames.h"
#include "fonts/ui/CImportPostScriptFont.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using I = CImportPostScriptFont;

// The dialog and the data it points to. dialog_ keeps the addresses of faces_ and of the document,
// so faces_ is declared before it and outlives it; ui_ likewise comes before session_, which is
// built on it. A test changes the dialog's fields, registers a handler with OnDialog and only then
// calls DoModal, during which the handler runs.
class ImportPostScriptFontDialog : public FontFixture {
protected:
    ImportPostScriptFontDialog() : session_(ui_)
    {
        // The literals decay to pointers inside std::pair, so names of different length still form
        // one list. Type 4 serves as a TrueType face in these tests, and type 2 ends up as a
        // device font.
        for (const auto& [face, type] : {std::pair{u"Arial", 4}, {u"Garamond", 2}, {u"SI_NeueModern", 2}}) {
            SystemFontNames entry;
            platform::CopyToField(entry.faceName, face);
            entry.fontType = static_cast<uint16_t>(type);
            faces_.push_back(entry);
        }
        dialog_.m_SystemFonts = &faces_;
        dialog_.m_Document = &doc();
        dialog_.m_FileName = u"GARBI.PFB";
        dialog_.m_InternalName = u"Garamond-BoldItalic";
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    std::vector<SystemFontNames> faces_;
    I dialog_;
};

TEST_F(ImportPostScriptFontDialog, OffersTheFacesPicksTheDisplayFontAndMarksADeviceFont)
{
    // Of these two only Cyrillic.enc adds an entry, so five of the six encodings counted below are
    // the dialog's own.
    dialog_.m_EncodingFiles = {u"Cyrillic.enc", u"Symbol"};
    ui_.OnDialog(I::IDD, [&](platform::DialogDriver& d) {
        const auto* fonts = d.Dialog().GetDlgItemAs<CComboBox>(I::kDisplayFontCombo);
        ASSERT_EQ(fonts->GetCount(), 2);  // no SI_ family
        EXPECT_EQ(d.Text(I::kDisplayFontCombo), u"Garamond");  // the name up to its '-'
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Import PostScript Font");
        EXPECT_FALSE(d.IsVisible(I::kYesToAll));
        EXPECT_FALSE(d.IsVisible(I::kKerningEdit));
        const auto* encodings = d.Dialog().GetDlgItemAs<CComboBox>(I::kEncodingCombo);
        EXPECT_EQ(encodings->GetCount(), 6);  // "Symbol" is there already
        EXPECT_EQ(d.Text(I::kEncodingCombo), u"ISOLatin1Encoding");
        // Garamond stays selected from the proposal, and its fontType of 2 is what makes
        // m_DeviceFont 1 after OK.
        d.Select(I::kStyleCombo, u"Bold-Italic").Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_DisplayFont, u"Garamond");
    EXPECT_EQ(dialog_.m_Style, u"Bold-Italic");
    EXPECT_EQ(dialog_.m_DeviceFont, 1);
    EXPECT_EQ(dialog_.m_YesToAll, 0);
}

TEST_F(ImportPostScriptFontDialog, ACounterShowsYesToAllWhichClosesWithOk)
{
    // m_Index counts from 0, so index 1 of 3 shows as [2 of 3] in the title.
    dialog_.m_Count = 3;
    dialog_.m_Index = 1;
    dialog_.m_InternalName = u"Futura-Bold";
    ui_.OnDialog(I::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Import PostScript Font [2 of 3]");
        // Neither Futura-Bold nor Futura is among the faces, so the box keeps the full internal
        // name instead of the part before the '-'.
        EXPECT_EQ(d.Text(I::kDisplayFontCombo), u"Futura-Bold");  // nothing matches
        // Yes to all ends the dialog with IDOK too, so m_YesToAll is what tells it from a plain
        // OK.
        d.Select(I::kDisplayFontCombo, u"Arial").Click(I::kYesToAll);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.m_YesToAll, 1);
    EXPECT_EQ(dialog_.m_DisplayFont, u"Arial");
    EXPECT_EQ(dialog_.m_DeviceFont, 0);  // a TrueType face
}

TEST_F(ImportPostScriptFontDialog, MissingNamesOrAMissingKerningFileKeepTheDialogOpen)
{
    ui_.OnDialog(I::IDD, [&](platform::DialogDriver& d) {
        // Each OK with a bad field raises one message box and leaves the dialog open. The name is
        // restored before the kerning file is tried, so that the second message comes from the
        // missing file.
        d.Type(I::kInternalNameEdit, u"").Click(IDOK);
        EXPECT_TRUE(d.IsVisible(IDOK)) << "still open";
        d.Type(I::kInternalNameEdit, u"Garamond-BoldItalic");
        d.Dialog().SetDlgItemText(I::kKerningEdit, u"GARBI.AFM");
        d.Click(IDOK);
        d.Dialog().SetDlgItemText(I::kKerningEdit, u"");
        d.Click(IDCANCEL);
    });
    // The boxes open while DoModal is running, so both answers have to be queued beforehand, one
    // for each box expected.
    ui_.AnswerMessageBox(IDOK);
    ui_.AnswerMessageBox(IDOK);
    EXPECT_EQ(dialog_.DoModal(), IDCANCEL);
    ASSERT_EQ(ui_.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Display and Internal font names must be defined");
    EXPECT_EQ(ui_.MessageBoxes()[1].request.text, u"File 'GARBI.AFM' not found");
}

}  // namespace
