// The draw lists of a paint of the design view: each kind's objects in the
// list of their plane, and objects of equal stacking number in the order of
// the kinds (lines, boxes, circles, paths, images, logos, texts, data boxes).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/ModelFixture.h"
#include "view/ViewDrawLists.h"

namespace {

// Fills the fixture's document with one object per table row, sorts the document into a
// DrawListSet with SortObjectsIntoLists, and compares each list by row name with the rows that
// expect it. Plane says which list a row should reach, and None stands for an object that reaches
// no list. The comparison is between ordered vectors, so the order of the rows is part of what is
// expected. A second test gives two objects different stacking numbers to show that the number
// outranks the kind.
enum class Plane { None, Static, Variable, Tint, Background };

class ViewDrawLists : public ModelFixture {
protected:
    // The document's list takes ownership through the unique_ptr, and the reference returned is to
    // the object in that list, so a caller can go on changing it. With no setter the object keeps
    // its default values.
    template <typename T>
    T& Add(const std::function<void(T&)>& set = {})
    {
        T* object = Doc().ListOf<T>().AddTail(std::make_unique<T>());
        if (set)
            set(*object);
        return *object;
    }
};

TEST_F(ViewDrawLists, EachKindGoesToItsPlanesListInTheOrderOfTheKinds)
{
    // Colour slot 2 gets a tint of 40, so pointing a colour at it can send an object to the tint
    // list. The colour must also be in use: an open box whose fill names the slot stays static.
    constexpr uint8_t kTinted = 2;
    Doc().Colours.tint[kTinted] = 40;
    struct Case {
        std::string what;
        int kind;
        Plane plane;
        // Creation is put off until the loop below calls this, so the objects enter the document
        // in the order of the rows.
        std::function<CObject&()> make;
    };
    // No row sets a stacking number, so the kinds decide the order within a list. The rows must
    // therefore stay grouped by kind in drawing order, or the expected names come out in the wrong
    // sequence.
    const std::vector<Case> cases = {
        {"line", KindLine, Plane::Static, [&]() -> CObject& { return Add<CFormLine>([](auto& l) { l.width = 1; }); }},
        {"line of no width", KindLine, Plane::None, [&]() -> CObject& { return Add<CFormLine>(); }},
        {"line of no width in the group", KindLine, Plane::Static,
         [&]() -> CObject& {
             CFormLine& line = Add<CFormLine>();
             // Group membership is the one difference from the row before: the same line without
             // width is now listed.
             Doc().GroupMembers[0].Add({&line, KindLine, {}});
             return line;
         }},
        {"tinted line", KindLine, Plane::Tint,
         [&]() -> CObject& { return Add<CFormLine>([&](auto& l) { l.width = 1, l.colour.slot = kTinted; }); }},
        {"filled box without border", KindBox, Plane::Static,
         [&]() -> CObject& { return Add<CFormBox>([](auto& b) { b.filled = 1; }); }},
        {"open box without border", KindBox, Plane::None, [&]() -> CObject& { return Add<CFormBox>(); }},
        {"background box", KindBox, Plane::Background,
         [&]() -> CObject& { return Add<CFormBox>([](auto& b) { b.borderWidth = 1, b.backgroundPlane = 1; }); }},
        {"conditional box", KindBox, Plane::Variable,
         [&]() -> CObject& { return Add<CFormBox>([](auto& b) { b.hasConditions = 1; }); }},
        {"box with a drawing order", KindBox, Plane::Variable,
         [&]() -> CObject& { return Add<CFormBox>([](auto& b) { b.borderWidth = 1, b.drawingOrder = 0; }); }},
        {"conditional background box with conditions", KindBox, Plane::Background,
         [&]() -> CObject& {
             // The flag and a stored condition together leave the box in the background list. The
             // next row sets the flag with no condition stored, and that box goes to the variable
             // list instead.
             return Add<CFormBox>([](auto& b) {
                 b.backgroundPlane = 1, b.hasConditions = 1;
                 b.conditions.Add(cfe_condition{});
             });
         }},
        {"conditional background box without conditions", KindBox, Plane::Variable,
         [&]() -> CObject& { return Add<CFormBox>([](auto& b) { b.backgroundPlane = 1, b.hasConditions = 1; }); }},
        {"box with a tinted fill", KindBox, Plane::Tint,
         [&]() -> CObject& { return Add<CFormBox>([&](auto& b) { b.filled = 1, b.fillColour.slot = kTinted; }); }},
        {"open box with a tinted fill", KindBox, Plane::Static,
         [&]() -> CObject& { return Add<CFormBox>([&](auto& b) { b.borderWidth = 1, b.fillColour.slot = kTinted; }); }},
        {"circle", KindCircle, Plane::Static,
         [&]() -> CObject& { return Add<CFormCircle>([](auto& c) { c.width = 1; }); }},
        {"tinted circle", KindCircle, Plane::Tint,
         [&]() -> CObject& { return Add<CFormCircle>([&](auto& c) { c.width = 1, c.penColour.slot = kTinted; }); }},
        {"path", KindPath, Plane::Static, [&]() -> CObject& { return Add<CFormPath>([](auto& p) { p.width = 1; }); }},
        {"conditional path", KindPath, Plane::Variable,
         [&]() -> CObject& { return Add<CFormPath>([](auto& p) { p.hasConditions = 1; }); }},
        {"image", KindImage, Plane::Static, [&]() -> CObject& { return Add<CFormImage>(); }},
        {"background image", KindImage, Plane::Background,
         [&]() -> CObject& { return Add<CFormImage>([](auto& i) { i.inBackground = 1; }); }},
        {"image the data drives", KindImage, Plane::Variable,
         [&]() -> CObject& { return Add<CFormImage>([](auto& i) { i.dataDriven = 1; }); }},
        {"logo", KindLogo, Plane::Static, [&]() -> CObject& { return Add<CFormLogo>(); }},
        {"background logo", KindLogo, Plane::Background,
         [&]() -> CObject& { return Add<CFormLogo>([](auto& l) { l.inBackground = 1; }); }},
        {"text", KindText, Plane::Static, [&]() -> CObject& { return Add<CFormText>(); }},
        {"data box", KindDataBox, Plane::Variable, [&]() -> CObject& { return Add<CFormDataBox>(); }},
        {"graph", KindDDGraph, Plane::None, [&]() -> CObject& { return Add<CFormDDGraph>(); }},
        {"OMR field", KindOmr, Plane::None, [&]() -> CObject& { return Add<CFormOMR>(); }},
    };
    // made[i] is the object of cases[i]. The lookup in listed() depends on this shared index to
    // get from a pointer back to a row.
    std::vector<const CObject*> made;
    for (const Case& c : cases)
        made.push_back(&c.make());

    DrawListSet lists;
    SortObjectsIntoLists(Doc(), DrawListOptions{}, lists);
    const auto expected = [&](Plane plane) {
        std::vector<std::string> whats;
        for (const Case& c : cases)
            if (c.plane == plane)
                whats.push_back(c.what);
        return whats;
    };
    // Names are gathered in the order of the list itself, so an object in the right list but at
    // the wrong place still makes the vectors differ.
    const auto listed = [&](const ViewDrawList& list) {
        std::vector<std::string> whats;
        for (const s_FormArrayElements& element : list.Elements()) {
            for (size_t i = 0; i < made.size(); ++i) {
                if (made[i] == element.object) {
                    whats.push_back(cases[i].what);
                    // The name comes from the pointer alone, so the kind recorded in the element
                    // needs its own check.
                    EXPECT_EQ(element.kind, cases[i].kind) << cases[i].what;
                }
            }
        }
        return whats;
    };
    EXPECT_EQ(listed(lists.staticList), expected(Plane::Static));
    EXPECT_EQ(listed(lists.variableList), expected(Plane::Variable));
    EXPECT_EQ(listed(lists.tintList), expected(Plane::Tint));
    EXPECT_EQ(listed(lists.backgroundList), expected(Plane::Background));
    EXPECT_TRUE(lists.spareList.empty());
}

TEST_F(ViewDrawLists, ALowerStackingNumberIsDrawnFirstWhateverTheKind)
{
    // The line is added first and its kind also comes before texts, so both of those orders would
    // put it in front. Only the numbers, 1 against 2, bring the text to index 0.
    CFormLine& line = Add<CFormLine>([](auto& l) { l.width = 1, l.stackingNumber = 2; });
    CFormText& text = Add<CFormText>([](auto& t) { t.stackingNumber = 1; });
    DrawListSet lists;
    SortObjectsIntoLists(Doc(), DrawListOptions{}, lists);
    ASSERT_EQ(lists.staticList.Elements().size(), 2u);
    EXPECT_EQ(lists.staticList.Elements()[0].object, &text);
    EXPECT_EQ(lists.staticList.Elements()[1].object, &line);
}

}  // namespace
