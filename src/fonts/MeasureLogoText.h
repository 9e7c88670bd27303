#pragma once

// The size of a loaded logo as its logo text lays it out: the longest line
// and the lines times the line height.

class FontConversion;

struct LogoTextExtent {
    int width = 0;   // dots: the longest line's advances
    int height = 0;  // dots: line height times the lines
};

// The snapshot slot's logo text, at the snapshot's cell height a line; for
// a two-font logo also slot 1's (at its own cell height, else the
// snapshot's), the larger width and height taken.
LogoTextExtent MeasureLogoText(const FontConversion& conversion);
