// A text duplicated on its form, and the marks that put members first in a
// group copy.

#include <gtest/gtest.h>

#include "fonts/MeasuredFontFixture.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "model/PendingCopyMarks.h"
#include "model/TextRecordDefaults.h"

namespace {

class TextDuplicate : public ModelFixture {
protected:
    // Duplicate measures the copy and gives it up when it has no extent, so the document needs a
    // font that can be measured.
    TextDuplicate() { GiveDocumentMeasuredFont(Doc()); }

    CFormText& NewText(const char16_t* content)
    {
        CFormText* text = Doc().AddNewText(0);
        text->x = At(100000);
        text->y = At(200000);
        text->rotation = 0;
        text->columnWidthOn = 0;
        text->runs.RemoveAll();
        // Empty content leaves the text without runs, which is how the test for a copy without
        // extent gets its source.
        if (*content) {
            text_data_record run;
            InitTextDataRecord(run, content);
            text->runs.Add(run);
        }
        // The underline record exists only after emplace; its value later shows that source and
        // copy do not share it.
        text->underline.emplace().value14 = 5;
        return *text;
    }
};

TEST_F(TextDuplicate, TheCopyIsMeasuredAndKeepsItsOwnNumbers)
{
    CFormText& source = NewText(u"Invoice");
    // Cleared after the source is made, so that the modified flag checked below comes from
    // Duplicate.
    Doc().SetModifiedFlag(false);
    CFormText* copy = source.Duplicate(Doc());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Doc().ListOf<CFormText>().GetCount(), 2);
    EXPECT_EQ(Doc().ListOf<CFormText>().GetTail(), copy);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_GT(copy->measuredWidth, 0);
    EXPECT_GT(copy->displayRect.right, copy->displayRect.left);
    EXPECT_NE(copy->objectNumber, source.objectNumber);
    // The object numbers differ, as just checked, so this comparison has to leave them out.
    EXPECT_TRUE(copy->IsSameAs(source, Doc(), true, true, true)) << "same content";
    ASSERT_TRUE(copy->underline);
    EXPECT_EQ(copy->underline->value14, 5);
    copy->underline->value14 = 9;
    EXPECT_EQ(source.underline->value14, 5) << "the records are the copy's own";
}

TEST_F(TextDuplicate, ACopyWithoutExtentIsTakenOffAgain)
{
    CFormText& empty = NewText(u"");
    EXPECT_EQ(empty.Duplicate(Doc()), nullptr);
    EXPECT_EQ(Doc().ListOf<CFormText>().GetCount(), 1);
}

TEST_F(TextDuplicate, FirstPassMembersByKindMarkAndLink)
{
    CFormText text;
    CFormDataBox loose, inBox, bound, inLine;
    // The last two attachment values are the second link: -1 and 0 stand for none, 2 and 3 for a
    // link. bound and inLine have the same link and differ only in kind, so a member is held back
    // only when it has both a container and a link.
    inBox.attachment = {KindBox, 0, 0, 0, 0, -1, 0};
    bound.attachment = {KindCircle, 0, 0, 0, 0, 2, 3};
    inLine.attachment = {KindLine, 0, 0, 0, 0, 2, 3};
    CFormLogo logo;
    CFormImage image;
    CFormDDGraph graph;
    struct Case {
        int kind;
        CObject* object;
        uint8_t* mark;
        bool first;
    };
    const Case cases[] = {
        {KindText, &text, &text.copyPending, true},
        {KindDataBox, &loose, &loose.copyPending, true},
        {KindDataBox, &inBox, &inBox.copyPending, true},    // no second link
        {KindDataBox, &bound, &bound.copyPending, false},   // bound to its circle
        {KindDataBox, &inLine, &inLine.copyPending, true},  // a line is no container
        {KindLogo, &logo, &logo.copyPending, true},
        {KindImage, &image, &image.copyPending, true},
        {KindDDGraph, &graph, &graph.copyPending, true},
    };
    // object and mark point into the same record, so setting the mark changes what the next call
    // sees. Clearing it must work for bound too, although that one is not a first pass member.
    for (const Case& c : cases) {
        EXPECT_FALSE(IsFirstPassCopyMember(c.kind, c.object)) << c.kind << " unmarked";
        *c.mark = 1;
        EXPECT_EQ(IsFirstPassCopyMember(c.kind, c.object), c.first) << c.kind;
        ClearPendingCopyMark(c.object, c.kind);
        EXPECT_EQ(*c.mark, 0) << c.kind;
    }
    EXPECT_FALSE(IsFirstPassCopyMember(KindText, nullptr));
    // There is no result to check here: the call only has to accept a null object and return.
    ClearPendingCopyMark(nullptr, KindText);
}

}  // namespace
