#pragma once

// What the editor bridge asks of the document about fonts and colours: the
// look of a document font (face, size, styles) going into the editor, and
// the document font and colour slot of a look coming back.

#include <cstdint>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct EditorFontLook {
    CString face;
    int hundredths = 1200;  // point size
    bool bold = false;
    bool italic = false;
    bool reverse = false;
    bool opaque = false;
    bool screen = false;
    bool operator==(const EditorFontLook&) const = default;
};

class EditorFontSource {
public:
    virtual ~EditorFontSource() = default;
    virtual int FontCount() const = 0;
    virtual EditorFontLook Look(int fontNumber) = 0;
    // The document font of a look, made when there is none yet.
    virtual int FontFor(const EditorFontLook& look) = 0;
    // Colours as 0x00BBGGRR.
    virtual uint32_t ColourValue(int slot) const = 0;
    // The slot of a colour, made when missing; -1 for none.
    virtual int ColourSlot(uint32_t rgb) = 0;
};

// The document's own font table and colour table.
class DocumentEditorFonts final : public EditorFontSource {
public:
    explicit DocumentEditorFonts(OrvexDoc_struct& doc) : doc_(doc) {}
    int FontCount() const override;
    EditorFontLook Look(int fontNumber) override;
    int FontFor(const EditorFontLook& look) override;
    uint32_t ColourValue(int slot) const override;
    int ColourSlot(uint32_t rgb) override;

private:
    // The family's sized identifier in the look's size and style; -1 for a
    // face that names no family the document knows.
    int StyledVariant(const EditorFontLook& look);
    OrvexDoc_struct& doc_;
};
