/*
 * Checks how BuildFormObjectSets sorts copies of a form's objects into static, variable,
 * background and tinted sets. Each test fills the working form, adjusts the options and calls
 * Build, then counts or inspects the sets in the returned record. The form is kept between builds,
 * so a test can build it again under other options and also confirm that its own objects were left
 * alone. The last tests cover forms turned upside down, where the copies get new positions,
 * orientation codes and fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "RunFixture.h"
#include "model/DocColorSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/font_record.h"
#include "model/text_data_record.h"
#include "model/NameDictionary.h"
#include "pdf/run/FormObjectSets.h"

namespace {

using FormSet = IsolatedFormElements::Set;

// Starts from an empty form named Card with a document path; a test adds just the objects it
// needs.
class FormObjectSets : public RunFixture {
protected:
    FormObjectSets() : working_(std::make_unique<CDravikDoc>())
    {
        options_.formName = u"Card";
        working_->DocumentPath = u"/forms/Card.dtd";
    }

    // Adds a horizontal line at y. Two calls with the same arguments give identical lines, which
    // the test for repeated objects uses, and variable makes the line conditional. The list takes
    // ownership, and the returned pointer lets a test change the line before it builds.
    CFormLine* AddLine(int32_t y, bool variable = false)
    {
        auto line = std::make_unique<CFormLine>();
        line->y1.flags = line->y2.flags = line->x1.flags = line->x2.flags = value_unit::kResolved;
        line->y1.value = line->y2.value = y;
        line->x2.value = 100000;
        line->width = 2;
        line->hasConditions = variable ? 1 : 0;
        return working_->ListOf<CFormLine>().AddTail(std::move(line));
    }

    std::unique_ptr<IsolatedFormElements> Build()
    {
        // Cleared first, so the flag tells about this build alone and not about an earlier one
        // that had tinted objects.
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
    // The line would normally land in the static set, so the zero below comes from the form's
    // name. Build still returns a record, just an empty one without a path.
    AddLine(1000);
    options_.formName = u"None";
    const auto record = Build();
    EXPECT_TRUE(record->formPath.empty());
    EXPECT_EQ(Count(*record, FormSet::Static), 0);
}

// A plain object is static, while a condition or a data box makes it variable. Background images
// have a set of their own and need a file name to get into it.
TEST_F(FormObjectSets, ObjectsAreSortedByWhatTheyDependOn)
{
    AddLine(1000);
    AddLine(1000);  // the same line again
    AddLine(2000, true);
    working_->ListOf<CFormDataBox>().AddTail(std::make_unique<CFormDataBox>());
    auto background = std::make_unique<CFormImage>();
    background->inBackground = 1;
    background->fileName = u"paper.png";
    working_->ListOf<CFormImage>().AddTail(std::move(background));
    auto emptyBackground = std::make_unique<CFormImage>();
    emptyBackground->inBackground = 1;
    working_->ListOf<CFormImage>().AddTail(std::move(emptyBackground));

    const auto record = Build();
    EXPECT_EQ(record->formPath, u"/forms/Card.dtd");
    EXPECT_EQ(Count(*record, FormSet::Static), 1) << "the repeated line is written once";
    EXPECT_EQ(Count(*record, FormSet::Variable), 2) << "the conditional line and the data box";
    EXPECT_EQ(Count(*record, FormSet::BackgroundImages), 1) << "a background image without a file draws nothing";
    EXPECT_EQ(Count(*record, FormSet::Tinted), 0);
    EXPECT_EQ(working_->ListOf<CFormLine>().GetCount(), 3) << "the sets hold copies";

    // The same form is built again, so only the option can account for the variable set being
    // empty now.
    options_.staticOnly = true;
    const auto staticOnly = Build();
    EXPECT_EQ(Count(*staticOnly, FormSet::Static), 1);
    EXPECT_EQ(Count(*staticOnly, FormSet::Variable), 0) << "variable objects are left out";
}

// The field reference counts in either name: a fixed file name with $$PHOTO. as the print name is
// still variable. The dataDriven flag is enough without any reference.
TEST_F(FormObjectSets, AnImageVariesWithTheRecordWhenItsNameHoldsAFieldReference)
{
    const struct {
        const char* name;
        const char16_t* file;
        const char16_t* print;
        uint8_t dataDriven;
        FormSet set;
    } cases[] = {
        {"fixed file", u"logo.png", u"", 0, FormSet::Static},
        {"file named by a field", u"$$PHOTO..jpg", u"", 0, FormSet::Variable},
        {"print file named by a field", u"proof.png", u"$$PHOTO.", 0, FormSet::Variable},
        {"data-driven", u"red.bmp", u"", 1, FormSet::Variable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes out the image of the previous case, so that each build sees exactly one.
        working_->ListOf<CFormImage>().DetachAll();
        auto image = std::make_unique<CFormImage>();
        image->fileName = c.file;
        image->printFileName = c.print;
        image->dataDriven = c.dataDriven;
        working_->ListOf<CFormImage>().AddTail(std::move(image));
        const auto record = Build();
        EXPECT_EQ(Count(*record, c.set), 1);
        // Together with the check above, this shows that the image is in the expected set and not
        // in the other one as well.
        EXPECT_EQ(Count(*record, FormSet::Static) + Count(*record, FormSet::Variable), 1);
    }
}

TEST_F(FormObjectSets, TheViewsPlanesDecideWhichSetsSurvive)
{
    AddLine(1000);
    AddLine(2000, true);
    auto background = std::make_unique<CFormImage>();
    background->inBackground = 1;
    background->fileName = u"paper.png";
    working_->ListOf<CFormImage>().AddTail(std::move(background));
    struct Case {
        uint32_t planes;
        int statics, variables, backgrounds;
    };
    // Each bit keeps one set: bit 0 the static, bit 1 the variable and bit 2 the background
    // objects. 0x6 lacks bit 0 and so drops the static line, 0x5 drops the conditional one and 0x3
    // the background image.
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
    // Stops before the cast below, which would turn a negative result into a valid-looking slot
    // number.
    ASSERT_GE(spot, 0);
    AddLine(1000)->colour.slot = static_cast<uint8_t>(spot);
    const auto record = Build();
    EXPECT_EQ(Count(*record, FormSet::Tinted), 1);
    EXPECT_TRUE(hasTinted_);

    // In monochrome the same line goes back to the static set, so it is still drawn, and the flag
    // stays false.
    options_.monochrome = true;
    const auto mono = Build();
    EXPECT_EQ(Count(*mono, FormSet::Tinted), 0);
    EXPECT_EQ(Count(*mono, FormSet::Static), 1);
    EXPECT_FALSE(hasTinted_);
}

// An upside-down form's texts, data boxes and OMR marks are turned on its
// page: each anchor goes to the place a half turn about the page's centre
// gives it (the page origin counted), an OMR mark by its far corner, and
// each quarter-turn code moves on by two; the form's own objects stay.
TEST_F(FormObjectSets, AnUpsideDownFormsTextsDataBoxesAndMarksAreTurnedOnItsPage)
{
    // Sets the internal value directly and marks it as resolved. Internal units are thousandths of
    // a dot, so 100000 is dot 100.
    const auto place = [](value_unit& v, int32_t internal) {
        v.flags = value_unit::kResolved;
        v.value = internal;
    };
    working_->XOriginOffset = 5000;
    working_->YOriginOffset = 3000;
    // This is the orientation that the data box refers to with its code 4: the page's 2 plus the
    // half turn's 2 wraps to 0, the code expected for the turned box.
    working_->PageSetup.SetOrientation(2);
    auto text = std::make_unique<CFormText>();
    place(text->x, 100000);
    place(text->y, 50000);
    text->fontOrientation = 1;
    text->rotation = 1;
    auto box = std::make_unique<CFormDataBox>();
    place(box->x, 200000);
    place(box->y, 400000);
    box->fontOrientation = 4;  // as the page
    auto mark = std::make_unique<CFormOMR>();
    place(mark->x, 300000);
    place(mark->y, 100000);
    place(mark->width, 60000);
    place(mark->height, 40000);
    mark->orientation = 3;
    working_->ListOf<CFormText>().AddTail(std::move(text));
    working_->ListOf<CFormDataBox>().AddTail(std::move(box));
    working_->ListOf<CFormOMR>().AddTail(std::move(mark));

    struct Expected {
        int32_t kind, x, y, code;
    };
    // For the text, x is 1,050,000 - 10,000 - 100,000 = 940,000 and y is 600,000 - 6,000 - 50,000
    // = 544,000. The mark also loses its size: 1,040,000 - 300,000 - 60,000 = 680,000 and 594,000
    // - 100,000 - 40,000 = 454,000. Codes wrap at four, so the mark's 3 becomes 1.
    const struct {
        const char* title;
        std::optional<std::pair<int32_t, int32_t>> page;
        Expected text, box, mark;
    } cases[] = {
        {"upright form", std::nullopt, {KindText, 100000, 50000, 1}, {KindDataBox, 200000, 400000, 4},
         {KindOmr, 300000, 100000, 3}},
        // 1050 x 600 dots: x' = 1,050,000 - 2 x 5000 - x (- w), y' = 600,000 - 2 x 3000 - y (- h).
        {"upside down", std::pair{1050, 600}, {KindText, 940000, 544000, 3}, {KindDataBox, 840000, 194000, 0},
         {KindOmr, 680000, 454000, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // An empty option leaves the form upright, and its copies must then match the originals
        // exactly, including the unresolved code 4.
        options_.halfTurnPage = c.page;
        const auto record = Build();
        std::vector<Expected> found;
        // Both sets are searched, because this test is about positions and does not care which set
        // an object falls into.
        for (FormSet set : {FormSet::Static, FormSet::Variable}) {
            for (int i = 0; i < record->sets[set].GetSize(); ++i) {
                const s_FormArrayElements& e = record->sets[set][i];
                // The kind must be tested before the cast, since the object pointer itself does
                // not tell its type. An OMR mark keeps its code in orientation, the other two in
                // fontOrientation.
                if (e.kind == KindOmr) {
                    const auto* m = static_cast<const CFormOMR*>(e.object);
                    found.push_back({e.kind, m->x.value, m->y.value, m->orientation});
                } else if (e.kind == KindText || e.kind == KindDataBox) {
                    const auto* t = static_cast<const CFormText*>(e.object);
                    found.push_back({e.kind, t->x.value, t->y.value, t->fontOrientation});
                }
            }
        }
        ASSERT_EQ(found.size(), 3u);
        for (const Expected& want : {c.text, c.box, c.mark}) {
            // Looked up by kind, so the order inside the sets does not matter. This works because
            // the form holds one object of each kind.
            const auto at = std::find_if(found.begin(), found.end(), [&](const Expected& f) { return f.kind == want.kind; });
            ASSERT_NE(at, found.end()) << want.kind;
            EXPECT_EQ(at->x, want.x) << want.kind;
            EXPECT_EQ(at->y, want.y) << want.kind;
            EXPECT_EQ(at->code, want.code) << want.kind;
        }
    }
    // Turning must work on the copies; if it changed the form itself, a second build would turn
    // the objects back.
    EXPECT_EQ(working_->ListOf<CFormText>().Objects().front()->x.value, 100000) << "the form's own text is not moved";
    EXPECT_EQ(working_->ListOf<CFormText>().Objects().front()->rotation, 1);
}

}  // namespace

namespace {

// A turned copy's runs take the printer font of its new orientation; the
// form's own text keeps its font.
TEST_F(FormObjectSets, AnUpsideDownFormsTextTakesTheFontOfItsNewOrientation)
{
    // The form uses the font upright (5) and turned upside down (6).
    const auto define = [&](int number, std::u16string_view name) {
        auto owned = std::make_unique<font_record>();
        // The reference stays valid after the move below, because moving the unique_ptr leaves the
        // record where it is. The form owns the record, and the font slot only points to it.
        font_record& record = *owned;
        record.flags = kFontPrinterTemplate | (1u << VariantIndexOfCode(1));
        record.variants[VariantIndexOfCode(1)].nameRecord =
            AddDictionaryName(*working_, name, kDictFont, 1, true, false, true, false, 0, &record);
        working_->Fonts.instantiated.push_front(std::move(owned));
        working_->FontTable.fontSlots[static_cast<size_t>(number)] = &record;
        // Taking the larger value keeps the count covering the highest slot, whatever the order in
        // which fonts are defined.
        working_->FontTable.fontCount = std::max<uint16_t>(working_->FontTable.fontCount, static_cast<uint16_t>(number));
    };
    // The two names differ in their last letter alone, which leaves font 6 as the counterpart of
    // font 5 for the half turn.
    define(5, u"Arial12.5B-8UP");
    define(6, u"Arial12.5B-8UJ");

    auto text = std::make_unique<CFormText>();
    text->x.flags = text->y.flags = value_unit::kResolved;
    text->fontOrientation = 0;
    // Removes any run the text starts with, so that index 0 below is the run added here.
    text->runs.RemoveAll();
    text_data_record run{};
    // The flag marks the run as one that sets a font, which goes with the number 5 given next.
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 5;
    text->runs.Add(run);
    working_->ListOf<CFormText>().AddTail(std::move(text));

    options_.halfTurnPage = std::pair{1050, 600};
    const auto built = Build();
    // Points at a copy inside the built record, so built has to stay alive as long as this is
    // used.
    const CFormText* turned = nullptr;
    for (FormSet set : {FormSet::Static, FormSet::Variable})
        for (int i = 0; i < built->sets[set].GetSize(); ++i)
            if (built->sets[set][i].kind == KindText)
                turned = static_cast<const CFormText*>(built->sets[set][i].object);
    ASSERT_NE(turned, nullptr);
    ASSERT_EQ(turned->runs.GetSize(), 1);
    // Code 0 plus the half turn gives orientation 2, so the copy's run changes from font 5 to 6
    // while the form's own run keeps 5.
    EXPECT_EQ(turned->runs[0].fontNumber, 6);
    EXPECT_EQ(working_->ListOf<CFormText>().Objects().front()->runs[0].fontNumber, 5);
}

}  // namespace
