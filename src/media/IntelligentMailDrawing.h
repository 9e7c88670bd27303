#pragma once

// The USPS Intelligent Mail barcode of a box: its tracking and routing
// codes prepared from the box's text and routing text, encoded to the 65
// bar letters and drawn bar by bar.

#include <string>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class BarcodeFieldValues;
class CDC;
class CFormText;
struct OrvexDoc_struct;
struct SymbolPlacementMembers;

// Bar geometry in units of the drawing surface.
inline constexpr int kIMbBarPitch = 14;
inline constexpr int kIMbPenWidth = 6;
inline constexpr int kIMbSymbolLength = 65 * kIMbBarPitch;  // 910

enum IMbBarKind { kIMbFull = 0, kIMbDescender = 1, kIMbAscender = 2, kIMbTracker = 3 };

// What a box gives the encoder.
struct IntelligentMailCodes {
    bool draw = false;          // false: nothing is drawn and nothing said
    std::string bars;           // 65 letters taken from the text as they stand
    CString tracking;
    CString routing;            // digits only
    CString routingAsWritten;   // for the messages
};

// From the merged text of the box's runs, its flags and its merged routing
// text.
IntelligentMailCodes PrepareIntelligentMailCodes(const CString& text, bool sixtyFiveLetters, bool routingInTracking,
                                                 const CString& routingText, BarcodeFieldValues& values);

// The bar kind of each letter: F, D, A, T; any other repeats the previous
// bar's kind (full for the first).
int IMbBarKindOfLetter(char letter, int previousKind);

// One bar at `position` (the symbol's corner for the first, moved 14 units
// per bar along the reading direction): see the source for the orientation
// table. W and H are the box's measured width and height.
void DrawIMbBar(CDC& dc, int kind, int orientation, CPoint position, int width, int height, bool mirrorH,
                bool mirrorV);
// The corner of the first bar and the step to the next for an orientation.
CPoint IMbFirstBarPosition(CPoint corner, int orientation, int width, int height, bool mirrorH, bool mirrorV);
CSize IMbBarStep(int orientation, bool mirrorH, bool mirrorV);

// Encodes and draws the box's symbol at `corner` (dots); the angle 0, 90,
// 180 or 270. False when nothing was drawn (errors are shown once).
// `members` null: the box's own mirror flags.
bool DrawIntelligentMailBarcode(CPoint corner, CFormText& box, int angle, OrvexDoc_struct* doc, CDC& dc,
                                BarcodeFieldValues& values, const SymbolPlacementMembers* members = nullptr);
