// What the run takes from the frame's settings before its first page: the
// record range, the output name's parts, the viewer and the undefined-name
// counter.
#include <gtest/gtest.h>

#include "pdf/run/OutputRunDriver.h"
#include "pdf/run/OutputRunState.h"
#include "platform/pdflib/PdfFunctions.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

// Typed records count from 1, while the range starts from 0 and its end is not included: 2 to 4
// becomes start 1 and end 4, which covers indexes 1, 2 and 3. With 5 to 3 the end is first raised
// to 5, giving start 4. An end of 999999 means no end, and startSkips is set only where records
// come before the start.
TEST(OutputRunSettings, RangesFromTheTypedStartAndEnd)
{
    const struct {
        int32_t kind;
        uint32_t start, end;
        OutputRunRange range;
    } cases[] = {
        {0, 5, 9, {0, 0, kNoRangeEnd, false}},        // all records, whatever was typed
        {2, 5, 3, {2, 4, 5, true}},                    // an end before the start is the start
        {1, 2, 4, {1, 1, 4, true}},
        {2, 0, 999999, {2, 0, kNoRangeEnd, false}},   // a start of 0 is the first record
        {2, 1, 6, {2, 0, 6, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.start << "-" << c.end);
        const OutputRunRange range = RunRangeFromSettings(c.kind, c.start, c.end);
        EXPECT_EQ(range.kind, c.range.kind);
        EXPECT_EQ(range.start, c.range.start);
        EXPECT_EQ(range.end, c.range.end);
        EXPECT_EQ(range.startSkips, c.range.startSkips);
    }
}

// The stored name loses its folder only when that is the output folder; any other folder stays, or
// the file would end up elsewhere. The base name has neither folder nor extension, and $$ in it
// marks fields to be filled in.
TEST(OutputRunSettings, OutputNamesKeepTheirFolderOutsideTheOutputFolder)
{
    const struct {
        const char16_t* name;
        const char16_t* stored;
        const char16_t* base;
        bool fields;
    } cases[] = {
        {u"/work/Out/Cards.pdf", u"Cards.pdf", u"Cards", false},
        {u"/work/out/Cards.pdf", u"Cards.pdf", u"Cards", false},  // folders compare without case
        {u"/elsewhere/Cards.pdf", u"/elsewhere/Cards.pdf", u"Cards", false},
        {u"/work/Out/$$NAME.pdf", u"$$NAME.pdf", u"$$NAME", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
        const OutputRunNames names = SplitRunOutputName(c.name, u"/work/Out/");
        EXPECT_EQ(names.stored, c.stored);
        EXPECT_EQ(names.baseName, c.base);
        EXPECT_EQ(names.hasFields, c.fields);
    }
}

// With no folder set, the desktop's viewer is used. With both set, the higher version wins: 9
// against 8 keeps the reader, and 10 against 9 switches to the full program.
TEST(OutputRunSettings, TheViewerComesFromTheUsersSettingsOnly)
{
    Workspace workspace;
    EXPECT_EQ(PdfViewerFromSettings(workspace).program, DesktopPdfViewer().program);
    workspace.m_ReaderFolder = u"/opt/reader";
    workspace.m_ReaderVersion = 9;
    EXPECT_EQ(PdfViewerFromSettings(workspace).program, u"/opt/reader/AcroRd32");
    workspace.m_AcrobatFolder = u"/opt/full";
    workspace.m_AcrobatVersion = 8;
    EXPECT_EQ(PdfViewerFromSettings(workspace).program, u"/opt/reader/AcroRd32");  // the newer one
    workspace.m_AcrobatVersion = 10;
    EXPECT_EQ(PdfViewerFromSettings(workspace).program, u"/opt/full/Acrobat");
}

// The number is used first and then advanced, padded to five digits. After 65535 it wraps to 0, so
// the next name has 00000. The count is kept in the workspace, so it carries on from one name to
// the next.
TEST(OutputRunSettings, UndefinedNamesCountInTheUsersPreference)
{
    Workspace workspace;
    workspace.m_Preferences.UndefinedPdfNumber = 65535;
    const platform::PdfFunctions library{};
    OutputRunState state(library, 0, workspace);
    EXPECT_EQ(state.UndefinedName(u"/out/.pdf", false), u"/out/Undefined_PDF_name65535");
    EXPECT_EQ(workspace.m_Preferences.UndefinedPdfNumber, 0);
    EXPECT_EQ(state.UndefinedName(u"/out/", true), u"/out/Undefined_PDF_name00000-");
    EXPECT_EQ(workspace.m_Preferences.UndefinedPdfNumber, 1);
}

}  // namespace
