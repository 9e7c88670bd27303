// The design view's message map. Commands it does not take go on to its
// document, the child frame and the main frame.

#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// The paint message carries the device context in its first parameter.
constexpr UINT kViewPaintMessage = 0x000F;
constexpr UINT kViewMouseWheelMessage = 0x020A;
constexpr UINT kViewSetCursorMessage = 0x0020;
constexpr UINT kViewLButtonDownMessage = 0x0201;
constexpr UINT kViewLButtonDblClkMessage = 0x0203;
constexpr UINT kViewRButtonDownMessage = 0x0204;
constexpr UINT kViewSizeMessage = 0x0005;
constexpr UINT kViewHScrollMessage = 0x0114;
constexpr UINT kViewVScrollMessage = 0x0115;
constexpr UINT kViewMouseMoveMessage = 0x0200;
constexpr UINT kViewLButtonUpMessage = 0x0202;

}  // namespace

const MessageMap& CDravikView::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDravikView>(CView::ClassMessageMap())
        .Command(ID_VIEW_DATA_WINDOW, &CDravikView::OnViewDataWindow)
        .Update(ID_VIEW_DATA_WINDOW, &CDravikView::OnUpdateViewDataWindow)
        .Command(ID_VIEW_DATA_SELECTIONS, &CDravikView::OnViewFieldNames)
        .Command(ID_VIEW_FIELD_NAMES, &CDravikView::OnViewFieldNames)
        .Update(ID_VIEW_FIELD_NAMES, &CDravikView::OnUpdateViewFieldNames)
        .Command(ID_INSERT_DATAREWIND, &CDravikView::OnDataRewind)
        .Command(ID_INSERT_DATABACK, &CDravikView::OnDataBack)
        .Command(ID_INSERT_DATAFORWARD, &CDravikView::OnDataForward)
        .Command(ID_DATA_GOTO, &CDravikView::OnDataGoTo)
        .Command(ID_DATA_FIND, &CDravikView::OnDataFind)
        .Command(ID_INSERT_DATAEND, &CDravikView::OnDataLast)
        .Update(ID_INSERT_DATAREWIND, &CDravikView::OnUpdateDataRewind)
        .Update(ID_INSERT_DATABACK, &CDravikView::OnUpdateDataBack)
        .Update(ID_INSERT_DATAFORWARD, &CDravikView::OnUpdateDataForward)
        .Update(ID_INSERT_DATAEND, &CDravikView::OnUpdateDataLast)
        .Command(ID_TEXT_LOWER_CASE, &CDravikView::OnTextLowerCase)
        .Command(ID_TEXT_UPPER_CASE, &CDravikView::OnTextUpperCase)
        .Command(ID_TEXT_TITLE_CASE, &CDravikView::OnTextTitleCase)
        .Command(ID_TEXT_SENTENCE_CASE, &CDravikView::OnTextSentenceCase)
        .Command(ID_SHOW_PLANES, &CDravikView::OnShowPlanes)
        .Command(ID_SHOW_STATIC_PLANE, &CDravikView::OnShowStaticPlane)
        .Command(ID_SHOW_DATA_PLANE, &CDravikView::OnShowDataPlane)
        .Command(ID_SHOW_BACKGROUND_PLANE, &CDravikView::OnShowBackgroundPlane)
        .Command(ID_SHOW_TEMPLATE_BACKGROUND, &CDravikView::OnShowTemplateBackground)
        .Update(ID_SHOW_STATIC_PLANE, &CDravikView::OnUpdatePlane)
        .Update(ID_SHOW_DATA_PLANE, &CDravikView::OnUpdatePlane)
        .Update(ID_SHOW_BACKGROUND_PLANE, &CDravikView::OnUpdatePlane)
        .Update(ID_SHOW_TEMPLATE_BACKGROUND, &CDravikView::OnUpdatePlane)
        .Command(ID_DESIGN_ROTATION_ALLOW, &CDravikView::OnDesignRotationNormal)
        .Command(ID_DESIGN_ROTATION_NORMAL, &CDravikView::OnDesignRotationNormal)
        .Command(ID_DESIGN_ROTATION_180, &CDravikView::OnDesignRotation180)
        .Command(ID_DESIGN_ROTATION_90, &CDravikView::OnDesignRotation90CW)
        .Command(ID_DESIGN_ROTATION_270, &CDravikView::OnDesignRotation90CCW)
        .Update(ID_DESIGN_ROTATION_ALLOW, &CDravikView::OnUpdateDesignRotation)
        .Update(ID_DESIGN_ROTATION_NORMAL, &CDravikView::OnUpdateDesignRotation)
        .Update(ID_DESIGN_ROTATION_180, &CDravikView::OnUpdateDesignRotation)
        .Update(ID_DESIGN_ROTATION_90, &CDravikView::OnUpdateDesignRotation)
        .Update(ID_DESIGN_ROTATION_270, &CDravikView::OnUpdateDesignRotation)
        .Command(ID_MULTIUP_SETTINGS, &CDravikView::OnMultiUpSettings)
        .Update(ID_MULTIUP_SETTINGS, &CDravikView::OnUpdateMultiUpSettings)
        .Message(kViewPaintMessage, &CDravikView::OnPaintMessage)
        .Message(kViewMouseWheelMessage, &CDravikView::OnMouseWheelMessage)
        // Mouse presses, the cursor and the drawing tools.
        .Message(kViewLButtonDownMessage, &CDravikView::OnLButtonDownMessage)
        .Message(kViewLButtonDblClkMessage, &CDravikView::OnLButtonDblClkMessage)
        .Message(kViewRButtonDownMessage, &CDravikView::OnRButtonDownMessage)
        .Message(kViewSetCursorMessage, &CDravikView::OnSetCursorMessage)
        .Command(ID_LINEDRAW, &CDravikView::OnLineDraw)
        .Command(ID_BOXDRAW, &CDravikView::OnBoxDraw)
        .Command(ID_CIRCLEDRAW, &CDravikView::OnCircleDraw)
        .Command(ID_PATHDRAW, &CDravikView::OnPathDraw)
        .Command(ID_TEXTDRAW, &CDravikView::OnTextDraw)
        .Command(ID_INSERT_CONDITIONALIMAGE, &CDravikView::OnInsertConditionalImage)
        .Command(ID_INSERT_CONDITIONALTEXT, &CDravikView::OnInsertConditionalText)
        .Command(ID_CONDITIONALTEXT_DRAW, &CDravikView::OnNewConditionalText)
        .Command(ID_CONDITIONALTEXT_NEW, &CDravikView::OnNewConditionalText)
        .Command(ID_CONDITIONALIMAGE_EDIT, &CDravikView::OnEditImageConditions)
        .Command(ID_CONDITIONALTEXT_EDIT, &CDravikView::OnEditTextConditions)
        .Command(ID_LOCATE_CREASE, &CDravikView::OnLocateCrease)
        .Command(ID_LOCATE_PERFORATION, &CDravikView::OnLocatePerforation)
        .Command(ID_DRAWING_SELECT, &CDravikView::OnSelectObject)
        .Update(ID_LINEDRAW, &CDravikView::OnUpdateDrawTool)
        .Update(ID_BOXDRAW, &CDravikView::OnUpdateDrawTool)
        .Update(ID_CIRCLEDRAW, &CDravikView::OnUpdateDrawTool)
        .Update(ID_PATHDRAW, &CDravikView::OnUpdateDrawTool)
        .Update(ID_TEXTDRAW, &CDravikView::OnUpdateDrawTool)
        .Update(ID_CONDITIONALTEXT_DRAW, &CDravikView::OnUpdateConditionalTool)
        .Update(ID_INSERT_CONDITIONALTEXT, &CDravikView::OnUpdateConditionalTool)
        .Update(ID_CONDITIONALIMAGE_DRAW, &CDravikView::OnUpdateConditionalTool)
        .Update(ID_INSERT_CONDITIONALIMAGE, &CDravikView::OnUpdateConditionalTool)
        .Update(ID_EDIT_SELECTALL, &CDravikView::OnUpdateSelectCommand)
        .Update(ID_SELECT, &CDravikView::OnUpdateSelectCommand)
        .Update(ID_IMPORT_IMAGE, &CDravikView::OnUpdateImportCommand)
        .Update(ID_IMAGE_IMPORT_NEW, &CDravikView::OnUpdateImportCommand)
        .Update(ID_IMAGE_IMPORT_BACKGROUND, &CDravikView::OnUpdateImportCommand)
        .Update(ID_IMPORT_TEXT, &CDravikView::OnUpdateImportCommand)
        .Update(ID_IMPORT_DATA, &CDravikView::OnUpdateImportCommand)
        .Update(ID_IMPORT_PDFDATA, &CDravikView::OnUpdateImportPdfData)
        .Update(ID_CONDITIONALIMAGE_EDIT, &CDravikView::OnUpdateEditImageConditions)
        .Update(ID_CONDITIONALTEXT_EDIT, &CDravikView::OnUpdateEditTextConditions)
        // Zoom, scrolling, window size and the small view commands.
        .CommandRange(ID_ZOOM_50, ID_ZOOM_75, &CDravikView::OnZoomPreset)
        .CommandRange(ID_ZOOM_25, ID_ZOOM_15, &CDravikView::OnZoomPreset)
        .CommandRange(ID_ZOOM_NORMAL, ID_ZOOM_NORMAL, &CDravikView::OnZoomPreset)
        .UpdateRange(ID_ZOOM_50, ID_ZOOM_75, &CDravikView::OnUpdateZoomPreset)
        .UpdateRange(ID_ZOOM_25, ID_ZOOM_15, &CDravikView::OnUpdateZoomPreset)
        .Update(ID_ZOOM_NORMAL, &CDravikView::OnUpdateZoomPreset)
        .Command(ID_ZOOM_FIT, &CDravikView::OnZoomFitToWindow)
        .Update(ID_ZOOM_FIT, &CDravikView::OnUpdateZoomFitToWindow)
        .Command(ID_ZOOM_CUSTOM, &CDravikView::OnZoomCustom)
        .Update(ID_ZOOM_CUSTOM, &CDravikView::OnUpdateZoomCustom)
        .Command(ID_ZOOMRECT, &CDravikView::ToggleZoomAreaTool)
        .Command(ID_ZOOM_CHANGE, &CDravikView::ToggleZoomAreaTool)
        .Update(ID_ZOOMRECT, &CDravikView::OnUpdateZoomArea)
        .Update(ID_ZOOM_CHANGE, &CDravikView::OnUpdateZoomArea)
        .Command(ID_ZOOM_MAGNIFY, &CDravikView::OnMagnify)
        .Update(ID_ZOOM_MAGNIFY, &CDravikView::OnUpdateMagnify)
        .Command(ID_ZOOM_DEMAGNIFY, &CDravikView::OnDemagnify)
        .Update(ID_ZOOM_DEMAGNIFY, &CDravikView::OnUpdateDemagnify)
        .Command(ID_ZOOM_NATURAL_OR_FIT, &CDravikView::OnZoomNaturalOrFit)
        .Command(ID_ZOOM_STEP_LARGER, &CDravikView::OnStepLarger)
        .Command(ID_ZOOM_STEP_SMALLER, &CDravikView::OnStepSmaller)
        .Update(ID_SAME_WIDTH, &CDravikView::OnUpdateGroupSizeCommand)
        .Update(ID_SAME_HEIGHT, &CDravikView::OnUpdateGroupSizeCommand)
        .Update(ID_SAME_SIZE, &CDravikView::OnUpdateGroupSizeCommand)
        .Command(ID_VIEW_REFRESH, &CDravikView::OnRedraw)
        .Command(ID_EDIT_BACKGROUND, &CDravikView::OnEditBackground)
        .Update(ID_EDIT_BACKGROUND, &CDravikView::OnUpdateEditBackground)
        .Command(ID_SHOW_PDF_AS_DATA, &CDravikView::OnShowPdfAsData)
        .Command(ID_INSERT_SYMBOL, &CDravikView::OnInsertSymbol)
        .Command(ID_IMAGE_FIT_TO_PAGE, &CDravikView::OnFitImageToPage)
        .Update(ID_FILE_SAVE, &CDravikView::OnUpdateFileSave)
        .Update(ID_TOOLS_SPELLCHECK, &CDravikView::OnUpdateTextTools)
        .Update(ID_EDIT_FIND, &CDravikView::OnUpdateTextTools)
        .Update(ID_EDIT_REPLACE, &CDravikView::OnUpdateTextTools)
        .Update(ID_REPLACE_IMAGE, &CDravikView::OnUpdateReplaceImage)
        .Message(kViewSizeMessage, &CDravikView::OnSizeMessage)
        .Message(kViewHScrollMessage, &CDravikView::OnHScrollMessage)
        .Message(kViewVScrollMessage, &CDravikView::OnVScrollMessage)
        // Tracking: the moves and the release of the left button.
        .Message(kViewMouseMoveMessage, &CDravikView::OnMouseMoveMessage)
        .Message(kViewLButtonUpMessage, &CDravikView::OnLButtonUpMessage)
        // Undo and redo
        .Command(ID_EDIT_UNDO, &CDravikView::OnEditUndo)
        .Command(ID_EDIT_REDO, &CDravikView::OnEditRedo)
        .Update(ID_EDIT_UNDO, &CDravikView::OnUpdateEditUndo)
        .Update(ID_EDIT_REDO, &CDravikView::OnUpdateEditRedo)
        // Keys: key messages, nudging and Select All.
        .Message(WM_KEYDOWN, &CDravikView::OnKeyDownMessage)
        .Message(WM_KEYUP, &CDravikView::OnKeyUpMessage)
        .Command(ID_ARRANGE_NUDGELEFT, &CDravikView::OnNudgeLeft)
        .Command(ID_ARRANGE_NUDGERIGHT, &CDravikView::OnNudgeRight)
        .Command(ID_ARRANGE_NUDGEUP, &CDravikView::OnNudgeUp)
        .Command(ID_ARRANGE_NUDGEDOWN, &CDravikView::OnNudgeDown)
        .Update(ID_ARRANGE_NUDGELEFT, &CDravikView::OnUpdateNudge)
        .Update(ID_ARRANGE_NUDGERIGHT, &CDravikView::OnUpdateNudge)
        .Update(ID_ARRANGE_NUDGEUP, &CDravikView::OnUpdateNudge)
        .Update(ID_ARRANGE_NUDGEDOWN, &CDravikView::OnUpdateNudge)
        .Update(ID_NUDGE, &CDravikView::OnUpdateNudge)
        .Command(ID_EDIT_SELECTALL, &CDravikView::OnSelectAll);
    return map;
}
