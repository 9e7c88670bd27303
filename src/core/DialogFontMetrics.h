#pragma once

// The dialogs' font, measured to lay out controls by character widths.

class CWnd;

// Average character width in pixels of the 8-point dialog font
// ("MS Sans Serif", normal weight) on the window's device.
int AverageCharWidthOfDialogFont(const CWnd* window);
