// The Insert Barcode menu (font names with their density letters, check
// marks, the tool toggle) and the 2-D barcode settings a text stores.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <utility>

#include "media/ui/CDataGlyphPage.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "model/Symbology.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "richtext/ui/FillTwoDBarcodePage.h"
#include "model/Code39FullAscii.h"
#include "view/BarcodeCommands.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Sends the barcode menu's commands to a view and checks the preferences, the armed tool and the
// check marks they lead to; a second group copies settings between the barcode dialog page and a
// text. A menu choice lives in the frame's preferences: a font name and option bits for font
// barcodes, a type number for 2-D ones. Commands that arm the tool show a tip first, so an answer
// must be queued before each of them. The settings tests go from page to record through
// CopyBarcodeSettings and back through FillTwoDBarcodePage, while ApplyBarcodeSettings works on
// the view's selected object.
class BarcodeCommands : public ModelFixture {
protected:
    BarcodeCommands()
    {
        view_.SetDocument(&Doc());
        // Every reading of the clock is 5000 later than the one before (5000, 10000 and so on), so
        // the undo code gets the same times in each run, whatever the real speed.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }
    Preferences_record& Prefs() { return frame_.m_Preferences; }
    std::string Font() { return platform::Utf16ToUtf8(platform::FieldText(Prefs().QuickkeyBarcodeFont)); }
    // The density takes bits 26 and 27 of option word 2, which are cleared before the new value is
    // put in. Density 2 gives 0x08000000. The value must lie between 0 and 3, as a larger one
    // would spill into bit 28.
    void SetDensity(uint32_t density)
    {
        Prefs().OptionWords[2] = (Prefs().OptionWords[2] & ~(3u << 26)) | (density << 26);
    }
    // Asks the view for the entry's state without carrying out the command, so it can be called
    // between commands without changing the tool.
    int Checked(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state.GetCheck();
    }
    CDravikView view_;
};

TEST_F(BarcodeCommands, SymbologyEntriesWriteTheFontNameWithTheDensityLetter)
{
    struct Case {
        UINT id;
        uint32_t density;
        const char* font;
        int symbology;
    };
    // Densities 0, 1 and 2 give the letters L, M and H, and 3 gives M again. The three EAN entries
    // share one font name without a letter, so their symbology numbers 5, 6 and 7 can't be told
    // from the name alone.
    const Case cases[] = {
        {ID_INSERT_BARCODE_2OF5CHKSUM, 0, "WASP I2of5 L", 1},
        {ID_INSERT_BARCODE_2OF5, 1, "WASP I2of5 M", 10},
        {ID_INSERT_BARCODE_2OF7, 2, "WASP CODABAR H", 12},
        {ID_INSERT_BARCODE_CODE39, 3, "WASP 39 M", 2},
        {ID_INSERT_BARCODE_CODE128COMP, 2, "WASP 128 H", 3},
        {ID_INSERT_BARCODE_CODE128UNCOMP, 0, "WASP 128 L", 4},
        {ID_INSERT_BARCODE_EAN8, 2, "WASP UPC EAN JAN", 5},
        {ID_INSERT_BARCODE_EAN13, 0, "WASP UPC EAN JAN", 6},
        {ID_INSERT_BARCODE_EAN128, 1, "WASP UPC EAN JAN", 7},
    };
    for (const Case& c : cases) {
        host_.answers.push_back({IDOK, false, false});  // the placement tip
        // A 2-D type is put in first, so that the zero expected below shows that a font barcode
        // clears it.
        Prefs().QuickkeyBarcodeType = 5;
        SetDensity(c.density);
        EXPECT_TRUE(view_.OnCmdMsg(c.id, 0, nullptr));
        EXPECT_EQ(Font(), c.font) << c.id;
        EXPECT_EQ(BarcodeSymbology(Prefs()), c.symbology) << c.id;
        EXPECT_EQ(Prefs().QuickkeyBarcodeType, 0);
        EXPECT_EQ(view_.barcodeToolSymbology, c.symbology);
        EXPECT_EQ(view_.toolMode, ViewTools::kToolBarcode);
        EXPECT_EQ(Checked(c.id), 1);
    }
}

TEST_F(BarcodeCommands, Code39EntriesSetAndClearFullAsciiAndTheirChecksFollow)
{
    host_.answers.push_back({IDOK, false, false});
    SetDensity(2);
    // Full ASCII is bit 25 of the same option word that holds the density. Both Code 39 entries
    // write the same font name, so this bit is what tells their check marks apart.
    view_.OnCmdMsg(ID_INSERT_BARCODE_CODE39ASCII, 0, nullptr);
    EXPECT_EQ(Font(), "WASP 39 H");
    EXPECT_TRUE(Prefs().OptionWords[2] & (1u << 25));
    EXPECT_EQ(Checked(ID_INSERT_BARCODE_CODE39ASCII), 1);
    EXPECT_EQ(Checked(ID_INSERT_BARCODE_CODE39), 0);
    host_.answers.push_back({IDOK, false, false});
    view_.OnCmdMsg(ID_INSERT_BARCODE_CODE39, 0, nullptr);
    // The standard entry has to clear the bit, not merely leave it alone, or the Full ASCII entry
    // would stay checked.
    EXPECT_FALSE(Prefs().OptionWords[2] & (1u << 25));
    EXPECT_EQ(Checked(ID_INSERT_BARCODE_CODE39ASCII), 0);
    EXPECT_EQ(Checked(ID_INSERT_BARCODE_CODE39), 1);
}

// The object placed with the choice carries it, so the output encodes its
// lower case and punctuation; another symbology clears it.
TEST_F(BarcodeCommands, ABarcodeTakesTheCode39ChoiceOfTheMenu)
{
    // One text goes through all four choices, so each false case has to clear what the case before
    // it set. The last one does so with a symbology other than Code 39.
    CFormText text;
    const struct {
        UINT id;
        bool fullAscii;
    } cases[] = {{ID_INSERT_BARCODE_CODE39ASCII, true}, {ID_INSERT_BARCODE_CODE39, false},
                 {ID_INSERT_BARCODE_CODE39ASCII, true}, {ID_INSERT_BARCODE_CODE128COMP, false}};
    for (const auto& c : cases) {
        // The choice is written straight to the preferences without the view, so no tip appears
        // and no answer is queued.
        ChooseBarcodeSymbology(Prefs(), *FindBarcodeMenuEntry(c.id));
        ApplyCode39Choice(Prefs(), text);
        EXPECT_EQ(IsCode39FullAscii(text), c.fullAscii) << c.id;
    }
}

TEST_F(BarcodeCommands, TwoDEntriesSetTheQuickkeyTypeAndLeaveTheFont)
{
    // PDF417, MaxiCode, DataMatrix, Intelligent Mail, QR Code, Aztec.
    const std::pair<UINT, int> entries[] = {
        {33247, 1}, {33248, 2}, {33256, 3}, {33267, 4}, {33251, 5}, {33266, 6},
    };
    // A name that no menu entry writes, so any change of the font field by a 2-D entry would show
    // at the end.
    platform::CopyToField(Prefs().QuickkeyBarcodeFont, u"Kept");
    for (const auto& [id, type] : entries) {
        host_.answers.push_back({IDOK, false, false});
        view_.OnCmdMsg(id, 0, nullptr);
        EXPECT_EQ(Prefs().QuickkeyBarcodeType, type);
        EXPECT_EQ(Checked(id), 1);
        EXPECT_EQ(Checked(ID_INSERT_BARCODE_EAN8), 0);
    }
    EXPECT_EQ(Font(), "Kept");
}

TEST(BarcodeMenu, ListsTheFontBarcodesThenTheSymbologiesByNumber)
{
    const std::pair<UINT, std::u16string_view> expected[] = {
        {ID_INSERT_BARCODE_2OF5CHKSUM, u"2 Of 5 (checksum)"},
        {ID_INSERT_BARCODE_2OF5, u"2 Of 5"},
        {ID_INSERT_BARCODE_2OF7, u"2 Of 7 / Codabar"},
        {ID_INSERT_BARCODE_CODE39ASCII, u"Code39 (Full ASCII)"},
        {ID_INSERT_BARCODE_CODE39, u"Code39 (Standard)"},
        {ID_INSERT_BARCODE_CODE128COMP, u"Code128 (compressed)"},
        {ID_INSERT_BARCODE_CODE128UNCOMP, u"Code128 (uncompressed)"},
        {ID_INSERT_BARCODE_EAN8, u"EAN8"},
        {ID_INSERT_BARCODE_EAN13, u"EAN13"},
        {ID_INSERT_BARCODE_EAN128, u"EAN128"},
        {33247, u"PDF417"},
        {33248, u"MaxiCode"},
        {33256, u"DataMatrix"},
        {33267, u"Intelligent Mail Barcode"},
        {33251, u"QRCode"},
        {33266, u"Aztec"},
    };
    const auto entries = BarcodeMenuEntries();
    // Stops the test on a different length, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, expected[i].first) << i;
        EXPECT_EQ(std::u16string_view(entries[i].caption), expected[i].second) << i;
        // Compares addresses, not contents: the lookup has to return the very element of the
        // table. That holds only while BarcodeMenuEntries hands out a view of shared entries and
        // not a fresh copy.
        EXPECT_EQ(FindBarcodeMenuEntry(entries[i].id), &entries[i]);
    }
    EXPECT_EQ(BarcodeMenuCommands().size(), entries.size());
}

TEST_F(BarcodeCommands, InsertBarcodeTogglesTheToolAndACancelledTipDropsIt)
{
    host_.answers.push_back({IDOK, false, false});
    view_.OnCmdMsg(ID_INSERT_BARCODE, 0, nullptr);
    EXPECT_EQ(view_.toolMode, ViewTools::kToolBarcode);
    EXPECT_EQ(view_.editMode, EditMode::ToolArmed);
    EXPECT_EQ(Checked(ID_INSERT_BARCODE), 1);
    // The second press switches the tool off again. No answer is queued for it, since no tip is
    // expected on the way out.
    view_.OnCmdMsg(ID_INSERT_BARCODE, 0, nullptr);
    EXPECT_EQ(view_.toolMode, KindNone);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    host_.answers.push_back({IDCANCEL, false, false});
    view_.OnCmdMsg(ID_INSERT_BARCODE, 0, nullptr);
    EXPECT_EQ(view_.toolMode, KindNone);
    // Placing barcodes is ruled out in this mode. The state object is used directly here because
    // Checked gives back the check mark alone.
    view_.multiUpPlacementMode = true;
    CCmdUI state(ID_INSERT_BARCODE);
    state.DoUpdate(view_, true);
    EXPECT_FALSE(state.IsEnabled());
}

// The page's value of the Aztec setting kept in `member`.
int& AztecSetting(CDataGlyphPage& dialog, uint16_t CFormText::*member)
{
    // Settings are found by the record member they are stored in, and the page keeps their values
    // by setting id. The result is a reference into the page, so tests can also write through it.
    for (const SymbologySetting& setting : FindSymbology(SymbologyId::Aztec)->settings)
        if (setting.number == member)
            return dialog.settingValues.at(setting.id);
    // There is no value to refer to here, so a member that isn't in the table ends the test with
    // an exception.
    throw std::out_of_range("no such Aztec setting");
}

TEST(BarcodeSettings, DialogSettingsAreStoredAsTheRecordKeepsThem)
{
    CDataGlyphPage dialog;
    CFormText text;
    // A new text and an untouched dialog agree on the QR Code and Aztec defaults.
    EXPECT_EQ(dialog.qrScale, u"100");
    EXPECT_EQ(dialog.qrVersion, u"40");
    EXPECT_EQ(dialog.qrErrorCorrection, 0);
    EXPECT_EQ(AztecSetting(dialog, &CFormText::aztecCorrection), 23);
    EXPECT_EQ(AztecSetting(dialog, &CFormText::aztecScale), 100);
    EXPECT_EQ(text.word59, 0xFFFF);
    // Index 2 selects MaxiCode, and the mode is stored as index + 2: index 3 becomes mode 5.
    dialog.symbologyIndex = 2;
    dialog.maxiCodeModeIndex = 3;
    dialog.qrCreateHeader = 1;
    // Characters other than digits are skipped and the first eight digits kept, so 7, 3, 9, 0, 1,
    // 2, 3, 4 remain and the final 5 and 6 are dropped.
    dialog.qrMask = u"7x3 90123456";
    // The trailing blanks are cut off before the value is stored.
    dialog.pdfRows = u"12   ";
    dialog.dataMatrixScale = u"250";
    CopyBarcodeSettings(dialog, text);
    EXPECT_EQ(text.maxiCode, 1);
    EXPECT_EQ(text.qrCode, 0);
    EXPECT_EQ(text.maxiCodeMode, 5);
    EXPECT_EQ(text.qrCreateHeader, 0) << "stored inverted";
    const uint8_t mask[8] = {7, 3, 9, 0, 1, 2, 3, 4};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(text.qrMaskPatterns[i], mask[i]) << i;
    EXPECT_EQ(text.texts[1], u"12");
    EXPECT_EQ(text.dataMatrixScale, 250);
    // The scale belongs to the chosen symbol: MaxiCode reports 0 although a DataMatrix scale of
    // 250 has just been stored in the same text.
    EXPECT_EQ(GetBarcodeScale(text), 0);

    // The same text is used again, so choosing Aztec must also clear the MaxiCode flag from the
    // first copy.
    dialog.symbologyIndex = 6;
    AztecSetting(dialog, &CFormText::aztecScale) = 140;
    dialog.qrCreateHeader = 0;
    CopyBarcodeSettings(dialog, text);
    EXPECT_EQ(text.maxiCode, 0);
    EXPECT_EQ(text.aztec, 1);
    EXPECT_EQ(text.qrCreateHeader, 1);
    EXPECT_EQ(GetBarcodeScale(text), 140);
}

TEST_F(BarcodeCommands, TheTablesSettingsRoundTripAndAreKeptForTheChosenSymbologyOnly)
{
    CFormText text;
    text.aztec = 1;
    text.aztecCorrection = 36;
    text.aztecScale = 250;
    text.aztecBinary = 1;
    CDataGlyphPage dialog;
    // The page is filled from this object, so it has to be set before FillTwoDBarcodePage runs.
    dialog.barcodeObject = &text;
    FillTwoDBarcodePage(Doc(), dialog);
    EXPECT_EQ(dialog.symbologyIndex, 6);
    EXPECT_EQ(AztecSetting(dialog, &CFormText::aztecCorrection), 36);
    EXPECT_EQ(AztecSetting(dialog, &CFormText::aztecScale), 250);
    // The copy starts with the values it should end with, so this checks that the trip through the
    // page changes none of them.
    CFormText copy = text;
    CopyBarcodeSettings(dialog, copy);
    EXPECT_EQ(copy.aztecCorrection, 36);
    EXPECT_EQ(copy.aztecScale, 250);
    EXPECT_EQ(copy.aztecBinary, 1);

    // Chosen away from Aztec, the page's Aztec values do not reach the record.
    AztecSetting(dialog, &CFormText::aztecScale) = 400;
    // The page now holds 400 and the record 250. With MaxiCode chosen the 400 is ignored, while
    // the Aztec flag is cleared and the old scale stays for a later return to Aztec.
    dialog.symbologyIndex = 2;
    CopyBarcodeSettings(dialog, copy);
    EXPECT_EQ(copy.aztec, 0);
    EXPECT_EQ(copy.aztecScale, 250);
}

TEST_F(BarcodeCommands, FillingTheDialogFromTheObjectGivesBackWhatItStored)
{
    CFormText text;
    text.qrCode = 1;
    text.qrScale = 150;
    // MaxiCode's mode is carried along although the symbol is a QR Code: mode 6 becomes index 4 on
    // the page and 6 again in the record.
    text.maxiCodeMode = 6;
    // The header flag is inverted in both directions, so 1 shows as 0 on the page and comes back
    // as 1.
    text.qrCreateHeader = 1;
    CDataGlyphPage dialog;
    dialog.barcodeObject = &text;
    FillTwoDBarcodePage(Doc(), dialog);
    EXPECT_EQ(dialog.symbologyIndex, 5);
    EXPECT_EQ(dialog.qrScale, u"150");
    EXPECT_EQ(dialog.maxiCodeModeIndex, 4);
    EXPECT_EQ(dialog.qrCreateHeader, 0);
    CFormText copy = text;
    CopyBarcodeSettings(dialog, copy);
    EXPECT_EQ(copy.qrScale, 150);
    EXPECT_EQ(copy.maxiCodeMode, 6);
    EXPECT_EQ(copy.qrCreateHeader, 1);
}

TEST_F(BarcodeCommands, ApplyingPlainRowsToATextRebuildsItsRuns)
{
    CFormText* text = Doc().AddNewText(0);
    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kSetsColour;
    run.colour = 3;
    run.text = u"old";
    text->runs.Add(run);
    // The page is given no object here, so the settings go to the view's selection, which needs
    // both the object and its matching kind.
    view_.selectedObject = text;
    view_.selectedKind = KindText;
    CDataGlyphPage dialog;
    dialog.symbologyIndex = 5;
    dialog.rowTexts = {u"first", u"second"};
    view_.ApplyBarcodeSettings(dialog, Doc(), false);
    // Two rows replace the one old run. The first new run takes over the old colour 3, and the
    // second only ends its line, without a font or colour of its own.
    ASSERT_EQ(text->runs.GetSize(), 2);
    EXPECT_EQ(text->runs[0].flags, 9u | text_data_record::kSetsColour);
    EXPECT_EQ(text->runs[0].colour, 3u);
    EXPECT_EQ(text->runs[1].flags, text_data_record::kHardLineEnd);
    EXPECT_EQ(text->runs[1].text, u"second");
    EXPECT_EQ(text->qrCode, 1);
    EXPECT_TRUE(Doc().IsModified());
}

// A data box keeps its merge while it names a field, attached yet or not;
// content without a field becomes a plain text carrying the symbol.
TEST_F(BarcodeCommands, ADataBoxWhoseNewContentNamesNoFieldBecomesAText)
{
    struct Case {
        CStringArray rows;
        bool staysDataBox;
    };
    // The cases are a field reference, no rows at all, and plain rows. Empty content counts as no
    // change of kind, so the box stays a data box there too.
    for (const Case& c : {Case{{u"$$EMAIL."}, true}, Case{{}, true}, Case{{u"plain", u"text"}, false}}) {
        CFormDataBox* box = Doc().AddNewDataBox(0);
        text_data_record run;
        run.text = u"$$EMAIL.";
        box->runs.Add(run);
        box->displayRect = RECT{100, 100, 400, 400};
        view_.selectedObject = box;
        view_.selectedKind = KindDataBox;
        CDataGlyphPage dialog;
        dialog.symbologyIndex = 5;
        dialog.rowTexts = c.rows;
        view_.ApplyBarcodeSettings(dialog, Doc(), true);
        // Looks for the address in the document's list without reading through it, because the box
        // may have been replaced by then.
        const bool listed = Doc().ListOf<CFormDataBox>().Contains(box);
        EXPECT_EQ(listed, c.staysDataBox) << c.rows.size();
        EXPECT_EQ(view_.selectedKind, c.staysDataBox ? KindDataBox : KindText);
        auto* selected = static_cast<CFormText*>(view_.selectedObject);
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->qrCode, 1);
        // The object is removed in the way its present kind requires, so the next case starts
        // without it.
        if (!c.staysDataBox) {
            ASSERT_EQ(selected->runs.GetSize(), 2);
            EXPECT_EQ(selected->runs[0].text, u"plain");
            Doc().RemoveText(selected, 0);
        } else {
            Doc().RemoveDataBox(box);
        }
    }
}

}  // namespace
