/*
 * Imports small files into a form with ImportDataFile and checks what the form holds afterwards:
 * field rows, record count, layout, messages and references renamed to new field names. Each test
 * writes its file into the fixture's folder first and then imports it by bare name. Answers to
 * questions are queued in host_.answers before the import that asks them. The smaller helpers that
 * choose a file kind, delimiter, record count or page crop are checked directly.
 */
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/DataImport.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "model/TextRecordDefaults.h"
#include "model/DataFileFormat.h"

namespace {

// Works on form_ and frame_, not on the fixture's doc_ and frameData_, so the fixture's Open and
// Record do not see what is imported here.
class DataImportTest : public DataFixture {
protected:
    // The import looks for bare file names through frame_, so that state needs the folder too.
    void SetUp() override { frame_.m_DataState.dataFolder = frameData_.dataFolder; }
    // The fixture's destructor closes its own pair of states; this pair has to be closed here,
    // before the folder is removed.
    void TearDown() override { CloseDataFile(frame_.m_DataState, form_.DataState); }

    // Hides the fixture's function of the same name. Rows of system variables are left out and the
    // user's variables marked, as in "FullName,Town,Greeting(v),".
    std::string FieldNames() const
    {
        std::string out;
        for (const dataTable& row : form_.DataState.fields.rows) {
            if (!(row.flags & kRowSystemVariable))
                out += std::string(RowName(row)) + (row.isVariable ? "(v)" : "") + ",";
        }
        return out;
    }

    CDravikDoc form_;
};

// Delimited files with and without a title line, and line data: the form's
// definition after the import.
TEST_F(DataImportTest, FilesGiveTheirDefinitions)
{
    struct Row {
        const char* file;
        const char* text;
        DataImportDefinition definition;
        const char* fields;
        int records;
    };
    DataImportDefinition titled;
    DataImportDefinition untitled;
    untitled.delimiterIndex = 2;
    untitled.fieldNames = {u"First", u"Second"};
    DataImportDefinition typed;
    typed.delimiterIndex = -1;
    // The text is a backslash and three digits, read as a decimal code: 124 is '|', while octal
    // 124 would be 'T'.
    typed.typedDelimiter = u"\\124";
    DataImportDefinition lines;
    lines.lineData = true;
    lines.linesPerRecord = 2;
    const Row rows[] = {
        {"titled.csv", "Name,City\nAnn,Oslo\nBob,Rome\n", titled, "Name,City,", 2},
        {"untitled.csv", "Ann;Oslo\nBob;Rome\nCid;Bonn\n", untitled, "First,Second,", 3},
        {"typed.csv", "Name|City\nAnn|Oslo\n", typed, "Name,City,", 1},
        {"lines.csv", "one\ntwo\nthree\nfour\n", lines, "", 2},
    };
    // One form takes all four files in turn, so each import must also replace the definition
    // before it, without a message even where Name,City gives way to First,Second.
    for (const Row& row : rows) {
        Write(row.file, row.text);
        ASSERT_TRUE(ImportDataFile(form_, frame_, platform::Utf8ToUtf16(row.file), row.definition, true, {}))
            << row.file;
        const std::string fields = FieldNames();
        // The empty field list in the line data row is a filler and is not compared.
        if (!row.definition.lineData) {
            EXPECT_EQ(fields, row.fields) << row.file;
        }
        EXPECT_EQ(form_.DataState.recordCount, row.records) << row.file;
        EXPECT_EQ(PlacesFieldsByColumn(form_.DataState), row.definition.lineData ? 1 : 0) << row.file;
        EXPECT_EQ(ShownCount(), 0u) << row.file;
    }
    // The last import was line data and followed the '|' file, so the comma shows that the
    // delimiter was set anew, not left over.
    EXPECT_EQ(form_.DataState.fieldDelimiter, ',');
}

TEST_F(DataImportTest, ChoicesThatAreRefusedOrCorrected)
{
    EXPECT_EQ(ClassifyImportFile(u"list.txt"), ImportSourceKind::Refused);
    EXPECT_TRUE(Shown(18150));
    // The extension is matched without regard to case.
    EXPECT_EQ(ClassifyImportFile(u"pages.PDF"), ImportSourceKind::PdfPages);
    EXPECT_EQ(ClassifyImportFile(u"list.csv"), ImportSourceKind::DataFile);
    host_.shown.clear();
    // Zero is answered with a message and replaced by 10; a usable count such as 4 passes
    // unchanged.
    EXPECT_EQ(NoDataRecordCount(0), 10);
    EXPECT_TRUE(Shown(18070));
    EXPECT_EQ(NoDataRecordCount(4), 4);
    // The spare width and height are halved: (2550 - 2100) / 2 = 225 and (3300 - 3000) / 2 = 150.
    // Adding the page size gives 2325 and 3150. A picture of exactly the page size gives no crop.
    EXPECT_EQ(PdfPageCrop(2550, 3300, 2100, 3000), (CropRectangle{225, 150, 2325, 3150}));
    EXPECT_FALSE(PdfPageCrop(2100, 3000, 2100, 3000));
    // Three digits make one code: "\124" is '|', not a form feed and a '4'.
    EXPECT_EQ(ImportDelimiter(-1, u"\\124"), uint8_t{'|'});
    // A single digit is a decimal code as well, 9 being the tab. 300 does not fit in a byte and
    // gives no delimiter.
    EXPECT_EQ(ImportDelimiter(-1, u"\\9"), uint8_t{'\t'});
    EXPECT_EQ(ImportDelimiter(-1, u"\\300"), std::nullopt);
    EXPECT_EQ(ImportDelimiter(0, u""), uint8_t{'\t'});
}

TEST_F(DataImportTest, FailuresLeaveTheFormWithoutData)
{
    struct Row {
        const char* file;
        const char* text;  // null: no file
        bool lineData;
        uint32_t message;
    };
    // A first line of nothing but numbers is not taken as field names. The empty file is imported
    // as line data, which needs no title line, so its message is about the missing data itself.
    const Row rows[] = {
        {"gone.csv", nullptr, false, 61199},
        {"numbers.csv", "1,2\n3,4\n", false, 10102},
        {"empty.csv", "", true, 18034},
    };
    for (const Row& row : rows) {
        host_.shown.clear();
        if (row.text)
            Write(row.file, row.text);
        DataImportDefinition definition;
        definition.lineData = row.lineData;
        EXPECT_FALSE(ImportDataFile(form_, frame_, platform::Utf8ToUtf16(row.file), definition, true, {}))
            << row.file;
        EXPECT_TRUE(Shown(row.message)) << row.file;
        EXPECT_TRUE(form_.DataState.dataFileName.empty()) << row.file;
    }
}

// A second file whose names changed: the mapping renames the references,
// and the variables and field switches of the previous data stay.
TEST_F(DataImportTest, ChangedNamesAreMappedAndDefinitionsCarriedOver)
{
    Write("old.csv", "Name,City\nAnn,Oslo\n");
    ASSERT_TRUE(ImportDataFile(form_, frame_, u"old.csv", {}, true, {}));
    form_.DataState.fields.rows[0].flags |= 0x2;  // upper case
    // The variable refers to a field by name inside its text, which is what the mapping has to
    // rewrite. It is added behind all rows, system variables included, yet stands right after the
    // two fields once the next file is imported.
    dataTable variable;
    SetRowName(variable, "Greeting");
    variable.isVariable = 1;
    variable.flags = kRowConcatenated;
    SetRowText(variable.contents, sizeof variable.contents, "Dear $$Name.");
    form_.DataState.fields.rows.Add(variable);

    Write("new.csv", "FullName,Town\nAnn,Oslo\n");
    CStringArray offeredOld, offeredNew;
    const auto mapping = [&](const CStringArray& oldNames, const CStringArray& newNames) {
        offeredOld = oldNames;
        offeredNew = newNames;
        // Giving back the old names in their own order pairs them with the new ones by position:
        // Name with FullName, City with Town.
        return std::optional<CStringArray>(oldNames);
    };
    ImportRenamedFields renamed;
    ASSERT_TRUE(ImportDataFile(form_, frame_, u"new.csv", {}, false, mapping, &renamed));
    EXPECT_EQ(renamed.previous, (CStringArray{u"Name", u"City"})) << "given back for the job's other forms";
    EXPECT_EQ(renamed.current, (CStringArray{u"FullName", u"Town"}));
    EXPECT_EQ(offeredOld, (CStringArray{u"Name", u"City"}));
    EXPECT_EQ(offeredNew, (CStringArray{u"FullName", u"Town"}));
    EXPECT_EQ(FieldNames(), "FullName,Town,Greeting(v),");
    const dataTable& greeting = form_.DataState.fields.rows[2];
    EXPECT_EQ(RowText(greeting.contents, sizeof greeting.contents), "Dear $$FullName.");

    // Cancelling the mapping and answering No to 15309 still maps.
    Write("third.csv", "Person,Town\nAnn,Oslo\n");
    host_.answers.push_back(IDNO);
    ASSERT_TRUE(ImportDataFile(form_, frame_, u"third.csv", {}, false,
                               [](const CStringArray&, const CStringArray&) { return std::nullopt; }, &renamed));
    // Town is listed too, although its name is the same in both files.
    EXPECT_EQ(renamed.previous, (CStringArray{u"FullName", u"Town"}));
    EXPECT_TRUE(Shown(15309));
    // The row is fetched again because the import rebuilt the rows; sizeof uses just the type of
    // greeting and does not read through the older reference.
    EXPECT_EQ(RowText(form_.DataState.fields.rows[2].contents, sizeof greeting.contents), "Dear $$Person.");

    // Yes keeps the references: nothing is renamed, nothing given back.
    Write("fourth.csv", "Who,Town\nAnn,Oslo\n");
    host_.answers.push_back(IDYES);
    ASSERT_TRUE(ImportDataFile(form_, frame_, u"fourth.csv", {}, false,
                               [](const CStringArray&, const CStringArray&) { return std::nullopt; }, &renamed));
    // The lists still held the pairs of the import before, so finding them empty shows that the
    // import clears them.
    EXPECT_TRUE(renamed.previous.empty());
    EXPECT_TRUE(renamed.current.empty());
}

}  // namespace
