#pragma once

// Text objects into the editor and back: the runs, fonts, colours,
// underlines, tabs, bullets and first-line indent of a text or data box go
// into an editor window as its native stream, and are rebuilt from what the
// control holds when the edit ends.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "richtext/EditorStream.h"

class CDravikDoc;
class CFormText;
class CTer;
class EditorFontSource;

// True when the content was loaded. Too much text loads what fits (message
// 15245); a stream over the editor's limit loads nothing (message 12010).
// The design view creates its editor over the object before calling this.
bool LoadTextObjectIntoEditor(CTer& editor, CDravikDoc& doc, CFormText& text, EditorFontSource& fonts,
                              const EditorStreamOptions& options);

// The first-line indent a user picked among several: whole dots in `unit`.
struct EditorIndentChoice {
    int32_t dots = 0;
    uint32_t unit = 0;
};
// Given the distinct indents (twips) and the text's indent unit; nullopt
// leaves the text's indent as it was.
using EditorIndentChooser =
    std::function<std::optional<EditorIndentChoice>(const std::vector<int>& twips, uint32_t unit)>;

struct EditorReadOptions {
    bool fromView = true;      // a dialog's editor makes line ends soft
    bool paragraphFlag = false;  // keeps line feeds and takes the first-line indent over
    int pendingAlignment = 9;  // 9: none
    bool greyForWhite = false;  // white text went to the editor as grey
    // Asked when the paragraphs carry more than one first-line indent; a
    // caller without a window leaves it empty and the smallest is kept.
    EditorIndentChooser chooseIndentation;
};

// False when the content cannot be read back (message 15034): the caller
// removes the object.
bool StoreEditorTextInObject(CTer& editor, CDravikDoc& doc, CFormText& text, EditorFontSource& fonts,
                             const EditorReadOptions& options);
