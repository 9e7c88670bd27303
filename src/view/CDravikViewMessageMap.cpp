// The design view's message map. Commands it does not take go on to its
// document, the child frame and the main frame.

#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// The paint message carries the device context in its first parameter.
constexpr UINT kViewPaintMessage = 0x000F;
constexpr UINT kViewMouseWheelMessage = 0x020A;
constexpr UINT kViewSizeMessage = 0x0005;
constexpr UINT kViewHScrollMessage = 0x0114;
constexpr UINT kViewVScrollMessage = 0x0115;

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
        .Message(kViewPaintMessage, &CDravikView::OnPaintMessage)
        .Message(kViewMouseWheelMessage, &CDravikView::OnMouseWheelMessage)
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
        .Message(kViewVScrollMessage, &CDravikView::OnVScrollMessage);
    return map;
}
