#pragma once

// The two QR Code decisions shared by the design view and PDF output: the
// encoding mode a text needs and the version its length asks for.

#include <string_view>

// 2 digits only (also the empty text), 0 the QR alphanumeric set (digits,
// A-Z, blank and $ % * + - . / :), 1 anything else. At most 4,096
// characters are examined.
int ClassifyQRCodeText(std::string_view text);

// Characters of `mode` (0 alphanumeric, 1 byte, 2 numeric, 3 byte, 4 Kanji)
// that version 1-40 holds at correction level 0-3 (L, M, Q, H).
int QRCodeCapacity(int version, int level, int mode);

// One above the highest version whose capacity does not exceed the length
// (at most 40); 1 when none does.
int QRCodeVersionForLength(int length, int level, int mode);
