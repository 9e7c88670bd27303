// While the frame's two state words are both set, editing is refused: the
// view selects nothing and draws no marks, Group Mode and the drawing tools are disabled, and the
// form is not marked modified. One word alone refuses nothing.

#include <gtest/gtest.h>

#include <memory>

#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/ui/CCmdUI.h"
#include "view/FeedbackSuppression.h"
#include "view/ViewCommandIds.h"
#include "view/ViewMouseFixture.h"

namespace {

// Each case goes through Try, which makes the same selection, command and marking attempts under
// one pair of state words and gathers what came of them.
class FeedbackSuppression : public ViewMouseFixture {
protected:
    struct Outcome {
        bool suppressed;
        bool selected;
        bool marksDrawn;
        bool groupModeEnabled;
        bool drawToolEnabled;
        bool marked;
    };

    Outcome Try(uint32_t first, uint32_t second)
    {
        // Cleared while both words are 0, which holds because each call puts them back at its end.
        // Marking is tried again later, with the words set.
        Doc().SetModifiedFlag(false);
        frame_.m_FeedbackStateWords[0] = first;
        frame_.m_FeedbackStateWords[1] = second;
        // Starts plain white and is held here as well as by the surface, so a pixel of another
        // colour afterwards is a mark drawn by the selection.
        auto page = std::make_shared<platform::PixelImage>(600, 600, RGB(255, 255, 255));
        CDC dc(std::make_shared<platform::PainterSurface>(page));
        CFormText* text = Doc().AddNewText(0);
        text->displayRect = {150, 150, 350, 260};
        // The selecting call is given only the object, so its kind must be in the view first.
        view_.selectedKind = KindText;
        view_.selection.SelectObjectWithFeedback(dc, Doc(), text);
        bool drawn = false;
        for (int y = 0; y < 600 && !drawn; ++y)
            for (int x = 0; x < 600 && !drawn; ++x)
                drawn = page->Pixel(x, y) != RGB(255, 255, 255);
        CCmdUI group(ID_GROUP_SELECTION);
        group.DoUpdate(view_, true);
        CCmdUI lineTool(ID_LINEDRAW);
        lineTool.DoUpdate(view_, true);
        // Asks for the mark while the words are still set; IsModified then tells whether it was
        // taken.
        Doc().SetModifiedFlag(true);
        const Outcome outcome{IsFeedbackSuppressed(&Doc()), view_.selectedObject == text, drawn,
                              group.IsEnabled(), lineTool.IsEnabled(),
                              Doc().IsModified()};
        frame_.m_FeedbackStateWords[0] = frame_.m_FeedbackStateWords[1] = 0;
        view_.selectedObject = nullptr;
        return outcome;
    }
};

TEST_F(FeedbackSuppression, BothStateWordsRefuseSelectionGroupModeAndMarking)
{
    struct Case {
        uint32_t first, second;
        bool refused;
    };
    // The two middle cases set one word each and must behave like no word at all; only 1 together
    // with 0x10 turns the results round.
    for (const Case c : {Case{0, 0, false}, {1, 0, false}, {0, 0x10, false}, {1, 0x10, true}}) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.second);
        const Outcome o = Try(c.first, c.second);
        EXPECT_EQ(o.suppressed, c.refused);
        EXPECT_EQ(o.selected, !c.refused);
        EXPECT_EQ(o.marksDrawn, !c.refused);
        EXPECT_EQ(o.groupModeEnabled, !c.refused);
        EXPECT_EQ(o.drawToolEnabled, !c.refused);
        EXPECT_EQ(o.marked, !c.refused);
    }
}

}  // namespace
