#pragma once

// The rich-text editing control, headless: a document of paragraphs whose
// characters each carry a font id (face, size, styles, colour), with a
// selection and caret in lines and columns, editing, formatting and find,
// and the content moved in and out as bytes (its native stream, RTF or
// text). The Qt host draws it later.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/richedit/RichDocument.h"
#include "platform/richedit/RichEditGeometry.h"

namespace platform {

// Commands the control carries out.
enum RichCommand : int {
    kRichCommandDefault = 604,
    kRichCommandCut = 628,
    kRichCommandCopy = 629,
    kRichCommandPaste = 630,
    kRichCommandUndo = 638,
    kRichCommandUnderline = 649,
    kRichCommandItalic = 650,
    kRichCommandSuperscript = 652,
    kRichCommandSubscript = 653,
    kRichCommandLeft = 656,
    kRichCommandCentre = 657,
    kRichCommandRight = 658,
    kRichCommandJustify = 663,
    kRichCommandRuler = 680,
    kRichCommandDoubleUnderline = 688,
    kRichCommandParagraphMarkers = 692,
};

// The control's state array as the program reads it.
struct RichState {
    int selectionKind = 0;  // 0 none, 2 characters
    int firstColumn = 0;
    int lastColumn = 0;
    int firstLine = 0;
    int lastLine = 0;
    int lineCount = 0;
    bool endCaretEarly = false;
};

class RichEditControl {
public:
    static constexpr int kExchangeNative = 0;
    static constexpr int kExchangeRtf = 1;
    static constexpr int kExchangeUnicode = 6;

    RichEditControl();

    // Content: the native stream, RTF, a UTF-16 text led by a byte-order
    // mark, or 8-bit text in the ANSI code page (CR, LF and CR LF end
    // paragraphs; a line separator, U+2028, breaks a line inside one, as
    // RTF's \line does). A damaged stream or RTF loads nothing and gives
    // false; the content stays as it was.
    bool LoadContent(const std::vector<uint8_t>& bytes);
    // The content in the exchange format set; the Unicode text gives a line
    // break inside a paragraph as a line separator.
    std::vector<uint8_t> FetchContent() const;
    void SetExchangeFormat(int format) { exchangeFormat_ = format; }
    void SetRepaint(bool on) { repaint_ = on; }
    // Lines are laid out when asked for, so there is nothing to redo here;
    // the host repaints.
    void Relayout() {}
    bool Repainting() const { return repaint_; }
    void ClearModified() { modified_ = false; }
    bool IsModified() const { return modified_; }

    RichState GetState() const;
    int LineCount() const { return static_cast<int>(document_.paragraphs.size()); }
    int LineLength(int line) const;
    // The line's text and, when asked, the font id of each character.
    std::u16string LineText(int line, std::vector<uint16_t>* fontIds = nullptr) const;
    // Paragraph ends count one position each.
    int LineColumnToPosition(int line, int column) const;
    std::pair<int, int> PositionToLineColumn(int position) const;

    bool Select(int firstLine, int firstColumn, int lastLine, int lastColumn);
    bool SelectPositions(int first, int last);
    bool SelectAll();
    // Without keepSelection the selection collapses to the caret.
    void SetCaret(int line, int column, bool keepSelection = false);
    std::pair<int, int> GetCaret() const { return caret_; }
    bool DeleteSelection();
    bool InsertText(std::u16string_view text);

    // Formatting of the selection, or of what is typed next without one.
    void SetStyle(uint32_t bits, bool on);
    void SetColour(uint32_t rgb);
    void SetTypeface(std::u16string_view face);
    void SetSizeTwips(int twips);
    void SetAlignment(int code);
    void SetDefaultFont(const RichFont& font);
    // 255 marks the font of the selection, or of what is typed next, as a
    // font of the screen; any other value clears the mark.
    void SetScreenFontMark(int value);
    // The id of a bullet of the given kind (0 to 6).
    int BulletId(int kind) const;
    int FontAtCaret() const;
    std::optional<RichFont> FontInfo(int id) const;
    // Twips; 0 keeps each paragraph on one row.
    void SetWrapWidth(int twips) { wrapTwips_ = twips; }
    int WrapWidth() const { return wrapTwips_; }
    void SetZoom(int percent) { zoom_ = percent; }
    int Zoom() const { return zoom_; }

    // Pixels of a 96-per-inch screen at the zoom (see RichEditGeometry.h).
    std::pair<int, int> CaretPixels() const;
    std::pair<int, int> LineColumnAtPixels(int x, int y) const;
    int LineHeightPixels(int line) const;
    // The rows the paragraphs wrap into at the wrap width (one each without).
    std::vector<RichRow> RowsPixels() const;

    // The next position of text at or after start; -1 when none.
    int FindText(std::u16string_view text, int start) const;
    // Replaces positions start..end (exclusive) by text; end becomes the
    // end of the new text.
    bool ReplaceRange(int start, int& end, std::u16string_view text);

    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    int Command(int id);

    std::u16string Text() const;  // paragraphs joined by CR
    const std::vector<RichParagraph>& Paragraphs() const { return document_.paragraphs; }
    const std::vector<RichFont>& Fonts() const { return document_.fonts; }
    const RichDocument& Document() const { return document_; }

private:
    uint16_t FontId(const RichFont& font);
    bool HasSelection() const { return selectionFirst_ != selectionLast_; }
    void ChangeSelectedFonts(const std::function<void(RichFont&)>& change);
    void Remember();
    void EraseRange(int first, int last);
    std::u16string RangeText(int first, int last) const;

    void Adopt(RichDocument document);

    RichDocument document_;
    uint16_t typingFont_ = 0;
    std::pair<int, int> caret_{0, 0};
    int selectionFirst_ = 0;  // absolute positions, first <= last
    int selectionLast_ = 0;
    int exchangeFormat_ = kExchangeNative;
    bool repaint_ = true;
    bool modified_ = false;
    bool rulerShown_ = false;
    bool markersShown_ = false;
    int wrapTwips_ = 0;
    int zoom_ = 100;
    std::u16string clipboard_;
    std::vector<std::vector<RichParagraph>> undo_;  // fonts are only ever added
};

}  // namespace platform
