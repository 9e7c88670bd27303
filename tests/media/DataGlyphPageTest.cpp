// The "2-D Barcodes" page driven as a user would.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "dataui/DataUiFixture.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CFormText.h"
#include "model/Symbology.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using P = CDataGlyphPage;

// Each run ends in a hard line end, so it makes a row of its own in the page's list and tests can
// click it by the run's index. As both lengths are 16 bits wide, the text must stay below 65535
// characters.
text_data_record RowRun(const CString& text)
{
    text_data_record run;
    run.text = text;
    run.length = static_cast<uint16_t>(text.size());
    run.lengthPlus1 = static_cast<uint16_t>(text.size() + 1);
    run.flags = text_data_record::kHardLineEnd;
    return run;
}

// Every test fills in a page's members as its opener would, runs it with a script that plays the
// user, and then reads the members back. The page works on object_ through a pointer, so some
// edits show in the object as well as in the page.
class DataGlyphPage : public DataUiFixture {
protected:
    // The script and the answers have to be in place before DoModal, which returns only once the
    // script has closed the dialog. Pass one answer for each message box the page is expected to
    // show. The return value is the button that closed it.
    int Run(P& page, const std::function<void(platform::DialogDriver&)>& script, std::vector<int> answers = {})
    {
        ui_.OnDialog(P::IDD, script);
        for (const int answer : answers)
            ui_.AnswerMessageBox(answer);
        page.barcodeObject = &object_;
        return page.DoModal();
    }

    // The cast is unchecked and relies on kEncoding being a combo box.
    int EncodingCount(platform::DialogDriver& d)
    {
        return static_cast<CComboBox&>(d.Control(P::kEncoding)).GetCount();
    }

    // Fresh and without runs for each test, but shared by all the pages that one test opens.
    CFormText object_;
};

TEST_F(DataGlyphPage, TitleAndTheMixedEncodingFollowTheObjectAndTheSymbology)
{
    object_.runs.Add(RowRun(u"ROW 1"));
    std::vector<int> counts;
    CString title;
    P page;
    page.symbologyIndex = 1;  // PDF417
    ASSERT_EQ(Run(page, [&](platform::DialogDriver& d) {
        // Read inside the script, while the dialog's window exists.
        title = d.Dialog().GetWindowText();
        counts.push_back(EncodingCount(d));
        d.Select(P::kShowDataAs, 5);  // QR Code
        counts.push_back(EncodingCount(d));
        d.Select(P::kShowDataAs, 1);  // PDF417
        counts.push_back(EncodingCount(d));
        d.Select(P::kShowDataAs, 5);
        counts.push_back(EncodingCount(d));
        d.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(title, u"2D Barcodes <Static Text>");
    // The page opens on PDF417 with 4 encodings, the same number as QR Code has. Only choosing
    // PDF417 after another symbology drops the list to 3, and QR Code brings the fourth back.
    EXPECT_EQ(counts, (std::vector<int>{4, 4, 3, 4}));
    EXPECT_EQ(page.symbologyIndex, 5);

    P box;
    // Set before the page runs, since the title is settled by the time the script starts. Pages
    // for other objects than text name no object in it.
    box.isTextObject = false;
    Run(box, [&](platform::DialogDriver& d) {
        title = d.Dialog().GetWindowText();
        d.Click(IDOK);
    });
    EXPECT_EQ(title, u"2-D Barcodes");
}

// The list's index is the symbology's number, which the object keeps.
TEST_F(DataGlyphPage, ShowDataAsListsTheSymbologiesByTheirNumbers)
{
    std::vector<CString> shown;
    P page;
    page.symbologyIndex = 3;
    Run(page, [&](platform::DialogDriver& d) {
        const auto& show = static_cast<CComboBox&>(d.Control(P::kShowDataAs));
        for (int i = 0; i < show.GetCount(); ++i)
            shown.push_back(show.GetLBText(i));
        // Adds the selected entry after the seven of the list. This eighth text must be
        // "DataMatrix" again, which proves that symbologyIndex 3 opened the page on the entry with
        // index 3.
        shown.push_back(show.GetLBText(show.GetCurSel()));
        d.Click(IDOK);
    });
    EXPECT_EQ(shown, (std::vector<CString>{u"Text", u"2D BarCode (PDF417)", u"MaxiCode", u"DataMatrix",
                                           u"Intelligent Mail BarCode", u"QR Code", u"Aztec", u"DataMatrix"}));
}

TEST_F(DataGlyphPage, AnEncodingTheRowCannotCarryFallsBackToByte)
{
    // The letters are what Numeric cannot carry; the digit alone would fit.
    object_.runs.Add(RowRun(u"ABC1"));
    CString shown;
    P page;
    page.symbologyIndex = 5;
    ASSERT_EQ(Run(page, [&](platform::DialogDriver& d) {
        d.ClickRow(P::kDataList, 0);
        d.Select(P::kEncoding, u"Numeric");
        // Taken right after the refused choice, before the next line gives the row an encoding it
        // can carry.
        shown = static_cast<CListCtrl&>(d.Control(P::kDataList)).GetItemText(0, 0);
        d.Select(P::kEncoding, u"Text");
        d.Click(IDOK);
    }, {IDOK}), IDOK);
    EXPECT_EQ(shown, u"Byte");
    EXPECT_EQ(BoxTexts().size(), 1u);
    // Compares only the start of the message, so whatever follows these words is left open. The
    // single box also shows that the later choice of Text was accepted silently.
    EXPECT_EQ(BoxTexts()[0].rfind("Data in current record conflicts with BarCode mode chosen", 0), 0u);
    EXPECT_EQ(page.rowEncodings, (std::vector<BarCodeEncoding>{kBarCodeText}));
}

// The number fields are corrected once typed (on leaving them, or on OK),
// with a message for the QR Code's; a field left as it opened is not checked.
TEST_F(DataGlyphPage, NumberFieldsAreCorrectedOnceTyped)
{
    // Values out of range go to the nearest limit in most rows: scale 5 becomes 10 and 3000
    // becomes 2500, rows 1 becomes 3 and 95 becomes 90. Version is different, as 0 becomes 40 and
    // not 1, and a scale that is no number becomes 2500. The PDF417 fields are corrected without a
    // message.
    const struct {
        int symbology;
        UINT id;
        const char16_t* typed;
        const char16_t* taken;
        bool message;
    } cases[] = {
        {5, P::kQrScale, u"5", u"10", true},     {5, P::kQrScale, u"3000", u"2500", true},
        {5, P::kQrScale, u"word", u"2500", true}, {5, P::kQrScale, u"250", u"250", false},
        {5, P::kQrVersion, u"0", u"40", true},    {5, P::kQrVersion, u"41", u"40", true},
        {5, P::kQrVersion, u"7", u"7", false},    {1, P::kPdfRows, u"12", u"12", false},
        {1, P::kPdfRows, u"1", u"3", false},      {1, P::kPdfRows, u"95", u"90", false},
        {1, P::kPdfColumns, u"40", u"30", false},   {1, P::kPdfErrorLevel, u"9", u"8", false},
    };
    for (const auto& c : cases) {
        P page;
        page.symbologyIndex = c.symbology;
        // Message texts pile up over all the cases, so each case looks at the growth and not at
        // the total.
        const size_t before = BoxTexts().size();
        Run(page, [&](platform::DialogDriver& d) {
            d.Type(c.id, c.typed);
            // OK is clicked with the typed field never left, so the correction has to happen as
            // part of closing.
            d.Click(IDOK);
        }, c.message ? std::vector<int>{IDOK} : std::vector<int>{});
        // Any id not named here falls through to the error level, so a new field in the table
        // needs its own branch.
        const CString taken = c.id == P::kQrScale     ? page.qrScale
                              : c.id == P::kQrVersion ? page.qrVersion
                              : c.id == P::kPdfRows   ? page.pdfRows
                              : c.id == P::kPdfColumns ? page.pdfColumns
                                                       : page.pdfErrorLevel;
        EXPECT_EQ(taken, c.taken) << platform::Utf16ToUtf8(c.typed);
        EXPECT_EQ(BoxTexts().size() - before, c.message ? 1u : 0u) << platform::Utf16ToUtf8(c.typed);
        if (c.message) {
            EXPECT_EQ(BoxTexts().back(), "Number entered is outside range");
        }
    }
    // Opened and closed untouched: no message for the fields' first values.
    P page;
    page.symbologyIndex = 5;
    // Typed in, this same 0 would turn into 40 with a message, as the table shows. Left alone, it
    // must come back unchanged.
    page.qrVersion = u"0";
    const size_t before = BoxTexts().size();
    Run(page, [](platform::DialogDriver& d) { d.Click(IDOK); });
    EXPECT_EQ(BoxTexts().size(), before);
    EXPECT_EQ(page.qrVersion, u"0");
}

// The table's settings of a symbology show under its caption, take what is
// typed and leave with the symbology.
TEST_F(DataGlyphPage, TheOptionsGroupShowsTheChosenSymbologysSettings)
{
    const std::span<const SymbologySetting> aztec = FindSymbology(SymbologyId::Aztec)->settings;
    // Stops the test before aztec[0] to aztec[2] are used. A setting added to Aztec's table
    // changes this number and the count of visible controls below.
    ASSERT_EQ(aztec.size(), 3u);
    constexpr UINT kOptionsGroup = 3358;
    // Counts the controls that are visible, so 3 means the whole group is shown and 0 that none of
    // it was left behind.
    const auto aztecShown = [&](platform::DialogDriver& d) {
        int shown = 0;
        for (const SymbologySetting& setting : aztec)
            shown += d.IsVisible(setting.id) ? 1 : 0;
        return shown;
    };
    P page;
    page.symbologyIndex = 6;
    ASSERT_EQ(Run(page, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(kOptionsGroup), u"Aztec Options");
        EXPECT_EQ(aztecShown(d), 3);
        EXPECT_TRUE(d.IsVisible(aztec[1].labelId));
        d.Type(aztec[1].id, u"250");
        d.Check(aztec[2].id);
        // Switching away hides the Aztec controls but must not lose what was typed: their values
        // are still checked after the page closes on MaxiCode.
        d.Select(P::kShowDataAs, 2);  // MaxiCode
        EXPECT_EQ(d.Text(kOptionsGroup), u"Maxicode Options");
        EXPECT_EQ(aztecShown(d), 0);
        EXPECT_TRUE(d.IsVisible(P::kMaxiCodeMode));
        d.Click(IDOK);
    }), IDOK);
    // The script never touches this setting, so 23 is the value it starts with. A setting missing
    // from the map would make at() throw and fail the test.
    EXPECT_EQ(page.settingValues.at(aztec[0].id), 23);
    EXPECT_EQ(page.settingValues.at(aztec[1].id), 250);
    EXPECT_EQ(page.settingValues.at(aztec[2].id), 1);
}

TEST_F(DataGlyphPage, DataMatrixSizesSetTheSquareFlag)
{
    P page;
    page.symbologyIndex = 3;
    ASSERT_EQ(Run(page, [&](platform::DialogDriver& d) {
        // The square box follows the size at once, without waiting for OK: off for 16x48, on for
        // 16x16. Ending on 8x18 leaves the flag at 0 and stores 3 as the size.
        d.Select(P::kDataMatrixSize, u"16x48");
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(P::kDataMatrixSquare), 0);
        d.Select(P::kDataMatrixSize, u"16x16");
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(P::kDataMatrixSquare), 1);
        d.Select(P::kDataMatrixSize, u"8x18");
        d.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(page.dataMatrixSize, 3);
    EXPECT_EQ(page.dataMatrixSquare, 0);
}

TEST_F(DataGlyphPage, TrackingCodesAreCheckedAsThePageOpens)
{
    P combined;
    combined.symbologyIndex = 4;
    // A length of 27 lies in the range of 25 to 31 digits, where the routing code is part of the
    // tracking code. The separate routing is therefore emptied, in the field and in the member,
    // and no message appears.
    combined.imbTracking = CString(27, u'1');
    combined.imbRouting = u"12345";
    CString routing;
    Run(combined, [&](platform::DialogDriver& d) {
        routing = d.Text(P::kImbRouting);
        d.Click(IDOK);
    });
    EXPECT_EQ(combined.imbRoutingInTracking, 1);
    EXPECT_TRUE(combined.imbRouting.empty());
    EXPECT_TRUE(routing.empty());
    EXPECT_TRUE(BoxTexts().empty());

    P wrong;
    wrong.symbologyIndex = 4;
    // A length of 22 falls between the accepted 20 and 25, so the page complains. The single
    // message expected shows that clicking OK does not repeat it.
    wrong.imbTracking = CString(22, u'2');
    wrong.imbRouting = u"12345";
    ui_.AnswerMessageBox(IDOK);  // shown as the page opens, before the user acts
    Run(wrong, [&](platform::DialogDriver& d) { d.Click(IDOK); });
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Intelligent Mail barcode Tracking code (2222222222222222222222) contains 22, not 20 "
                             "digits, 25-31 digits or 65 (FDAT) characters; barcode not produced");
}

TEST_F(DataGlyphPage, MailWithoutRoutingOrTrackingOptionStaysOpen)
{
    P page;
    page.symbologyIndex = 4;
    page.imbTracking = CString(20, u'0');
    // Supplies the name that the script can pick in the routing list.
    page.fieldNames = {u"ZIP"};
    ASSERT_EQ(Run(page, [&](platform::DialogDriver& d) {
        // This first OK is refused with a message and the dialog stays open, so the script can go
        // on. The second one closes it.
        d.Click(IDOK);
        // The chosen name is replaced by its field code, ZIP by $$ZIP., and the script waits for
        // that before it reads the field.
        d.Select(P::kImbRouting, u"ZIP").Wait(300);
        EXPECT_EQ(d.Text(P::kImbRouting), u"$$ZIP.");
        d.Click(IDOK);
    }, {IDOK}), IDOK);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Must define Routing or Tracking code for the Intelligent Mail barcode; barcode not "
                              "produced"}));
    EXPECT_EQ(page.imbRouting, u"$$ZIP.");
}

TEST_F(DataGlyphPage, EditingARowIntoAStructuredContentRebuildsTheObjectEvenOnCancel)
{
    object_.runs.Add(RowRun(u"plain"));
    P page;
    page.symbologyIndex = 5;
    EXPECT_EQ(Run(page, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(P::kQrStructured), 0);
        // The lower-case prefix is recognised and the object gets it back as SMSTO, so the run
        // checked below holds the rebuilt text and not the typed one.
        d.Type(P::kContent, u"smsto:555:Hi");  // row 0 counts as selected
        // Cancelling asks whether to discard the changes, which the queued IDYES confirms. The
        // rebuilt run in object_ stays all the same.
        d.Click(IDCANCEL);
    }, {IDYES}), IDCANCEL);
    ASSERT_EQ(object_.runs.GetSize(), 1);
    EXPECT_EQ(object_.runs[0].text, u"SMSTO:555:Hi");
    EXPECT_EQ(page.content.kind, kContentSendSms);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Discard changes made in dialog box?"}));
}

TEST_F(DataGlyphPage, ARowEditIsParsedWithTheOtherRunsOfTheObject)
{
    // Row 1 alone is no content; with the runs around it it is a contact card.
    for (const char16_t* text : {u"BEGIN:VCARD", u"X", u"END:VCARD"})
        object_.runs.Add(RowRun(text));
    // The edit puts the name line between BEGIN:VCARD and END:VCARD, and the content must then be
    // read from all three rows together.
    P page;
    page.symbologyIndex = 5;
    Run(page, [&](platform::DialogDriver& d) {
        d.ClickRow(P::kDataList, 1);
        d.Type(P::kContent, u"N:Smith;John");
        EXPECT_EQ(static_cast<CListCtrl&>(d.Control(P::kDataList)).GetItemText(0, 0), u"Byte");
        d.Click(IDOK);
    });
    EXPECT_EQ(page.content.kind, kContentVCard);
    EXPECT_EQ(page.content.lastName, u"Smith");
    // Rebuilding may change the number of rows, so encodings, texts and runs are compared with
    // each other and not with the 3 rows the test began with.
    EXPECT_EQ(page.rowEncodings.size(), page.rowTexts.size());
    ASSERT_EQ(object_.runs.GetSize(), static_cast<int>(page.rowTexts.size()));
    EXPECT_EQ(object_.runs[0].text, u"BEGIN:VCARD");
}

TEST_F(DataGlyphPage, APlainRowEditKeepsTheTextAsTyped)
{
    object_.runs.Add(RowRun(u"one"));
    object_.runs.Add(RowRun(u"two"));
    P page;
    page.symbologyIndex = 5;
    Run(page, [&](platform::DialogDriver& d) {
        // Clicking a row loads its text into the content field, and what is typed there replaces
        // that row alone.
        d.ClickRow(P::kDataList, 1);
        EXPECT_EQ(d.Text(P::kContent), u"two");
        d.Type(P::kContent, u"2nd");
        d.Click(IDOK);
    });
    // Unlike structured content, a plain edit stays in the page's rowTexts, and object_ still
    // holds "two" after OK.
    EXPECT_EQ(page.rowTexts, (CStringArray{u"one", u"2nd"}));
    EXPECT_EQ(object_.runs[1].text, u"two");  // the opener stores plain rows
}

}  // namespace
