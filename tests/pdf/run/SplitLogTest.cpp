/*
 * Checks the CSV log that gets one line for each part of a split PDF. SplitLog writes a header,
 * whose columns depend on three switches, and Append then adds a line per part. Starting pages and
 * record counts are not given by the caller but follow from the parts logged before, so the order
 * of the Append calls matters. If the file can't be created, logging turns itself off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "pdf/run/SplitLog.h"
#include "platform/text/Utf.h"

namespace {

class SplitLogs : public CoreFixture {
protected:
    // Splits at CR LF and checks that nothing follows the last one. A file that can't be opened
    // gives no lines and no failure here, so callers have to check the number of lines.
    std::vector<std::string> Lines(const CString& path) const
    {
        std::ifstream in(platform::Utf16ToUtf8(path), std::ios::binary);
        std::string all(std::istreambuf_iterator<char>(in), {});
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(all.substr(start, end - start));
        EXPECT_EQ(start, all.size()) << "every line ends in CR LF";
        return lines;
    }

    static SplitLogPart Part(CString path, uint32_t pages, int32_t record, uint32_t sequence)
    {
        SplitLogPart part;
        part.outputPath = std::move(path);
        part.pageCount = pages;
        part.currentRecord = record;
        part.sequence = sequence;
        // The tm struct counts years from 1900 and months from 0: 126, 0 and 5 are logged as
        // 2026-01-05.
        part.writtenAt.tm_year = 126;
        part.writtenAt.tm_mon = 0;
        part.writtenAt.tm_mday = 5;
        part.writtenAt.tm_hour = 9;
        part.writtenAt.tm_min = 7;
        part.writtenAt.tm_sec = 3;
        return part;
    }
};

TEST_F(SplitLogs, HeaderColumnsFollowTheSwitches)
{
    const struct {
        SplitLogColumns columns;
        // Ten columns are fixed; the first switch adds 7, the second 2 and the third 1, so all
        // three give 20.
        size_t count;
    } cases[] = {{{false, false, false}, 10}, {{true, false, false}, 17}, {{true, true, false}, 19},
                 {{true, true, true}, 20}, {{false, false, true}, 11}};
    for (const auto& c : cases) {
        const std::string header = platform::Utf16ToUtf8(SplitLogHeader(c.columns));
        // No column name contains a comma, so the commas plus one are the columns.
        EXPECT_EQ(static_cast<size_t>(std::count(header.begin(), header.end(), ',')) + 1, c.count) << header;
    }
    EXPECT_EQ(platform::Utf16ToUtf8(SplitLogHeader({false, true, true})),
              "\"FileName\",\"OutputFolder\",\"SplitTime\",\"SplitDate\",\"StartingPage\",\"NumberPages\","
              "\"StartingRecord\",\"NumberRecords\",\"Sequence\",\"Bookmark\",\"Server\",\"Printer\",\"PrintedTo\"");
}

TEST_F(SplitLogs, ThreePartsWithEmailColumns)
{
    const CString folder = WidePath("");
    SplitLog log(folder, u"Cards", {true, false, false});
    SplitLogPart first = Part(WidePath("Cards1.pdf"), 4, 1, 1);
    first.bookmark = u"Smith, \"Jr\"";
    first.to = u"a@example.com";
    first.subject = u"Your \"cards\"";
    // The line break has to be written as visible escapes; a real one would split this entry in
    // two and upset the line count below. Quotes inside a field are doubled.
    first.content = u"Dear Sir,\r\nHere they are.";
    first.attached = 1;
    ASSERT_TRUE(log.Append(first));
    ASSERT_TRUE(log.Append(Part(u"Cards2.pdf", 6, 5, 2)));
    ASSERT_TRUE(log.Append(Part(WidePath("Cards3.pdf"), 2, 3, 3)));
    EXPECT_TRUE(log.Written());

    const std::vector<std::string> lines = Lines(log.Path());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("\"FileName\",", 0), 0u);
    const std::string dir = platform::Utf16ToUtf8(folder);
    // StartingRecord is the record index plus one, and NumberRecords the distance from the
    // previous part's index, starting at 0.
    EXPECT_EQ(lines[1], "\"Cards1.pdf\",\"" + dir + "\",\"09:07:03\",\"2026-01-05\",\"1\",\"4\",\"2\",\"1\",\"1\","
                        "\"Smith, \"\"Jr\"\"\",\"a@example.com\",\"\",\"\",\"\",\"Your \"\"cards\"\"\","
                        "\"Dear Sir,\\r\\nHere they are.\",\"1\"");
    // A part's path without a folder is logged in the output folder; records
    // since the last line, never below 0.
    EXPECT_EQ(lines[2], "\"Cards2.pdf\",\"" + dir + "\",\"09:07:03\",\"2026-01-05\",\"5\",\"6\",\"6\",\"4\",\"2\","
                        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"0\"");
    // The starting page is 1 + 4 + 6 = 11. The record went back from 5 to 3, and the difference of
    // -2 is logged as 0.
    EXPECT_EQ(lines[3], "\"Cards3.pdf\",\"" + dir + "\",\"09:07:03\",\"2026-01-05\",\"11\",\"2\",\"4\",\"0\",\"3\","
                        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"0\"");
}

TEST_F(SplitLogs, ALogThatCannotBeCreatedStopsLogging)
{
    SplitLog log(WidePath("missing/"), u"Cards", {});
    EXPECT_FALSE(log.Append(Part(u"Cards1.pdf", 1, 0, 1)));
    EXPECT_FALSE(log.Enabled());
    EXPECT_FALSE(log.Append(Part(u"Cards2.pdf", 1, 1, 2)));
    // Two failed calls, one message: once logging is off, Append returns false without telling the
    // user again.
    EXPECT_EQ(host_.shown.size(), 1u);
}

}  // namespace
