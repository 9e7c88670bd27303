/*
 * Checks how CFormText reads and writes its archived record, and a few setters on the object.
 * WriteBase and Version3Record write old records field by field, so loading is tested against
 * bytes that the storing code did not produce. Load and Store run the same ArchiveRecord call,
 * whose direction comes from the archive. The version is not part of the bytes: it is set in the
 * document before each load. The document is shared within a test, so a load can leave effects
 * there, such as a moved stacking counter.
 */
#include <gtest/gtest.h>

#include "model/ModelFixture.h"
#include "platform/archive/ArchiveString.h"
#include "workspace/Workspace.h"

namespace {

// Items 1 to 22 of a text record as an older writer laid them out.
struct BaseRecord {
    int32_t unit1 = UnitInch;
    int32_t unit2 = UnitInch;
    // Written as the fifth of the seventeen words in WriteBase. It is a field of its own because
    // loading it can move the document's counter.
    uint16_t stacking = 3;
    // Signed, so that a test can write a count of -1 and see it refused.
    int16_t runCount = 1;
    bool dotLeader = false;
    bool columns = false;
    bool indentation = false;
};

// The order and width of each value are the format itself: one value too many or too few shifts
// everything after it. The version changes the bytes only inside the dot leader and column blocks.
void WriteBase(CArchive& ar, const BaseRecord& r, int version)
{
    ar << r.unit1 << r.unit2;
    // Each word carries its own index, except index 4, which holds the stacking number. Differing
    // values make a shifted read easier to notice.
    for (int i = 0; i < 17; ++i)
        ar << static_cast<uint16_t>(i == 4 ? r.stacking : i);
    ar << int32_t{1} << int32_t{2} << int32_t{0} << int32_t{1} << uint16_t{7};
    for (int i = 0; i < 5; ++i)
        ar << uint8_t{1};
    ar << int32_t{0} << int32_t{9} << int32_t{2} << int32_t{16};
    for (int i = 0; i < 6; ++i)
        StoreValueUnit(ar, value_unit::Resolved(1000 * (i + 1), UnitInch));
    ar << int32_t{10} << int32_t{20} << int32_t{30} << int32_t{40};
    // The dot leader and column bytes announce the optional blocks further down, so they must
    // agree with the two ifs that write those blocks. 0x80 | 0x8 matches the bulleted 1 and
    // bulletDefinition 8 that the older-version test expects.
    ar << uint8_t{r.dotLeader} << uint8_t{0x80 | 0x8} << uint8_t{r.columns} << uint8_t{0};
    ar << r.runCount;
    for (int i = 0; i < r.runCount; ++i) {
        text_data_record run;
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = 2;
        run.text = u"run";
        // The length fields are filled by hand and must match the text: 3 characters, and 4 for
        // the length plus one.
        run.length = 3;
        run.lengthPlus1 = 4;
        StoreTextDataRecord(ar, run);
    }
    if (r.dotLeader) {
        ar << uint32_t{0} << uint16_t{5} << uint16_t{0} << uint32_t{3};
        // From version 4 on the leader block has one more number. A version 3 load must not look
        // for it and leaves extra at 0.
        if (version >= 4)
            ar << uint32_t{77};
        WriteArchiveString(ar, u"..");
    }
    if (r.columns) {
        ar << uint16_t{1} << uint16_t{0} << uint16_t{2} << uint16_t{0} << uint16_t{0};
        StoreValueUnit(ar, value_unit::Resolved(0, UnitInch));
        ar << uint16_t{1};
        // This is the first column's width. Reloading it as a version 10 record gives an
        // activeColumnWidth of 600, the value divided by 1000.
        StoreValueUnit(ar, value_unit::Resolved(600000, UnitInch));
        ar << uint16_t{0};
        if (version >= 4) {
            // The indentation is stored as a switch and then, only when the switch is 1, the
            // value. A reader that took the value regardless would eat into the fields that
            // follow.
            ar << int32_t{r.indentation ? 1 : 0};
            if (r.indentation)
                StoreValueUnit(ar, value_unit::Resolved(-3000, UnitInch));
        }
    }
}

// A version-3 record: the base, then items 23 and 24.
std::vector<uint8_t> Version3Record(const BaseRecord& r)
{
    // The name is the last item, so a correct version 3 load ends exactly here with no bytes left.
    return ModelFixture::Stored([&](CArchive& ar) {
        WriteBase(ar, r, 3);
        ar << uint16_t{0x1234} << uint16_t{0x5678} << uint8_t{1};
        ar << uint16_t{9};
        WriteArchiveString(ar, u"Name");
    });
}

class TextRecord : public ModelFixture {
protected:
    // Loads `bytes` as a text record of `version` into a fresh object.
    CFormText Load(const std::vector<uint8_t>& bytes, int version, size_t* left = nullptr)
    {
        // This must come before ArchiveRecord, which learns the record's version from the
        // document. The entry stays set after the load.
        Doc().LoadedVersions[VersionText] = static_cast<uint16_t>(version);
        CFormText text;
        // Loaded returns the number of unread bytes. Zero shows that the reader and the record
        // agree on the length.
        const size_t rest = Loaded(bytes, [&](CArchive& ar) { text.ArchiveRecord(ar, &Doc(), false, 0); });
        if (left)
            *left = rest;
        return text;
    }

    int LoadCause(const std::vector<uint8_t>& bytes, int version)
    {
        // The archive exception is caught by reference, not by pointer as MFC code usually does. 0
        // stands for a load that went through; an exception of another type escapes and fails the
        // test.
        try {
            Load(bytes, version);
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return 0;
    }

    std::vector<uint8_t> Store(CFormText& text)
    {
        // Writes the current version whatever was loaded before: a text read as version 3 comes
        // back out as a version 10 record.
        return Stored([&](CArchive& ar) { text.ArchiveRecord(ar, &Doc(), false, 0); });
    }

    // A text with something in every part of the record.
    CFormText* RichText()
    {
        CFormText* text = Doc().AddNewText(0);
        text_data_record run;
        // The run sets both font and colour and carries 3 in the bits from 9 up, so the flag word
        // holds more than single-bit switches on the round trip.
        run.flags = text_data_record::kSetsFont | text_data_record::kSetsColour | (3u << 9);
        run.fontNumber = 4;
        run.colour = 2;
        run.attributes[6] = -5;
        run.text = u"Dear customer";
        run.length = 13;
        run.lengthPlus1 = 14;
        text->runs.Add(run);
        text->dotLeader.emplace().leader = u"._";
        text->dotLeader->extra = 9;
        tab_record& tabs = text->tabs.emplace();
        tabs.stops.Add(value_unit::Resolved(150000, UnitInch));
        text_column_record& columns = text->columns.emplace();
        columns.flags = text_column_record::kIndentation | text_column_record::kJustifyLastLine;
        columns.widths.Add(value_unit::Resolved(900000, UnitInch));
        columns.indentation = value_unit::Resolved(-3000, UnitInch);
        // Set by hand to 900000 / 1000 to agree with the width added above, as a loaded text would
        // have it.
        text->activeColumnWidth = 900;  // what loading derives from the first column
        text->underline.emplace().value14 = 0x3FFF;
        text->name = u"Greeting";
        text->texts[4] = u"fifth";
        text->qrCode = 1;
        text->qrValues.Add(-1);
        text->dataRows.Add({2, u"row"});
        text->aztec = 1;
        text->bulletDefinition = 11;
        text->spaceAfter = value_unit::Resolved(2000, UnitPoint);
        text->attachment.kind = KindBox;
        return text;
    }
};

TEST_F(TextRecord, CurrentRecordRoundTripsByteForByte)
{
    CFormText* text = RichText();
    const std::vector<uint8_t> first = Store(*text);
    CFormText loaded = Load(first, 10);
    // Equal bytes show that loading and storing mirror each other. They would not reveal a field
    // that both sides skip, so several fields are also compared with the values RichText set.
    EXPECT_EQ(Store(loaded), first);
    EXPECT_EQ(loaded.runs[0].text, u"Dear customer");
    EXPECT_EQ(loaded.dotLeader->extra, 9u);
    EXPECT_EQ(loaded.columns->indentation.value, -3000);
    EXPECT_EQ(loaded.bulletDefinition, 11);
    EXPECT_EQ(loaded.spaceAfter.value, 2000);
    EXPECT_EQ(loaded.dataRows[0].content, u"row");
    EXPECT_EQ(loaded.attachment.kind, KindBox);
}

TEST_F(TextRecord, OlderVersionLeavesLaterFieldsAsConstructed)
{
    BaseRecord base;
    base.dotLeader = true;
    base.columns = true;
    // Starts at a value the test does not expect, so the check for 0 fails if Load does not fill
    // it in.
    size_t left = 99;
    CFormText text = Load(Version3Record(base), 3, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(text.name, u"Name");
    EXPECT_EQ(text.word8, 0x1234);
    EXPECT_EQ(text.word9, 0xFFFF) << "version 4";
    EXPECT_EQ(text.attachment.kind, KindNone);
    EXPECT_EQ(text.maxiCodeMode, 4);
    EXPECT_EQ(text.qrScale, 100);
    EXPECT_EQ(text.aztecCorrection, 23);
    EXPECT_EQ(text.dotLeader->extra, 0u);
    EXPECT_EQ(text.dotLeader->leader, u"..");
    EXPECT_EQ(text.columns->flags & text_column_record::kIndentation, 0);
    EXPECT_EQ(text.columns->indentation.flags, value_unit::kResolved);
    EXPECT_EQ(text.bulleted, 1);
    EXPECT_EQ(text.bulletDefinition, 8);

    // Storing the old text again must give a complete current record, including the fields that
    // version 3 did not have.
    const std::vector<uint8_t> again = Store(text);
    CFormText reloaded = Load(again, 10, &left);
    EXPECT_EQ(left, 0u) << "stored again as version 10";
    EXPECT_EQ(reloaded.name, u"Name");
    EXPECT_EQ(reloaded.activeColumnWidth, 600) << "derived from the first column from version 6 on";
}

TEST_F(TextRecord, RunCountsAndUnitCodesAreChecked)
{
    // The run count may go from 0 to 1024. On the unit side UnitDefault is accepted, while
    // UnitDot300 and the code 10 are refused. Each case changes one of the two values, so a
    // failure points at one check.
    const struct {
        int16_t runs;
        int32_t unit;
        int cause;
    } cases[] = {
        {0, UnitInch, 0},
        {1024, UnitInch, 0},
        {1025, UnitInch, CArchiveException::badIndex},
        {-1, UnitInch, CArchiveException::badIndex},
        {1, UnitDefault, 0},
        {1, UnitDot300, CArchiveException::badIndex},
        {1, 10, CArchiveException::badIndex},
    };
    // The preferred unit is kept in the top four bits of this word. It is set to points so that
    // the UnitDefault record at the end has a known unit to resolve to. The OR gives that value
    // only if those bits start out clear.
    GetWorkspace()->m_Preferences.OptionWords[0] |= static_cast<uint32_t>(UnitPoint) << 28;
    for (const auto& c : cases) {
        BaseRecord base;
        base.runCount = c.runs;
        base.unit1 = c.unit;
        EXPECT_EQ(LoadCause(Version3Record(base), 3), c.cause) << c.runs << " " << c.unit;
    }
    // A record without runs still loads as a text with one empty run in font 1, so code working on
    // a loaded text finds a run to use.
    BaseRecord empty;
    empty.runCount = 0;
    CFormText text = Load(Version3Record(empty), 3);
    ASSERT_EQ(text.runs.GetSize(), 1);
    EXPECT_EQ(text.runs[0].flags, text_data_record::kSetsFont);
    EXPECT_EQ(text.runs[0].fontNumber, 1);
    EXPECT_TRUE(text.runs[0].text.empty());

    // The stored default code does not survive the load: it is replaced by the preferred unit set
    // above.
    BaseRecord unit9;
    unit9.unit1 = UnitDefault;
    EXPECT_EQ(Load(Version3Record(unit9), 3).unitCode1, UnitPoint);
}

TEST_F(TextRecord, VersionsOutsideTheSchemaFail)
{
    // The same bytes load as version 3 elsewhere, so the refusal comes from the version number
    // alone: 0 lies below the range and 11 just above the current 10.
    const std::vector<uint8_t> bytes = Version3Record(BaseRecord{});
    EXPECT_EQ(LoadCause(bytes, 0), CArchiveException::badSchema);
    EXPECT_EQ(LoadCause(bytes, 11), CArchiveException::badSchema);
}

TEST_F(TextRecord, SpacingIsStoredOnlyWhenNotZero)
{
    CFormText* text = Doc().AddNewText(0);
    text->spaceBefore = value_unit::Resolved(0, UnitPoint);
    text->spaceAfter = value_unit::Resolved(0, UnitPoint);
    const std::vector<uint8_t> without = Store(*text);
    // One of the two spacings being non-zero is enough to make the record 24 bytes longer.
    text->spaceBefore.value = 10;
    const std::vector<uint8_t> with = Store(*text);
    EXPECT_EQ(with.size(), without.size() + 24);

    CFormText loaded = Load(without, 10);
    // The unit of a zero spacing is not kept: the loaded value has only the resolved flag, without
    // the points it was given before storing.
    EXPECT_EQ(loaded.spaceBefore.flags, value_unit::kResolved) << "left as constructed";
}

TEST_F(TextRecord, TabStopsAreLimitedToThirtyTwo)
{
    for (const int stops : {32, 33}) {
        CFormText* text = Doc().AddNewText(0);
        tab_record& tabs = text->tabs.emplace();
        for (int i = 0; i < stops; ++i)
            tabs.stops.Add(value_unit::Resolved(i * 1000, UnitInch));
        // Store runs as an argument, before LoadCause enters its try block. Writing 33 stops
        // therefore has to succeed, and the limit shows itself on loading.
        EXPECT_EQ(LoadCause(Store(*text), 10), stops == 32 ? 0 : CArchiveException::badIndex);
    }
}

TEST_F(TextRecord, LoadingMovesTheStackingCounterPastTheLoadedNumber)
{
    BaseRecord base;
    base.stacking = 40;
    Load(Version3Record(base), 3);
    // The counter goes to one past the loaded number, 40 + 1. The new text then takes 41, which
    // moves the counter on to 42, the value the last check expects unchanged.
    EXPECT_EQ(Doc().NextStackingNumber, 41);
    EXPECT_EQ(Doc().AddNewText(0)->stackingNumber, 41);
    base.stacking = 2;
    Load(Version3Record(base), 3);
    EXPECT_EQ(Doc().NextStackingNumber, 42) << "a lower number leaves the counter";
}

TEST_F(TextRecord, ColumnRecordIndentationFollowsItsFlag)
{
    BaseRecord base;
    base.columns = true;
    base.indentation = false;
    // A version 4 record by hand, with the column block present and its indentation switch 0. The
    // items after the base are empty or zero, and the attachment block goes out as its raw memory
    // image.
    const std::vector<uint8_t> v4 = Stored([&](CArchive& ar) {
        WriteBase(ar, base, 4);
        ar << uint16_t{0} << uint16_t{0} << uint8_t{0} << uint16_t{0};
        WriteArchiveString(ar, u"");
        ar << uint16_t{0} << uint8_t{0} << uint16_t{0} << uint8_t{0};
        attachment_block block;
        ar.Write(&block, sizeof block);
    });
    size_t left = 99;
    CFormText text = Load(v4, 4, &left);
    // Had the loader read an indentation that is not there, it would have used up bytes of the
    // later items and the count would not come out even.
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(text.columns->indentation.flags, value_unit::kResolved);
    EXPECT_EQ(text.columns->indentation.value, 0);
}

TEST_F(TextRecord, SetColumnWidthSwitchesTheColumnOnEvenWithoutAChange)
{
    CFormText* text = Doc().AddNewText(0);
    // A width of 0 on a text without columns is no change, and it must not create an empty column
    // record.
    EXPECT_FALSE(text->SetColumnWidth(Doc(), 0, UnitInch));
    EXPECT_FALSE(text->columns);
    EXPECT_TRUE(text->SetColumnWidth(Doc(), 600, UnitCentimetre));
    ASSERT_TRUE(text->columns);
    EXPECT_EQ(text->columns->widths[0].value, 600000);
    // With the switch turned off, setting the same 600 again returns false because the width is
    // equal, yet the switch must come back on. The return value tells of a changed width, not of
    // the switch.
    text->columnWidthOn = 0;
    EXPECT_FALSE(text->SetColumnWidth(Doc(), 600, UnitDefault));
    EXPECT_EQ(text->columnWidthOn, 1);
    EXPECT_TRUE(text->SetColumnWidth(Doc(), 300, UnitDefault));
    EXPECT_EQ(text->columns->widths[0].Unit(), UnitCentimetre) << "unit 9 keeps the unit in place";
}

TEST_F(TextRecord, ChangeGridTouchesOnlyGridCellValues)
{
    Doc().GridTable[1].cellWidth = value_unit::Resolved(40000, UnitInch);
    Doc().GridTable[1].cellHeight = value_unit::Resolved(60000, UnitInch);
    // Grid 0 is the starting grid: 50000 / 20000 = 2.5 cells across. Grid 1 has cells of 40000, so
    // x becomes 2.5 * 40000 = 100000.
    Doc().GridTable[0].cellWidth = value_unit::Resolved(20000, UnitInch);
    Doc().GridTable[0].cellHeight = value_unit::Resolved(30000, UnitInch);
    CFormText* text = Doc().AddNewText(0);
    text->gridNumber = 0;
    text->x = value_unit::Resolved(50000, UnitGridCell);  // 2.5 cells
    text->y = value_unit::Resolved(45000, UnitInch);
    // One cell of the old grid's height, which would become 60000 if it were converted. It stays
    // because the text does not use custom line spacing.
    text->lineSpacing = value_unit::Resolved(30000, UnitGridCell);
    text->ChangeGrid(Doc(), 1);
    EXPECT_EQ(text->gridNumber, 1);
    EXPECT_EQ(text->x.value, 100000) << "2.5 cells of the new grid";
    EXPECT_EQ(text->y.value, 45000);
    EXPECT_EQ(text->lineSpacing.value, 30000) << "custom line spacing is off";
}

}  // namespace
