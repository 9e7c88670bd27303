#pragma once

// What a restart of the output document lets go of: the data files the
// frame holds open that nothing needs any more.

#include <memory>
#include <vector>

class CFile;

// The frame's data-file holders during a run: every holder it keeps, the
// ones its documents read through, and the current one.
// The run keeps these itself: the data engine keeps no holder per form.
struct RunDataHolders {
    std::vector<std::shared_ptr<CFile>> holders;
    std::vector<std::shared_ptr<CFile>> inUse;
    std::shared_ptr<CFile> current;
};

// Closes and drops, last first, every holder that is neither in `keep` nor
// in use; a current holder of the frame or of the document (may be null)
// that is dropped is cleared.
void ReleaseIdleDataHolders(RunDataHolders& frame, std::shared_ptr<CFile>* documentHolder,
                            const std::vector<std::shared_ptr<CFile>>& keep);
