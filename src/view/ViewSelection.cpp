// The selection's commands: keeping one kind of member, the attached container.

#include "view/ViewSelection.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "view/CDravikView.h"

// The commands this part takes, added to the view's message map.
void ViewSelection::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_KEEP_ONLY_LINES, &CDravikView::selection, &ViewSelection::OnKeepOnlyLines)
        .Command(ID_KEEP_ONLY_BOXES, &CDravikView::selection, &ViewSelection::OnKeepOnlyBoxes)
        .Command(ID_KEEP_ONLY_CIRCLES, &CDravikView::selection, &ViewSelection::OnKeepOnlyCircles)
        .Command(ID_KEEP_ONLY_PATHS, &CDravikView::selection, &ViewSelection::OnKeepOnlyPaths)
        .Command(ID_KEEP_ONLY_TEXT, &CDravikView::selection, &ViewSelection::OnKeepOnlyText)
        .Command(ID_KEEP_ONLY_IMAGES, &CDravikView::selection, &ViewSelection::OnKeepOnlyImages)
        .Command(ID_KEEP_ONLY_DATA, &CDravikView::selection, &ViewSelection::OnKeepOnlyData)
        .Command(ID_KEEP_ONLY_DATA_CONDITIONS, &CDravikView::selection, &ViewSelection::OnKeepOnlyDataConditions)
        .Command(ID_KEEP_ONLY_IMAGE_CONDITIONS, &CDravikView::selection, &ViewSelection::OnKeepOnlyImageConditions)
        .Command(ID_KEEP_ONLY_CONDITIONAL_LINE_ITEMS, &CDravikView::selection, &ViewSelection::OnKeepOnlyConditionalLineItems)
        .Command(ID_SELECT_ATTACHED_CONTAINER, &CDravikView::selection, &ViewSelection::OnSelectAttachedContainer);
}
