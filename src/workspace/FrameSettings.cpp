/*
 * Converts the PDF options to and from one packed word; Unpack drops bits 7 and up, so Pack cannot
 * restore them.
 */
#include "workspace/FrameSettings.h"

PdfOptions PdfOptions::Unpack(uint32_t flags)
{
    return PdfOptions{(flags & 0x1) != 0, (flags & 0x2) != 0, static_cast<uint8_t>((flags >> 2) & 0x7),
                      (flags & 0x20) != 0, (flags & 0x40) != 0};
}

uint32_t PdfOptions::Pack() const
{
    return (optionA ? 0x1u : 0u) | (optionB ? 0x2u : 0u) | ((levelC & 0x7u) << 2) | (optionD ? 0x20u : 0u)
         | (optionE ? 0x40u : 0u);
}
