/*
 * Draws a text record of two runs through DrawFrame into a recording surface and checks the calls
 * left there. The fixture builds the text and keeps a share of the surface that the context writes
 * to. Adding the text to group 0 makes it count as selected, and a barcode flag switches the same
 * routine from writing the runs to filling an area.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"

namespace {

class TextDrawing : public ModelFixture {
protected:
    TextDrawing() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_)
    {
        text_ = Doc().AddNewText(0);
        text_->placedRect = {100, 200, 400, 260};
        text_data_record run;
        // Both flags apply to the second run too, because the same record is changed and added
        // again; the list holds its own copies.
        run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
        run.text = u"Hello";
        text_->runs.Add(run);
        run.text = u"World";
        text_->runs.Add(run);
    }

    // The pointers lead into the surface's own call list, so they must not be used after Clear or
    // further drawing.
    std::vector<const platform::DrawCall*> CallsOf(platform::DrawKind kind) const
    {
        std::vector<const platform::DrawCall*> calls;
        for (const auto& call : surface_->Calls())
            if (call.kind == kind)
                calls.push_back(&call);
        return calls;
    }

    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
    CFormText* text_ = nullptr;
};

TEST_F(TextDrawing, RunsAreWrittenLineByLineAtThePlacedCorner)
{
    ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), nullptr));
    const auto texts = CallsOf(platform::DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, u"Hello");
    EXPECT_EQ(texts[1]->text, u"World");
    EXPECT_EQ(texts[0]->rop2, R2_MASKPEN);
    EXPECT_EQ(texts[0]->bkMode, TRANSPARENT);
    EXPECT_LT(texts[0]->origin.y, texts[1]->origin.y) << "a hard line end starts a new line";
    EXPECT_EQ(dc_.GetROP2(), R2_COPYPEN) << "the context is given back";
    EXPECT_TRUE(CallsOf(platform::DrawKind::Rectangle).empty());
}

TEST_F(TextDrawing, ASelectedTextIsBlueAndATextWithoutRunsDrawsNothing)
{
    Doc().GroupMembers[0].Add({text_, KindText, {}});
    ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), nullptr));
    EXPECT_EQ(CallsOf(platform::DrawKind::Text).front()->textColour, RGB(0, 0, 255));

    surface_->Clear();
    // A text with no runs is still a success: DrawFrame returns true and records no call.
    CFormText* empty = Doc().AddNewText(0);
    EXPECT_TRUE(empty->DrawFrame(dc_, Doc(), nullptr));
    EXPECT_TRUE(surface_->Calls().empty());
}

TEST_F(TextDrawing, ABarcodeFillsItsAreaAndGetsAnOutlineAndMarker)
{
    text_->qrCode = 1;
    Doc().GroupMembers[0].Add({text_, KindText, {}});
    ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), nullptr));
    EXPECT_TRUE(CallsOf(platform::DrawKind::Text).empty());
    // The first rectangle is the area, drawn without a pen; the second is the outline, 6 dots
    // outside the placed corner and without a fill.
    const auto rects = CallsOf(platform::DrawKind::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(rects[0]->pen.IsNull());
    EXPECT_EQ(rects[1]->rect.left, 100 - 6);
    EXPECT_EQ(rects[1]->rect.top, 200 - 6);
    EXPECT_EQ(rects[1]->pen.colour, RGB(0, 100, 255));
    EXPECT_TRUE(rects[1]->brush.IsNull());
    EXPECT_EQ(CallsOf(platform::DrawKind::Ellipse).size(), 1u) << "the selection marker";
}

TEST_F(TextDrawing, DesignRotationMovesTheText)
{
    Doc().DesignPageSize = {2550, 3300};
    DesignPlacement placement;
    // A half turn takes x to the page width minus x, so the placed sides 100 and 400 land at 2450
    // and 2150, both beyond the 2000 tested.
    placement.rotation = 2;
    ASSERT_TRUE(text_->DrawFrame(dc_, Doc(), &placement));
    const auto texts = CallsOf(platform::DrawKind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_GT(texts[0]->origin.x, 2000) << "a half turn puts the text near the far side";
}

}  // namespace
