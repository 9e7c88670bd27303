/*
 * Writes data boxes to an archive in memory, reads them back and compares the result with the
 * source. Store and Load are the two halves: Store returns the bytes of one box record, and Load
 * reads such bytes into a fresh box under the versions in Doc().LoadedVersions. A test that wants
 * another layout therefore changes those versions before it calls Load. The current layout is
 * checked by a round trip, the older one against bytes laid out by hand. The last test needs no
 * archive and works on the rectangles of a box.
 */
#include <gtest/gtest.h>

#include "model/ModelFixture.h"
#include "platform/archive/ArchiveString.h"

namespace {

// Builds one run that switches to font 1. Both lengths count UTF-16 units and are derived from the
// text, so "Hello B" gives length 7 and lengthPlus1 8.
text_data_record DataBoxRun(const char16_t* text)
{
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 1;
    run.text = text;
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
    return run;
}

class DataBoxRecord : public ModelFixture {
protected:
    DataBoxRecord()
    {
        // These versions are the defaults for every test of the fixture. The test of the older
        // layout overwrites the data-box entry with 10 and later with 14.
        Doc().LoadedVersions[VersionText] = 10;
        Doc().LoadedVersions[VersionDataBox] = 13;
    }

    // The document is a parameter, unlike in Load, because one test stores with a null document.
    std::vector<uint8_t> Store(CFormDataBox& box, CDravikDoc* doc)
    {
        return Stored([&](CArchive& ar) { box.ArchiveDataBoxRecord(ar, doc); });
    }

    // Hands the box back by value and, if asked, puts what Loaded returns into left. The tests
    // expect 0 there, which means that the reader took exactly the bytes the writer produced.
    CFormDataBox Load(const std::vector<uint8_t>& bytes, size_t* left = nullptr)
    {
        CFormDataBox box;
        const size_t rest = Loaded(bytes, [&](CArchive& ar) { box.ArchiveDataBoxRecord(ar, &Doc()); });
        if (left)
            *left = rest;
        return box;
    }

    // A box with conditions of both kinds and repeats.
    CFormDataBox* ConditionalBox()
    {
        CFormDataBox* box = Doc().AddNewDataBox(0);
        box->runs.Add(DataBoxRun(u"$$NAME."));
        box->fieldReference = u"$$NAME.";
        text_condition top;
        top.SetCondition(u"CITY", u"Equal", u"B", kCondCompareText | kCondOperand1Field);
        text_condition shown;
        shown.node_type = kNodeTextRuns;
        shown.text_runs.Create().Add(DataBoxRun(u"Hello B"));
        // The child is put under top before top goes into the box, so the box's entry already has
        // its whole subtree. The record rule below is built in the same order.
        top.children.Create().Add(shown);
        box->textConditions.Add(top);
        box->conditionalText = 1;
        rcd_condition_tree rule;
        rule.SetCondition(u"ZIP", u"Greater Than", u"5", kCondOperand1Field);
        rcd_condition_tree font;
        font.node_type = kNodeFontFormat;
        font.font_number = 2;
        font.format_value5 = 7;
        rule.children.Create().Add(font);
        box->recordConditions.Add(rule);
        box->repeatCount = 2;
        box->repeatMode = CFormDataBox::RepeatPositionsXY;
        box->positionsAcross.Add(value_unit::Resolved(10000, UnitInch));
        box->positionsAcross.Add(value_unit::Resolved(20000, UnitInch));
        // One position down against a repeat count of 2 is deliberate: the round trip has to fill
        // the second one with zero.
        box->positionsDown.Add(value_unit::Resolved(30000, UnitInch));
        box->bookmarkTitle = u"Names";
        box->bookmarkLevel = 3;
        box->link[0] = 2;
        return box;
    }
};

// Compares the bytes of two stores, which covers each stored member at once, and then looks at
// single members to show that they were really loaded and not just dropped twice.
TEST_F(DataBoxRecord, CurrentRecordRoundTripsWithItsConditionTrees)
{
    CFormDataBox* box = ConditionalBox();
    const std::vector<uint8_t> first = Store(*box, &Doc());
    ASSERT_EQ(Doc().DataBoxTexts.size(), 1u);
    // Starts at a value other than 0, so the check below can pass only if Load has set it.
    size_t left = 99;
    CFormDataBox loaded = Load(first, &left);
    EXPECT_EQ(left, 0u);
    const std::vector<uint8_t> second = Store(loaded, &Doc());
    ASSERT_EQ(second.size(), first.size());
    // The sizes were asserted equal first, so the index stays inside both vectors. The assert
    // stops at the first differing byte, which is the useful one, since a shift makes the later
    // ones differ too.
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(second[i], first[i]) << "byte " << i;
    EXPECT_EQ(Doc().DataBoxTexts.size(), 1u) << "the same runs share their entry";
    EXPECT_EQ(loaded.conditionalText, 1);
    ASSERT_EQ(loaded.textConditions.GetSize(), 1);
    const text_condition& top = loaded.textConditions[0];
    EXPECT_EQ(top.Operand1(), u"CITY");
    ASSERT_EQ(top.children.Count(), 1);
    ASSERT_TRUE((*top.children)[0].text_runs);
    EXPECT_EQ((*(*top.children)[0].text_runs)[0].text, u"Hello B");
    ASSERT_EQ(loaded.recordConditions.GetSize(), 1);
    EXPECT_EQ((*loaded.recordConditions[0].children)[0].format_value5, 7);
    EXPECT_EQ(loaded.positionsDown.GetSize(), 2) << "padded with a resolved zero";
    // The filled-in position has to be a resolved value like the stored ones, with no other flag
    // set.
    EXPECT_EQ(loaded.positionsDown[1].flags, value_unit::kResolved);
    EXPECT_EQ(loaded.bookmarkTitle, u"Names");
    EXPECT_TRUE(loaded.IsSameAs(*box, Doc(), false, false) == false) << "the padded repeat differs";
    CFormDataBox copy;
    copy.AssignFrom(loaded, true);
    EXPECT_TRUE(copy.IsSameAs(loaded, Doc(), false, false)) << "a deep copy equals its source";
    (*copy.textConditions[0].children)[0].text_runs->ElementAt(0).text = u"Changed";
    // The line above changed a run two levels down in the copy. Had AssignFrom shared the child
    // conditions or their runs, "Changed" would show up here in the source.
    EXPECT_EQ((*(*loaded.textConditions[0].children)[0].text_runs)[0].text, u"Hello B");
    EXPECT_FALSE(copy.IsSameAs(loaded, Doc(), false, false));
}

// The reference is taken from the frame when the box is made, so each case sets the field name
// before AddNewDataBox. A plain name is wrapped, CITY giving $$CITY., while a name that is already
// wrapped is not wrapped again.
TEST_F(DataBoxRecord, ANewBoxRefersToTheFieldCurrentInTheFrame)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"CITY", u"$$CITY."}, {u"$$CITY.", u"$$CITY."}, {u"<None>", u""}, {u"None", u""}, {u"", u""}};
    for (const auto& [field, reference] : cases) {
        frame_.m_CurrentFieldName = field;
        CFormDataBox* box = Doc().AddNewDataBox(0);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->fieldReference, reference);
    }
}

// With a count of 3 and two positions down, three values are stored and the third reads back as 0.
// Axis 1 uses the positions down and leaves those across empty.
TEST_F(DataBoxRecord, RepeatValuesFollowTheMode)
{
    CFormDataBox* box = Doc().AddNewDataBox(0);
    box->repeatCount = 3;
    box->repeatMode = CFormDataBox::RepeatPositions;
    box->repeatAxis = 1;
    box->positionsDown.Add(value_unit::Resolved(100000, UnitInch));
    box->positionsDown.Add(value_unit::Resolved(200000, UnitInch));
    const std::vector<uint8_t> three = Store(*box, &Doc());
    CFormDataBox loaded = Load(three);
    ASSERT_EQ(loaded.positionsDown.GetSize(), 3);
    EXPECT_EQ(loaded.positionsDown[2].value, 0);
    EXPECT_TRUE(loaded.positionsAcross.IsEmpty());

    // The positions and the count stay in the box and just the mode changes, so the size
    // difference is the repeat values alone: three of 12 bytes each, 36 in all, the filled-in one
    // included.
    box->repeatMode = CFormDataBox::RepeatNone;
    const std::vector<uint8_t> none = Store(*box, &Doc());
    EXPECT_EQ(none.size() + 3 * 12, three.size());
    EXPECT_TRUE(Load(none).positionsDown.IsEmpty());
}

TEST_F(DataBoxRecord, NullDocumentStoresNoConditions)
{
    CFormDataBox* box = ConditionalBox();
    const std::vector<uint8_t> withDoc = Store(*box, &Doc());
    // The shorter record must still be a complete one: it is read below with a real document and
    // gives empty condition lists.
    const std::vector<uint8_t> without = Store(*box, nullptr);
    EXPECT_LT(without.size(), withDoc.size());
    CFormDataBox loaded = Load(without);
    EXPECT_TRUE(loaded.textConditions.IsEmpty());
    EXPECT_TRUE(loaded.recordConditions.IsEmpty());
}

// The data-box part of an older record, as a version-10 writer laid it out,
// after a text part of text version 10.
std::vector<uint8_t> LegacyRecord(CFormText& textPart, CDravikDoc& doc, uint8_t version5Byte, int32_t member29)
{
    // The bytes carry no member names, so the order and the width of each item are the layout.
    // That is why each integer is written with an explicit type; a plain int in place of a uint8_t
    // would shift all that follows.
    return ModelFixture::Stored([&](CArchive& ar) {
        textPart.ArchiveRecord(ar, &doc, false, 0);
        WriteArchiveString(ar, u"$$ZIP.");
        ar << uint16_t{0} << uint8_t{1} << uint16_t{2} << uint16_t{3} << uint16_t{0};
        // The first item is a parameter so that the test can try values at the edge of its range.
        ar << member29 << int32_t{4} << int32_t{1} << int32_t{4} << int32_t{UnitInch};
        for (int i = 0; i < 4; ++i)
            StoreValueUnit(ar, value_unit::Resolved(0, UnitInch));
        ar << int32_t{5} << int32_t{6} << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0};
        ar << uint8_t{1} << uint8_t{0} << uint16_t{0};  // member 8, conditional text, no text conditions
        ar << uint8_t{1};                                // member 10 (version 3)
        ar << uint8_t{0} << uint16_t{9};                 // version 4: older PDF417, member 33
        ar << uint8_t{2} << version5Byte << uint8_t{3} << uint16_t{4} << int32_t{7};  // version 5
        ar << uint8_t{1} << uint8_t{0};                  // version 7: DataMatrix kind and square
        ar << uint16_t{0};                               // record conditions
        ar << int32_t{2} << uint16_t{5} << uint16_t{10} << uint16_t{6} << uint16_t{1} << uint16_t{2};  // version 6
        // 0x9 sets bits 0 and 3, which the test reads back as flagG and flagJ.
        ar << uint8_t{0x9};                              // version 7: flags G and J
        ar << uint8_t{0x1} << int32_t{3};                // version 8: USPS
        WriteArchiveString(ar, u"12345");
        ar << uint8_t{0x2};                              // version 9: flag E
        // The last word packs two numbers: 50 in the bits below 11 and 3 from bit 11 up, 50 + 6144
        // = 6194. They come back as dataMatrixScale 50 and dataMatrixSize 3.
        ar << uint8_t{4} << uint16_t{8} << static_cast<uint16_t>(50 | (3 << 11));  // version 10
    });
}

TEST_F(DataBoxRecord, OlderLayoutTakesItsBarcodeKindsFromTheBoxByte)
{
    CFormText textPart;
    textPart.runs.Add(DataBoxRun(u"x"));
    Doc().LoadedVersions[VersionDataBox] = 10;
    size_t left = 99;
    // The byte is 2 + 12 = 14: bit 1 marks MaxiCode and the bits from 2 up hold mode 3. The last
    // argument puts 3 into member 29, which is still accepted, while 4 is refused further down.
    CFormDataBox box = Load(LegacyRecord(textPart, Doc(), 0x2 | (3 << 2), 3), &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(box.maxiCode, 1) << "the MaxiCode bit of the version-5 byte wins";
    EXPECT_EQ(box.maxiCodeMode, 3);
    EXPECT_EQ(box.pdf417, 0);
    EXPECT_EQ(box.choice29, 0) << "a stored 3 reads as 0";
    EXPECT_EQ(box.value33, 9);
    EXPECT_EQ(box.value28, 7);
    EXPECT_EQ(box.pdf417Compression, 2);
    EXPECT_EQ(box.flagG, 1);
    EXPECT_EQ(box.flagJ, 1);
    EXPECT_EQ(box.usps4State, 1);
    EXPECT_EQ(box.uspsRoutingCode, u"12345");
    EXPECT_EQ(box.flagE, 1);
    EXPECT_EQ(box.dataMatrixScale, 50);
    EXPECT_EQ(box.dataMatrixSize, 3);
    EXPECT_EQ(box.bookmarkLevel, 1) << "version 13 fields stay as constructed";

    // ADD_FAILURE is reached only if Load returns normally, so a reader that accepts the value
    // fails the test.
    try {
        Load(LegacyRecord(textPart, Doc(), 0, 4));
        ADD_FAILURE() << "member 29 of 4 is out of range";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    // One more than the fixture's version 13. Member 29 is 0 this time, so its range check cannot
    // be what raises the exception.
    Doc().LoadedVersions[VersionDataBox] = 14;
    try {
        Load(LegacyRecord(textPart, Doc(), 0, 0));
        ADD_FAILURE() << "version 14 is beyond the schema";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
}

TEST_F(DataBoxRecord, OffPageTestAndRepeatsInTheBounds)
{
    Doc().PageWidthDots = 2550;
    Doc().PageHeightDots = 3300;
    CFormDataBox* box = Doc().AddNewDataBox(0);
    // Left 2600 and right 2551 are swapped first, which makes left 2551, and that is beyond the
    // width of 2550. The next rectangle starts at exactly 2550 and does not count as off the page.
    box->placedRect = {2600, 10, 2551, 40};  // corners out of order
    EXPECT_TRUE(box->NormalizeBounds(Doc(), true)) << "left one dot beyond the page width";
    EXPECT_EQ(box->placedRect.left, 2551);
    box->placedRect = {2550, 10, 2600, 40};
    EXPECT_FALSE(box->NormalizeBounds(Doc(), true));
    box->placedRect = {100, 100, 200, 150};
    EXPECT_FALSE(box->NormalizeBounds(Doc(), true));

    box->repeatCount = 2;
    box->repeatMode = CFormDataBox::RepeatStep;
    box->repeatAxis = 1;
    // The step with a count of 2 moves the bottom by 600 dots, from 150 to 750, while the top
    // stays at 100: the display rectangle spans the box and its repeats.
    box->stepDown = value_unit::Resolved(300000, UnitInch);
    EXPECT_FALSE(box->NormalizeBounds(Doc(), false));
    EXPECT_EQ(box->displayRect.top, 100);
    EXPECT_EQ(box->displayRect.bottom, 150 + 600);
}

}  // namespace
