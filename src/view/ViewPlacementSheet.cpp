// The press sheet in placement mode: the ups outlined and numbered over the
// cutter's template form, the creases and Y-perforations found under the
// mouse, dragged, nudged and deleted within the cutter's placement rules.

#include <algorithm>
#include <new>

#include "core/FileNames.h"
#include "model/MeasurementValues.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "files/DesignFileIo.h"
#include "files/ProjectCommands.h"
#include "imposition/CutterTemplateNames.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DesignPageSize.h"
#include "model/DocumentServices.h"
#include "model/HandleSizeToLogical.h"
#include "core/MilliDotsToDots.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/text/Format.h"
#include "view/CDravikView.h"
#include "view/IsBackSideForm.h"
#include "view/PageMarks.h"
#include "view/ViewDrawLists.h"
#include "workspace/Workspace.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "units/Length.h"

namespace {

constexpr COLORREF kImpositionSheetViewOutline = RGB(0, 0, 255);
constexpr COLORREF kImpositionSheetViewNumber = RGB(255, 0, 0);
constexpr COLORREF kImpositionSheetViewCrease = RGB(255, 179, 255);
constexpr COLORREF kImpositionSheetViewPerforation = RGB(128, 0, 128);
constexpr int32_t kImpositionSheetViewFold = 75;   // dots of the folded corner
// A marker whose span exceeds this both ways is treated as a rectangle; otherwise it is treated as
// a line with a handle at each end.
constexpr int32_t kImpositionSheetViewMarkerSpan = 16;
// The two cursors swap roles between creases and perforations, depending on CutLinesAcross.
constexpr int kImpositionSheetViewCursorAlong = 366;
constexpr int kImpositionSheetViewCursorAcross = 180;
constexpr uint32_t kImpositionSheetViewCreaseLabel = 24049;
constexpr uint32_t kImpositionSheetViewPerforationLabel = 24051;
// "Show Zero Lines": option word 0, bit 7; "Voruvod Model": word 3, bits 4-7.
constexpr unsigned kImpositionSheetViewModelShift = 4;

uint32_t ImpositionSheetViewCutterModel()
{
    // The model sits in four bits of the option word: 0x35 gives (0x35 >> 4) & 0xF = 3. Without a
    // workspace the model is 0.
    const Workspace* workspace = GetWorkspace();
    return workspace ? (workspace->m_Preferences.OptionWords[3] >> kImpositionSheetViewModelShift) & 0xF : 0;
}

// The file of a template form: a name with a folder as it is (a legacy
// cutter name mapped), a bare name in the global forms folder, else the
// forms folder.
CString ImpositionSheetViewTemplatePath(CDravikDoc& doc, CString name)
{
    // A name with a folder is returned without testing that the file exists; DrawTemplateForm
    // makes that test.
    if (name.find_first_of(u"/\\") != CString::npos) {
        MapLegacyCutterTemplateName(name);
        return name;
    }
    // The length is tested first and the comparison ignores case. Only the seven-letter prefix is
    // replaced; the rest of the name is kept.
    if (name.size() >= 7 && platform::EqualsNoCase(std::u16string_view(name).substr(0, 7), u"VoruVod"))
        name = u"VUV" + name.substr(7);
    // The global folder is tried first, so a file there hides one of the same name in the other
    // forms folder.
    for (const bool global : {true, false}) {
        const CString path = platform::JoinPath(GetFormsFolder(doc, global), name);
        if (platform::PathExists(path))
            return path;
    }
    // An empty path means that neither folder has the file.
    return CString();
}

}  // namespace

CVplJob* ViewPlacementSheet::PlacementJob(CDravikDoc& doc) const
{
    // The document's own job takes precedence over the one in the job window. The result may be
    // null, and callers test for that.
    if (doc.Job)
        return doc.Job;
    Workspace* workspace = GetWorkspace();
    return workspace ? workspace->m_JobWindow.job : nullptr;
}

std::vector<int32_t>* ViewPlacementSheet::PlacementCutLines(CDravikDoc& doc, bool creases) const
{
    CVplJob* job = PlacementJob(doc);
    // This points into the job itself, so writing through it changes the job at once. List 0 holds
    // the creases and list 1 the perforations, the same order that ImpositionGeometryOf reads.
    return job ? &job->options.cutterLists[creases ? 0 : 1] : nullptr;
}

ImpositionSheetGeometry ViewPlacementSheet::ImpositionGeometryOf(CDravikDoc& doc) const
{
    // The result is a snapshot: the crease and perforation lists are copied. Code that changes the
    // job's lists must call this again to see the change. Without a job only the sheet, up and
    // orientation values are filled in.
    ImpositionSheetGeometry g;
    g.sheetWidth = placementSheetWidth;
    g.sheetHeight = placementSheetHeight;
    g.upWidth = placementUpWidth;
    g.upHeight = placementUpHeight;
    g.displayedWidth = placementDisplayedWidth;
    g.displayedHeight = placementDisplayedHeight;
    g.sheetOrientation = placementSheetOrientation;
    g.pageOrientation = placementPageOrientation;
    const CVplJob* job = PlacementJob(doc);
    if (!job)
        return g;
    const JobMultiUpSettings& m = job->sheet.multiUp;
    g.bleed = job->options.bleed;
    g.marginLeft = m.measures[0];
    g.marginTop = m.measures[1];
    g.marginRight = m.measures[2];
    g.marginBottom = m.measures[3];
    g.gapH = m.measures[4];
    g.gapV = m.measures[5];
    g.rows = m.rows;
    g.columns = m.columns;
    // Custom positions need both the job's multi-up switch and a position list.
    g.custom = job->multiUp && m.positionList;
    g.numberedDown = m.placement[0];
    // The two options cancel each other: the order is reversed when exactly one of them is set.
    g.reversed = m.options[0] != m.options[1];
    g.customX = m.positions[0];
    g.customY = m.positions[1];
    g.customRotations = m.orientations;
    g.creases = job->options.cutterLists[0];
    g.perforations = job->options.cutterLists[1];
    g.creaseDirection = job->creaseDirection;
    g.creasesOverRows = (job->pageSetup.flags & MultiUpSettings_record::kPortrait) != 0;
    g.backSide = IsBackSideForm(doc, job, false);
    g.duplexMode = job->duplex;
    return g;
}

void ViewPlacementSheet::DrawPlacementSheet(CDC& dc, CDravikDoc& doc)
{
    const SIZE sheet = DisplayedPageSize(doc);
    // The surround and the white paper belong to the screen only; a printout gets neither, nor the
    // selection marker at the end.
    if (!doc.Printing) {
        DrawPageSurround(dc, sheet);
        const CRect paper(0, 0, sheet.cx, sheet.cy);
        // FillSolidRect leaves its own colour as the background colour, so the previous one is
        // saved and put back.
        const COLORREF background = dc.GetBkColor();
        dc.FillSolidRect(&paper, RGB(255, 255, 255));
        dc.SetBkColor(background);
    }
    const CVplJob* job = PlacementJob(doc);
    std::vector<POINT> positions;
    std::vector<uint32_t> rotations;
    // This call also rebuilds placementUps, on which the second outline loop below depends.
    // Positions, rotations and placementUps then share the same index, and the count is 0 when no
    // job could be obtained.
    const int count = DrawImpositionSheet(doc, dc, &positions, &rotations, job && IsBackSideForm(doc, job, false));
    // The design in every up, turned as the up is.
    const SIZE up{MilliDotsToDots(placementUpWidth), MilliDotsToDots(placementUpHeight)};
    // The flag is saved and restored instead of being cleared, so a caller that had already set it
    // finds it unchanged.
    const bool wasSheetPage = view_.rendering.drawingSheetPage;
    view_.rendering.drawingSheetPage = true;
    for (int i = 0; i < count; ++i) {
        const uint32_t q = rotations[static_cast<size_t>(i)];
        const RECT r = UpOutlineRect(positions[static_cast<size_t>(i)], up, q);
        // The design is placed at the rectangle's top left corner and not at the anchor, since the
        // anchor can be another corner of a turned up.
        view_.pagePlacement = DesignPlacement{r.left, r.top, static_cast<int32_t>(q), i, 1};
        // Odd quarter turns, 1 and 3, lay the up on its side.
        drawingQuarterTurnedUp = (q & 1) != 0;
        view_.rendering.DrawPage(dc, doc);
    }
    // The state set for each up has to be reset before anything else is drawn, or later drawing
    // would take the last up's placement.
    drawingQuarterTurnedUp = false;
    view_.rendering.drawingSheetPage = wasSheetPage;
    view_.pagePlacement = DesignPlacement{};
    // The outlines and numbers again, so that the designs leave them visible.
    for (int i = 0; i < count; ++i)
        DrawUpOutline(dc, i + 1, placementPageOrientation, positions[static_cast<size_t>(i)],
                      placementUps[static_cast<size_t>(i)].rotation);

    // The creases and perforations over the ups.
    const ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    // Each list entry is drawn once for every repeat: two creases with three repeats make six
    // lines. The old pen is selected again before the local one is destroyed.
    const auto drawLines = [&dc](COLORREF colour, int count, int repeats, auto lineOf) {
        CPen pen(PS_SOLID, 1, colour);
        CPen* old = dc.SelectObject(&pen);
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < repeats; ++j) {
                const CutLine line = lineOf(k, j);
                dc.MoveTo(line.span.left, line.span.top);
                dc.LineTo(line.span.right, line.span.bottom);
            }
        dc.SelectObject(old);
    };
    drawLines(kImpositionSheetViewCrease, static_cast<int>(g.creases.size()), CreaseRepeats(g),
              [&g](int k, int j) { return CreaseLine(g, k, j); });
    drawLines(kImpositionSheetViewPerforation, static_cast<int>(g.perforations.size()), PerforationRepeats(g),
              [&g](int k, int j) { return PerforationLine(g, k, j); });
    // The marker inverts what lies beneath it, so it comes last, over the finished sheet. Later
    // code erases it by drawing it again, which works only while exactly one copy is on the
    // screen.
    if (!doc.Printing) {
        if (IsUpItem(view_.selectedPlacementItem))
            DrawSelectedUpMarker(dc, doc);
        else if (IsCutLineItem(view_.selectedPlacementItem))
            DrawSelectedCutLineMarker(dc, doc);
    }
}

int ViewPlacementSheet::DrawImpositionSheet(CDravikDoc& doc, CDC& dc, std::vector<POINT>* positions,
                                     std::vector<uint32_t>* rotations, bool backSide)
{
    // A document without a job of its own has one allocated here, so drawing can change doc.Job.
    // If that fails, nothing is drawn and the count is 0.
    if (!doc.Job && !AllocateVplJob(GetWorkspace(), doc.Job))
        return 0;
    placementUps.clear();
    DrawTemplateForm(doc, dc, backSide);
    ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    // The caller decides the side; this overrides what ImpositionGeometryOf found for the form.
    g.backSide = backSide;
    // From here on placementUps is the layout that hit testing, markers and dragging use. An up's
    // item number is its index in this list, so the list must match what is on the screen.
    placementUps = LayoutImpositionUps(g);
    for (size_t i = 0; i < placementUps.size(); ++i) {
        const ImpositionPageLocations& up = placementUps[i];
        const POINT anchor{MilliDotsToDots(up.x), MilliDotsToDots(up.y)};
        // Numbers on the sheet start at 1 while indexes start at 0.
        DrawUpOutline(dc, static_cast<int>(i) + 1, g.pageOrientation, anchor, up.rotation);
        // Both output lists are optional and are appended to, so the caller must pass them in
        // empty for the indexes to match.
        if (positions)
            positions->push_back(anchor);
        // The list receives the quarter turn already combined with the page orientation.
        // DrawUpOutline wants the raw rotation instead, because it does that combination itself.
        if (rotations)
            rotations->push_back(UpOutlineQuarter(g.pageOrientation, up.rotation));
    }
    return static_cast<int>(placementUps.size());
}

void ViewPlacementSheet::DrawUpOutline(CDC& dc, int number, uint32_t pageOrientation, POINT a, uint32_t rotation) const
{
    // The outline is drawn as a sheet with a folded corner, and the fold marks the anchor. A
    // number of 0 or less leaves the outline without a number.
    const uint32_t q = UpOutlineQuarter(pageOrientation, rotation);
    const RECT r = UpOutlineRect(a, {MilliDotsToDots(placementUpWidth), MilliDotsToDots(placementUpHeight)}, q);
    CPen pen(PS_SOLID, 1, kImpositionSheetViewOutline);
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const COLORREF oldBackground = dc.SetBkColor(RGB(255, 255, 255));
    // The far corners of the fold on the two sides that meet at the anchor.
    const int32_t fold = std::min<int32_t>(kImpositionSheetViewFold,
                                           std::min(r.right - r.left, r.bottom - r.top));
    // The signs point from the anchor into the rectangle. For {100, 100, 500, 300} with the anchor
    // at (500, 100), sx is -1 and sy is 1; a fold of 75 puts alongX at (425, 100), alongY at (500,
    // 175) and inner at (425, 175).
    const int sx = a.x == r.left ? 1 : -1;
    const int sy = a.y == r.top ? 1 : -1;
    const POINT alongX{a.x + sx * fold, a.y};
    const POINT alongY{a.x, a.y + sy * fold};
    const POINT inner{a.x + sx * fold, a.y + sy * fold};
    // The flap: its two inner sides and its diagonal.
    const POINT flap[] = {alongX, inner, alongY, alongX};
    // Polyline does not close a figure, so the first point is repeated as the fourth.
    dc.Polyline(flap, 4);
    // The outline from one end of the diagonal round to the other.
    const POINT farX{a.x == r.left ? r.right : r.left, a.y};
    const POINT farY{a.x, a.y == r.top ? r.bottom : r.top};
    const POINT opposite{farX.x, farY.y};
    // The anchor itself is left out, which cuts the corner off. In the example above the line runs
    // (425, 100), (100, 100), (100, 300), (500, 300), (500, 175).
    const POINT outline[] = {alongX, farX, opposite, farY, alongY};
    dc.Polyline(outline, 5);
    if (number > 0) {
        CFont font;
        // This is 36 points in device units, 48 at 96 per inch. The negative sign asks for
        // character height instead of cell height.
        font.CreateFont(-(36 * dc.GetDeviceCaps(LOGPIXELSY)) / 72, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
        CFont* oldFont = dc.SelectObject(&font);
        const COLORREF oldText = dc.SetTextColor(kImpositionSheetViewNumber);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        // The number stands on the anchor corner, outside the design.
        const unsigned oldAlign = dc.SetTextAlign(TA_BOTTOM);
        const POINT at = UpNumberOffset(q);
        dc.TextOut(a.x + at.x, a.y + at.y, platform::Format(u"%d", number));
        dc.SetTextAlign(oldAlign);
        dc.SetBkMode(oldMode);
        dc.SetTextColor(oldText);
        // The font, and the pen below, are local objects and have to be out of the device context
        // before they are destroyed.
        dc.SelectObject(oldFont);
    }
    dc.SetBkColor(oldBackground);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void ViewPlacementSheet::DrawTemplateForm(CDravikDoc& doc, CDC& dc, bool backSide)
{
    CVplJob* job = PlacementJob(doc);
    if (!job)
        return;
    // Front and back of the sheet each have a template name of their own; an empty one means no
    // template on that side.
    const CString& name = job->sheet.multiUp.names[backSide ? 1 : 0];
    if (name.empty())
        return;
    if (!HasDtdExtension(name)) {
        // A picture of the sheet, scaled to cover it from its corner.
        try {
            CFormImage image;
            CString path = name;
            // A zero width or height has to be refused here, because both are divisors below.
            if (!image.LoadImageFile(doc, 0, path) || image.pixelWidth == 0 || image.pixelHeight == 0)
                return;
            // The scales are in thousandths, multiplied in 64 bits to avoid overflow. The larger
            // one is used so that both directions are covered: a sheet of 3000 x 2000 dots and a
            // picture of 1500 x 500 pixels give 2000 and 4000, so 4000 is taken.
            const int64_t across = int64_t{MilliDotsToDots(placementSheetWidth)} * 1000 / image.pixelWidth;
            const int64_t down = int64_t{MilliDotsToDots(placementSheetHeight)} * 1000 / image.pixelHeight;
            image.SetScale(static_cast<int32_t>(std::max(across, down)));
            image.CalcBounds(doc);
            image.DrawOnView(dc, doc, nullptr);
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"preview background");
        }
        return;
    }
    // The loaded form is kept between drawings and read again only when the name differs or no
    // form is held. The comparison uses the name from the job, not the path found for it.
    if (!placementTemplateForm || placementTemplateFormPath != name) {
        // The old form goes first, so that a missing or unreadable file cannot leave it standing
        // under the new name.
        placementTemplateForm.reset();
        placementTemplateFormPath = name;
        const CString path = ImpositionSheetViewTemplatePath(doc, name);
        if (path.empty() || !platform::PathExists(path))
            return;
        // The file is loaded into a local form, and the member is set only once that has
        // succeeded.
        auto form = std::make_shared<CDravikDoc>();
        // A file error was reported; the next drawing tries again.
        if (LoadDesignFile(*form, path) == DesignLoadResult::Failed) {
            // Clearing the name keeps it from matching the job's name while no form is loaded.
            placementTemplateFormPath.clear();
            return;
        }
        placementTemplateForm = form;
    }
    // A cutter template made for a narrower paper is moved to the sheet's
    // right edge when the job feeds from there.
    int32_t offset = 0;
    // The shift is the sheet width less the template's paper width: 3000000 and 2500000 milli-dots
    // give 500000, converted to dots. A name that cannot be parsed, or a paper without a known
    // size, leaves it at 0.
    if ((job->pageSetup.flags & 1) != 0) {
        int32_t width = 0, height = 0;
        const int32_t cutterType = doc.GetCutterType(job);
        if (const auto parsed = ParseCutterTemplateName(FileNamePart(name), static_cast<uint32_t>(cutterType));
            parsed && LookupNamedSheetSize(parsed->paper, width, height))
            offset = MilliDotsToDots(placementSheetWidth - width);
    }
    CDravikDoc& form = *placementTemplateForm;
    Workspace* workspace = GetWorkspace();
    // The zero lines are switched off in the shared preferences while the template is drawn. The
    // whole word is put back at the end, so no return may be added between here and there without
    // restoring it.
    uint32_t* zeroLines = workspace ? &workspace->m_Preferences.OptionWords[0] : nullptr;
    const uint32_t savedWord = zeroLines ? *zeroLines : 0;
    if (zeroLines)
        *zeroLines &= ~Preferences_record::kShowZeroLines;
    // The template has its own placement, moved only by the offset and not turned; the caller's
    // placement is restored after the drawing.
    const DesignPlacement saved = view_.pagePlacement;
    view_.pagePlacement = DesignPlacement{offset, 0, 0, 0, 1};
    DrawListSet lists;
    DrawListOptions options;
    SortObjectsIntoLists(form, options, lists);
    view_.rendering.DrawPlaneLists(form, dc, PlaneSwitchesOf(kAllPlanesShown), view_.rendering.FifthColourName(nullptr), lists);
    view_.pagePlacement = saved;
    if (zeroLines)
        *zeroLines = savedWord;
}

ImpositionHit ViewPlacementSheet::HitTestImposition(CDravikDoc& doc, POINT dots)
{
    // The leading :: is needed, as the method's own name hides the free function. The test uses
    // placementUps from the last drawing but takes the cut lines fresh from the job.
    return ::HitTestImposition(ImpositionGeometryOf(doc), placementUps, view_.selectedPlacementItem, dots);
}

void ViewPlacementSheet::DrawCutLineMarker(CDC& dc, const RECT& span) const
{
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    // With a black pen this mode inverts the screen, so drawing the same marker twice restores it.
    // Every erase in this class rests on that, and needs the same span both times.
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    // The handle is 5 x 5 before its conversion to the logical units of this device context.
    SIZE handle{5, 5};
    HandleSizeToLogical(dc, handle);
    const int32_t width = span.right - span.left;
    const int32_t height = span.bottom - span.top;
    // A span of 300 x 200 gets rectangle handles; one of 400 x 0 gets two handles at its ends, at
    // middle height.
    if (width > kImpositionSheetViewMarkerSpan && height > kImpositionSheetViewMarkerSpan) {
        view_.selection.DrawRectHandles(dc, {span.left, span.top}, {span.right, span.bottom}, false, true,
                                        false);
    } else {
        const auto handleAt = [&](POINT c, int index) {
            // GDI leaves out the right and bottom edges, hence the added 1: a handle of 5 reaches
            // from c - 2 to c + 3, which is 5 wide.
            const RECT r{c.x - handle.cx / 2, c.y - handle.cy / 2, c.x + handle.cx / 2 + 1, c.y + handle.cy / 2 + 1};
            view_.selection.DrawHandle(dc, r, index);
        };
        if (width > kImpositionSheetViewMarkerSpan) {
            const int32_t y = (span.top + span.bottom) / 2;
            handleAt({span.left, y}, 0);
            handleAt({span.right, y}, 1);
        } else {
            // A span that is short in both directions ends up here too and is marked at its top
            // and bottom.
            const int32_t x = (span.left + span.right) / 2;
            handleAt({x, span.top}, 0);
            handleAt({x, span.bottom}, 1);
        }
    }
    dc.SetROP2(oldRop);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void ViewPlacementSheet::DrawSelectedCutLineMarker(CDC& dc, CDravikDoc& doc)
{
    const ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    const int k = CutLineIndexOfItem(g, view_.selectedPlacementItem);
    CutLine line;
    // An entry can appear several times on the sheet; the stored position says which of the
    // repeats carries the marker.
    if (IsCreaseItem(g, view_.selectedPlacementItem))
        line = CreaseLine(g, k, selectedCreasePosition);
    else if (IsPerforationItem(g, view_.selectedPlacementItem))
        line = PerforationLine(g, k, selectedPerforationPosition);
    // When no valid line belongs to the item any more, the selection is dropped instead of a
    // marker being drawn at a meaningless place.
    if (!line.valid) {
        view_.selectedPlacementItem = kNoImpositionItem;
        return;
    }
    DrawCutLineMarker(dc, line.span);
}

void ViewPlacementSheet::DrawSelectedUpMarker(CDC& dc, CDravikDoc& doc, const ImpositionPageLocations* at)
{
    // Without a location the selected up is marked where the layout has it. A drag or a nudge
    // passes a changed copy instead, so placementUps stays as it is while the marker moves.
    if (!at) {
        // The selection can outlive a layout with more ups, so the index is checked before use.
        if (!IsUpItem(view_.selectedPlacementItem) || static_cast<size_t>(view_.selectedPlacementItem) >= placementUps.size())
            return;
        at = &placementUps[static_cast<size_t>(view_.selectedPlacementItem)];
    }
    const ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    // The marker runs round the drawn outline.
    const RECT r = UpOutlineRect({MilliDotsToDots(at->x), MilliDotsToDots(at->y)},
                                 {MilliDotsToDots(g.upWidth), MilliDotsToDots(g.upHeight)},
                                 UpOutlineQuarter(g.pageOrientation, at->rotation));
    // The marker is shared with the cut lines and erased in the same way, by a second call with
    // the same location.
    DrawCutLineMarker(dc, r);
}

void ViewPlacementSheet::ClearImpositionSelection(CDC& dc, CDravikDoc& doc)
{
    Workspace* workspace = GetWorkspace();
    // A second drawing removes the marker. It has to happen before the item is reset, because both
    // drawing methods read selectedPlacementItem.
    if (IsCutLineItem(view_.selectedPlacementItem))
        DrawSelectedCutLineMarker(dc, doc);
    else if (IsUpItem(view_.selectedPlacementItem) && workspace && workspace->m_ProjectOpen)
        DrawSelectedUpMarker(dc, doc);
    view_.selectedPlacementItem = kNoImpositionItem;
}

void ViewPlacementSheet::ResetImpositionSelection()
{
    // This only resets the state and draws nothing, unlike ClearImpositionSelection; a marker on
    // the screen stays until the view is repainted.
    view_.selectedPlacementItem = kNoImpositionItem;
    placementUpMoving = false;
    placementTrackingCancelled = false;
    placementLastPoint = {};
    placementMovePosition = {};
}

void ViewPlacementSheet::OnImpositionLButtonDown(CDravikDoc& doc, POINT dots)
{
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    const ImpositionHit hit = HitTestImposition(doc, dots);
    // Another repeat of the same crease or perforation also counts as a new selection. Clearing
    // sets the item to none, which makes the comparison further down draw the new marker; a click
    // on what is already selected leaves its marker alone and only starts a drag.
    if (hit.item != view_.selectedPlacementItem ||
        (IsCutLineItem(hit.item) && hit.position != (IsCreaseItem(ImpositionGeometryOf(doc), hit.item)
                                               ? selectedCreasePosition
                                               : selectedPerforationPosition)))
        ClearImpositionSelection(*dc, doc);
    // A click beside everything ends here, with the selection cleared and no drag started.
    if (hit.item == kNoImpositionItem)
        return;
    const ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    // The job's state is saved before the drag can change it, so that FinishImpositionDrag can
    // restore it if the new place is refused.
    if (Workspace* workspace = GetWorkspace(); workspace && workspace->JobOpen)
        workspace->m_JobWindow.SaveJobTreeState(&doc, true, false);
    if (view_.selectedPlacementItem != hit.item) {
        view_.selectedPlacementItem = hit.item;
        // The repeat has to be stored before the marker is drawn, since DrawSelectedCutLineMarker
        // reads it.
        if (IsCreaseItem(g, hit.item))
            selectedCreasePosition = hit.position;
        else if (IsPerforationItem(g, hit.item))
            selectedPerforationPosition = hit.position;
        if (IsUpItem(hit.item))
            DrawSelectedUpMarker(*dc, doc);
        else
            DrawSelectedCutLineMarker(*dc, doc);
    }
    if (IsUpItem(hit.item)) {
        const ImpositionPageLocations& up = placementUps[static_cast<size_t>(hit.item)];
        // The drag starts from the up's present anchor in dots, so the first erase in the mouse
        // move hits the marker already on the screen.
        placementMovePosition = {MilliDotsToDots(up.x), MilliDotsToDots(up.y)};
    }
    placementLastPoint = dots;
    view_.mouseTracking.mouseCaptured = true;
    placementUpMoving = true;
    placementTrackingCancelled = false;
}

void ViewPlacementSheet::OnImpositionMouseMove(CDravikDoc& doc, POINT dots)
{
    const ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    // Both flags must be set for a drag; otherwise the move only updates the cursor and the hover
    // label.
    if (!view_.mouseTracking.mouseCaptured || !placementUpMoving) {
        // Hover: the cursor says which way a line under the mouse runs.
        const bool across = CutLinesAcross(g);
        const int along = across ? kImpositionSheetViewCursorAlong : kImpositionSheetViewCursorAcross;
        const int other = across ? kImpositionSheetViewCursorAcross : kImpositionSheetViewCursorAlong;
        // While a crease or perforation is waiting to be placed, its cursor shows everywhere on
        // the sheet and no hit test is made.
        if (placementCreaseArmed) {
            view_.cursors.SetResourceCursor(along);
            return;
        }
        if (placementPerforationArmed) {
            view_.cursors.SetResourceCursor(other);
            return;
        }
        const ImpositionHit hit = ::HitTestImposition(g, placementUps, view_.selectedPlacementItem, dots);
        if (IsPerforationItem(g, hit.item)) {
            view_.cursors.SetResourceCursor(other);
            // The label is cut to at most 32 characters.
            placementHoverLabel = platform::LoadString(kImpositionSheetViewPerforationLabel).substr(0, 32);
        } else if (IsCreaseItem(g, hit.item)) {
            view_.cursors.SetResourceCursor(along);
            placementHoverLabel = platform::LoadString(kImpositionSheetViewCreaseLabel).substr(0, 32);
        } else {
            placementHoverLabel.clear();
            view_.cursors.UpdateCursor();
        }
        return;
    }
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    if (IsUpItem(view_.selectedPlacementItem)) {
        // An up follows the mouse by its outline; the release places it.
        const size_t index = static_cast<size_t>(view_.selectedPlacementItem);
        if (index >= placementUps.size())
            return;
        // The drag moves a copy. The marker is drawn once at the old place to remove it and once
        // at the new place to show it.
        ImpositionPageLocations ghost = placementUps[index];
        ghost.x = Length::FromDots(placementMovePosition.x).MilliDots();
        ghost.y = Length::FromDots(placementMovePosition.y).MilliDots();
        const int oldRop = dc->SetROP2(R2_NOTXORPEN);
        DrawSelectedUpMarker(*dc, doc, &ghost);
        // Movements are added up in dots: from (100, 50), a mouse step of (3, -2) gives (103, 48).
        // The sum stays in placementMovePosition after the drag.
        placementMovePosition.x += dots.x - placementLastPoint.x;
        placementMovePosition.y += dots.y - placementLastPoint.y;
        ghost.x = Length::FromDots(placementMovePosition.x).MilliDots();
        ghost.y = Length::FromDots(placementMovePosition.y).MilliDots();
        DrawSelectedUpMarker(*dc, doc, &ghost);
        dc->SetROP2(oldRop);
        placementLastPoint = dots;
        return;
    }
    if (!IsCutLineItem(view_.selectedPlacementItem))
        return;
    const bool crease = IsCreaseItem(g, view_.selectedPlacementItem);
    const int k = CutLineIndexOfItem(g, view_.selectedPlacementItem);
    const int position = crease ? selectedCreasePosition : selectedPerforationPosition;
    std::vector<int32_t>* entries = PlacementCutLines(doc, crease);
    // The entry is written through this index below, so an item that no longer fits the list must
    // stop here.
    if (!entries || k < 0 || k >= static_cast<int>(entries->size()))
        return;
    // The marker is computed from the job's current entry, so it has to be removed before that
    // entry changes.
    DrawSelectedCutLineMarker(*dc, doc);
    CPen pen(PS_SOLID, 1, crease ? kImpositionSheetViewCrease : kImpositionSheetViewPerforation);
    CPen* oldPen = dc->SelectObject(&pen);
    // In this mode a line over one of its own colour turns white, and over white it takes the
    // pen's colour. The first line therefore wipes the old place on white paper, and the second
    // one shows the new place.
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    const auto lineOf = [&](const ImpositionSheetGeometry& at) {
        return crease ? CreaseLine(at, k, position) : PerforationLine(at, k, position);
    };
    // g is the snapshot from before the change and still gives the old line.
    const CutLine before = lineOf(g);
    dc->MoveTo(before.span.left, before.span.top);
    dc->LineTo(before.span.right, before.span.bottom);
    (*entries)[static_cast<size_t>(k)] = DraggedCutLineEntry(g, view_.selectedPlacementItem, position, dots);
    // The job's list has just changed, so the geometry is built again. Only the dragged repeat is
    // redrawn here; the others follow with the full repaint at the release.
    const CutLine after = lineOf(ImpositionGeometryOf(doc));
    dc->MoveTo(after.span.left, after.span.top);
    dc->LineTo(after.span.right, after.span.bottom);
    dc->SetROP2(oldRop);
    dc->SelectObject(oldPen);
    // The job already holds the new value during the drag; the placement rules are checked only
    // when the button is released.
    doc.SetModifiedFlag(true);
    if (CVplJob* job = PlacementJob(doc))
        job->changed = true;
    DrawSelectedCutLineMarker(*dc, doc);
    placementLastPoint = dots;
}

void ViewPlacementSheet::OnImpositionLButtonUp(CDravikDoc& doc)
{
    if (!view_.mouseTracking.mouseCaptured)
        return;
    // A cancelled drag gives up the mouse without finishing, so there is no placement check and no
    // repaint from here.
    if (placementTrackingCancelled) {
        view_.mouseTracking.mouseCaptured = false;
        placementTrackingCancelled = false;
        view_.mouseTracking.dragCancelled = false;
        return;
    }
    if (placementUpMoving) {
        // Finishing comes first, while the selection and the moved position still describe the
        // drag.
        FinishImpositionDrag(doc);
        placementUpMoving = false;
    }
    view_.mouseTracking.mouseCaptured = false;
    view_.cursors.UpdateCursor();
}

void ViewPlacementSheet::FinishImpositionDrag(CDravikDoc& doc)
{
    // Ups take a path of their own; the cutter's rules below apply to cut lines only.
    if (IsUpItem(view_.selectedPlacementItem)) {
        FinishPlacementUpMove(doc);
        return;
    }
    const ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    // A result of 0 means that the place is allowed. Anything else is a message number, of which
    // 61300 selects warning 0 and all others warning 1.
    const uint32_t message = CheckCutLinePlacement(g, view_.selectedPlacementItem, ImpositionSheetViewCutterModel());
    if (message != 0) {
        ViewTools::ShowCreasePlacementWarning(message == 61300 ? 0 : 1);
        Workspace* workspace = GetWorkspace();
        // This goes back to the state saved before the change, so whoever changes a cut line and
        // then calls this must have called SaveJobTreeState first.
        if (workspace && workspace->JobOpen)
            workspace->m_JobWindow.RestoreJobTreeState(&doc, false);
    }
    // The full repaint brings all repeats of the line, and the marker, into step with the job,
    // whether the change was kept or taken back.
    view_.InvalidateRect(nullptr, true);
}

void ViewPlacementSheet::DeleteSelectedCutLine(CDravikDoc& doc)
{
    const ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    if (!IsCutLineItem(view_.selectedPlacementItem))
        return;
    const bool crease = IsCreaseItem(g, view_.selectedPlacementItem);
    std::vector<int32_t>* entries = PlacementCutLines(doc, crease);
    if (!entries)
        return;
    // The state is saved before the entry is removed, while the list is still complete.
    if (Workspace* workspace = GetWorkspace(); workspace && workspace->JobOpen)
        workspace->m_JobWindow.SaveJobTreeState(&doc, true, false);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // The marker must go while the entry and the selection still exist, as its place is computed
    // from both.
    DrawSelectedCutLineMarker(*dc, doc);
    // This removes the entry itself, so the line disappears from every repeat and not only from
    // the marked one.
    DeleteCutLineEntry(*entries, CutLineIndexOfItem(g, view_.selectedPlacementItem));
    // The item's number may now belong to another line, so it must not stay selected.
    view_.selectedPlacementItem = kNoImpositionItem;
    if (CVplJob* job = PlacementJob(doc))
        job->changed = true;
    doc.SetModifiedFlag(true);
    view_.InvalidateRect(nullptr, true);
}

void ViewPlacementSheet::NudgeImpositionSelection(CDravikDoc& doc, UINT key)
{
    const SIZE step = view_.keyboard.GetKeyboardStep(doc, 1);
    // A nudge ends in the same check as a drag, so it needs the same saved state to fall back on.
    if (Workspace* workspace = GetWorkspace(); workspace && workspace->JobOpen)
        workspace->m_JobWindow.SaveJobTreeState(&doc, true, false);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    if (IsUpItem(view_.selectedPlacementItem)) {
        const size_t index = static_cast<size_t>(view_.selectedPlacementItem);
        if (index >= placementUps.size())
            return;
        ImpositionPageLocations at = placementUps[index];
        const POINT anchor{MilliDotsToDots(at.x), MilliDotsToDots(at.y)};
        // The nudged position is kept in the same member a drag uses, so FinishImpositionDrag
        // handles both alike. With a step of 2, the up key takes (100, 50) to (100, 48).
        placementMovePosition = anchor;
        // This removes the marker at the old place; the call with the changed copy below draws it
        // at the new one.
        DrawSelectedUpMarker(*dc, doc);
        switch (key) {
        case kImpositionKeyUp: placementMovePosition.y -= step.cy; break;
        case kImpositionKeyDown: placementMovePosition.y += step.cy; break;
        case kImpositionKeyLeft: placementMovePosition.x -= step.cx; break;
        case kImpositionKeyRight: placementMovePosition.x += step.cx; break;
        default: break;
        }
        at.x = Length::FromDots(placementMovePosition.x).MilliDots();
        at.y = Length::FromDots(placementMovePosition.y).MilliDots();
        DrawSelectedUpMarker(*dc, doc, &at);
    } else if (IsCutLineItem(view_.selectedPlacementItem)) {
        ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
        const bool crease = IsCreaseItem(g, view_.selectedPlacementItem);
        // Creases and perforations run at right angles to each other. A crease is vertical when
        // CutLinesAcross is true, a perforation when it is false, so equality covers both cases. A
        // vertical line moves sideways and takes the horizontal step.
        const bool vertical = crease == CutLinesAcross(g);
        DrawSelectedCutLineMarker(*dc, doc);
        // The nudge works on the copied geometry. Only if it reports success does the changed list
        // go back into the job and mark the job and document as changed.
        if (NudgeCutLineEntry(g, view_.selectedPlacementItem, key, vertical ? step.cx : step.cy)) {
            if (std::vector<int32_t>* entries = PlacementCutLines(doc, crease))
                *entries = crease ? g.creases : g.perforations;
            if (CVplJob* job = PlacementJob(doc))
                job->changed = true;
            doc.SetModifiedFlag(true);
        }
        // The job is read again for this, so the marker appears at the new place, or at the old
        // one if nothing moved.
        DrawSelectedCutLineMarker(*dc, doc);
        view_.InvalidateRect(nullptr, true);
    }
    // The key press is finished like a mouse release, so a line nudged to a forbidden place brings
    // the warning and is put back when a job is open.
    FinishImpositionDrag(doc);
}

// The commands this part takes, added to the view's message map.
void ViewPlacementSheet::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Most commands are paired with an update handler that sets their state; the multi-up editor
    // and the paper cuts have a command handler alone.
    map.Command(ID_MULTIUP_PLACEMENT, &CDravikView::placementSheet, &ViewPlacementSheet::OnToggleMultiUpPlacement)
        .Update(ID_MULTIUP_PLACEMENT, &CDravikView::placementSheet, &ViewPlacementSheet::OnUpdateToggleMultiUpPlacement)
        .Command(ID_MULTIUP_ADD_PAGE, &CDravikView::placementSheet, &ViewPlacementSheet::OnAddMultiUpPage)
        .Update(ID_MULTIUP_ADD_PAGE, &CDravikView::placementSheet, &ViewPlacementSheet::OnUpdateAddMultiUpPage)
        .Command(ID_MULTIUP_ROTATE_PAGE, &CDravikView::placementSheet, &ViewPlacementSheet::OnRotateMultiUpPage)
        .Update(ID_MULTIUP_ROTATE_PAGE, &CDravikView::placementSheet, &ViewPlacementSheet::OnUpdateRotateMultiUpPage)
        .Command(ID_ADD_CREASE, &CDravikView::placementSheet, &ViewPlacementSheet::OnAddCrease)
        .Update(ID_ADD_CREASE, &CDravikView::placementSheet, &ViewPlacementSheet::OnUpdateAddCrease)
        .Command(ID_ADD_PERFORATION, &CDravikView::placementSheet, &ViewPlacementSheet::OnAddPerforation)
        .Update(ID_ADD_PERFORATION, &CDravikView::placementSheet, &ViewPlacementSheet::OnUpdateAddPerforation)
        .Command(ID_MULTIUP_EDITOR, &CDravikView::placementSheet, &ViewPlacementSheet::OnMultiUpEditor)
        .Command(ID_VIEW_PAPER_CUTS, &CDravikView::placementSheet, &ViewPlacementSheet::OnViewPaperCuts);
}
