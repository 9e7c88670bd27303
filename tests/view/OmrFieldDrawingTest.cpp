// OMR fields on the design view's page: the field and its repetitions show
// their bubbles, the marked ones filled.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/CDravikDoc.h"
#include "model/CFormOMR.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"

namespace {

// The document holds a pointer to the view while the fixture lives, and the tests judge the
// drawing by counting the calls that reach a recording surface.
class OmrFieldOnPage : public ModelFixture {
protected:
    OmrFieldOnPage()
    {
        view_.SetDocument(&Doc());
        Doc().SetFirstView(&view_);
    }
    // This body runs before view_ is destroyed, so the document, which belongs to the base fixture
    // and lives longer, is not left pointing at a dead view.
    ~OmrFieldOnPage() override { Doc().SetFirstView(nullptr); }

    // 1 inch by 5 lines at 6 x 6 per inch: 6 columns and 5 rows of bubbles.
    CFormOMR& Field()
    {
        CFormOMR* field = Doc().AddNewOmrField(0);
        field->charsPerInch = 6;
        field->linesPerInch = 6;
        // The values are thousandths of a dot at 300 dots per inch: 300000 is one inch, and the
        // field reaches across from dot 100 to dot 400.
        field->x = value_unit::Resolved(100000, UnitInch);
        field->y = value_unit::Resolved(100000, UnitInch);
        field->width = value_unit::Resolved(300000, UnitInch);
        field->height = value_unit::Resolved(250000, UnitInch);
        field->layout = 1;
        field->cornerMask = 0;
        field->sequence = u"ABCDE";
        field->sampleText = u"CAB";
        field->minimumCharacters = 0;
        return *field;
    }

    struct Bubbles {
        size_t drawn = 0;
        size_t filled = 0;
        size_t letters = 0;  // characters written in unmarked bubbles
        int32_t rightmost = 0;
    };
    // Each call renders the page onto a new surface, so counts from an earlier drawing never add
    // up with later ones.
    Bubbles DrawnBubbles()
    {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.rendering.DrawPage(dc, Doc());
        Bubbles bubbles;
        for (const platform::DrawCall& call : surface->Calls()) {
            if (call.kind == platform::DrawKind::Text)
                bubbles.letters += call.text.size();
            if (call.kind != platform::DrawKind::Ellipse)
                continue;
            ++bubbles.drawn;
            // The comparison adds 1 for a bubble with a real brush and 0 for one drawn with the
            // null brush.
            bubbles.filled += !call.brush.IsNull();
            bubbles.rightmost = std::max<int32_t>(bubbles.rightmost, call.rect.right);
        }
        return bubbles;
    }

    CDravikView view_;
};

TEST_F(OmrFieldOnPage, TheFieldAndEachRepetitionShowTheirBubbles)
{
    CFormOMR& field = Field();
    Bubbles shown = DrawnBubbles();
    // 6 columns by 5 rows give 30 bubbles; the sample CAB marks 3, which leaves 27 with a letter.
    EXPECT_EQ(shown.drawn, 30u);
    EXPECT_EQ(shown.filled, 3u);
    EXPECT_EQ(shown.letters, 27u);
    EXPECT_LT(shown.rightmost, 400);

    field.repeats.mode = RepeatEven;
    field.repeats.axis = 0;
    // The count leaves out the field itself, so 1 means two sets of bubbles. The second set spans
    // dots 700 to 1000.
    field.repeats.count = 1;
    field.repeats.stepX = value_unit::Resolved(600000, UnitInch);
    shown = DrawnBubbles();
    EXPECT_EQ(shown.drawn, 60u);
    EXPECT_EQ(shown.filled, 6u);
    EXPECT_GT(shown.rightmost, 900) << "the repetition lies two inches to the right";
}

}  // namespace
