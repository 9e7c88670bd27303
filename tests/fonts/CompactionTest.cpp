/*
 * Builds documents by hand, compacts their font, logo or colour tables, and checks that unused and
 * duplicate entries go and that the references follow. A test first fills numbered slots, then
 * adds form objects that use some of them, and only then compacts, since those objects decide what
 * stays. Slot numbers are therefore read again from the objects afterwards. The colour tests
 * extend the font fixture and start from a table that already holds the default colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/DocColorSlots.h"
#include "model/CompactDocumentColors.h"
#include "model/CompactDocumentFonts.h"
#include "fonts/FontFixture.h"
#include "model/FontLookup.h"
#include "model/FontTableBits.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "workspace/Workspace.h"
#include "model/CFormBox.h"
#include "platform/ui/CView.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

namespace {

class Compaction : public FontFixture {
protected:
    // An instantiated font (or logo) with one portrait variant of that name.
    font_record* Define(int number, const std::u16string& name) { return Define(doc(), number, name); }
    // Puts a font straight into the slot of its number; a number above kMaxFonts makes it a logo,
    // with its own dictionary kind and its own highest number. The static form serves tests that
    // bring a document of their own.
    static font_record* Define(OrvexDoc_struct& d, int number, const std::u16string& name)
    {
        auto owned = std::make_unique<font_record>();
        font_record* r = owned.get();
        r->flags = kFontPortrait | kFontInstantiated | (number > kMaxFonts ? kFontLogo : 0);
        r->variants[VariantPortrait].nameRecord =
            AddDictionaryName(d, name, number > kMaxFonts ? kDictLogo : kDictFont, 1, false, false, false, false, 0, r);
        // The document's list owns the record and the slot keeps a plain pointer. Moving the owner
        // does not move the record, so r stays valid.
        d.Fonts.instantiated.push_front(std::move(owned));
        d.FontTable.fontSlots[static_cast<size_t>(number)] = r;
        MarkFontUsed(d, number);
        if (number <= kMaxFonts)
            d.FontTable.fontCount = std::max<uint16_t>(d.FontTable.fontCount, static_cast<uint16_t>(number));
        else
            d.FontTable.lastLogoNumber = std::max<uint16_t>(d.FontTable.lastLogoNumber, static_cast<uint16_t>(number));
        return r;
    }

    // A text whose runs set these fonts, in order.
    CFormText* Text(std::initializer_list<int16_t> fonts) { return Text(doc(), fonts); }
    static CFormText* Text(OrvexDoc_struct& d, std::initializer_list<int16_t> fonts)
    {
        auto text = std::make_unique<CFormText>();
        for (int16_t font : fonts) {
            text_data_record run;
            // The flag marks the run as one that sets a font; the number alone is just a value in
            // the run.
            run.flags = text_data_record::kSetsFont;
            run.fontNumber = font;
            run.text = u"x";
            text->runs.Add(run);
        }
        return d.ListOf<CFormText>().AddTail(std::move(text));
    }

    CString NameOf(int number)
    {
        FontNameOfNumber named;
        GetFontNameByIndex(doc(), number, named, number > kMaxFonts, false);
        return named.name;
    }

    std::vector<CString> Names(int first, int last)
    {
        std::vector<CString> names;
        for (int n = first; n <= last; ++n)
            names.push_back(NameOf(n));
        return names;
    }
};

TEST_F(Compaction, DuplicateFontsMergeIntoTheFirstAndNumbersCloseUp)
{
    // Font 7 gets the name F3 and so duplicates font 3. The names take a single digit, which is
    // enough up to 9.
    for (int n = 1; n <= 8; ++n)
        Define(n, n == 7 ? u"F3" : u"F" + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    SetFontInformation(doc(), 7, true, false);  // font 8's orientation bits
    Text({1, 2, 3, 4, 5, 6});
    CFormText* sevens = Text({7, 7});
    CFormText* eight = Text({8});
    auto graph = std::make_unique<CFormDDGraph>();
    graph->fontNumber = 8;
    CFormDDGraph* g = doc().ListOf<CFormDDGraph>().AddTail(std::move(graph));
    // Kept for comparing addresses only: the record is gone after the compaction, so this pointer
    // must not be followed then.
    const font_record* dropped = doc().FontTable.fontSlots[7];

    EXPECT_TRUE(CompactDocumentFonts(nullptr, doc(), KindText));

    EXPECT_EQ(doc().FontTable.fontCount, 7);
    // Font 7 merges into 3, which leaves its number free, and font 8 moves down to 7 in the text
    // and in the graph alike.
    EXPECT_EQ(sevens->runs[0].fontNumber, 3);
    EXPECT_EQ(sevens->runs[1].fontNumber, 3);
    EXPECT_EQ(eight->runs[0].fontNumber, 7);
    EXPECT_EQ(g->fontNumber, 7);
    EXPECT_EQ(Names(1, 7), (std::vector<CString>{u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F8"}));
    EXPECT_EQ(doc().FontTable.fontSlots[8], nullptr);
    // Bits travel with the font; the old top number keeps none.
    EXPECT_EQ(ReadFontOrientation(doc().FontTable, 6).Code(), 1);
    EXPECT_EQ(ReadFontOrientation(doc().FontTable, 7).Code(), 0);
    EXPECT_TRUE(IsFontMarkedUsed(doc().FontTable, 7));
    EXPECT_FALSE(IsFontMarkedUsed(doc().FontTable, 8));
    // The dropped duplicate's record left the document.
    for (const auto& r : doc().Fonts.instantiated)
        EXPECT_NE(r.get(), dropped);
}

TEST_F(Compaction, AFontNoObjectUsesLeavesAndHigherNumbersMoveDown)
{
    for (int n = 1; n <= 4; ++n)
        Define(n, u"G" + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    CFormText* text = Text({4, 1});
    auto omr = std::make_unique<CFormOMR>();
    // A field's text font counts as a use just as a run's does, so font 3 stays and font 2 is the
    // one that goes.
    omr->textFont = 3;
    CFormOMR* field = doc().ListOf<CFormOMR>().AddTail(std::move(omr));
    const size_t records = doc().Fonts.instantiated.size();

    EXPECT_TRUE(CompactDocumentFonts(nullptr, doc(), KindText));

    EXPECT_EQ(doc().FontTable.fontCount, 3);
    EXPECT_EQ(Names(1, 3), (std::vector<CString>{u"G1", u"G3", u"G4"}));
    // With font 2 gone, 3 becomes 2 and 4 becomes 3, while 1 keeps its number.
    EXPECT_EQ(text->runs[0].fontNumber, 3);
    EXPECT_EQ(text->runs[1].fontNumber, 1);
    EXPECT_EQ(field->textFont, 2);
    EXPECT_EQ(doc().Fonts.instantiated.size(), records - 1);
    uint32_t kind = kDictFont;
    int bucket = 0;
    // A negative result means not found: the name leaves the dictionary together with the record.
    EXPECT_LT(FindDictionaryName(doc(), u"G2", kind, false, false, 0, kDictFontAlias, bucket), 0);
}

// A reference 0 counts for font 1; one font is left as it is, and a full
// table of 256 is compacted like any other so that it can make room.
TEST_F(Compaction, TablesOutsideTheHandledSizesStayAsTheyAre)
{
    struct Case {
        int fonts;
        std::vector<int16_t> used;
        int countAfter;
    };
    // In the first case a single font stays although nothing uses it. In the last, reference 0
    // keeps font 1 and font 3 is used, so just font 2 goes and two are left.
    for (const Case& c : {Case{1, {}, 1}, Case{256, {1, 256}, 2}, Case{3, {0, 3}, 2}}) {
        SCOPED_TRACE(c.fonts);
        // Each case starts with an empty table and no texts, so the count comes from its own fonts
        // and uses.
        doc().FontTable = {};
        doc().ListOf<CFormText>().DetachAll();
        for (int n = 1; n <= c.fonts; ++n)
            Define(n, u"H" + std::u16string(platform::Utf8ToUtf16(std::to_string(n))));
        for (int16_t f : c.used)
            Text({f});
        EXPECT_TRUE(CompactDocumentFonts(nullptr, doc(), KindText));
        EXPECT_EQ(doc().FontTable.fontCount, c.countAfter);
    }
}

TEST_F(Compaction, NothingChangesDuringAnOutputRunOrWhileAResourceSetIsWritten)
{
    for (int n = 1; n <= 3; ++n)
        Define(n, u"K" + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    Text({3});
    frame_.OutputRunActive = true;
    EXPECT_FALSE(CompactDocumentFonts(nullptr, doc(), KindText));
    // Cleared before the next check; otherwise the running output would refuse the call and hide
    // whether the resource set does.
    frame_.OutputRunActive = false;
    doc().StateFlags |= kDocCompilingResourceSet;
    EXPECT_FALSE(CompactDocumentFonts(nullptr, doc(), KindText));
    EXPECT_EQ(doc().FontTable.fontCount, 3);
    doc().StateFlags &= ~kDocCompilingResourceSet;
    EXPECT_TRUE(CompactDocumentFonts(nullptr, doc(), KindText));
    // The same call now works: fonts 1 and 2 are unused, and font 3 moves down to 1.
    EXPECT_EQ(doc().FontTable.fontCount, 1);
}

TEST_F(Compaction, LogosRenumberFrom257)
{
    Define(257, u"LOGOA");
    Define(258, u"LOGOB");
    Define(259, u"LOGOC");
    auto logoOf = [this](int16_t number) {
        auto logo = std::make_unique<CFormLogo>();
        logo->logoNumber = number;
        return doc().ListOf<CFormLogo>().AddTail(std::move(logo));
    };
    // The objects are added with the higher number first, yet the logos keep the order of their
    // slots: 257 stays, 258 goes and 259 becomes 258.
    CFormLogo* c = logoOf(259);
    CFormLogo* a = logoOf(257);
    EXPECT_TRUE(CompactDocumentFonts(nullptr, doc(), KindLogo));
    EXPECT_EQ(doc().FontTable.lastLogoNumber, 258);
    EXPECT_EQ(a->logoNumber, 257);
    EXPECT_EQ(c->logoNumber, 258);
    EXPECT_EQ(NameOf(258), u"LOGOC");
    EXPECT_EQ(doc().FontTable.fontSlots[259], nullptr);
    EXPECT_FALSE(IsFontMarkedUsed(doc().FontTable, 259));

    // Every logo used: nothing moves. No logos: refused.
    EXPECT_TRUE(CompactDocumentFonts(nullptr, doc(), KindLogo));
    EXPECT_EQ(doc().FontTable.lastLogoNumber, 258);
    doc().FontTable.lastLogoNumber = kNoLogoNumber;
    EXPECT_FALSE(CompactDocumentFonts(nullptr, doc(), KindLogo));
}

// Removing a text from a document shown in a view compacts its fonts and
// colours; without a view nothing is renumbered.
TEST_F(Compaction, RemovingATextCompactsWhenTheDocumentHasAView)
{
    CDravikDoc document;
    for (int n = 1; n <= 3; ++n)
        Define(document, n, u"V" + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    CFormText* keeps = Text(document, {3});
    CFormText* goes = Text(document, {2});
    // The text is removed from the list that owns it, so goes must not be used after this call.
    document.RemoveText(goes, 1);
    EXPECT_EQ(document.FontTable.fontCount, 3);
    EXPECT_EQ(keeps->runs[0].fontNumber, 3);

    CView view;
    document.SetFirstView(&view);
    // The earlier removal left font 2 unused, and this one takes away the last use of font 1. Both
    // go in one compaction, and font 3 becomes 1.
    document.RemoveText(Text(document, {1}), 1);
    EXPECT_EQ(document.FontTable.fontCount, 1);
    EXPECT_EQ(keeps->runs[0].fontNumber, 1);
    // The view is declared after the document and is destroyed before it, so the document has to
    // let go of its pointer first.
    document.SetFirstView(nullptr);
}

// Another page of the job keeps a copy of the form whose slots name the
// document's records: a font the document no longer uses stays while that
// page names it (its record was freed under the page before).
TEST_F(Compaction, AFontAnotherPageStillNamesStays)
{
    for (int n = 1; n <= 3; ++n)
        Define(n, u"P" + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    Text({1, 3});
    OrvexDoc_struct* page = frame_.AllocateOrvexDoc();
    ASSERT_TRUE(page);
    CopyRecordToRecord(*page, doc(), 0);
    frame_.RegisterRecordPath(page, u"Back.dtd");
    // Taken before the compaction, to find out later whether this very record is still owned.
    const font_record* named = page->FontTable.fontSlots[2];
    ASSERT_TRUE(named);

    EXPECT_TRUE(CompactDocumentFonts(nullptr, doc(), KindText));

    EXPECT_EQ(doc().FontTable.fontCount, 2);
    EXPECT_EQ(Names(1, 2), (std::vector<CString>{u"P1", u"P3"}));
    // The two forms now number differently: 2 is P3 in the document but still P2 on the page. The
    // record stays in the document's list, which keeps the page's pointer valid.
    const auto& owned = doc().Fonts.instantiated;
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [named](const auto& r) { return r.get() == named; }));
    FontNameOfNumber onPage;
    EXPECT_TRUE(GetFontNameByIndex(*page, 2, onPage, false, false));
    EXPECT_EQ(onPage.name, u"P2");
}

// The default colours take slots 0 and 1, so the first colour a test adds gets slot 2.
class ColourCompaction : public Compaction {
protected:
    void SetUp() override { AddDefaultDocColors(doc()); }

    int Slot(uint32_t rgb, int tint = 0) { return CreateDocColorSlot(doc(), rgb, tint, false); }

    // A box uses two slots, one for its line and one for its fill, so a single box can keep two
    // colours in the table.
    CFormBox* Box(int line, int fill)
    {
        auto box = std::make_unique<CFormBox>();
        box->lineColour.slot = static_cast<uint8_t>(line);
        box->fillColour.slot = static_cast<uint8_t>(fill);
        return doc().ListOf<CFormBox>().AddTail(std::move(box));
    }
    void Name(int slot, std::u16string_view name) { platform::CopyToField(doc().Colours.colorNames[slot], name); }
};

TEST_F(ColourCompaction, UnusedSlotsGoAndTheSlotsAboveMoveDown)
{
    Slot(0x0000FF);                     // 2, unused
    const int green = Slot(0x00FF00);   // 3
    Name(green, u"GREEN");
    Slot(0xFF0000, 40);                 // 4, unused, last
    CFormBox* box = Box(green, 0);
    auto text = std::make_unique<CFormText>();
    text_data_record run;
    run.flags = text_data_record::kSetsColour;
    // The slot is the low byte of the value: 0x1203 has to become 0x1202, with the upper part
    // untouched.
    run.colour = 0x1200 | static_cast<uint32_t>(green);
    text->runs.Add(run);
    CFormText* t = doc().ListOf<CFormText>().AddTail(std::move(text));

    CompactDocumentColors(doc());

    // Slots 0 and 1 stay although nothing uses them.
    EXPECT_EQ(doc().Colours.colorCount, 3);
    EXPECT_EQ(box->lineColour.slot, 2);
    EXPECT_EQ(box->fillColour.slot, 0);
    EXPECT_EQ(t->runs[0].colour, 0x1202u);
    EXPECT_EQ(GetDocColorValue(doc(), ColorReference{2, 0, 0, 0}, true), 0x00FF00u);
    EXPECT_EQ(platform::FieldText(doc().Colours.colorNames[2]), u"GREEN");
    EXPECT_EQ(doc().Colours.tint[3], 0);
    // Slots 3 and 4 now lie past the end of the table and must not be left marked as defined.
    EXPECT_FALSE(ColorMaskBit(doc().Colours.rgbDefined, 3));
    EXPECT_FALSE(ColorMaskBit(doc().Colours.rgbDefined, 4));
}

// The colour a data box's line format gives is a use of its slot and
// follows it down; 0 (the colour in force) is left alone.
TEST_F(ColourCompaction, ALineFormatColourOfADataBoxIsKeptAndRenumbered)
{
    Slot(0x0000FF);                    // 2, unused
    const int red = Slot(0xFF0000);    // 3, only a line format uses it
    auto box = std::make_unique<CFormDataBox>();
    rcd_condition_tree format;
    format.node_type = kNodeFontFormat;
    format.format_value3 = static_cast<uint8_t>(red);
    // A copy that differs just in its colour value, so the two nodes show the renumbering and the
    // exception side by side.
    rcd_condition_tree keep = format;
    keep.format_value3 = 0;
    box->recordConditions.Add(format);
    box->recordConditions.Add(keep);
    CFormDataBox* b = doc().ListOf<CFormDataBox>().AddTail(std::move(box));

    CompactDocumentColors(doc());

    EXPECT_EQ(doc().Colours.colorCount, 3);
    EXPECT_EQ(b->recordConditions[0].format_value3, 2);
    EXPECT_EQ(b->recordConditions[1].format_value3, 0);
    EXPECT_EQ(GetDocColorValue(doc(), ColorReference{2, 0, 0, 0}, true), 0xFF0000u);
}

TEST_F(ColourCompaction, ATrailingUnnamedSlotStays)
{
    doc().ColourSettings.colorMode = kColorModeMonochrome;
    Slot(0x0000FF);
    // Both added slots are unused, but just slot 2 goes. This one stays and moves down from 3 to
    // 2, which makes the count 3.
    Name(Slot(0x00FF00), u"");  // unnamed, last, unused
    CompactDocumentColors(doc());
    EXPECT_EQ(doc().Colours.colorCount, 3);
    EXPECT_EQ(GetDocColorValue(doc(), ColorReference{2, 0, 0, 0}, true), 0x00FF00u);
}

TEST_F(ColourCompaction, FullColourSlotsOfOneNameAndTintMerge)
{
    doc().ColourSettings.colorMode = kColorModeFull;
    struct Case {
        int tintA, tintB;
        int expectedB;
    };
    // Equal tints send the second colour's uses to slot 2; tints of 0 and 50 keep it at 3. The
    // colour values differ in both cases, so they do not decide the merge.
    for (const Case& c : {Case{0, 0, 2}, Case{0, 50, 3}}) {
        SCOPED_TRACE(c.tintB);
        // SetUp and the case before have already filled the table. It is emptied and given the
        // defaults again, so that the two colours get slots 2 and 3 each time.
        doc().Colours = {};
        doc().ListOf<CFormBox>().DetachAll();
        doc().DocumentFlags = 0;
        AddDefaultDocColors(doc());
        const int a = Slot(0x0000FF, c.tintA);
        const int b = Slot(0x000080, c.tintB);
        Name(a, u"INK");
        Name(b, u"INK");
        CFormBox* first = Box(a, b);
        CompactDocumentColors(doc());
        EXPECT_EQ(first->lineColour.slot, 2);
        EXPECT_EQ(first->fillColour.slot, c.expectedB);
    }
}

// The merge reads each slot's own use count after the slots below it moved
// down: a used duplicate that moved is still merged.
TEST_F(ColourCompaction, ADuplicateThatMovedDownIsStillMerged)
{
    doc().ColourSettings.colorMode = kColorModeFull;
    const int first = Slot(0x0000FF);   // 2, used
    Slot(0x00FF00);                     // 3, unused: goes
    const int second = Slot(0x000080);  // 4, used, named like 2
    Name(first, u"INK");
    Name(second, u"INK");
    Slot(0xFF0000);                     // 5, used
    CFormBox* box = Box(second, 5);
    // This box gives slot 2 a use of its own, so it stays as the slot the duplicate merges into.
    Box(first, 0);

    CompactDocumentColors(doc());

    EXPECT_EQ(box->lineColour.slot, 2);
    // Slot 5 moves down once, to 4, because slot 3 was removed. The duplicate, by then in slot 3,
    // passes its uses to slot 2, but the slots above it do not close up a second time.
    EXPECT_EQ(box->fillColour.slot, 4);
    EXPECT_EQ(GetDocColorValue(doc(), ColorReference{4, 0, 0, 0}, true), 0xFF0000u);
}

TEST_F(ColourCompaction, HighlightTablesWithoutTheirDefaultsAreLeftAlone)
{
    // Throws away the defaults that SetUp added, so the three colours below take slots 0 to 2. No
    // object uses them, and still all three remain.
    doc().Colours = {};
    doc().DocumentFlags = 0;
    doc().ColourSettings.colorMode = kColorModeHighlight;
    Slot(0);
    Slot(0xFFFFFF);
    Slot(0x00FF00);
    CompactDocumentColors(doc());
    EXPECT_EQ(doc().Colours.colorCount, 3);
}

}  // namespace
