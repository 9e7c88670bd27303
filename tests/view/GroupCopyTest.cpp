// The group copy: marked members are copied ahead of the others.

#include <gtest/gtest.h>

#include "model/CFormBox.h"
#include "model/CFormLogo.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"

namespace {

class GroupCopy : public ModelFixture {};

TEST_F(GroupCopy, MarkedTextsGoFirstAndMarkedLogosStayUncopied)
{
    CFormBox* box = Doc().AddNewBox(0);
    CFormText* plain = Doc().AddNewText(0);
    CFormText* marked = Doc().AddNewText(0);
    marked->copyPending = 1;
    marked->name = u"marked";
    CFormLogo* logo = Doc().AddNewLogo(0);
    logo->copyPending = 1;
    OCArray<s_FormGroupElements> members;
    members.Add({box, KindBox});
    members.Add({plain, KindText});
    members.Add({marked, KindText});
    members.Add({logo, KindLogo});
    // The result order differs from the input order: box, plain, marked and logo go in, and
    // marked, box and plain come out. The marked logo is left out, so four members give three
    // copies.
    const std::vector<s_FormArrayElements> copies = ViewUndo::CopyGroupMembers(Doc(), members);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].kind, KindText);
    EXPECT_EQ(static_cast<CFormText*>(copies[0].object)->name, u"marked");
    EXPECT_EQ(copies[1].kind, KindBox);
    EXPECT_EQ(copies[2].kind, KindText);
    // The copies join the document's own list, so two texts and their two copies make four, while
    // the logo count stays at one.
    EXPECT_EQ(Doc().ListOf<CFormText>().GetCount(), 4);
    EXPECT_EQ(Doc().ListOf<CFormLogo>().GetCount(), 1);
}

}  // namespace
