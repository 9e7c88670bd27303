// A path as a form object kind: its behaviour and its
// section of the design file, registered by its kind code.

#include "model/DesignFileSections.h"
#include "model/FormObjectBehaviourOf.h"
#include "units/Length.h"

namespace {

// Ties CFormPath to the calls made for form objects of any kind. Changes that must show in the
// outline's extent are followed by NormalizeBounds, because displayRect and the hit region are
// derived from points and width. Methods that just store a look, such as SetLook, leave the bounds
// as they are.
class PathBehaviour final : public FilledShapeBehaviourOf<CFormPath, KindPath, 3, &CFormPath::penColour, &CDravikDoc::AddNewPath> {
public:
    bool IsPath() const override { return true; }
    bool HasRoundableCorners() const override { return true; }
    HandlePull HandlePullOf(const CObject*, int) const override { return HandlePull::Point; }
    bool IsSameForOutput(CDravikDoc& doc, const CObject& object, const CObject& other) const override
    {
        // Passing true leaves out object number, stacking, drawing order and placement word, so
        // two separate paths with the same content count as the same.
        return Of(object).IsSameAs(Of(other), doc, true);
    }
    void VisitColourSlots(CObject& object, const std::function<void(uint8_t&)>& visit) const override
    {
        CFormPath& path = Of(object);
        visit(path.penColour.slot);
        // The fill slot of an unfilled path isn't visited, so a visitor that changes slots passes
        // it by.
        if (path.filled)
            visit(path.fillColour.slot);
    }
    bool TakesFillColour(const CObject& object) const override { return Of(object).closed != 0; }
    std::optional<CornerStart> CornerRoundingStart(CDravikDoc&, const CObject& object) const override
    {
        return CornerStart{Of(object).cornerSetting1, 0, 0};
    }
    std::optional<OutputLayering> OutputLayeringOf(const CObject& object) const override
    {
        const auto& o = Of(object);
        return FormObjectBehavioursShapeLayering(o.drawingOrder, o.width, o.filled != 0, o.hasConditions != 0, o.groupNumber,
                                                 true);
    }
    std::optional<BorderLook> Border(const CObject& object) const override
    {
        return BorderLook{Of(object).lineStyle, Of(object).width};
    }
    void SetBorder(CObject& object, const BorderLook& look) const override
    {
        Of(object).lineStyle = look.style;
        Of(object).width = static_cast<int16_t>(look.thickness);
    }
    uint8_t* FilledFlag(CObject& object) const override { return &Of(object).filled; }
    void Regrid(CDravikDoc& doc, CObject& object, int grid) const override
    {
        // The values are converted to the new grid first, then the document's current grid is
        // switched, and the bounds come last because they build on both.
        Of(object).ChangeGrid(doc, grid);
        doc.SelectCurrentGrid(grid);
        Of(object).NormalizeBounds(doc, false);
    }
    void RemoveFrom(CDravikDoc& doc, CObject& object) const override { doc.RemovePath(&Of(object)); }
    void FreeBeforeDelete(CObject& object) const override { Of(object).ClearLists(); }
    // The hull of its points, placed where the first point goes.
    RepeatCover RepeatCoverOf(CDravikDoc& doc, CObject& object) const override
    {
        const CFormPath& path = Of(object);
        RepeatCover cover;
        if (path.points.empty())
            return cover;
        const POINT first{ResolveValueUnit(doc, path.points[0].x), ResolveValueUnit(doc, path.points[0].y)};
        RECT hull{first.x, first.y, first.x, first.y};
        for (const path_point& p : path.points) {
            const int32_t x = ResolveValueUnit(doc, p.x);
            const int32_t y = ResolveValueUnit(doc, p.y);
            hull = {std::min<int32_t>(hull.left, x), std::min<int32_t>(hull.top, y), std::max<int32_t>(hull.right, x),
                    std::max<int32_t>(hull.bottom, y)};
        }
        // Start is the hull's top left corner seen from the first point, so it is zero or
        // negative: first x 300 and hull left 100 give -200.
        cover.start = {hull.left - first.x, hull.top - first.y};
        cover.size = {hull.right - hull.left, hull.bottom - hull.top};
        cover.margin = path.width;
        return cover;
    }
    int RepeatDirectionAt(CDravikDoc& doc, CObject& object, POINT p) const override
    {
        // Judged by the box of the points, so pen width plays no part; a path without points gives
        // 0.
        const std::optional<RECT> bounds = PathPointBounds(doc, Of(object));
        return bounds ? FormObjectBehavioursDirectionByRect(*bounds, p) : 0;
    }
    int FinishEditBounds(CDravikDoc& doc, CObject& object, bool enter) const override
    {
        return Of(object).NormalizeBounds(doc, !enter);
    }
    void RestoreBounds(CDravikDoc& doc, CObject& object) const override { Of(object).NormalizeBounds(doc, true); }
    std::optional<int16_t> LineWidth(const CObject& object) const override { return Of(object).width; }
    void VisitAnchor(CObject& object, const PositionVisitor& visit) const override
    {
        // A path has no single anchor. Every point is visited, so a visitor that adds the same
        // amount to each moves the outline without bending it.
        for (path_point& point : Of(object).points) {
            visit(point.x, PositionAxis::X);
            visit(point.y, PositionAxis::Y);
        }
    }
    // Covers the points alone, without pen width or repetitions, in contrast to displayRect. An
    // empty path gives no area, since the inverted starting limits would otherwise be subtracted.
    std::optional<PlacedArea> Area(CDravikDoc& doc, CObject& object) const override
    {
        const CFormPath& path = Of(object);
        if (path.points.empty())
            return std::nullopt;
        int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        for (const path_point& p : path.points) {
            const int32_t x = FormObjectBehavioursResolve(doc, p.x);
            const int32_t y = FormObjectBehavioursResolve(doc, p.y);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        return PlacedArea{minX, minY, maxX - minX, maxY - minY};
    }
    // Its points are its bounds: there is nothing to work out first.
    int FitBounds(CDravikDoc& doc, CObject& object, BoundsPass) const override
    {
        return Of(object).NormalizeBounds(doc, false);
    }

private:
    void Assign(CDravikDoc& doc, CFormPath& target, const CFormPath& source) const override
    {
        target.AssignFrom(doc, source);
    }
public:
    // Group alignment and same size
    std::optional<AxisSpan> SpanAlong(CDravikDoc& doc, const CObject& object, PositionAxis axis) const override
    {
        return PathSpanAlong(doc, Of(object), axis);
    }
    void AlignBy(CDravikDoc& doc, CObject& object, PositionAxis axis, int32_t by, bool,
                 const EditedFollower&) const override
    {
        AlignPathBy(doc, Of(object), axis, by);
    }
    std::optional<GroupMemberSize> SizeForMatch(CDravikDoc& doc, const CObject& object) const override
    {
        return PathSizeForMatch(doc, Of(object));
    }
    bool MatchSize(CDravikDoc& doc, CObject& object, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now, const EditedFollower&) const override
    {
        return MatchPathSize(doc, Of(object), which, to, now);
    }
    // --- Border commands
    void ApplyBorder(CDravikDoc& doc, CObject& object, const BorderLook& look, const EditedFollower&) const override
    {
        // SetBorder just stores the look; the width is part of displayRect, so the bounds have to
        // follow.
        SetBorder(object, look);
        Of(object).NormalizeBounds(doc, false);
    }
    // --- Status of the selection
    std::optional<StatusPlacement> StatusPlacementOf(CDravikDoc& doc, const CObject& object) const override
    {
        const CFormPath& path = Of(object);
        if (path.points.empty())
            return std::nullopt;
        return StatusPlacement{FormObjectBehavioursResolve(doc, path.points[0].x),
                               FormObjectBehavioursResolve(doc, path.points[0].y), 0, 0, false, false};
    }
    KindNameMarks NameMarks(const CObject& object) const override
    {
        return KindNameMarks{Of(object).hasConditions != 0, false, false};
    }
    // --- The outline colour of a new shape
    ColorReference* OutlineColour(CObject& object) const override { return &Of(object).penColour; }
public:
    // --- The tool and the Delete command
    bool HasTool() const override { return true; }
    // Each press adds a point, in the path's own unit; a press on its last
    // point adds none.
    CObject* StartWithTool(CDravikDoc& doc, const ToolPress& press) const override
    {
        // Without a path in progress a press starts a new one, so the first press both creates the
        // path and sets its first point. Later presses carry the path in press.inProgress.
        CFormPath* path = press.inProgress ? &Of(*press.inProgress) : doc.AddNewPath(1);
        if (!path)
            return nullptr;
        const auto unit = static_cast<uint32_t>(path->unitCodes[0]);
        path_point vertex;
        // The press comes in dots and is kept as milli-dots tagged with the path's unit, so points
        // added by the tool share one unit.
        vertex.x = value_unit::Resolved(Length::FromDots(press.dots.x).MilliDots(), unit);
        vertex.y = value_unit::Resolved(Length::FromDots(press.dots.y).MilliDots(), unit);
        // Both axes must match the last point exactly. A press on an earlier point, the first
        // included, is still added; folding such an end into the start is the work of
        // CloseIfEndsMeet.
        const bool repeatsLast = !path->points.empty() && path->points.back().x.value == vertex.x.value &&
                                 path->points.back().y.value == vertex.y.value;
        if (!repeatsLast) {
            path->points.push_back(vertex);
            doc.SetModifiedFlag(true);
        }
        // The path is returned even when no point was added, so null means that no path could be
        // had.
        return path;
    }
    bool DeleteFromDesign(CDravikDoc& doc, CObject& object, int) const override
    {
        doc.RemovePath(&Of(object));
        return true;
    }
public:
    // --- Output sets and conditional looks
    std::optional<ElementLook> LookOf(const CObject& object) const override
    {
        const CFormPath& o = Of(object);
        return ElementLook{o.width, o.lineStyle, o.penColour.slot, o.filled, o.fillColour.slot, o.fillPattern,
                           o.shadePercent};
    }
    // Sets the same seven values LookOf reads, so a look can be taken off and put back. Of each
    // colour just the slot changes, and the rest of the reference stays. The bounds aren't worked
    // out here, though the width may differ.
    void SetLook(CObject& object, const ElementLook& l) const override
    {
        CFormPath& o = Of(object);
        o.width = l.width;
        o.lineStyle = l.lineStyle;
        o.penColour.slot = l.penSlot;
        o.filled = l.filled;
        o.fillColour.slot = l.fillSlot;
        o.fillPattern = l.fillPattern;
        o.shadePercent = l.shadePercent;
    }
    // --- Walks over every list
    bool NeedsPageImage(const CObject&) const override { return true; }
};

// Stands before the registration that is built from it: objects of one file are initialised in
// order of definition.
const PathBehaviour kPathBehaviour;
const FormObjectKindRegistration kPathKindRegistration(kPathBehaviour);

void StorePathSection(CDravikDoc& doc, CArchive& ar)
{
    // ArchiveRecord serves storing and loading alike, so a change to the record belongs there and
    // affects both directions.
    StoreSection(ar, doc.ListOf<CFormPath>(), [&](CFormPath& o) { o.ArchiveRecord(ar, &doc); });
}

// Reads the count and then that many records. A record without a drawable path is read in full and
// dropped afterwards, so the archive stays lined up for the next one.
void LoadPathSection(DesignSectionLoad& load)
{
    CDravikDoc& doc = load.doc;
    const uint32_t count = ReadSectionCount(load.ar, kMaxSectionObjects);
    for (uint32_t i = 0; i < count; ++i) {
        // The path is used right away without a null test, so CreatedForSection has to give a
        // usable one or not return.
        CFormPath* path = CreatedForSection(load.ar, doc.AddNewPath(0));
        path->ArchiveRecord(load.ar, &doc);
        // The stored measures are checked before NormalizeBounds resolves them.
        for (const path_point& point : path->points)
            RequireStoredMeasures(load.ar, {&point.x, &point.y});
        // 1 means that fewer than two points remain once repeated neighbours are gone. Of five
        // records with one such path four stay, and the document counts as modified because it no
        // longer matches the file.
        if (path->NormalizeBounds(doc, false) == 1) {
            doc.RemovePath(path);
            doc.SetModifiedFlag(true);
        }
    }
}

const DesignSectionRegistration kPathSection({KindPath, 3, &StorePathSection, &LoadPathSection});

}  // namespace
