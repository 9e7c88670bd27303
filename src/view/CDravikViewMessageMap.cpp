// The design view's message map. Commands it does not take go on to its
// document, the child frame and the main frame.

#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/BarcodeCommands.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

const MessageMap& CDravikView::ClassMessageMap()
{
    static const MessageMap map = [] {
        MessageMapOf<CDravikView> map(CView::ClassMessageMap());
        ViewRecordDisplay::AddCommands(map);
        ViewPlanesAndGrids::AddCommands(map);
        ViewDesignRotation::AddCommands(map);
        ViewJobCommands::AddCommands(map);
        ViewPageRendering::AddCommands(map);
        ViewZoomScroll::AddCommands(map);
        ViewMouseTracking::AddCommands(map);
        ViewTools::AddCommands(map);
        ViewSmallCommands::AddCommands(map);
        ViewSelection::AddCommands(map);
        ViewUndo::AddCommands(map);
        ViewObjectTurns::AddCommands(map);
        ViewObjectCommands::AddCommands(map);
        ViewKeyboard::AddCommands(map);
        ViewPlacementCommands::AddCommands(map);
        ViewPageCells::AddCommands(map);
        ViewImportCommands::AddCommands(map);
        ViewClipboardCommands::AddCommands(map);
        ViewShapeCommands::AddCommands(map);
        ViewContextMenus::AddCommands(map);
        ViewSelectionFormat::AddCommands(map);
        ViewDataSettings::AddCommands(map);
        ViewPlacementSheet::AddCommands(map);
        ViewAppCommands::AddCommands(map);
        ViewRuleObjects::AddCommands(map);
        ViewTextFormatting::AddCommands(map);
        ViewFonts::AddCommands(map);
        ViewInPlaceText::AddCommands(map);
        // Each part adds its rows beside its handlers; the rows below are
        // the view's own: Insert Barcode, its symbologies and the 2-D
        // barcode properties.
        map.Command(ID_INSERT_BARCODE, &CDravikView::OnInsertBarcode)
            .Update(ID_INSERT_BARCODE, &CDravikView::OnUpdateInsertBarcode)
            .CommandSet(BarcodeMenuCommands(), &CDravikView::OnBarcodeSymbology)
            .UpdateSet(BarcodeMenuCommands(), &CDravikView::OnUpdateBarcodeSymbology)
            .Command(ID_BARCODE_PROPERTIES, &CDravikView::OnBarcodeProperties)
            .Update(ID_BARCODE_PROPERTIES, &CDravikView::OnUpdateBarcodeProperties);
        return map;
    }();
    return map;
}
