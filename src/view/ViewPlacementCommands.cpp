// The placement commands: positions in the box, ties, reduce to fit, image scale.

#include "view/ViewPlacementCommands.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "view/CDravikView.h"

// The commands this part takes, added to the view's message map.
void ViewPlacementCommands::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Each entry names the view's `placement` member along with the handler, so the call reaches
    // this part and not the view itself. The range handlers subtract ID_POSITION_TOPLEFT from the
    // id to get a screen index of 0 to 8, so the position ids must stay consecutive and run in
    // rows from the top left. ID_FORMAT_TIEOBJECT and ID_FORMAT_SCALETOBOX get only their state
    // here, not their command.
    map.Command(ID_FORMAT_POSITIONOBJECT, &CDravikView::placement, &ViewPlacementCommands::OnPositionObject)
        .Update(ID_FORMAT_POSITIONOBJECT, &CDravikView::placement, &ViewPlacementCommands::OnUpdatePositionObject)
        .Update(ID_FORMAT_TIEOBJECT, &CDravikView::placement, &ViewPlacementCommands::OnUpdateTieObject)
        .Command(ID_REDUCE_TO_FIT_TIED, &CDravikView::placement, &ViewPlacementCommands::OnToggleReduceToFit)
        .Update(ID_REDUCE_TO_FIT_TIED, &CDravikView::placement, &ViewPlacementCommands::OnUpdateReduceToFit)
        .CommandRange(ID_POSITION_TOPLEFT, ID_POSITION_BOTTOMRIGHT, &CDravikView::placement, &ViewPlacementCommands::OnPositionChoice)
        .UpdateRange(ID_POSITION_TOPLEFT, ID_POSITION_BOTTOMRIGHT, &CDravikView::placement, &ViewPlacementCommands::OnUpdatePositionChoice)
        .Command(ID_FORMAT_IMAGESCALE, &CDravikView::placement, &ViewPlacementCommands::OnImageScale)
        .Update(ID_FORMAT_IMAGESCALE, &CDravikView::placement, &ViewPlacementCommands::OnUpdateImageScale)
        .Update(ID_FORMAT_SCALETOBOX, &CDravikView::placement, &ViewPlacementCommands::OnUpdateFitToBox);
}
