// The QR Code templates dialog driven as a user would.

#include <gtest/gtest.h>

#include <string>

#include "dataui/DataUiFixture.h"
#include "media/ui/CQRCodeTemplate.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using T = CQRCodeTemplate;

// Run() points the dialog at record_, so after it returns a test reads there what OK stored or
// Cancel left alone. Googletest makes a new fixture, and with it a new record, for each test.
class QRCodeTemplateDialog : public DataUiFixture {
protected:
    // Runs the dialog on the record with a script; its result.
    int Run(const std::function<void(platform::DialogDriver&)>& script, const CString& content = u"",
            std::vector<int> answers = {})
    {
        // Script and message box answers are queued before DoModal(), which blocks until the
        // script closes the dialog.
        ui_.OnDialog(T::IDD, script);
        for (const int answer : answers)
            ui_.AnswerMessageBox(answer);
        T dialog;
        dialog.record = &record_;
        dialog.contentText = content;
        dialog.fieldNames = {u"Name", u"City", u"START"};
        return dialog.DoModal();
    }

    BarcodeContentRecord record_;
};

TEST_F(QRCodeTemplateDialog, PlainTextIsSpreadOverTheChosenTemplateAtItsFirstComma)
{
    // Email takes the text up to the first comma as address, up to the second as subject and the
    // rest, commas included, as content: a,b,c,d gives a, b and c,d. A bookmark with nothing
    // before its comma goes whole into the web field, and a vCard is not split.
    const struct {
        int kind;
        const char16_t* content;
        std::vector<std::pair<UINT, const char16_t*>> shown;
    } cases[] = {
        {kContentSendEmail, u"Jane Doe,jane", {{T::kEmail, u"Jane Doe"}, {T::kSubject, u"jane"}}},
        {kContentSendEmail, u"a,b,c,d", {{T::kEmail, u"a"}, {T::kSubject, u"b"}, {T::kContent, u"c,d"}}},
        {kContentBookmark, u",x", {{T::kWeb, u",x"}, {T::kTitle, u""}}},
        {kContentBookmark, u"Home,site.org", {{T::kTitle, u"Home"}, {T::kWeb, u"site.org"}}},
        {kContentSendSms, u"555,Hi", {{T::kPhone, u"555"}, {T::kMessage, u"Hi"}}},
        {kContentGeo, u"1.5,2.5", {{T::kLongitude, u"1.5"}, {T::kLatitude, u"2.5"}}},
        {kContentVCard, u"Jane,Doe", {{T::kFirstName, u"Jane,Doe"}}},
    };
    for (const auto& c : cases) {
        std::vector<CString> texts;
        Run([&](platform::DialogDriver& d) {
            EXPECT_TRUE(d.IsVisible(T::kChooseNote));
            d.Select(T::kType, c.kind);
            EXPECT_FALSE(d.IsVisible(T::kChooseNote));
            for (const auto& [id, text] : c.shown)
                texts.push_back(d.Text(id));
            // Cancel keeps record_ unchanged for the next row; the queued IDYES confirms
            // discarding the texts spread over the fields.
            d.Click(IDCANCEL);
        }, c.content, {IDYES});
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(texts[i], c.shown[i].second) << platform::Utf16ToUtf8(c.content) << " " << i;
    }
}

TEST_F(QRCodeTemplateDialog, MessagesAreCountedAndCutAt160Characters)
{
    const CString message(170, u'm');
    CString counter;
    ASSERT_EQ(Run([&](platform::DialogDriver& d) {
        d.Select(T::kType, kContentSendSms).Type(T::kPhone, u"555").Type(T::kMessage, message);
        counter = d.Text(T::kMessageCounter);
        d.Click(IDOK);
    }), IDOK);
    // 170 characters were typed; the counter already reports the cut length, and the record gets
    // the same 160.
    EXPECT_EQ(counter, u"Maximum 160 characters with 160 used");
    EXPECT_EQ(record_.kind, kContentSendSms);
    EXPECT_EQ(record_.message, message.substr(0, 160));
    EXPECT_EQ(record_.phone, u"555");
}

TEST_F(QRCodeTemplateDialog, RequiredFieldsKeepTheDialogOpen)
{
    ASSERT_EQ(Run([&](platform::DialogDriver& d) {
        d.Select(T::kType, kContentVCard).Type(T::kFirstName, u"Jane").Type(T::kCardEmail, u"j@x.org");
        // The cell phone is still blank, so this OK brings up the message box and the dialog
        // stays; with the number typed the second OK goes through. One queued answer is enough
        // because one box is expected.
        d.Click(IDOK);
        EXPECT_TRUE(d.IsVisible(T::kCellPhone)) << "still open";
        d.Type(T::kCellPhone, u"555 0199").Click(IDOK);
    }, u"", {IDOK}), IDOK);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Required fields must be defined"}));
    EXPECT_EQ(record_.kind, kContentVCard);
    EXPECT_EQ(record_.cellPhone, u"555 0199");
}

TEST_F(QRCodeTemplateDialog, MeCardBirthdaysGetTwoDigitsAndTypedTextSurvivesAFieldChoice)
{
    CString web;
    ASSERT_EQ(Run([&](platform::DialogDriver& d) {
        d.Select(T::kType, kContentMeCard).Type(T::kFirstName, u"Jane").Type(T::kLastName, u"Doe");
        d.Type(T::kCardEmail, u"j@x.org").Type(T::kBirthMonth, u"5").Type(T::kBirthDay, u"7");
        // Choosing a field fills its box with a delay; the wait lets that happen before the web
        // text is read, which must still be x.org.
        d.Type(T::kCardWeb, u"x.org").Select(T::kCity, u"City").Wait(300);
        web = d.Text(T::kCardWeb);
        d.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(web, u"x.org");
    EXPECT_EQ(record_.city, u"$$City.");
    EXPECT_EQ(record_.birthMonth, u"05");
    EXPECT_EQ(record_.birthDay, u"07");
}

TEST_F(QRCodeTemplateDialog, EventFieldListsSwitchTheDateControlsAndGmtMarksThem)
{
    // A kind set beforehand opens the dialog on the event template, so the script has no type to
    // select.
    record_.kind = kContentCalendar;
    ASSERT_EQ(Run([&](platform::DialogDriver& d) {
        EXPECT_TRUE(d.IsEnabled(T::kStartDate));
        d.Select(T::kStartField, u"START").Wait(300);
        EXPECT_EQ(d.Text(T::kStartField), u"$$START.");
        EXPECT_FALSE(d.IsEnabled(T::kStartDate));
        EXPECT_FALSE(d.IsEnabled(T::kStartMinute));
        EXPECT_TRUE(d.IsEnabled(T::kEndDate)) << "the end controls stay";
        d.Check(T::kGmt);
        // GMT adds Z after the field reference and takes it away again; the name between $$ and
        // the period is untouched.
        EXPECT_EQ(d.Text(T::kStartField), u"$$START.Z");
        d.Check(T::kGmt, false);
        EXPECT_EQ(d.Text(T::kStartField), u"$$START.");
        // The focus moves on to leave the typed field, then the end date controls are expected to
        // be off. Clearing the start field brings the start controls back.
        d.Type(T::kEndField, u"$$END.").Focus(T::kSubject);
        EXPECT_FALSE(d.IsEnabled(T::kEndDate));
        EXPECT_TRUE(d.IsEnabled(T::kStartField));
        d.Type(T::kStartField, u"");
        EXPECT_TRUE(d.IsEnabled(T::kStartDate));
        d.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(record_.kind, kContentCalendar);
    EXPECT_EQ(record_.endAsWritten, u"$$END.");
    EXPECT_TRUE(record_.startAsWritten.empty());
}

TEST_F(QRCodeTemplateDialog, CancelAfterAChangeAsksBeforeDiscarding)
{
    record_.kind = kContentWebSite;
    record_.url = u"http://kept.org";
    EXPECT_EQ(Run([&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(T::kWeb), u"http://kept.org");
        d.Select(T::kWeb, u"Name");
        d.Click(IDCANCEL);  // No: stays open
        d.Click(IDCANCEL);
    }, u"", {IDNO, IDYES}), IDCANCEL);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>(2, "Discard changes made in dialog box?")));
    EXPECT_EQ(record_.url, u"http://kept.org");
}

TEST_F(QRCodeTemplateDialog, CancelAfterARefusedOkLeavesTheRecordAsItWas)
{
    record_.kind = kContentPhoneCall;
    record_.phone = u"555";
    EXPECT_EQ(Run([&](platform::DialogDriver& d) {
        d.Select(T::kType, kContentBookmark).Type(T::kWeb, u"x.org").Click(IDOK);  // no title: refused
        d.Click(IDCANCEL);
    }, u"", {IDOK, IDYES}), IDCANCEL);
    // A refused OK must not have copied part of the controls to the record: kind and phone stay as
    // set, and url stays empty though x.org was typed.
    EXPECT_EQ(record_.kind, kContentPhoneCall);
    EXPECT_EQ(record_.phone, u"555");
    EXPECT_TRUE(record_.url.empty());
}

}  // namespace
