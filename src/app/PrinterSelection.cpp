#include "app/PrinterSelection.h"

#include "app/CDravikApp.h"
#include "platform/files/Path.h"
#include "platform/printer/CupsSpooler.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

bool SelectPrinterByName(CDravikApp& app, platform::PrinterSelectionBlocks& document, std::u16string_view printer)
{
    Workspace* workspace = GetWorkspace();
    platform::CupsSpooler cups;
    platform::PrintSpoolerPort& spooler =
        workspace && workspace->m_PrintSpooler ? *workspace->m_PrintSpooler : cups;
    const std::optional<platform::PrinterDetails> details = spooler.Details(platform::ToOsPath(printer));
    if (!details || !details->defaultDevMode)
        return false;
    platform::PrinterSelectionBlocks blocks{
        platform::BuildDevModeBlock(*details->defaultDevMode),
        platform::BuildDevNamesBlock(platform::Utf8ToUtf16(details->driver), printer,
                                     platform::Utf8ToUtf16(details->port))};
    if (app.m_PrinterName != printer) {
        app.m_PrinterBlocks = blocks;
        app.m_PrinterName = CString(printer);
        ++app.m_PrinterSelections;
        // Fonts measured on the old printer would be measured wrongly.
        if (workspace)
            workspace->m_ScaledFonts.RemoveAll();
    }
    document = std::move(blocks);
    return true;
}
