// The registry of the form object kinds' behaviours, by kind code, and the
// helpers their behaviours share.

#include <vector>

#include "model/FormObjectBehaviourOf.h"
#include "model/FormObjectLists.h"

std::optional<int> TextColourSlot(const CFormText& text)
{
    for (const text_data_record& run : text.runs)
        if (run.SetsColour())
            return text.runs[0].ColourSlot();
    return std::nullopt;
}

int32_t FormObjectBehavioursResolve(CDravikDoc& doc, const value_unit& value) { return ResolveValueUnit(doc, value); }

// Random repeats hold positions on both axes, so the xs are visited and then the ys. Exact repeats
// run along one axis, where 0 means x and any other value means y. In other modes nothing is
// visited, even if the lists still hold values. The visitor gets the stored elements themselves,
// so what it writes stays in the repeats.
void FormObjectBehavioursVisitRepeats(FormRepeats& repeats, const PositionVisitor& visit)
{
    const bool both = repeats.mode == RepeatRandom;
    const bool alongX = repeats.mode == RepeatExact && repeats.axis == 0;
    const bool alongY = repeats.mode == RepeatExact && repeats.axis != 0;
    if (both || alongX)
        for (int i = 0; i < repeats.xs.GetSize(); ++i)
            visit(repeats.xs[i], PositionAxis::X);
    if (both || alongY)
        for (int i = 0; i < repeats.ys.GetSize(); ++i)
            visit(repeats.ys[i], PositionAxis::Y);
}

OutputLayering FormObjectBehavioursShapeLayering(int16_t drawingOrder, int16_t width, bool filled, bool variable,
                                                 uint8_t group, bool classed)
{
    OutputLayering layering;
    // An unclassed shape keeps the default drawing class of OutputLayering.
    if (classed)
        layering.drawingClass = filled || variable ? 2 : 3;
    // A shape with no outline, no fill and no variable look gives up its drawing order: width 0,
    // unfilled and not variable yields kPaintsNothingFront, while the same shape filled keeps
    // drawingOrder.
    layering.frontNumber = width < 1 && !filled && !variable ? kPaintsNothingFront : drawingOrder;
    layering.groupNumber = group;
    return layering;
}

// Answers 1 or 0 from the point's place against the longer side; a square counts as tall, and
// points on an edge count as inside. With a rectangle from (0,0) to (10,40), the point (50,20)
// gives 0 and (50,45) gives 1.
int FormObjectBehavioursDirectionByRect(const RECT& r, POINT p)
{
    const bool insideX = p.x >= r.left && p.x <= r.right;
    if (r.bottom - r.top >= r.right - r.left)
        return (p.y < r.top || p.y > r.bottom) ? 1 : 0;
    return insideX ? 1 : 0;
}

int FormObjectBehavioursPageTurnCode(const OrvexDoc_struct& doc)
{
    const int code = static_cast<int>(doc.PageSetup.Orientation());
    // Code 4 counts as 1. Left as 4 it would act as 0 in the modulo 4 arithmetic of
    // FormObjectBehavioursTextTurnOnPage.
    return code == 4 ? 1 : code;
}

void FormObjectBehavioursRunColourSlots(OCArray<text_data_record>& runs, const std::function<void(uint8_t&)>& visit)
{
    for (int i = 0; i < runs.GetSize(); ++i) {
        text_data_record& run = runs[i];
        if (!run.SetsColour())
            continue;
        // The visitor changes a copy of the slot, which is then put back into the low byte so that
        // the upper 24 bits of the colour survive.
        uint8_t slot = run.ColourSlot();
        visit(slot);
        run.colour = (run.colour & ~0xFFu) | slot;
    }
}

int FormObjectBehavioursTextTurnOnPage(const OrvexDoc_struct& doc, const CFormText& text, int& flag)
{
    const int page = FormObjectBehavioursPageTurnCode(doc);
    flag = text.IsBarcode() ? 0 : 1;
    // A font orientation of 4 follows the page, so the turn below comes out as 0.
    const int orientation = text.fontOrientation == 4 ? page : text.fontOrientation;
    // The remainder of a negative number is negative in C++, hence the added 4: orientation 0 on a
    // page turned 3 gives -3, then 1.
    return ((orientation - page) % 4 + 4) % 4;
}

namespace {

// Filled during static initialisation by the kinds' sources, read after;
// indexed by kind code.
std::vector<const FormObjectBehaviour*>& FormObjectBehaviourTable()
{
    // Being local to the function, the table is built on first use, so a registration may run
    // before the other statics of this source are initialised.
    static std::vector<const FormObjectBehaviour*> table;
    return table;
}

}  // namespace

// Only the address is kept, so the behaviour must outlive every lookup. The table grows to fit the
// code, leaving null gaps: registering code 11 in an empty table makes 12 entries. A second
// registration of a code replaces the first.
FormObjectKindRegistration::FormObjectKindRegistration(const FormObjectBehaviour& behaviour)
{
    auto& table = FormObjectBehaviourTable();
    const auto kind = static_cast<size_t>(behaviour.Kind());
    if (table.size() <= kind)
        table.resize(kind + 1, nullptr);
    table[kind] = &behaviour;
}

// Null stands for a negative code, one past the table's end and a gap between registered codes
// alike, so callers must test the result.
const FormObjectBehaviour* BehaviourOfKind(int kind)
{
    const auto& table = FormObjectBehaviourTable();
    if (kind < 0 || static_cast<size_t>(kind) >= table.size())
        return nullptr;
    return table[static_cast<size_t>(kind)];
}

// Handles 0 to 7 pair up two apart, each pair sharing one pull; any other number, negative ones
// included, moves as a point.
HandlePull HandlePullByNumber(int handle)
{
    switch (handle) {
    case 0:
    case 2:
        return HandlePull::Across;
    case 1:
    case 3:
        return HandlePull::Down;
    case 4:
    case 6:
        return HandlePull::Falling;
    case 5:
    case 7:
        return HandlePull::Rising;
    default:
        return HandlePull::Point;
    }
}

// A code without a behaviour answers false instead of failing, and the kind questions that follow
// keep to the same rule.
bool IsTextObjectKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsTextObject();
}

bool IsDataBoxKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsDataBox();
}

bool IsPlainTextKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsPlainText();
}

bool IsPictureKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsPicture();
}

bool IsLogoObjectKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsLogo();
}

bool IsGraphKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsGraph();
}

bool IsOmrFieldKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsOmrField();
}

bool IsShapeKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsShape();
}

bool TiedObjectsFollowEditsOfKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->TiedObjectsFollowEdits();
}

bool IsTieContainerKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsTieContainer();
}

bool KindHasRoundableCorners(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->HasRoundableCorners();
}

bool IsLineKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsLine();
}

bool IsBoxKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsBox();
}

bool IsCircleKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsCircle();
}

bool IsPathKind(int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsPath();
}

// The order is fixed at the first call: a kind registered later would be missing from it, and its
// class would end the program in ListSlotOfClass.
const std::vector<const FormObjectBehaviour*>& BehavioursInListOrder()
{
    // Made at the first document, after every registration.
    static const std::vector<const FormObjectBehaviour*> ordered = [] {
        std::vector<const FormObjectBehaviour*> behaviours;
        for (const FormObjectBehaviour* behaviour : FormObjectBehaviourTable())
            if (behaviour)
                behaviours.push_back(behaviour);
        // The sort is stable, so kinds with equal ListOrder stay in ascending kind code, the order
        // in which the table was walked.
        std::stable_sort(behaviours.begin(), behaviours.end(),
                         [](const auto* a, const auto* b) { return a->ListOrder() < b->ListOrder(); });
        return behaviours;
    }();
    return ordered;
}

// The slot found here also indexes the lists of FormObjectLists, which are made in this same
// order. The comparison is on the pointer type, so the class itself need not be complete at the
// caller.
std::size_t ListSlotOfClass(const std::type_info& objectPointer)
{
    const auto& behaviours = BehavioursInListOrder();
    for (std::size_t slot = 0; slot < behaviours.size(); ++slot)
        if (behaviours[slot]->ObjectPointerType() == objectPointer)
            return slot;
    // A class without a registered kind cannot stand in a document.
    std::abort();
}

// The codes come in ascending order, not in list order.
std::vector<int> RegisteredFormObjectKinds()
{
    std::vector<int> kinds;
    const auto& table = FormObjectBehaviourTable();
    for (size_t kind = 0; kind < table.size(); ++kind)
        if (table[kind])
            kinds.push_back(static_cast<int>(kind));
    return kinds;
}

// The step is in millidots. An object that is not free stays wholly unmoved, its display rectangle
// included.
void MoveFormObjectBy(CDravikDoc& doc, CObject& object, const FormObjectBehaviour& behaviour, int32_t dx, int32_t dy)
{
    if (!behaviour.IsFreeObject())
        return;
    const auto shift = [&](value_unit& value, PositionAxis axis) {
        const int32_t by = axis == PositionAxis::X ? dx : dy;
        // The step is added to the resolved position, since the stored value may be in another
        // unit; the unit itself is kept.
        value = value_unit::Resolved(ResolveValueUnit(doc, value) + by, value.Unit());
    };
    behaviour.VisitAnchor(object, shift);
    behaviour.VisitRepeatPositions(object, shift);
    RECT& rect = behaviour.DisplayRect(object);
    // The display rectangle is in dots, so it takes the converted step. It is shifted rather than
    // worked out again from the moved anchor.
    const int32_t x = MilliDotsToDots(dx), y = MilliDotsToDots(dy);
    rect.left += x;
    rect.right += x;
    rect.top += y;
    rect.bottom += y;
}

// Takes the first value visited on each axis and ignores later ones on that axis; an axis with no
// value gives 0.
POINT AnchorPointOf(CDravikDoc& doc, const FormObjectBehaviour& behaviour, CObject& object)
{
    std::optional<int32_t> x, y;
    behaviour.VisitAnchor(object, [&](value_unit& value, PositionAxis axis) {
        std::optional<int32_t>& at = axis == PositionAxis::X ? x : y;
        if (!at)
            at = ResolveValueUnit(doc, value);
    });
    return {x.value_or(0), y.value_or(0)};
}

OutputSetLook FormObjectBehavioursShapeSetLook(bool variable, bool suppressed, int16_t stroke, bool filled,
                                               uint8_t penSlot, uint8_t fillSlot)
{
    OutputSetLook look;
    look.variable = variable;
    // A variable shape never counts as painting nothing, even when suppressed. A fixed one does
    // when it is suppressed, or when its stroke is below 1 and it has no fill.
    look.paintsNothing = !(stroke >= 1 || filled || variable) || (suppressed && !variable);
    // The pen's slot is listed whatever the stroke width, the fill's only for a filled shape.
    look.inkSlots.push_back(penSlot);
    if (filled)
        look.inkSlots.push_back(fillSlot);
    return look;
}
