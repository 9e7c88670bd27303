#pragma once

// The design view of a form: its zoom, scroll, planes and drawing
// transform, the page renderer, the current-font services, the selection,
// the tools, the in-place editor and undo.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "imposition/ImpositionSheet.h"
#include "model/DesignPlacement.h"
#include "model/FormRepeats.h"
#include "model/MultiUpSettings_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/OmrTrackMarkLayout.h"
#include "view/OmrTrackHits.h"
#include "view/AlignmentGuides.h"
#include "model/EditMode.h"
#include "view/ZoomMode.h"
#include "view/PaintThrottle.h"
#include "view/TemplateBackground.h"
#include "view/ViewClipboardCommands.h"
#include "view/ViewCursors.h"
#include "view/ViewEditFinish.h"
#include "view/ViewMouseTracking.h"
#include "view/ViewRubberBands.h"
#include "view/ViewTools.h"
#include "view/ViewUndo.h"
#include "view/ViewContextMenus.h"
#include "view/ViewObjectCommands.h"
#include "view/ViewObjectTurns.h"
#include "view/ViewPlacementCommands.h"
#include "view/ViewAppCommands.h"
#include "view/ViewDataSettings.h"
#include "view/ViewImportCommands.h"
#include "view/ViewJobCommands.h"
#include "view/ViewPageCells.h"
#include "view/ViewPlacementSheet.h"
#include "view/ViewPlanes.h"
#include "view/ViewDesignRotation.h"
#include "view/ViewFileDrop.h"
#include "view/ViewFonts.h"
#include "view/ViewHitTesting.h"
#include "view/ViewInPlaceText.h"
#include "view/ViewKeyboard.h"
#include "view/ViewPageRendering.h"
#include "view/ViewPlacementOutline.h"
#include "view/ViewPlanesAndGrids.h"
#include "view/ViewPrinting.h"
#include "view/ViewRecordDisplay.h"
#include "view/ViewSelection.h"
#include "view/ViewSelectionFormat.h"
#include "view/ViewShapeCommands.h"
#include "view/ViewSmallCommands.h"
#include "view/ViewStatusUpdates.h"
#include "view/ViewTextFormatting.h"
#include "view/ViewZoomScroll.h"
#include "view/ViewRuleObjects.h"

#include "commands/FontChangeFlags.h"
#include "model/FormObjectKind.h"
#include "platform/printer/PagePrinter.h"
#include "platform/text/CString.h"
#include "platform/ui/CView.h"
#include "platform/ui/MessageMap.h"
#include "richtext/CTer.h"

class CCmdUI;
class CDC;
class CDataGlyphPage;
class CDravikDoc;
struct ColorReference;
class CFormBox;
class CFormCircle;
class CFormDataBox;
class CFormImage;
class CFormLogo;
class CFormText;
struct font_record;
struct text_data_record;
class CFormatFont;
class CFindReplaceDlg;
struct FormatFontData;
class CFormGroup;
class CFormLine;
class CFormPath;
class CCalculator;
class CMainFrame;
class Workspace;
class CMenu;
class CObject;
class CVplJob;
struct DrawListSet;
struct _form_record;
struct ImportTemplateStructure;

namespace platform {
class ProfileStore;
}

class CDataView;
struct CellArea;
class CImageChoose;
class CDravikView : public CView {
public:
    // Reads the planes from the settings ("ViewPlanes"); writes them back,
    // without the editable bits, when it goes.
    CDravikView();
    ~CDravikView() override;
    CDravikView(const CDravikView&) = delete;
    CDravikView& operator=(const CDravikView&) = delete;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The form the view shows; null without one.
    CDravikDoc* GetDravikDoc() const;

    // The page on screen; printing draws the same (CDravikViewDrawing.cpp).
    void OnDraw(CDC& dc);
    // Dots of the page map to the device's pixels at the zoom, shifted by
    // the scroll; printing maps dots to printer pixels unzoomed
    // (CDravikViewWindow.cpp, with the client context, the updates and
    // the activation).
    void OnPrepareDC(CDC& dc) const;
    // The drawing state every part reads: the zoom factor (1.0 = 100 %),
    // the scroll position in device pixels, the shown planes and the
    // transform the page renderer hands to every object.
    double zoomFactor = 1.0;
    POINT scrollPosition{0, 0};
    int viewPlanes = kAllPlanesShown;
    DesignPlacement pagePlacement;
    // The multiple-up dialog previews its settings (the press sheet of
    // placement mode is shown).
    bool multiUpPlacementMode = false;
    // An object's area (design coordinates) in `dc`, with a margin for its
    // handles; null: the whole page (CDravikViewDrawing.cpp).
    void InvalidateObjectRect(CDC& dc, const RECT* rect);

    // --- The selection's marks, the group selection and its commands, the
    // attached container and the repeats: ViewSelection (`selection`).
    // What many parts read stays here: the object being tracked, the marked
    // handles and repeat instances, the repeat mode, the armed tool (18:
    // none, the selection) and what the mouse does now.
    CObject* trackedObject = nullptr;
    std::vector<int> highlightedHandles;
    std::vector<uint16_t> selectedRepeats;
    int repeatMode = RepeatNone;
    int toolMode = KindNone;
    // A kind's tool is chosen (the tool mode names a kind).
    bool ToolChosen() const { return toolMode != KindNone; }
    EditMode editMode = EditMode::Selection;

    // --- Hit testing: ViewHitTesting (`hitTesting`). The keys held down
    // that hit testing and the tools read:
    bool lineDataMode = false;
    bool shiftDown = false;

    // --- Which data record the view shows, and how: the walk through the
    // records, the data window and field names (ViewRecordDisplay.cpp)
    ViewRecordDisplay recordDisplay{*this};
    ViewDesignRotation rotation{*this};
    ViewFileDrop fileDrop{*this};
    ViewPageRendering rendering{*this};
    ViewPlacementOutline placing{*this};
    ViewPlanesAndGrids planes{*this};
    ViewPrinting printing{*this};
    ViewSmallCommands smallCommands{*this};
    ViewStatusUpdates statusUpdates{*this};
    ViewZoomScroll zoomScroll{*this};
    ViewFonts fonts{*this};
    ViewInPlaceText inPlaceText{*this};
    ViewSelectionFormat selectionFormat{*this};
    ViewTextFormatting textFormatting{*this};
    ViewSelection selection{*this};
    ViewHitTesting hitTesting{*this};
    ViewKeyboard keyboard{*this};
    ViewClipboardCommands clipboard{*this};
    ViewContextMenus contextMenus{*this};
    ViewObjectCommands objectCommands{*this};
    ViewObjectTurns turns{*this};
    ViewPlacementCommands placement{*this};
    ViewShapeCommands shapeCommands{*this};
    ViewPlacementSheet placementSheet{*this};
    ViewDataSettings dataSettings{*this};
    ViewAppCommands appCommands{*this};
    ViewImportCommands importCommands{*this};
    ViewJobCommands jobCommands{*this};
    ViewPageCells pageCells{*this};
    ViewRuleObjects ruleObjects{*this};
    friend class ViewPlacementSheet;  // turns the design for the sheet and back
    // Field names are shown in the data boxes in place of record data.
    bool fieldNamesShown = false;
    // The data window is shown, for delimited data or for line data.
    bool delimitedDataWindowShown = false;
    bool lineDataWindowShown = false;
    // Set while a text is open in the in-place editor.
    bool editingInPlace = false;

    // The selection the font commands apply to; the object lies in the
    // document's lists and is not owned. While a group's bounds are dragged
    // the selected kind is kSelectedGroupKind.
    int selectedKind = KindNone;
    static constexpr int kSelectedGroupKind = 13;
    CObject* selectedObject = nullptr;
    // An object or a group's bounds are selected: the selected kind names one.
    bool HasSelectedKind() const { return selectedKind != KindNone; }


    // The rotation the design is shown in (0 normal); `rotation` turns it.
    int designRotation = 0;

    // --- The mouse on the view: presses, moves and releases with their
    // state (`mouseTracking`), the rubber bands (`rubberBands`), the
    // cursors (`cursors`), the tools (`tools`), finishing an edit
    // (`editFinish`) and undo with the scratch copies (`undo`).
    ViewMouseTracking mouseTracking{*this};
    ViewRubberBands rubberBands{*this};
    ViewCursors cursors{*this};
    ViewTools tools{*this};
    ViewEditFinish editFinish{*this};
    ViewUndo undo{*this};

    // The client context the handlers draw into, prepared by OnPrepareDC;
    // the host gives the factory (a context that draws nothing without one).
    std::function<std::unique_ptr<CDC>()> clientDCFactory;
    std::unique_ptr<CDC> OpenClientDC();

    // --- View set-up
    void OnInitialUpdate() override;
    void OnObjectRemoved(const CObject& object) override;
    // Device pixels per inch of the screen the view is shown on.
    int screenDpi = 96;

    // --- The paint's selection feedback (CDravikViewDrawing.cpp)
    // A paint draws the selection's handles again over the page unless a
    // drag, the in-place editor or a placement draws its own, or another
    // view is the active one.
    bool SelectionFeedbackOwedByPaint() const;
    void RedrawSelectionAfterPaint(CDC& dc, CDravikDoc& doc);
    // The crease or perforation selected on the imposition sheet; -1 none.
    int16_t selectedCrease = -1;
    int16_t selectedPerforation = -1;
    // In multi-up placement mode: a virtual page (0 or more), -1 nothing,
    // below -1 a cut line.
    int16_t selectedPlacementItem = kNoImpositionItem;


    // --- Insert Barcode commands (BarcodeCommands*.cpp)
    // Insert Barcode and its symbology menu; the 2-D barcode properties.
    void OnInsertBarcode();
    void OnUpdateInsertBarcode(CCmdUI& cmdUI);
    void OnBarcodeSymbology(UINT id);
    void OnUpdateBarcodeSymbology(CCmdUI& cmdUI);
    // Tool mode 19 until the placement tip is cancelled.
    void TakeUpBarcodeTool();
    void OnBarcodeProperties();
    void OnUpdateBarcodeProperties(CCmdUI& cmdUI);
    // The dialog's results to the selected text or data box.
    void ApplyBarcodeSettings(CDataGlyphPage& dialog, CDravikDoc& doc, bool isDataBox);
    // One run per row, the first with the old first run's font and colour.
    static void RebuildBarcodeRuns(CFormText& text, const CStringArray& rows);
    // The 1-D symbology the barcode tool places.
    int barcodeToolSymbology = 0;



    // --- Activation
    // The view becomes the active one: the frame's ribbon and data panes
    // follow it, once per change of view and not during batch work.
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    // The view that last handled its activation; not owned.
    static CDravikView* lastActivatedView;

public:






    // The view's run-time class (CDravikViewRuntimeClass.cpp).
    DECLARE_DYNCREATE(CDravikView)
};
