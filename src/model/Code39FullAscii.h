#pragma once

// Whether a text or data box in a Code 39 barcode face carries every ASCII
// character (Code 39 Full ASCII) or the standard set only. The choice is
// kept in the object's byte 38, which the design file stores with it.

#include "model/CFormText.h"

inline bool IsCode39FullAscii(const CFormText& text) { return (text.byte38 & 1) != 0; }

inline void SetCode39FullAscii(CFormText& text, bool fullAscii)
{
    text.byte38 = static_cast<uint8_t>(fullAscii ? (text.byte38 | 1) : (text.byte38 & ~1));
}
