#pragma once

// The side of the square a QR Code of the PDF library's own encoder fills,
// the quiet zone left out: half an inch at a scale of 100 %, whatever frame
// or box the object has, so that the design view, the ribbon's size and the
// PDF show one size.

class CFormText;

int QRCodeSideDots(int scalePercent);
int QRCodeSideDots(const CFormText& text);
