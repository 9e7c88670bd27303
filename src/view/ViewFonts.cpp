// The font commands of the design view: Mirror font, Replace Fonts and the
// font dialog; their bodies stand in the ViewFonts*.cpp files by concern.

#include "view/ViewFonts.h"

#include "platform/ui/MessageMap.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

void ViewFonts::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_MIRROR_FONT, &CDravikView::fonts, &ViewFonts::OnMirrorFont)
        .Command(ID_REPLACE_FONTS, &CDravikView::fonts, &ViewFonts::OnReplaceFonts)
        .Command(ID_FORMAT_FONT, &CDravikView::fonts, &ViewFonts::OnFontDialog);
}
