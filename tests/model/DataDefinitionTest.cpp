/*
 * Checks the settings that say how a data file is read: their defaults, the kind of source they
 * add up to, the text forms written to a job, and the copies between a document, a job and a
 * stand-alone record. The first tests work on a bare DataDefinition. The later ones move a
 * definition filled with unusual values through CopyJobDataSettings or ApplyDataDefinition and
 * look at what arrives.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/DocumentDataSettings.h"

namespace {

TEST(DataDefinition, ResetGivesDelimitedDataWithTheLineDataDefaults)
{
    DataDefinition d;
    // Several members get values that differ from their defaults first, so a Reset that skipped
    // one of them would be noticed.
    d.lineLength = 9;
    d.pccTable.Add({1, 0, 32, 1});
    d.pccTableName = u"ANSI";
    d.breakCode = 0x13;
    d.vfuTable.Add({u'2', 4});
    d.Reset();
    EXPECT_EQ(KindOf(d, u"data.csv"), DataSourceKind::Delimited);
    EXPECT_EQ(d.delimiter, 0);
    EXPECT_EQ(d.textQualifier, 0);
    EXPECT_EQ(d.lineLength, 500);
    EXPECT_EQ(d.recordsPerGroup, 1);
    EXPECT_EQ(d.linesPerPage, 60);
    EXPECT_EQ(d.breakMode, kBreakFixed);
    // 12 is the form feed character, written as 0C in the job text further down.
    EXPECT_EQ(d.breakChar, 12);
    EXPECT_EQ(d.prefixStart, 0);
    EXPECT_EQ(d.prefixLength, 4);
    EXPECT_EQ(d.startRecord, 1);
    EXPECT_EQ(d.recordInterval, 1);
    EXPECT_EQ(d.breakCode, 0);
    EXPECT_TRUE(d.pccTable.IsEmpty() && d.vfuTable.IsEmpty() && d.pccTableName.empty());
}

// The flags are added one by one and not cleared, so each step shows which flag wins over those
// already set: XML over line data, and PDF pages over all. The no-data mode counts only while the
// file name is empty.
TEST(DataDefinition, KindsFollowTheirPrecedence)
{
    DataDefinition d;
    d.isLineData = 1;
    d.isXmlData = 1;
    EXPECT_EQ(KindOf(d, u"x"), DataSourceKind::Xml);
    d.noDataMode = 1;
    EXPECT_EQ(KindOf(d, u""), DataSourceKind::NoData);
    EXPECT_EQ(KindOf(d, u"x"), DataSourceKind::Xml);
    d.isPdfAsData = 1;
    EXPECT_EQ(KindOf(d, u""), DataSourceKind::PdfPages);

    DataDefinition pdf;
    pdf.isLineData = 1;
    pdf.noDataCount = 5;
    // Besides setting its own flag, the call has to clear the line-data flag and the no-data
    // count, which are set above for that purpose.
    pdf.SetPdfAsData();
    EXPECT_EQ(KindOf(pdf, u"a.pdf"), DataSourceKind::PdfPages);
    EXPECT_EQ(pdf.isLineData, 0);
    EXPECT_EQ(pdf.noDataCount, 0);
}

TEST(DataDefinition, BreakCodesAndJobWords)
{
    // The expected values fit breakLine + 2 * portion + 16 * loop: 1 + 2 + 16 = 19 = 0x13, and for
    // {0, 4, 1} 8 + 16 = 24 = 0x18.
    const BreakCodeDigits digits = DecodeBreakCode(0x13);
    EXPECT_EQ(digits.breakLine, 1u);
    EXPECT_EQ(digits.portion, 1u);
    EXPECT_EQ(digits.loop, 1u);
    EXPECT_EQ(BreakCodeText(0x13), u"111");
    EXPECT_EQ(EncodeBreakCode({0, 4, 1}), 0x18);
    EXPECT_EQ(BreakCodeText(EncodeBreakCode({1, 3, 0})), u"130");

    // The index in this table is the break mode, so the order of the words matters. Mode 6, one
    // past the end, gives an empty word.
    const std::u16string words[] = {u"FIXED", u"HEX", u"TEXT", u"PCC", u"SKIP", u"PAGERCD"};
    for (int mode = 0; mode < 6; ++mode)
        EXPECT_EQ(BreakModeJobWord(mode), words[mode]);
    EXPECT_EQ(BreakModeJobWord(6), u"");

    DataDefinition d;
    d.breakMode = kBreakAsciiValue;
    EXPECT_EQ(BreakCharJobText(d), u"PAGESTRING=0C,");
    // A zero character still gives two hex digits, not an empty value.
    d.breakChar = 0;
    EXPECT_EQ(BreakCharJobText(d), u"PAGESTRING=00,");
    d.breakMode = kBreakText;
    EXPECT_EQ(BreakCharJobText(d), u"");
}

DataDefinition LineDataDefinition()
{
    DataDefinition d;
    d.isLineData = 1;
    d.lineLength = 132;
    d.breakMode = kBreakPcc;
    d.pccTableName = u"MINE";
    d.pccTable.Add({0, 2, 43, 1});
    d.vfuTable.Add({u'2', -7});
    d.breakCode = 0x13;
    d.codePage = 1252;
    d.xmlDynamicFields = 1;
    d.delimiter = ';';
    return d;
}

TEST(DataDefinition, TheJobCopyCarriesTheOutputSettings)
{
    const DataDefinition document = LineDataDefinition();
    DataDefinition job;
    CopyJobDataSettings(document, job, false);
    EXPECT_EQ(job.lineLength, 132);
    EXPECT_EQ(job.breakMode, kBreakPcc);
    EXPECT_EQ(job.pccTableName, u"MINE");
    // Whole rows are compared, so the tables themselves must have been copied and not just their
    // names.
    EXPECT_EQ(job.pccTable[0], document.pccTable[0]);
    EXPECT_EQ(job.vfuTable[0], document.vfuTable[0]);
    EXPECT_EQ(job.breakCode, 0x13);
    EXPECT_EQ(job.delimiter, ';');
    // The settings transfer leaves the encoding alone; an import takes it.
    EXPECT_EQ(job.codePage, 0);
    EXPECT_EQ(job.xmlDynamicFields, 0);
    // The same job is copied into again with the last argument set, so the two encoding members
    // are what this argument adds.
    CopyJobDataSettings(document, job, true);
    EXPECT_EQ(job.codePage, 1252);
    EXPECT_EQ(job.xmlDynamicFields, 1);
}

dataTable Row(const char* name, int32_t start)
{
    dataTable row{};
    // One byte less than the array is copied into a zeroed row, so the name stays terminated even
    // when it is too long.
    std::strncpy(row.name, name, sizeof row.name - 1);
    row.start = start;
    return row;
}

TEST(DocumentDataSettings, CopiesToAndFromTheRecordKeepTheTables)
{
    DocumentDataSettings doc;
    doc.Reset();
    doc.definition = LineDataDefinition();
    doc.formatSwitches.Add(formatSwitch{});
    DataDefinition record;
    // With false as the second argument the document's settings go into the record; with true, as
    // below, the record's go into the document.
    doc.ApplyDataDefinition(record, false, false);

    DocumentDataSettings other;
    other.Reset();
    other.ApplyDataDefinition(record, true, false);
    EXPECT_EQ(other.definition.pccTable[0], doc.definition.pccTable[0]);
    EXPECT_EQ(other.definition.vfuTable[0], doc.definition.vfuTable[0]);
    EXPECT_EQ(other.definition.lineLength, 132);
    EXPECT_EQ(other.Kind(), DataSourceKind::LineData);
    EXPECT_EQ(other.embedded.lineLength, 500);  // the embedded record keeps the reset
}

TEST(DocumentDataSettings, FieldRowsMergeByNameUnlessLineData)
{
    DocumentDataSettings doc;
    doc.definition.fields.Add(Row("A", 1));
    doc.definition.fields.Add(Row("B", 2));
    DataDefinition record;
    record.fields.Add(Row("B", 20));
    record.fields.Add(Row("C", 30));
    // Rows A 1 and B 2 meet B 20 and C 30: B is updated in place, C is appended and A stays, which
    // makes three.
    doc.ApplyDataDefinition(record, true, true);
    ASSERT_EQ(doc.definition.fields.GetSize(), 3);
    EXPECT_EQ(doc.definition.fields[1].start, 20);
    EXPECT_STREQ(doc.definition.fields[2].name, "C");

    record.isLineData = 1;
    doc.ApplyDataDefinition(record, true, true);
    EXPECT_EQ(doc.definition.fields.GetSize(), 3);
    // Without the last flag the record's two rows replace the three of the document.
    doc.ApplyDataDefinition(record, true, false);
    EXPECT_EQ(doc.definition.fields.GetSize(), 2);
}

}  // namespace
