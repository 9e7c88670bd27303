/*
 * Looks a queue up through one spooler and turns its details into printer blocks, which the
 * application and the calling document each receive. UpdatePrinterSelection checks the
 * application's queue first and goes through SelectPrinterByName only to adopt the default one,
 * throwing away the document copy. When either returns false, the application's name and blocks
 * are as before.
 */
#include "app/PrinterSelection.h"

#include "app/CDravikApp.h"
#include "platform/files/Path.h"
#include "platform/printer/CupsSpooler.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

// The workspace's spooler, else CUPS.
class PrinterSelectionSpooler {
public:
    PrinterSelectionSpooler()
    {
        Workspace* workspace = GetWorkspace();
        spooler_ = workspace && workspace->m_PrintSpooler ? workspace->m_PrintSpooler.get() : &cups_;
    }
    platform::PrintSpoolerPort& operator*() const { return *spooler_; }

private:
    // spooler_ may point at this member, so the reference from operator* is good only while the
    // wrapper lives; callers keep it in a named local.
    platform::CupsSpooler cups_;
    platform::PrintSpoolerPort* spooler_ = nullptr;
};

}  // namespace

bool SelectPrinterByName(CDravikApp& app, platform::PrinterSelectionBlocks& document, std::u16string_view printer)
{
    Workspace* workspace = GetWorkspace();
    const PrinterSelectionSpooler chosen;
    platform::PrintSpoolerPort& spooler = *chosen;
    const std::optional<platform::PrinterDetails> details = spooler.Details(platform::ToOsPath(printer));
    if (!details || !details->defaultDevMode)
        return false;
    platform::PrinterSelectionBlocks blocks{
        platform::BuildDevModeBlock(*details->defaultDevMode),
        platform::BuildDevNamesBlock(platform::Utf8ToUtf16(details->driver), printer,
                                     platform::Utf8ToUtf16(details->port))};
    if (app.m_PrinterName != printer) {
        // Copied here, because the document takes the same blocks by move further down.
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

bool UpdatePrinterSelection(CDravikApp& app)
{
    const PrinterSelectionSpooler chosen;
    platform::PrintSpoolerPort& spooler = *chosen;
    // Existence is enough here: a queue without default settings still stays selected.
    if (!app.m_PrinterName.empty() && spooler.Details(platform::ToOsPath(app.m_PrinterName)))
        return true;
    const std::optional<std::string> fallback = spooler.DefaultQueue();
    platform::PrinterSelectionBlocks blocks;
    return fallback && SelectPrinterByName(app, blocks, platform::Utf8ToUtf16(*fallback));
}
