/*
 * Creates, copies and compares data-driven graphs in memory, moves them between grids and works
 * out the area they cover on the page. NormalizeBounds derives displayRect from objectRect, the
 * margins and the origin of the graph's grid; IsEqual compares that derived rectangle, so both
 * graphs need current bounds before they are compared. AssignFrom and IsEqual name their members
 * one by one: a new member is neither copied nor compared until it is added to them, and not saved
 * until the archive code handles it too.
 */
#include "model/CFormDDGraph.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/ScopedGrid.h"
#include "model/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/ConditionElementArrays.h"
#include "model/FormRepeats.h"
#include "model/TextParagraphRecords.h"

// Objects made through the runtime class come from the constructor without arguments, so that one
// must remain.
IMPLEMENT_SERIAL(CFormDDGraph, CObject, CFormDDGraph::kSchema)

namespace {

// Positions in the document's graph default block.
// The defaults table gives 26 values without naming them; they are taken in
// the order of the members that take a document default.
enum GraphDefault : size_t {
    // Each value is an index into GraphDefault.words. Where several members are filled in a row,
    // the name marks the first index of the run.
    DefaultMode = 0,
    DefaultWord6 = 1,
    DefaultWord4 = 2,
    // Six words, indices 3 to 8, so the next run starts at 9.
    DefaultWord12 = 3,   // 12..17
    // Seven words, indices 9 to 15.
    DefaultWord20 = 9,   // 20..26
    DefaultWord28 = 16,
    DefaultWord29 = 17,  // 29..31
    DefaultWord36 = 20,
    // Indices 21 to 23. The last two of the 26 values, 24 and 25, are not used by the constructor.
    DefaultColour2 = 21, // colours 2..4
};

}  // namespace

// Draws no object numbers, so loading a graph does not use up the document's counters.
CFormDDGraph::CFormDDGraph()
{
    for (value_unit* value : {&graphValue1, &graphValue2, &graphValue3, &graphValue4, &graphValue5, &graphValue6})
        *value = ResolvedZeroValue();
}

// A null doc is allowed and leaves the members at their initial values from the class, with grid
// 0. Both counters are dereferenced in any case and must not be null.
CFormDDGraph::CFormDDGraph(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    // Only the x unit follows the user's preference; yUnit keeps its initial printer dots.
    xUnit = static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit());
    if (doc) {
        const auto& w = doc->GraphDefault.words;
        const auto u = [&w](size_t i) { return static_cast<uint32_t>(w[i]); };
        graphMode = u(DefaultMode);
        graphWord6 = u(DefaultWord6);
        graphWord4 = u(DefaultWord4);
        // The position in this table decides which default a member gets: graphWord14 stands at
        // index 2 and so takes word 3 + 2 = 5.
        uint32_t* from12[] = {&graphWord12, &graphWord13, &graphWord14, &graphWord15, &graphWord16, &graphWord17};
        for (size_t i = 0; i < std::size(from12); ++i)
            *from12[i] = u(DefaultWord12 + i);
        uint32_t* from20[] = {&graphWord20, &graphWord21, &graphWord22, &graphWord23,
                              &graphWord24, &graphWord25, &graphWord26};
        for (size_t i = 0; i < std::size(from20); ++i)
            *from20[i] = u(DefaultWord20 + i);
        graphWord28 = u(DefaultWord28);
        graphWord29 = static_cast<uint16_t>(w[DefaultWord29]);
        graphWord30 = static_cast<uint16_t>(w[DefaultWord29 + 1]);
        graphWord31 = static_cast<uint16_t>(w[DefaultWord29 + 2]);
        graphWord36 = u(DefaultWord36);
        // Fills the second to fourth colour from words 21 to 23. The first and the fifth keep
        // their initial value.
        for (size_t i = 0; i < 3; ++i)
            graphColours[i + 1].slot = static_cast<uint8_t>(w[DefaultColour2 + i]);
        gridNumber = doc->CurrentGridNumber;
    }
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
    for (value_unit* value : {&graphValue1, &graphValue2, &graphValue3, &graphValue4, &graphValue5, &graphValue6})
        InitUnitValue(*value);
}

// Leaves pendingInkRefs alone, so an ink list waiting there still replaces the emptied one at the
// next store.
void CFormDDGraph::ClearLists()
{
    inkRefs.RemoveAll();
    labels.RemoveAll();
    conditions.RemoveAll();
}

// Puts the corners of objectRect in order and computes displayRect. A graph that is too small
// returns early with both rectangles unchanged; one that is off the page returns 1 with
// displayRect already updated.
int CFormDDGraph::NormalizeBounds(CDravikDoc& doc)
{
    // The corners may still be reversed at this point, hence the absolute values. A side of
    // exactly 50 dots is large enough, one of 49 is not.
    if (std::abs(objectRect.right - objectRect.left) < kLeastSideDots ||
        std::abs(objectRect.bottom - objectRect.top) < kLeastSideDots)
        return 1;
    if (objectRect.left > objectRect.right)
        std::swap(objectRect.left, objectRect.right);
    if (objectRect.top > objectRect.bottom)
        std::swap(objectRect.top, objectRect.bottom);
    // Its place counts from its own grid's origin, whichever grid is current.
    const ScopedGrid grid(doc, gridNumber);
    // Must be read while the graph's own grid is selected, that is, after the ScopedGrid above.
    const int32_t ox = doc.GridOriginDotsX;
    const int32_t oy = doc.GridOriginDotsY;
    constexpr int32_t kOutline = 20;
    // Each side moves out by its margin and the outline. With left 100, right 400, origin 50, left
    // margin 10 and right margin 30, the left edge becomes 100 + 50 - 10 - 20 = 120 and the right
    // edge 400 + 50 + 30 + 20 = 500.
    displayRect = RECT{objectRect.left + ox - graphMargins[0] - kOutline, objectRect.top + oy - graphMargins[1] - kOutline,
                       objectRect.right + ox + graphMargins[2] + kOutline,
                       objectRect.bottom + oy + graphMargins[3] + kOutline};
    // Fails only if the graph lies wholly to the left of or above the page. An edge at exactly 0
    // still counts as on the page, and so does one exactly at the page width or height below.
    if (displayRect.right < 0 || displayRect.bottom < 0)
        return 1;
    const int32_t pageWidth = ResolveValueUnitDots(doc, doc.PageSetup.pageWidth);
    const int32_t pageHeight = ResolveValueUnitDots(doc, doc.PageSetup.pageHeight);
    if (displayRect.left > pageWidth || displayRect.top > pageHeight)
        return 1;
    return 0;
}

void CFormDDGraph::AssignFrom(const CFormDDGraph& other)
{
    // Without this test a graph assigned to itself would lose its conditions, because the list is
    // emptied before it is cloned from the source.
    if (this == &other)
        return;
    // Members the copy leaves alone.
    const uint32_t ownWord5 = graphWord5;
    const uint16_t ownSpareWord = spareWord;
    const uint8_t ownSpareByte = spareByte;
    OCArray<inkref_record> ownPending = std::move(pendingInkRefs);
    displayRect = other.displayRect;
    graphText1 = other.graphText1;
    gridNumber = other.gridNumber;
    graphWord1 = other.graphWord1;
    fontNumber = other.fontNumber;
    graphWord2 = other.graphWord2;
    graphWord3 = other.graphWord3;
    // The copy takes over the numbers of its source. A caller who wants a separate object has to
    // give it new ones afterwards. groupNumber and copyPending are not carried over.
    objectNumber = other.objectNumber;
    stackingNumber = other.stackingNumber;
    std::copy(std::begin(other.graphWords), std::end(other.graphWords), std::begin(graphWords));
    xUnit = other.xUnit;
    yUnit = other.yUnit;
    graphWord4 = other.graphWord4;
    graphMode = other.graphMode;
    graphWord6 = other.graphWord6;
    graphWord7 = other.graphWord7;
    graphValue1 = other.graphValue1;
    graphValue2 = other.graphValue2;
    graphValue3 = other.graphValue3;
    graphValue4 = other.graphValue4;
    graphValue5 = other.graphValue5;
    graphValue6 = other.graphValue6;
    objectRect = other.objectRect;
    graphText2 = other.graphText2;
    graphWord8 = other.graphWord8;
    graphWord9 = other.graphWord9;
    graphWord10 = other.graphWord10;
    std::copy(std::begin(other.copiedBytes), std::end(other.copiedBytes), std::begin(copiedBytes));
    drawOnlyWhenForced = other.drawOnlyWhenForced;
    graphFlag1 = other.graphFlag1;
    graphOptionA = other.graphOptionA;
    graphWord11 = other.graphWord11;
    graphOptionC = other.graphOptionC;
    graphOptionE = other.graphOptionE;
    graphWord12 = other.graphWord12;
    graphWord13 = other.graphWord13;
    graphOptionD = other.graphOptionD;
    graphWord14 = other.graphWord14;
    graphWord15 = other.graphWord15;
    graphWord16 = other.graphWord16;
    graphWord17 = other.graphWord17;
    graphWord18 = other.graphWord18;
    graphWord19 = other.graphWord19;
    runtimeWord = other.runtimeWord;
    graphOptionB = other.graphOptionB;
    graphWord20 = other.graphWord20;
    graphWord21 = other.graphWord21;
    graphWord22 = other.graphWord22;
    graphWord23 = other.graphWord23;
    graphWord24 = other.graphWord24;
    graphWord25 = other.graphWord25;
    graphWord26 = other.graphWord26;
    graphWord27 = other.graphWord27;
    std::copy(std::begin(other.runtimeWords), std::end(other.runtimeWords), std::begin(runtimeWords));
    std::copy(std::begin(other.graphMargins), std::end(other.graphMargins), std::begin(graphMargins));
    graphWord28 = other.graphWord28;
    graphWord29 = other.graphWord29;
    graphWord30 = other.graphWord30;
    graphWord31 = other.graphWord31;
    graphWord32 = other.graphWord32;
    graphWord33 = other.graphWord33;
    graphWord34 = other.graphWord34;
    graphByte1 = other.graphByte1;
    graphWord35 = other.graphWord35;
    graphWord36 = other.graphWord36;
    std::copy(std::begin(other.graphColours), std::end(other.graphColours), std::begin(graphColours));
    graphBlock = other.graphBlock;
    hasConditions = other.hasConditions;
    graphByte2 = other.graphByte2;
    conditions.RemoveAll();
    // Condition elements are copied by their own clone function, unlike the inks and labels below,
    // which use plain list assignment.
    CloneConditionElements(conditions, other.conditions);
    inkRefs = other.inkRefs;
    labels = other.labels;
    graphWord5 = ownWord5;
    spareWord = ownSpareWord;
    spareByte = ownSpareByte;
    pendingInkRefs = std::move(ownPending);
}

namespace {

// Different slots still match if the document's colour table gives them the same colour. Equal
// slots need no lookup.
bool SameColour(const OrvexDoc_struct& doc, ColorReference a, ColorReference b)
{
    if (a.slot == b.slot)
        return true;
    return GetDocColorValue(doc, a, false) == GetDocColorValue(doc, b, false);
}

// Order matters: the slots 1, 2 and 2, 1 are different lists. Two empty lists are the same.
bool SameInks(const OCArray<inkref_record>& a, const OCArray<inkref_record>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a[i].slot != b[i].slot)
            return false;
    return true;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// Compares what the graph looks like and holds, not which object it is: objectNumber and
// stackingNumber are left out, so two separate graphs can be equal.
bool CFormDDGraph::IsEqual(const CFormDDGraph& other, CDravikDoc& doc) const
{
    const auto dots = [&doc](const value_unit& v) { return ResolveValueUnit(doc, v); };
    // The plain members come first, so that most differences are found before any unit or colour
    // is resolved. graphBlock is compared byte by byte. Of graphWord35 only the low byte counts:
    // 0x0101 and 0x0201 pass as equal.
    const bool words = SameRect(displayRect, other.displayRect) && graphText1 == other.graphText1 &&
        gridNumber == other.gridNumber && graphWord1 == other.graphWord1 && fontNumber == other.fontNumber &&
        std::equal(std::begin(graphWords), std::end(graphWords), std::begin(other.graphWords)) &&
        xUnit == other.xUnit && yUnit == other.yUnit && graphWord4 == other.graphWord4 &&
        graphMode == other.graphMode && graphWord6 == other.graphWord6 && graphWord7 == other.graphWord7 &&
        std::equal(std::begin(copiedBytes), std::end(copiedBytes), std::begin(other.copiedBytes)) &&
        graphWord12 == other.graphWord12 && graphWord13 == other.graphWord13 && graphWord14 == other.graphWord14 &&
        graphWord15 == other.graphWord15 && graphWord16 == other.graphWord16 && graphWord17 == other.graphWord17 &&
        graphWord19 == other.graphWord19 && graphWord20 == other.graphWord20 && graphWord21 == other.graphWord21 &&
        graphWord22 == other.graphWord22 && graphWord23 == other.graphWord23 && graphWord24 == other.graphWord24 &&
        graphWord25 == other.graphWord25 && graphWord26 == other.graphWord26 && graphWord28 == other.graphWord28 &&
        graphWord29 == other.graphWord29 && graphWord30 == other.graphWord30 && graphWord31 == other.graphWord31 &&
        graphWord32 == other.graphWord32 && graphWord33 == other.graphWord33 && graphWord36 == other.graphWord36 &&
        graphText2 == other.graphText2 && graphWord8 == other.graphWord8 && graphWord9 == other.graphWord9 &&
        graphWord10 == other.graphWord10 && graphWord11 == other.graphWord11 && graphOptionA == other.graphOptionA &&
        std::memcmp(&graphBlock, &other.graphBlock, sizeof graphBlock) == 0 && graphOptionE == other.graphOptionE &&
        graphOptionB == other.graphOptionB && graphOptionC == other.graphOptionC &&
        graphWord34 == other.graphWord34 && graphByte1 == other.graphByte1 && graphWord27 == other.graphWord27 &&
        (graphWord35 & 0xFF) == (other.graphWord35 & 0xFF) && graphOptionD == other.graphOptionD;
    if (!words)
        return false;
    const value_unit* mine[] = {&graphValue1, &graphValue2, &graphValue3, &graphValue4, &graphValue5, &graphValue6};
    const value_unit* theirs[] = {&other.graphValue1, &other.graphValue2, &other.graphValue3,
                                  &other.graphValue4, &other.graphValue5, &other.graphValue6};
    // Measurements are compared after resolving, so the same length given in two different units
    // counts as equal. Both tables must list the values in the same order.
    for (size_t i = 0; i < std::size(mine); ++i)
        if (dots(*mine[i]) != dots(*theirs[i]))
            return false;
    if (!CompareConditionElements(conditions, other.conditions))
        return false;
    for (size_t i = 0; i < std::size(graphColours); ++i)
        if (!SameColour(doc, graphColours[i], other.graphColours[i]))
            return false;
    // The equal label count checked here is what lets the loop below index both lists with one
    // counter.
    if (!SameInks(inkRefs, other.inkRefs) || labels.GetSize() != other.labels.GetSize())
        return false;
    for (int i = 0; i < labels.GetSize(); ++i)
        if (!(labels[i] == other.labels[i]))
            return false;
    return true;
}

void CFormDDGraph::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    // Needs the old grid number and so must run before gridNumber is overwritten.
    const GridCellChange change = CellChangeBetween(doc, gridNumber, newGrid);
    gridNumber = static_cast<int16_t>(newGrid);
    // graphValue3 and graphValue1 are re-expressed along x, graphValue4 and graphValue2 along y;
    // graphValue5 and graphValue6 stay as they are. The rectangles are not touched, so the bounds
    // have to be computed again afterwards.
    ReexpressX(doc, graphValue3, change);
    ReexpressX(doc, graphValue1, change);
    ReexpressY(doc, graphValue4, change);
    ReexpressY(doc, graphValue2, change);
}
