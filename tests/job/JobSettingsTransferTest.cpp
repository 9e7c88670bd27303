/*
 * Moves data settings between a document, a job and a form record and checks what arrives.
 * TransferJobSettings works in both directions, chosen by its last argument: true takes the
 * document's settings to the job, false brings the job's back. FillFormRecordFromDocument goes one
 * way and stores some settings under other names. FillLineData gives the tests a filled
 * definition, so that a field left out shows up as a difference.
 */
#include <gtest/gtest.h>

#include "data/CVplJob.h"
#include "data/FormRecordDataSettings.h"
#include "data/_form_record.h"
#include "job/JobSettingsTransfer.h"
#include "model/ModelFixture.h"

namespace {

// Supplies the line-data definition that two of the tests start from; the document itself comes
// from ModelFixture.
class JobSettingsTransfer : public ModelFixture {
protected:
    // A line-data definition with a value in every field the job shares.
    static void FillLineData(DataDefinition& d)
    {
        // The lengths and counts differ from each other (3, 7, 4, 8, 132, 66), so two of them
        // exchanged on the way would fail the comparison.
        d.isLineData = 1;
        d.textQualifier = 2;
        d.stripSpaces = 1;
        d.prefixStart = 3;
        d.prefixLength = 7;
        d.recordsPerGroup = 4;
        d.tabSpacing = 8;
        d.lineLength = 132;
        d.linesPerPage = 66;
        d.noDataCount = 0;
        d.pccTableName = u"IBM1403";
        d.breakText = u"1";
        d.breakValue = u"PAGE";
        d.breakOperator = 2;
        d.vfuTable.Add(vfuEntry{u'2', 10});
        d.breakMode = kBreakCondition;
        d.delimiter = 9;
        d.breakChar = 0x0C;
        d.prefixOn = 1;
        d.joinLines = 1;
        d.overprint = 1;
        d.fixedRecordLength = 1;
        d.breakCode = 0x17;
        d.xmlSubRecords = {u"Line"};
    }
};

TEST_F(JobSettingsTransfer, ADocumentsSettingsGoToTheJobAndComeBackUnchanged)
{
    CDravikDoc& doc = Doc();
    FillLineData(doc.DataSettings.definition);
    doc.DataSettings.dataFileName = u"stmt.txt";
    // This has to be a copy, because the transfer empties the sub-record names and Reset clears
    // the definition before the comparison.
    const DataDefinition original = doc.DataSettings.definition;
    CVplJob job;
    // The call returns the definition's break code, here 0x17, besides filling the job.
    EXPECT_EQ(TransferJobSettings(doc, job, true), 0x17);
    EXPECT_EQ(job.dataFileName, u"stmt.txt");
    EXPECT_TRUE(job.lineData);
    EXPECT_EQ(job.dataDefinition.lineLength, 132);
    EXPECT_EQ(job.dataDefinition.vfuTable.GetSize(), 1);
    // The derived sub-record names go; they come from the data file again.
    EXPECT_TRUE(doc.DataSettings.definition.xmlSubRecords.empty());

    // Definition and file name are wiped so that what is compared below can only have come back
    // from the job.
    doc.DataSettings.definition.Reset();
    doc.DataSettings.dataFileName.clear();
    TransferJobSettings(doc, job, false);
    const DataDefinition& back = doc.DataSettings.definition;
    EXPECT_EQ(back.isLineData, original.isLineData);
    EXPECT_EQ(back.textQualifier, original.textQualifier);
    EXPECT_EQ(back.prefixLength, original.prefixLength);
    EXPECT_EQ(back.tabSpacing, original.tabSpacing);
    EXPECT_EQ(back.lineLength, original.lineLength);
    EXPECT_EQ(back.pccTableName, original.pccTableName);
    EXPECT_EQ(back.breakValue, original.breakValue);
    EXPECT_EQ(back.breakOperator, original.breakOperator);
    EXPECT_EQ(back.vfuTable.GetSize(), 1);
    EXPECT_EQ(back.breakChar, original.breakChar);
    EXPECT_EQ(back.joinLines, original.joinLines);
    EXPECT_EQ(back.fixedRecordLength, original.fixedRecordLength);
    EXPECT_EQ(back.breakCode, original.breakCode);
    EXPECT_EQ(doc.DataSettings.dataFileName, u"stmt.txt");
}

TEST_F(JobSettingsTransfer, NamesFollowTheImageSourceFlag)
{
    CDravikDoc& doc = Doc();
    // With this flag set, pdfSourceName becomes the job's image source and people.csv is not
    // handed over, which leaves the job's data file name empty.
    doc.DataSettings.definition.isPdfAsData = 1;
    doc.DataSettings.dataFileName = u"people.csv";
    doc.DataSettings.pdfSourceName = u"scan.pdf";
    CVplJob job;
    TransferJobSettings(doc, job, true);
    EXPECT_TRUE(job.imageData);
    EXPECT_EQ(job.imageSourceName, u"scan.pdf");
    EXPECT_TRUE(job.dataFileName.empty());

    // A job without a name leaves the document's names as they are.
    CVplJob unnamed;
    // Names and flags are treated apart: the empty job keeps both names in the document, yet its
    // own setting still clears isPdfAsData.
    TransferJobSettings(doc, unnamed, false);
    EXPECT_EQ(doc.DataSettings.dataFileName, u"people.csv");
    EXPECT_EQ(doc.DataSettings.pdfSourceName, u"scan.pdf");
    EXPECT_EQ(doc.DataSettings.definition.isPdfAsData, 0);
}

// The form record takes the smaller set: the page string is the break
// byte for a hexadecimal break (printable ASCII only), the XML record name
// for XML data, otherwise the page string and the record code.
TEST_F(JobSettingsTransfer, AFormRecordIsFilledFromItsDocument)
{
    CDravikDoc& doc = Doc();
    FillLineData(doc.DataSettings.definition);
    doc.DataSettings.dataFileName = u"stmt.txt";
    // One field is enough to show that the field list goes along with the settings.
    doc.DataSettings.definition.fields.Add(dataTable{});
    _form_record record;
    FillFormRecordFromDocument(doc, record);
    const FormRecordDataSettings& r = record.data;
    EXPECT_EQ(r.dataFileName, u"stmt.txt");
    EXPECT_EQ(r.fields.GetSize(), 1);
    EXPECT_EQ(r.textQualifier, 2);
    EXPECT_EQ(r.lineLength, 132);
    // The record holds linesPerPage as its recordLength. In the same way breakText arrives as
    // pageString, breakValue as recordCodeString and breakOperator as recordCodeIndex.
    EXPECT_EQ(r.recordLength, 66);
    EXPECT_EQ(r.recordsPerGroup, 4);
    EXPECT_EQ(r.breakMode, kBreakCondition);
    EXPECT_EQ(r.pageString, u"1");
    EXPECT_EQ(r.recordCodeString, u"PAGE");
    EXPECT_EQ(r.recordCodeIndex, 2);
    EXPECT_EQ(r.delimiter, 9);
    EXPECT_EQ(r.breakChar, 0x0C);
    EXPECT_EQ(r.breakCode, 0x17);
    EXPECT_EQ(r.prefixOn, 1);
    EXPECT_EQ(r.prefixMode, 1);
    EXPECT_EQ(r.negativeLineLength, 1);
    EXPECT_EQ(r.prefixStart, 3);
    EXPECT_EQ(r.prefixLength, 7);
    EXPECT_EQ(r.vfuTable.GetSize(), 1);

    struct Row {
        uint8_t byte;
        const char16_t* pageString;
    };
    // The form feed 0x0C is a control character, and 0x80 and 0xFF lie beyond ASCII, so these give
    // an empty page string, while 'P' gives the one-letter string P.
    for (const Row row : {Row{0x0C, u""}, Row{0x80, u""}, Row{0xFF, u""}, Row{'P', u"P"}}) {
        SCOPED_TRACE(row.byte);
        doc.DataSettings.definition.breakMode = kBreakAsciiValue;
        doc.DataSettings.definition.breakChar = row.byte;
        // A new record each round keeps the page string of the previous byte from hiding one that
        // was not written.
        _form_record hex;
        FillFormRecordFromDocument(doc, hex);
        EXPECT_EQ(hex.data.pageString, row.pageString);
        // The definition still holds PAGE as its break value, so the empty string shows that a
        // hexadecimal break leaves the record code out.
        EXPECT_TRUE(hex.data.recordCodeString.empty());
    }
    // The break mode is still the hexadecimal one from the loop. XML goes before it: the page
    // string is the record name and the record's break mode becomes 0.
    doc.DataSettings.definition.isXmlData = 1;
    doc.DataSettings.definition.xmlRecordName = u"^Order";
    _form_record xml;
    FillFormRecordFromDocument(doc, xml);
    EXPECT_EQ(xml.data.pageString, u"^Order");
    EXPECT_EQ(xml.data.breakMode, 0);
}

}  // namespace
