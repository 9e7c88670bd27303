// The object commands: drawing order, Delete and the snaps.

#include "view/ViewObjectCommands.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "view/CDravikView.h"

// The commands this part takes, added to the view's message map.
void ViewObjectCommands::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Ties each command id to a handler on the view's objectCommands member, so the view's message
    // map can reach this part. Command entries carry out the action, Update entries decide whether
    // the item is enabled. Front and Forward share one update handler because both are pointless
    // for an object already on top; Back and Backward share the other for the bottom. The two ids
    // handled by OnUpdateOrderMenu get only an Update entry here, and the two snap ids only a
    // Command entry.
    map.Command(ID_FORMAT_ORDER_FRONT, &CDravikView::objectCommands, &ViewObjectCommands::OnOrderFront)
        .Command(ID_FORMAT_ORDER_BACK, &CDravikView::objectCommands, &ViewObjectCommands::OnOrderBack)
        .Command(ID_FORMAT_ORDER_FORWARD, &CDravikView::objectCommands, &ViewObjectCommands::OnOrderForward)
        .Command(ID_FORMAT_ORDER_BACKWARD, &CDravikView::objectCommands, &ViewObjectCommands::OnOrderBackward)
        .Update(ID_FORMAT_ORDER_FRONT, &CDravikView::objectCommands, &ViewObjectCommands::OnUpdateOrderForward)
        .Update(ID_FORMAT_ORDER_FORWARD, &CDravikView::objectCommands, &ViewObjectCommands::OnUpdateOrderForward)
        .Update(ID_FORMAT_ORDER_BACK, &CDravikView::objectCommands, &ViewObjectCommands::OnUpdateOrderBackward)
        .Update(ID_FORMAT_ORDER_BACKWARD, &CDravikView::objectCommands, &ViewObjectCommands::OnUpdateOrderBackward)
        .Update(ID_FORMAT_ORDERFORWARD, &CDravikView::objectCommands, &ViewObjectCommands::OnUpdateOrderMenu)
        .Update(ID_FORMAT_ORDERBACKWARD, &CDravikView::objectCommands, &ViewObjectCommands::OnUpdateOrderMenu)
        .Command(ID_EDIT_DELETE_OBJECT, &CDravikView::objectCommands, &ViewObjectCommands::OnDelete)
        .Update(ID_EDIT_DELETE_OBJECT, &CDravikView::objectCommands, &ViewObjectCommands::OnUpdateDelete)
        .Command(ID_MOUSE_SNAP, &CDravikView::objectCommands, &ViewObjectCommands::OnMouseSnap)
        .Command(ID_KEYBOARD_SNAP, &CDravikView::objectCommands, &ViewObjectCommands::OnKeyboardSnap);
}
