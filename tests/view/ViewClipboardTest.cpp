// Cut, Copy and Paste through the frame's object clipboard: within a form,
// between forms, on a form without data, and with a damaged clipboard.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "model/DocColorSlots.h"
#include "model/ConditionNode.h"
#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "platform/text/FixedField.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"
#include "view/ViewClipboard.h"

namespace {

// Lengths are held in thousandths of a dot: 50 dots become 50000. The product is a 32-bit int, so
// dots must stay below about 2.1 million.
value_unit ClipDots(int32_t dots) { return At(dots * 1000); }

// Two documents, each with its own view, share the one clipboard in window_. A copy in view_
// followed by a paste in other_view_ therefore goes from one form to another, while a paste in
// view_ stays within the form.
class ViewClipboard : public ModelFixture {
protected:
    ViewClipboard()
    {
        Prepare(Doc());
        Prepare(other_);
        view_.SetDocument(&Doc());
        other_view_.SetDocument(&other_);
        // A counter stands in for the time: successive calls give 5000, 10000, 15000, so the undo
        // steps do not depend on how fast the test runs. Each view has its own counter, and the
        // lambda is mutable because it changes its captured value.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
        other_view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }
    // After a paste the clipboard can name an object in one of the documents. The destructor body
    // runs before other_ and the views are destroyed, so the clipboard is emptied while they still
    // exist.
    ~ViewClipboard() override { ClearClipboard(Clip()); }

    static void Prepare(CDravikDoc& doc)
    {
        doc.PageSetup.pageWidth = ClipDots(3000);
        doc.PageSetup.pageHeight = ClipDots(3000);
        // A cell of 50 x 25 dots sets the step by which a repeated paste moves. The two sizes
        // differ so that mixing up x and y would show in the results.
        doc.GridCellWidth = 50 * 1000;
        doc.GridCellHeight = 25 * 1000;
        AddDefaultDocColors(doc);
    }
    ObjectClipboard& Clip() { return window_.m_ObjectClipboard; }

    // Adds a box with its place and size in dots, then works out its bounds as a finished object
    // would have them. The document owns the box; the reference must not be used after the box is
    // cut or removed.
    CFormBox& Box(CDravikDoc& doc, int x, int y, int w, int h)
    {
        CFormBox* box = doc.AddNewBox(0);
        box->x = ClipDots(x);
        box->y = ClipDots(y);
        box->width = ClipDots(w);
        box->height = ClipDots(h);
        box->CalcBounds(doc);
        box->NormalizeBounds(doc, false);
        return *box;
    }
    CFormPath& Path(CDravikDoc& doc)
    {
        CFormPath* path = doc.AddNewPath(0);
        for (const auto& [x, y] : {std::pair{100, 100}, {300, 120}, {200, 400}}) {
            path_point point;
            point.x = ClipDots(x);
            point.y = ClipDots(y);
            path->points.push_back(point);
        }
        path->NormalizeBounds(doc, false);
        return *path;
    }
    // Adds a data box with one run holding a field placeholder. The run's length is set by hand
    // and must match its text: "$$NAME." has 7 characters.
    CFormDataBox& DataBox(CDravikDoc& doc)
    {
        CFormDataBox* box = doc.AddNewDataBox(0);
        box->x = ClipDots(400);
        box->y = ClipDots(400);
        text_data_record run;
        run.text = u"$$NAME.";
        run.length = 7;
        box->runs.Add(run);
        return *box;
    }
    // Makes one object the whole selection. The group is emptied first, because members left from
    // an earlier step would compete with the single object when the next command looks for what to
    // copy.
    void Select(CDravikView& view, CObject& object, int kind)
    {
        view.GetDravikDoc()->GroupMembers[0].RemoveAll();
        view.editMode = EditMode::Selection;
        view.selectedObject = &object;
        view.selectedKind = kind;
    }
    // The counterpart of Select: the single selection is cleared and the given objects become
    // group 0, in the order listed. That order is also the order of the clipboard entries.
    void Group(CDravikDoc& doc, CDravikView& view, std::initializer_list<s_FormGroupElements> members)
    {
        view.editMode = EditMode::Selection;
        view.selectedObject = nullptr;
        view.selectedKind = KindNone;
        doc.GroupMembers[0].RemoveAll();
        for (const auto& member : members)
            doc.GroupMembers[0].Add(member);
        // A fixed rectangle, not worked out from the members, so a member at 10, 10 lies outside
        // it.
        doc.GroupRect = {100, 100, 500, 500};
    }

    CDravikDoc other_;
    CDravikView view_;
    CDravikView other_view_;
};

// Turns a stored value back into dots, the reverse of ClipDots: 150000 gives 150.
int32_t DotsOf(CDravikDoc& doc, const value_unit& v) { return ResolveValueUnitDots(doc, v); }

TEST_F(ViewClipboard, MixedGroupPastesIntoAnotherFormEqualApartFromNumbers)
{
    CFormBox& box = Box(Doc(), 100, 100, 300, 120);
    // A colour the other form does not have: it is added there by value.
    ColorReference red{};
    FindOrAddDocColor(Doc(), false, 0x0000FF, red, 0, false);
    box.lineColour = red;
    box.fillColour = ColorReference{};  // slot 0 stays 0
    box.filled = 1;
    CFormPath& path = Path(Doc());
    Group(Doc(), view_, {{&box, KindBox, {}}, {&path, KindPath, {}}});

    view_.clipboard.OnEditCopy();
    // Kind 13 marks a group: its objects are then in the clipboard's group list, not in the slot
    // of a single kind.
    ASSERT_EQ(Clip().kind, 13);
    ASSERT_EQ(Clip().group.size(), 2u);

    other_view_.editMode = EditMode::Selection;
    other_view_.clipboard.OnEditPaste();
    ASSERT_EQ(other_.ListOf<CFormBox>().Objects().size(), 1u);
    ASSERT_EQ(other_.ListOf<CFormPath>().Objects().size(), 1u);
    CFormBox& pastedBox = *other_.ListOf<CFormBox>().Objects().front();
    CFormPath& pastedPath = *other_.ListOf<CFormPath>().Objects().front();
    EXPECT_TRUE(pastedBox.IsSameAs(box, other_, true));
    EXPECT_TRUE(pastedPath.IsSameAs(path, other_, true));
    // The slot is looked up in the other form's colour table. A slot number copied unchanged could
    // name a different colour there, so the value is what has to agree.
    EXPECT_EQ(GetDocColorValue(other_, pastedBox.lineColour, false), 0x0000FFu);
    EXPECT_EQ(pastedBox.fillColour.slot, 0);
    // Another form keeps the places; the pasted objects are the new group.
    EXPECT_EQ(DotsOf(other_, pastedBox.x), 100);
    EXPECT_EQ(other_.GroupMembers[0].GetSize(), 2);
    // The clipboard is not used up.
    other_view_.clipboard.OnEditPaste();
    EXPECT_EQ(other_.ListOf<CFormBox>().Objects().size(), 2u);
}

TEST_F(ViewClipboard, AnInkCatalogueFormTakesBlackAndWhiteInksByNameOnce)
{
    other_.ColourSettings.colorMode = kColorModeHighlight;
    ObjectClipboard clip;
    // The box's colour slots index this table, so three entries are needed to reach slots 1 and 2;
    // entry 0 stays empty.
    clip.colours.resize(3);
    clip.colours[1].inkName = u"SPOT.Basic.Black";
    clip.colours[1].value = 0;
    clip.colours[2].inkName = u"SPOT.Basic.Red";
    clip.colours[2].value = 0x0000FF;
    // Makes a fresh box for each paste. Its slots 1 and 2 refer to the clipboard's table before
    // the mapping and to the form's own table after it, since the mapping rewrites them in place.
    // Mapping the same box twice would read form slots as clipboard slots.
    const auto pasted = [&] {
        CFormBox& box = Box(other_, 100, 100, 50, 50);
        box.lineColour.slot = 1;
        box.fillColour.slot = 2;
        box.filled = 1;
        MapClipboardObjectColors(other_, clip, KindBox, &box);
        return &box;
    };
    const CFormBox* first = pasted();
    const int count = other_.Colours.colorCount;
    const CFormBox* second = pasted();

    const int black = first->lineColour.slot;
    // The ink name is split on arrival: from "SPOT.Basic.Black" the last part becomes the colour
    // name and the first part the catalogue name.
    EXPECT_EQ(platform::FieldText(other_.Colours.colorNames[black]), u"Black");
    EXPECT_EQ(platform::FieldText(other_.Colours.catalogNames[other_.Colours.catalogIndex[black]]), u"SPOT");
    EXPECT_EQ(GetDocColorValue(other_, first->fillColour, false), 0x0000FFu);
    // The second paste finds the same inks.
    EXPECT_EQ(second->lineColour.slot, black);
    EXPECT_EQ(second->fillColour.slot, first->fillColour.slot);
    // The count was taken after the first paste, so an equal count shows that the second added no
    // colour.
    EXPECT_EQ(other_.Colours.colorCount, count);
}

TEST_F(ViewClipboard, PasteIntoTheSameViewMovesOneGridCellAndRepeatsThere)
{
    CFormBox& box = Box(Doc(), 100, 100, 300, 120);
    Select(view_, box, KindBox);
    view_.clipboard.OnEditCopy();
    view_.clipboard.OnEditPaste();
    view_.clipboard.OnEditPaste();
    const auto& boxes = Doc().ListOf<CFormBox>().Objects();
    ASSERT_EQ(boxes.size(), 3u);
    // Index 0 is the original. Both copies land at 100 + 50 = 150 and 100 + 25 = 125: the second
    // paste starts from the copied place again, not from the first copy, and so does not reach
    // 200, 150.
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DotsOf(Doc(), boxes[i]->x), 150);
        EXPECT_EQ(DotsOf(Doc(), boxes[i]->y), 125);
    }
    EXPECT_EQ(view_.selectedObject, boxes[2]);
}

TEST_F(ViewClipboard, CutThenPasteKeepsThePlaceOnceThenMoves)
{
    CFormBox& box = Box(Doc(), 100, 100, 300, 120);
    Select(view_, box, KindBox);
    // The cut empties the list, so the box reference must not be used from here on.
    view_.clipboard.OnEditCut();
    EXPECT_TRUE(Doc().ListOf<CFormBox>().Objects().empty());
    view_.clipboard.OnEditPaste();
    view_.clipboard.OnEditPaste();
    const auto& boxes = Doc().ListOf<CFormBox>().Objects();
    ASSERT_EQ(boxes.size(), 2u);
    // The first paste puts the box back where it was cut, since nothing is there to cover. The
    // second would hide the first and moves one cell, from 100 to 150.
    EXPECT_EQ(DotsOf(Doc(), boxes[0]->x), 100);
    EXPECT_EQ(DotsOf(Doc(), boxes[1]->x), 150);
}

TEST_F(ViewClipboard, GroupCutKeepsEveryPlaceOnEveryPaste)
{
    CFormBox& a = Box(Doc(), 100, 100, 50, 50);
    CFormBox& b = Box(Doc(), 300, 300, 50, 50);
    Group(Doc(), view_, {{&a, KindBox, {}}, {&b, KindBox, {}}});
    view_.clipboard.OnEditCut();
    view_.clipboard.OnEditPaste();
    view_.clipboard.OnEditPaste();
    const auto& boxes = Doc().ListOf<CFormBox>().Objects();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(DotsOf(Doc(), boxes[0]->x), 100);
    // Each paste adds both members in order, so indexes 0 and 1 come from the first paste and 2
    // and 3 from the second. Unlike a single object, the group does not move on the second paste.
    EXPECT_EQ(DotsOf(Doc(), boxes[2]->x), 100);
    EXPECT_EQ(DotsOf(Doc(), boxes[3]->y), 300);
}

TEST_F(ViewClipboard, FormWithoutDataTakesADataBoxAsTextAndRefusesConditionalItems)
{
    CFormDataBox& data = DataBox(Doc());
    Select(view_, data, KindDataBox);
    view_.clipboard.OnEditCopy();
    // The other form has no data file, so the box arrives as plain text with its placeholder
    // unmerged, and message 18004 tells the user.
    other_view_.clipboard.OnEditPaste();
    EXPECT_TRUE(other_.ListOf<CFormDataBox>().Objects().empty());
    ASSERT_EQ(other_.ListOf<CFormText>().Objects().size(), 1u);
    EXPECT_EQ(other_.ListOf<CFormText>().Objects().front()->runs[0].text, u"$$NAME.");
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{18004}));

    // The host collects message numbers until it is cleared; without this the next check would
    // also see the earlier one.
    host_.shown.clear();
    CFormBox& conditional = Box(Doc(), 10, 10, 40, 40);
    // This flag alone is enough to have the box refused on a form without data.
    conditional.hasConditions = 1;
    Select(view_, conditional, KindBox);
    view_.clipboard.OnEditCopy();
    other_view_.clipboard.OnEditPaste();
    EXPECT_TRUE(other_.ListOf<CFormBox>().Objects().empty());
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{18148}));

    // In a group the others are pasted and only the first message shows.
    host_.shown.clear();
    CFormBox& plain = Box(Doc(), 200, 200, 40, 40);
    Group(Doc(), view_, {{&conditional, KindBox, {}}, {&data, KindDataBox, {}}, {&plain, KindBox, {}}});
    view_.clipboard.OnEditCopy();
    other_view_.clipboard.OnEditPaste();
    EXPECT_EQ(other_.ListOf<CFormBox>().Objects().size(), 1u);
    // One text is left from the first paste and one comes from this group. Converting the data box
    // would show 18004 by itself, but the conditional box comes first and its 18148 has already
    // been shown.
    EXPECT_EQ(other_.ListOf<CFormText>().Objects().size(), 2u);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{18148}));
}

// After a paste the clipboard names the pasted object; the user deletes it
// and pastes again: the clipboard's own copy is pasted, the deleted object
// is never read.
TEST_F(ViewClipboard, PastingAgainAfterThePastedObjectWasDeletedPastesTheCopy)
{
    Select(view_, Path(Doc()), KindPath);
    view_.clipboard.OnEditCopy();
    other_view_.clipboard.OnEditPaste();
    ASSERT_EQ(other_.ListOf<CFormPath>().Objects().size(), 1u);
    other_.RemovePath(other_.ListOf<CFormPath>().Objects().front());
    // Removing the path goes through the document, so the view's selection is cleared by hand; it
    // must not point at the removed path when the next paste begins.
    other_view_.selectedObject = nullptr;
    other_view_.selectedKind = KindNone;
    other_view_.clipboard.OnEditPaste();
    ASSERT_EQ(other_.ListOf<CFormPath>().Objects().size(), 1u);
    // All three points show that the whole path came from the clipboard's own copy.
    EXPECT_EQ(other_.ListOf<CFormPath>().Objects().front()->points.size(), 3u);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(ViewClipboard, CopyLeavesTheModifiedFlagAndNothingSelectedDoesNothing)
{
    CFormBox& box = Box(Doc(), 100, 100, 300, 120);
    Doc().SetModifiedFlag(false);
    Select(view_, box, KindBox);
    view_.clipboard.OnEditCopy();
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Clip().kind, KindBox);

    view_.selectedObject = nullptr;
    // With selection, kind and tool all empty the copy finds no object, and it must leave the
    // earlier contents rather than clear them.
    view_.selectedKind = KindNone;
    view_.toolMode = KindNone;
    view_.clipboard.OnEditCopy();
    EXPECT_EQ(Clip().kind, KindBox);  // untouched
}

TEST_F(ViewClipboard, DamagedClipboardPastesNothingAndSaysSo)
{
    CFormBox& box = Box(Doc(), 100, 100, 300, 120);
    CFormPath& path = Path(Doc());
    Group(Doc(), view_, {{&box, KindBox, {}}, {&path, KindPath, {}}});
    view_.clipboard.OnEditCopy();
    // An entry filed under another kind than the object it holds.
    Clip().group[1].kind = KindLine;
    other_view_.clipboard.OnEditPaste();
    // The box in entry 0 is intact, yet it is not pasted either: one mismatched entry refuses the
    // whole group.
    EXPECT_TRUE(other_.ListOf<CFormBox>().Objects().empty());
    EXPECT_TRUE(other_.ListOf<CFormLine>().Objects().empty());
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{64200}));

    // A single object whose slot is gone.
    host_.shown.clear();
    Select(view_, box, KindBox);
    view_.clipboard.OnEditCopy();
    // The clipboard still says it holds a box, but there is no object behind the kind.
    Clip().slots[KindBox].reset();
    other_view_.clipboard.OnEditPaste();
    EXPECT_TRUE(other_.ListOf<CFormBox>().Objects().empty());
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{64200}));
}

// A data box pasted into another form names that form's fonts wherever it
// names one: in the runs it shows, in the template the record is merged
// from, in its text branches and in its rules.
TEST_F(ViewClipboard, APastedDataBoxNamesTheTargetFormsFontsThroughout)
{
    // Writes a minimal font metrics file with a single character. The stream is a temporary, so
    // the file is flushed and closed at the end of this statement, before it is read below. Path
    // needs its class name because this fixture's own Path hides the inherited one.
    std::ofstream(ModelFixture::Path("Dravis.afm")) << "StartFontMetrics 4.1\nFontName Dravis\nWeight Medium\n"
                                      << "FontBBox -50 -210 1000 790\nStartCharMetrics 1\n"
                                      << "C 97 ; WX 500 ; N a ;\nEndCharMetrics\nEndFontMetrics\n";
    int sourceFont = 0;
    {
        // Lives only to the end of the block, so the metrics file has to be read and the fonts
        // defined inside it.
        AcceptingType1Fonts accepting(frame_, window_, Doc());
        ASSERT_TRUE(ReadAfmFile(Doc(), WidePath("Dravis.afm"), nullptr, false));
        DefineFontSlot(Doc(), u"Dravis10-P", true, false, true);  // takes the first number
        sourceFont = DefineFontSlot(Doc(), u"Dravis12-P", true, false, true);
    }
    ASSERT_GT(sourceFont, 0);
    CFormDataBox& box = DataBox(Doc());
    box.runs[0].flags |= text_data_record::kSetsFont;
    // The font is set before the run is copied into the text branch below; in the other order the
    // branch would not name it.
    box.runs[0].fontNumber = static_cast<int16_t>(sourceFont);
    text_condition branch;
    branch.node_type = kNodeTextRuns;
    branch.text_runs.Create().Add(box.runs[0]);
    box.textConditions.Add(branch);
    rcd_condition_tree rule;
    // The rule is the third place that names the font, and it holds the number in a field of its
    // own rather than in a run.
    rule.node_type = kNodeFontFormat;
    rule.font_number = static_cast<int16_t>(sourceFont);
    box.recordConditions.Add(rule);
    Select(view_, box, KindDataBox);
    view_.clipboard.OnEditCopy();

    other_.DataState.dataFileName = u"people.csv";  // a form with data keeps the box
    int targetFont = 0;
    {
        AcceptingType1Fonts accepting(frame_, window_, other_);
        ASSERT_TRUE(ReadAfmFile(other_, WidePath("Dravis.afm"), nullptr, false));
        // The source form defined one font before Dravis12-P, this form defines three, so the same
        // font gets a different number here. Dravis12-P itself is left out: the paste has to add
        // it.
        for (const char16_t* taken : {u"Dravis8-P", u"Dravis9-P", u"Dravis10-P"})
            DefineFontSlot(other_, taken, true, false, true);  // the target numbers its fonts its own way
        // Pasting happens while the accepting object is alive, because it defines a font in this
        // form.
        other_view_.clipboard.OnEditPaste();
        targetFont = FindFontNumber(other_, u"Dravis12-P");
    }
    ASSERT_EQ(other_.ListOf<CFormDataBox>().GetCount(), 1);
    ASSERT_GT(targetFont, 0);
    // With equal numbers, a paste that left the font numbers unchanged would pass the checks
    // below.
    ASSERT_NE(targetFont, sourceFont);
    CFormDataBox& pasted = *other_.ListOf<CFormDataBox>().Objects().front();
    EXPECT_EQ(pasted.runs[0].fontNumber, targetFont);
    EXPECT_EQ((*pasted.textConditions[0].text_runs)[0].fontNumber, targetFont);
    EXPECT_EQ(pasted.recordConditions[0].font_number, targetFont);
}

}  // namespace
