/*
 * Tests how form objects are placed in the list that fixes their drawing order. An object's place
 * is settled when it is inserted, against what is already there, so the order of the inserts is
 * part of each case. Bare keys and line spans are tested first, then real form objects, inserted
 * one at a time or loaded from a record into a working document. The list holds pointers, so the
 * objects stay alive in a fixture, a document or the test body for as long as the list is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "pdf/run/OutputDuplicates.h"
#include "pdf/run/OutputOrder.h"
#include "pdf/run/OutputOrderBuilds.h"

namespace {

// Pairs a key with a readable name, since the keys alone would not show in a failure which object
// went where.
struct Labelled {
    std::string label;
    OutputOrderKey key;
};

// The labels in drawing order after inserting the objects one by one.
std::string DrawingOrder(const std::vector<Labelled>& objects)
{
    // The two vectors run in parallel: each insert uses the same index in both, so labels[i] names
    // the object of keys[i].
    std::vector<OutputOrderKey> keys;
    std::vector<std::string> labels;
    for (const Labelled& object : objects) {
        // The position is asked for against the keys inserted so far, so the result depends on the
        // order of the objects as well as on their keys.
        const size_t at = OutputOrderPosition(keys, object.key);
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), object.key);
        labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(at), object.label);
    }
    std::string order;
    for (const std::string& label : labels)
        order += (order.empty() ? "" : " ") + label;
    return order;
}

// Classes run from 0, the background, to 5, the data boxes, and a lower class is drawn earlier. A
// front number of -1 stands for none; with a real one such as 3 the object leaves its class and
// goes behind all objects without a front number.
OutputOrderKey OrderClass(int drawingClass, int16_t front = -1)
{
    OutputOrderKey key;
    key.drawingClass = drawingClass;
    key.frontNumber = front;
    return key;
}

// Members share class 3, so within one group only the position can tell them apart.
OutputOrderKey GroupMember(int16_t group, int16_t position)
{
    OutputOrderKey key = OrderClass(3);
    key.groupNumber = group;
    key.groupPosition = position;
    return key;
}

// The object joins no group itself: attachedTo only names the group it must precede. When no
// member of that group is in the set, the drawing class decides, as for any other object.
OutputOrderKey AttachedTo(int drawingClass, int16_t group)
{
    OutputOrderKey key = OrderClass(drawingClass);
    key.attachedTo = group;
    return key;
}

// Links of one chain share a name, and the number gives their order within it. The class is free,
// because links of one chain may be objects of different classes.
OutputOrderKey ChainLink(int drawingClass, const char16_t* name, int16_t number)
{
    OutputOrderKey key = OrderClass(drawingClass);
    key.linkName = name;
    key.linkNumber = number;
    return key;
}

// Each case inserts from left to right. In the front number case front5 stands alone, data goes
// before it, front3 goes between the two, and text goes before data, which gives "text data front3
// front5". Ties are settled in two ways: within a class the later insert goes first, while among
// equal front numbers it goes last. Group members follow even a text of the higher class 4,
// although their own class is 3.
TEST(OutputOrder, ObjectsFindTheirPlaceByClassFrontGroupAttachmentAndChain)
{
    struct Case {
        const char* label;
        std::vector<Labelled> inserted;
        std::string order;
    };
    const Case cases[] = {
        {"classes from background image to data box",
         {{"data", OrderClass(5)}, {"text", OrderClass(4)}, {"shape", OrderClass(3)}, {"filled", OrderClass(2)}, {"image", OrderClass(1)},
          {"background", OrderClass(0)}},
         "background image filled shape text data"},
        {"a later insert goes before its class-mates", {{"A", OrderClass(4)}, {"B", OrderClass(4)}}, "B A"},
        {"front numbers after everything, ascending",
         {{"front5", OrderClass(3, 5)}, {"data", OrderClass(5)}, {"front3", OrderClass(3, 3)}, {"text", OrderClass(4)}},
         "text data front3 front5"},
        {"equal front numbers keep their insertion order", {{"X", OrderClass(2, 4)}, {"Y", OrderClass(5, 4)}}, "X Y"},
        {"painting nothing comes last",
         {{"empty", OrderClass(3, kPaintsNothingFront)}, {"front9", OrderClass(3, 9)}, {"text", OrderClass(4)}},
         "text front9 empty"},
        {"group members by position",
         {{"g4p2", GroupMember(4, 2)}, {"g4p1", GroupMember(4, 1)}, {"g4p3", GroupMember(4, 3)}}, "g4p1 g4p2 g4p3"},
        {"attached goes before the first member of its group",
         {{"text", OrderClass(4)}, {"g4p1", GroupMember(4, 1)}, {"g4p2", GroupMember(4, 2)}, {"label", AttachedTo(4, 4)}},
         "text label g4p1 g4p2"},
        {"attached to a missing group falls back to its class",
         {{"data", OrderClass(5)}, {"label", AttachedTo(4, 9)}}, "label data"},
        {"a chain link goes before its later links",
         {{"link3", ChainLink(5, u"c", 3)}, {"shape", OrderClass(3)}, {"link1", ChainLink(4, u"c", 1)}},
         "shape link1 link3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawingOrder(c.inserted), c.order) << c.label;
}

// Both ends belong to a span, so 200-300 on 100-200 still overlaps at the single point 200, while
// 100-149 beside 150-300 is apart. Equal spans count as the new one covering the old, and a new
// span that shares only its start with a longer old one counts as covered.
TEST(OutputOrder, LineOverlapsFollowTheirFiveCases)
{
    struct Case {
        LineSpan running, old;
        LineOverlap overlap;
        // The running span after the comparison is the part shared with the old line when the two
        // overlap at an end: 150-300 on 100-200 leaves 150-200, and 100-200 on 150-300 leaves
        // 150-200 too. A covered span grows to the old one, and a covering or separate span stays
        // as it is.
        LineSpan after;
    };
    const Case cases[] = {
        {{100, 300}, {150, 200}, LineOverlap::NewCoversOld, {100, 300}},
        {{100, 300}, {100, 300}, LineOverlap::NewCoversOld, {100, 300}},
        {{150, 200}, {100, 300}, LineOverlap::OldCoversNew, {100, 300}},
        {{100, 200}, {100, 300}, LineOverlap::OldCoversNew, {100, 300}},
        {{150, 300}, {100, 200}, LineOverlap::AtOldEnd, {150, 200}},
        {{200, 300}, {100, 200}, LineOverlap::AtOldEnd, {200, 200}},
        {{100, 200}, {150, 300}, LineOverlap::AtOldStart, {150, 200}},
        {{100, 150}, {150, 300}, LineOverlap::AtOldStart, {150, 150}},
        {{100, 149}, {150, 300}, LineOverlap::Apart, {100, 149}},
        {{301, 400}, {150, 300}, LineOverlap::Apart, {301, 400}},
    };
    for (const Case& c : cases) {
        const LineOverlap overlap = ClassifyLineOverlap(c.running, c.old);
        EXPECT_EQ(overlap, c.overlap) << c.running.start << "-" << c.running.end << " on " << c.old.start;
        EXPECT_EQ(RunningSpanAfter(overlap, c.running, c.old), c.after);
    }
}

class LineMerging : public RunFixture {
protected:
    // Positions are stored in internal units, so dots are multiplied by kInternalPerDot, and the
    // flag marks the value as already resolved.
    static value_unit Dots(int32_t dots)
    {
        value_unit v;
        v.flags = value_unit::kResolved;
        v.value = dots * kInternalPerDot;
        return v;
    }
    // Lines get a width of 2 so that they paint something and so that width does not keep two of
    // them apart unless a test changes it.
    CFormLine* Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int orientation)
    {
        auto line = std::make_unique<CFormLine>();
        line->x1 = Dots(x1);
        line->y1 = Dots(y1);
        line->x2 = Dots(x2);
        line->y2 = Dots(y2);
        line->orientation = orientation;
        line->width = 2;
        lines_.push_back(std::move(line));
        return lines_.back().get();
    }

    // Held through unique_ptr so that the pointers given out by Line, and kept in order_, stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<CFormLine>> lines_;
    OCArray<s_FormArrayElements> order_;
};

TEST_F(LineMerging, AnOverlappingCollinearLineExtendsTheOneInTheSet)
{
    CFormLine* first = Line(100, 50, 200, 50, CFormLine::Horizontal);
    order_.Add({first, KindLine});
    // The new line runs from 150 to 300 and the one in the set from 100 to 200. The set keeps its
    // single entry, and that line is changed in place to run from 100 to 300, so the new line must
    // not be added as well.
    EXPECT_TRUE(MergeLineIntoOrder(*doc_, *Line(150, 50, 300, 50, CFormLine::Horizontal), order_));
    EXPECT_EQ(order_.GetSize(), 1);
    EXPECT_EQ(first->x1.value, 100 * kInternalPerDot);
    EXPECT_EQ(first->x2.value, 300 * kInternalPerDot);

    // Another y, another width, a diagonal and a line with repeats stay apart.
    EXPECT_FALSE(MergeLineIntoOrder(*doc_, *Line(150, 51, 300, 51, CFormLine::Horizontal), order_));
    // The line in the set now covers 100 to 300, so this one lies wholly inside it and only the
    // width of 3 against 2 keeps them apart. The diagonal below likewise differs in nothing but
    // its orientation.
    CFormLine* wider = Line(150, 50, 300, 50, CFormLine::Horizontal);
    wider->width = 3;
    EXPECT_FALSE(MergeLineIntoOrder(*doc_, *wider, order_));
    EXPECT_FALSE(MergeLineIntoOrder(*doc_, *Line(150, 50, 300, 50, CFormLine::Diagonal), order_));
    CFormLine* vertical = Line(100, 0, 100, 200, CFormLine::Vertical);
    order_.Add({vertical, KindLine});
    // It would overlap the vertical line from 100 to 200, but its repeats prevent the merge. The
    // refused merge must also leave the line in the set untouched, so its end is still 200
    // afterwards.
    CFormLine* repeated = Line(100, 100, 100, 300, CFormLine::Vertical);
    repeated->repeats.count = 2;
    EXPECT_FALSE(MergeLineIntoOrder(*doc_, *repeated, order_));
    EXPECT_EQ(vertical->y2.value, 200 * kInternalPerDot);
    // Only the point 200 is shared, which is enough to extend the end from 200 to 260.
    EXPECT_TRUE(MergeLineIntoOrder(*doc_, *Line(100, 200, 100, 260, CFormLine::Vertical), order_))
        << "touching lines overlap";
    EXPECT_EQ(vertical->y2.value, 260 * kInternalPerDot);
}

// The line goes before the first text because its class is lower. The second text then goes before
// the first, as a later insert precedes its class-mates, giving line, second, text.
TEST_F(LineMerging, TheStaticBuildOfTextsAndLinesDrawsTextsLast)
{
    CFormText text;
    CFormText second;
    CFormLine* line = Line(0, 0, 10, 0, CFormLine::Horizontal);
    InsertInOutputOrder(order_, {&text, KindText}, *doc_);
    InsertInOutputOrder(order_, {line, KindLine}, *doc_);
    InsertInOutputOrder(order_, {&second, KindText}, *doc_);
    ASSERT_EQ(order_.GetSize(), 3);
    EXPECT_EQ(order_[0].object, line);
    EXPECT_EQ(order_[1].object, &second);
    EXPECT_EQ(order_[2].object, &text);

    // A line under 1 dot paints nothing and goes after everything.
    CFormLine* hairline = Line(0, 5, 10, 5, CFormLine::Horizontal);
    hairline->width = 0;
    InsertInOutputOrder(order_, {hairline, KindLine}, *doc_);
    EXPECT_EQ(order_[3].object, hairline);
}

}  // namespace

namespace {

// The working document owns the copies that the order points at, so both live in the fixture and
// are replaced together by each load.
class OutputOrderBuild : public RunFixture {
protected:
    OutputOrderBuild() : working_(std::make_unique<CDravikDoc>()) {}

    std::unique_ptr<CDravikDoc> working_;
    OCArray<s_FormArrayElements> order_;
};

TEST_F(OutputOrderBuild, LoadsCopiesOfTheFormsObjectsInDrawingOrder)
{
    const auto record = std::make_unique<OrvexDoc_struct>();
    CFormText* first = record->ListOf<CFormText>().AddTail(std::make_unique<CFormText>());
    first->name = u"first";
    CFormText* second = record->ListOf<CFormText>().AddTail(std::make_unique<CFormText>());
    second->name = u"second";
    // A data box is in the record so that the two kinds of load give different results: three
    // entries for the static load and four for the page load.
    record->ListOf<CFormDataBox>().AddTail(std::make_unique<CFormDataBox>());
    CFormLine* line = record->ListOf<CFormLine>().AddTail(std::make_unique<CFormLine>());
    line->width = 2;

    EXPECT_EQ(BuildOutputOrder(*working_, *record, kFormStaticLoad, order_), kFormStaticLoad);
    ASSERT_EQ(order_.GetSize(), 3);
    // The line comes first by class although it was added to the record last. The two texts come
    // out reversed, because each insert goes before those of the same class already present.
    EXPECT_EQ(order_[0].kind, KindLine);
    EXPECT_EQ(static_cast<const CFormText*>(order_[1].object)->name, u"second");
    EXPECT_EQ(static_cast<const CFormText*>(order_[2].object)->name, u"first");
    EXPECT_TRUE(working_->ListOf<CFormDataBox>().IsEmpty()) << "the static load leaves data boxes out";
    EXPECT_TRUE(working_->ListOf<CFormText>().Contains(static_cast<const CFormText*>(order_[1].object)))
        << "the order points at the working document's objects";
    EXPECT_EQ(record->ListOf<CFormText>().GetCount(), 2) << "the record keeps its own";

    // The same order and working document are used again without being emptied by the caller. If
    // the load did not clear them, the order would hold seven entries and the document four texts.
    BuildOutputOrder(*working_, *record, kFormPageLoad, order_);
    ASSERT_EQ(order_.GetSize(), 4);
    EXPECT_EQ(order_[3].kind, KindDataBox);
    EXPECT_EQ(working_->ListOf<CFormText>().GetCount(), 2) << "a second load replaces the first";
}

TEST_F(OutputOrderBuild, AStaticLoadOfDataBoxesAloneIsEmpty)
{
    const auto record = std::make_unique<OrvexDoc_struct>();
    record->ListOf<CFormDataBox>().AddTail(std::make_unique<CFormDataBox>());
    BuildOutputOrder(*working_, *record, kFormStaticLoad, order_);
    EXPECT_EQ(order_.GetSize(), 0);
}

// The static content is drawn under every record's page: a picture a field
// names and a shape whose conditions choose its look stay with the page.
TEST_F(OutputOrderBuild, AStaticLoadLeavesOutWhatChangesWithTheRecord)
{
    const auto record = std::make_unique<OrvexDoc_struct>();
    CFormImage* fixed = record->ListOf<CFormImage>().AddTail(std::make_unique<CFormImage>());
    fixed->fileName = u"logo.png";
    CFormImage* byField = record->ListOf<CFormImage>().AddTail(std::make_unique<CFormImage>());
    byField->fileName = u"first-record.png";
    // Either sign is enough to leave a picture out: this one has an ordinary file name but is
    // marked as data driven, while the next has no mark but names a field with $$ in its file
    // name.
    byField->dataDriven = 1;
    record->ListOf<CFormImage>().AddTail(std::make_unique<CFormImage>())->fileName = u"$$PHOTO.";
    CFormBox* plain = record->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    plain->borderWidth = 2;
    CFormBox* ruled = record->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    ruled->borderWidth = 2;
    ruled->hasConditions = 1;

    // One picture and the plain box remain out of three pictures and two boxes. The counts in the
    // working document show that the others are not even copied there, rather than merely missing
    // from the order.
    BuildOutputOrder(*working_, *record, kFormStaticLoad, order_);
    EXPECT_EQ(order_.GetSize(), 2);
    EXPECT_EQ(working_->ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(working_->ListOf<CFormImage>().GetHead()->fileName, u"logo.png");
    EXPECT_EQ(working_->ListOf<CFormBox>().GetCount(), 1);
    EXPECT_EQ(working_->ListOf<CFormBox>().GetHead()->hasConditions, 0);

    BuildOutputOrder(*working_, *record, kFormPageLoad, order_);
    EXPECT_EQ(order_.GetSize(), 5) << "the page load takes them all";
}

// Logos, OMR marks and graphs keep no layer: each goes before the others of
// its class, so the kinds' load order (logos, then OMR marks, then graphs)
// decides their order.
TEST_F(OutputOrderBuild, ObjectsWithoutLayersFollowTheLoadOrderOfTheirKinds)
{
    const auto record = std::make_unique<OrvexDoc_struct>();
    // The kinds are added in the reverse of their load order, so the result cannot come from the
    // order in which the record was filled. Logo, OMR mark and graph are loaded in turn, each
    // going before the last, which gives graph, mark, logo.
    record->ListOf<CFormDDGraph>().AddTail(std::make_unique<CFormDDGraph>());
    record->ListOf<CFormOMR>().AddTail(std::make_unique<CFormOMR>());
    record->ListOf<CFormLogo>().AddTail(std::make_unique<CFormLogo>());

    BuildOutputOrder(*working_, *record, kFormPageLoad, order_);
    ASSERT_EQ(order_.GetSize(), 3);
    EXPECT_EQ(order_[0].kind, KindDDGraph);
    EXPECT_EQ(order_[1].kind, KindOmr);
    EXPECT_EQ(order_[2].kind, KindLogo);

    BuildOutputOrder(*working_, *record, kFormStaticLoad, order_);
    ASSERT_EQ(order_.GetSize(), 2) << "the static load leaves graphs out";
    EXPECT_TRUE(working_->ListOf<CFormDDGraph>().IsEmpty());
}

// An object equal to one already in the set is written once, whatever its
// object and stacking numbers; a text is the same only with the same runs.
TEST_F(OutputOrderBuild, AnObjectEqualToOneInTheSetIsWrittenOnce)
{
    CFormBox box;
    box.borderWidth = 2;
    box.objectNumber = 1;
    box.stackingNumber = 1;
    CFormBox renumbered;
    // AssignFrom makes the two boxes equal first, so the numbers set next are their only
    // differences.
    renumbered.AssignFrom(box);
    renumbered.objectNumber = 7;
    renumbered.stackingNumber = 9;
    CFormBox thicker;
    thicker.AssignFrom(box);
    thicker.borderWidth = 4;

    CFormText text;
    text_data_record run;
    run.text = u"Card";
    run.length = 4;
    text.runs.Add(run);
    CFormText sameText;
    sameText.AssignFrom(text);
    sameText.objectNumber = 5;
    CFormText otherText;
    otherText.AssignFrom(text);
    // Only a letter of the run changes and its length stays 4, so the comparison has to look at
    // the text of the run.
    otherText.runs[0].text = u"Cart";

    // The rows build on one another, since each entry is compared with those added before it. Four
    // of the six are added, and a refused entry leaves the order as it was.
    const struct {
        const char* what;
        s_FormArrayElements entry;
        bool added;
    } rows[] = {
        {"the first box", {&box, KindBox}, true},
        {"the same box under other numbers", {&renumbered, KindBox}, false},
        {"a box with another border", {&thicker, KindBox}, true},
        {"the first text", {&text, KindText}, true},
        {"the same text under another number", {&sameText, KindText}, false},
        {"a text with other runs", {&otherText, KindText}, true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AddIfNotDuplicate(*working_, row.entry, order_, true), row.added) << row.what;
    EXPECT_EQ(order_.GetSize(), 4);
}

// A text attached to a box of group 4 goes directly before the first member
// of group 4; members of a group stay together whatever their class.
TEST_F(OutputOrderBuild, AnAttachedTextGoesBeforeTheFirstMemberOfItsBoxsGroup)
{
    // Both boxes go into the working document's own list because the attachment finds its box
    // there by position, counted from 0: plain is 0 and grouped is 1.
    CFormBox* plain = working_->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    plain->borderWidth = 2;
    CFormBox* grouped = working_->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    grouped->borderWidth = 2;
    grouped->groupNumber = 4;
    CFormLine line;
    line.width = 2;
    line.groupNumber = 4;
    CFormText free;
    CFormText attached;
    attached.attachment.kind = KindBox;
    attached.attachment.link1 = 1;  // the grouped box

    // The order grows as plain; plain, free; plain, free, grouped. The line then goes before
    // grouped, as both belong to group 4 and neither has a position set. The attached text comes
    // last so that the group already has members, and it lands before the line, now the first of
    // them.
    InsertInOutputOrder(order_, {plain, KindBox}, *working_);
    InsertInOutputOrder(order_, {&free, KindText}, *working_);
    InsertInOutputOrder(order_, {grouped, KindBox}, *working_);
    InsertInOutputOrder(order_, {&line, KindLine}, *working_);
    InsertInOutputOrder(order_, {&attached, KindText}, *working_);
    std::vector<const CObject*> drawn;
    for (int i = 0; i < order_.GetSize(); ++i)
        drawn.push_back(order_[i].object);
    EXPECT_EQ(drawn, (std::vector<const CObject*>{plain, &free, &attached, &line, grouped}));
}

}  // namespace
