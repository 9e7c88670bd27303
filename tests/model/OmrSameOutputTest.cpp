// Two OMR fields compare as the same output by what they draw.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/CFormOMR.h"
#include "model/OrvexDoc_struct.h"

namespace {

TEST(OmrSameOutput, FieldsDifferByWhatTheyDrawOnly)
{
    // The document supplies the colour table. IsSameOutput takes it as an argument because a field
    // holds slot numbers, which say nothing about the colour until they are looked up.
    auto doc = std::make_unique<OrvexDoc_struct>();
    CreateDocColorSlot(*doc, PackRgb(0, 0, 0), 0, false);
    CreateDocColorSlot(*doc, PackRgb(255, 255, 255), 0, false);
    // Black gets a second slot here. Swapping bubbleColour to it changes the slot number but not
    // the drawn colour, so the fields must still compare as the same.
    const int alsoBlack = CreateDocColorSlot(*doc, PackRgb(0, 0, 0), 0, false);
    const int red = CreateDocColorSlot(*doc, PackRgb(255, 0, 0), 0, false);

    CFormOMR field;
    field.x = value_unit::Resolved(30000, 0);
    field.y = value_unit::Resolved(60000, 0);
    field.sequence = u"ABCD";
    // One repeat must exist, because the repeat position case overwrites ys[0] and the repeat
    // count case adds a second entry.
    field.repeats.ys.Add(value_unit::Resolved(90000, 0));

    struct Case {
        const char* change;
        std::function<void(CFormOMR&)> apply;
        bool same;
    };
    const Case cases[] = {
        {"nothing", [](CFormOMR&) {}, true},
        {"another number", [](CFormOMR& f) { f.objectNumber = 9; }, true},
        {"another slot of the same colour", [&](CFormOMR& f) { f.bubbleColour.slot = uint8_t(alsoBlack); }, true},
        {"another colour", [&](CFormOMR& f) { f.borderColour.slot = uint8_t(red); }, false},
        {"band colour without bands", [&](CFormOMR& f) { f.bandColour.slot = uint8_t(red); }, true},
        {"band colour with bands",
         [&](CFormOMR& f) {
             // A band colour counts only once there are bands. The case before this one makes the
             // same slot change without setting colourBands and expects the same output.
             f.colourBands = 1;
             f.bandColour.slot = uint8_t(red);
         },
         false},
        {"place", [](CFormOMR& f) { f.x = value_unit::Resolved(31000, 0); }, false},
        {"marks per inch", [](CFormOMR& f) { f.charsPerInch = 10; }, false},
        {"sequence", [](CFormOMR& f) { f.sequence = u"ABCE"; }, false},
        {"repeat position", [](CFormOMR& f) { f.repeats.ys[0] = value_unit::Resolved(91000, 0); }, false},
        {"repeat count", [](CFormOMR& f) { f.repeats.ys.Add(value_unit::Resolved(95000, 0)); }, false},
    };
    for (const Case& c : cases) {
        CFormOMR other;
        // A fresh copy for each case keeps one change from carrying over into the next.
        other.AssignFrom(field);
        c.apply(other);
        EXPECT_EQ(field.IsSameOutput(other, *doc), c.same) << c.change;
    }
}

}  // namespace
