// The design view's message map. Commands it does not take go on to its
// document, the child frame and the main frame.

#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// The paint message carries the device context in its first parameter.
constexpr UINT kViewPaintMessage = 0x000F;
constexpr UINT kViewMouseWheelMessage = 0x020A;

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
        .Message(kViewMouseWheelMessage, &CDravikView::OnMouseWheelMessage);
    return map;
}
