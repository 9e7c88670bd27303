/*
 * Checks which face and size the ribbon's font boxes show for a group of texts. The fixture sets
 * up a frame, a document, a view and one font face at two sizes; the test then adds texts, selects
 * them and reads the boxes. The path runs from the document's group member list through the
 * drawing of the selection feedback, after which the boxes are read. The font slots must be
 * defined before a text is added, because a run refers to its font by slot number.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppFixture.h"
#include "app/FrameCommandIds.h"
#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/SystemFontListing.h"
#include "fonts/FontSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"

namespace {

// Texts in Arial at 12 and 10 points, and a view whose group selection the
// ribbon's font boxes follow.
class GroupTextFormat : public AppFixture {
protected:
    GroupTextFormat()
    {
        CMainFrame& frame = BuildFrame();
        frame.OnCreate();
        SetMainFrame(&frame);
        frame.FillRibbonCombo(ID_SELECT_FONT, {u"Arial", u"Times"});
        frame.FillRibbonCombo(ID_SELECT_FONT_SIZE, {u"10", u"12"});
        frame_ = &frame;
        doc_.DesignPageSize = {1050, 600};
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        AcceptingType1Fonts accepting(frame.m_Workspace, frame, doc_);
        std::ofstream(Path("Arial.afm")) << "StartFontMetrics 4.1\nFontName Arial\nWeight Medium\n"
                                          << "FontBBox -50 -210 1000 790\nStartCharMetrics 1\n"
                                          << "C 97 ; WX 500 ; N a ;\nEndCharMetrics\nEndFontMetrics\n";
        EXPECT_TRUE(ReadAfmFile(doc_, Wide("Arial.afm"), nullptr, false));
        twelve_ = DefineFontSlot(doc_, u"Arial12-L", true, false, true);
        ten_ = DefineFontSlot(doc_, u"Arial10-L", true, false, true);
        EXPECT_GT(twelve_, 0);
        EXPECT_GT(ten_, 0);
        ListFontFaces(frame.m_Workspace, {u"Arial"});
    }

    CFormText* AddText(int font, int left)
    {
        CFormText* text = doc_.AddNewText(0);
        text_data_record run;
        InitTextDataRecord(run, u"aa");
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = static_cast<int16_t>(font);
        text->runs.Add(run);
        text->displayRect = {left, 100, left + 100, 150};
        return text;
    }
    // Selects the texts as a group, drawing its feedback as a click does.
    void SelectGroup(std::initializer_list<CFormText*> texts)
    {
        // Members of the previous selection are dropped first, so a test can select several groups
        // one after another.
        doc_.GroupMembers[0].RemoveAll();
        for (CFormText* text : texts)
            doc_.GroupMembers[0].Add(s_FormGroupElements{text, KindText, {}});
        CDC dc;
        view_.OnPrepareDC(dc);
        view_.selection.DrawGroupSelectionFeedback(dc, doc_, true, true);
    }
    CString FontBox() { return frame_->GetRibbonComboText(ID_SELECT_FONT); }
    CString SizeBox() { return frame_->GetRibbonComboText(ID_SELECT_FONT_SIZE); }

    CMainFrame* frame_ = nullptr;
    CDravikDoc doc_;
    CDravikView view_;
    int twelve_ = 0;
    int ten_ = 0;
};

TEST_F(GroupTextFormat, TheBoxesShowWhatEveryMemberShares)
{
    CFormText* first = AddText(twelve_, 100);
    CFormText* second = AddText(twelve_, 300);
    CFormText* small = AddText(ten_, 500);

    // Neither value matches the Arial and 12 expected below, so boxes that kept the old state
    // would fail the checks.
    frame_->m_Workspace.m_CurrentFontName = u"Times";
    frame_->m_Workspace.m_CurrentFontSize = 1000;  // left by an earlier selection
    SelectGroup({first, second});
    EXPECT_EQ(FontBox(), u"Arial");
    EXPECT_EQ(SizeBox(), u"12");

    // Face and size are compared separately: 12 against 10 empties the size box, while the shared
    // face stays.
    SelectGroup({first, small});
    EXPECT_EQ(FontBox(), u"Arial") << "the face is shared";
    EXPECT_EQ(SizeBox(), u"") << "the sizes differ";

    // This mark alone empties the face box: second still has the same face as the other two
    // members.
    second->qrCode = 1;
    SelectGroup({first, second, small});
    EXPECT_EQ(FontBox(), u"") << "a barcode shares no font";
    EXPECT_EQ(SizeBox(), u"");
}

}  // namespace
