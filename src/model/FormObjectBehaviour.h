#pragma once

// What every form object kind does, behind one interface: the code that
// works on mixed selections (the view, the clipboard, the group commands)
// asks the kind's behaviour instead of switching on the kind code. Each kind
// has one implementation, in its kind's source, registered by its kind code
// (FormObjectKindRegistration).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "model/ElementLook.h"
#include "platform/gdi/Geometry.h"

struct FontReference;
struct FormRepeats;
struct attachment_block;
struct cfe_condition;
struct ColorReference;
class AnyFormObjectList;
class CDC;
class CDravikDoc;
class CImageSuper;
struct DesignPlacement;
class CObject;
class FormObjectVisitor;
class WorkingCopies;
struct OrvexDoc_struct;
struct value_unit;
struct text_data_record;
template <typename T>
class OCArray;

enum class PositionAxis { X, Y };
// One coordinate value of an object and the axis it lies on.
using PositionVisitor = std::function<void(value_unit&, PositionAxis)>;
// The colours of an object the ribbon's colour buttons set.
enum class ColourRole { Border, Fill, Text };
// Points a colour slot at the colour being applied; true when it changed.
using ColourSlotTaker = std::function<bool(uint8_t& slot)>;

// The area an object covers before its bounds are worked out: left, top,
// width and height in internal units, relative to its grid.
struct PlacedArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What one repeated instance covers from its reference point (internal
// units), and the pen the page test leaves room for (dots).
struct RepeatCover {
    POINT start{};
    POINT size{};
    int margin = 4;
};

// The style (0 solid, 1 broken, 2 dotted, 3 none) and thickness (dots) of
// a pen or border.
struct BorderLook {
    int style = 0;
    int thickness = 0;
};

// Why the bounds are worked out again: after a move or resize, or after the
// object was pulled back onto the page (a data box then tests whether it is
// off the page).
enum class BoundsPass { Moved, PulledOntoPage };

// Where an object lies along one axis: its start, end and middle in
// internal units, as the group alignment lines objects up.
struct AxisSpan {
    int32_t start = 0;
    int32_t end = 0;
    int32_t middle = 0;
};

// The width and height (dots) the same-size commands compare; a horizontal
// line has no height and a vertical one no width.
struct GroupMemberSize {
    int32_t width = 0;
    int32_t height = 0;
    bool hasWidth = true;
    bool hasHeight = true;
};

enum class SizeMatch { Width, Height, Both };

// Where the status panes place an object (internal units) and which of its
// sizes they let the user edit.
struct StatusPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool widthEditable = false;
    bool heightEditable = false;
};

// What the selection's kind name says beside the kind: conditional, a
// rounded box, a formula box.
struct KindNameMarks {
    bool conditional = false;
    bool rounded = false;
    bool formula = false;
};

// A press with a kind's tool: where (page dots), the unit new measurements
// take, the corners a new box takes, and the object the tool is still
// drawing (a path's points so far), if any.
struct ToolPress {
    POINT dots{};
    uint32_t unit = 0;
    int cornerMask = 0;
    CObject* inProgress = nullptr;
};

// Which way dragging a handle pulls: across, down, along a falling or a
// rising diagonal, or a point of its own.
enum class HandlePull { Across, Down, Falling, Rising, Point };
// 0 and 2 across, 1 and 3 down, 4 and 6 falling, 5 and 7 rising; the
// others are points.
HandlePull HandlePullByNumber(int handle);

// Called after an edited line, box or circle is measured again, while its
// previous state is still in the document's working copy.
using EditedFollower = std::function<void(CObject&)>;

// The front number of objects that paint nothing: an output run draws them
// last.
inline constexpr int16_t kPaintsNothingFront = 32767;

// Where an output run layers an object among the others: its class (0 a
// picture in the background, 1 another picture, 2 a filled or variable
// shape, 3 other shapes and lines, 4 a text, 5 a data box), its front number
// (-1 none), its group (0 none) and the block that ties it to a container
// (none for shapes).
struct OutputLayering {
    int drawingClass = 3;
    int16_t frontNumber = -1;
    uint8_t groupNumber = 0;
    const attachment_block* attachment = nullptr;
};

// What sorts an object into an output run's sets: it changes with the data,
// it paints nothing (left out), it is a picture on the background plane, and
// the colour slots it paints with (a tint among them sets it apart).
struct OutputSetLook {
    bool variable = false;
    bool paintsNothing = false;
    bool backgroundPicture = false;
    std::vector<uint8_t> inkSlots;
};

class FormObjectBehaviour {
public:
    virtual ~FormObjectBehaviour() = default;

    virtual int Kind() const = 0;
    // Its list's place among the document's lists, the type of a pointer to
    // its objects, and an empty list of them.
    virtual int ListOrder() const = 0;
    virtual const std::type_info& ObjectPointerType() const = 0;
    virtual std::unique_ptr<AnyFormObjectList> NewList() const = 0;
    // Whether the object is of this kind's class itself (a data box is no text).
    virtual bool IsExactly(const CObject& object) const = 0;
    // Texts and data boxes: objects of the text class, with runs, fonts and a
    // frame the view edits as text.
    virtual bool IsTextObject() const { return false; }
    // A data box: a text object filled from the record, with a template,
    // formula and conditional texts of its own.
    virtual bool IsDataBox() const { return false; }
    // A text that is no data box.
    virtual bool IsPlainText() const { return false; }
    // A picture, a logo, a graph or an OMR field: each has commands of its own.
    virtual bool IsPicture() const { return false; }
    virtual bool IsLogo() const { return false; }
    virtual bool IsGraph() const { return false; }
    virtual bool IsOmrField() const { return false; }
    // Lines, boxes and circles: measured again after an edit against their
    // state before it, so that what is tied to them follows.
    virtual bool TiedObjectsFollowEdits() const { return false; }
    // Boxes and circles: texts, data boxes and pictures tied to them are
    // placed in them.
    virtual bool IsTieContainer() const { return false; }
    // Boxes, paths and OMR fields: the corner rounding commands round their
    // corners.
    virtual bool HasRoundableCorners() const { return false; }
    // A line, a box, a circle or a path: the commands of its shape alone.
    virtual bool IsLine() const { return false; }
    virtual bool IsBox() const { return false; }
    virtual bool IsCircle() const { return false; }
    virtual bool IsPath() const { return false; }

    // --- Fields every kind has
    virtual RECT& DisplayRect(CObject& object) const = 0;
    virtual uint8_t& GroupNumber(CObject& object) const = 0;
    virtual int GridNumber(const CObject& object) const = 0;
    virtual int16_t& GridNumberSlot(CObject& object) const = 0;
    // Dots around its display rectangle that a click still hits.
    virtual int HitMargin() const { return 1; }
    // Compares addresses only, so it is safe for a pointer whose object is gone.
    virtual bool HeldBy(const OrvexDoc_struct& doc, const CObject* object) const = 0;
    // Its place in the document's list of its kind; -1 when not there.
    virtual int16_t OrdinalIn(const OrvexDoc_struct& doc, const CObject* object) const = 0;
    // Texts, data boxes, logos, pictures and graphs keep no lock, and only
    // shapes and OMR fields a drawing-order number; texts, data boxes and
    // graphs no plane byte.
    virtual bool IsLocked(const CObject&) const { return false; }
    virtual uint8_t* LockByte(CObject&) const { return nullptr; }
    virtual int16_t* DrawingOrder(CObject&) const { return nullptr; }
    // The byte that puts it on the background plane.
    virtual uint8_t* BackgroundPlane(CObject&) const { return nullptr; }
    virtual bool OnTemplatePlane(const CObject&) const { return false; }
    // Conditions set and a condition list that is not empty (a data box's
    // conditional text).
    virtual bool IsConditional(const CObject&) const { return false; }
    // The flag that fills a box, circle or closed path; null for other kinds.
    virtual uint8_t* FilledFlag(CObject&) const { return nullptr; }
    // Quarter turns of a text, data box or picture; shapes turn their points.
    virtual int QuarterTurns(const CObject&) const { return 0; }
    // The pen of a line, path or circle, a box's or picture's border; nothing
    // for other kinds (a data box keeps no frame style or width).
    virtual std::optional<BorderLook> Border(const CObject&) const { return std::nullopt; }
    virtual void SetBorder(CObject&, const BorderLook&) const {}
    // The pen or border width in dots; nothing for kinds that draw none.
    virtual std::optional<int16_t> LineWidth(const CObject&) const { return std::nullopt; }
    virtual bool HasRepeatCopies(const CObject&) const { return false; }
    // Boxes and circles fill side areas; other kinds have none.
    virtual bool HasBorderSides(const CObject&) const { return false; }
    // Tied to a container: a text or data box in a cell or tied to a shape,
    // a picture placed in a box, a logo or graph with an attachment.
    virtual bool IsAttached(const CObject&) const { return false; }
    virtual void Detach(CObject&) const {}
    // Its place in its container, 0..8, or 9 for none: that of a text or data
    // box tied to something, or a picture's.
    virtual int ContainerPosition(const CObject&) const { return 9; }
    // The block that ties it to a container; null for OMR fields.
    virtual attachment_block* AttachmentBlock(CObject&) const { return nullptr; }
    // The mark of a member copied in a group copy's first pass; null for
    // shapes and OMR fields.
    virtual uint8_t* CopyPendingMark(CObject&) const { return nullptr; }
    // Placed by its container: a text or data box tied to a shape, a picture
    // in a box.
    virtual bool FollowsContainer(const CObject&) const { return false; }

    // --- Walks over every list
    // A shape whose outline is suppressed: it counts for no bounds of the
    // document's objects.
    virtual bool IsSuppressed(const CObject&) const { return false; }
    // Its bounds once the whole design file is read and the texts measured,
    // worked out as undo puts them back. Shapes take theirs when the geometry
    // tables are built again (a path's points are its bounds).
    virtual void BoundLoaded(CDravikDoc& doc, CObject& object) const
    {
        CalcBounds(doc, object);
        RestoreBounds(doc, object);
    }
    // A copy from the object alone, appended to another document's list of
    // the kind (a copy of the whole document): an OMR field's references to
    // the objects it is attached to point into the source's lists, so they
    // are left for the copy to bind again (unlike `AppendExactCopy`); throws
    // std::bad_alloc.
    virtual CObject* AppendCopyTo(OrvexDoc_struct& target, const CObject& source) const = 0;
    // The fonts of the font table and the slots of the colour table it
    // refers to (FormObjectReferences.h); `doc` holds it and its merged runs.
    virtual void VisitFontReferences(OrvexDoc_struct&, CObject&,
                                     const std::function<void(const FontReference&)>&) const
    {
    }
    virtual void MapColourReferences(OrvexDoc_struct&, CObject&, const std::function<uint8_t(uint8_t)>&) const {}
    // Drawn as a page image on printers of short names: circles, paths,
    // dotted lines, boxes with rounded corners or diagonals.
    virtual bool NeedsPageImage(const CObject&) const { return false; }

    // --- Place, move and bounds
    // Lines, boxes, circles, paths, texts, data boxes and pictures are free
    // objects: the selection and the group move them, and the undo ring keeps
    // them in its object arrays. Logos, graphs and OMR fields are placed by
    // their own commands, and the ring keeps them apart.
    virtual bool IsFreeObject() const { return true; }
    // The values that place the object (its corner, centre, ends or points);
    // none for the objects that are not free.
    virtual void VisitAnchor(CObject& object, const PositionVisitor& visit) const = 0;
    // The positions of its repetitions that move with it.
    virtual void VisitRepeatPositions(CObject&, const PositionVisitor&) const {}
    // Nothing for kinds the page pull leaves where they are, and for an
    // empty path.
    virtual std::optional<PlacedArea> Area(CDravikDoc&, CObject&) const { return std::nullopt; }
    // Its bounds worked out again; what the kind's bounds check gives, 0
    // when sound and 1 when it no longer fits the page.
    virtual int FitBounds(CDravikDoc&, CObject&, BoundsPass) const { return 0; }
    // The bounds after an edit, at Enter or at the end of a drag: 0 sound,
    // 1 or 2 degenerate as the kind tells it, 3 off the page. Only free
    // objects are edited so; the others give 0.
    virtual int FinishEditBounds(CDravikDoc&, CObject&, bool) const { return 0; }
    // Its bounds from its measurements (a path's points are its bounds).
    virtual void CalcBounds(CDravikDoc&, CObject&) const {}
    // Moves it to grid `grid`: its measurements re-expressed in that grid's
    // cells, the grid made current, then measured again. OMR fields stay on
    // theirs.
    virtual void Regrid(CDravikDoc&, CObject&, int) const {}
    // The bounds of an object put back into the document (by undo), with its
    // entry in the geometry tables.
    virtual void RestoreBounds(CDravikDoc& doc, CObject& object) const = 0;

    // --- Repetitions placed by clicks on the view (lines, boxes, circles, paths)
    virtual FormRepeats* ClickRepeats(CObject&) const { return nullptr; }
    virtual RepeatCover RepeatCoverOf(CDravikDoc&, CObject&) const { return {}; }
    // Whether the first instance, at `dots`, goes down (1) or across (0).
    virtual int RepeatDirectionAt(CDravikDoc&, CObject&, POINT) const { return 0; }
    // The unit new repeat positions take.
    virtual uint32_t RepeatUnit(const CObject&) const { return 0; }

    // Takes it out of the document (the plain removal, no copy step); graphs
    // and OMR fields go by their own commands.
    virtual void RemoveFrom(CDravikDoc&, CObject&) const {}
    // Empties the lists the object owns, the first step of deleting it.
    virtual void FreeBeforeDelete(CObject&) const {}

    // --- Design view: hit test, draw lists and turns with the page
    // The number the design view stacks it by.
    virtual uint16_t StackingNumber(const CObject& object) const = 0;
    // On the data plane: a click hits it only while that plane shows, and a
    // shape so is drawn among the variable objects. A shape or picture whose
    // conditions are set, a picture the data drives, every data box and graph.
    virtual bool OnDataPlane(const CObject&) const { return false; }
    // The fill colour of a box, circle or path, its fill on or not; null for
    // other kinds.
    virtual ColorReference* FillColour(CObject&) const { return nullptr; }

    // --- Drawing
    // Lines, boxes, circles and paths are shapes: they draw themselves on the
    // design view. The view draws the other kinds with its fonts, its picture
    // settings and the current record.
    virtual bool IsShape() const { return false; }
    // The shape in page dots, turned by `placement` when there is one.
    virtual void DrawShape(CDC&, CDravikDoc&, const CObject&, const DesignPlacement*) const {}

    // --- Planes, marquee, alignment guides and the group drag's scratch copies
    // The plane that shows it besides the background and secure ones: the
    // static plane, the data plane (a data box), or none that must be shown
    // (a picture with conditions).
    enum class OwnPlane { Static, Data, None };
    // The edges the alignment guides line a moving rectangle up with (page
    // dots): a rectangle's four, or a line's start (left, top) and end
    // (right, bottom), whose end and middle count only along an axis the
    // line runs.
    struct GuideEdges {
        RECT edges{};
        bool farX = true;
        bool farY = true;
    };
    virtual OwnPlane OwnPlaneOf(const CObject&) const { return OwnPlane::Static; }
    // Nothing for kinds the guides leave out (paths, logos, graphs, OMR fields).
    virtual std::optional<GuideEdges> GuideEdgesOf(const CObject&) const { return std::nullopt; }
    // The kind's scratch copies of `a` and `b` change places.
    virtual void SwapScratch(WorkingCopies& a, WorkingCopies& b) const = 0;

    // --- Copy
    // A new object of the document's, with its numbers; `flag` as the
    // document's AddNew functions take it.
    virtual CObject* AddNew(CDravikDoc& doc, int flag) const = 0;
    // A copy outside the document; throws std::bad_alloc.
    virtual std::unique_ptr<CObject> Clone(CDravikDoc& doc, const CObject& source) const = 0;
    // A copy appended to the document's list of the kind; throws std::bad_alloc.
    virtual CObject* AppendCopy(CDravikDoc& doc, const CObject& source) const = 0;
    // `target` becomes a copy of `source`, numbers and all.
    virtual void CopyInto(CDravikDoc& doc, CObject& target, const CObject& source) const = 0;
    // `target` becomes a copy of `source`, keeping its own object and
    // stacking numbers.
    virtual void FillFrom(CDravikDoc& doc, CObject& target, const CObject& source) const = 0;
    // The document's scratch copy of the kind (the state at a drag's start);
    // null when none was made. The slot makes one when missing.
    virtual CObject* ScratchCopy(WorkingCopies& copies) const = 0;
    virtual CObject& ScratchSlot(WorkingCopies& copies) const = 0;
    // The holder of the picture a logo or picture shows; null for other kinds.
    virtual std::unique_ptr<CImageSuper>* PictureOf(CObject&) const { return nullptr; }
    virtual const CImageSuper* ShownPicture(const CObject&) const { return nullptr; }

    // --- Group alignment and same size (lines, boxes, circles, paths, texts,
    // data boxes and pictures; other kinds take no part)
    virtual std::optional<AxisSpan> SpanAlong(CDravikDoc&, const CObject&, PositionAxis) const
    {
        return std::nullopt;
    }
    // Moved by `by` internal units along `axis`; a line lined up on its far
    // end (`byFarEnd`) keeps its extent from its first end.
    virtual void AlignBy(CDravikDoc&, CObject&, PositionAxis, int32_t /*by*/, bool /*byFarEnd*/,
                         const EditedFollower&) const
    {
    }
    virtual std::optional<GroupMemberSize> SizeForMatch(CDravikDoc&, const CObject&) const { return std::nullopt; }
    // Given the width, height or both of `to`; false when nothing changed.
    virtual bool MatchSize(CDravikDoc&, CObject&, SizeMatch, const GroupMemberSize& /*to*/,
                           const GroupMemberSize& /*now*/, const EditedFollower&) const
    {
        return false;
    }

    // --- Output run
    // The same as `other`, an object of its kind, in what an output run
    // draws: one of the two is dropped. The object and stacking numbers are
    // left aside; graphs and OMR marks are never the same.
    virtual bool IsSameForOutput(CDravikDoc&, const CObject&, const CObject&) const { return false; }
    // Placed in its container again after the rest of a group moved: a text
    // or data box in a cell or tied to a shape, a picture placed in a box.
    virtual bool PlacedAfterGroupMove(const CObject&) const { return false; }
    // --- Commands on the selection: paste, fill colour, corner rounding, turns
    // Conditions set or a condition list kept, either (a shape's or a
    // picture's): a paste onto a form without data refuses the object.
    virtual bool KeepsConditions(const CObject&) const { return false; }
    // Boxes and OMR fields, whole circles and closed paths take a fill colour.
    virtual bool TakesFillColour(const CObject&) const { return false; }
    // The radius the corner rounding dialog starts from and the size that
    // bounds it (dots; a path gives its first corner setting and no size).
    struct CornerStart {
        int radius = 0;
        int width = 0;
        int height = 0;
    };
    // Nothing for kinds without corners.
    virtual std::optional<CornerStart> CornerRoundingStart(CDravikDoc&, const CObject&) const { return std::nullopt; }
    // Quarter turns (0..3) relative to the page of a text, data box or
    // picture; 0 for other kinds. `mirror` becomes 0 for a horizontal flip,
    // 1 for a vertical one (else untouched); `flag` 1 for a text or data box
    // that is not a barcode, 0 for a barcode, a picture's data-driven flag.
    virtual int TurnOnPage(const OrvexDoc_struct&, const CObject&, int& /*mirror*/, int& /*flag*/) const { return 0; }
    // The run lists of a text or data box: its runs, then a data box's
    // template and the runs of its text branches; none for other kinds.
    virtual void VisitRunLists(CObject&, const std::function<void(OCArray<text_data_record>&)>&) const {}
    // Fonts chosen outside the runs: a data box's rules (`turned` with the
    // box) and a graph's font (not turned).
    virtual void VisitOwnFonts(CObject&, const std::function<void(int16_t& number, bool turned)>&) const {}
    // The colour slots it draws with: pens and borders, the fills of filled
    // shapes, the colours its runs set, a picture's border.
    virtual void VisitColourSlots(CObject&, const std::function<void(uint8_t& slot)>&) const {}
    // --- Colours of the selection
    // Points its border or pen slot, or with `fill` its fill slot (a fill
    // turns on), at the colour through `take`; true when it changed. Texts
    // and data boxes keep their colour in their runs and take none here.
    virtual bool TakeColour(CObject&, bool /*fill*/, const ColourSlotTaker&) const { return false; }
    // The slot the colour dialog starts from: the border's or pen's, or with
    // `fill` the fill's (0 when not filled); nothing for kinds without one.
    virtual std::optional<int> DialogColourSlot(const CObject&, bool /*fill*/) const { return std::nullopt; }
    // The slot of one of its colours whose percentage the colour menus show:
    // a border or pen, a fill that is on, the colour of texts whose runs set
    // one; nothing when it has no such colour (a line has none).
    virtual std::optional<int> RoleColourSlot(const CObject&, ColourRole) const { return std::nullopt; }
    // Whether it takes a fill (a box, a circle, a closed path); `filled` tells
    // whether its fill is on, for an open path too.
    virtual bool FillState(const CObject&, bool& /*filled*/) const { return false; }

    // --- Tie Object
    // Whether Tie Object takes it: texts, data boxes, logos, graphs, and a
    // picture not fitted both ways.
    virtual bool CanBeTied(const CObject&) const { return false; }
    // Nothing for the kinds an output run keeps in the order they come
    // (logos, graphs, OMR marks).
    virtual std::optional<OutputLayering> OutputLayeringOf(const CObject&) const { return std::nullopt; }

    // --- The kind's own class, for the code above the engine that works on it
    // (the view's edits and drawing, the output run): calls the visitor's
    // function of its class (FormObjectVisitor.h).
    virtual void Accept(CObject& object, FormObjectVisitor& visitor) const = 0;

    // --- Border commands
    // Takes the border look and works out its bounds again: a line, box or
    // circle with its state before the change in the working copy, while
    // `follow` moves what is tied to it; kinds without a border take nothing.
    virtual void ApplyBorder(CDravikDoc&, CObject& object, const BorderLook& look, const EditedFollower&) const
    {
        SetBorder(object, look);
    }

    // --- Handles on the design view
    // Which way dragging one of its handles pulls, for the handle's cursor;
    // `object` may be null. By the handle's number unless the kind says
    // otherwise: a line's ends pull along it, a path's handles are points.
    virtual HandlePull HandlePullOf(const CObject* /*object*/, int handle) const { return HandlePullByNumber(handle); }
    // Shift on a handle marks it, but for logos and pictures.
    virtual bool MarksHandlesWithShift() const { return true; }
    // Ctrl on its handles swivels it: a diagonal line.
    virtual bool Swivels(const CObject&) const { return false; }

    // --- Status of the selection
    // Nothing for the kinds that show panes of their own (texts, data boxes,
    // logos, pictures) and for an empty path.
    virtual std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc&, const CObject&) const
    {
        return std::nullopt;
    }
    virtual KindNameMarks NameMarks(const CObject&) const { return {}; }
    // --- The outline colour of a new shape
    // The colour a new line, box, circle or path draws its outline with
    // (the view gives it the colour model the preferences choose); null for
    // the kinds without one.
    virtual ColorReference* OutlineColour(CObject&) const { return nullptr; }

    // --- The kind's tool and the Delete command
    // Lines, boxes, circles, paths and texts are drawn with a tool of their
    // kind; the other kinds are placed by their own commands.
    virtual bool HasTool() const { return false; }
    // The object a press with the kind's tool makes, starting at the press;
    // a path still being drawn takes the press as its next point. The press
    // marks the document modified (an abandoned placement puts the mark
    // back), so Save keeps what is drawn. Null when the document makes no object.
    virtual CObject* StartWithTool(CDravikDoc&, const ToolPress&) const { return nullptr; }
    // Takes it out of the document as the Delete command does (`copy` as the
    // document's removal takes it); false for the kinds that only their own
    // commands delete (logos, graphs, OMR fields).
    virtual bool DeleteFromDesign(CDravikDoc&, CObject&, int /*copy*/) const { return false; }

    // --- Output run copies and sets, conditional looks, field references
    // A copy by the class's own copy, every field as it is, appended to
    // `doc`'s list of the kind (an output run's working document), or outside
    // any document (an output run's sets).
    virtual CObject* AppendExactCopy(OrvexDoc_struct& doc, const CObject& source) const = 0;
    virtual std::unique_ptr<CObject> ExactCopy(const CObject& source) const = 0;
    // Made from the record (data boxes and graphs): the static load of an
    // output run leaves it out, and it always changes with the data.
    virtual bool MadeFromRecord() const { return false; }
    virtual OutputSetLook OutputSetLookOf(const CObject&) const
    {
        OutputSetLook look;
        look.variable = MadeFromRecord();
        return look;
    }
    // The element conditions of a shape or graph when its conditions are
    // set; null otherwise.
    virtual OCArray<cfe_condition>* ElementConditions(CObject&) const { return nullptr; }
    // The look its element conditions replace, and its own look kept aside
    // while another shows: a shape's; other kinds have none.
    virtual std::optional<ElementLook> LookOf(const CObject&) const { return std::nullopt; }
    virtual void SetLook(CObject&, const ElementLook&) const {}
    virtual std::optional<ElementLook>* OwnLook(CObject&) const { return nullptr; }
};

// Makes `behaviour` the one of its kind code, at static initialisation: a
// kind's source holds one at namespace scope. The program and the test
// programs link the core whole, so no registering source is left out.
class FormObjectKindRegistration {
public:
    explicit FormObjectKindRegistration(const FormObjectBehaviour& behaviour);
};

// Null for codes that name no object kind.
const FormObjectBehaviour* BehaviourOfKind(int kind);

// The kind code names a text or a data box (IsTextObject); false for codes
// that name no object kind.
bool IsTextObjectKind(int kind);
// The kind code names a data box (IsDataBox); false for codes that name no
// object kind.
bool IsDataBoxKind(int kind);
// The same for the behaviour's other questions of what the object is.
bool IsPlainTextKind(int kind);
bool IsPictureKind(int kind);
bool IsLogoObjectKind(int kind);
bool IsGraphKind(int kind);
bool IsOmrFieldKind(int kind);
bool IsShapeKind(int kind);
bool TiedObjectsFollowEditsOfKind(int kind);
bool IsTieContainerKind(int kind);
bool KindHasRoundableCorners(int kind);
bool IsLineKind(int kind);
bool IsBoxKind(int kind);
bool IsCircleKind(int kind);
bool IsPathKind(int kind);

// The kind codes registered, in ascending order.
std::vector<int> RegisteredFormObjectKinds();

// The first point of its anchor (internal units, grid-relative); 0 for a
// coordinate it has none of.
POINT AnchorPointOf(CDravikDoc& doc, const FormObjectBehaviour& behaviour, CObject& object);

// Moves the object's anchor, its repetitions and its display rectangle by
// internal units.
void MoveFormObjectBy(CDravikDoc& doc, CObject& object, const FormObjectBehaviour& behaviour, int32_t dx, int32_t dy);
