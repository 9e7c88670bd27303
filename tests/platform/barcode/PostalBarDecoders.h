#pragma once

// Readers of the two postal symbologies that the common decoders leave out,
// written from the postal service's documents (USPS-B-3200): bars found on a grey
// page image, then the Intelligent Mail barcode (USPS-B-3200) or POSTNET
// decoded from them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace postal {

// A grey image, 0 black to 255 white, rows from the top.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool Dark(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] < 128; }
};

// Reads a binary PGM file (P5); nullopt when it is not one.
std::optional<GreyImage> ReadPgm(const std::string& path);

// The vertical bars of the image, left to right: top and bottom rows of each.
struct Bar {
    int top = 0;
    int bottom = 0;
};
std::vector<Bar> FindBars(const GreyImage& image);

// The 65 bar letters (F full, A ascender, D descender, T tracker) of bars.
std::string IntelligentMailLetters(const std::vector<Bar>& bars);

// Tracking code (20 digits) and routing code (0, 5, 9 or 11 digits) of 65
// bar letters; nullopt when the letters do not decode or the frame check
// sequence does not hold.
struct IntelligentMailCodes {
    std::string tracking;
    std::string routing;
};
std::optional<IntelligentMailCodes> DecodeIntelligentMail(const std::string& letters);

// The digits of a POSTNET symbol (without its check digit); nullopt when a
// digit is not two tall bars of five or the check digit is wrong.
std::optional<std::string> DecodePostnet(const std::vector<Bar>& bars);

}  // namespace postal
