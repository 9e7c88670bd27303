#pragma once

// The ribbon's image boxes for a selected 2-D or postal barcode: its text,
// its module size in the scale box and its symbol kind.

class CMainFrame;
class CFormText;

// Texts and data boxes without such a symbol leave the boxes alone.
void ShowBarcodeStatusPanes(CMainFrame& frame, const CFormText& object);
