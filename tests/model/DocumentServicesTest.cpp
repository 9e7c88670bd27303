/*
 * Checks three document helpers: parsing a "no data" spec, forcing a file extension, and reporting
 * out of memory. The first two tests walk tables of input and expected output and need no fixture.
 * The last uses the model fixture, whose frame and host record what was reported.
 */
#include <gtest/gtest.h>

#include "model/DocumentServices.h"
#include "model/ModelFixture.h"

namespace {

struct NoDataCase {
    int32_t count;
    const char16_t* name;
    bool result;
    int32_t out;
};

TEST(NoDataSpec, ReadsTheCountAfterThePrefix)
{
    const NoDataCase cases[] = {
        {0, u"NO DATA: 25", true, 25},
        {0, u"no data:0", false, 0},
        {0, u"NO DATA:", false, 0},
        {3, u"", true, 3},
        {0, u"", false, 0},
        {4, u"NO DATA", false, 4},  // seven characters never match
        {0, u"NO DATA:  12x", true, 12},
        {9, u"data.txt", false, 9},
    };
    for (const NoDataCase& c : cases) {
        // Starts at -1, a value no case expects, so a parser that returned false without writing
        // the count would fail.
        int32_t out = -1;
        EXPECT_EQ(ParseNoDataSpec(c.count, c.name, &out), c.result) << std::u16string(c.name).size();
        EXPECT_EQ(out, c.out);
    }
}

// A result of 1 marks a name that already had the extension; the case flags still apply, so
// Mixed.ERR gives 1 and becomes mixed.err.
struct ExtensionCase {
    const char16_t* name;
    const char16_t* extension;
    unsigned flags;
    int result;
    const char16_t* after;
};

TEST(FileExtension, ForcesOnlyTheLastExtension)
{
    const ExtensionCase cases[] = {
        {u"form.dtd", u".dtd", 0, 1, u"form.dtd"},
        {u"a.b.txt", u".pdf", 0, 0, u"a.b.pdf"},
        {u"report", u"pdf", 0, 0, u"report.pdf"},
        {u"report", u".pdf", 0, 0, u"report.pdf"},
        {u"Mixed.Txt", u"err", kForceUpperCase, 0, u"MIXED.ERR"},
        {u"Mixed.ERR", u".ERR", kForceLowerCase, 1, u"mixed.err"},
    };
    for (const ExtensionCase& c : cases) {
        CString name = c.name;
        EXPECT_EQ(ForceFileExtension(name, c.extension, nullptr, c.flags), c.result);
        EXPECT_EQ(name, c.after);
    }
    CString empty;
    ForceCStringExtension(empty, u".PDF");
    EXPECT_EQ(empty, u".PDF");
}

class OutOfMemoryReport : public ModelFixture {};

TEST_F(OutOfMemoryReport, GoesToTheRunDuringAnOutputRunAndToABoxOtherwise)
{
    frame_.OutputRunActive = true;
    ReportOutOfMemory(u"line");
    ASSERT_EQ(frame_.RunErrors().size(), 1u);
    EXPECT_EQ(frame_.RunErrors()[0], u"Out of memory (line)");
    EXPECT_TRUE(host_.shown.empty());

    // Reusing the frame shows the flag is read at each report, not once.
    frame_.OutputRunActive = false;
    ReportOutOfMemory(u"box");
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"Out of memory (box)");
}

}  // namespace
