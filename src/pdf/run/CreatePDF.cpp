/*
 * Answers the Create PDF command with an information box alone and returns 0.
 */
#include "pdf/run/CreatePDF.h"

#include "core/MessageBoxes.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CView.h"

int CreatePDF(CView&)
{
    ShowOkBox(platform::LoadString(17611), u"Create PDF File", platform::MessageIcon::Information);
    return 0;
}
