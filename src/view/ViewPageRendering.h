#pragma once

// Page rendering and repainting of the design view: the lists of a paint
// in plane order, the page and the imposed sheet, the template form and
// pictures behind the page, and the areas that are painted again.

#include <cstdint>

#include "model/MultiUpSettings_record.h"
#include "model/OmrTrackMarkLayout.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"
#include "view/ViewPlanes.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CObject;
class CVplJob;
class PaintThrottle;
struct DrawListSet;
struct TemplateBackgroundEntry;
struct _form_record;

template <class T>
class MessageMapOf;

class ViewPageRendering {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewPageRendering(CDravikView& view) : view_(view) {}
    ViewPageRendering(const ViewPageRendering&) = delete;
    ViewPageRendering& operator=(const ViewPageRendering&) = delete;

    LRESULT OnPaintMessage(WPARAM dc, LPARAM);
    // The imposed sheet is shown; set while its cells are drawn.
    bool sheetViewMode = false;
    bool drawingSheetPage = false;
    bool cropMarksShown = true;
    // The multiple-up dialog previews its settings with this copy.
    MultiUpSettings_record savedMultiUp;
    // The last three paints of a clock period reach the drawing; the
    // frame's status clock ticks it. A host that draws each paint into a
    // fresh picture (the Qt host) leaves it unset: a dropped paint would
    // show an empty view until the next tick.
    PaintThrottle* paintThrottle = nullptr;

    // The lists of one paint drawn in plane order.
    void DrawPlaneLists(CDravikDoc& doc, CDC& dc, const PlaneSwitches& planes, const CString& fifthColour,
                        DrawListSet& lists);
    // One page (also each cell of the sheet), and the whole imposed sheet.
    void DrawPage(CDC& dc, CDravikDoc& doc);
    void DrawImposedSheet(CDC& dc, CDravikDoc& doc);
    // The document's OMR tracks on the page as drawn now.
    OmrTrackMarkLayout CurrentOmrTrackLayout(CDravikDoc& doc) const;
    // The job's template form behind the page: its objects in plane lists,
    // its colours mapped into the document the first time it is drawn.
    void DrawTemplateBackground(CDC& dc, CDravikDoc& doc, const PlaneSwitches& planes);
    void DrawTemplateForm(CDC& dc, CDravikDoc& doc, _form_record& form, const PlaneSwitches& planes);
    // A picture or PDF page behind the form, placed by its entry; and the
    // form's second picture on the background plane.
    void DrawTemplateBackgroundImage(CDC& dc, CDravikDoc& doc, const TemplateBackgroundEntry& entry);
    void DrawSecondBackgroundImage(CDC& dc, CDravikDoc& doc, const TemplateBackgroundEntry& entry);
    // The template form whose colours went into the document already.
    const _form_record* mappedTemplate = nullptr;
    // The fifth colour as the job or the preferences name it, lower case.
    static CString FifthColourName(const CVplJob* job);

    // `a`, or the union of both when `b` is given too.
    void InvalidateRects(const RECT* a, const RECT* b);
    // `value` / `divisor` for divisors 2..8, else `value`; never 0.
    static int32_t ReducedResolution(int32_t value, int32_t divisor);
    // The selected object's area (grown by 6 pixels) is repainted.
    void InvalidateSelection();
    // The display rectangle of a line, box, circle, path, text, data box,
    // logo, image or OMR mark; null for other objects.
    static const RECT* ObjectDisplayRect(CObject* object);
    // The rectangle (display dots) in device units, grown by 5 pixels.
    void InvalidateDisplayRect(CDC& dc, const RECT& rect);
    void OnRedraw();

private:
    CDravikView& view_;
};
