/*
 * Finds the box or circle a text is attached to and hands its page rectangle, with the text's
 * size, to PositionInContainer, which sets the text's position. AttachedContainerOf looks the
 * container up and fills the container's half of the placement; PositionAttachedText adds the
 * text's half. Container and text can be on different grids, so the container is first turned into
 * page dots under its own grid, and the text's grid is opened only afterwards.
 */
#include "model/PositionAttachedText.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ScopedGrid.h"
#include "platform/text/Trim.h"

namespace {

constexpr int kLastPositionCode = 8;
constexpr size_t kAttachedNameTextChars = 1022;

// The name an attached text is reported under when it does not fit: its
// direction and the start of its first line.
CString AttachedFitName(const CFormText& text)
{
    static constexpr const char16_t* kDirections[] = {u"Horizontal text", u"Vertical text", u"Random direction",
                                                      u"Undefined direction"};
    CString name = kDirections[text.direction >= 0 && text.direction < 4 ? text.direction : 3];
    CString joined;
    bool all = true;
    // Runs are joined up to the first hard line end. A run that would pass the limit is left out
    // whole: of runs with 600 and 500 characters only the first is kept, and the name ends in
    // "..." to show that text is missing.
    for (int i = 0; i < text.runs.GetSize(); ++i) {
        const text_data_record& run = text.runs[i];
        if (joined.size() + run.text.size() > kAttachedNameTextChars) {
            all = false;
            break;
        }
        joined += run.text;
        if (run.flags & text_data_record::kHardLineEnd) {
            all = i + 1 == text.runs.GetSize();
            break;
        }
    }
    if (!platform::Trim(joined).empty())
        name += u" (" + joined + (all ? u")" : u"...)");
    return name;
}

template <typename T>
T* ListEntry(const FormObjectList<T>& list, int index)
{
    // An index outside the list gives null, which callers treat as not attached, so a stale link
    // leaves the text where it is.
    const std::vector<T*> all = list.Objects();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : nullptr;
}

RECT BoxOnPage(CDravikDoc& doc, const CFormBox& box)
{
    const ScopedGrid grid(doc, box.gridNumber);
    // The origin is added to the corner only; width and height are plain lengths.
    const int32_t left = ResolveValueUnitDots(doc, box.x) + doc.GridOriginDotsX;
    const int32_t top = ResolveValueUnitDots(doc, box.y) + doc.GridOriginDotsY;
    return RECT{left, top, left + ResolveValueUnitDots(doc, box.width), top + ResolveValueUnitDots(doc, box.height)};
}

RECT CircleOnPage(CDravikDoc& doc, const CFormCircle& circle)
{
    const ScopedGrid grid(doc, circle.gridNumber);
    const int32_t cx = ResolveValueUnitDots(doc, circle.centreX) + doc.GridOriginDotsX;
    const int32_t cy = ResolveValueUnitDots(doc, circle.centreY) + doc.GridOriginDotsY;
    const int32_t r = ResolveValueUnitDots(doc, circle.radius);
    // The circle is represented by the square around it, from which the radius is taken again
    // later.
    return RECT{cx - r, cy - r, cx + r, cy + r};
}

}  // namespace

std::optional<ContainerPlacement> AttachedContainerOf(CDravikDoc& doc, const CFormText& text)
{
    return AttachedContainerOf(doc, text.attachment);
}

std::optional<ContainerPlacement> AttachedContainerOf(CDravikDoc& doc, const attachment_block& link)
{
    ContainerPlacement placement;
    if (link.kind == KindBox) {
        const CFormBox* box = ListEntry(doc.ListOf<CFormBox>(), link.link1);
        if (!box)
            return std::nullopt;
        placement.container = BoxOnPage(doc, *box);
        // Only a box with at least one corner bit set counts as rounded; for type 0 the roundness
        // filled in below has no effect on the free area.
        placement.containerType = box->cornerMask != 0 ? kContainerRoundedBox : 0;
        placement.roundness = box->radius;
        placement.penWidth = box->borderWidth;
    } else if (link.kind == KindCircle) {
        const CFormCircle* circle = ListEntry(doc.ListOf<CFormCircle>(), link.link1);
        if (!circle)
            return std::nullopt;
        placement.container = CircleOnPage(doc, *circle);
        placement.containerType = kContainerCircle;
        placement.roundness = (placement.container.right - placement.container.left) / 2;
        placement.penWidth = circle->width;
    } else {
        return std::nullopt;
    }
    // A code outside 0 to 8 falls back to 0, the top left position.
    placement.positionCode = link.link2 >= 0 && link.link2 <= kLastPositionCode ? link.link2 : 0;
    return placement;
}

void PositionAttachedText(CDravikDoc& doc, CFormText& text, bool measure, bool repaint)
{
    std::optional<ContainerPlacement> placement = AttachedContainerOf(doc, text);
    if (!placement)
        return;
    const ScopedGrid grid(doc, text.gridNumber);
    placement->width = text.measuredWidth;
    placement->height = text.measuredHeight;
    // The column width replaces the size across the reading direction, which is the height for
    // text turned by rotation 1 or 3. A width that resolves to 0 leaves the measured size in
    // place.
    if (text.columns && !text.columns->widths.IsEmpty()) {
        const int32_t column = ResolveValueUnitDots(doc, text.columns->widths[0]);
        if (column != 0) {
            if (text.rotation == 1 || text.rotation == 3)
                placement->height = column;
            else
                placement->width = column;
        }
    }
    placement->anchor = text.rotation;
    // A barcode text is named by its direction, as any text.
    (void)measure;
    placement->repaint = repaint;
    // The name always holds at least the direction, so the fit check in PositionInContainer runs
    // for every attached text.
    placement->fitName = AttachedFitName(text);
    placement->fitRotation = text.rotation;
    PositionInContainer(doc, text.x, text.y, *placement);

    // This has to follow the placement, which overwrites x. An offset of -3000 adds 3000 to x, and
    // the value keeps its unit.
    if (text.columns && (text.columns->flags & text_column_record::kIndentation) != 0) {
        const int32_t offset = ResolveValueUnit(doc, text.columns->indentation);
        if (offset < 0)
            text.x = value_unit::Resolved(ResolveValueUnit(doc, text.x) - offset, text.x.Unit());
    }
}
