/*
 * Checks how the three format flags of a DataDefinition are turned into one format and into
 * answers about field placing, name grouping and PDF pages. A table of flag combinations covers
 * the questions; a second test covers copying, clearing and setting the flags.
 */
#include <gtest/gtest.h>

#include "model/DataFileFormat.h"

namespace {

TEST(DataFileFormat, TheFlagsNameTheFormatAndAnswerItsQuestions)
{
    struct Case {
        int32_t line, xml, pdf;
        DataFileFormat format;
        bool byColumn, groups, named;
    };
    // A PDF source alone still reports Delimited as its format, yet counts as naming a data
    // format.
    const Case cases[] = {
        {0, 0, 0, DataFileFormat::Delimited, false, false, false},
        {1, 0, 0, DataFileFormat::LineData, true, false, true},
        {0, 1, 0, DataFileFormat::Xml, false, true, true},
        // Line data wins the format; the XML flag beside it still groups names.
        {1, 1, 0, DataFileFormat::LineData, true, true, true},
        {0, 0, 1, DataFileFormat::Delimited, false, false, true},
    };
    for (const Case& c : cases) {
        DataDefinition d;
        d.isLineData = c.line;
        d.isXmlData = c.xml;
        d.isPdfAsData = c.pdf;
        // The label prints the three flags as digits, such as 110, to tell which case failed.
        const auto label = testing::Message() << c.line << c.xml << c.pdf;
        EXPECT_EQ(DataFileFormatOf(d), c.format) << label;
        EXPECT_EQ(PlacesFieldsByColumn(d), c.byColumn) << label;
        EXPECT_EQ(GroupsFieldNames(d), c.groups) << label;
        EXPECT_EQ(NamesADataFormat(d), c.named) << label;
        EXPECT_EQ(TakesPdfPagesAsRecords(d), c.pdf != 0) << label;
    }
}

TEST(DataFileFormat, CopySetAndClearKeepThePdfFlagApart)
{
    DataDefinition from;
    from.isLineData = 1;
    from.isXmlData = 1;
    from.isPdfAsData = 1;
    DataDefinition to;
    CopyDataFileFormat(from, to);
    EXPECT_EQ(to.isLineData, 1);
    EXPECT_EQ(to.isXmlData, 1);
    EXPECT_EQ(to.isPdfAsData, 1);

    ClearDataFileFormat(to);
    EXPECT_EQ(to.isLineData, 0);
    EXPECT_EQ(to.isXmlData, 0);
    EXPECT_EQ(to.isPdfAsData, 1);
    EXPECT_EQ(DataFileFormatOf(to), DataFileFormat::Delimited);

    for (const DataFileFormatRow& row : kDataFileFormats) {
        // Each round starts with all three flags set, so setting a format must also clear the
        // other one. An XML flag left beside line data would still group names, as the case table
        // above shows.
        DataDefinition chosen = from;
        SetDataFileFormat(chosen, row.format);
        EXPECT_EQ(DataFileFormatOf(chosen), row.format);
        EXPECT_EQ(NamesADataFormat(chosen), true);  // the PDF flag stays
        EXPECT_EQ(PlacesFieldsByColumn(chosen), row.placesFieldsByColumn);
        EXPECT_EQ(GroupsFieldNames(chosen), row.groupsFieldNames);
    }
}

}  // namespace
