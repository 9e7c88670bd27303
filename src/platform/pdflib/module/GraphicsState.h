#pragma once
// The drawing state of a document as the library's callers set it: colours,
// line, text and underline settings. Values, compared to skip repeated
// operators in the content.
#include <array>

namespace pdfmodule {

enum class ColourSpace { Rgb, Cmyk, Separation };

struct Colour {
    ColourSpace space = ColourSpace::Rgb;
    std::array<double, 4> components{0, 0, 0, 0};  // rgb, cmyk, or the tint first
    int separation = 0;                             // index + 1 into the separations
    bool operator==(const Colour&) const = default;
};

struct GraphicsState {
    Colour line;
    Colour fill;
    Colour text;
    Colour underlineColour;
    bool underlineColourSet = false;  // else the underline takes the text colour
    double lineWidth = 1.0;
    double dash = 0.0;
    double gap = 0.0;
    int cap = 0;
    int overprint = 0;  // resource number of the overprint state in force, 0 none
    int font = 0;
    double textSize = 12.0;
    int align = 0;            // 0 left, 1 centre, 2 right of the given x
    double scaling = 100.0;   // horizontal scaling in percent; negative mirrors
    double characterSpacing = 0.0;
    bool kerning = false;
    int underline = 0;        // 0 none, 1 single, 2 double
    double underlineDistance = 0.0;
    bool underlineDistanceSet = false;
    double underlineDash = 0.0;
    double underlineGap = 0.0;
};

}  // namespace pdfmodule
