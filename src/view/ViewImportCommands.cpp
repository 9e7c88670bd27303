// The import commands: texts and images onto the page, image files and pages.

#include "view/ViewImportCommands.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "view/CDravikView.h"

// The commands this part takes, added to the view's message map.
void ViewImportCommands::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_FORMAT_IMAGEFILE, &CDravikView::importCommands, &ViewImportCommands::OnImageFileName)
        .Command(ID_IMAGE_CHANGE_PAGE, &CDravikView::importCommands, &ViewImportCommands::OnChangeImagePage)
        .Update(ID_IMAGE_CHANGE_PAGE, &CDravikView::importCommands, &ViewImportCommands::OnUpdateChangeImagePage)
        .Update(ID_FORMAT_IMAGEFILE, &CDravikView::importCommands, &ViewImportCommands::OnUpdateImageFileName)
        .Command(ID_IMPORT_TEXT, &CDravikView::importCommands, &ViewImportCommands::OnImportText)
        .Command(ID_IMPORT_IMAGE, &CDravikView::importCommands, &ViewImportCommands::OnImportImage)
        .Command(ID_IMAGE_IMPORT_NEW, &CDravikView::importCommands, &ViewImportCommands::OnImportImage)
        .Command(ID_IMAGE_IMPORT_BACKGROUND, &CDravikView::importCommands, &ViewImportCommands::OnImportBackgroundImage)
        .Command(ID_REPLACE_IMAGE, &CDravikView::importCommands, &ViewImportCommands::OnReplaceImage);
}
