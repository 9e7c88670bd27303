#pragma once

// Protection of a finished output document, applied to the library's
// selected document right before it is saved.

#include <cstdint>

#include "platform/text/CString.h"

namespace platform {
struct PdfFunctions;
}

struct OutputProtection {
    CString openPassword;
    CString permissionsPassword;
    // b0 print, b1 copy, b2 change, b3 annotate, b4 fill in forms,
    // b5 extract for accessibility, b6 assemble, b7 print at full resolution.
    uint8_t permissions = 0;
    int32_t level = 0;  // 0 RC4 40-bit, 1 RC4 128-bit, 2 AES 128-bit, 3 and 4 AES 256-bit
};

// Nothing without passwords. An open password alone gets a random
// permissions password, so that the permissions hold.
void EncryptOutput(const platform::PdfFunctions& library, int32_t instance, const OutputProtection& protection);

// 32 random hexadecimal digits.
CString RandomOwnerPassword();
