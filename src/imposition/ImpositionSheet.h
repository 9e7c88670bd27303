#pragma once

// The press sheet as the placement view shows it: where each up, crease and
// Y-perforation lies, what lies under the mouse, and the cutter's rules for
// where creases and perforations may go. Lengths in internal units unless a
// name says dots.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/Geometry.h"

// One placed up of the last drawing: its anchor corner, the sheet
// orientation it was drawn with and its quarter turns.
struct ImpositionPageLocations {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t sheetOrientation = 0;
    uint32_t rotation = 0;
};

struct NamedSheetSize {
    char16_t name[8];
    int32_t width;
    int32_t height;
};
extern const std::array<NamedSheetSize, 12> NamedSheetSizes;

// Without regard to case, the rows searched from the last one.
bool LookupNamedSheetSize(std::u16string_view name, int32_t& width, int32_t& height);

// The extension, taken in upper case, is "DTD".
bool HasDtdExtension(std::u16string_view fileName);

// The cutter a template number belongs to when the document names none:
// 9 (Triumph) above 552, 5 (VoruVod) for 1..552, else 0.
int32_t CutterTypeOfTemplateNumber(int32_t documentType, int32_t templateNumber);

// What the sheet reads of the job, the document and the view.
struct ImpositionSheetGeometry {
    int32_t sheetWidth = 0, sheetHeight = 0;
    int32_t upWidth = 0, upHeight = 0;          // the document's virtual page
    int32_t displayedWidth = 0, displayedHeight = 0;
    int32_t bleed = 0;
    int32_t marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int32_t gapH = 0, gapV = 0;                 // as stored: a gap or a pitch
    int32_t rows = 1, columns = 1;
    bool custom = false;
    bool numberedDown = false;
    bool reversed = false;
    std::vector<int32_t> customX, customY, customRotations;
    // Each entry the distance from the one before (the first from the cut edge).
    std::vector<int32_t> creases, perforations;
    bool creaseDirection = false;  // the job's crease-direction flag
    bool creasesOverRows = false;  // bit 0 of the job record's flags
    uint32_t sheetOrientation = 0;
    uint32_t pageOrientation = 0;
    bool backSide = false;
    // The job's duplex mode (1 duplex, 2 tumble duplex): how a back is turned.
    int32_t duplexMode = 1;
};

inline constexpr int kImpositionMaxUps = 256;
inline constexpr int kImpositionMaxCreases = 6;
inline constexpr int kImpositionMaxPerforations = 2;

// A stored gap that is at least the up less two bleeds holds a pitch.
int32_t ImpositionGapOfStored(int32_t stored, int32_t upSize, int32_t bleed);
int ImpositionUpCount(const ImpositionSheetGeometry& g);
// Every up in numbering order, anchors in internal units.
std::vector<ImpositionPageLocations> LayoutImpositionUps(const ImpositionSheetGeometry& g);

// The outline of an up drawn at (x, y) dots: the page orientation less its
// rotation, wrapped into 0-3, picks the anchor corner.
uint32_t UpOutlineQuarter(uint32_t pageOrientation, uint32_t rotation);
RECT UpOutlineRect(POINT anchor, SIZE up, uint32_t quarter);
// Where the up's number is written, from the anchor.
POINT UpNumberOffset(uint32_t quarter);
// The displayed page, longer side first for even rotations (dots).
SIZE ImpositionUpExtent(const ImpositionSheetGeometry& g, uint32_t rotation);

// Creases and perforations run across (vertical creases, horizontal
// perforations) when the crease direction matches the sheet's upright bit.
bool CutLinesAcross(const ImpositionSheetGeometry& g);
int CreaseRepeats(const ImpositionSheetGeometry& g);
int PerforationRepeats(const ImpositionSheetGeometry& g);

struct CutLine {
    bool valid = false;
    bool vertical = false;
    int32_t at = 0;       // dots: x of a vertical line, y of a horizontal one
    RECT span{};          // the line across the sheet, dots
};
CutLine CreaseLine(const ImpositionSheetGeometry& g, int crease, int position);
CutLine PerforationLine(const ImpositionSheetGeometry& g, int perforation, int position);
// The line widened to 8 dots on each side; empty for no line.
RECT CutLineHitRect(const CutLine& line);

// The selection encoding: -1 none, 0.. an up, -2-k crease k, -2-C-k
// perforation k (C creases).
inline constexpr int16_t kNoImpositionItem = -1;
constexpr bool IsUpItem(int16_t item) { return item >= 0; }
constexpr bool IsCutLineItem(int16_t item) { return item < kNoImpositionItem; }
struct ImpositionHit {
    int16_t item = kNoImpositionItem;
    int position = 0;  // the column or row of a crease or perforation
};
ImpositionHit HitTestImposition(const ImpositionSheetGeometry& g, const std::vector<ImpositionPageLocations>& ups,
                                int16_t selected, POINT dots);
bool IsCreaseItem(const ImpositionSheetGeometry& g, int16_t item);
bool IsPerforationItem(const ImpositionSheetGeometry& g, int16_t item);
int CutLineIndexOfItem(const ImpositionSheetGeometry& g, int16_t item);

// The entry a crease or perforation takes when its line is dragged to the
// mouse (dots): the drawing's formula turned round, so the line stays where
// it was dropped.
int32_t DraggedCutLineEntry(const ImpositionSheetGeometry& g, int16_t item, int position, POINT mouse);

// The cutter's placement rules for a moved crease or perforation: 0 when it
// may stay, else the message (61300, 61301, 61302). `cutterModel` is bits
// 4-7 of the cutter option word.
uint32_t CheckCutLinePlacement(const ImpositionSheetGeometry& g, int16_t item, uint32_t cutterModel);

// Removes an entry; the next one takes its distance so that it keeps its place.
bool DeleteCutLineEntry(std::vector<int32_t>& entries, int index);

// An arrow key's change of the item's entry (step in dots); false for a key
// that does not move it.
bool NudgeCutLineEntry(ImpositionSheetGeometry& g, int16_t item, unsigned key, int32_t stepDots);

// Arrow keys as the view receives them.
inline constexpr unsigned kImpositionKeyLeft = 37, kImpositionKeyUp = 38, kImpositionKeyRight = 39,
                          kImpositionKeyDown = 40;
