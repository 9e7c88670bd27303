#pragma once

// Makes a printer, given by name, the application's printer and a
// document's: builds its device-mode and device-names blocks from what the
// spooler says of the queue.

#include <string_view>

#include "platform/printer/PrinterSelectionBlocks.h"

class CDravikApp;

// False (and nothing changed) when the queue does not exist or has no
// default settings. When the application had another printer, it takes the
// blocks and the name, and the frame's scaled fonts are measured again.
// The document's blocks are set in every successful case.
bool SelectPrinterByName(CDravikApp& app, platform::PrinterSelectionBlocks& document, std::u16string_view printer);

// The application's printer follows the system's default queue when it has
// none yet or its queue is gone; a printer still there stays. False when
// neither is to be had.
bool UpdatePrinterSelection(CDravikApp& app);
