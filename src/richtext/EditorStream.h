#pragma once

// A text object's runs and paragraph settings as the editor control's
// native stream. Characters the stream's 8-bit text cannot carry travel as
// numbered placeholders ("~0000") that the loader replaces after loading.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/CString.h"

class CFormText;
class EditorFontSource;

inline constexpr int kEditorMaxRuns = 2048;
inline constexpr int kEditorMaxFontEntries = 449;
inline constexpr int kEditorMaxLineFonts = 2048;
inline constexpr size_t kEditorStreamCap = 0x7F00;
inline constexpr uint8_t kEditorLineEndMarker = 21;
inline constexpr uint8_t kEditorBreakByte = 15;

struct EditorStreamOptions {
    bool codePageOn = true;           // the document's code-page switch
    int rotatedTurns = 0;             // the view's rotated-page mode, 0 when off
    bool documentOrientation = false;  // bit 0 of the document's orientation
    bool documentBit30 = false;
    int bulletActiveKind = 0;         // the "Bullet Active" setting
    bool lineMarkers = false;         // a data box's line-marker flag
    int pageWidthDots = 2550;
    int pageHeightDots = 3300;
    // A new editor of the design view is set up before its content goes in:
    // paragraph markers for a wrapping text ("Show Paragraph Markers"), the
    // default typeface ("Courier" in place of "Arial" with "No True Type")
    // and the paragraph alignment.
    bool setUpNewEditor = false;
    bool paragraphMarkers = false;
    bool noTrueType = false;
};

struct EditorReplacement {
    std::string placeholder;  // "~" and four digits
    CString chars;
};

struct EditorStream {
    std::vector<uint8_t> bytes;
    std::vector<EditorReplacement> replacements;
    int alignmentCode = 0;        // after the remaps
    int alignmentCommand = 604;
    bool truncated = false;       // too many runs, font entries or characters in a line
    bool tooLarge = false;        // the stream reached the editor's limit
    bool greyForWhite = false;    // a white text colour went as grey
    CString defaultFace;
};

struct EditorAlignment {
    int word = 0x400;  // paragraph record alignment
    int code = 0;
    int command = 604;
};

// The control's alignment for an object's alignment code, its font-mode
// bits and the view's rotated-page mode.
EditorAlignment EditorAlignmentFor(int code, int rotatedTurns, uint32_t objectFontModes, bool documentOrientation,
                                   bool documentBit30);
// Bullet ids of the control (1 to 7) and the object's bullet kinds (0 to 6).
int BulletIdOfActiveKind(int activeKind);
int BulletKindOfId(int id);  // -1 for an id that names no bullet
int BulletIdOfKind(int kind);
// Twips of a tab stop in internal units (rounded) and back.
int TabStopTwips(int32_t internal);
int32_t TwipsToInternal(int twips);

// Gives an object without runs one empty run, and appends a blank to a
// soft line end of a wrapping text, as the stream carries them.
EditorStream BuildEditorStream(CFormText& text, EditorFontSource& fonts, const EditorStreamOptions& options);
