// Each kind of form object is registered from its own sources: its
// behaviour and its design-file section (model) and its PDF drawing (this
// folder). A source the linker left out, or a registration dropped, shows
// here as a kind without one of the three.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "pdf/render/ObjectDrawings.h"

namespace {

struct RegisteredKind {
    int kind;
    const char* name;
    int placeInDesignFile;
};

// The design file's sections keep their order: lines, boxes, circles,
// paths, texts, logos, pictures, data boxes, OMR fields, graphs.
constexpr RegisteredKind kKinds[] = {
    {KindLine, "line", 0},        {KindBox, "box", 1},        {KindCircle, "circle", 2},
    {KindPath, "path", 3},        {KindText, "text", 4},      {KindLogo, "logo", 5},
    {KindImage, "picture", 6},    {KindDataBox, "data box", 7}, {KindOmr, "OMR field", 8},
    {KindDDGraph, "graph", 9},
};

TEST(FormObjectKindRegistrationTest, EveryKindRegistersItsBehaviourDesignSectionAndDrawing)
{
    // Every kind is checked whatever an earlier one lacks.
    for (const RegisteredKind& expected : kKinds) {
        SCOPED_TRACE(expected.name);
        const FormObjectBehaviour* behaviour = BehaviourOfKind(expected.kind);
        EXPECT_NE(behaviour, nullptr) << "no behaviour";
        if (behaviour)
            EXPECT_EQ(behaviour->Kind(), expected.kind);
        const DesignSection* section = DesignSectionOfKind(expected.kind);
        EXPECT_NE(section, nullptr) << "no design-file section";
        if (section) {
            EXPECT_EQ(section->kind, expected.kind);
            EXPECT_EQ(section->place, expected.placeInDesignFile);
            EXPECT_TRUE(section->store && section->load);
        }
        EXPECT_NE(ObjectDrawingOfKind(expected.kind), nullptr) << "no PDF drawing";
    }
}

TEST(FormObjectKindRegistrationTest, NoOtherCodeIsRegisteredAndTheFileKeepsItsSectionOrder)
{
    std::vector<int> kinds;
    for (const RegisteredKind& expected : kKinds)
        kinds.push_back(expected.kind);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(RegisteredFormObjectKinds(), kinds);

    const std::vector<const DesignSection*> sections = DesignSectionsInFileOrder();
    ASSERT_EQ(sections.size(), std::size(kKinds));
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i]->place, static_cast<int>(i));
        EXPECT_EQ(sections[i]->kind, kKinds[i].kind);
    }
    for (const int code : {-1, 9, 10, 12, static_cast<int>(KindNone), 64}) {
        EXPECT_EQ(BehaviourOfKind(code), nullptr) << code;
        EXPECT_EQ(DesignSectionOfKind(code), nullptr) << code;
        EXPECT_EQ(ObjectDrawingOfKind(code), nullptr) << code;
    }
}

}  // namespace
