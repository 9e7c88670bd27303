#pragma once

// The pages of a job drawn at the print resolution into pixels in memory,
// each finished page placed whole on a paged paint device (a PDF writer, or
// the Qt host's printer), so that every mix mode prints as it shows.

#include <memory>

#include "platform/printer/PagePrinter.h"

class QPagedPaintDevice;

namespace platform {

inline constexpr int kPrintDotsPerInch = 300;

// A document over the device, its page set to the paper without margins. A
// device whose painter cannot start gives nothing.
std::unique_ptr<PrintedDocument> StartPagedDocument(std::shared_ptr<QPagedPaintDevice> device,
                                                    const PrintPaper& paper);

}  // namespace platform
