#pragma once

// The 2-D symbology of a text or data box, numbered as the symbology table
// (model/Symbology.h) and the "Quickkey Barcode Type" setting number them;
// 0 none.

class CFormText;

// Tested in the table's order.
int TwoDBarcodeKind(const CFormText& text);
