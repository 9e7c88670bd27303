#pragma once

// The parsed form of an AFM (Adobe Font Metrics) file: its global values,
// the metrics of every character and its kerning pairs. Track kerning and
// composite sections are read over and not kept.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

struct AfmGlobalInfo {
    CString afmVersion;
    CString fontName;
    CString fullName;
    CString familyName;
    CString weight;
    double italicAngle = 0;
    bool isFixedPitch = false;
    std::array<int32_t, 4> fontBBox{};  // llx, lly, urx, ury
    int32_t underlinePosition = 0;
    int32_t underlineThickness = 0;
    CString version;
    CString notice;
    CString encodingScheme;
    int32_t capHeight = 0;
    int32_t xHeight = 0;
    int32_t ascender = 0;
    int32_t descender = 0;
};

struct AfmLigature {
    CString successor;
    CString ligature;
};

struct AfmCharMetric {
    int32_t code = -1;
    int32_t wx = 0;
    int32_t wy = 0;
    CString name;
    std::array<int32_t, 4> charBBox{};
    std::vector<AfmLigature> ligatures;
};

struct AfmKernPair {
    CString name1;
    CString name2;
    int32_t xAmount = 0;
    int32_t yAmount = 0;
};

struct AfmFontInfo {
    bool hasGlobalInfo = false;
    AfmGlobalInfo global;
    bool hasCharMetrics = false;
    std::vector<AfmCharMetric> charMetrics;
    std::vector<AfmKernPair> kernPairs;
};
