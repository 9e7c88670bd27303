// Undo and redo's commands.

#include "view/ViewUndo.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "view/CDravikView.h"

// The commands this part takes, added to the view's message map.
void ViewUndo::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_EDIT_UNDO, &CDravikView::undo, &ViewUndo::OnEditUndo)
        .Command(ID_EDIT_REDO, &CDravikView::undo, &ViewUndo::OnEditRedo)
        .Update(ID_EDIT_UNDO, &CDravikView::undo, &ViewUndo::OnUpdateEditUndo)
        .Update(ID_EDIT_REDO, &CDravikView::undo, &ViewUndo::OnUpdateEditRedo);
}
