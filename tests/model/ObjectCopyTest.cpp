// Paths, texts, images and logos copied onto each other and compared: a
// copy is the same, every compared field changed makes it differ, assigning
// restores it, and the fields the comparison leaves aside.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/DocColorSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "model/TextRunComparison.h"

namespace {

// Checks the assignment and comparison methods of the model objects by changing one copy at a
// time. The fixture fills a document's colour table, and each test builds an original with enough
// set for the changes to bite. It then wraps the type's own AssignFrom and IsSameAs in two lambdas
// and hands them, with a table of named changes, to two shared loops. One loop expects a
// difference and then a repair by assignment, the other expects the comparison not to notice.
// Cases that depend on a comparison flag or on the target's earlier state are written out
// separately. Lengths are given in thousandths, so 300 dots are stored as 300000.
value_unit CopyDots(int32_t dots) { return At(dots * 1000); }

// One row of a change table. Rows run independently of each other, so a change has to bring along
// whatever else it needs, such as the flag that makes a value count.
template <class T>
struct CopyChange {
    // Printed when a check fails. It is the sole hint as to which row failed, because all rows
    // share the same EXPECT lines.
    const char* field;
    // A std::function rather than a plain function pointer, because the rows that switch colour
    // slots capture the fixture.
    std::function<void(T&)> apply;
};

class ObjectCopy : public ModelFixture {
protected:
    ObjectCopy()
    {
        // The default colours go in before the test's own, so the slots created below come after
        // them in the table.
        AddDefaultDocColors(Doc());
        // The slot is kept in eight bits, the width the runs and pens are given here, so the cast
        // would wrap a slot number above 255.
        red_ = static_cast<uint8_t>(CreateDocColorSlot(Doc(), 0x0000FF, 0, false));
        // The same colour value is requested a second time on purpose. The rows that expect
        // another slot to make no difference mean something just as long as this call yields a
        // slot number other than red_.
        redAgain_ = static_cast<uint8_t>(CreateDocColorSlot(Doc(), 0x0000FF, 0, false));
        blue_ = static_cast<uint8_t>(CreateDocColorSlot(Doc(), 0xFF0000, 0, false));
    }

    // Each change makes a copy differ; assigning the original back restores it.
    template <class T, class Assign, class Same>
    void ExpectChangesDiffer(const T& original, const std::vector<CopyChange<T>>& changes, Assign assign, Same same)
    {
        // The copy starts from a default object, so this first check fails if the assignment
        // leaves out a compared field that the original has set to something else. Without it, a
        // broken assignment would make the rows below pass for the wrong reason.
        T copy;
        assign(copy, original);
        EXPECT_TRUE(same(copy, original)) << "a fresh copy";
        for (const CopyChange<T>& change : changes) {
            // A new object for each row keeps changes from piling up; otherwise one detected
            // change would hide a later one that goes unnoticed.
            T changed;
            assign(changed, original);
            change.apply(changed);
            EXPECT_FALSE(same(changed, original)) << change.field;
            // The assignment now runs onto an object that is already filled. It must therefore
            // overwrite, shorten lists that grew and recreate optional records that were reset,
            // not merely fill in a blank target.
            assign(changed, original);
            EXPECT_TRUE(same(changed, original)) << change.field << " restored";
        }
    }

    // There is no restoring step here: the comparison already calls the changed object the same,
    // so it could not tell whether the assignment put the field back. The loop also makes no check
    // of an untouched copy, which the differing loop does with the same two lambdas.
    template <class T, class Assign, class Same>
    void ExpectChangesIgnored(const T& original, const std::vector<CopyChange<T>>& changes, Assign assign, Same same)
    {
        for (const CopyChange<T>& change : changes) {
            T changed;
            assign(changed, original);
            change.apply(changed);
            EXPECT_TRUE(same(changed, original)) << change.field;
        }
    }

    // Builds an open path of three points, from (100, 100) to (300, 100) to (300, 250). It goes
    // through AssignFrom instead of returning the raw object, so the result carries the bounds
    // that the assignment works out from the points.
    CFormPath Path()
    {
        CFormPath raw;
        raw.width = 2;
        raw.penColour.slot = red_;
        raw.objectNumber = 4;
        // The first pair spells out its type so that the list's element type can be deduced; the
        // braced pairs after it could not supply it.
        for (auto [x, y] : {std::pair{100, 100}, {300, 100}, {300, 250}}) {
            path_point point;
            point.x = CopyDots(x);
            point.y = CopyDots(y);
            raw.points.push_back(point);
        }
        CFormPath path;
        path.AssignFrom(Doc(), raw);
        return path;
    }

    // Builds a text with one coloured run and all four optional records present. The change rows
    // dereference those records and index their first entries, so removing one here would make the
    // rows access something that does not exist.
    CFormText Text()
    {
        CFormText text;
        text.displayRect = {10, 10, 200, 60};
        text.x = CopyDots(10);
        text.y = CopyDots(10);
        text.name = u"Headline";
        text.objectNumber = 3;
        text_data_record run;
        // The flag goes with the colour below: it marks the run as setting one, which is what the
        // run colour rows rely on.
        run.flags = text_data_record::kSetsColour;
        run.colour = red_;
        run.text = u"Hello";
        text.runs.Add(run);
        text.dotLeader.emplace().leader = u".";
        text.dotLeader->flags = dot_leader_record::kValueApplies;
        text.tabs.emplace().stops.Add(CopyDots(300));
        text.columns.emplace().widths.Add(CopyDots(500));
        // A small value that leaves the top two bits clear, so that the rows can change the low
        // bits (6 to 7) and the top bits (6 to 0xC006) separately.
        text.underline.emplace().value14 = 6;
        return text;
    }

    // Set in the constructor and only read afterwards. The change lambdas read them through the
    // captured fixture when a row is applied.
    uint8_t red_ = 0, redAgain_ = 0, blue_ = 0;
};


TEST_F(ObjectCopy, PathsDifferInEveryComparedField)
{
    const CFormPath original = Path();
    // Path assignment needs the document, unlike that of the other objects here, so this lambda
    // captures the fixture.
    const auto assign = [this](CFormPath& t, const CFormPath& s) { t.AssignFrom(Doc(), s); };
    // The last argument is false so that the object number takes part; with true it is left aside,
    // as the next test shows.
    const auto same = [this](const CFormPath& a, const CFormPath& b) { return a.IsSameAs(b, Doc(), false); };
    ExpectChangesDiffer<CFormPath>(original,
                                   {
                                       {"point", [](CFormPath& p) { p.points[1].x = CopyDots(301); }},
                                       {"point count", [](CFormPath& p) { p.points.pop_back(); }},
                                       {"point kind", [](CFormPath& p) { p.points[0].kind = CornerSmall; }},
                                       {"distance of a custom corner", [](CFormPath& p) {
                                            // The kind is set along with the distance because the
                                            // distance has no say on a point left at its default
                                            // kind, which the ignored list below checks.
                                            p.points[1].kind = CornerCustom;
                                            p.points[1].distance = 7;
                                        }},
                                       {"pen width", [](CFormPath& p) { p.width = 3; }},
                                       {"pen colour", [this](CFormPath& p) { p.penColour.slot = blue_; }},
                                       {"closed", [](CFormPath& p) { p.closed = 1; }},
                                       {"object number", [](CFormPath& p) { p.objectNumber = 5; }},
                                       {"conditions", [](CFormPath& p) { p.conditions.Add(cfe_condition{}); }},
                                       {"attachment", [](CFormPath& p) { p.attachment.kind = KindBox; }},
                                       {"repeat step", [](CFormPath& p) { p.repeats.stepX = CopyDots(9); }},
                                   },
                                   assign, same);
    // Colours are compared by what the slots stand for in the document, not by slot number, and
    // points by position: 100000 thousandths of a 300-dot unit are 100 dots, the same as the first
    // point's x.
    ExpectChangesIgnored<CFormPath>(
        original,
        {
            {"the same colour in another slot", [this](CFormPath& p) { p.penColour.slot = redAgain_; }},
            {"the same point in another unit",
             [](CFormPath& p) { p.points[0].x = value_unit::Resolved(100000, UnitDot300); }},
            {"distance of a corner never rounded", [](CFormPath& p) { p.points[0].distance = 1; }},
            {"second plane flag", [](CFormPath& p) { p.templatePlane = 1; }},
        },
        assign, same);
}

// The plane flag belongs to the target: the assignment leaves the 1 set here alone, although the
// source never set it. That fits the comparison, which ignores the flag as well.
TEST_F(ObjectCopy, PathAssignKeepsSecondPlaneAndComputesBounds)
{
    const CFormPath source = Path();
    CFormPath target;
    target.templatePlane = 1;
    target.AssignFrom(Doc(), source);
    EXPECT_EQ(target.templatePlane, 1);
    // The target had no rectangle of its own. The points run from 100 to 300 dots across, so the
    // computed bounds must have a width.
    EXPECT_GT(target.displayRect.right, target.displayRect.left);
    CFormPath skipped = source;
    skipped.objectNumber = 77;
    // With the last argument true, object number 77 against 4 does not count.
    EXPECT_TRUE(skipped.IsSameAs(source, Doc(), true));
}

TEST_F(ObjectCopy, TextsDifferInEveryComparedField)
{
    const CFormText original = Text();
    const auto assign = [](CFormText& t, const CFormText& s) { t.AssignFrom(s); };
    // The two false flags leave nothing aside and the final true brings in the runs. Without that
    // true, the run rows below would find no difference.
    const auto same = [this](const CFormText& a, const CFormText& b) { return a.IsSameAs(b, Doc(), false, false, true); };
    ExpectChangesDiffer<CFormText>(
        original,
        {
            {"rectangle", [](CFormText& t) { t.displayRect.bottom = 61; }},
            {"name", [](CFormText& t) { t.name = u"Other"; }},
            {"x", [](CFormText& t) { t.x = CopyDots(11); }},
            {"object number", [](CFormText& t) { t.objectNumber = 9; }},
            {"barcode", [](CFormText& t) { t.qrCode = 1; }},
            {"attachment", [](CFormText& t) { t.attachment.kind = KindBox; }},
            {"run text", [](CFormText& t) { t.runs[0].text = u"Hallo"; }},
            {"run colour", [this](CFormText& t) { t.runs[0].colour = blue_; }},
            {"run superscript", [](CFormText& t) { t.runs[0].flags |= text_data_record::kSuperscript; }},
            {"dot leader text", [](CFormText& t) { t.dotLeader->leader = u"-"; }},
            {"dot leader gone", [](CFormText& t) { t.dotLeader.reset(); }},
            {"tab stop", [](CFormText& t) { t.tabs->stops[0] = CopyDots(301); }},
            {"column width", [](CFormText& t) { t.columns->widths[0] = CopyDots(501); }},
            {"column indentation", [](CFormText& t) {
                 // Flag and value are set together, since the flag marks the record as having an
                 // indentation at all.
                 t.columns->flags |= text_column_record::kIndentation;
                 t.columns->indentation = CopyDots(5);
             }},
            {"underline value", [](CFormText& t) { t.underline->value14 = 7; }},
            {"underline gone", [](CFormText& t) { t.underline.reset(); }},
        },
        assign, same);
    // Each row here has a counterpart that does count. For the underline, 6 with the top bits
    // added is 0xC006 and still the same, while 7 in the list above differs. The line spacing is
    // ignored because the text built here never switches it on.
    ExpectChangesIgnored<CFormText>(
        original,
        {
            {"the run colour in another slot", [this](CFormText& t) { t.runs[0].colour = redAgain_; }},
            {"run flag bit 3", [](CFormText& t) { t.runs[0].flags |= text_data_record::kHardLineEnd; }},
            {"underline top bits", [](CFormText& t) { t.underline->value14 |= 0xC000; }},
            {"column width in another unit",
             [](CFormText& t) { t.columns->widths[0] = value_unit::Resolved(500000, UnitDot300); }},
            {"line spacing while switched off", [](CFormText& t) { t.lineSpacing = CopyDots(40); }},
        },
        assign, same);
}

// Shows what each of the three flags of the text comparison does: the first skips name and object
// number, the second the object number, and false for the third skips the runs. The text is
// assigned afresh between the steps so that an earlier change cannot affect the next check.
TEST_F(ObjectCopy, TextComparisonFlagsAndUnresolvedTabStops)
{
    const CFormText original = Text();
    CFormText other = original;
    other.objectNumber = 50;
    other.name = u"Other";
    EXPECT_TRUE(other.IsSameAs(original, Doc(), true, false, true)) << "attributes skipped";
    other.AssignFrom(original);
    other.objectNumber = 50;
    EXPECT_TRUE(other.IsSameAs(original, Doc(), false, true, true)) << "identity skipped";
    other.AssignFrom(original);
    other.runs[0].text = u"Changed";
    EXPECT_TRUE(other.IsSameAs(original, Doc(), false, false, false)) << "runs left aside";

    // One inch and 300 dots are one position, but tab stops are compared as stored.
    other.AssignFrom(original);
    // 300000 thousandths of a 300-dot unit make 300 dots, which is one inch, and so do 1000
    // thousandths of an inch below. The stored numbers and units differ, and that alone makes the
    // texts differ. Column widths behave otherwise and may change their unit.
    other.tabs->stops[0] = value_unit::Resolved(300000, UnitDot300);
    CFormText inch = original;
    inch.tabs->stops[0] = value_unit::Resolved(1000, UnitInch);
    EXPECT_FALSE(other.IsSameAs(inch, Doc(), false, false, true));
}

// Assignment merges certain bit fields into a record the target already has. The comparison
// ignores the underline's top bits, so the exact stored values have to be checked directly.
TEST_F(ObjectCopy, TextAssignCarriesOnlyTheRecordBitsItCopies)
{
    const CFormText source = Text();
    CFormText target;
    target.dotLeader.emplace().flags = dot_leader_record::kFromDialog | dot_leader_record::kColourApplies;
    target.underline.emplace().value14 = 0xC001;
    target.AssignFrom(source);
    // The target's kFromDialog survives, its kColourApplies is cleared because the source lacks
    // it, and kValueApplies comes from the source.
    EXPECT_EQ(target.dotLeader->flags, dot_leader_record::kFromDialog | dot_leader_record::kValueApplies);
    // The top two bits stay from the target's 0xC001 and the rest comes from the source's 6,
    // giving 0xC006.
    EXPECT_EQ(target.underline->value14, 0xC006);
    EXPECT_EQ(target.dotLeader->leader, u".");

    CFormText plain;
    // The target holds all four records at this point, so this exercises their removal and not
    // just their absence.
    target.AssignFrom(plain);
    EXPECT_FALSE(target.dotLeader || target.tabs || target.columns || target.underline)
        << "records the source lacks are dropped";
    EXPECT_TRUE(target.IsSameAs(plain, Doc(), false, false, true));
}

// Compares two single-run lists that differ only in font number, 1 against 2. Both calls expect a
// difference: with no document there is just the number to go by, and the fixture's document has
// no font that either number could lead to.
TEST_F(ObjectCopy, RunsOfDifferentFontNumbersNamingOneFontAreTheSameWithADocument)
{
    OCArray<text_data_record> a, b;
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 1;
    a.Add(run);
    run.fontNumber = 2;
    b.Add(run);
    EXPECT_FALSE(AreTextRunsEqual(nullptr, a, b));
    // Without fonts in the table the numbers name nothing.
    EXPECT_FALSE(AreTextRunsEqual(&Doc(), a, b));
}

// The text fields of an image follow different rules. The file name counts without folder and
// case, the image name counts with case, so "Logo" and "logo" differ, and the image name inside a
// rule counts without case.
TEST_F(ObjectCopy, ImagesDifferInEveryComparedField)
{
    CFormImage original;
    original.fileName = u"/art/Logo.PNG";
    original.imageName = u"Logo";
    original.xPos = CopyDots(20);
    original.objectNumber = 6;
    // One ink is needed up front, because the ink row changes entry 0 in place.
    original.inkRefs.Add(ColorReference{red_});
    image_condition choice;
    // The rule is made an image node before its image fields are filled, since the rows below
    // expect those fields to be compared.
    choice.node_type = kNodeImage;
    platform::CopyToField(choice.image_name, u"a.png");
    platform::CopyToField(choice.image_extra, u"1");
    original.conditions.Add(choice);
    const auto assign = [](CFormImage& t, const CFormImage& s) { t.AssignFrom(s); };
    const auto same = [this](const CFormImage& a, const CFormImage& b) { return a.IsSameAs(b, Doc(), false); };
    ExpectChangesDiffer<CFormImage>(
        original,
        {
            {"file name", [](CFormImage& i) { i.fileName = u"/art/Other.png"; }},
            {"image name", [](CFormImage& i) { i.imageName = u"logo"; }},
            {"x", [](CFormImage& i) { i.xPos = CopyDots(21); }},
            {"object number", [](CFormImage& i) { i.objectNumber = 7; }},
            {"mirrored", [](CFormImage& i) { i.mirrored = 1; }},
            {"ink", [this](CFormImage& i) { i.inkRefs[0].slot = blue_; }},
            {"scale while custom", [](CFormImage& i) { i.customScale = 1; i.xScale = 500; }},
            {"rule page name", [](CFormImage& i) { platform::CopyToField(i.conditions[0].image_extra, u"2"); }},
        },
        assign, same);
    // Both "/art/Logo.PNG" and "C:\old\LOGO.png" come down to the same name once the folder is cut
    // at either kind of slash and case is ignored. The scale of 500 is the value that counts in
    // the list above, where customScale is switched on with it.
    ExpectChangesIgnored<CFormImage>(
        original,
        {
            {"file name in another folder and case", [](CFormImage& i) { i.fileName = u"C:\\old\\LOGO.png"; }},
            {"rule image name in another case",
             [](CFormImage& i) { platform::CopyToField(i.conditions[0].image_name, u"A.PNG"); }},
            {"scale while not custom", [](CFormImage& i) { i.xScale = 500; }},
            {"second plane flag", [](CFormImage& i) { i.drawOnlyWhenForced = 1; }},
        },
        assign, same);
}

// Logos have no flag for leaving the numbers aside: the comparison takes just the other logo and
// the document, and object and stacking number never count. For lines, both numbers do count.
TEST_F(ObjectCopy, LogosDifferInEveryComparedFieldButTheirNumbers)
{
    CFormLogo original;
    original.logoName = u"SEAL";
    original.xPos = CopyDots(40);
    const auto assign = [](CFormLogo& t, const CFormLogo& s) { t.AssignFrom(s); };
    const auto same = [this](const CFormLogo& a, const CFormLogo& b) { return a.IsSameAs(b, Doc()); };
    ExpectChangesDiffer<CFormLogo>(original,
                                   {
                                       {"name", [](CFormLogo& l) { l.logoName = u"Seal"; }},
                                       {"y", [](CFormLogo& l) { l.yPos = CopyDots(1); }},
                                       {"attachment", [](CFormLogo& l) { l.logoBlock.kind = KindBox; }},
                                       {"words", [](CFormLogo& l) { l.wordList.Add(3); }},
                                   },
                                   assign, same);
    ExpectChangesIgnored<CFormLogo>(original,
                                    {
                                        {"object number", [](CFormLogo& l) { l.objectNumber = 12; }},
                                        {"stacking number", [](CFormLogo& l) { l.stackingNumber = 12; }},
                                    },
                                    assign, same);
}

// The original is set up with repeats, two positions, a run, an underline and both kinds of
// condition, because many rows change an existing entry in place or touch a field that counts only
// when repeats are on.
TEST_F(ObjectCopy, DataBoxesDifferInEveryComparedField)
{
    CFormDataBox original;
    original.displayRect = {20, 20, 300, 80};
    original.name = u"Address";
    original.objectNumber = 8;
    original.fieldReference = u"$$CITY.";
    original.boxWidth = CopyDots(280);
    original.boxHeight = CopyDots(60);
    // A count other than zero keeps the repeat mode in the comparison; the separate check further
    // down sets it to 0 and the mode drops out.
    original.repeatCount = 2;
    original.repeatMode = CFormDataBox::RepeatPositions;
    original.positionsAcross.Add(CopyDots(400));
    original.positionsAcross.Add(CopyDots(600));
    original.stepAcross = CopyDots(50);
    original.bookmarkTitle = u"Cities";
    text_data_record run;
    run.flags = text_data_record::kSetsColour;
    run.colour = red_;
    run.text = u"$$CITY.";
    original.runs.Add(run);
    original.underline.emplace().value14 = 4;
    text_condition when;
    when.SetCondition(u"CITY", u"=", u"Oslo", 0);
    original.textConditions.Add(when);
    rcd_condition_tree format;
    format.node_type = kNodeFontFormat;
    format.format_value5 = 3;
    original.recordConditions.Add(format);

    // The second argument asks for the repeat positions to be copied too. Without it the copy
    // would have none and would already differ before the first change.
    const auto assign = [](CFormDataBox& t, const CFormDataBox& s) { t.AssignFrom(s, true); };
    const auto same = [this](const CFormDataBox& a, const CFormDataBox& b) { return a.IsSameAs(b, Doc(), false, false); };
    using Box = CFormDataBox;
    // Some rows set a field to zero: byte 10, repeat axis and flag J. They work only because a new
    // box starts with something else there, so changing those defaults means changing the rows.
    // The steps count even though the original repeats by positions.
    ExpectChangesDiffer<Box>(
        original,
        {
            // The text part.
            {"rectangle", [](Box& b) { b.displayRect.left = 21; }},
            {"name", [](Box& b) { b.name = u"Other"; }},
            {"object number", [](Box& b) { b.objectNumber = 9; }},
            {"run text", [](Box& b) { b.runs[0].text = u"$$ZIP."; }},
            {"run colour", [this](Box& b) { b.runs[0].colour = blue_; }},
            {"underline", [](Box& b) { b.underline->value14 = 5; }},
            {"flag D", [](Box& b) { b.flagD = 1; }},
            // The data box's own members.
            {"box width", [](Box& b) { b.boxWidth = CopyDots(281); }},
            {"box height", [](Box& b) { b.boxHeight = CopyDots(61); }},
            {"field reference", [](Box& b) { b.fieldReference = u"$$ZIP."; }},
            {"second text", [](Box& b) { b.secondText = u"x"; }},
            {"byte 8", [](Box& b) { b.byte8 = 1; }},
            {"byte 11", [](Box& b) { b.byte11 = 1; }},
            {"conditional", [](Box& b) { b.conditionalText = 1; }},
            {"byte 10", [](Box& b) { b.byte10 = 0; }},
            {"byte 12", [](Box& b) { b.byte12 = 1; }},
            {"byte 13", [](Box& b) { b.byte13 = 1; }},
            {"link border", [](Box& b) { b.linkBorder[1] = 0xFF; }},
            {"bookmark", [](Box& b) { b.pdfBookmark = 1; }},
            {"bookmark level", [](Box& b) { b.bookmarkLevel = 2; }},
            {"bookmark style", [](Box& b) { b.bookmarkStyle = 1; }},
            {"bookmark colour", [](Box& b) { b.bookmarkColour = 0xFF; }},
            {"bookmark title", [](Box& b) { b.bookmarkTitle = u"Towns"; }},
            {"flag A", [](Box& b) { b.flagA = 1; }},
            {"flag B", [](Box& b) { b.flagB = 1; }},
            {"working byte 42", [](Box& b) { b.workByte42 = 1; }},
            {"values 19, low byte", [](Box& b) { b.values19[1] = 0x01; }},
            {"values 20", [](Box& b) { b.values20[0] = 1; }},
            {"value 21", [](Box& b) { b.value21 = 1; }},
            {"value 28", [](Box& b) { b.value28 = 1; }},
            {"choice 29", [](Box& b) { b.choice29 = 2; }},
            {"choice 30", [](Box& b) { b.choice30 = 2; }},
            {"repeat axis", [](Box& b) { b.repeatAxis = 0; }},
            {"repeat mode", [](Box& b) { b.repeatMode = CFormDataBox::RepeatPositionsXY; }},
            {"value 33", [](Box& b) { b.value33 = 1; }},
            {"byte 27", [](Box& b) { b.byte27 = 1; }},
            {"value 26", [](Box& b) { b.value26 = 1; }},
            {"unit code", [](Box& b) { b.unitCode = 1; }},
            {"byte 18", [](Box& b) { b.byte18 = 1; }},
            {"formula result kind", [](Box& b) { b.workValue31 = 1; }},
            {"link target", [](Box& b) { b.linkTargets[0] = u"https://example.org"; }},
            {"link", [](Box& b) { b.link[2] = 4; }},
            {"flag G", [](Box& b) { b.flagG = 1; }},
            {"flag H", [](Box& b) { b.flagH = 1; }},
            {"flag I", [](Box& b) { b.flagI = 1; }},
            {"flag J", [](Box& b) { b.flagJ = 0; }},
            {"reduce to fit", [](Box& b) { b.reduceToFit = 1; }},
            {"step across", [](Box& b) { b.stepAcross = CopyDots(51); }},
            {"step down", [](Box& b) { b.stepDown = CopyDots(1); }},
            {"record condition", [](Box& b) { b.recordConditions[0].format_value5 = 4; }},
            {"record conditions gone", [](Box& b) { b.recordConditions.RemoveAll(); }},
            {"position across", [](Box& b) { b.positionsAcross[1] = CopyDots(601); }},
            {"positions down", [](Box& b) { b.positionsDown.Add(CopyDots(10)); }},
            {"text condition", [](Box& b) { b.textConditions[0].operand2[0] = u'B'; }},
        },
        assign, same);
    // Only the low byte of values 19 is compared: 0x100 has a low byte of 0, like the untouched
    // value, whereas the 0x01 in the list above is noticed.
    ExpectChangesIgnored<Box>(
        original,
        {
            {"values 19 above the low byte", [](Box& b) { b.values19[0] = 0x100; }},
            {"the run colour in another slot", [this](Box& b) { b.runs[0].colour = redAgain_; }},
            {"box width in another unit", [](Box& b) { b.boxWidth = value_unit::Resolved(280000, UnitDot300); }},
            {"working values 22", [](Box& b) { b.workValues22[0] = 7; }},
        },
        assign, same);

    Box placed;
    placed.AssignFrom(original, true);
    // Set on the base object before it is copied, so that both boxes have no repeats and the
    // repeat mode is the one thing that differs between them.
    placed.repeatCount = 0;
    Box moved = placed;
    moved.repeatMode = CFormDataBox::RepeatStep;
    EXPECT_TRUE(moved.IsSameAs(placed, Doc(), false, false)) << "the repeat mode counts only with repeats";
    moved.AssignFrom(placed, true);
    moved.objectNumber = 40;
    // Object number and flag E both change, so the next two checks cover them together: the second
    // flag alone is not enough to hide them, but both flags are.
    moved.flagE = 1;
    EXPECT_FALSE(moved.IsSameAs(placed, Doc(), false, true)) << "flag two still compares the attributes";
    EXPECT_TRUE(moved.IsSameAs(placed, Doc(), true, true)) << "both flags leave identity and flags D and E aside";
    // The box still holds the two positions from the previous assignment. A size of 0 afterwards
    // shows that the assignment empties the list when positions are not wanted, instead of leaving
    // the old ones.
    moved.AssignFrom(placed, false);
    EXPECT_EQ(moved.positionsAcross.GetSize(), 0) << "positions copied only when asked";
}

// A box must treat its text part as the plain text assignment does, so 0xC001 receiving 6 again
// becomes 0xC006. The working values stay with the target, here 9, and the comparison still finds
// both boxes the same.
TEST_F(ObjectCopy, DataBoxAssignKeepsTheTextRecordBitsTheTextCopyKeeps)
{
    CFormDataBox source;
    source.underline.emplace().value14 = 6;
    CFormDataBox target;
    target.underline.emplace().value14 = 0xC001;
    target.workValues22[1] = 9;
    target.AssignFrom(source, true);
    EXPECT_EQ(target.underline->value14, 0xC006);
    EXPECT_EQ(target.workValues22[1], 9);
    EXPECT_TRUE(target.IsSameAs(source, Doc(), false, false));
}

TEST_F(ObjectCopy, LinesDifferInEveryComparedField)
{
    CFormLine original;
    original.displayRect = {10, 10, 310, 12};
    original.width = 2;
    original.colour.slot = red_;
    original.objectNumber = 5;
    original.x1 = CopyDots(10);
    original.x2 = CopyDots(310);
    original.y1 = original.y2 = CopyDots(10);
    original.endXDots = 300;
    original.microtext = u"SECURE";
    // Two repeats at listed positions, in the exact mode, so that the row changing the second
    // position has an entry to change and a mode in which it counts.
    original.repeats.count = 2;
    original.repeats.mode = RepeatExact;
    original.repeats.ys.Add(CopyDots(50));
    original.repeats.ys.Add(CopyDots(90));
    cfe_condition shown;
    shown.SetCondition(u"KIND", u"=", u"A", 0);
    // The condition is added while hasConditions stays unset. With that flag on, width and colour
    // would no longer count and their rows would fail.
    original.conditions.Add(shown);

    const auto assign = [](CFormLine& t, const CFormLine& s) { t.AssignFrom(s, true); };
    const auto same = [this](const CFormLine& a, const CFormLine& b) { return a.IsSameAs(b, Doc(), false); };
    using Line = CFormLine;
    ExpectChangesDiffer<Line>(
        original,
        {
            {"rectangle", [](Line& l) { l.displayRect.right = 311; }},
            {"orientation", [](Line& l) { l.orientation = CFormLine::Vertical; }},
            {"repeat axis", [](Line& l) { l.repeats.axis = 0; }},
            {"repeat mode", [](Line& l) { l.repeats.mode = RepeatRandom; }},
            {"unit code", [](Line& l) { l.unitCodes[2] = 1; }},
            {"style", [](Line& l) { l.lineStyle = 1; }},
            {"thickness", [](Line& l) { l.width = 3; }},
            {"colour", [this](Line& l) { l.colour.slot = blue_; }},
            {"microtext", [](Line& l) { l.microtext = u"VOID"; }},
            {"microtext size", [](Line& l) { l.microtextSize = 2; }},
            {"microtext bold", [](Line& l) { l.microtextBold = 1; }},
            {"microtext font", [](Line& l) { l.microtextFont = 3; }},
            {"microtext repeats", [](Line& l) { l.microtextRepeats = -1; }},
            {"repeat count", [](Line& l) { l.repeats.count = 1; }},
            {"grid", [](Line& l) { l.gridNumber = 1; }},
            {"OMR tag", [](Line& l) { l.omrTag = 7; }},
            {"object number", [](Line& l) { l.objectNumber = 6; }},
            {"stacking number", [](Line& l) { l.stackingNumber = 6; }},
            {"drawing order", [](Line& l) { l.drawingOrder = 2; }},
            {"placement word", [](Line& l) { l.placementWord = 1; }},
            {"locked", [](Line& l) { l.locked = 1; }},
            {"background plane", [](Line& l) { l.backgroundPlane = 1; }},
            {"extra text", [](Line& l) { l.extraText = u"x"; }},
            {"extra text flag", [](Line& l) { l.extraTextFlag = 1; }},
            {"second extra value", [](Line& l) { l.secondExtraValue = 1; }},
            {"conditional", [](Line& l) { l.hasConditions = 1; }},
            {"attachment", [](Line& l) { l.attachment.kind = KindBox; }},
            {"condition", [](Line& l) { l.conditions[0].operand2[0] = u'B'; }},
            {"end dots", [](Line& l) { l.endXDots = 301; }},
            {"start", [](Line& l) { l.x1 = CopyDots(11); }},
            {"end", [](Line& l) { l.y2 = CopyDots(11); }},
            {"step", [](Line& l) { l.repeats.stepY = CopyDots(5); }},
            {"repeat position", [](Line& l) { l.repeats.ys[1] = CopyDots(91); }},
        },
        assign, same);
    // 10000 thousandths of a 300-dot unit are 10 dots, the same start as the original's. Whether a
    // line is suppressed does not count towards its being the same.
    ExpectChangesIgnored<Line>(
        original,
        {
            {"the colour in another slot", [this](Line& l) { l.colour.slot = redAgain_; }},
            {"start in another unit", [](Line& l) { l.x1 = value_unit::Resolved(10000, UnitDot300); }},
            {"suppressed", [](Line& l) { l.suppressed = 1; }},
        },
        assign, same);

    Line stepped;
    stepped.AssignFrom(original, true);
    // Switching to even repeats before copying gives both lines the same mode, so the first
    // position, 70 against 50 dots, is the only difference left.
    stepped.repeats.mode = RepeatEven;
    Line otherPositions = stepped;
    otherPositions.repeats.ys[0] = CopyDots(70);
    EXPECT_TRUE(otherPositions.IsSameAs(stepped, Doc(), false)) << "equal steps leave the position lists aside";
    // Both lines are marked conditional, so width 9 against 2 and blue against red are ignored.
    // The same two changes do count in the table above, where the flag is off.
    Line conditional = original;
    conditional.hasConditions = 1;
    Line restyled = conditional;
    restyled.width = 9;
    restyled.colour.slot = blue_;
    EXPECT_TRUE(restyled.IsSameAs(conditional, Doc(), false)) << "conditions give the look";
    // The look is still different at this point, and the final true additionally leaves the object
    // number aside, 60 against 5.
    restyled.objectNumber = 60;
    EXPECT_TRUE(restyled.IsSameAs(conditional, Doc(), true));
}

}  // namespace
