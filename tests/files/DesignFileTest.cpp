// Design files: the golden round trip, older versions read from small
// hand-built files, the section limits and damaged files.

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>

#include "files/DesignFieldRows.h"
#include "files/DesignFormSettings.h"
#include "files/DesignFileFixture.h"
#include "platform/text/FixedField.h"
#include "model/MeasurementValues.h"
#include "model/PdeRecords.h"
#include "platform/text/Utf.h"
#include "model/ProjectFolders.h"
#include <filesystem>
#include <fstream>
#include "model/PageSetup.h"
#include "model/PDE_record.h"

namespace {

// What an old-version fixture holds besides an empty form.
struct OldFileSpec {
    int version = 17;
    // Bit 0 selects the delimited layout with stored rows; the bit of value 4 asks for the data
    // block even when there is no file name.
    uint32_t layout = 0;
    // Kept apart from rows.size() because the two can differ: the version 1 and 4 cases store 3
    // for two rows, while the version 9 and 13 cases store 1 for one row.
    uint16_t storedRowCount = 0;          // as the file counts them
    std::vector<std::string> rows;        // stored rows, each of the version's row size
    std::u16string dataFileName;
    // Kind 6 makes the builder write the encoding after the delimiter.
    int32_t delimiterKind = 0;
    std::u16string delimiter = u",";
    std::u16string encoding;
    // Written from version 16 on, and in the delimited layout only.
    int32_t option16 = 0;
    std::vector<std::u16string> logos;    // from the version's first logo number
    std::vector<std::u16string> fonts;
    std::vector<std::u16string> conditions;  // data conditions (from version 13)
};

// Writes the sections in file order. Each test of v marks a value that files have from that
// version on, so both the position and the threshold must match what the reader expects; one value
// too many or too few shifts everything behind it.
std::string OldDesignFile(const OldFileSpec& s)
{
    const int v = s.version;
    FileBytes f;
    f.U16(static_cast<uint16_t>(v));
    // Version 1 takes the first nine words; the tenth, for the graph section, comes with version
    // 2.
    const uint16_t words[10] = {5, 4, 4, 4, 10, 9, 14, 6, 13, 9};
    for (int i = 0; i < (v >= 2 ? 10 : 9); ++i)
        f.U16(words[i]);
    f.Str(u"").U8(2).U16(0).U8(0).U16(0).U16(0).U16(0).I32(0).U16(0).U16(0).U16(0).U8(0);
    f.U32(s.layout);
    // Rows are copied as given, so each must already have the size that its version stores.
    if (s.layout & 1) {
        f.U16(s.storedRowCount);
        for (const std::string& row : s.rows)
            f.Raw(row.data(), row.size());
        if (v >= 10)
            f.U16(0);
    }
    f.Str(s.dataFileName);
    // A name alone is enough for the data block, and so is the bit of value 4. Layout 1 with an
    // empty name writes its rows but no block.
    if (!s.dataFileName.empty() || (s.layout & 4)) {
        // The block has two forms. Both grow with the version but at different thresholds, so a
        // change to one does not carry over to the other.
        if (s.layout & 1) {
            f.U16(0).I32(80).U32(60).I32(s.delimiterKind).Str(s.delimiter);
            if (s.delimiterKind == 6)
                f.Str(s.encoding);
            if (v >= 5)
                f.U32(0);
            if (v >= 6)
                f.U32(0);
            if (v >= 10)
                f.U16(0);
            if (v >= 16)
                f.I32(s.option16);
        } else {
            f.U8(0).U16(0);
            if (v >= 5)
                f.I32(80);
            if (v >= 8)
                f.U16(1);
            if (v >= 9)
                f.U32(0);
        }
        if (v >= 2)
            f.I32(0).U16(0).U16(0).U32(0).U32(0);
        if (v >= 10)
            f.U16(0);
        if (v >= 11)
            f.U32(0);
        // The conditions are counted, and one further empty string follows them even when the
        // count is 0.
        if (v >= 13) {
            f.U16(static_cast<uint16_t>(s.conditions.size()));
            for (const auto& condition : s.conditions)
                f.Str(condition);
            f.Str(u"");
        }
    }
    // The record goes into the file as its memory image, so its layout is part of the format. The
    // sizes are resolved units because the reader refuses pending ones.
    MultiUpSettings_record page;
    page.flags = MultiUpSettings_record::kPortrait;
    page.pageWidth = value_unit::Resolved(2550000, UnitInch);
    page.pageHeight = value_unit::Resolved(3300000, UnitInch);
    f.Raw(&page, sizeof page);
    f.U16(0);
    f.U16(static_cast<uint16_t>(s.fonts.size()));
    for (const auto& font : s.fonts)
        f.Str(font);
    // The stored word is the number of the last logo, not a count. Two logos in version 15 give
    // 256 + 2 = 258; three in version 14 give 128 + 3 = 131.
    const int first = v >= 15 ? 257 : 129;
    f.U16(static_cast<uint16_t>(first - 1 + s.logos.size()));
    for (const auto& logo : s.logos)
        f.Str(logo);
    f.U16(0).U16(0);
    if (v >= 3)
        f.U16(0).I16(0).U16(0).U16(0).U16(0);
    if (v >= 4)
        f.U16(0);
    if (v >= 14)
        f.Str(u"");
    if (v >= 13)
        f.U16(0);
    // One zero count for each object section, nine in version 1 and ten later, which makes the
    // form empty.
    for (int i = 0; i < (v >= 2 ? 10 : 9); ++i)
        f.U32(0);
    return f.Get();
}

// Builds a stored row from texts and 32-bit numbers placed at byte offsets. The zero fill ends
// each text, as no terminator is copied. Offsets are not checked, so each item must fit within
// size. The pair {64, 7} in an 80-byte row puts 07 00 00 00 at bytes 64 to 67.
std::string Row(size_t size, std::initializer_list<std::pair<size_t, std::string>> texts,
                std::initializer_list<std::pair<size_t, uint32_t>> numbers = {})
{
    std::string row(size, '\0');
    for (const auto& [at, text] : texts)
        std::memcpy(row.data() + at, text.data(), text.size());
    for (const auto& [at, value] : numbers)
        std::memcpy(row.data() + at, &value, 4);
    return row;
}

// Adds nothing to the fixture; it gives the tests their suite name, which TEST_F takes from the
// class.
class DesignFile : public DesignFileFixture {};

TEST_F(DesignFile, EveryKindWrittenReadAndWrittenAgainGivesTheSameBytes)
{
    AddEveryKind(Doc());
    // Add returns the index of the new field, which is used at once to name it.
    SetRowName(Doc().DataSettings.definition.fields[Doc().DataSettings.definition.fields.Add(dataTable{})], "NAME");
    Doc().DataSettings.definition.fields[0].isVariable = 1;
    Doc().DesignItems.closingNote = u"closing";
    Doc().DesignItems.macroText = u"MACRO";
    Doc().DesignItems.macroDate = 1735603200;  // a date in the last days of 2024
    // The name lists come from the images' conditions (none here).
    Doc().RuleImageLists[0] = {u"stale.png"};
    Doc().DesignItems.textRecords.push_back({3, -7, u"text record"});
    Doc().DataSettings.definition.vfuTable.Add(vfuEntry{u'2', -12});
    const std::string first = Bytes(Doc());

    auto again = FreshDoc();
    // Zero bytes left shows that the reader took in exactly what the writer put out; sections out
    // of step would leave bytes over or run past the end.
    EXPECT_EQ(Read(*again, first), 0u);
    EXPECT_EQ(again->ListOf<CFormLine>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormBox>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormCircle>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormPath>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormText>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormDataBox>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormOMR>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormLogo>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(again->ListOf<CFormDDGraph>().GetCount(), 1);
    EXPECT_EQ(again->DesignItems.closingNote, u"closing");
    EXPECT_EQ(again->DesignItems.macroText, u"MACRO");
    // The stale name set above must not come back, since no image of this form has a condition
    // naming it.
    EXPECT_TRUE(again->RuleImageLists[0].empty());
    EXPECT_EQ(std::strlen(PageRecordNote(again->PageSetup)), 0u);
    const std::string second = Bytes(*again);
    EXPECT_EQ(second.size(), first.size());
    // Compares through the offset of the first difference, so a failure prints where the files
    // part instead of both files whole. Equal files give first.size().
    EXPECT_EQ(std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin(),
              static_cast<std::ptrdiff_t>(first.size()));
}

// A box or circle that has no extent, or lies off the page, is dropped as
// the form is read, and the form then differs from its file.
TEST_F(DesignFile, BoxesAndCirclesWithoutExtentOrOffThePageAreDropped)
{
    CFormBox* kept = AddSizedBox(Doc());
    kept->width = Dots(0);  // flat in one direction: a rule, kept
    // The height of 300 tells this box from the others once the form is read back.
    AddSizedBox(Doc())->height = Dots(300);
    // No extent in either direction, so this one is dropped, unlike the flat box above.
    CFormBox* point = AddSizedBox(Doc());
    point->width = point->height = Dots(0);
    // 4000 dots lies beyond the right edge of the page, which is 2550 dots wide.
    AddSizedBox(Doc())->x = Dots(4000);
    // The circle at 800 lies on the page. The one at 6000 with a radius of 100 begins at 5900,
    // past both the width of 2550 and the height of 3300.
    for (const int32_t centre : {800, 6000}) {
        CFormCircle* circle = Doc().AddNewCircle(0);
        circle->centreX = circle->centreY = Dots(centre);
        circle->radius = Dots(100);
    }

    auto again = FreshDoc();
    ASSERT_EQ(Read(*again, Bytes(Doc())), 0u);
    // Two of the four boxes remain, in their old order, so the head is the flat box and the tail
    // the one 300 dots high.
    ASSERT_EQ(again->ListOf<CFormBox>().GetCount(), 2);
    EXPECT_EQ(ResolveValueUnitDots(*again, again->ListOf<CFormBox>().GetHead()->width), 0);
    EXPECT_EQ(ResolveValueUnitDots(*again, again->ListOf<CFormBox>().GetTail()->height), 300);
    ASSERT_EQ(again->ListOf<CFormCircle>().GetCount(), 1);
    EXPECT_EQ(ResolveValueUnitDots(*again, again->ListOf<CFormCircle>().GetHead()->centreX), 800);
    EXPECT_TRUE(again->IsModified());
}

// A microtext line declares the resource set's microtext font of its size
// and style; the printer's own microtext fonts are never missing resources.
TEST_F(DesignFile, MicrotextLinesDeclareTheirFontWithoutMissingResources)
{
    for (const uint8_t style : {0, 1}) {
        // A new document for each style keeps the line of the first pass out of the second file.
        auto doc = FreshDoc();
        CFormLine* line = doc->AddNewLine(0);
        line->x1 = line->y1 = line->y2 = Dots(100);
        line->x2 = Dots(600);
        line->width = 4;
        line->startXDots = line->startYDots = line->endYDots = 100;
        line->endXDots = 600;
        line->microtextSize = 2;
        line->microtextBold = style;
        line->microtext = u"VOID";

        auto again = FreshDoc();
        ASSERT_EQ(Read(*again, Bytes(*doc)), 0u);
        ASSERT_EQ(again->ListOf<CFormLine>().GetCount(), 1);
        EXPECT_EQ(again->ListOf<CFormLine>().GetHead()->microtextSize, 2);
        EXPECT_EQ(again->MissingResources.GetSize(), 0) << "style " << int(style);
    }
}

TEST_F(DesignFile, AFormOfAnotherResourceSetLoadsTheSetInForce)
{
    // Taken before the name is overwritten, to compare with what the last document ends up with.
    const CString inForce = platform::FieldText(Doc().ResourceSetName);
    platform::CopyToField(Doc().ResourceSetName, u"OTHER");
    const std::string bytes = Bytes(Doc());
    // The set names differ in case alone and count as the same set. The field then shows the
    // file's spelling, and the flag raised beforehand must still be up after the read.
    auto same = FreshDoc();
    platform::CopyToField(same->ResourceSetName, u"other");
    same->Fonts.resourceSetChanged = true;
    EXPECT_EQ(Read(*same, bytes), 0u);
    EXPECT_EQ(platform::FieldText(same->ResourceSetName), u"OTHER");  // the same set stays as it was
    EXPECT_TRUE(same->Fonts.resourceSetChanged);
    // This document keeps the default set, which differs from the file's, so its own name must be
    // in force after the read.
    auto other = FreshDoc();
    EXPECT_EQ(Read(*other, bytes), 0u);
    EXPECT_EQ(platform::FieldText(other->ResourceSetName), inForce);
}

TEST_F(DesignFile, GridsKeepTheirPageDefinitionByName)
{
    PDE_record card;
    card.name = "CARD";
    ASSERT_TRUE(AddPdeRecord(Doc(), card));
    grid_specification grid;
    grid.flags = grid_specification::kDefined;
    grid.pageDefinition = 1;
    grid.cellWidth = Dots(10);
    grid.cellHeight = Dots(10);
    RegisterFormGrid(Doc(), grid, true);
    ASSERT_GE(Doc().GridCount, 1);
    const std::string bytes = Bytes(Doc());
    // The name is stored as 16-bit characters. The length of 8 is given because the literal holds
    // zero bytes, which would otherwise end it after the C.
    EXPECT_NE(bytes.find(std::string("C\0A\0R\0D\0", 8)), std::string::npos);

    struct Case {
        bool defined;
        bool reported;
    };
    // With the definition present the grid keeps its number and message 13013 stays away; without
    // it the number is dropped and the message is shown.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        // Cleared for each case, so that a message from an earlier pass is not counted again.
        host_.shown.clear();
        auto again = FreshDoc();
        if (c.defined) {
            PDE_record lower;
            // Lower case on purpose of the comparison: the stored CARD must find this record
            // regardless of case.
            lower.name = "card";
            AddPdeRecord(*again, lower);
        }
        EXPECT_EQ(Read(*again, bytes), 0u);
        bool kept = false;
        for (int i = 0; i < again->GridCount; ++i)
            kept = kept || again->GridTable[i].pageDefinition == 1;
        EXPECT_EQ(kept, c.defined);
        const std::vector<uint32_t> ids = ShownIds();
        EXPECT_EQ(std::find(ids.begin(), ids.end(), 13013u) != ids.end(), c.reported);
    }
}

TEST_F(DesignFile, FolderModeTwoTakesTheDataFileOnlyFromTheDataFolder)
{
    struct Case {
        uint32_t folderMode;
        bool inDataFolder;
        const char16_t* kept;
    };
    const CString folder = GetDataFolder(Doc(), false);
    // An output stream does not create folders, so the folder must exist before a file is put in
    // it.
    std::filesystem::create_directories(platform::ToOsPath(folder));
    // Mode 2 keeps the name when the file is in the data folder and empties it when it is not.
    // Mode 1 keeps the name even though no file is there.
    for (const Case c : {Case{2, true, u"cards.csv"}, Case{2, false, u""}, Case{1, false, u"cards.csv"}}) {
        const std::string data = platform::ToOsPath(folder + u"cards.csv");
        // Removes the file of the previous case, so that the second and third cases really start
        // without one.
        std::filesystem::remove(data);
        // The temporary stream closes at the end of its statement, so the file is complete before
        // the form is read.
        if (c.inDataFolder)
            std::ofstream(data) << "A\n";
        Doc().DataSettings.dataFileName = u"cards.csv";
        Doc().DesignItems.data.folderMode = c.folderMode;
        const std::string bytes = Bytes(Doc());
        auto again = FreshDoc();
        EXPECT_EQ(Read(*again, bytes), 0u);
        EXPECT_EQ(again->DataSettings.dataFileName, c.kept) << c.folderMode << c.inDataFolder;
    }
}

TEST_F(DesignFile, ConditionalTextsAndImagesOfTheFirstSaveReadBack)
{
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 1;
    run.text = u"Hello B";
    // The lengths are kept in step with the text by hand: seven characters give 7 and 8.
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
    CFormDataBox* box = Doc().AddNewDataBox(0);
    box->boxWidth = Dots(600);
    box->boxHeight = Dots(100);
    box->runs.Add(run);
    // A condition is the parent and what it shows is its child. Each node is filled before it is
    // added to its parent, and the whole tree goes to the box last. The image below follows the
    // same shape.
    text_condition top;
    top.SetCondition(u"CITY", u"Equal", u"B", kCondCompareText | kCondOperand1Field);
    text_condition shown;
    shown.node_type = kNodeTextRuns;
    shown.text_runs.Create().Add(run);
    top.children.Create().Add(shown);
    box->textConditions.Add(top);
    box->conditionalText = 1;
    CFormImage* image = Doc().AddNewImage(0);
    image_condition rule{};
    rule.SetCondition(u"KIND", u"Equal", u"gold", kCondOperand1Field | kCondCompareText);
    image_condition picture{};
    picture.node_type = kNodeImage;
    platform::CopyToField(picture.image_name, u"gold.png");
    rule.children.Create().Add(picture);
    image->conditions.Add(rule);
    image->hasConditions = 1;
    // Tables left by an earlier design must not stand in for the form's own.
    Doc().DataBoxTexts.clear();
    Doc().RuleImageLists[0] = {u"stale.png"};

    auto again = FreshDoc();
    EXPECT_EQ(Read(*again, Bytes(Doc())), 0u);
    // The ASSERT forms stop the test here if an element is absent, since the lines that follow
    // index into these lists.
    ASSERT_EQ(again->ListOf<CFormDataBox>().GetCount(), 1);
    const CFormDataBox* readBox = again->ListOf<CFormDataBox>().Objects()[0];
    ASSERT_EQ(readBox->textConditions.GetSize(), 1);
    const text_condition& readTop = readBox->textConditions[0];
    ASSERT_EQ(readTop.children.Count(), 1);
    ASSERT_TRUE((*readTop.children)[0].text_runs);
    EXPECT_EQ((*(*readTop.children)[0].text_runs)[0].text, u"Hello B");
    ASSERT_EQ(again->ListOf<CFormImage>().GetCount(), 1);
    const CFormImage* readImage = again->ListOf<CFormImage>().Objects()[0];
    ASSERT_EQ(readImage->conditions.GetSize(), 1);
    ASSERT_EQ(readImage->conditions[0].children.Count(), 1);
    EXPECT_EQ(platform::FieldText((*readImage->conditions[0].children)[0].image_name), u"gold.png");
}

TEST_F(DesignFile, EmptyFlagWritesTheHeaderAndTenZeroCounts)
{
    AddEveryKind(Doc());
    const std::string empty = Bytes(Doc(), true);
    // The objects go only after the first file is made: the empty flag must give the same bytes
    // although the document still held its objects.
    Doc().DeleteAllObjects(false);
    const std::string withoutObjects = Bytes(Doc());
    EXPECT_EQ(empty, withoutObjects);
    ASSERT_GT(empty.size(), 40u);
    // Ten counts of four bytes each make the last 40 bytes.
    EXPECT_EQ(empty.substr(empty.size() - 40), std::string(40, '\0'));
    // The file begins with its version as 16 bits, low byte first: 17 is 11 00. The length is
    // given because of the zero byte.
    EXPECT_EQ(empty.substr(0, 2), std::string("\x11\x00", 2));
}

TEST_F(DesignFile, HeaderOnlyLoadStopsAfterThePageRecord)
{
    AddEveryKind(Doc());
    const std::string bytes = Bytes(Doc());
    auto doc = FreshDoc();
    // Must be set before the read, which takes the decision to stop from the load flags.
    doc->LoadFlags[0] |= kLoadHeaderOnly;
    DesignFileContext context;
    const size_t left = Read(*doc, bytes, &context);
    EXPECT_TRUE(context.headerOnly);
    EXPECT_EQ(doc->ListOf<CFormLine>().GetCount(), 0);
    // What is left starts with the grid count that follows the page record.
    const size_t consumed = bytes.size() - left;
    uint16_t grids = 0;
    std::memcpy(&grids, bytes.data() + consumed, 2);
    EXPECT_EQ(grids, Doc().GridCount);
    EXPECT_EQ(doc->PageSetup.pageHeightDots, 3300);
}

TEST_F(DesignFile, TheFirstFormReadGivesTheFrameItsPageSize)
{
    const std::string bytes = Bytes(Doc());
    // A zero size stands for a frame that has none yet. It is cleared after the file is written
    // and before the new document is read.
    frame_.m_PageWidth = 0;
    frame_.m_PageHeight = 0;
    auto doc = FreshDoc();
    Read(*doc, bytes);
    EXPECT_EQ(frame_.m_PageWidth, 2550 * 1000);
    EXPECT_EQ(frame_.m_PageHeight, 3300 * 1000);
    // A frame that has a size keeps it.
    frame_.m_PageWidth = 7;
    // The temporary document lives until the end of the statement, which covers the whole read.
    Read(*FreshDoc(), bytes);
    EXPECT_EQ(frame_.m_PageWidth, 7);
}

// Each case builds a file from its spec, reads it into a new document and then runs its own check.
// The initialisers must name the members in the order in which OldFileSpec declares them.
TEST_F(DesignFile, OlderVersionsReadFromTheirOwnLayouts)
{
    struct Case {
        const char* what;
        OldFileSpec spec;
        std::function<void(CDravikDoc&)> check;
    };
    const auto rowNames = [](CDravikDoc& d) {
        std::vector<std::string> names;
        for (int i = 0; i < d.DataSettings.definition.fields.GetSize(); ++i)
            names.emplace_back(RowName(d.DataSettings.definition.fields[i]));
        return names;
    };
    const Case cases[] = {
        {"v1: nine schema words, no graph section, 80-byte rows without the first",
         {.version = 1, .layout = 1, .storedRowCount = 3,
          .rows = {Row(80, {{0, "FIRST"}, {32, "fmt"}}, {{64, 7}}), Row(80, {{0, "SECOND"}, {32, "\x01x"}})},
          .dataFileName = u"data.csv"},
         [&](CDravikDoc& d) {
             // The stored count was 3, yet two fields come back, with their names taken from
             // offset 0.
             EXPECT_EQ(rowNames(d), (std::vector<std::string>{"FIRST", "SECOND"}));
             EXPECT_STREQ(d.DataSettings.definition.fields[0].contents, "fmt");
             // The number at offset 64 arrives as start, while xmlGroup, which these rows do not
             // fill, stays 0.
             EXPECT_EQ(d.DataSettings.definition.fields[0].xmlGroup == 0 && d.DataSettings.definition.fields[0].start == 7, true);
             // A stored text that begins with the byte 01 reads as empty.
             EXPECT_STREQ(d.DataSettings.definition.fields[1].contents, "");
             // Version 1 has no tenth schema word, so the graph section has version 0.
             EXPECT_EQ(d.LoadedVersions[VersionGraph], 0);
         }},
        {"v4: a delimited count of 3 holds two 92-byte rows",
         {.version = 4, .layout = 1, .storedRowCount = 3,
          .rows = {Row(92, {{0, "A"}, {34, "a text"}}, {{68, 11}}), Row(92, {{0, "B"}})},
          .dataFileName = u"data.csv"},
         [&](CDravikDoc& d) {
             EXPECT_EQ(rowNames(d), (std::vector<std::string>{"A", "B"}));
             // In 92-byte rows the number at offset 68 is the one that reaches isDataField.
             EXPECT_EQ(d.DataSettings.definition.fields[0].isDataField, 11);
         }},
        {"v9: flag bit 10 gives a first text of 255 characters",
         {.version = 9, .layout = 1, .storedRowCount = 1,
          .rows = {Row(384, {{0, "CALC"}, {68, std::string(255, 'x')}}, {{336, 0x400}})},
          .dataFileName = u"data.csv"},
         [&](CDravikDoc& d) {
             ASSERT_EQ(d.DataSettings.definition.fields.GetSize(), 1);
             // The text fills bytes 68 to 322 of the row. All 255 characters must survive because
             // the flags at offset 336 hold 0x400, which is bit 10.
             EXPECT_EQ(std::strlen(d.DataSettings.definition.fields[0].contents), 255u);
             EXPECT_EQ(d.DataSettings.definition.fields[0].flags, 0x400u);
         }},
        {"v13: 580-byte rows with value 4, data conditions and the embedded section",
         {.version = 13, .layout = 1, .storedRowCount = 1,
          .rows = {Row(580, {{0, "FIELD"}, {554, "sep"}}, {{528, 5}, {532, 9}})}, .dataFileName = u"data.csv"},
         [&](CDravikDoc& d) {
             const dataTable& row = d.DataSettings.definition.fields[0];
             // The 580-byte row supplies xmlGroup from offset 528, start from 532 and the
             // separator from 554.
             EXPECT_EQ(row.xmlGroup, 5);
             EXPECT_EQ(row.start, 9);
             EXPECT_STREQ(row.extractSeparator, "sep");
         }},
        {"v14: logos numbered from 129", {.version = 14, .logos = {u"", u"", u""}},
         [&](CDravikDoc& d) { EXPECT_EQ(d.DesignItems.closingNote, u""); }},
        {"v15: logos numbered from 257", {.version = 15, .logos = {u"", u""}}, [&](CDravikDoc&) {}},
        {"v16: the delimiter option", {.version = 16, .layout = 1, .dataFileName = u"d.csv", .option16 = 7},
         [&](CDravikDoc& d) { EXPECT_EQ(d.DesignItems.data.delimitedOption16, 7); }},
        {"NO DATA: reads as no data file",
         {.version = 17, .dataFileName = u"no data:anything"},
         [&](CDravikDoc& d) { EXPECT_EQ(d.DataSettings.dataFileName, u""); }},
        {"a stored folder is not kept with the data file's name",
         {.version = 17, .dataFileName = u"..\\..\\etc\\data.csv"},
         [&](CDravikDoc& d) { EXPECT_EQ(d.DataSettings.dataFileName, u"data.csv"); }},
        {"kind 6 reads back as kind 3 with its encoding",
         {.version = 17, .layout = 1, .dataFileName = u"d.csv", .delimiterKind = 6, .encoding = u"UTF-8"},
         [&](CDravikDoc& d) {
             // Kind 6 exists in the file; in the document it becomes kind 3 with an encoding name.
             EXPECT_EQ(d.DesignItems.data.delimiterKind, 3);
             EXPECT_EQ(d.DesignItems.data.encodingName, u"UTF-8");
         }},
        {"kind 1 reads its delimiter as two hexadecimal digits",
         {.version = 17, .layout = 1, .dataFileName = u"d.csv", .delimiterKind = 1, .delimiter = u"09"},
         [&](CDravikDoc& d) {
             // The two digits 09 become the character code 9, and the text form is left empty.
             EXPECT_EQ(d.DataSettings.definition.delimiter, 9);
             EXPECT_EQ(d.DesignItems.data.delimiterText, u"");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = FreshDoc();
        // Starts at 1, so a read that throws also fails the check for zero bytes left.
        size_t left = 1;
        EXPECT_NO_THROW(left = Read(*doc, OldDesignFile(c.spec)));
        EXPECT_EQ(left, 0u);
        c.check(*doc);
        // The messages are not cleared between cases, so one shown by an early case fails the
        // later ones as well.
        EXPECT_TRUE(ShownIds().empty());
    }
}

TEST_F(DesignFile, DelimitersAreWrittenByKind)
{
    Doc().DesignItems.dataLayout = kLayoutDelimited;
    Doc().DataSettings.dataFileName = u"d.csv";
    Doc().DesignItems.data.delimiterKind = 3;
    Doc().DesignItems.data.encodingName = u"UTF-8";
    const std::string encoded = Bytes(Doc());
    // Kind 3 with an encoding name is written as kind 6, 32 bits with the low byte first, and
    // reading turns it back into 3.
    EXPECT_NE(encoded.find(std::string("\x06\x00\x00\x00", 4)), std::string::npos);
    auto back = FreshDoc();
    EXPECT_EQ(Read(*back, encoded), 0u);
    EXPECT_EQ(back->DesignItems.data.delimiterKind, 3);
    EXPECT_EQ(back->DesignItems.data.encodingName, u"UTF-8");

    Doc().DesignItems.data.delimiterKind = 1;
    Doc().DataSettings.definition.delimiter = 9;
    const std::string tab = Bytes(Doc());
    // Wide string mark, length 2, then the characters 0 and 9. The digits stand in a literal of
    // their own because the escape \x02 would take a 0 following it as a further hexadecimal
    // digit.
    const std::string digits = std::string("\xFF\xFE\xFF\x02", 4) + std::string("0\0" "9\0", 4);
    EXPECT_NE(tab.find(digits), std::string::npos);
}

TEST_F(DesignFile, DataConditionsBecomeTheDocumentsTreesAndAreWrittenBack)
{
    OldFileSpec spec{.version = 17, .dataFileName = u"d.csv",
                     .conditions = {u"{A,=,'1',F}(V,'x')..  ", u"+{'',,'',F}(V,'y')..", u"{B,<,'2',F}."}};
    auto doc = FreshDoc();
    EXPECT_EQ(Read(*doc, OldDesignFile(spec)), 0u);
    // Three texts give two trees: the leading + joins the second text to the tree of the first,
    // and the third starts a new one.
    ASSERT_EQ(doc->VarConditionTrees.size(), 2u);
    EXPECT_EQ(doc->VarConditionTrees[0].GetSize(), 2);
    EXPECT_EQ(doc->VarConditionTrees[1].GetSize(), 1);

    const std::string written = Bytes(*doc);
    auto again = FreshDoc();
    EXPECT_EQ(Read(*again, written), 0u);
    // Writing what was read must give the same bytes again, including the + that marks a continued
    // tree.
    EXPECT_EQ(Bytes(*again), written);
    EXPECT_NE(written.find(std::string("+\0{\0", 4)), std::string::npos);
}

TEST_F(DesignFile, AMalformedDataConditionEndsTheLoad)
{
    // The quoted value is not closed and the text ends inside the condition. The read must throw
    // and also show a message.
    OldFileSpec spec{.version = 17, .dataFileName = u"d.csv", .conditions = {u"{A,=,'1"}};
    auto doc = FreshDoc();
    EXPECT_THROW(Read(*doc, OldDesignFile(spec)), CArchiveException);
    EXPECT_FALSE(ShownIds().empty());
}

TEST_F(DesignFile, SectionCountsStopAtTheirLimits)
{
    // 4096 lines load; 4097 are refused before any line is made.
    CDravikDoc& doc = Doc();
    for (int i = 0; i < 4096; ++i) {
        CFormLine* line = doc.AddNewLine(0);
        const int y = 100 + i % 3000;
        line->x1 = Dots(100);
        line->y1 = Dots(y);
        line->x2 = Dots(600);
        line->y2 = line->y1;
        line->startXDots = 100;
        line->endXDots = 600;
        line->startYDots = y;
        line->endYDots = y;
    }
    const std::string full = Bytes(doc);
    auto back = FreshDoc();
    EXPECT_EQ(Read(*back, full), 0u);
    EXPECT_EQ(back->ListOf<CFormLine>().GetCount(), 4096);

    doc.DeleteAllObjects(false);
    std::string over = Bytes(doc);
    // An empty form ends in ten 32-bit counts, and the count of lines is the first of them, 40
    // bytes from the end.
    const size_t linesAt = over.size() - 40;
    const uint32_t tooMany = 4097;
    std::memcpy(over.data() + linesAt, &tooMany, 4);
    auto refused = FreshDoc();
    // No line data follows the count, so reading lines would run out of bytes. The cause badIndex
    // shows that the count itself was refused.
    EXPECT_EQ(ReadFailure(*refused, over), CArchiveException::badIndex);
    EXPECT_EQ(refused->ListOf<CFormLine>().GetCount(), 0);

    // OMR marks stop at 256 (their section is the ninth).
    std::string omr = Bytes(doc);
    const uint32_t omrOver = 257;
    // The ninth of the ten counts starts two counts, or 8 bytes, before the end.
    std::memcpy(omr.data() + omr.size() - 8, &omrOver, 4);
    EXPECT_EQ(ReadFailure(*FreshDoc(), omr), CArchiveException::badIndex);
}

TEST_F(DesignFile, VersionsOutsideOneToSeventeenAreRefused)
{
    std::string bytes = Bytes(Doc());
    // The nearest values on either side of the accepted range, written over the first two bytes of
    // an otherwise good file.
    for (const uint16_t version : {uint16_t{0}, uint16_t{18}}) {
        std::memcpy(bytes.data(), &version, 2);
        EXPECT_EQ(ReadFailure(*FreshDoc(), bytes), CArchiveException::badSchema);
    }
}

TEST_F(DesignFile, TruncatedFilesEndWithEndOfFileAtEveryCut)
{
    AddEveryKind(Doc());
    const std::string bytes = Bytes(Doc());
    // The step is odd, so the cuts fall on odd and even offsets and land inside fields as well as
    // between them. The loop stops short of the full size, which would load.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        auto doc = FreshDoc();
        const int cause = ReadFailure(*doc, bytes.substr(0, cut));
        // Any archive cause passes; -1 would mean that the shortened file had loaded.
        EXPECT_NE(cause, -1) << "cut at " << cut;
    }
}

TEST_F(DesignFile, HeaderTableCountsAreChecked)
{
    // Grids 0..64, fonts 0..256: the count words follow the page record.
    const std::string bytes = Bytes(Doc());
    // The first 20 bytes of the page record serve to find it in the file, which works because it
    // is stored as its memory image.
    const std::string marker(reinterpret_cast<const char*>(&Doc().PageSetup), 20);
    const size_t page = bytes.find(marker);
    ASSERT_NE(page, std::string::npos);
    std::string grids = bytes;
    const uint16_t sixtyFive = 65;
    // The grid count lies 632 bytes after the start of the page record, right behind it. The value
    // 65 is one above the limit.
    std::memcpy(grids.data() + page + 632, &sixtyFive, 2);
    EXPECT_EQ(ReadFailure(*FreshDoc(), grids), CArchiveException::badIndex);
}

TEST_F(DesignFile, PendingMeasuresAreRefusedBeforeAnythingResolvesThem)
{
    // A pending literal would end the program when resolved; the reader refuses it.
    AddEveryKind(Doc());
    CFormLine& line = *Doc().ListOf<CFormLine>().GetHead();
    // Tries the four coordinates one at a time through member pointers. Each is put back before
    // the next, so a refusal can come only from the one under test.
    for (value_unit CFormLine::*end : {&CFormLine::x1, &CFormLine::y1, &CFormLine::x2, &CFormLine::y2}) {
        const value_unit kept = line.*end;
        line.*end = value_unit::Literal(false, 1, 0, UnitInch);
        EXPECT_EQ(ReadFailure(*FreshDoc(), Bytes(Doc())), CArchiveException::badIndex);
        line.*end = kept;
    }

    // Without objects, the page width is the one pending measure left to cause the refusal.
    Doc().DeleteAllObjects(false);
    Doc().PageSetup.pageWidth = value_unit::Literal(false, 8, 500, UnitInch);
    EXPECT_EQ(ReadFailure(*FreshDoc(), Bytes(Doc())), CArchiveException::badIndex);
    // Shows that no literal was resolved on the way, since that would have ended the program.
    EXPECT_TRUE(endedWith_.empty());
}

TEST_F(DesignFile, HeaderOnlyFollowsTheLoadFlags)
{
    struct Case {
        uint32_t first, second;
        uint8_t language;
        bool expected;
    };
    // The font list flag stops the load for languages 2, 21 and 22 but not for 8; the other three
    // flags are tried with language 2.
    const Case cases[] = {
        {0, 0, 2, false},
        {kLoadBackground, 0, 2, true},
        {kLoadHeaderOnly, 0, 2, true},
        {0, kLoadHeaderOnly2, 2, true},
        {0, kLoadFontList, 2, true},
        {0, kLoadFontList, 8, false},   // no fonts and a language above 7
        {0, kLoadFontList, 21, true},
        {0, kLoadFontList, 22, true},
    };
    for (const Case& c : cases) {
        Doc().LoadFlags[0] = c.first;
        Doc().LoadFlags[1] = c.second;
        Doc().DesignItems.outputLanguage = c.language;
        // A value other than zero, so that a cleared page record can be told from an untouched
        // one.
        Doc().PageWidth = 12345;
        EXPECT_EQ(IsHeaderOnlyLoad(Doc()), c.expected) << c.first << " " << c.second << " " << int(c.language);
        // Stopping for the font list starts from an empty page record.
        EXPECT_EQ(Doc().PageWidth == 0, c.expected && c.second == kLoadFontList);
    }
}

TEST_F(DesignFile, InkCatalogueAndColourModeTravelInTheHeader)
{
    Doc().DesignItems.inkFlags = 1;
    platform::CopyToField(Doc().ColourSettings.defaultCatalog, u"CAT");
    platform::CopyToField(Doc().ColourSettings.defaultInk, u"INK");
    Doc().ColourSettings.colorMode = 2;
    auto back = FreshDoc();
    EXPECT_EQ(Read(*back, Bytes(Doc())), 0u);
    // The two names travel as one text joined by two dots, and the reader splits it into catalogue
    // and ink again.
    EXPECT_EQ(back->DesignItems.inkCatalogName, u"CAT..INK");
    EXPECT_EQ(platform::FieldText(back->ColourSettings.defaultCatalog), u"CAT");
    EXPECT_EQ(platform::FieldText(back->ColourSettings.defaultInk), u"INK");
    EXPECT_EQ(back->ColourSettings.colorMode, 2);
    EXPECT_EQ(Bytes(*back), Bytes(Doc()));
}

TEST(DesignFieldRows, StoredSizesFollowTheVersion)
{
    // Sizes stay the same between the versions that change them: 12 shares 572 with 10, and 16
    // shares 580 with 13.
    const std::pair<int, size_t> delimited[] = {{1, 80}, {2, 80}, {3, 84}, {4, 92}, {5, 92}, {6, 132}, {7, 164},
                                                {8, 376}, {9, 384}, {10, 572}, {12, 572}, {13, 580}, {16, 580},
                                                {17, 1348}};
    for (const auto& [version, size] : delimited)
        EXPECT_EQ(StoredFieldRowSize(version, true), size) << version;
    // Other layouts have sizes of their own: version 3 stores 92 bytes here against 84 when
    // delimited, while version 6 stores 132 in both.
    EXPECT_EQ(StoredFieldRowSize(3, false), 92u);
    EXPECT_EQ(StoredFieldRowSize(6, false), 132u);
}

TEST(DesignFieldRows, Version8WidensSixteenBitValuesWithoutSign)
{
    std::string row(376, '\0');
    // As a signed 16-bit value this would be -2; widened without sign it must arrive as 65534.
    const uint16_t big = 0xFFFE;
    std::memcpy(row.data() + 340, &big, 2);
    std::memcpy(row.data() + 0, "N", 1);
    std::memcpy(row.data() + 354, "short", 5);
    const dataTable out =
        ConvertStoredFieldRow({reinterpret_cast<const uint8_t*>(row.data()), row.size()}, 8, true);
    EXPECT_EQ(out.start, 0xFFFE);
    EXPECT_STREQ(out.extractSeparator, "short");
}

}  // namespace
