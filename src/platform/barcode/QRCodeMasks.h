#pragma once

#include "platform/barcode/ModuleMatrix.h"

#include <optional>

namespace platform {

// The QR Code that the penalty rules of the symbology choose among the eight
// mask patterns, made from the same symbol encoded with the first pattern.
// The encoder's own search builds and scores each pattern over its whole
// grid and costs about ten times the encoding; this one scores the same
// rules (the edge of the symbol counts as light, the first lowest penalty
// wins) on one reused grid. Empty when the symbol's format information does
// not read back.
std::optional<ModuleMatrix> WithChosenQRCodeMask(const ModuleMatrix& firstPattern);

}  // namespace platform
