#include <gtest/gtest.h>

#include <memory>

#include "RunFixture.h"
#include "colours/DocColorSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "pdf/run/FormObjectSets.h"

namespace {

using FormSet = IsolatedFormElements::Set;

class FormObjectSets : public RunFixture {
protected:
    FormObjectSets() : working_(std::make_unique<CDravikDoc>())
    {
        options_.formName = u"Card";
        working_->DocumentPath = u"/forms/Card.dtd";
    }

    CFormLine* AddLine(int32_t y, bool variable = false)
    {
        auto line = std::make_unique<CFormLine>();
        line->y1.flags = line->y2.flags = line->x1.flags = line->x2.flags = value_unit::kResolved;
        line->y1.value = line->y2.value = y;
        line->x2.value = 100000;
        line->width = 2;
        line->hasConditions = variable ? 1 : 0;
        return working_->Lines.AddTail(std::move(line));
    }

    std::unique_ptr<IsolatedFormElements> Build()
    {
        hasTinted_ = false;
        return BuildFormObjectSets(*working_, options_, hasTinted_);
    }

    static int Count(const IsolatedFormElements& record, FormSet set) { return record.sets[set].GetSize(); }

    std::unique_ptr<CDravikDoc> working_;
    FormObjectSetOptions options_;
    bool hasTinted_ = false;
};

TEST_F(FormObjectSets, AFormNamedNoneGetsNoSets)
{
    AddLine(1000);
    options_.formName = u"None";
    const auto record = Build();
    EXPECT_TRUE(record->formPath.empty());
    EXPECT_EQ(Count(*record, FormSet::Static), 0);
}

TEST_F(FormObjectSets, ObjectsAreSortedByWhatTheyDependOn)
{
    AddLine(1000);
    AddLine(1000);  // the same line again
    AddLine(2000, true);
    working_->DataBoxes.AddTail(std::make_unique<CFormDataBox>());
    auto background = std::make_unique<CFormImage>();
    background->inBackground = 1;
    background->fileName = u"paper.png";
    working_->Images.AddTail(std::move(background));
    auto emptyBackground = std::make_unique<CFormImage>();
    emptyBackground->inBackground = 1;
    working_->Images.AddTail(std::move(emptyBackground));

    const auto record = Build();
    EXPECT_EQ(record->formPath, u"/forms/Card.dtd");
    EXPECT_EQ(Count(*record, FormSet::Static), 1) << "the repeated line is written once";
    EXPECT_EQ(Count(*record, FormSet::Variable), 2) << "the conditional line and the data box";
    EXPECT_EQ(Count(*record, FormSet::BackgroundImages), 1) << "a background image without a file draws nothing";
    EXPECT_EQ(Count(*record, FormSet::Tinted), 0);
    EXPECT_EQ(working_->Lines.GetCount(), 3) << "the sets hold copies";

    options_.staticOnly = true;
    const auto staticOnly = Build();
    EXPECT_EQ(Count(*staticOnly, FormSet::Static), 1);
    EXPECT_EQ(Count(*staticOnly, FormSet::Variable), 0) << "variable objects are left out";
}

TEST_F(FormObjectSets, TheViewsPlanesDecideWhichSetsSurvive)
{
    AddLine(1000);
    AddLine(2000, true);
    auto background = std::make_unique<CFormImage>();
    background->inBackground = 1;
    background->fileName = u"paper.png";
    working_->Images.AddTail(std::move(background));
    struct Case {
        uint32_t planes;
        int statics, variables, backgrounds;
    };
    const Case cases[] = {{0x7, 1, 1, 1}, {0x6, 0, 1, 1}, {0x5, 1, 0, 1}, {0x3, 1, 1, 0}};
    for (const Case& c : cases) {
        options_.viewPlanes = c.planes;
        const auto record = Build();
        EXPECT_EQ(Count(*record, FormSet::Static), c.statics) << c.planes;
        EXPECT_EQ(Count(*record, FormSet::Variable), c.variables) << c.planes;
        EXPECT_EQ(Count(*record, FormSet::BackgroundImages), c.backgrounds) << c.planes;
    }
}

TEST_F(FormObjectSets, TintedSpotColoursGoApartExceptInMonochrome)
{
    CreateDocColorSlot(*working_, 0, 0, false);
    const int spot = CreateDocColorSlot(*working_, 0xFF, 40, false);
    ASSERT_GE(spot, 0);
    AddLine(1000)->colour.slot = static_cast<uint8_t>(spot);
    const auto record = Build();
    EXPECT_EQ(Count(*record, FormSet::Tinted), 1);
    EXPECT_TRUE(hasTinted_);

    options_.monochrome = true;
    const auto mono = Build();
    EXPECT_EQ(Count(*mono, FormSet::Tinted), 0);
    EXPECT_EQ(Count(*mono, FormSet::Static), 1);
    EXPECT_FALSE(hasTinted_);
}

}  // namespace
