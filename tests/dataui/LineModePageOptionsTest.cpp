/*
 * Drives the page-options page and the two text conversions it relies on. Each page test sets a
 * DataDefinition, runs a scripted property sheet over it through Run, and then reads what came
 * back in the same definition. The script works while the modal sheet is open, so values captured
 * by reference are filled before the checks that follow. The last test needs no window and
 * converts break characters to text and back directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/DataDefinition.h"
#include "dataui/CDataEditLineSub.h"
#include "dataui/DataUiFixture.h"
#include "dataui/LineModeBreakTexts.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SheetDriver.h"

namespace {

using PageOptions = CDataEditLineSub;

class LineModePageOptions : public DataUiFixture {
protected:
    // Runs the page in a sheet of its own over the definition; OK stores.
    void Run(std::function<void(platform::DialogDriver&)> script)
    {
        // Queued before DoModal, because that call returns only after the script has closed the
        // sheet.
        ui_.OnSheet([script](platform::SheetDriver& s) {
            platform::DialogDriver page = s.Page();
            script(page);
            s.Ok();
        });
        CDataEditLineSub page;
        FillLineModePageOptions(page, definition_);
        CPropertySheet sheet(u"Line-Mode Parameters Edit");
        sheet.AddPage(&page);
        if (sheet.DoModal() == IDOK)
            StoreLineModePageOptions(definition_, page);
        // The page is a local object and not owned by the sheet, so it is taken out before both
        // leave scope.
        sheet.RemovePage(0);
    }

    DataDefinition definition_;
};

// 0x13 shows 111; typing 0 and 3 picks "Last line" and "Entire line" and
// leaves the third list alone.
TEST_F(LineModePageOptions, TheCodeAndItsListsFollowEachOther)
{
    definition_.breakCode = 0x13;
    definition_.breakMode = kBreakAsciiValue;
    std::vector<CString> shown;
    Run([&](platform::DialogDriver& d) {
        for (UINT id : {PageOptions::kBreakCodeEdit, PageOptions::kBreakLineCombo, PageOptions::kPortionCombo,
                        PageOptions::kSeveralBreaksCombo})
            shown.push_back(d.Text(id));
        // Only two digits are typed: 0 for the break line and 3 for the portion. The third digit
        // keeps the 1 it had in 111, which is why loop is still 1 below.
        d.Type(PageOptions::kBreakCodeEdit, u"03");
        for (UINT id : {PageOptions::kBreakLineCombo, PageOptions::kPortionCombo, PageOptions::kSeveralBreaksCombo})
            shown.push_back(d.Text(id));
    });
    // The first four texts were read before typing, starting with the edit itself; the last three
    // are the lists after it.
    EXPECT_EQ(shown, (std::vector<CString>{u"111", u"First line", u"Left", u"No", u"Last line", u"Entire line", u"No"}));
    EXPECT_EQ(DecodeBreakCode(definition_.breakCode).portion, 3u);
    EXPECT_EQ(DecodeBreakCode(definition_.breakCode).breakLine, 0u);
    EXPECT_EQ(DecodeBreakCode(definition_.breakCode).loop, 1u);
}

TEST_F(LineModePageOptions, FixedLengthAndPccBreaksDisableTheBreakLine)
{
    for (const int type : {int{kBreakFixed}, 3, int{kBreakAsciiValue}}) {
        // Set anew in each round, since Run stores the page back into the same definition.
        definition_.breakMode = type;
        bool enabled = false;
        Run([&](platform::DialogDriver& d) { enabled = d.IsEnabled(PageOptions::kPortionCombo); });
        EXPECT_EQ(enabled, type == kBreakAsciiValue) << type;
    }
}

TEST_F(LineModePageOptions, TabProcessingStoresItsSpacing)
{
    struct Case {
        int16_t before;
        bool on;
        int16_t stored;
    };
    // The spacing doubles as the on/off state: checking the box over 0 stores 8, and clearing it
    // over 4 stores 0.
    for (const Case& c : {Case{0, true, 8}, Case{4, false, 0}}) {
        definition_.tabSpacing = c.before;
        Run([&](platform::DialogDriver& d) { d.Check(PageOptions::kTabCheck, c.on); });
        EXPECT_EQ(definition_.tabSpacing, c.stored) << c.before;
    }
}

}  // namespace

namespace {

// "\124" is '|' (not form feed from its first two digits); texts naming no
// character store 0.
TEST(LineModeBreakTexts, AsciiValueTextsBothWays)
{
    struct Case {
        const char16_t* text;
        uint8_t stored;
    };
    // Digits after the backslash are decimal. Empty text falls back to 12, while 999 does not fit
    // a byte and two plain characters are not one, so both give 0.
    for (const Case& c : {Case{u"", 12}, Case{u"#", '#'}, Case{u"\\124", '|'}, Case{u"\\12", 12}, Case{u"\\t", 9},
                          Case{u"ab", 0}, Case{u"\\999", 0}})
        EXPECT_EQ(LineBreakCharFromText(c.text), c.stored) << platform::Utf16ToUtf8(c.text);
    // The way back writes a printable character as itself and a control character, 127 included,
    // as a backslash and its decimal code.
    EXPECT_EQ(LineBreakCharText('#'), u"#");
    EXPECT_EQ(LineBreakCharText(12), u"\\12");
    EXPECT_EQ(LineBreakCharText(127), u"\\127");
}

}  // namespace
