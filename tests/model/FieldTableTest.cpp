/*
 * Checks the table of data fields and variables, the values and names of the system variables, and
 * the scanner that finds $$Name. references in text. Tables are built with Row, and since lookups
 * answer with row indexes, the order of the Add calls is part of each expectation. System variable
 * values are formatted from a sources structure filled by the test, including its clock, so the
 * results do not depend on the day of the run. The last test covers the stamp that tells readers
 * of the rows when their copy is out of date.
 */
#include "model/DataFieldTable.h"
#include "model/FieldReferences.h"
#include "model/SystemVariables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/LocaleSwitches.h"
#include "platform/text/Utf.h"

namespace {

// Builds a row from its name, flags and two kind marks. With neither mark set the row is classed
// as a data area, as KindsOfRows shows. The name goes through SetRowName, so it is cut like any
// other row name.
dataTable Row(const std::string& name, uint32_t flags = 0, bool variable = false, bool field = false)
{
    dataTable row;
    SetRowName(row, name);
    row.flags = flags;
    row.isVariable = variable;
    row.isDataField = field;
    return row;
}

TEST(FieldTableTest, LookupsByNameAndReference)
{
    DataFieldTable table;
    table.rows.Add(Row("City", 0, false, true));
    table.rows.Add(Row("First.Name", 0, false, true));
    // A second row with the same name: lookups must keep answering with the first, index 0.
    table.rows.Add(Row("City", 0, false, true));
    EXPECT_EQ(table.FindDataFieldIndexA("City"), 0);
    EXPECT_EQ(table.FindDataFieldIndexA("$$City."), 0);
    // The reference form needs both dollar signs and the closing dot. With either part incomplete
    // the text is not taken as City, and the lookup also minds case.
    EXPECT_EQ(table.FindDataFieldIndexA("$City."), -1);
    EXPECT_EQ(table.FindDataFieldIndexA("$$City"), -1);
    EXPECT_EQ(table.FindDataFieldIndexA("city"), -1);
    EXPECT_EQ(table.FindDataFieldIndexA(""), -1);
    // Row names hold at most 127 characters, so the longest reference takes 2 + 127 + 1 = 130. A
    // text of 131 cannot match a row.
    EXPECT_EQ(table.FindDataFieldIndexA(std::string(131, 'a')), -1);
    std::string stored;
    // The search ignores case but hands back the spelling stored in the row, not the one asked
    // for.
    EXPECT_EQ(table.FindDataFieldIndexNoCase("city", &stored), 0);
    EXPECT_EQ(stored, "City");
    dataTable name = Row(std::string(200, 'x'));
    EXPECT_EQ(RowName(name).size(), 127u);
}

// Wide names are narrowed in place up to a length and by conversion past it:
// both find what the narrow lookup finds.
TEST(FieldTableTest, WideLookupsFindWhatNarrowOnesFind)
{
    DataFieldTable table;
    // 64 and 65 are neighbouring lengths, and 100 is well past them. The reference forms below add
    // three characters, giving 67 and 68, so the name's length and the whole text's length are
    // tried apart.
    const std::string at64(64, 'b');
    const std::string at65(65, 'c');
    const std::string at100(100, 'd');
    for (const std::string& name : {std::string("City"), at64, at65, at100})
        table.rows.Add(Row(name, 0, false, true));
    // The narrow lookup supplies the expected value, so misses such as "city" and the empty name
    // have to agree as well.
    for (const std::string& name : {std::string("City"), std::string("$$City."), at64, at65, at100,
                                    "$$" + at64 + ".", "$$" + at65 + ".", std::string("city"), std::string()})
        EXPECT_EQ(table.FindDataFieldIndex(platform::Utf8ToUtf16(name)), table.FindDataFieldIndexA(name)) << name;
    // Fixed indexes are checked too, since two lookups that both failed would also agree with each
    // other.
    EXPECT_EQ(table.FindDataFieldIndex(u"City"), 0);
    EXPECT_EQ(table.FindDataFieldIndex(platform::Utf8ToUtf16(at65)), 2);
    // The last character lies outside ASCII and takes two bytes in UTF-8. It has to make the
    // lookup miss.
    EXPECT_EQ(table.FindDataFieldIndex(u"Cit\u00FF"), -1);
}

TEST(FieldTableTest, SystemVariablesAreAddedOnce)
{
    DataFieldTable table;
    table.rows.Add(Row("City", 0, false, true));
    table.AddSystemVariables(true);
    // One row for City, one for each system variable, and two for the built-in counts DTCOUNT and
    // PGCOUNT.
    EXPECT_EQ(table.Count(), 1 + kSystemVariableCount + 2);
    EXPECT_TRUE(table.HasSystemVariableRows());
    table.AddSystemVariables(true);
    EXPECT_EQ(table.Count(), 1 + kSystemVariableCount + 2);
    // With the mark cleared and two rows gone, the next call has to work out from the rows
    // themselves what is absent. It must bring back one count and one system variable without
    // doubling the others.
    table.systemVariablesPresent = false;
    table.rows.RemoveAt(table.FindDataFieldIndexA("PGCOUNT"));
    // The index is looked up only now, because the removal before it may have shifted the rows.
    table.rows.RemoveAt(table.FindDataFieldIndexA("D_YY"));
    table.AddSystemVariables(false);
    EXPECT_EQ(table.Count(), 1 + kSystemVariableCount + 2);
    EXPECT_EQ(table.rows[table.FindDataFieldIndexA("DTCOUNT")].flags, kRowSystemVariable | kRowBuiltInCount);
}

TEST(FieldTableTest, EverySystemVariableIsFound)
{
    int position = 0;
    std::string name;
    int kind = 0;
    int count = 0;
    // The walk keeps its place in position and fills name and kind. The running count doubles as
    // the expected index, so FindSystemVariableA must number the variables in the order of the
    // walk.
    while (NextSystemVariable(&position, &name, &kind)) {
        int found = -1;
        EXPECT_EQ(FindSystemVariableA(name, &found), count) << name;
        EXPECT_EQ(found, kind) << name;
        ++count;
    }
    EXPECT_EQ(count, kSystemVariableCount);
    EXPECT_GE(FindSystemVariableA("VORUVOD"), 0);
    EXPECT_GE(FindSystemVariableA("VORUVODSELECT"), 0);
    // The lookup minds case: the variable is D_YYYY.
    EXPECT_EQ(FindSystemVariableA("d_yyyy"), -1);
    EXPECT_EQ(FindBuiltInCountName("PGCOUNT"), 1);
    EXPECT_EQ(FindBuiltInCountName("EntireRecord"), -1);
    EXPECT_EQ(GetSystemVariableDescription("T_TZN").value_or(u""), u"Time zone");
}

TEST(FieldTableTest, KindsOfRows)
{
    struct KindCase {
        dataTable row;
        bool lineData;
        int kind;
        const char16_t* name;
    };
    // A system variable is classed as a data field and only its name tells the two apart. The same
    // data field row turns into a database field when line data is in use. Among text form
    // variables, kRowFieldBased makes the difference between Text Variable and Incrementing Text
    // Variable.
    const KindCase cases[] = {
        {Row("a", kRowSystemVariable, true), false, FieldKindDataField, u"System variable"},
        {Row("a", 0, false, true), false, FieldKindDataField, u"Data Field(s)"},
        {Row("a", 0, false, true), true, FieldKindDataBaseField, u"DataBase Field"},
        {Row("a", kRowTextForm | kRowFieldBased, true), false, FieldKindTextVariable, u"Text Variable"},
        {Row("a", kRowTextForm, true), false, FieldKindIncrementingText, u"Incrementing Text Variable"},
        {Row("a", 0, true), false, FieldKindIncrementing, u"Incrementing Variable"},
        {Row("a", kRowCalculation, true), false, FieldKindCalculation, u"Calculation Variable"},
        {Row("a"), false, FieldKindDataArea, u"Data Area"},
    };
    for (const KindCase& c : cases) {
        CString kindName;
        CString description;
        EXPECT_EQ(ClassifyFieldDefinition(c.row, c.lineData, kindName, &description), c.kind);
        EXPECT_EQ(kindName, c.name);
    }
    EXPECT_TRUE(IsValidFieldName(u"Ab 1-_", false));
    // The second argument decides about the dot alone: a letter outside ASCII is refused even when
    // dots are allowed.
    EXPECT_FALSE(IsValidFieldName(u"a.b", false));
    EXPECT_TRUE(IsValidFieldName(u"a.b", true));
    EXPECT_FALSE(IsValidFieldName(u"\u00e9", true));
    EXPECT_EQ(RowRemovalMode(WithRowRemovalMode(0, 4)), 4);
    // The mode sits above bit 24: 4 << 25 is 0x08000000. The line before reads the same mode back.
    EXPECT_EQ(WithRowRemovalMode(0, 4), 0x08000000u);
}

TEST(FieldTableTest, SystemVariableValues)
{
    // The number characters are not part of the sources, so they are set first; 70.866 below
    // depends on the decimal point.
    SetNumberCharacters(u'.', u',');
    SystemVariableJob job;
    // Margins are held in thousandths: 70866 shows as 70.866, and 75000 as 75 with the trailing
    // zeros dropped.
    job.marginLeft = 70866;
    job.marginRight = 75000;
    job.templateNumber = 7;
    RunDate date{2024, 2, 29, 0, 30, 0};
    SystemVariableSources s;
    s.job = &job;
    s.jobMode = true;
    s.runDate = &date;
    s.currentRecord = 0;
    // The clock answers 13:05 on 29 February 2024, with tm_year 124 for 2024 and tm_mon 1 for
    // February. The run date has the same day but 0:30, so the expected hour 1 and "p.m." can only
    // come from the clock.
    s.clock = [] {
        std::tm tm{};
        tm.tm_year = 124;
        tm.tm_mon = 1;
        tm.tm_mday = 29;
        tm.tm_hour = 13;
        tm.tm_min = 5;
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    };
    // Captures by reference, so each later change to s or job shows in the next call.
    auto value = [&](const char* name) { return platform::Utf16ToUtf8(FormatSystemVariableValue(name, s, false)); };
    // Records are counted from 0 in the sources and from 1 in the text: record 0 shows as 1.
    EXPECT_EQ(value("DTCOUNT"), "1");
    EXPECT_EQ(value("PGCOUNT"), "1");
    EXPECT_EQ(value("MARGINL"), "70.866");
    EXPECT_EQ(value("MARGINR"), "75");
    EXPECT_EQ(value("D_YYYY"), "2024");
    EXPECT_EQ(value("D_MO"), "02");
    EXPECT_EQ(value("D_MOL"), "February");
    EXPECT_EQ(value("D_DWS"), "Thu");
    // 31 days of January plus 29 of February make 60.
    EXPECT_EQ(value("D_DOY"), "60");
    EXPECT_EQ(value("T_HH2"), "1");
    EXPECT_EQ(value("T_AMPM"), "p.m.");
    EXPECT_EQ(value("PDFLIB"), "16.12");
    EXPECT_EQ(value("PDFDEVICE"), "true");
    EXPECT_EQ(value("NOSUCH"), "?");
    EXPECT_EQ(value("PRODUCT"), "Torvanis 2.0 #000015");
    // The template type sets the number of digits: 7 shows as 07 for type 7 and as 007 for type 1.
    // The number 1000 does not fit three digits and gives an empty text.
    s.templateType = 7;
    EXPECT_EQ(value("TEMPLATENUMBER"), "07");
    s.templateType = 1;
    EXPECT_EQ(value("TEMPLATENUMBER"), "007");
    job.templateNumber = 1000;
    EXPECT_EQ(value("TEMPLATENUMBER"), "");
    // Leaving job mode is enough to hide the job's values, although s.job still points to it.
    s.jobMode = false;
    EXPECT_EQ(value("MARGINL"), "0");
    EXPECT_EQ(value("CREATEDBY"), "?");
    // 3725 seconds are 3600 + 2 * 60 + 5. The hour is padded with a space, the minutes and seconds
    // with zeros.
    EXPECT_EQ(platform::Utf16ToUtf8(FormatSecondsAsTime(3725)), " 1:02:05");
}

TEST(FieldTableTest, SourcesAssignedOverOthersShowEveryVariableAsTheirs)
{
    SystemVariableJob job;
    job.createdBy = u"Ann";
    job.marginLeft = 1000;
    RunDate date{2023, 11, 5, 8, 9, 10};
    // The fields get telling values, so one left out of the assignment can show up as a different
    // text for the variable that uses it.
    SystemVariableSources from;
    from.formPath = u"/forms/Card.dtd";
    from.voruVodSelection = u"VOD";
    from.templateName = u"Cards";
    from.templateNumber = 12;
    from.templateType = 1;
    from.metricUnits = true;
    // The sources hold the addresses of job and date, so both locals must live for as long as
    // either structure is formatted.
    from.job = &job;
    from.jobMode = true;
    from.automate = true;
    from.hideCutMark = true;
    from.outputRunActive = true;
    from.pdfLibraryVersion = u"9.9";
    from.dataFileName = u"/data/Cards.csv";
    from.pdfFileName = u"Out.pdf";
    from.projectName = u"Project";
    from.userFolder = u"/user/";
    from.currentRecord = 41;
    from.recordPageIndex = 2;
    from.dataRepeatIndex = 3;
    from.lpCount = 4;
    from.lpIndex = 5;
    from.ppCount = 6;
    from.sheetCount = 7;
    from.pdfPageCount = 8;
    from.pageFlags = 3;
    from.pageWidth = 100000;
    from.pageHeight = 200000;
    from.sheetWidth = 300000;
    from.sheetHeight = 400000;
    from.runDate = &date;
    // A fixed time makes both sides format the same moment; a running clock could tick between the
    // two calls.
    from.clock = [] { return std::time_t{1700000000}; };

    // An up's sources hold the last record's: some texts the same, others not.
    SystemVariableSources to;
    // One text already equals the source's while the folder and record differ, so both an
    // unchanged and a changed field are assigned over.
    to.formPath = from.formPath;
    to.userFolder = u"/elsewhere/";
    to.currentRecord = 40;
    AssignSystemVariableSources(to, from);
    int position = 0;
    std::string name;
    int kind = 0;
    while (NextSystemVariable(&position, &name, &kind))
        if (!name.empty())
            EXPECT_EQ(FormatSystemVariableValue(name, to, false), FormatSystemVariableValue(name, from, false))
                << name;
    // The walk above does not list the two built-in counts, so they are compared by name.
    for (const char* count : {"DTCOUNT", "PGCOUNT"})
        EXPECT_EQ(FormatSystemVariableValue(count, to, false), FormatSystemVariableValue(count, from, false)) << count;

    // A clock given back to the system's.
    AssignSystemVariableSources(to, SystemVariableSources{});
    // Assigning default sources must empty the clock function, not leave the fixed one behind.
    EXPECT_FALSE(to.clock);
    EXPECT_TRUE(to.formPath.empty());
}

// One text and what the scan should report for it. Start and end are offsets in the text, end
// being that of the closing dot, and -1 stands for a part that was not there.
struct ScanCase {
    const char16_t* text;
    bool found;
    const char16_t* name;
    int subscript;
    int start;
    int end;
};

TEST(FieldReferencesTest, ScannerCases)
{
    DataFieldTable table;
    table.rows.Add(Row("First.Name", 0, false, true));
    table.rows.Add(Row("A", 0, false, true));
    table.rows.Add(Row("N", 0, false, true));
    table.rows.Add(Row("V", 0, true));
    // In "x $$A. y" the dollars begin at 2 and the dot is at 5. Of three dollars the last two
    // count, so "$$$A." starts at 1. A dot may belong to the name, as in First.Name, which ends at
    // 12. A failed scan can still report a place: "$$Nope." gives 0 to 6, and "$$A" without its
    // dot gives start 0 and end -1.
    const ScanCase cases[] = {
        {u"", false, u"", -1, -1, -1},
        {u"$A.", false, u"", -1, -1, -1},
        {u"x $$A. y", true, u"A", -1, 2, 5},
        {u"$$$A.", true, u"A", -1, 1, 4},
        {u"$$First.Name.", true, u"First.Name", -1, 0, 12},
        {u"$$A[12].", true, u"A", 12, 0, 7},
        {u"$$A[x].", false, u"", -1, 0, 6},
        {u"$$Nope.", false, u"", -1, 0, 6},
        {u"$$Nope. $$A.", true, u"Nope", -1, 0, 6},
        {u"$$A", false, u"", -1, 0, -1},
    };
    for (const ScanCase& c : cases) {
        const FieldReferenceScan scan = FindNextFieldReference(table, c.text);
        const std::string where = platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(scan.found, c.found) << where;
        // A scan that finds nothing has to leave the name empty as well.
        EXPECT_EQ(scan.name, c.found ? CString(c.name) : CString()) << where;
        EXPECT_EQ(scan.subscript, c.subscript) << where;
        EXPECT_EQ(scan.start, c.start) << where;
        EXPECT_EQ(scan.end, c.end) << where;
    }
    const FieldReferenceScan bracket = FindNextFieldReference(table, u"$$A[x.");
    EXPECT_EQ(bracket.name, u"");
}

TEST(FieldReferencesTest, NestedReferences)
{
    DataFieldTable table;
    table.rows.Add(Row("Item3", 0, false, true));
    table.rows.Add(Row("N", 0, false, true));
    table.rows.Add(Row("V", 0, true));
    const FieldValueByName values = [](std::u16string_view name) { return name == u"N" ? CString(u"3") : CString(); };
    FieldReferenceNesting nesting;
    // The inner $$N. is replaced by its value 3, which turns the text into $$Item3. and so names
    // the first row. The first of the two dots closes the inner reference, the second the outer
    // one.
    const FieldReferenceScan scan = FindNextFieldReference(table, u"$$Item$$N..", &nesting, values);
    EXPECT_TRUE(scan.found);
    EXPECT_EQ(scan.name, u"Item3");
    EXPECT_TRUE(nesting.found);

    FieldReferenceNesting names;
    // In name mode no values are passed. The inner reference to the variable V stays in the name,
    // written as $$VARV., and the row is looked up under that text; nesting.name reports V itself.
    names.nameMode = true;
    table.rows.Add(Row("Item$$VARV.x", 0, false, true));
    const FieldReferenceScan named = FindNextFieldReference(table, u"$$Item$$V.x. ", &names);
    EXPECT_EQ(named.name, u"Item$$VARV.x");
    EXPECT_EQ(names.name, u"V");
    EXPECT_TRUE(names.found);

    CString name;
    EXPECT_TRUE(ParseFieldReference(u"[*Zip Code*]", name));
    EXPECT_EQ(name, u"Zip Code");
    // The result is false for text without the [* *] marks, but name still receives the text as it
    // stands.
    EXPECT_FALSE(ParseFieldReference(u"plain", name));
    EXPECT_EQ(name, u"plain");
    // The length covers the dollars and the dot. A reference with no name between them has no
    // length and gives -1.
    EXPECT_EQ(FieldReferenceLength(u"$$A."), 4);
    EXPECT_EQ(FieldReferenceLength(u"$$."), -1);
}

}  // namespace

// A reader that keeps a copy of the rows trusts it while the stamp stands:
// reading leaves it, every way to write a row moves it, and a copy of the
// table never shares the stamp of the table it copies.
TEST(FieldTableTest, EveryWriteMovesTheRowsStamp)
{
    DataFieldTable table;
    table.rows.Add(Row("A"));
    table.rows.Add(Row("B"));
    const FieldRows::Stamp before = table.rows.CurrentStamp();
    // Reading goes through a const reference, because the non-const operator[] and begin hand out
    // writable rows and count among the writes below.
    const FieldRows& shown = table.rows;
    EXPECT_EQ(shown[1].current, 0);
    for (const dataTable& row : shown)
        EXPECT_EQ(row.flags, 0u);
    EXPECT_EQ(table.FindDataFieldIndexA("B"), 1);
    EXPECT_EQ(table.rows.CurrentStamp(), before);

    // The entries run in this order on one table. It starts with two rows, Add makes the third
    // that RemoveAt(2) takes away, Edit still needs row 0, and the assignment that empties the
    // table comes last.
    const std::vector<std::pair<const char*, std::function<void(FieldRows&)>>> writes{
        {"operator[]", [](FieldRows& rows) { rows[0].current = 5; }},
        {"ElementAt", [](FieldRows& rows) { rows.ElementAt(1).flags = kRowCalculation; }},
        {"GetData", [](FieldRows& rows) { rows.GetData()->current = 6; }},
        {"range for", [](FieldRows& rows) { for (dataTable& row : rows) row.current = 7; }},
        {"SetAt", [](FieldRows& rows) { rows.SetAt(0, Row("C")); }},
        {"Add", [](FieldRows& rows) { rows.Add(Row("D")); }},
        {"RemoveAt", [](FieldRows& rows) { rows.RemoveAt(2); }},
        {"Edit", [](FieldRows& rows) { rows.Edit()[0].current = 8; }},
        {"assigned", [](FieldRows& rows) { rows = OCArray<dataTable>{}; }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        const FieldRows::Stamp stamp = table.rows.CurrentStamp();
        write(table.rows);
        EXPECT_NE(table.rows.CurrentStamp(), stamp);
    }
    const DataFieldTable copy = table;
    EXPECT_NE(copy.rows.CurrentStamp(), table.rows.CurrentStamp());
}
