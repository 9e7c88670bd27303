/*
 * Exercises the object lists of a document: making and removing objects, and the places that refer
 * to them, which are OMR fields, undo slots, working copies and the group selection. Objects are
 * made with the AddNew methods, whose argument says whether the document is to be marked as
 * modified, and all kinds draw on the same number counters. The recurring rule is that a reference
 * must be dropped or cleared when its object leaves the lists. The later tests cover the defaults
 * of a document and the order of its lists.
 */
#include <gtest/gtest.h>

#include "model/doc_color_table.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/ModelFixture.h"

namespace {

class DocumentObjects : public ModelFixture {};

// The three objects are of different kinds, yet get 0, 1 and 2: the counters belong to the
// document and not to a list.
TEST_F(DocumentObjects, NewObjectsTakeConsecutiveNumbersFromZero)
{
    CFormLine* line = Doc().AddNewLine(1);
    CFormText* text = Doc().AddNewText(1);
    CFormDataBox* box = Doc().AddNewDataBox(0);
    ASSERT_TRUE(line && text && box);
    EXPECT_EQ(line->objectNumber, 0);
    EXPECT_EQ(line->stackingNumber, 0);
    EXPECT_EQ(text->objectNumber, 1);
    EXPECT_EQ(text->stackingNumber, 1);
    EXPECT_EQ(box->objectNumber, 2);
    EXPECT_EQ(Doc().ListOf<CFormLine>().GetTail(), line);
    EXPECT_EQ(Doc().ListOf<CFormText>().GetTail(), text);
    EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetTail(), box);
    EXPECT_FALSE(Doc().ListOf<CFormText>().Contains(box)) << "a data box lives in its own list";
}

// Views keep pointers to objects between hit tests; a removed object must
// read as gone without its memory being touched.
TEST_F(DocumentObjects, HoldsAnObjectOnlyUnderItsKindAndUntilRemoved)
{
    CFormText* text = Doc().AddNewText(1);
    CFormLine* line = Doc().AddNewLine(1);
    ASSERT_TRUE(text && line);
    EXPECT_TRUE(DocumentHoldsObject(Doc(), text, KindText));
    EXPECT_TRUE(DocumentHoldsObject(Doc(), line, KindLine));
    EXPECT_FALSE(DocumentHoldsObject(Doc(), text, KindDataBox));
    EXPECT_FALSE(DocumentHoldsObject(Doc(), nullptr, KindText));
    // Keeps the address for the last check. After RemoveText the pointer may be compared but not
    // dereferenced.
    const CObject* gone = text;
    Doc().RemoveText(text, 0);
    EXPECT_FALSE(DocumentHoldsObject(Doc(), gone, KindText));
}

// The order of the calls matters: once the document is marked it stays so, so the two calls
// expected to leave it unmarked come first.
TEST_F(DocumentObjects, EveryAddNewButTheGraphMarksTheDocumentWithItsFlag)
{
    Doc().AddNewDDGraph(1);
    EXPECT_FALSE(Doc().IsModified());
    Doc().AddNewImage(0);
    EXPECT_FALSE(Doc().IsModified());
    Doc().AddNewImage(1);
    EXPECT_TRUE(Doc().IsModified());
}

// The CMYK dialog's "Uncoated" choice shares its preference bit with an
// old switch that stopped all marking: a form made after it is chosen is
// still marked by every edit, so that closing it asks to save.
TEST_F(DocumentObjects, TheUncoatedColourChoiceLeavesEditsMarked)
{
    // The preference is set before the document is made, since the test is about a form started
    // after the choice.
    GetWorkspace()->m_Preferences.OptionWords[1] |= 1u << 20;
    CDravikDoc doc;
    doc.AddNewBox(1);
    EXPECT_TRUE(doc.IsModified());
}

// Each field takes up six ordinals, 1, 7 and 13, which leaves room for the tags of its
// attachments. The first field uses 1 to 6.
TEST_F(DocumentObjects, OmrOrdinalsGrowBySixAndTheGridIsSetUpOnce)
{
    CFormOMR* first = Doc().AddNewOmrField(1);
    EXPECT_EQ(first->ordinal, 1);
    EXPECT_EQ(Doc().HasOmrFields, 1);
    EXPECT_EQ(Doc().OmrGridSetUp, 1);
    // Cleared by hand, so that a second set-up by one of the next two fields would turn it back to
    // 1.
    Doc().OmrGridSetUp = 0;
    EXPECT_EQ(Doc().AddNewOmrField(1)->ordinal, 7);
    EXPECT_EQ(Doc().AddNewOmrField(1)->ordinal, 13);
    EXPECT_EQ(Doc().OmrGridSetUp, 0) << "only the first field sets up the OMR grid";
}

// Covers both outcomes of a removal. In a list with another text left, the slot is set to null, so
// b keeps index 1. When the last text goes, the list is emptied and hasAttachedTexts drops to 0.
TEST_F(DocumentObjects, RemovingATextDetachesItFromOmrFieldsInPlace)
{
    CFormOMR* field = Doc().AddNewOmrField(0);
    CFormText* a = Doc().AddNewText(0);
    CFormText* b = Doc().AddNewText(0);
    CFormText* single = Doc().AddNewText(0);
    field->attachedTexts = {a, b};
    field->hasAttachedTexts = 1;
    CFormOMR* other = Doc().AddNewOmrField(0);
    other->attachedTexts = {single};
    other->hasAttachedTexts = 1;

    Doc().RemoveText(a, 0);
    EXPECT_FALSE(Doc().IsModified()) << "without the flag the modified state stays";
    ASSERT_EQ(field->attachedTexts.size(), 2u);
    EXPECT_EQ(field->attachedTexts[0], nullptr);
    EXPECT_EQ(field->attachedTexts[1], b);

    Doc().RemoveText(single, 1);
    EXPECT_TRUE(other->attachedTexts.empty());
    EXPECT_EQ(other->hasAttachedTexts, 0);
    EXPECT_TRUE(Doc().IsModified());
    // Three texts were made and two removed.
    EXPECT_EQ(Doc().ListOf<CFormText>().GetCount(), 1);
}

TEST_F(DocumentObjects, RemovingAnObjectOutsideItsListChangesNothing)
{
    // Built with the document's counters but not put into a list, so it looks like one of its
    // objects. The flag 1 must not mark the document when nothing was removed, and a null pointer
    // is accepted too.
    CFormBox outsider(nullptr, &Doc().NextObjectNumber, &Doc().NextStackingNumber);
    Doc().RemoveBox(&outsider, 1);
    Doc().RemoveText(nullptr, 1);
    EXPECT_FALSE(Doc().IsModified());
}

// The field's ordinal is 1, so its tags run from there: 1 is the line, 2 the box of the first
// side, 3 the box of the second side, 4 the text, and 5 a text that goes into the attachedTexts
// list.
TEST_F(DocumentObjects, BindOmrAttachmentsFollowsTheTags)
{
    CFormOMR* field = Doc().AddNewOmrField(0);
    // Turns on the first side alone. The box tagged 3 belongs to the other side and is therefore
    // expected to stay unbound.
    field->firstSide = 1;
    CFormLine* line = Doc().AddNewLine(0);
    line->omrTag = 1;
    CFormBox* box1 = Doc().AddNewBox(0);
    box1->omrTag = 2;
    CFormBox* box2 = Doc().AddNewBox(0);
    box2->omrTag = 3;  // second side not set
    CFormText* named = Doc().AddNewText(0);
    named->omrTag = 4;
    text_data_record run;
    run.text = u"A";
    named->runs.Add(run);
    CFormText* listed = Doc().AddNewText(0);
    listed->omrTag = 5;

    Doc().BindOmrAttachments(*field);
    EXPECT_EQ(field->attachedLine, line);
    EXPECT_EQ(field->attachedBoxes[0], box1);
    EXPECT_EQ(field->attachedBoxes[1], nullptr);
    EXPECT_EQ(field->attachedText, named);
    // Binding a text also copies the text of its run into the field.
    EXPECT_EQ(field->texts[1], u"A");
    ASSERT_EQ(field->attachedTexts.size(), 1u);
    EXPECT_EQ(field->attachedTexts[0], listed);

    // What is bound goes with the field in a rubber-band selection.
    const std::vector<CFormOMR*> fields = Doc().ListOf<CFormOMR>().Objects();
    EXPECT_TRUE(box1->IsAttachedToOmrFields(fields));
    // What counts is the binding and not the tag: this box has a matching tag but was left out
    // above.
    EXPECT_FALSE(box2->IsAttachedToOmrFields(fields));
    EXPECT_TRUE(named->IsAttachedToOmrFields(fields));
    EXPECT_TRUE(listed->IsAttachedToOmrFields(fields));
    EXPECT_FALSE(Doc().AddNewText(0)->IsAttachedToOmrFields(fields));
    EXPECT_FALSE(box1->IsAttachedToOmrFields({}));
}

TEST_F(DocumentObjects, OmrCopyTakesValuesAndListsButNoAttachments)
{
    CFormOMR* source = Doc().AddNewOmrField(0);
    source->sampleText = u"CAB";
    source->runtimeByte = 7;
    source->repeats.mode = RepeatRandom;
    source->repeats.count = 1;
    source->repeats.xs.Add(value_unit::Resolved(1000, UnitInch));
    source->repeats.ys.Add(value_unit::Resolved(2000, UnitInch));
    source->attachedBoxes[0] = Doc().AddNewBox(0);
    source->attachedTexts = {Doc().AddNewText(0)};
    source->attachmentRecords.resize(2);

    CFormOMR copy;
    // A value that differs from the source's 7 shows that AssignFrom leaves this member of the
    // target as it is.
    copy.runtimeByte = 3;
    copy.AssignFrom(*source);
    EXPECT_EQ(copy.sampleText, u"CAB");
    EXPECT_EQ(copy.runtimeByte, 3);
    // The repeat positions are part of the field's own values and are copied, unlike the
    // attachments, which point at objects of one document.
    EXPECT_EQ(copy.repeats.ys.GetSize(), 1);
    EXPECT_EQ(copy.attachedBoxes[0], nullptr) << "bound again in the copy's own document";
    EXPECT_TRUE(copy.attachedTexts.empty());
    EXPECT_TRUE(copy.attachmentRecords.empty());

    // The copy has been checked by now, so the source can be emptied: the call drops the repeat
    // positions as well as the attachment lists.
    source->ResetArrays();
    EXPECT_TRUE(source->repeats.xs.IsEmpty());
    EXPECT_TRUE(source->repeats.ys.IsEmpty());
    EXPECT_TRUE(source->attachedTexts.empty());
    EXPECT_TRUE(source->attachmentRecords.empty());
}

// Frees a slot with three entries, each a case of its own: an owned clone, a logo that is not
// owned and a null pointer.
TEST_F(DocumentObjects, UndoSlotsOwnTheirClonesButNotKindSix)
{
    auto* clone = new CFormText();  // owned by the slot from here on
    // Lives on the stack, so a FreeUndoSlot that deleted kind 6 entries would corrupt memory here.
    CFormLogo logo;                 // kind 6 entries own nothing
    Doc().UndoObjects[5].Add({clone, KindText});
    Doc().UndoObjects[5].Add({&logo, KindLogo});
    Doc().UndoObjects[5].Add({nullptr, KindLine});
    Doc().Snapshots[5].inUse = 1;
    Doc().FreeUndoSlot(5);
    EXPECT_TRUE(Doc().UndoObjects[5].IsEmpty());
    EXPECT_EQ(Doc().Snapshots[5].inUse, 0);
}

TEST_F(DocumentObjects, NewDocumentTakesNoSnapshotColourTables)
{
    for (const SnapshotEntry& entry : Doc().Snapshots)
        EXPECT_FALSE(entry.colours);
    EXPECT_FALSE(Doc().Redo.colours);
}

TEST_F(DocumentObjects, DetachThenDeleteLeavesTheObjectsWithTheNewOwner)
{
    // The text is made before the line on purpose: the detached objects come in the order of the
    // lists, not in the order of creation.
    CFormText* text = Doc().AddNewText(0);
    Doc().AddNewLine(0);
    Doc().Working.Of<CFormBox>() = std::make_unique<CFormBox>();
    // The result owns the objects, and the working copy of a box counts as one of them, which
    // makes three. Taking them out first is what lets DeleteAllObjects run without destroying
    // them.
    CDravikDoc::DetachedObjects detached = Doc().DetachAllObjects();
    Doc().DeleteAllObjects(true);
    ASSERT_EQ(detached.objects.size(), 3u);
    EXPECT_EQ(detached.objects[1].get(), text) << "list order: line, then text";
    EXPECT_EQ(Doc().ListOf<CFormText>().GetCount(), 0);
    EXPECT_FALSE(Doc().Working.Of<CFormBox>());
}

// The group selection never names an object its lists no longer hold,
// whichever way it left them.
TEST_F(DocumentObjects, TheGroupSelectionLetsGoOfEveryObjectThatLeaves)
{
    CFormBox* box = Doc().AddNewBox(0);
    CFormText* text = Doc().AddNewText(0);
    Doc().GroupMembers[0].Add({box, KindBox, {}});
    Doc().GroupMembers[0].Add({text, KindText, {}});
    Doc().GroupRect = {10, 10, 200, 100};
    Doc().RemoveBox(box, 0);
    // The entry of the box is taken out and the text moves up to index 0, so no gap is left in the
    // selection.
    ASSERT_EQ(Doc().GroupMembers[0].GetSize(), 1);
    EXPECT_EQ(Doc().GroupMembers[0][0].object, text);

    Doc().DeleteAllObjects(false);
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
    // The rectangle around the group has to go with its members.
    EXPECT_TRUE(CRect(Doc().GroupRect).IsRectEmpty());
    Doc().GroupMembers[0].Add({Doc().AddNewLine(0), KindLine, {}});
    (void)Doc().DetachAllObjects();
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
}

TEST_F(DocumentObjects, FindInSelectionTakesTheLastEntry)
{
    CFormText* text = Doc().AddNewText(0);
    EXPECT_EQ(Doc().FindInSelection(text), -1);
    // Enters the text, a null and the text again. Index 0 and index 2 both match, and the search
    // gives 2. Before the loop the text is not in the selection, which gives -1.
    for (int i = 0; i < 3; ++i)
        Doc().GroupMembers[0].Add({i == 1 ? nullptr : text, KindText, {}});
    EXPECT_EQ(Doc().FindInSelection(text), 2);
}

TEST_F(DocumentObjects, RecordAttachmentAnchorsByKind)
{
    CFormText* text = Doc().AddNewText(0);
    text->x = value_unit::Resolved(50000, UnitInch);
    text->y = value_unit::Resolved(80000, UnitInch);
    attachment_block link;
    link.kind = KindBox;
    link.link1 = 3;
    // The offset is the object's position less the one passed in: 50000 - 10000 = 40000 across and
    // 80000 - 20000 = 60000 down. The path below anchors at 0, so its offset is 0 - 5 = -5.
    EXPECT_TRUE(Doc().RecordAttachment(KindText, text, link, 10000, 20000));
    EXPECT_EQ(text->attachment.kind, KindBox);
    EXPECT_EQ(text->attachment.anchorX, 50000);
    EXPECT_EQ(text->attachment.offsetX, 40000);
    EXPECT_EQ(text->attachment.offsetY, 60000);
    EXPECT_EQ(text->attachment.link1, 3);

    CFormPath* path = Doc().AddNewPath(0);
    EXPECT_TRUE(Doc().RecordAttachment(KindPath, path, link, 5, 6));
    EXPECT_EQ(path->attachment.anchorX, 0) << "a path without points anchors at 0";
    EXPECT_EQ(path->attachment.offsetX, -5);

    CFormLogo* logo = Doc().AddNewLogo(0);
    // A logo takes no attachment, and the call says so with false.
    EXPECT_FALSE(Doc().RecordAttachment(KindLogo, logo, link, 0, 0));
}

TEST_F(DocumentObjects, FormGroupIsMadeOnceWithItsSettings)
{
    CFormGroup* group = Doc().GetFormGroup();
    // The first call makes the group and later ones return the same object, so callers may hold on
    // to the pointer or ask again.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Doc().GetFormGroup(), group);
    EXPECT_EQ(group->settings[0], 4);
    EXPECT_EQ(group->settings[1], 3);
    EXPECT_EQ(group->settings[2], 1);
}

// Both objects bear the same name. The data box wins until its flagA is set, which takes it out of
// this search, although HasDataBoxNamed still finds it. Names are compared with their case, and an
// empty name matches no data box.
TEST_F(DocumentObjects, NamedTextsAreFoundInDataBoxesFirst)
{
    CFormText* text = Doc().AddNewText(0);
    text->name = u"Title";
    CFormDataBox* box = Doc().AddNewDataBox(0);
    box->name = u"Title";
    EXPECT_EQ(Doc().FindNamedTextObject(u"Title"), box);
    box->flagA = 1;
    EXPECT_EQ(Doc().FindNamedTextObject(u"Title"), text);
    EXPECT_EQ(Doc().FindNamedTextObject(u"title"), nullptr);
    EXPECT_TRUE(Doc().HasDataBoxNamed(u"Title"));
    EXPECT_FALSE(Doc().HasDataBoxNamed(u""));
}

// Tests the wrapping of field names on its own, without a document or a frame.
TEST(FieldReference, NamesMeaningNoneGiveNoReference)
{
    EXPECT_EQ(FieldReferenceFor(u"CITY"), u"$$CITY.");
    EXPECT_EQ(FieldReferenceFor(u"None"), u"");
    EXPECT_EQ(FieldReferenceFor(u"<None>"), u"");
    EXPECT_EQ(FieldReferenceFor(u""), u"");
}

}  // namespace

namespace {

class DocumentDefaults : public ModelFixture {};

// Uses up some object numbers and an OMR ordinal first and then deletes the objects, so the fresh
// counters must come from InitDefaults.
TEST_F(DocumentDefaults, InitDefaultsLeavesBlackThenWhiteAndFreshCounters)
{
    Doc().AddNewText(1);
    Doc().AddNewOmrField(0);
    Doc().DeleteAllObjects(true);
    Doc().InitDefaults(&frame_, 1);
    EXPECT_EQ(Doc().Colours.colorCount, 2);
    EXPECT_EQ(Doc().Colours.rgbValue[0], kRgbBlack);
    EXPECT_EQ(Doc().Colours.rgbValue[1], kRgbWhite);
    EXPECT_EQ(Doc().NextObjectNumber, 0);
    EXPECT_EQ(Doc().NextOmrOrdinal, 1);
    EXPECT_EQ(Doc().HasOmrFields, 0);
    EXPECT_EQ(Doc().GridCount, 1);
    EXPECT_EQ(Doc().CurrentGridNumber, 0);
    EXPECT_EQ(Doc().GridCellWidth, 30000);
    EXPECT_EQ(Doc().Thousand, 1000);
    Doc().AddDefaultColors();
    EXPECT_EQ(Doc().Colours.colorCount, 2) << "once per document";
}

}  // namespace

namespace {

// Walks over every list rely on the lists' order and on an order of their
// own taking the kinds they do not name after the ones they do.
TEST_F(DocumentObjects, KeepsAListForEachRegisteredKindInListOrder)
{
    std::vector<int> kinds;
    for (const auto& kind : Doc().ObjectLists.Lists())
        kinds.push_back(kind.behaviour.Kind());
    EXPECT_EQ(kinds, (std::vector<int>{KindLine, KindBox, KindCircle, KindPath, KindText, KindLogo, KindImage,
                                       KindDataBox, KindDDGraph, KindOmr}));

    // The kinds that are named come first in the order given, and the rest follow in the order of
    // the lists, each kind appearing once.
    std::vector<int> ordered;
    for (const auto& kind : Doc().ObjectLists.ListsInOrder({KindOmr, KindText}))
        ordered.push_back(kind.behaviour.Kind());
    EXPECT_EQ(ordered, (std::vector<int>{KindOmr, KindText, KindLine, KindBox, KindCircle, KindPath, KindLogo,
                                         KindImage, KindDataBox, KindDDGraph}));

    CFormText* text = Doc().AddNewText(1);
    CFormLine* line = Doc().AddNewLine(1);
    CFormText* second = Doc().AddNewOf<CFormText>(1);
    ASSERT_TRUE(text && line && second);
    // The line was made after the first text but is listed before it, because the walk goes list
    // by list. Within the text list the order of creation holds.
    EXPECT_EQ(Doc().ObjectLists.AllObjects(), (std::vector<CObject*>{line, text, second}));
}

TEST_F(DocumentObjects, KeepsAWorkingCopyForEachKindUntilCleared)
{
    Doc().Working.Of<CFormLine>() = std::make_unique<CFormLine>();
    Doc().Working.Of<CFormDataBox>() = std::make_unique<CFormDataBox>();
    EXPECT_FALSE(Doc().Working.Of<CFormText>()) << "a data box's slot is its own";
    // The lists are empty here, so the two detached objects are the two working copies. Detaching
    // also has to leave their slots empty.
    const auto detached = Doc().DetachAllObjects();
    EXPECT_EQ(detached.objects.size(), 2u);
    EXPECT_FALSE(Doc().Working.Of<CFormLine>());
    EXPECT_FALSE(Doc().Working.Of<CFormDataBox>());
}

}  // namespace
