#pragma once

// The parts of the kinds' behaviours that several kinds share: the fields
// every kind keeps under the same names, the shapes' locks, planes and
// repetitions, and helpers on colours, runs and turns. Each kind's own
// behaviour derives from these in its kind's source, which registers it.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>

#include "core/MilliDotsToDots.h"
#include "model/CDravikDoc.h"
#include "model/ConditionNode.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectReferences.h"
#include "model/FormObjectVisitor.h"
#include "model/GroupMemberGeometry.h"
#include "model/MeasurementValues.h"
#include "model/PositionAttachedText.h"
#include "model/UpdateTextObjectMetrics.h"

// The first run's colour, when any run sets a colour of its own.
std::optional<int> TextColourSlot(const CFormText& text);

// The fields every kind keeps under the same names, and its list in the document.
// `kListOrder` places its list among the document's; `kAddNew` makes a new
// object of the document's (a kind with steps of its own names its own).
template <typename T, int kKind, int kListOrder, T* (CDravikDoc::*kAddNew)(int) = &CDravikDoc::AddNewOf<T>>
class FormObjectBehaviourOf : public FormObjectBehaviour {
public:
    int Kind() const override { return kKind; }
    int ListOrder() const override { return kListOrder; }
    const std::type_info& ObjectPointerType() const override { return typeid(T*); }
    std::unique_ptr<AnyFormObjectList> NewList() const override { return std::make_unique<FormObjectList<T>>(); }
    bool IsExactly(const CObject& object) const override { return typeid(object) == typeid(T); }
    RECT& DisplayRect(CObject& object) const override { return Of(object).displayRect; }
    uint8_t& GroupNumber(CObject& object) const override { return Of(object).groupNumber; }
    int GridNumber(const CObject& object) const override { return Of(object).gridNumber; }
    int16_t& GridNumberSlot(CObject& object) const override { return Of(object).gridNumber; }
    bool HeldBy(const OrvexDoc_struct& doc, const CObject* object) const override
    {
        if (!object)
            return false;
        for (const T* item : doc.template ListOf<T>().Objects())
            if (static_cast<const CObject*>(item) == object)
                return true;
        return false;
    }
    int16_t OrdinalIn(const OrvexDoc_struct& doc, const CObject* object) const override
    {
        int16_t n = 0;
        for (const T* item : doc.template ListOf<T>().Objects()) {
            if (item == object)
                return n;
            ++n;
        }
        return -1;
    }
    CObject* AppendCopy(CDravikDoc& doc, const CObject& source) const override
    {
        auto copy = std::make_unique<T>();
        Assign(doc, *copy, Of(source));
        return doc.template ListOf<T>().AddTail(std::move(copy));
    }
    CObject* AddNew(CDravikDoc& doc, int flag) const override { return (doc.*kAddNew)(flag); }
    CObject* ScratchCopy(WorkingCopies& copies) const override { return copies.Of<T>().get(); }
    CObject& ScratchSlot(WorkingCopies& copies) const override
    {
        std::unique_ptr<T>& slot = copies.Of<T>();
        if (!slot)
            slot = std::make_unique<T>();
        return *slot;
    }
    // --- Planes, marquee, alignment guides and the group drag's scratch copies
    // Texts and data boxes line up with the rectangle they are placed in.
    std::optional<GuideEdges> GuideEdgesOf(const CObject& object) const override
    {
        if constexpr (requires(const T& o) { o.placedRect; })
            return GuideEdges{Of(object).placedRect};
        else
            return std::nullopt;
    }
    void SwapScratch(WorkingCopies& a, WorkingCopies& b) const override { std::swap(a.Of<T>(), b.Of<T>()); }
    void CopyInto(CDravikDoc& doc, CObject& target, const CObject& source) const override
    {
        Assign(doc, Of(target), Of(source));
    }
    std::unique_ptr<CObject> Clone(CDravikDoc& doc, const CObject& source) const override
    {
        auto copy = std::make_unique<T>();
        Assign(doc, *copy, Of(source));
        return copy;
    }
    void FillFrom(CDravikDoc& doc, CObject& target, const CObject& source) const override
    {
        T& to = Of(target);
        const uint16_t number = to.objectNumber;
        const uint16_t stacking = to.stackingNumber;
        Assign(doc, to, Of(source));
        to.objectNumber = number;
        to.stackingNumber = stacking;
    }
    // --- Design view: hit test, draw lists and turns with the page
    uint16_t StackingNumber(const CObject& object) const override { return Of(object).stackingNumber; }
    bool OnDataPlane(const CObject& object) const override
    {
        if constexpr (requires(const T& o) { o.hasConditions; })
            return Of(object).hasConditions != 0;
        else
            return false;
    }
    ColorReference* FillColour(CObject& object) const override
    {
        if constexpr (requires(T& o) { o.fillColour; })
            return &Of(object).fillColour;
        else
            return nullptr;
    }
    // A class the visitor names is visited as itself, any other as an object.
    void Accept(CObject& object, FormObjectVisitor& visitor) const override
    {
        if constexpr (requires(FormObjectVisitor& v, T& o) { v.Visit(o); })
            visitor.Visit(Of(object));
        else
            visitor.VisitOther(object);
    }
    // --- Output run copies
    CObject* AppendExactCopy(OrvexDoc_struct& doc, const CObject& source) const override
    {
        return doc.template ListOf<T>().AddTail(std::make_unique<T>(Of(source)));
    }
    std::unique_ptr<CObject> ExactCopy(const CObject& source) const override { return std::make_unique<T>(Of(source)); }
    // --- Walks over every list
    bool IsSuppressed(const CObject& object) const override
    {
        if constexpr (requires(const T& o) { o.suppressed; })
            return Of(object).suppressed != 0;
        else
            return false;
    }
    CObject* AppendCopyTo(OrvexDoc_struct& target, const CObject& source) const override
    {
        return target.template ListOf<T>().AddTail(std::make_unique<T>(Of(source)));
    }

protected:
    static T& Of(CObject& object) { return static_cast<T&>(object); }
    static const T& Of(const CObject& object) { return static_cast<const T&>(object); }

private:
    virtual void Assign(CDravikDoc& doc, T& target, const T& source) const = 0;
};

int32_t FormObjectBehavioursResolve(CDravikDoc& doc, const value_unit& value);

// The positions of a repetition that move with the object: both lists for
// positions on both axes, the axis's list for positions along one.
void FormObjectBehavioursVisitRepeats(FormRepeats& repeats, const PositionVisitor& visit);

// The colours of a box, circle or path: its pen and, where it has an inside,
// its fill; filling one that was not filled turns its fill on.
template <typename Shape>
bool TakeFilledShapeColour(Shape& shape, ColorReference& pen, bool hasInside, bool fill, const ColourSlotTaker& take)
{
    if (!fill)
        return take(pen.slot);
    if (!hasInside)
        return false;
    const bool changed = take(shape.fillColour.slot) || shape.filled == 0;
    shape.filled = 1;
    return changed;
}

template <typename Shape>
std::optional<int> FilledShapeDialogSlot(const Shape& shape, const ColorReference& pen, bool fill)
{
    if (fill)
        return shape.filled ? shape.fillColour.slot : 0;
    return pen.slot;
}

template <typename Shape>
std::optional<int> FilledShapeRoleSlot(const Shape& shape, const ColorReference& pen, bool hasInside, ColourRole role)
{
    if (role == ColourRole::Border)
        return pen.slot;
    if (role == ColourRole::Fill && shape.filled && hasInside)
        return shape.fillColour.slot;
    return std::nullopt;
}

// Lines, boxes, circles and paths: shapes with a lock, a drawing order, the
// two planes, conditions and repetitions placed by clicks.
template <typename T, int kKind, int kListOrder, T* (CDravikDoc::*kAddNew)(int) = &CDravikDoc::AddNewOf<T>>
class ShapeBehaviourOf : public FormObjectBehaviourOf<T, kKind, kListOrder, kAddNew> {
    using Base = FormObjectBehaviourOf<T, kKind, kListOrder, kAddNew>;

public:
    bool IsShape() const override { return true; }
    void DrawShape(CDC& dc, CDravikDoc& doc, const CObject& object, const DesignPlacement* placement) const override
    {
        Base::Of(object).DrawOnView(dc, doc, false, placement);
    }
    bool IsLocked(const CObject& object) const override { return Base::Of(object).locked != 0; }
    uint8_t* LockByte(CObject& object) const override { return &Base::Of(object).locked; }
    int16_t* DrawingOrder(CObject& object) const override { return &Base::Of(object).drawingOrder; }
    uint8_t* BackgroundPlane(CObject& object) const override { return &Base::Of(object).backgroundPlane; }
    attachment_block* AttachmentBlock(CObject& object) const override { return &Base::Of(object).attachment; }
    bool OnTemplatePlane(const CObject& object) const override { return Base::Of(object).templatePlane != 0; }
    bool IsConditional(const CObject& object) const override
    {
        return Base::Of(object).hasConditions != 0 && Base::Of(object).conditions.GetSize() > 0;
    }
    bool KeepsConditions(const CObject& object) const override
    {
        return Base::Of(object).hasConditions != 0 || !Base::Of(object).conditions.IsEmpty();
    }
    // --- Walks over every list
    // Lines, boxes and circles are bounded as the geometry tables are built
    // again; a path's points are its bounds.
    void BoundLoaded(CDravikDoc&, CObject&) const override {}
    bool HasRepeatCopies(const CObject& object) const override { return Base::Of(object).repeats.count != 0; }
    FormRepeats* ClickRepeats(CObject& object) const override { return &Base::Of(object).repeats; }
    void VisitRepeatPositions(CObject& object, const PositionVisitor& visit) const override
    {
        FormObjectBehavioursVisitRepeats(Base::Of(object).repeats, visit);
    }
    // The border taken and the bounds worked out again with the shape's state
    // before the change in the working copy, while what is tied to it follows
    // (paths carry nothing and take their own).
    void ApplyBorder(CDravikDoc& doc, CObject& object, const BorderLook& look,
                     const EditedFollower& follow) const override
    {
        const T before = Base::Of(object);
        this->SetBorder(object, look);
        const PreviousStateScope previous(doc.Working.template Of<T>(), before);
        Base::Of(object).NormalizeBounds(doc, false);
        follow(object);
    }
    // --- Conditional looks
    OCArray<cfe_condition>* ElementConditions(CObject& object) const override
    {
        return Base::Of(object).hasConditions ? &Base::Of(object).conditions : nullptr;
    }
    std::optional<ElementLook>* OwnLook(CObject& object) const override { return &Base::Of(object).ownLook; }
};

// A shape paints nothing without a pen of 1 dot or more, a fill or
// conditions, and a suppressed one only with conditions; its pen and, when
// filled, its fill are its inks.
OutputSetLook FormObjectBehavioursShapeSetLook(bool variable, bool suppressed, int16_t stroke, bool filled,
                                               uint8_t penSlot, uint8_t fillSlot);

// Boxes, circles and paths: a pen colour and, where the shape has an inside
// (a path only once closed), a fill.
template <typename T, int kKind, int kListOrder, ColorReference T::*kPen,
          T* (CDravikDoc::*kAddNew)(int) = &CDravikDoc::AddNewOf<T>>
class FilledShapeBehaviourOf : public ShapeBehaviourOf<T, kKind, kListOrder, kAddNew> {
    using Base = FormObjectBehaviourOf<T, kKind, kListOrder, kAddNew>;
    static bool HasInside(const T& shape)
    {
        if constexpr (requires { shape.closed; })
            return shape.closed != 0;
        else
            return true;
    }

public:
    bool TakeColour(CObject& object, bool fill, const ColourSlotTaker& take) const override
    {
        T& shape = Base::Of(object);
        return TakeFilledShapeColour(shape, shape.*kPen, HasInside(shape), fill, take);
    }
    std::optional<int> DialogColourSlot(const CObject& object, bool fill) const override
    {
        const T& shape = Base::Of(object);
        return FilledShapeDialogSlot(shape, shape.*kPen, fill);
    }
    std::optional<int> RoleColourSlot(const CObject& object, ColourRole role) const override
    {
        const T& shape = Base::Of(object);
        return FilledShapeRoleSlot(shape, shape.*kPen, HasInside(shape), role);
    }
    bool FillState(const CObject& object, bool& filled) const override
    {
        filled = Base::Of(object).filled != 0;
        return HasInside(Base::Of(object));
    }
    OutputSetLook OutputSetLookOf(const CObject& object) const override
    {
        const T& o = Base::Of(object);
        return FormObjectBehavioursShapeSetLook(o.hasConditions != 0, o.suppressed != 0, *this->LineWidth(object),
                                                o.filled != 0, (o.*kPen).slot, o.fillColour.slot);
    }
    void MapColourReferences(OrvexDoc_struct&, CObject& object, const std::function<uint8_t(uint8_t)>& map) const override
    {
        T& o = Base::Of(object);
        MapColourSlot(o.*kPen, map);
        MapColourSlot(o.fillColour, map);
        MapConditionColours(o.conditions, map);
    }
};

// A shape filled or changing with the data sits below the other shapes
// (`classed`: a line keeps the class of the others); a stroke below 1 dot
// on an unfilled, fixed shape paints nothing and is drawn last.
OutputLayering FormObjectBehavioursShapeLayering(int16_t drawingOrder, int16_t width, bool filled, bool variable,
                                                 uint8_t group, bool classed);

// Down (1) from a tall rectangle when the point lies above or below it, from
// a wide one when it lies within its width; else across (0).
int FormObjectBehavioursDirectionByRect(const RECT& r, POINT p);

// The page's orientation code, 4 read as 1.
int FormObjectBehavioursPageTurnCode(const OrvexDoc_struct& doc);

// Every run list of a conditional box's text branches.
template <typename Nodes, typename Visit>
void FormObjectBehavioursEachBranch(Nodes& nodes, const Visit& visit)
{
    for (auto& node : nodes) {
        if (node.node_type == kNodeTextRuns && node.text_runs)
            visit(*node.text_runs);
        if (node.children)
            FormObjectBehavioursEachBranch(*node.children, visit);
    }
}

// Every font number that a box's rules choose of their own.
template <typename Nodes, typename Visit>
void FormObjectBehavioursEachRuleFont(Nodes& nodes, const Visit& visit)
{
    for (auto& node : nodes) {
        if (node.RefersToFont() && node.use_current_font == 0 && node.font_number > 0)
            visit(node.font_number);
        if (node.children)
            FormObjectBehavioursEachRuleFont(*node.children, visit);
    }
}

// The colour slot of each run that sets a colour (its colour's low byte).
void FormObjectBehavioursRunColourSlots(OCArray<text_data_record>& runs, const std::function<void(uint8_t&)>& visit);

// A text keeps no flip flags: it is never mirrored.
int FormObjectBehavioursTextTurnOnPage(const OrvexDoc_struct& doc, const CFormText& text, int& flag);
