/*
 * Ties the table of data file formats to the registered record sources and pins down how the
 * sources of three formats treat their files.
 */
#include <gtest/gtest.h>

#include "data/RecordSource.h"

namespace {

// A format without a registered source would fail only when a file of it
// is opened.
TEST(RecordSource, EveryFormatHasItsOwnRegisteredSource)
{
    // Goes through the table itself, so a format added there without a source fails here.
    for (const DataFileFormatRow& row : kDataFileFormats)
        EXPECT_NE(RegisteredRecordSource(row.format), nullptr) << static_cast<int>(row.format);

    struct Expected {
        DataFileFormat format;
        bool workingCopy, keepsShared, onDemand;
    };
    const Expected expected[] = {
        {DataFileFormat::Delimited, true, false, true},
        {DataFileFormat::LineData, true, true, true},
        {DataFileFormat::Xml, false, false, false},
    };
    for (const Expected& e : expected) {
        const RecordSource* source = RegisteredRecordSource(e.format);
        // Ends the test when a source is missing, since the lines below call through the pointer.
        ASSERT_NE(source, nullptr) << static_cast<int>(e.format);
        EXPECT_EQ(source->ReadsThroughWorkingCopy(), e.workingCopy) << static_cast<int>(e.format);
        EXPECT_EQ(source->KeepsSharedFile(), e.keepsShared) << static_cast<int>(e.format);
        EXPECT_EQ(source->IndexedOnDemand(), e.onDemand) << static_cast<int>(e.format);
    }
}

}  // namespace
