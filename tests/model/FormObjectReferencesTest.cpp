/*
 * Builds one document holding an object of each form kind, walks its colour and font references,
 * and checks both the visiting order and the effect of the visit. Because each kind has its own
 * slot number, a flat list of visited slots shows which kind was reached when, and a missing or
 * repeated visit changes the list's length. The colour walk writes the visitor's result back, so
 * its test reads the objects again afterwards; the font test just records what it is shown. Each
 * test builds its own document, since the colour walk changes the one it is given.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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
#include "model/FormObjectReferences.h"
#include "model/OrvexDoc_struct.h"

namespace {

// Both colours get the same slot, so one such node adds two equal entries to the colour walk: a
// line's condition gives two of its three 10s.
cfe_condition ElementFormat(uint8_t slot)
{
    cfe_condition node;
    node.node_type = kNodeElementFormat;
    node.line_colour = slot;
    node.fill_colour = slot;
    return node;
}

// Both flags are raised so that the run carries a colour and a font reference of its own. The slot
// sits in the low byte of the colour word: slot 14 gives 0x440E, and mapping it to 114 must give
// 0x4472.
text_data_record Run(uint8_t colourSlot, int16_t font)
{
    text_data_record run;
    run.flags = text_data_record::kSetsColour | text_data_record::kSetsFont;
    run.colour = 0x4400u | colourSlot;
    run.fontNumber = font;
    run.text = u"x";
    return run;
}

// One object of each kind whose colour references all hold the slot of its
// kind (10 for lines ... 19 for OMR fields) and whose font references hold
// font numbers of their own.
struct EveryKind {
    // The document takes over the objects added to it, so the pointers below, which AddTail
    // returned, are usable only as long as doc lives.
    OrvexDoc_struct doc;
    CFormLine* line;
    CFormBox* box;
    CFormCircle* circle;
    CFormPath* path;
    CFormText* text;
    CFormImage* image;
    CFormDataBox* dataBox;
    CFormLogo* logo;
    CFormDDGraph* graph;
    CFormOMR* omr;

    EveryKind()
    {
        line = doc.ListOf<CFormLine>().AddTail(std::make_unique<CFormLine>());
        line->colour.slot = 10;
        line->conditions.Add(ElementFormat(10));
        // No microtext string is assigned; with just the size and font set, font 3 is still
        // expected in the font walk.
        line->microtextSize = 1;
        line->microtextFont = 3;

        box = doc.ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
        box->lineColour.slot = box->fillColour.slot = 11;
        box->conditions.Add(ElementFormat(11));

        circle = doc.ListOf<CFormCircle>().AddTail(std::make_unique<CFormCircle>());
        circle->penColour.slot = circle->fillColour.slot = 12;
        circle->conditions.Add(ElementFormat(12));

        path = doc.ListOf<CFormPath>().AddTail(std::make_unique<CFormPath>());
        path->penColour.slot = path->fillColour.slot = 13;
        path->conditions.Add(ElementFormat(13));

        text = doc.ListOf<CFormText>().AddTail(std::make_unique<CFormText>());
        text->runs.Add(Run(14, 1));

        image = doc.ListOf<CFormImage>().AddTail(std::make_unique<CFormImage>());
        image->inkRefs.Add(ColorReference{15, 0, 0, 0});
        // The low byte holds the slot, as in a run's colour word, so this is 0x330F and counts as
        // a second reference beside the picture's ink.
        image->borderColour = 0x3300u | 15;

        dataBox = doc.ListOf<CFormDataBox>().AddTail(std::make_unique<CFormDataBox>());
        dataBox->runs.Add(Run(16, 4));
        // The data box holds fonts in three places: 4 in its own runs, 5 in a text condition's
        // runs and 6 in a record condition. The distinct numbers reveal the order in which the
        // font walk takes them.
        text_condition branch;
        branch.node_type = kNodeTextRuns;
        branch.text_runs.Create().Add(Run(16, 5));
        dataBox->textConditions.Add(branch);
        dataBox->conditionalText = 1;
        rcd_condition_tree format;
        format.node_type = kNodeFontFormat;
        // Treated as a colour slot on a font format node, so the colour walk must turn this 16
        // into 116.
        format.format_value3 = 16;
        format.font_number = 6;
        dataBox->recordConditions.Add(format);

        logo = doc.ListOf<CFormLogo>().AddTail(std::make_unique<CFormLogo>());
        logo->inkRefs.Add(ColorReference{17, 0, 0, 0});

        graph = doc.ListOf<CFormDDGraph>().AddTail(std::make_unique<CFormDDGraph>());
        // Five graph colours, one ink reference and the condition's two colours make up the eight
        // 18s expected from the graph.
        for (ColorReference& ref : graph->graphColours)
            ref.slot = 18;
        graph->inkRefs.Add(ColorReference{18, 0, 0, 0});
        graph->conditions.Add(ElementFormat(18));
        graph->fontNumber = 7;

        omr = doc.ListOf<CFormOMR>().AddTail(std::make_unique<CFormOMR>());
        omr->bubbleColour.slot = omr->borderColour.slot = omr->bandColour.slot = 19;
        omr->textFont = 2;
        omr->markFont = 8;
    }
};

// Each kind's references are mapped, kind after kind in the walk's fixed
// order, and every one takes the slot the map gives.
TEST(FormObjectReferences, EveryColourReferenceOfEveryKindIsMappedInTheFixedOrder)
{
    EveryKind k;
    std::vector<int> visited;
    // Adding 100 keeps old and mapped slots apart: 10 to 19 become 110 to 119, while a reference
    // mapped twice would end at 210 or more.
    ForEachColourReference(k.doc, [&](uint8_t slot) {
        visited.push_back(slot);
        return static_cast<uint8_t>(slot + 100);
    });

    // Lines, boxes, circles, paths, texts, pictures, data boxes, logos,
    // graphs, OMR fields.
    const std::vector<int> expected = {10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 15, 15,
                                       16, 16, 16, 17, 18, 18, 18, 18, 18, 18, 18, 18, 19, 19, 19};
    EXPECT_EQ(visited, expected);

    // A slot is a plain byte in some kinds and the low byte of a colour word in others, so each
    // case fetches its values through a function that widens them to int. The cases sample the
    // references; the visited list above covers their number.
    const struct {
        const char* name;
        std::function<std::vector<int>()> slots;
        int mapped;
    } cases[] = {
        {"line", [&] { return std::vector<int>{k.line->colour.slot, k.line->conditions[0].line_colour,
                                               k.line->conditions[0].fill_colour}; }, 110},
        {"box", [&] { return std::vector<int>{k.box->lineColour.slot, k.box->fillColour.slot,
                                              k.box->conditions[0].line_colour}; }, 111},
        {"circle", [&] { return std::vector<int>{k.circle->penColour.slot, k.circle->fillColour.slot,
                                                 k.circle->conditions[0].fill_colour}; }, 112},
        {"path", [&] { return std::vector<int>{k.path->penColour.slot, k.path->fillColour.slot,
                                               k.path->conditions[0].line_colour}; }, 113},
        {"text", [&] { return std::vector<int>{static_cast<int>(k.text->runs[0].colour & 0xFF)}; }, 114},
        {"picture", [&] { return std::vector<int>{k.image->inkRefs[0].slot,
                                                  static_cast<int>(k.image->borderColour & 0xFF)}; }, 115},
        {"data box", [&] { return std::vector<int>{static_cast<int>(k.dataBox->runs[0].colour & 0xFF),
                                                   static_cast<int>((*k.dataBox->textConditions[0].text_runs)[0].colour & 0xFF),
                                                   k.dataBox->recordConditions[0].format_value3}; }, 116},
        {"logo", [&] { return std::vector<int>{k.logo->inkRefs[0].slot}; }, 117},
        {"graph", [&] { return std::vector<int>{k.graph->graphColours[4].slot, k.graph->inkRefs[0].slot,
                                                k.graph->conditions[0].line_colour}; }, 118},
        {"OMR field", [&] { return std::vector<int>{k.omr->bubbleColour.slot, k.omr->borderColour.slot,
                                                    k.omr->bandColour.slot}; }, 119},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int slot : c.slots())
            EXPECT_EQ(slot, c.mapped);
    }
    // Fails if the walk replaces the whole colour word instead of its slot byte.
    EXPECT_EQ(k.text->runs[0].colour & ~0xFFu, 0x4400u) << "the rest of a run's colour word stays";
}

// Texts, OMR fields, lines with microtext, data boxes and graphs, with the
// fallback each reference takes.
TEST(FormObjectReferences, EveryFontReferenceIsVisitedInTheFixedOrderWithItsRole)
{
    EveryKind k;
    std::vector<int> numbers;
    std::vector<FontReferenceRole> roles;
    ForEachFontReference(k.doc, [&](const FontReference& ref) {
        numbers.push_back(*ref.number);
        roles.push_back(ref.role);
    });

    // By owner: text 1, OMR text 2 and mark 8, line microtext 3, the data box's condition runs 5,
    // record condition 6 and own runs 4, then graph 7. The data box's own runs come after its
    // conditions.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 8, 3, 5, 6, 4, 7}));
    using R = FontReferenceRole;
    // Fonts held in runs report FirstRun, the record condition's font OwnFont, and the fonts in
    // OMR, line and graph members Plain.
    EXPECT_EQ(roles, (std::vector<R>{R::FirstRun, R::Plain, R::Plain, R::Plain, R::FirstRun, R::OwnFont, R::FirstRun,
                                     R::Plain}));
}

}  // namespace
