// Text and data-box records of every version the loaders accept, written by
// OlderRecordWriter: each version reads to its last byte, takes what it holds
// and leaves what later versions added as constructed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/ModelFixture.h"
#include "model/OlderRecordWriter.h"

namespace {

// A member and the first version whose record holds it.
template <typename Object>
struct Probe {
    // Compared with the version being loaded: from this number on the probe expects the sample's
    // value, below it the constructed one.
    int since;
    const char* name;
    // Hiding the comparison behind a function lets members of different types share one list.
    std::function<bool(const Object&, const Object&)> same;
};

// The member text is pasted after each object, so an element such as further[3] or a call such as
// runs.GetSize() works as well as a plain field. The same text becomes the name shown on failure.
#define PROBE(Object, since, member) \
    Probe<Object>{since, #member, [](const Object& a, const Object& b) { return a.member == b.member; }}

text_data_record Run(const char16_t* text, int16_t font)
{
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = font;
    run.text = text;
    // Both lengths are derived from the text, so they can't disagree with the characters that are
    // stored.
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
    return run;
}

// A text whose every stored member differs from a constructed one.
void FillText(CFormText& t)
{
    t.unitCode1 = UnitCentimetre;
    t.unitCode2 = UnitPoint;
    t.stackingNumber = 7;
    t.interwordSpacing = 900;
    t.measuredHeight = 44;
    t.further[3] = 5;
    t.direction = 1;
    t.alignment = 9;
    t.rotation = 2;
    t.frameKind = 3;
    t.word7 = 77;
    // Zero is the differing value here, because a constructed text holds something else in this
    // member.
    t.byte37 = 0;
    t.fontOrientation = 3;
    t.value79 = 9;
    t.frameCorner = 2;
    t.value81 = 16;
    t.x = value_unit::Resolved(12000, UnitInch);
    t.lineSpacing = value_unit::Resolved(3000, UnitPoint);
    t.placedRect = {1, 2, 300, 400};
    t.flagA = 1;
    t.bulleted = 1;
    t.bulletDefinition = 11;
    t.runs.Add(Run(u"first", 2));
    t.runs.Add(Run(u"second", 3));
    // The leader, tabs, columns and underline are optional parts that a constructed text lacks.
    // They are created here so that their loading is tested too.
    dot_leader_record& leader = t.dotLeader.emplace();
    leader.value = 5;
    // Held from version 4 on; an older record must leave it at 0, which the text test checks
    // outside the probes.
    leader.extra = 9;
    leader.leader = u"._";
    t.tabs.emplace().stops.Add(value_unit::Resolved(150000, UnitInch));
    text_column_record& columns = t.columns.emplace();
    // Two flags are set because they differ by version: the indentation flag and its value are
    // expected from version 4 on.
    columns.flags = text_column_record::kJustifyLastLine | text_column_record::kIndentation;
    // 600000 thousandths are the 600 dots expected as the active column width from version 6 on.
    columns.widths.Add(value_unit::Resolved(600000, UnitInch));
    columns.indentation = value_unit::Resolved(-3000, UnitInch);
    t.underline.emplace().value14 = 0x3FFF;
    t.word8 = 0x1234;
    t.word10 = 10;
    t.byte38 = 38;
    t.nameWord = 23;
    t.name = u"Greeting";
    t.word11 = 11;
    t.alignmentChar = u'.';
    t.word9 = 9;
    t.rightToLeft = 1;
    t.attachment.kind = KindBox;
    t.value43 = 43;
    // Each entry gets its own ending, text0 to text4, so a swapped pair would show. Version 5 is
    // expected to hold the first two, and version 6 the later ones.
    for (int i = 0; i < 5; ++i)
        t.texts[i] = std::u16string(u"text") + static_cast<char16_t>(u'0' + i);
    // Taken on loading only if the document has a name in Strings[2], which the fixture provides.
    t.flagD = 1;
    t.flagE = 1;
    t.flagF = 1;
    t.pdf417Older = 1;
    t.qrCode = 1;
    t.qrScale = 250;
    t.dataMatrixScale = 50;
    t.dataMatrixSize = 3;
    t.pdf417Rows = 12;
    t.maxiCodeMode = 2;
    t.pdf417Compression = 2;
    t.qrMaskPatterns[0] = 4;
    t.qrValues.Add(-1);
    t.dataRows.Add({2, u"row"});
    t.usps4State = 1;
    t.uspsAlignment = 3;
    t.uspsRoutingCode = u"12345";
    t.aztec = 1;
    t.aztecCorrection = 40;
    t.aztecScale = 150;
    t.spaceBefore = value_unit::Resolved(2000, UnitPoint);
    t.spaceAfter = value_unit::Resolved(1000, UnitPoint);
}

std::vector<Probe<CFormText>> TextProbes()
{
    using T = CFormText;
    // The numbers are the first version expected to hold each member. A member added to the record
    // belongs here with its version and needs a differing value in FillText. Lists such as runs
    // and dataRows are compared by size alone, so their contents need checks of their own.
    return {
        PROBE(T, 1, unitCode1), PROBE(T, 1, unitCode2), PROBE(T, 1, stackingNumber), PROBE(T, 1, interwordSpacing),
        PROBE(T, 1, further[3]), PROBE(T, 1, direction), PROBE(T, 1, alignment), PROBE(T, 1, rotation),
        PROBE(T, 1, frameKind), PROBE(T, 1, word7), PROBE(T, 1, byte37), PROBE(T, 1, fontOrientation),
        PROBE(T, 1, value79), PROBE(T, 1, frameCorner), PROBE(T, 1, value81), PROBE(T, 1, x.value),
        PROBE(T, 1, lineSpacing.value), PROBE(T, 1, placedRect.right), PROBE(T, 1, flagA), PROBE(T, 1, bulleted),
        PROBE(T, 1, bulletDefinition), PROBE(T, 1, runs.GetSize()),
        PROBE(T, 2, word8), PROBE(T, 2, word10), PROBE(T, 2, byte38),
        PROBE(T, 3, nameWord), PROBE(T, 3, name),
        PROBE(T, 4, word11), PROBE(T, 4, alignmentChar), PROBE(T, 4, word9), PROBE(T, 4, rightToLeft),
        PROBE(T, 4, attachment.kind),
        PROBE(T, 5, value43), PROBE(T, 5, texts[0]), PROBE(T, 5, texts[1]),
        PROBE(T, 6, texts[2]), PROBE(T, 6, texts[4]),
        PROBE(T, 7, flagD), PROBE(T, 7, flagE), PROBE(T, 7, flagF),
        PROBE(T, 8, pdf417Older), PROBE(T, 8, qrCode), PROBE(T, 8, qrScale), PROBE(T, 8, dataMatrixScale),
        PROBE(T, 8, dataMatrixSize), PROBE(T, 8, pdf417Rows), PROBE(T, 8, maxiCodeMode),
        PROBE(T, 8, pdf417Compression), PROBE(T, 8, qrMaskPatterns[0]), PROBE(T, 8, qrValues.GetSize()),
        PROBE(T, 8, dataRows.GetSize()), PROBE(T, 8, usps4State), PROBE(T, 8, uspsAlignment),
        PROBE(T, 8, uspsRoutingCode),
        PROBE(T, 9, aztec), PROBE(T, 9, aztecCorrection), PROBE(T, 9, aztecScale),
        PROBE(T, 10, spaceBefore.value), PROBE(T, 10, spaceAfter.value),
    };
}

// Checks each probe of `loaded` against `sample` where `version` holds it,
// else against a constructed object.
template <typename Object>
void ExpectVersionFields(const Object& loaded, const Object& sample, int version,
                         const std::vector<Probe<Object>>& probes)
{
    // Serves as the reference for whatever the record is too old to hold: such members must come
    // out of loading exactly as the constructor left them.
    const Object constructed;
    for (const Probe<Object>& probe : probes) {
        // If sample and constructed object agreed, the probe would pass whether or not the member
        // was read. The assertion leaves just this function, so the caller goes on with its
        // remaining checks.
        ASSERT_FALSE(probe.same(sample, constructed)) << probe.name << ": the sample must differ";
        // For instance, name has since 3: loading version 2 must leave it as constructed, and
        // loading version 3 must give Greeting.
        const Object& expected = version >= probe.since ? sample : constructed;
        EXPECT_TRUE(probe.same(loaded, expected)) << "version " << version << ": " << probe.name;
    }
}

class RecordSchemas : public ModelFixture {
protected:
    RecordSchemas() { Doc().Strings[2] = u"set";  /* flag D is taken only then */ }

    // Reads the bytes into a new object through the given function, because texts and data boxes
    // load through different methods. The count of unread bytes goes to left, where anything but 0
    // means the reader stopped short of the record's end.
    template <typename Object, typename Read>
    Object Load(const std::vector<uint8_t>& bytes, Read read, size_t& left)
    {
        Object object;
        left = Loaded(bytes, [&](CArchive& ar) { read(object, ar); });
        return object;
    }
};

TEST_F(RecordSchemas, EveryTextVersionReadsWhatItHolds)
{
    CFormText sample;
    FillText(sample);
    for (int version = 1; version <= 10; ++version) {
        SCOPED_TRACE(version);
        // The loader takes the layout from this entry, so it has to match the version the bytes
        // are written in.
        Doc().LoadedVersions[VersionText] = static_cast<uint16_t>(version);
        // Starts at a value that fails the check below, so a count that was never set can't pass
        // as 0.
        size_t left = 99;
        const CFormText loaded = Load<CFormText>(
            TextRecordAt(sample, version), [&](CFormText& t, CArchive& ar) { t.ArchiveRecord(ar, &Doc(), true, 0); },
            left);
        EXPECT_EQ(left, 0u);
        ExpectVersionFields(loaded, sample, version, TextProbes());
        // The second run is read correctly only if the first took exactly its own bytes, something
        // the size probe can't show.
        EXPECT_EQ(loaded.runs[1].text, u"second");
        // The checks that follow look inside these four parts, so a missing one must end the test
        // first.
        ASSERT_TRUE(loaded.dotLeader && loaded.tabs && loaded.columns && loaded.underline);
        EXPECT_EQ(loaded.dotLeader->leader, u"._");
        EXPECT_EQ(loaded.dotLeader->extra, version >= 4 ? 9u : 0u);
        EXPECT_EQ(loaded.tabs->stops.GetSize(), 1);
        // Masked to the one flag under test, since the columns carry another flag that has no part
        // in this check.
        EXPECT_EQ(loaded.columns->flags & text_column_record::kIndentation,
                  version >= 4 ? text_column_record::kIndentation : 0);
        EXPECT_EQ(loaded.columns->indentation.value, version >= 4 ? -3000 : 0);
        EXPECT_EQ(loaded.underline->value14, 0x3FFF);
        // From version 6 the active column width comes from the first column.
        EXPECT_EQ(loaded.activeColumnWidth, version >= 6 ? 600 : 0);
    }
}

TEST_F(RecordSchemas, NewestTextLayoutIsWhatTheWriterWrites)
{
    CFormText sample;
    FillText(sample);
    // Storing through the object's own method gives the reference bytes for version 10. If a
    // member is added to that method or to the writer alone, the two layouts stop matching here.
    const std::vector<uint8_t> written = Stored([&](CArchive& ar) { sample.ArchiveRecord(ar, &Doc(), false, 0); });
    EXPECT_EQ(TextRecordAt(sample, 10), written);
}

// A data box whose every stored member differs from a constructed one; its
// text part as FillText.
void FillDataBox(CFormDataBox& b)
{
    // Has to come first, because the lines after it replace some of the values it sets, flag E
    // among them.
    FillText(b);
    b.flagD = 1;
    b.flagE = 0;  // the text part's flags byte then differs from the box's
    b.fieldReference = u"$$NAME.";
    b.byte11 = 11;
    b.values20[1] = 20;
    // The count is 2 while positionsDown gets a single entry below, so loading has to fill that
    // list up to two.
    b.repeatCount = 2;
    b.choice29 = 2;
    b.choice30 = 16;
    b.repeatAxis = 0;
    b.repeatMode = CFormDataBox::RepeatPositionsXY;
    b.unitCode = UnitCentimetre;
    b.boxWidth = value_unit::Resolved(40000, UnitInch);
    b.stepDown = value_unit::Resolved(5000, UnitInch);
    b.values19[0] = 19;
    b.positionsAcross.Add(value_unit::Resolved(10000, UnitInch));
    b.positionsAcross.Add(value_unit::Resolved(20000, UnitInch));
    b.positionsDown.Add(value_unit::Resolved(30000, UnitInch));
    b.byte8 = 8;
    text_condition top;
    // A text condition with the field CITY as its first operand; the test reads this name back
    // from version 2 on.
    top.SetCondition(u"CITY", u"Equal", u"B", kCondCompareText | kCondOperand1Field);
    b.textConditions.Add(top);
    b.conditionalText = 1;
    b.byte10 = 0;
    b.value33 = 33;
    b.byte12 = 12;
    b.byte13 = 13;
    b.value21 = 21;
    b.value28 = 6;
    rcd_condition_tree rule;
    rule.SetCondition(u"ZIP", u"Greater Than", u"5", kCondOperand1Field);
    rcd_condition_tree font;
    font.node_type = kNodeFontFormat;
    font.font_number = 2;
    // The rule gets a child node, so the loader must also read a nested level correctly to end on
    // the last byte.
    rule.children.Create().Add(font);
    b.recordConditions.Add(rule);
    b.flagG = 1;
    b.flagI = 1;
    b.flagJ = 0;
    b.byte27 = 27;
    b.value26 = 26;
    b.linkTargets[0] = u"https://example.org";
    b.link[0] = 2;
    b.secondText = u"second";
    b.reduceToFit = 16;
    b.pdfBookmark = 1;
    b.bookmarkStyle = 2;
    b.bookmarkLevel = 3;
    b.bookmarkColour = 0xFF;
    b.bookmarkTitle = u"Names";
}

std::vector<Probe<CFormDataBox>> DataBoxProbes()
{
    using B = CFormDataBox;
    // No probe starts at version 6, 8, 9 or 12. The box's own flag D, expected from version 9,
    // depends on the document as well and is checked in the test itself.
    return {
        PROBE(B, 1, fieldReference), PROBE(B, 1, byte11), PROBE(B, 1, values20[1]), PROBE(B, 1, repeatCount),
        PROBE(B, 1, choice29), PROBE(B, 1, choice30), PROBE(B, 1, repeatAxis), PROBE(B, 1, repeatMode),
        PROBE(B, 1, unitCode), PROBE(B, 1, boxWidth.value), PROBE(B, 1, stepDown.value), PROBE(B, 1, values19[0]),
        PROBE(B, 1, positionsAcross.GetSize()),
        PROBE(B, 2, byte8), PROBE(B, 2, conditionalText), PROBE(B, 2, textConditions.GetSize()),
        PROBE(B, 3, byte10),
        PROBE(B, 4, value33),
        PROBE(B, 5, byte12), PROBE(B, 5, byte13), PROBE(B, 5, value21), PROBE(B, 5, value28),
        PROBE(B, 5, recordConditions.GetSize()),
        PROBE(B, 7, flagG), PROBE(B, 7, flagI), PROBE(B, 7, flagJ),
        PROBE(B, 10, byte27), PROBE(B, 10, value26),
        PROBE(B, 11, linkTargets[0]), PROBE(B, 11, link[0]), PROBE(B, 11, secondText), PROBE(B, 11, reduceToFit),
        PROBE(B, 13, pdfBookmark), PROBE(B, 13, bookmarkStyle), PROBE(B, 13, bookmarkLevel),
        PROBE(B, 13, bookmarkColour), PROBE(B, 13, bookmarkTitle),
    };
}

TEST_F(RecordSchemas, EveryDataBoxVersionReadsWhatItHolds)
{
    // Undoes the fixture's setting: with no name in the document, flag D of the text part is
    // dropped, and what remains can only come from the box's own byte.
    Doc().Strings[2].clear();
    CFormDataBox sample;
    FillDataBox(sample);
    // The text part stays at its newest version while the box version changes, so a failure points
    // at the box's part of the record.
    Doc().LoadedVersions[VersionText] = 10;
    for (int version = 1; version <= 13; ++version) {
        SCOPED_TRACE(version);
        // Has to agree with the version passed to the writer below, just as the text entry agrees
        // with the 10 passed there.
        Doc().LoadedVersions[VersionDataBox] = static_cast<uint16_t>(version);
        size_t left = 99;
        const CFormDataBox loaded = Load<CFormDataBox>(
            DataBoxRecordAt(sample, 10, version),
            [&](CFormDataBox& b, CArchive& ar) { b.ArchiveDataBoxRecord(ar, &Doc()); }, left);
        EXPECT_EQ(left, 0u);
        ExpectVersionFields(loaded, sample, version, DataBoxProbes());
        // One position was stored for a count of 2. The list must come back with two entries, the
        // first still 30000.
        ASSERT_EQ(loaded.positionsDown.GetSize(), 2) << "padded to the count";
        EXPECT_EQ(loaded.positionsDown[0].value, 30000);
        // Version 1 holds no text conditions, so there is nothing to index before version 2.
        if (version >= 2) {
            ASSERT_EQ(loaded.textConditions.GetSize(), 1);
            EXPECT_EQ(loaded.textConditions[0].Operand1(), u"CITY");
        }
        // The text part's flag D is dropped unless the document names it;
        // the box's own byte holds it from version 9 on.
        EXPECT_EQ(loaded.flagD, version >= 9 ? 1 : 0);
    }
}

TEST_F(RecordSchemas, NewestDataBoxLayoutIsWhatTheWriterWrites)
{
    // Strings[2] is emptied here as in the loading test, so both compare records made under the
    // same document state.
    Doc().Strings[2].clear();
    CFormDataBox sample;
    FillDataBox(sample);
    const std::vector<uint8_t> written = Stored([&](CArchive& ar) { sample.ArchiveDataBoxRecord(ar, &Doc()); });
    // 10 and 13 are the newest text and box versions the loading test covers, so the bytes must
    // equal those the box stores itself.
    EXPECT_EQ(DataBoxRecordAt(sample, 10, 13), written);
}

}  // namespace
