// The selection's commands: keeping one kind of member, the attached
// container, kept groups, and lining up and sizing the group's members.

#include "view/ViewSelection.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "view/CDravikView.h"

// The commands this part takes, added to the view's message map.
void ViewSelection::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Binds each command ID to a handler on the view's `selection` member, so the map reaches this
    // part through the view. Most handlers only pass fixed arguments on: the Keep Only ones give
    // `KeepOnlyMembers` a bit mask of kinds and whether conditions are required, so data and data
    // conditions share a mask and differ in the flag. The mask 0x0F covers kind codes 0 to 3.
    // Alignment handlers name an edge for `AlignGroup`, size handlers a dimension for
    // `MakeGroupSameSize`. One update handler serves the whole ID range from `ID_ALIGNLEFT` to
    // `ID_ALIGNMENTS`, so renumbering those IDs changes which commands it governs.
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
        .Command(ID_SELECT_ATTACHED_CONTAINER, &CDravikView::selection, &ViewSelection::OnSelectAttachedContainer)
        .Command(ID_FORMAT_KEEPGROUP, &CDravikView::selection, &ViewSelection::OnFormatKeepGroup)
        .Command(ID_FORMAT_UNGROUP, &CDravikView::selection, &ViewSelection::OnFormatUngroup)
        .Command(ID_ALIGNLEFT, &CDravikView::selection, &ViewSelection::OnAlignLeft)
        .Command(ID_ALIGNRIGHT, &CDravikView::selection, &ViewSelection::OnAlignRight)
        .Command(ID_ALIGNHCENTER, &CDravikView::selection, &ViewSelection::OnAlignHCenter)
        .Command(ID_ALIGNTOP, &CDravikView::selection, &ViewSelection::OnAlignTop)
        .Command(ID_ALIGNBOTTOM, &CDravikView::selection, &ViewSelection::OnAlignBottom)
        .Command(ID_ALIGNVCENTER, &CDravikView::selection, &ViewSelection::OnAlignVCenter)
        .UpdateRange(ID_ALIGNLEFT, ID_ALIGNMENTS, &CDravikView::selection, &ViewSelection::OnUpdateAlignGroup)
        .Command(ID_SAME_WIDTH, &CDravikView::selection, &ViewSelection::OnSameWidth)
        .Command(ID_SAME_HEIGHT, &CDravikView::selection, &ViewSelection::OnSameHeight)
        .Command(ID_SAME_SIZE, &CDravikView::selection, &ViewSelection::OnSameSize);
}
