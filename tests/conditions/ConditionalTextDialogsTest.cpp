// The Conditional Text dialog (size box, «Names», fields, the external-text
// decision) and the conditional font dialog (typed sizes, the sample).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "conditions/ui/CDataFontCond.h"
#include "conditions/ui/CDataTextCond.h"
#include "data/DataImport.h"
#include "data/DataRecordReader.h"
#include "dataui/DataUiFixture.h"
#include "model/DocumentFonts.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using TextCond = CDataTextCond;
using FontCond = CDataFontCond;

// Drives the Conditional Text and conditional font dialogs the way a user would and checks what
// they apply, show and report. The fixture writes a small Data folder, imports its CSV into the
// form and makes the first record current, so that field references have values. A test queues the
// user's actions with OnDialog and the answers to message boxes first, then calls DoModal, during
// which the queued script runs. Results are read from the dialog object, from texts captured
// inside the script, and from the recorded messages. Dialogs of one test share box_, so a stored
// text stays until SetText replaces it.
class ConditionalTextDialogs : public DataUiFixture {
protected:
    ConditionalTextDialogs()
    {
        data_ = folder_ / "data";
        std::filesystem::create_directories(data_);
        // Has to be set before the import, which is given the bare name people.csv and no folder.
        frame_.m_DataState.dataFolder = platform::FromOsPath(data_.string() + "/");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is imported. Ann's LETTER names a file written by the next line,
        // Bob's names one that is not created.
        std::ofstream(data_ / "people.csv") << "NAME,LETTER\nAnn,letter.txt\nBob,none.txt\n";
        std::ofstream(data_ / "letter.txt") << "Dear reader";
        DataImportDefinition definition;
        definition.textQualifier = 0;
        // A constructor cannot use gtest's fatal assertions, so a failed import is reported here
        // and the test still runs.
        EXPECT_TRUE(ImportDataFile(form_, frame_, u"people.csv", definition, true, {}));
        // Record 0 is Ann's row: NAME gives Ann and LETTER gives letter.txt.
        frame_.m_ShownRecord.values =
            ReadDataRecord(frame_.m_DataState, form_.DataState, 0, RecordCaching::Bypass);
        frame_.m_DataRun.currentRecord = 0;
        // Stored texts are measured, in the texts' font 1 (fixed pitch, so
        // it needs no width table).
        font_.flags = kFontFixedPitch;
        font_.fixedWidth = 3000;
        // The slot gets the address of a fixture member, not of a heap object, which is why the
        // destructor takes it out again.
        form_.FontTable.fontSlots[1] = &font_;
        box_.InitFromDefaults(&form_);
    }
    ~ConditionalTextDialogs() override
    {
        // Done in the destructor body, while the members still exist: form_ is destroyed
        // afterwards and must not hold a pointer to font_ by then.
        form_.FontTable.fontSlots[1] = nullptr;
        CloseDataFile(frame_.m_DataState, form_.DataState);
    }

    // Replaces the content of the box with a single run. The two lengths are kept in step by hand:
    // "letter.txt" gives 10 and 11. Both are 16 bits wide, so a text may have at most 65534 units
    // before the second one wraps.
    void SetText(const char16_t* text)
    {
        box_.runs.RemoveAll();
        text_data_record run;
        run.text = text;
        run.length = static_cast<uint16_t>(run.text.size());
        run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
        box_.runs.Add(run);
    }

    // Joins the runs in order, so a comparison does not depend on how the dialog divided the text
    // into runs.
    std::string BoxText() const
    {
        std::string text;
        for (const text_data_record& run : box_.runs)
            text += platform::Utf16ToUtf8(run.text);
        return text;
    }

    // The script for TextCond::IDD must be queued before this call. The dialog belongs to the
    // caller, who can read its fields after it has closed.
    int RunTextDialog(TextCond& dialog)
    {
        dialog.document = &form_;
        dialog.workspace = &frame_;
        dialog.textObject = &box_;
        return dialog.DoModal();
    }

    std::filesystem::path data_;
    font_record font_;
    CDravikDoc form_;
    CFormDataBox box_;
};

// Typed sizes apply in hundredths within 2..254.99 points and show without
// a trailing zero; other texts, and the list's 255, change nothing.
TEST_F(ConditionalTextDialogs, SizeBoxAppliesOnlySizesItCanSet)
{
    struct Row {
        const char16_t* typed;
        int applied;  // hundredths, or the 1200 given
        const char16_t* shown;
    };
    // 12.345 gives 1234: the third decimal is dropped, not rounded up. In the second row of values
    // 1 is too small, 300 too large and "big" no number, so 1200 stays while the box keeps showing
    // what was typed.
    const Row rows[] = {{u"12.50", 1250, u"12.5"}, {u"12.345", 1234, u"12.34"}, {u"9", 900, u"9"},
                        {u"1", 1200, u"1"},        {u"300", 1200, u"300"},      {u"big", 1200, u"big"}};
    for (const Row& row : rows) {
        CString shown;
        ui_.OnDialog(TextCond::IDD, [&](platform::DialogDriver& d) {
            // Moving the focus away ends the typing, and the text is read after that, when 12.50
            // has become 12.5.
            d.Type(TextCond::kSizeBox, row.typed).Focus(TextCond::kFontDialogButton);
            shown = d.Text(TextCond::kSizeBox);
            // The dialog is cancelled and currentSize is still checked below: a size takes effect
            // when it is applied, not at OK.
            d.Click(IDCANCEL);
        });
        TextCond dialog;
        RunTextDialog(dialog);
        EXPECT_EQ(dialog.currentSize, row.applied) << platform::Utf16ToUtf8(row.typed);
        EXPECT_EQ(shown, row.shown) << platform::Utf16ToUtf8(row.typed);
    }
    ui_.OnDialog(TextCond::IDD, [&](platform::DialogDriver& d) { d.Select(TextCond::kSizeBox, 41).Click(IDCANCEL); });
    TextCond dialog;
    RunTextDialog(dialog);
    EXPECT_EQ(dialog.currentSize, 1200) << "255 points are not applied";
    ASSERT_TRUE(dialog.ToolButton(0).TooltipText());
    EXPECT_EQ(*dialog.ToolButton(0).TooltipText(), u"Bolds selected text\nBold");
}

// «NAME» names a field and becomes its reference; «NOPE» stays and is
// reported; a field chosen from the list replaces the selected text.
TEST_F(ConditionalTextDialogs, NamesAndFieldsBecomeReferences)
{
    SetText(u"Dear \u00abNAME\u00bb and \u00abNOPE\u00bb, hi");
    ui_.OnDialog(TextCond::IDD, [](platform::DialogDriver& d) {
        EXPECT_TRUE(d.IsEnabled(TextCond::kReplaceNamesButton));
        d.Click(TextCond::kReplaceNamesButton);  // 18125
        auto& editor = static_cast<TextCond&>(d.Dialog()).Editor().Control();
        // Searched after the replacement because that changes the length of the text: «NAME» has 6
        // characters, $$NAME. has 7.
        const int hi = editor.FindText(u"hi", 0);
        // A fatal assertion inside the script leaves the script alone; the test body goes on after
        // DoModal.
        ASSERT_GE(hi, 0);
        editor.SelectPositions(hi, hi + 2);
        d.Select(TextCond::kFieldList, u"LETTER").Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    TextCond dialog;
    ASSERT_EQ(RunTextDialog(dialog), IDOK);
    // The last dot closes the reference $$LETTER. and is no full stop; the given text ended in
    // "hi" without one.
    EXPECT_EQ(BoxText(), "Dear $$NAME. and \u00abNOPE\u00bb, $$LETTER.");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Data field names not defined in current data file were not converted"}));
}

// A single run naming a file of the Data folder asks 18140 once; a box
// already marked keeps its mark without asking; a field whose value names
// a text file marks the box with that field.
TEST_F(ConditionalTextDialogs, ExternalTextFileIsAskedOnce)
{
    SetText(u"letter.txt");
    ui_.OnDialog(TextCond::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    ui_.AnswerMessageBox(IDYES);
    TextCond first;
    ASSERT_EQ(RunTextDialog(first), IDOK);
    EXPECT_EQ(first.externalTextFile, 1);
    EXPECT_EQ(first.externalFieldNumber, 0);

    // box_ still holds letter.txt, and no answer is queued, since the mark set below makes the
    // question unnecessary.
    ui_.OnDialog(TextCond::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    TextCond again;
    again.externalTextFile = 1;
    ASSERT_EQ(RunTextDialog(again), IDOK);
    EXPECT_EQ(again.externalTextFile, 1);
    EXPECT_EQ(ui_.MessageBoxes().size(), 1u) << "asked only the first time";

    SetText(u"nothing.txt");
    ui_.OnDialog(TextCond::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    TextCond missing;
    missing.externalTextFile = 1;
    ASSERT_EQ(RunTextDialog(missing), IDOK);
    EXPECT_EQ(missing.externalTextFile, 0) << "a name of no file clears the mark";
}

// Typed sizes are brought into 2..255 with their messages; the sample
// follows the style and falls back to 1.5 lines without a size.
TEST_F(ConditionalTextDialogs, FontDialogSizesAndSample)
{
    struct Row {
        const char16_t* typed;
        const char16_t* kept;
        const char* message;
    };
    // 300 is lowered to 255, -12 loses its sign and is then in range, and "x" reads as 0 and is
    // raised to 2.
    const Row rows[] = {{u"300", u"255", "Font size of 300 is out of range (2..255)"},
                        {u"-12", u"12", "Number must be greater/equal than zero - '-12'"},
                        {u"x", u"2", "Font size of 0 is out of range (2..255)"}};
    for (const Row& row : rows) {
        CString kept;
        ui_.OnDialog(FontCond::IDD, [&](platform::DialogDriver& d) {
            d.Type(FontCond::kSizeEdit, row.typed).Focus(FontCond::kUnderlineCheck);
            kept = d.Text(FontCond::kSizeEdit);
            d.Click(IDOK);
        });
        ui_.AnswerMessageBox(IDOK);
        FontCond dialog;
        dialog.document = &form_;
        dialog.workspace = &frame_;
        dialog.fontName = u"Arial";
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(kept, row.kept);
        ASSERT_FALSE(ui_.MessageBoxes().empty());
        // Messages add up over the rows of the loop, so the last one belongs to the current row.
        EXPECT_EQ(platform::Utf16ToUtf8(ui_.MessageBoxes().back().request.text), row.message);
    }
    struct Look {
        const char16_t* style;
        const char16_t* size;
        int weight;
        int italic;
        int height;
    };
    // The heights grow with the size: 12 gives -50 and 24 gives -100. The minus sign is the
    // LOGFONT way of asking for a character height. The empty size gives the fallback height of
    // -19.
    for (const Look& look : {Look{u"Bold-Italic", u"12", 700, 1, -50}, Look{u"Light", u"24", 300, 0, -100},
                             Look{u"Regular", u"", 400, 0, -19}}) {
        ui_.OnDialog(FontCond::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
        FontCond dialog;
        dialog.document = &form_;
        dialog.workspace = &frame_;
        dialog.fontName = u"Arial";
        dialog.styleText = look.style;
        dialog.sizeText = look.size;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.sampleFont.lfWeight, look.weight) << platform::Utf16ToUtf8(look.style);
        EXPECT_EQ(dialog.sampleFont.lfItalic, look.italic);
        EXPECT_EQ(dialog.sampleFont.lfHeight, look.height);
    }
}

// A printer-font family lists its own sizes. Without a size the smallest
// is shown with its styles alone; a size no record has gives way to the
// first record's size and styles.
TEST_F(ConditionalTextDialogs, FamilySizesFallBackToARecordedSize)
{
    auto owned = std::make_unique<font_family_table>();
    owned->name = u"Halden";
    // Taken before the move, which leaves `owned` null. The family itself stays where it is on the
    // heap, so the records can point to it.
    font_family_table* family = owned.get();
    form_.Fonts.families.push_back(std::move(owned));
    const auto member = [&](uint32_t weight, uint16_t pointSize) {
        auto r = std::make_unique<font_record>();
        r->flags = weight << kFontWeightShift;
        r->family = family;
        r->pointSize = pointSize;
        form_.Fonts.definitions.push_back(std::move(r));
    };
    member(11, 1200);  // the first record: 12-point Bold
    // A 10-point Regular: the smallest size but not the first record, so that the two fallbacks
    // give different answers.
    member(5, 1000);
    struct Case {
        const char16_t* size;
        const char16_t* shown;
        std::vector<CString> styles;
    };
    // No size takes the smallest, 10; 11 matches no record and takes the first record's 12 and
    // Bold; 10 is found as it stands.
    const Case cases[] = {{u"", u"10", {u"Regular"}}, {u"11", u"12", {u"Bold"}}, {u"10", u"10", {u"Regular"}}};
    for (const Case& c : cases) {
        CString shown;
        std::vector<CString> styles;
        int sizeCount = 0;
        ui_.OnDialog(FontCond::IDD, [&](platform::DialogDriver& d) {
            shown = d.Text(FontCond::kSizeEdit);
            const auto* list = d.Dialog().GetDlgItemAs<CListBox>(FontCond::kStyleList);
            for (int i = 0; i < list->GetCount(); ++i)
                styles.push_back(list->GetText(i));
            sizeCount = d.Dialog().GetDlgItemAs<CListBox>(FontCond::kSizeList)->GetCount();
            d.Click(IDCANCEL);
        });
        FontCond dialog;
        dialog.document = &form_;
        dialog.workspace = &frame_;
        dialog.fontName = u"Halden";
        dialog.sizeText = c.size;
        dialog.DoModal();
        EXPECT_EQ(shown, c.shown) << platform::Utf16ToUtf8(c.size);
        EXPECT_EQ(styles, c.styles) << platform::Utf16ToUtf8(c.size);
        // The size list shows both sizes in each case, while the style list is narrowed to the
        // size shown.
        EXPECT_EQ(sizeCount, 2);
    }
}

}  // namespace
