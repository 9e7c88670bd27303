#pragma once

// What the template preview window shows of an imposition template: the
// sheet, every up with its bleed and folded corner, creases, perforations
// and crop marks, and the window's title. The window itself only holds the
// values and paints through these.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/gdi/CDC.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

inline constexpr int kTemplatePreviewMaxUps = 256;

struct TemplatePreviewValues {
    int32_t sheetWidth = 0, sheetHeight = 0;
    int32_t cellWidth = 0, cellHeight = 0;  // the up with its bleed
    int32_t hPitch = 0, vPitch = 0;         // below the trim size: a gap
    int32_t marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int32_t rows = 0, columns = 0;
    bool bleedOn = false;
    int32_t bleed = 0;
    int32_t cropMarkLength = 0, cropMarkOffset = 0;  // 0: the main frame's settings
    int32_t defaultCropMarkLength = 0;  // the main frame's, in dots
    int32_t defaultCropMarkOffset = 0;
    std::array<int32_t, 6> creases{};
    std::array<int32_t, 2> perforations{};
    bool drawCropMarks = false;
    bool showCutMark = false;
    bool cutMarkOverlap = false;  // the cutter's cut-mark strip reaches the first up
    bool longEdgeFeed = false;
    uint32_t templateType = 5;
    int32_t templateNumber = 0;
    int paperCode = 16;
    bool metricTitle = false;
    // The cutter background form whose trailing number gives the cut-mark
    // distance; the distance itself, when the name gives one.
    CString cutterBackground;
    std::optional<int32_t> cutMarkDistance;
    bool noCutMarkBox = false;  // templates with the template flag, and types other than 5 and 9
    CString barcodeText;        // the cutter barcode, cached
};


// "Template Preview - ..." with the paper's name (its size for custom
// paper) and the template number's label.
CString TemplatePreviewTitle(OrvexDoc_struct& doc, const TemplatePreviewValues& values);
constexpr std::u16string_view kTemplatePreviewUnselected = u"Template Preview - Unselected";

struct TemplatePreviewPaint {
    bool shown = false;       // false: the title is "Unselected"
    bool portraitSheet = false;
    double scale = 1.0;       // pixels per dot
    CRect sheetRect;
    int upsDrawn = 0;
};

// Paints the preview into `area` (device pixels).
TemplatePreviewPaint PaintTemplatePreview(CDC& dc, const CRect& area, const TemplatePreviewValues& values);
