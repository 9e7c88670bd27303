// Range and unit checks of values read from design files, and the small
// routines that keep a design consistent.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "app/CCorrectValueMenu.h"
#include "workspace/Workspace.h"
#include "core/CoreFixture.h"
#include "model/DesignFileChecks.h"
#include "files/DesignFileStrings.h"
#include "files/DesignFormSettings.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CArchiveException.h"
#include "platform/ui/HeadlessUiHost.h"

namespace {

// Gives the cause of the archive exception the call throws, or -1 when it throws none. Exceptions
// of another type pass through and fail the test.
int CauseOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

class DesignChecks : public CoreFixture {};

TEST_F(DesignChecks, ValuesAtTheBoundsPassAndOthersAreRefusedWithoutALabel)
{
    // Both bounds belong to the range: 1 and 65535 pass, while 0 and 65536 throw. With no label
    // given there is no dialog to correct the value in.
    EXPECT_EQ(ConfirmValueInRange(1, 1, 65535), 1);
    EXPECT_EQ(ConfirmValueInRange(65535, 1, 65535), 65535);
    EXPECT_EQ(CauseOf([] { ConfirmValueInRange(0, 1, 65535); }), CArchiveException::badIndex);
    EXPECT_EQ(CauseOf([] { ConfirmValueInRange(65536, 1, 65535); }), CArchiveException::badIndex);
}

// A label lets the user correct the value once. The three queued dialogs serve the first three
// calls in order: 80 is accepted, 70000 is again out of range and throws instead of asking a
// second time, and Cancel throws.
TEST_F(DesignChecks, ALabelledValueMayBeCorrectedUnlessQuestionsAreSuppressed)
{
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    CString shown;
    ui.OnDialog(CCorrectValueMenu::IDD, [&](platform::DialogDriver& d) {
          shown = d.Text(CCorrectValueMenu::kMessageId);
          EXPECT_EQ(d.Text(CCorrectValueMenu::kValueId), u"0");
          d.Type(CCorrectValueMenu::kValueId, u"80").Click(IDOK);
      })
        .OnDialog(CCorrectValueMenu::IDD,
                  [](platform::DialogDriver& d) { d.Type(CCorrectValueMenu::kValueId, u"70000").Click(IDOK); })
        .OnDialog(CCorrectValueMenu::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(ConfirmValueInRange(0, 1, 65535, kLabelCharactersPerLine), 80);
    EXPECT_EQ(shown, u"Data setting (Characters/Line) is defined with a value of 0, which is beyond the acceptable "
                     u"range (1..65535); please enter correct value");
    EXPECT_EQ(CauseOf([] { ConfirmValueInRange(0, 1, 65535, kLabelCharactersPerLine); }),
              CArchiveException::badIndex);
    EXPECT_EQ(CauseOf([] { ConfirmValueInRange(0, 1, 65535, kLabelLinesPerPage); }), CArchiveException::badIndex);

    // With this option set the fourth call must throw without a dialog; none is queued for it.
    GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences_record::kQuietNumbers;
    EXPECT_EQ(CauseOf([] { ConfirmValueInRange(0, 1, 65535, kLabelLinesPerPage); }), CArchiveException::badIndex);
    EXPECT_EQ(ui.PendingSteps(), 0u);
}

TEST_F(DesignChecks, UnitCodes)
{
    // The preferred unit sits in the top four bits of the first option word. The mask keeps the
    // lower 28 bits and 3 is put above them.
    GetWorkspace()->m_Preferences.OptionWords[0] = (GetWorkspace()->m_Preferences.OptionWords[0] & 0x0FFFFFFF) | (3u << 28);
    // Code 9 is replaced by the preferred unit, here 3, while its neighbours 8 and 10 are refused.
    int32_t unit = 9;
    CheckUnitCode(unit);
    EXPECT_EQ(unit, 3);
    for (const int32_t bad : {-1, 8, 10}) {
        int32_t code = bad;
        EXPECT_EQ(CauseOf([&] { CheckUnitCode(code); }), CArchiveException::badIndex) << bad;
    }
    // 7 is the highest code that passes unchanged.
    int32_t kept = 7;
    CheckUnitCode(kept);
    EXPECT_EQ(kept, 7);
}

TEST_F(DesignChecks, HexadecimalTexts)
{
    EXPECT_EQ(ParseHexNumber(u"1F"), 31);
    EXPECT_EQ(ParseHexNumber(u"1f"), 31);
    // Reading stops at the first character that is no hexadecimal digit, so "1G" gives 1; an empty
    // text gives 0. "1F" is 1 x 16 + 15 = 31 in either case.
    EXPECT_EQ(ParseHexNumber(u"1G"), 1);
    EXPECT_EQ(ParseHexNumber(u""), 0);
    EXPECT_EQ(ParseHexNumber(u"09"), 9);
}

// Rows whose kind, held in the flags from bit 3 up, is 3 use barcodeFont as a 1-based index into
// the field strings. Indexes 1, 4, 5, 4 keep s1, s4 and s5, which become 1, 2 and 3, so the rows
// end as 1, 2, 3, 2. The two rows sharing s4 must go on sharing one entry.
TEST_F(DesignChecks, FieldStringsKeepOnlyReferencedEntriesRenumbered)
{
    OrvexDoc_struct& d = doc();
    d.DesignItems.fieldStrings = {u"s1", u"s2", u"s3", u"s4", u"s5", u"s6"};
    for (const int16_t index : {1, 4, 5, 4}) {
        dataTable row;
        row.flags = 3u << 3;
        row.barcodeFont = index;
        d.DataSettings.definition.fields.Add(row);
    }
    dataTable other;  // another kind keeps its value
    // 6 would be a valid index, but this row is of another kind: it neither keeps s6 alive nor
    // gets renumbered.
    other.barcodeFont = 6;
    d.DataSettings.definition.fields.Add(other);
    EXPECT_TRUE(PruneFieldStrings(d));
    EXPECT_EQ(d.DesignItems.fieldStrings, (CStringArray{u"s1", u"s4", u"s5"}));
    const auto& rows = d.DataSettings.definition.fields;
    EXPECT_EQ(rows[0].barcodeFont, 1);
    EXPECT_EQ(rows[1].barcodeFont, 2);
    EXPECT_EQ(rows[2].barcodeFont, 3);
    EXPECT_EQ(rows[3].barcodeFont, 2);
    EXPECT_EQ(rows[4].barcodeFont, 6);

    // With no row left to refer to a string the list is emptied, and the result is false.
    d.DataSettings.definition.fields.RemoveAll();
    EXPECT_FALSE(PruneFieldStrings(d));
    EXPECT_TRUE(d.DesignItems.fieldStrings.empty());
}

TEST_F(DesignChecks, FontNames)
{
    // The suffix is matched with its case, so "Arial bold" stays whole, and " Bold" stays because
    // nothing would remain in front of it.
    const std::pair<std::u16string, std::u16string> suffixes[] = {
        {u"Arial Bold Italic", u"Arial"}, {u"Arial Bold", u"Arial"}, {u"Arial Black", u"Arial"},
        {u"Arial Italic", u"Arial"},      {u" Bold", u" Bold"},      {u"Arial bold", u"Arial bold"},
    };
    for (const auto& [name, expected] : suffixes) {
        CString text = name;
        // The result is the length before the suffix was cut, not the length that is left.
        EXPECT_EQ(RemoveFontStyleSuffix(text), name.size());
        EXPECT_EQ(text, expected) << platform::Utf16ToUtf8(name);
    }
    EXPECT_EQ(NormaliseStoredFontName(u"micro_f12", false), u"MICROTEXT12");
    // An empty stored name gets a default font, and the flag decides whether it ends in L or P. A
    // name that is present keeps its own ending, as "Times10-L" does with the flag set.
    EXPECT_EQ(NormaliseStoredFontName(u"", false), u"Helvetica10-L");
    EXPECT_EQ(NormaliseStoredFontName(u"", true), u"Helvetica10-P");
    EXPECT_EQ(NormaliseStoredFontName(u"Times10-L", true), u"Times10-L");

    doc().PageSetup.SetOrientation(1);
    EXPECT_EQ(MakeDefaultPrinterFontName(doc()), u"Arial10-8UP");
    GetWorkspace()->m_Preferences.OptionWords[1] |= Preferences_record::kNoTrueType;
    doc().PageSetup.SetOrientation(3);
    EXPECT_EQ(MakeDefaultPrinterFontName(doc()), u"Courier10-8UI");
}

// The page note carries three parts divided by "~": the note itself, the macro text and a date.
// Parsing cuts the note back to its first part in place and hands out the other two.
TEST_F(DesignChecks, MacroTextAndDateTravelInThePageNote)
{
    MultiUpSettings_record record;
    std::strcpy(PageRecordNote(record), "note~macro~12/31/2024");
    CString macro;
    ParseMacroDate(doc(), record, macro);
    EXPECT_STREQ(PageRecordNote(record), "note");
    EXPECT_EQ(macro, u"macro");
    const std::time_t stored = static_cast<std::time_t>(doc().DesignItems.macroDate);
    // The date is stored as midnight in local time, so it is split with localtime_r. Years count
    // from 1900 and months from 0, which makes December 11.
    std::tm local{};
    localtime_r(&stored, &local);
    EXPECT_EQ(local.tm_year + 1900, 2024);
    EXPECT_EQ(local.tm_mon, 11);
    EXPECT_EQ(local.tm_mday, 31);
    EXPECT_EQ(local.tm_hour, 0);

    // What is no date leaves the document's date alone.
    for (const char* note : {"n~m~13/01/2024", "n~m~12/32/2024", "n~m~01/01/1969", "n~m~1/2/20x4"}) {
        // 5 is a marker that no parsed date would give. The four notes fail on month 13, day 32, a
        // year before 1970 and a letter in the year, yet each still yields its macro text.
        doc().DesignItems.macroDate = 5;
        std::strcpy(PageRecordNote(record), note);
        ParseMacroDate(doc(), record, macro);
        EXPECT_EQ(doc().DesignItems.macroDate, 5) << note;
        EXPECT_EQ(macro, u"m");
    }
    // Without a second "~" everything after the first one is macro text.
    std::strcpy(PageRecordNote(record), "only~rest of it");
    ParseMacroDate(doc(), record, macro);
    EXPECT_EQ(macro, u"rest of it");

    // Written back: the note, "~", the text and the date.
    doc().DesignItems.macroText = u"M";
    // The time parsed above is reused, so writing must give back the very date that was read.
    doc().DesignItems.macroDate = stored;
    std::strcpy(PageRecordNote(record), "note");
    AppendMacroToNote(doc(), record);
    EXPECT_STREQ(PageRecordNote(record), "note~M~12/31/2024");
}

TEST_F(DesignChecks, PageSidesFollowTheOrientation)
{
    MultiUpSettings_record record;
    // Sizes are thousandths of a dot, so 100000 is 100 dots. This page starts narrower than it is
    // high.
    record.pageWidth = value_unit::Resolved(100000, UnitInch);
    record.pageHeight = value_unit::Resolved(200000, UnitInch);
    // Without the portrait flag the longer side becomes the width, so the sides are swapped. The
    // result agrees with the height in dots: 100 after the swap, 200 once the portrait flag has
    // swapped them back.
    EXPECT_EQ(NormalisePageOrientation(doc(), record), 100);
    EXPECT_EQ(record.pageWidth.value, 200000);
    EXPECT_EQ(record.pageHeight.value, 100000);
    EXPECT_EQ(record.pageWidthDots, 200);

    record.flags |= MultiUpSettings_record::kPortrait;
    EXPECT_EQ(NormalisePageOrientation(doc(), record), 200);
    EXPECT_EQ(record.pageWidth.value, 100000);
}

TEST_F(DesignChecks, OpenModes)
{
    // The extension is compared without regard to case. A design file's mode has the 0x8000 bit on
    // top of the 0x20 that other files get.
    EXPECT_EQ(GetDesignFileOpenMode(u"form.dtd"), 0x8020u);
    EXPECT_EQ(GetDesignFileOpenMode(u"FORM.DTD"), 0x8020u);
    EXPECT_EQ(GetDesignFileOpenMode(u"job.hvj"), 0x20u);
}

}  // namespace
