// The stored records of lines, boxes, circles and paths.

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <utility>

#include "workspace/Workspace.h"
#include "model/FontTableBits.h"
#include "model/font_record.h"
#include "model/ConditionElementArrays.h"
#include "model/ModelFixture.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchiveException.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CView.h"
#include "model/NameDictionary.h"

namespace {

// Values are held in thousandths of a dot, so Dots(20) stores 20000, the form in which the offset
// and origin checks expect it.
value_unit Dots(int32_t dots, uint32_t unit = UnitInch) { return value_unit::Resolved(dots * 1000, unit); }

// Overwrites part of a stored record in place. T has to be the width the record uses for that
// field, and the offset plus that width must lie inside the bytes, since nothing here checks it.
// memcpy is used because fields can sit at unaligned offsets, such as 77 and 83 in an OMR record.
template <typename T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The reading counterpart of Put, under the same rules for width and offset. It also reads a whole
// value_unit, which takes 12 bytes in a record.
template <typename T>
T Get(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Objects are stored to bytes, the bytes are inspected, patched or cut, and the result is loaded
// into a fresh object. Loading goes through the fixture's document, which supplies the schema
// numbers and is itself changed by some loads, as the stacking counter and OMR grid tests show.
class FormRecords : public ModelFixture {
protected:
    // Loading reads as many blocks as the document's loaded version for that kind says, so each
    // version is set to the newest schema to match what Store writes. Tests of older records lower
    // the number for one kind.
    FormRecords()
    {
        Doc().LoadedVersions[VersionLine] = CFormLine::kSchema;
        Doc().LoadedVersions[VersionBox] = CFormBox::kSchema;
        Doc().LoadedVersions[VersionCircle] = CFormCircle::kSchema;
        Doc().LoadedVersions[VersionPath] = CFormPath::kSchema;
        Doc().LoadedVersions[VersionOmr] = CFormOMR::kSchema;
    }

    // ArchiveRecord serves both storing and loading and so is not const; the cast lets tests pass
    // temporaries and const objects. The record has the newest layout even while LoadedVersions
    // holds an older number.
    template <typename T>
    std::vector<uint8_t> Store(const T& object)
    {
        return Stored([&](CArchive& ar) { const_cast<T&>(object).ArchiveRecord(ar, &Doc()); });
    }

    // Starts from a default-constructed object that is not added to the document's lists. A
    // nonzero result from Loaded fails the test but the object is still returned, while an archive
    // exception passes through to the caller.
    template <typename T>
    T Load(const std::vector<uint8_t>& bytes)
    {
        T object;
        EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { object.ArchiveRecord(ar, &Doc()); }), 0u);
        return object;
    }

    // The cause of the archive exception that loading throws, or -1.
    template <typename T>
    int LoadFailure(const std::vector<uint8_t>& bytes)
    {
        // Other exception types are not caught here and would fail the test. The range tests use
        // the -1 of a load that threw nothing to show that a limit value is still accepted.
        try {
            Load<T>(bytes);
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return -1;
    }

    // Measured instead of written as a number, so the expected record sizes do not depend on how
    // the archive marks the length of a string.
    static size_t EmptyTextSize()
    {
        return Stored([](CArchive& ar) { WriteArchiveString(ar, u""); }).size();
    }

    // Random repeats make the record hold both the x and the y list: with count 2 that is four
    // values after the fixed part. The blocks of later schemas move back accordingly, so the
    // offset checks on this line stay within the fixed part.
    CFormLine SampleLine()
    {
        CFormLine line(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
        line.lineStyle = 2;
        line.orientation = CFormLine::Diagonal;
        line.x1 = Dots(10);
        line.y1 = Dots(20);
        line.x2 = Dots(110);
        line.y2 = Dots(70);
        line.width = 6;
        line.omrTag = 3;
        line.colour.slot = 2;
        line.microtextSize = 2;
        line.microtext = u"SECURE";
        line.microtextRepeats = -1;
        line.locked = 1;
        line.extraTextFlag = 1;
        line.extraText = u"extra";
        line.repeats.mode = RepeatRandom;
        line.repeats.count = 2;
        line.repeats.xs.Add(Dots(1));
        line.repeats.xs.Add(Dots(2));
        line.repeats.ys.Add(Dots(3));
        line.repeats.ys.Add(Dots(4));
        return line;
    }
};

TEST_F(FormRecords, BaseLayoutsHaveTheirSizesAndRoundTripByteForByte)
{
    const size_t text = EmptyTextSize();
    CFormLine line(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    CFormBox box(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    CFormCircle circle(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    CFormPath path(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    // Points belong to the fixed part of a path record, 36 bytes each after the first 110, so two
    // points give a base of 182.
    path.points.resize(2);

    struct Case {
        const char* kind;
        std::vector<uint8_t> bytes;
        size_t base;  // the fixed part before the later schemas' blocks
        size_t size;
        std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> again;
    };
    // Each sum adds the blocks of the later schemas to the base. Boxes and circles append 5, 28
    // and 1 bytes, while paths have the 1-byte block before the 28-byte one, an order that matters
    // once records are cut by schema.
    const Case cases[] = {
        {"line", Store(line), 132, 132 + 5 + 28 + (4 + 1 + 2 + text + 2) + 1,
         [this](const auto& b) { return Store(Load<CFormLine>(b)); }},
        {"box", Store(box), 182, 182 + 5 + 28 + 1, [this](const auto& b) { return Store(Load<CFormBox>(b)); }},
        {"circle", Store(circle), 160, 160 + 5 + 28 + 1,
         [this](const auto& b) { return Store(Load<CFormCircle>(b)); }},
        {"path", Store(path), 110 + 2 * 36, 110 + 72 + 5 + 1 + 28,
         [this](const auto& b) { return Store(Load<CFormPath>(b)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.bytes.size(), c.size);
        // A field that is written but not read back shows up here if its stored value differs from
        // what a fresh object holds.
        EXPECT_EQ(c.again(c.bytes), c.bytes);
    }
}

// An older record is the newest one cut after that schema's block: it reads
// to its end and is written back with the same bytes in front.
TEST_F(FormRecords, EverySchemaReadsItsBlocksAndWritesThemBackUnchanged)
{
    const size_t t = EmptyTextSize();
    CFormPath path(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    path.points.resize(2);
    CFormOMR& field = *Doc().AddNewOmrField(0);
    // A new field comes with a sequence already filled in. Emptying it leaves just empty strings
    // in the record, so the block ends can be written as multiples of t.
    field.sequence.clear();
    const size_t omr = 195 + 4 * t;
    using Again = std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)>;
    struct Case {
        const char* kind;
        int version;
        std::vector<uint8_t> bytes;
        std::vector<size_t> ends;  // where the block of schema 1, 2, ... ends
        Again again;
    };
    const Case cases[] = {
        {"line", VersionLine, Store(CFormLine(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber)),
         {132, 137, 165, 165 + 9 + t, 166 + 9 + t}, [this](const auto& b) { return Store(Load<CFormLine>(b)); }},
        {"box", VersionBox, Store(CFormBox(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber)),
         {182, 187, 215, 216}, [this](const auto& b) { return Store(Load<CFormBox>(b)); }},
        {"circle", VersionCircle, Store(CFormCircle(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber)),
         {160, 165, 193, 194}, [this](const auto& b) { return Store(Load<CFormCircle>(b)); }},
        {"path", VersionPath, Store(path), {182, 187, 188, 216},
         [this](const auto& b) { return Store(Load<CFormPath>(b)); }},
        {"omr", VersionOmr, Store(field),
         {omr, omr + 5, omr + 5 + t, omr + 6 + 2 * t, omr + 7 + 2 * t, omr + 11 + 2 * t},
         [this](const auto& b) { return Store(Load<CFormOMR>(b)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // One load and store comes first because loading can adjust values, such as an OMR
        // position snapped to cells. The comparisons below then start from a record that another
        // pass should leave as it is.
        const std::vector<uint8_t> newest = c.again(c.bytes);
        ASSERT_EQ(newest.size(), c.ends.back());
        EXPECT_EQ(c.again(newest), newest);
        const uint16_t saved = Doc().LoadedVersions[c.version];
        // The newest schema is left out, since the comparison above covers it. For a box, schema 2
        // keeps the first 187 bytes, loads them as version 2 and expects 216 bytes back, the first
        // 187 unchanged.
        for (size_t schema = 1; schema < c.ends.size(); ++schema) {
            SCOPED_TRACE(schema);
            Doc().LoadedVersions[c.version] = static_cast<uint16_t>(schema);
            const std::vector<uint8_t> older(newest.begin(), newest.begin() + static_cast<std::ptrdiff_t>(c.ends[schema - 1]));
            const std::vector<uint8_t> back = c.again(older);
            ASSERT_EQ(back.size(), newest.size());
            EXPECT_TRUE(std::equal(older.begin(), older.end(), back.begin()));
        }
        Doc().LoadedVersions[c.version] = saved;
    }
}

// Pins the layout itself, which a round trip cannot do: a field moved in both reading and writing
// would still come back the same, yet existing records would no longer read correctly.
TEST_F(FormRecords, FieldsSitAtTheirOffsets)
{
    CFormLine line = SampleLine();
    line.stackingNumber = 0x1234;
    const std::vector<uint8_t> lineBytes = Store(line);
    EXPECT_EQ(Get<int32_t>(lineBytes, 4), CFormLine::Diagonal);
    EXPECT_EQ(Get<int16_t>(lineBytes, 28), 6);
    EXPECT_EQ(Get<uint16_t>(lineBytes, 38), 0x1234);
    EXPECT_EQ(lineBytes[40], 2);  // colour slot
    // A stored value_unit has its value word at byte 4, so the start y begins at 56 and its 20
    // dots appear at 60 as 20000.
    EXPECT_EQ(Get<int32_t>(lineBytes, 60), 20000);  // start y value word

    CFormBox box(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    box.filled = 1;
    box.radius = 30;
    box.fills[1] = area_fill{7, 40, 0};
    const std::vector<uint8_t> boxBytes = Store(box);
    EXPECT_EQ(Get<int16_t>(boxBytes, 38), 30);
    EXPECT_EQ(Get<int32_t>(boxBytes, 50), 1);
    // Fills begin at 62 and take 8 bytes each, so the second starts at 70 with its 32-bit word,
    // followed at 74 by the 16-bit one.
    EXPECT_EQ(Get<int32_t>(boxBytes, 62 + 8), 7);
    EXPECT_EQ(Get<int16_t>(boxBytes, 62 + 12), 40);

    CFormCircle circle(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    circle.radiusDots = 77;
    EXPECT_EQ(Get<int16_t>(Store(circle), 46), 77);

    CFormPath path(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    path.points.resize(3);
    path.points[2].distance = 9;
    const std::vector<uint8_t> pathBytes = Store(path);
    EXPECT_EQ(Get<int16_t>(pathBytes, 108), 3);
    // The third point starts at 110 + 72 = 182 and its distance lies 32 bytes in, at 214.
    EXPECT_EQ(Get<int16_t>(pathBytes, 110 + 2 * 36 + 32), 9);
}

TEST_F(FormRecords, LineKeepsEverythingItStores)
{
    const CFormLine line = SampleLine();
    const CFormLine back = Load<CFormLine>(Store(line));
    // The checks after this one name the strings and the repeat list directly, so they do not
    // depend on what IsSameAs compares.
    EXPECT_TRUE(back.IsSameAs(line, Doc(), false));
    EXPECT_EQ(back.microtext, u"SECURE");
    EXPECT_EQ(back.extraText, u"extra");
    EXPECT_EQ(back.repeats.ys.GetSize(), 2);
}

TEST_F(FormRecords, InvisibleStyleReadsBackAsSolid)
{
    // The style is the first word of the record in each of the four kinds, so one patch at offset
    // 0 serves them. Patching the bytes tests loading on its own, whatever storing does with style
    // 3.
    const auto patched = [](std::vector<uint8_t> bytes) {
        Put<int32_t>(bytes, 0, 3);
        return bytes;
    };
    EXPECT_EQ(Load<CFormLine>(patched(Store(SampleLine()))).lineStyle, 0);
    EXPECT_EQ(Load<CFormBox>(patched(Store(CFormBox(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber))))
                  .lineStyle,
              0);
    EXPECT_EQ(Load<CFormCircle>(patched(Store(CFormCircle()))).lineStyle, 0);
    EXPECT_EQ(Load<CFormPath>(patched(Store(CFormPath()))).lineStyle, 0);
}

TEST_F(FormRecords, RangeChecksRejectWithBadIndex)
{
    const std::vector<uint8_t> box = Store(CFormBox(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber));
    // The word at offset 28 is tried on both sides of its limit: 16 loads and 17 is refused.
    std::vector<uint8_t> corner16 = box;
    Put<int32_t>(corner16, 28, 16);
    EXPECT_EQ(LoadFailure<CFormBox>(corner16), -1);
    std::vector<uint8_t> corner17 = box;
    Put<int32_t>(corner17, 28, 17);
    EXPECT_EQ(LoadFailure<CFormBox>(corner17), CArchiveException::badIndex);

    std::vector<uint8_t> unit8 = Store(SampleLine());
    Put<int32_t>(unit8, 20, 8);
    EXPECT_EQ(LoadFailure<CFormLine>(unit8), CArchiveException::badIndex);
    std::vector<uint8_t> unit9 = Store(SampleLine());
    Put<int32_t>(unit9, 20, 9);
    // Unit code 9 lies above the refused 8 and yet loads, because it is replaced by the form unit
    // from the preferences. A plain upper limit on this word would turn such records away.
    EXPECT_EQ(Load<CFormLine>(unit9).unitCodes[1], static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit()));

    std::vector<uint8_t> pattern18 = Store(CFormPath());
    Put<int32_t>(pattern18, 24, 18);
    EXPECT_EQ(LoadFailure<CFormPath>(pattern18), CArchiveException::badIndex);

    // The line cases above end with the block of schema 5, so 6 is newer than the reader knows and
    // is refused as a schema, not as an index. This comes last because the raised version stays
    // set and would make further line loads fail.
    Doc().LoadedVersions[VersionLine] = 6;
    EXPECT_EQ(LoadFailure<CFormLine>(Store(SampleLine())), CArchiveException::badSchema);
}

TEST_F(FormRecords, FilledWordGivesItsLowByte)
{
    std::vector<uint8_t> bytes = Store(CFormBox(&Doc(), &Doc().NextObjectNumber, &Doc().NextStackingNumber));
    Put<int32_t>(bytes, 50, 1);
    EXPECT_EQ(Load<CFormBox>(bytes).filled, 1);
    // 256 is nonzero but its low byte is 0, so it separates taking the byte from testing the whole
    // word against zero.
    Put<int32_t>(bytes, 50, 256);
    EXPECT_EQ(Load<CFormBox>(bytes).filled, 0);
}

// A count with mode 4 has no values: the circle reads it, the others refuse.
TEST_F(FormRecords, CountWithoutRepeatModeIsRefusedExceptByTheCircle)
{
    struct Case {
        const char* kind;
        std::vector<uint8_t> bytes;
        size_t modeOffset;
        size_t countOffset;
        std::function<int(const std::vector<uint8_t>&)> failure;
    };
    const Case cases[] = {
        {"line", Store(CFormLine()), 12, 34, [this](const auto& b) { return LoadFailure<CFormLine>(b); }},
        {"box", Store(CFormBox()), 8, 44, [this](const auto& b) { return LoadFailure<CFormBox>(b); }},
        {"path", Store(CFormPath()), 8, 34, [this](const auto& b) { return LoadFailure<CFormPath>(b); }},
        {"circle", Store(CFormCircle()), 8, 40, [this](const auto& b) { return LoadFailure<CFormCircle>(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<uint8_t> bytes = c.bytes;
        // The state is patched into the bytes because storing an object does not have to produce
        // it: the next test shows a path's count being written as 0.
        Put<int32_t>(bytes, c.modeOffset, RepeatNone);
        Put<uint16_t>(bytes, c.countOffset, 2);
        // kind is a character pointer, so it is wrapped in a std::string to compare the text and
        // not the address.
        EXPECT_EQ(c.failure(bytes), std::string(c.kind) == "circle" ? -1 : CArchiveException::badIndex);
    }
}

TEST_F(FormRecords, CountWithoutRepeatModeIsStoredAsNoRepeats)
{
    // Storing settles the mismatch: a count of 3 without a mode is written as 0, which gives a
    // record that the path's own loading check accepts.
    CFormPath path;
    path.repeats.mode = RepeatNone;
    path.repeats.count = 3;
    const std::vector<uint8_t> bytes = Store(path);
    EXPECT_EQ(Get<uint16_t>(bytes, 34), 0);
    EXPECT_EQ(Load<CFormPath>(bytes).repeats.count, 0);
}

TEST_F(FormRecords, RepeatValuesArePaddedAndStaggeredGapsFilled)
{
    // On axis 1 an exact repeat stores its y values, as many as count says. One value for a count
    // of 3 leaves two places to fill with a resolved zero in the preferences' form unit; without
    // them, a reader going by the count would take bytes of the next block for values.
    CFormLine exact;
    exact.repeats.mode = RepeatExact;
    exact.repeats.axis = 1;
    exact.repeats.count = 3;
    exact.repeats.ys.Add(Dots(40));
    const std::vector<uint8_t> exactBytes = Store(exact);
    EXPECT_EQ(Get<int32_t>(exactBytes, 132 + 4), 40000);
    for (size_t i = 1; i < 3; ++i) {
        const value_unit padded = Get<value_unit>(exactBytes, 132 + 12 * i);
        EXPECT_TRUE(padded.IsResolved());
        EXPECT_EQ(padded.value, 0);
        EXPECT_EQ(padded.Unit(), GetWorkspace()->m_Preferences.FormUnit());
    }
    EXPECT_EQ(Load<CFormLine>(exactBytes).repeats.ys.GetSize(), 3);

    // Boxes and circles write the first value again, resolved to zero.
    CFormBox box;
    // The same kind of gap with another filler. Centimetres and an extra flag bit mark the first
    // value, so the second can be seen to derive from it: 15000 becomes 0, while the unit and the
    // bit stay.
    box.repeats.mode = RepeatStaggered;
    box.repeats.count = 2;
    value_unit first = Dots(15, UnitCentimetre);
    first.flags |= 0x10000;  // carried bits stay
    box.repeats.xs.Add(first);
    const std::vector<uint8_t> boxBytes = Store(box);
    const value_unit second = Get<value_unit>(boxBytes, 182 + 12);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(second.Unit(), UnitCentimetre);
    EXPECT_EQ(second.flags & 0x10000, 0x10000u);
}

// Each mode stores the values it uses and puts its repetitions where it says.
TEST_F(FormRecords, RepeatModesStoreTheirValuesAndPlaceTheirRepetitions)
{
    using Origins = std::vector<std::pair<int32_t, int32_t>>;
    // values is the number of 12-byte entries between the box's fixed part and its later blocks.
    // With a count of 2, exact stores one list of two, random both lists, even a single entry, and
    // no repeat mode stores none.
    struct Case {
        int32_t mode;
        int32_t axis;
        size_t values;
        Origins expected;
    } const cases[] = {
        {RepeatExact, 0, 2, {{500000, 200000}, {600000, 200000}}},
        {RepeatExact, 1, 2, {{100000, 700000}, {100000, 800000}}},
        {RepeatEven, 0, 1, {{130000, 200000}, {160000, 200000}}},
        {RepeatEven, 1, 1, {{100000, 240000}, {100000, 280000}}},
        {RepeatRandom, 1, 4, {{500000, 700000}, {600000, 800000}}},
        {RepeatStaggered, 1, 2, {{130000, 240000}, {160000, 280000}}},
        {RepeatNone, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " axis " << c.axis);
        CFormBox box;
        box.repeats.mode = c.mode;
        box.repeats.axis = c.axis;
        box.repeats.count = 2;
        box.repeats.stepX = Dots(30);
        box.repeats.stepY = Dots(40);
        // Both lists and both steps are filled in each case, so the origins reveal which of them a
        // mode goes by. From the start at 100000, 200000, even repeats on axis 0 add 30000 each
        // time, giving x 130000 and 160000 on the same row. Exact and random values are positions
        // in their own right, and staggered repeats advance by both steps at once.
        for (const int32_t x : {500, 600})
            box.repeats.xs.Add(Dots(x));
        for (const int32_t y : {700, 800})
            box.repeats.ys.Add(Dots(y));
        const std::vector<uint8_t> bytes = Store(box);
        EXPECT_EQ(bytes.size(), 182 + 12 * c.values + 5 + 28 + 1);
        const CFormBox back = Load<CFormBox>(bytes);
        // Just the repetitions are collected; the start point itself is not among them, so a box
        // without a repeat mode gives an empty list.
        Origins origins;
        for (const RepeatOrigin& o : RepeatOrigins(Doc(), back.repeats, 100000, 200000))
            origins.push_back({o.x, o.y});
        EXPECT_EQ(origins, c.expected);
    }
}

TEST_F(FormRecords, TemplatePlaneNeedsATemplateBackground)
{
    CFormCircle circle;
    circle.templatePlane = 1;
    circle.locked = 1;
    // The same bytes are loaded twice, so the difference comes from the document at loading time:
    // without a background name the plane is dropped, with one it is kept. The locked flag shows
    // that the rest is not dropped with it.
    const std::vector<uint8_t> bytes = Store(circle);
    const CFormCircle without = Load<CFormCircle>(bytes);
    EXPECT_EQ(without.templatePlane, 0);
    EXPECT_EQ(without.locked, 1);
    Doc().TemplateBackgroundName = u"BACK";
    EXPECT_EQ(Load<CFormCircle>(bytes).templatePlane, 1);
}

TEST_F(FormRecords, LoadedStackingNumbersMoveTheCounterPastThem)
{
    // The counter moves to one past a loaded number that has reached it, 40 giving 41, and is not
    // pulled back by a lower one such as 12. New objects therefore do not get a number already
    // loaded.
    Doc().NextStackingNumber = 5;
    CFormBox box;
    box.stackingNumber = 40;
    Load<CFormBox>(Store(box));
    EXPECT_EQ(Doc().NextStackingNumber, 41);
    CFormLine line;
    line.stackingNumber = 12;
    Load<CFormLine>(Store(line));
    EXPECT_EQ(Doc().NextStackingNumber, 41);
}

TEST_F(FormRecords, HorizontalLineReadsWithItsEndOnItsStartRow)
{
    CFormLine line;
    line.orientation = CFormLine::Horizontal;
    // The rows differ, 100 against 110, so the result shows that loading levels the line to its
    // start row and does not return the stored end.
    line.y1 = Dots(100);
    line.y2 = Dots(110);
    const CFormLine back = Load<CFormLine>(Store(line));
    EXPECT_EQ(back.y2.value, 100000);
    EXPECT_TRUE(back.y2.IsResolved());
}

TEST_F(FormRecords, OlderSchemasStopEarly)
{
    CFormPath path;
    path.points.resize(1);
    std::vector<uint8_t> bytes = Store(path);
    // 110 fixed bytes, one point of 36 and the 5-byte block make 151. Reading further than version
    // 2 allows would run past the end of these bytes.
    bytes.resize(110 + 36 + 5);  // up to the schema-2 block
    Doc().LoadedVersions[VersionPath] = 2;
    EXPECT_EQ(Load<CFormPath>(bytes).points.size(), 1u);
}

TEST_F(FormRecords, ConditionalElementsTravelAsNotationTexts)
{
    CFormBox box;
    cfe_condition top;
    top.SetCondition(u"ZIP", u"Equal", u"5", kCondCompareText);
    box.conditions.Add(top);
    // The flag and the list are separate members, so both are set here and both are checked after
    // loading.
    box.hasConditions = 1;
    const CFormBox back = Load<CFormBox>(Store(box));
    EXPECT_EQ(back.hasConditions, 1);
    ASSERT_EQ(back.conditions.GetSize(), 1);
    EXPECT_TRUE(CompareConditionElements(back.conditions, box.conditions));
}

TEST_F(FormRecords, OmrFieldKeepsItsStringsAndSnapsToCells)
{
    const size_t text = EmptyTextSize();
    CFormOMR field;
    field.charsPerInch = 6;   // cells of 50,000 across
    field.linesPerInch = 5;   // and 60,000 down
    // By schema: 195 bytes with four strings, then 5, then one string, then 1 with another string,
    // then 1, then 4. The strings of a default field are empty.
    EXPECT_EQ(Store(field).size(), 195 + 4 * text + 5 + text + 1 + text + 1 + 4);

    // Cell sizes are 300,000 divided by the rates. Positions snap on loading, not on storing: the
    // record still holds 70000, which reads back as one cell, 50000, while exactly 1.5 cells
    // rounds up to two, 120000.
    field.x = value_unit::Resolved(70000, UnitInch);   // 1.4 cells
    field.y = value_unit::Resolved(90000, UnitInch);   // 1.5 cells
    field.sequence = u"ABCDE";
    field.sampleText = u"CAB";
    field.secondSequence = u"XY";
    field.dataText = u"$$NAME.";
    field.mapping = CFormOMR::MapNumberBits;
    field.shape = CFormOMR::ShapeSquare;
    const std::vector<uint8_t> bytes = Store(field);
    EXPECT_EQ(Get<int32_t>(bytes, 83), 6);
    EXPECT_EQ(Get<int32_t>(bytes, 107 + 4), 70000);
    const CFormOMR back = Load<CFormOMR>(bytes);
    EXPECT_EQ(back.x.value, 50000);
    EXPECT_EQ(back.y.value, 120000);
    EXPECT_EQ(back.sequence, u"ABCDE");
    EXPECT_EQ(back.sampleText, u"CAB");
    EXPECT_EQ(back.dataText, u"$$NAME.");
    // The test assigns a second sequence but not this flag, which must still read back as 1.
    EXPECT_EQ(back.twoCharacters, 1);
    EXPECT_EQ(back.mapping, CFormOMR::MapNumberBits);
    EXPECT_EQ(back.shape, CFormOMR::ShapeSquare);
    EXPECT_GE(back.gridNumber, 0);

    std::vector<uint8_t> repeated = Store(CFormOMR());
    Put<uint16_t>(repeated, 77, 1);  // count 1 with mode 4
    EXPECT_EQ(LoadFailure<CFormOMR>(repeated), CArchiveException::badIndex);
    std::vector<uint8_t> shape8 = Store(CFormOMR());
    Put<int32_t>(shape8, 12, 8);
    EXPECT_EQ(LoadFailure<CFormOMR>(shape8), CArchiveException::badIndex);
}

// A cell width turns into a rate by dividing 300,000 by it: 37500 gives 8 per inch and is taken
// over. 30000 would give 10, but the field gets 6 instead, so its pitch of 50000 no longer equals
// the grid's cell width.
TEST_F(FormRecords, NewOmrFieldTakesTheRatesOfAStandardCurrentCell)
{
    struct Case {
        int32_t cellWidth;
        int32_t expectedCpi;
    } const cases[] = {{37500, 8}, {30000, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellWidth);
        Doc().GridCellWidth = c.cellWidth;
        Doc().GridCellHeight = 50000;
        CFormOMR* field = Doc().AddNewOmrField(0);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->charsPerInch, c.expectedCpi);
        EXPECT_EQ(field->linesPerInch, 6);
        EXPECT_EQ(field->CellPitchAcross(), 300000 / c.expectedCpi);
    }
}

TEST_F(FormRecords, NewOmrSequenceWithoutSampleTextFollowsTheLoadedResourceSet)
{
    Doc().PageWords = ResourceSetPageWords{};  // as before any resource set was loaded
    // The sample text takes precedence over the resource set, so it has to be empty for the first
    // two results, 36 spaces and then the alphabet, to show.
    std::fill(std::begin(Doc().SampleText), std::end(Doc().SampleText), u'\0');
    EXPECT_EQ(Doc().AddNewOmrField(0)->sequence, CString(36, u' '));
    Doc().PageWords = ResourceSetPageWords::FromResourceSet(6, ResourceSetPageWords::kOmrInkOption);
    EXPECT_EQ(Doc().PageWords.omrInk, 1);
    const CFormOMR* field = Doc().AddNewOmrField(0);
    EXPECT_EQ(field->sequence, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // No ink catalogue gives the default ink yet: the OMR default colours stay.
    EXPECT_EQ(field->bubbleColour.slot, static_cast<uint8_t>(Doc().OmrDefault.colourSlot1));

    // One character is enough to override the alphabet; the zeros after it end the text.
    Doc().SampleText[0] = u'Q';
    EXPECT_EQ(Doc().AddNewOmrField(0)->sequence, u"Q");
    Doc().InitDefaults(nullptr, 0);
    EXPECT_EQ(platform::FieldText(Doc().SampleText), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(FormRecords, ReadOmrFieldAppliesTheKindDefaultsOfItsGrid)
{
    // The second grid copies the first and then gets two different origins, so the 12000 expected
    // below can be traced to originX and not to originY. The starting 110000 matches neither.
    Doc().GridTable[1] = Doc().GridTable[0];
    Doc().GridTable[1].originX = value_unit::Resolved(12000, UnitInch);
    Doc().GridTable[1].originY = value_unit::Resolved(34000, UnitInch);
    Doc().GridCount = 2;
    Doc().PageSetup.flags |= MultiUpSettings_record::kPortrait;
    Doc().KindMeasurements[3] = value_unit::Resolved(110000, UnitInch);
    CFormOMR field;
    field.gridNumber = 1;
    const std::vector<uint8_t> bytes = Store(field);
    const int current = Doc().CurrentGridNumber;
    Load<CFormOMR>(bytes);
    EXPECT_EQ(Doc().KindMeasurements[3].value, 12000);
    EXPECT_EQ(Doc().CurrentGridNumber, current) << "the previous grid is current again";

    // Put back because the load above changed it; otherwise the check on the older record could
    // not tell an untouched value from one set again.
    Doc().KindMeasurements[3] = value_unit::Resolved(110000, UnitInch);
    Doc().LoadedVersions[VersionOmr] = 2;
    // Cuts off the blocks of schemas 3 to 6, together 6 bytes and two empty strings, so the record
    // ends where schema 2 does.
    std::vector<uint8_t> older(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - 4 - 1 - 1 - 2 * EmptyTextSize()));
    Load<CFormOMR>(older);
    EXPECT_EQ(Doc().KindMeasurements[3].value, 110000) << "before schema 3 the grid is left alone";
}

TEST_F(FormRecords, NewOmrFieldDefinesItsMarkFontWhenShown)
{
    // Two bits of the page flags give 0 to 3, which picks the letter that ends the font name: 1
    // gives OMRP.
    const int orientation = static_cast<int>((Doc().PageSetup.flags >> 26) & 3);
    const std::u16string name = std::u16string(u"OMR") + u"LPJI"[orientation];
    auto owned = std::make_unique<font_record>();
    owned->flags = kFontEmUnits | kFontFixedPitch;
    const int variant = VariantIndexOfCode(orientation);
    owned->flags |= 1u << variant;
    // The dictionary entry refers to the font record by address. Moving the unique_ptr into the
    // definitions afterwards leaves the record where it is, so that address stays valid.
    owned->variants[variant].nameRecord =
        AddDictionaryName(Doc(), name, kDictFont, orientation, true, false, true, false, 0, owned.get());
    Doc().Fonts.definitions.push_back(std::move(owned));

    const int count = Doc().FontTable.fontCount;
    // The field already gets the number the font would have, one past the current count, although
    // the table has not grown.
    EXPECT_EQ(Doc().AddNewOmrField(0)->markFont, count + 1) << "without a view the name is only looked up";
    EXPECT_EQ(Doc().FontTable.fontCount, count);
    CView view;
    Doc().SetFirstView(&view);
    // With a view present the font is really entered in the table, so the count rises by one. The
    // field created after this must find that entry and not add a second.
    const int16_t defined = Doc().AddNewOmrField(0)->markFont;
    EXPECT_EQ(defined, count + 1);
    EXPECT_EQ(Doc().FontTable.fontCount, count + 1);
    EXPECT_EQ(Doc().AddNewOmrField(0)->markFont, defined) << "found once defined";
    // The view is local to this test, so the document must let go of it before it is destroyed.
    Doc().SetFirstView(nullptr);
}

}  // namespace

