// The page renderer of the design view: a form page, or the whole imposed
// sheet, drawn by planes and in stacking order on any device context.

#include <algorithm>
#include <optional>

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectVisitor.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "data/MergedDataBoxLayout.h"
#include "data/JobWindowState.h"
#include "job/JobWindowSearches.h"
#include "model/ScopedGrid.h"
#include "platform/files/Path.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "media/BarcodeFieldValues.h"
#include "media/DataBoxDrawing.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/DesignPageSize.h"
#include "model/FormObjectKind.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/StringCompare.h"
#include "view/CDravikView.h"
#include "view/IsBackSideForm.h"
#include "view/LogoDrawing.h"
#include "view/OmrFieldDrawing.h"
#include "view/OmrTrackMarks.h"
#include "view/PageMarks.h"
#include "view/SheetCells.h"
#include "view/TemplateBackground.h"
#include "view/ViewDrawLists.h"
#include "workspace/Workspace.h"
#include <cmath>
#include <cstring>
#include "platform/profile/ProfileStore.h"
#include "platform/ui/CCmdUI.h"
#include "view/ViewCommandIds.h"
#include "workspace/SettingsSection.h"
#include "model/ShownRuns.h"
#include "platform/ui/MessageMap.h"
#include "units/Length.h"

namespace {

// Lower case on purpose: FifthColourName lowers its result, and DrawPlaneLists searches it with a
// case-sensitive find.
constexpr std::u16string_view kClearColour = u"clear";
// Preference bits of the page renderer: "Show Margin" (word 0) and
// "Image Transparency" (word 2).
constexpr uint32_t kShowMarginBit = 1u << 10;
constexpr uint32_t kImageTransparencyBit = 1u << 4;

const Preferences_record* ViewPreferences()
{
    // Null when there is no workspace, so each caller has to bring its own default: ShowsImages
    // then shows images, and FifthColourName falls back to "Clear".
    const Workspace* workspace = GetWorkspace();
    return workspace ? &workspace->m_Preferences : nullptr;
}

bool ShowsImages()
{
    const Preferences_record* prefs = ViewPreferences();
    return !prefs || (prefs->OptionWords[2] & Preferences_record::kShowImages) != 0;
}
}  // namespace

CString ViewPageRendering::FifthColourName(const CVplJob* job)
{
    CString name;
    // A job's own colour goes before the preference, and the fixed name serves only when there are
    // no preferences. A preference left empty gives an empty result, which DrawPlaneLists treats
    // as clear.
    if (job && !job->options.fifthColour.empty())
        name = job->options.fifthColour;
    else if (const Preferences_record* prefs = ViewPreferences())
        name = CString(prefs->Pdf5thColorName);
    else
        name = u"Clear";
    return platform::ToLower(name);
}

namespace {

// A box edited, pasted or undone since the record was merged shows that
// record again once it is drawn, as the record's load would have made it.
bool MergesAgainAsDrawn(const CDravikDoc& doc, const Workspace& workspace, const CFormDataBox& box)
{
    // Beyond being stale, the box needs a record to show: a current record of 0 or more, and
    // either an open data file or the no-data mode. While an output run is active nothing is
    // merged from here.
    return doc.WindowMerged().IsStale(box) && !workspace.m_DataState.outputRunActive
           && workspace.m_DataRun.currentRecord >= 0 && (doc.DataState.dataFile != nullptr || doc.IsNoDataMode());
}

void DrawObjectList(CDC& dc, CDravikDoc& doc, const ViewDrawList& list, bool securePlane,
                    const DesignPlacement& placement, bool fieldNamesShown, const CObject* editing, bool sheetCell)
{
    // A sheet cell shows its boxes merged with the current record.
    std::optional<DocumentRecord> record;
    // A null transform tells the drawing calls that the page is neither moved nor turned; the
    // placement is passed on only while it is active.
    const DesignPlacement* transform = placement.active ? &placement : nullptr;
    // Declared outside the loop, so that the barcodes and data boxes of this list share one set of
    // values and one view state.
    BarcodeFieldValues values;
    DataBoxViewState state;
    state.showsRecordData = !fieldNamesShown;
    for (const s_FormArrayElements& element : list.Elements()) {
        // The in-place editor shows the text it edits.
        if (!element.object || element.object == editing)
            continue;
        // A shape on the secure plane waits for that plane.
        if (const FormObjectBehaviour* shape = BehaviourOfKind(element.kind); shape && shape->IsShape()) {
            // The loop goes on to the next element whether or not the shape was drawn, so a shape
            // held back here never reaches the visitor below.
            if (!shape->OnTemplatePlane(*element.object) || securePlane)
                shape->DrawShape(dc, doc, *element.object, transform);
            continue;
        }
        VisitFormObject(
            element.kind, *element.object,
            [&](CFormDataBox& box) {
                // A box that merges as text may have no runs yet because the merge is what fills
                // it, so it is let through here and tested again after the merge.
                if (ShownRuns(doc, box).IsEmpty() && !box.mergeAsText)
                    return;
                Workspace* workspace = GetWorkspace();
                const bool cellMerge = sheetCell && box.mergeAsText;
                if (workspace && (cellMerge || MergesAgainAsDrawn(doc, *workspace, box))) {
                    // Built for the first box that needs merging and then reused, so a list
                    // without such boxes never builds a record and one with several builds it
                    // once.
                    if (!record)
                        record.emplace(doc, *workspace);
                    MergeDataIntoDataBox(record->Fields(), record->Conditions(), doc.WindowMerged(), box, false);
                    if (!cellMerge)
                        LayOutMergedDataBox(doc, doc.WindowMerged(), box);
                }
                if (ShownRuns(doc, box).IsEmpty())
                    return;
                DrawBarcodeObject(box, dc, doc, transform, state, values);
            },
            [&](CFormText& text) {
                if (ShownRuns(doc, text).IsEmpty())
                    return;
                if (text.IsBarcode()) {
                    const uint16_t width = text.measuredWidth;
                    const uint16_t height = text.measuredHeight;
                    DrawBarcodeObject(text, dc, doc, transform, state, values);
                    // A symbol's size is known once it is drawn: clicks and
                    // repaints find it there, not at its size before.
                    if (text.measuredWidth != width || text.measuredHeight != height) {
                        text.CalcBounds(doc);
                        text.NormalizeBounds(doc, true);
                    }
                } else {
                    text.DrawFrame(dc, doc, transform);
                }
            },
            [&](CFormImage& image) {
                if (ShowsImages())
                    image.DrawOnView(dc, doc, transform);
                else
                    image.DrawPlaceholder(dc, doc);
            },
            [&](CFormLogo& logo) { DrawLogoOnView(dc, doc, logo, transform); });
    }
}

}  // namespace

OmrTrackMarkLayout ViewPageRendering::CurrentOmrTrackLayout(CDravikDoc& doc) const
{
    // Worked on as a local copy: the orientation and page size set below hold for this drawing and
    // do not alter the document's own track settings.
    OmrTrackMarkLayout layout = doc.OmrTracks;
    // In a cell of the imposed sheet the page lies as the job's sheet
    // orients it, as the sheet's marks do.
    if (drawingSheetPage && doc.Job)
        layout.landscape = !doc.Job->pageSetup.IsPortrait();
    else
        layout.landscape = (doc.PageSetup.Orientation() & 1) == 0;
    const SIZE page = DisplayedPageSize(doc);
    layout.pageWidth = Length::FromDots(page.cx).MilliDots();
    layout.pageHeight = Length::FromDots(page.cy).MilliDots();
    // The paper side depends on the orientation settled above: its height for landscape, its width
    // for portrait. When the paper size is not known, paperAlong keeps the value from the
    // document.
    if (const std::optional<PaperSize> paper = Paper_sizes(doc, doc.PageSetup))
        layout.paperAlong = layout.landscape ? paper->height : paper->width;
    return layout;
}

void ViewPageRendering::DrawPlaneLists(CDravikDoc& doc, CDC& dc, const PlaneSwitches& planes, const CString& fifthColour,
                                 DrawListSet& lists)
{
    // Every list goes through this one call, so all planes share the view's current placement and
    // the same object is left out while it is edited in place. Later calls paint over earlier
    // ones, which makes the order below the stacking order of the planes.
    const auto draw = [&](const ViewDrawList& list) {
        DrawObjectList(dc, doc, list, planes.securePlane, view_.pagePlacement, view_.fieldNamesShown,
                       view_.editingInPlace ? view_.selectedObject : nullptr, drawingSheetPage);
    };
    if (planes.staticPlane && doc.HasOmrFields)
        DrawOmrTrackMarks(dc, doc, CurrentOmrTrackLayout(doc), view_.pagePlacement.active ? &view_.pagePlacement : nullptr);
    // Decides where the tint list goes. A name that is empty or contains "clear", such as "clear
    // gloss", puts it over all other planes; a real colour puts it under them. The two tests
    // exclude each other, so the list is drawn at most once.
    const bool clear = fifthColour.empty() || fifthColour.find(kClearColour) != CString::npos;
    if (!clear && planes.staticPlane)
        draw(lists.tintList);
    if (planes.backgroundPlane) {
        // Background images always show through what lies over them.
        Workspace* workspace = GetWorkspace();
        // The bit is set in the shared preferences, not in a copy. The whole word is put back
        // right after the background list, so that the static and data planes follow the user's
        // setting again.
        uint32_t* word = workspace ? &workspace->m_Preferences.OptionWords[2] : nullptr;
        const uint32_t saved = word ? *word : 0;
        if (word)
            *word |= kImageTransparencyBit;
        draw(lists.backgroundList);
        if (word)
            *word = saved;
    }
    if (planes.staticPlane) {
        draw(lists.staticList);
        DrawOmrFieldsOnView(dc, doc, view_.pagePlacement.active ? &view_.pagePlacement : nullptr);
    }
    if (planes.dataPlane)
        draw(lists.variableList);
    if (clear && planes.staticPlane)
        draw(lists.tintList);
}

void ViewPageRendering::DrawPage(CDC& dc, CDravikDoc& doc)
{
    const SIZE page = DisplayedPageSize(doc);
    // A sheet cell is excluded because DrawImposedSheet has already set pagePlacement for it, and
    // the view's own rotation would overwrite that.
    const bool rotated = view_.designRotation >= 1 && view_.designRotation <= 3 && !drawingSheetPage;
    if (rotated)
        view_.pagePlacement = DesignPlacement{0, 0, view_.designRotation, 0, 1};
    if (!doc.Printing && !drawingSheetPage) {
        DrawPageSurround(dc, page);
        // The page itself is paper white under its objects.
        const CRect paper(0, 0, page.cx, page.cy);
        // FillSolidRect changes the device context's background colour, so the old one is kept and
        // put back for the drawing that follows.
        const COLORREF background = dc.GetBkColor();
        dc.FillSolidRect(&paper, RGB(255, 255, 255));
        dc.SetBkColor(background);
    }
    const PlaneSwitches planes = PlaneSwitchesOf(view_.viewPlanes);

    // Objects wholly outside the area being painted wait for their paint.
    DrawListOptions options;
    const Preferences_record* prefs = ViewPreferences();
    options.showZeroLines = prefs && prefs->ShowZeroLines();
    options.drawingSheetCell = drawingSheetPage;
    CRect clip;
    // Culling compares untransformed object bounds with the clip box, which is only valid when the
    // page is neither turned nor placed in a cell. A clip that is not one simple rectangle gives
    // no usable limit either, and then nothing is culled.
    if (dc.GetClipBox(&clip) == SIMPLEREGION && !drawingSheetPage && !rotated) {
        dc.LPtoDP(&clip);
        clip.NormalizeRect();
        clip.InflateRect(1, 1);
        // The function holds dc by reference and the clip by value, so it must not outlive this
        // paint. It returns true for an object that can be skipped.
        options.culled = [&dc, clip](const RECT& bounds) {
            CRect device(bounds);
            device.NormalizeRect();
            // Empty bounds say nothing about where the object draws, so such an object is kept.
            if (device.IsRectEmpty())
                return false;
            dc.LPtoDP(&device);
            device.NormalizeRect();
            // Both rectangles grow by one device pixel, so near misses are still drawn. With a
            // clip ending at 100, grown to 101, an object starting at 101 grows to 100 and meets
            // it; one starting at 102 does not.
            device.InflateRect(1, 1);
            CRect meet;
            return !meet.IntersectRect(device, clip);
        };
    }
    // Backgrounds come before the object lists because everything drawn later covers them.
    if (!drawingSheetPage)
        DrawTemplateBackground(dc, doc, planes);
    // A PDF read as data shows the record's page behind the form.
    if (planes.dataPlane && !drawingSheetPage && doc.PdfAsData && doc.DataPageImage)
        doc.DataPageImage->DrawOnView(dc, doc, view_.pagePlacement.active ? &view_.pagePlacement : nullptr);

    DrawListSet lists;
    SortObjectsIntoLists(doc, options, lists);
    DrawPlaneLists(doc, dc, planes, FifthColourName(doc.Job), lists);

    if (const CVplJob* job = doc.Job) {
        const Workspace* workspace = GetWorkspace();
        PageMarkSetup marks = PageMarkSetupOf(*job, doc, workspace);
        const bool backSide = IsBackSideForm(doc, job, false);
        const bool sideShown = !backSide || marks.showOnBackSides;
        if (!drawingSheetPage) {
            // A job with several pages on the sheet gets marks around this single page only when
            // they are set per cell. On a back side the marks also need showOnBackSides.
            if (marks.cropMarks && cropMarksShown && (!job->multiUp || marks.perCell) && sideShown)
                DrawPageCropMarks(dc, marks, view_.pagePlacement.active ? &view_.pagePlacement : nullptr);
            if (!marks.creases.empty() || !marks.perforations.empty())
                DrawCreasesAndPerforations(dc, doc, marks);
        }
        const PageNumberStamp stamp = PageNumberStampOf(*job);
        if (stamp.on) {
            // The stamp adds its start to the job's page counter, so a counter of 4 and a start of
            // 1 give 5; without a workspace the counter is taken as 0. Unlike the marks above, the
            // stamp is drawn in sheet cells too.
            const int32_t counter = workspace ? workspace->m_JobPageCounter : 0;
            DrawPageNumberStamp(dc, stamp, counter + stamp.start, page,
                                view_.pagePlacement.active ? &view_.pagePlacement : nullptr);
        }
    }
    // From here on come guides and feedback for the screen, so each step is skipped while printing
    // and inside a sheet cell.
    if (!doc.Printing && !drawingSheetPage && prefs && (prefs->OptionWords[0] & kShowMarginBit))
        DrawMarginGuide(dc, doc.PageSetup, page, {0, 0});
    // The feedback is drawn over what the paint just laid down, so that a
    // repainted area keeps the handles of the group and of the selection.
    if (!doc.Printing && !drawingSheetPage && planes.staticPlane && !doc.GroupMembers[0].IsEmpty())
        view_.selection.DrawGroupSelectionFeedback(dc, doc, false, true);
    if (!doc.Printing && !drawingSheetPage && prefs && (prefs->OptionWords[0] & Preferences_record::kShowGrid))
        view_.planes.DrawGrid(dc);
    if (!doc.Printing && !drawingSheetPage && planes.staticPlane)
        view_.planes.DrawPositionModeFeedback(dc, doc);
    if (!doc.Printing && !drawingSheetPage && planes.staticPlane && view_.SelectionFeedbackOwedByPaint())
        view_.RedrawSelectionAfterPaint(dc, doc);
    // Only the placement set at the top is cleared. In a sheet cell it belongs to
    // DrawImposedSheet, which still has work to do with it.
    if (rotated)
        view_.pagePlacement = DesignPlacement{};
}

void ViewPageRendering::DrawImposedSheet(CDC& dc, CDravikDoc& doc)
{
    const CVplJob* job = doc.Job;
    if (!job)
        return;
    // The layout is checked before any state changes, so the early returns leave the view's modes
    // as they were.
    const SheetLayout layout = SheetLayoutOf(*job, doc);
    if (layout.cells.empty())
        return;
    // These two flags hold for the whole sheet: DrawPage reads drawingSheetPage to leave out its
    // surround, culling, template background and feedback. They are set back together at the end.
    sheetViewMode = false;
    drawingSheetPage = true;
    const Workspace* workspace = GetWorkspace();
    const int dataPage = workspace ? workspace->m_JobPageCounter : 0;
    // The page counter starts at 0, so odd counts are backs: in a duplex layout page 0 is a front
    // and page 1 its back.
    const bool backOfDuplex = layout.duplex && dataPage % 2 == 1;
    PageMarkSetup marks = PageMarkSetupOf(*job, doc, workspace);
    marks.backSide = IsBackSideForm(doc, job, false);
    const bool marksShown = marks.cropMarks && cropMarksShown && (!marks.backSide || marks.showOnBackSides);
    // Chooses between marks drawn cell by cell in the loop and one grid of marks after it. Custom
    // placement needs the first way, since its cells need not follow the regular pitch that
    // DrawGridCropMarks works with.
    const bool cellMarks = marks.perCell || job->customPlacement || !job->multiUp;
    const SIZE cellSize{MilliDotsToDots(layout.pageWidth), MilliDotsToDots(layout.pageHeight)};
    const int count = static_cast<int>(layout.cells.size());
    for (int i = 0; i < count; ++i) {
        // The position in the loop is turned into the cell actually used, which can differ on the
        // back of a duplex sheet. A result outside the list means there is no cell for this
        // position, and it is passed over.
        const int used = DuplexCellAt(i, count, layout.rows, backOfDuplex);
        if (used < 0 || used >= count)
            continue;
        const SheetCell& cell = layout.cells[static_cast<size_t>(used)];
        const POINT origin = CellPageOrigin(cell, layout.pageWidth, layout.pageHeight);
        // Set before DrawPage, which reads the placement for everything it draws. The origin takes
        // the cell's turns into account, while the crop marks below use the cell's plain corner.
        view_.pagePlacement = DesignPlacement{origin.x, origin.y, cell.turns, used, 1};
        if (marksShown && cellMarks) {
            const POINT corner{MilliDotsToDots(cell.x), MilliDotsToDots(cell.y)};
            DrawCellCropMarks(dc, marks, CRect(corner.x, corner.y, corner.x + cellSize.cx, corner.y + cellSize.cy));
        }
        DrawPage(dc, doc);
    }
    if (!job->customPlacement) {
        SheetDimensionSetup dimensions;
        for (int side = 0; side < 4; ++side)
            dimensions.margins[side] = layout.margins[side];
        // A single column or row has no neighbour, so its gap is given as 0 whatever the layout
        // says.
        dimensions.gaps[0] = layout.columns > 1 ? layout.gapX : 0;
        dimensions.gaps[1] = layout.rows > 1 ? layout.gapY : 0;
        // The far corner of the first cell, which is where the gaps begin: a left of 10 and a page
        // width of 200 put the first column gap at 210, before the conversion to dots.
        dimensions.firstGap = {MilliDotsToDots(layout.left + layout.pageWidth),
                               MilliDotsToDots(layout.top + layout.pageHeight)};
        dimensions.bleed = job->options.bleed;
        dimensions.sheet = {MilliDotsToDots(job->paperWidth), MilliDotsToDots(job->paperHeight)};
        dimensions.pageHeight = cellSize.cy;
        dimensions.backSide = IsBackSideForm(doc, job, false);
        DrawSheetDimensions(dc, doc, dimensions);
    }
    if (marksShown && !cellMarks)
        DrawGridCropMarks(dc, marks, {MilliDotsToDots(layout.left), MilliDotsToDots(layout.top)},
                          {MilliDotsToDots(layout.pitchX), MilliDotsToDots(layout.pitchY)}, cellSize,
                          layout.columns, layout.rows);
    // The placement is cleared along with the flags; if it stayed active, the next normal page
    // would be drawn at the last cell's position.
    view_.pagePlacement = DesignPlacement{};
    drawingSheetPage = false;
    sheetViewMode = true;
}

namespace {

// A bare name is looked for in the project's images folder, the common
// images folder, the project's forms folder and the common forms folder.
CString TemplateImageFile(const CDravikDoc& doc, const CString& name)
{
    if (name.empty() || IsAbsolutePath(name))
        return name;
    for (const CString& folder : {GetImagesFolder(doc, false), GetImagesFolder(doc, true), GetFormsFolder(doc, false),
                                  GetFormsFolder(doc, true)}) {
        const CString path = platform::JoinPath(folder, name);
        // Paths longer than 260 characters are passed over, as that is the classic Windows path
        // limit.
        if (path.size() <= 260 && FileExistsState(path) != NoSuchFile)
            return path;
    }
    // With no match the bare name goes back unchanged, so that the load decides whether it can be
    // opened.
    return name;
}

// True when the picture shows: drawn (and meeting the painted area) or its
// placeholder; false when it cannot be loaded.
bool LoadTemplateImage(CDravikDoc& doc, CFormImage& image, bool reload)
{
    // A picture already held is not read again at each paint; reload forces it when another page
    // of the file is wanted.
    if (image.imageHolder && !reload)
        return true;
    CString path = TemplateImageFile(doc, image.fileName);
    return !path.empty() && image.LoadImageFile(doc, 0, path) == 1;
}

void DrawTemplateImageIfVisible(CDC& dc, CDravikDoc& doc, CFormImage& image)
{
    if (image.NormalizeBounds(doc) == 1)
        return;
    CRect clip;
    const int region = dc.GetClipBox(&clip);
    CRect meet;
    // Only a simple clip rectangle can rule the picture out. With any other kind of region it is
    // drawn without the test.
    if (region != SIMPLEREGION || meet.IntersectRect(clip, CRect(image.displayRect)))
        image.DrawOnView(dc, doc, nullptr);
}

POINT TemplateGridOrigin(CDravikDoc& doc, int grid)
{
    // A grid number outside 0 to 63 falls back to grid 0. The origin is read while the scope is
    // alive, because it is the document's current grid that is asked.
    const ScopedGrid scoped(doc, grid >= 0 && grid < 64 ? grid : 0);
    return {doc.GridOriginX, doc.GridOriginY};
}

}  // namespace

void ViewPageRendering::DrawTemplateBackground(CDC& dc, CDravikDoc& doc, const PlaneSwitches& planes)
{
    CVplJob* job = doc.Job;
    if (!job)
        return;
    const _form_record* own = job->FindFormRecord(FileNamePart(doc.DocumentPath));
    if (!own)
        return;
    // A local copy, so clearing its name below affects this paint only and leaves the form's
    // record alone.
    TemplateBackgroundEntry entry = TemplateBackgroundEntryOf(*own);
    // A job that suppresses showing its template does not take the template
    // as the form's background while that plane is hidden.
    if (!planes.templateBackground && job->options.pdfSuppressName
        && platform::EqualsNoCase(entry.name, job->sheet.templ.name))
        entry.name.clear();
    // The second picture stands in only when the first background is hidden, unnamed or set to
    // none, and the background plane is on; the two are never drawn in the same paint.
    if (!planes.templateBackground || entry.name.empty() || IsNoneText(entry.name, false)) {
        if (planes.backgroundPlane && !entry.secondName.empty())
            DrawSecondBackgroundImage(dc, doc, entry);
        return;
    }
    if (HasExtension3(entry.name, u"DTD")) {
        // The test against own keeps a form that names itself as its template from being drawn
        // behind itself.
        if (_form_record* form = job->FindFormRecord(entry.name); form && form != own)
            DrawTemplateForm(dc, doc, *form, planes);
        return;
    }
    DrawTemplateBackgroundImage(dc, doc, entry);
}

void ViewPageRendering::DrawSecondBackgroundImage(CDC& dc, CDravikDoc& doc, const TemplateBackgroundEntry& entry)
{
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    auto& list = workspace->m_JobWindow.formImages;
    const int index = FindFormImageByFileName(workspace->m_JobWindow, entry.secondName);
    if (index < 0)
        return;
    CFormImage& image = *list[static_cast<size_t>(index)];
    if (!ShowsImages()) {
        image.DrawPlaceholder(dc, doc);
        return;
    }
    if (!LoadTemplateImage(doc, image, false)) {
        // A picture that cannot be had is dropped from the list.
        list.erase(list.begin() + index);
        return;
    }
    const POINT origin = TemplateGridOrigin(doc, image.gridNumber);
    image.orientation = 0;
    // Negating the grid's origin cancels its shift: an origin of (120, 80) gives the position
    // (-120, -80), which puts the picture at the page's corner.
    image.xPos = value_unit::Resolved(-origin.x, image.xPos.Unit());
    image.yPos = value_unit::Resolved(-origin.y, image.yPos.Unit());
    image.CalcBounds(doc);
    DrawTemplateImageIfVisible(dc, doc, image);
}

void ViewPageRendering::DrawTemplateBackgroundImage(CDC& dc, CDravikDoc& doc, const TemplateBackgroundEntry& entry)
{
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    auto& list = workspace->m_JobWindow.backgroundImages;
    const int index = workspace->m_JobWindow.FindDocumentRecordByFileName(entry.name);
    if (index < 0)
        return;
    CFormImage& image = *list[static_cast<size_t>(index)];
    if (!ShowsImages()) {
        image.DrawPlaceholder(dc, doc);
        return;
    }
    const DesignPlacement* cell = view_.pagePlacement.active ? &view_.pagePlacement : nullptr;
    // A turned sheet cell decides the turn by itself; otherwise the entry's own value counts. A
    // cell rotation of 2 gives 180 degrees whatever the entry says, and a rotation of 0 with an
    // entry value of 1 gives 90.
    const int turn = cell && (cell->rotation & 3) != 0 ? (cell->rotation & 3) : entry.kind;
    bool reload = false;
    if (entry.hasPage && entry.page != 0 && image.pageNumber != entry.page) {
        // Another page of the file: it is read again, upright.
        image.pageNumber = entry.page;
        image.orientation = 0;
        reload = true;
    }
    if (!LoadTemplateImage(doc, image, reload)) {
        DrawTemplateImageIfVisible(dc, doc, image);  // drawn where it stood
        return;
    }
    // The picture keeps its turn between paints; it is turned on from there.
    image.TurnToAngle(turn * 90);
    // Placed at zero first, just to measure: after the turn width and height may have changed
    // places, and TemplateImagePosition needs the turned size to work out the final position.
    image.xPos = value_unit::Resolved(0, image.xPos.Unit());
    image.yPos = value_unit::Resolved(0, image.yPos.Unit());
    image.CalcBounds(doc);
    const CRect placed(image.objectRect);
    const SIZE size{placed.Width(), placed.Height()};
    const POINT origin = TemplateGridOrigin(doc, image.gridNumber);
    const POINT at = TemplateImagePosition(turn, entry, size, DisplayedPageSize(doc), origin, cell);
    image.xPos = value_unit::Resolved(at.x, image.xPos.Unit());
    image.yPos = value_unit::Resolved(at.y, image.yPos.Unit());
    // The bounds still describe the trial position at zero, so they are worked out again before
    // the visibility test reads them.
    image.CalcBounds(doc);
    DrawTemplateImageIfVisible(dc, doc, image);
}

void ViewPageRendering::DrawTemplateForm(CDC& dc, CDravikDoc& doc, _form_record& form, const PlaneSwitches& planes)
{
    // The colours are mapped only when the template differs from the last one mapped, so repeated
    // paints of the same form skip the work.
    if (mappedTemplate != &form) {
        MapTemplateFormColours(doc, form);
        mappedTemplate = &form;
    }
    // The template's objects are drawn against their own document when it has one, and against the
    // current document otherwise.
    CDravikDoc& source = form.document ? *form.document : doc;
    DrawListSet lists;
    // The background flag goes before the conditions: a conditional shape in the background still
    // goes to the background list. Outside it, one condition is enough to move a shape from the
    // static to the data plane.
    const auto shapeList = [&lists](const auto& shape) -> ViewDrawList& {
        if (shape.backgroundPlane)
            return lists.backgroundList;
        return shape.conditions.GetSize() > 0 ? lists.variableList : lists.staticList;
    };
    for (const auto& line : form.lines)
        shapeList(*line).Add(line.get(), KindLine, line->stackingNumber);
    for (const auto& box : form.boxes)
        shapeList(*box).Add(box.get(), KindBox, box->stackingNumber);
    for (const auto& circle : form.circles)
        shapeList(*circle).Add(circle.get(), KindCircle, circle->stackingNumber);
    for (const auto& path : form.paths)
        shapeList(*path).Add(path.get(), KindPath, path->stackingNumber);
    // Texts go to the static list and data boxes to the variable list without a look at their
    // conditions; only shapes and images are sorted by them.
    for (const auto& text : form.texts)
        lists.staticList.Add(text.get(), KindText, text->stackingNumber);
    for (const auto& image : form.images)
        (image->inBackground ? lists.backgroundList : image->conditions.GetSize() > 0 ? lists.variableList
                                                                                      : lists.staticList)
            .Add(image.get(), KindImage, image->stackingNumber);
    for (const auto& box : form.dataBoxes)
        lists.variableList.Add(box.get(), KindDataBox, box->stackingNumber);
    // No object was put in the tint list above, so the colour name passed here does not change
    // what is drawn.
    DrawPlaneLists(source, dc, planes, CString(u"clear"), lists);
}

LRESULT ViewPageRendering::OnPaintMessage(WPARAM dc, LPARAM)
{
    // The message carries a pointer to a device context in its first parameter; without one
    // nothing is painted. OnPrepareDC has to come first because OnDraw relies on the mapping it
    // sets up.
    if (auto* context = reinterpret_cast<CDC*>(dc)) {
        view_.OnPrepareDC(*context);
        view_.OnDraw(*context);
    }
    return 0;
}

namespace {

constexpr UINT kViewPaintMessage = 0x000F;

}  // namespace

// The commands this part takes, added to the view's message map.
void ViewPageRendering::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Both handlers are methods of the view's rendering member, so the map is given that member
    // together with each method to reach the right object.
    map.Message(kViewPaintMessage, &CDravikView::rendering, &ViewPageRendering::OnPaintMessage)
        .Command(ID_VIEW_REFRESH, &CDravikView::rendering, &ViewPageRendering::OnRedraw);
}
