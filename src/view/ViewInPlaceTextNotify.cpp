// The in-place editor's notifications: it grows and keeps its caret in
// sight while the user types, and the ribbon shows the font of its caret or
// selection.

#include <algorithm>
#include <memory>
#include <optional>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "model/FontLookup.h"
#include "model/FontTableBits.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "platform/ui/KeyState.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Reacts to typing and to caret or selection moves in the in-place editor. Typing widens the
// editor until it would pass the page's right edge, then makes it taller, and finally scrolls the
// page if the caret has left the visible area. A selection change reads the font at the caret or
// across the selection and passes it to the ribbon and the workspace's style flags. Caret
// positions are relative to the editor, so the window's origin is added wherever a place in the
// view is needed.
constexpr int kNotifyScrollMargin = 30;     // pixels from the client edges
constexpr int kNotifyDefaultTwips = 240;    // 12 points
constexpr uint32_t kNotifyScreenFontMark = 255;
constexpr uint32_t kNotifyPrinterFontFlag = 0x100;
constexpr uint32_t kNotifySubstituteFlag = 0x2000000;

// Single and double underline count alike.
constexpr uint32_t kNotifyUnderlines = platform::kRichUnderline | platform::kRichDoubleUnderline;

// The font of the selection, each attribute with whether it is uniform.
struct NotifySelectionFont {
    std::u16string name;
    // Twips are twentieths of a point; the ribbon's hundredths of a point are five times as many.
    int twips = 0;
    uint32_t styles = 0;
    uint32_t rgb = 0;
    uint32_t background = 0;
    // The flags start true and reading a selection can only clear them, so a font taken from the
    // caret or the ribbon counts as uniform throughout.
    bool nameUniform = true;
    bool sizeUniform = true;
    bool boldUniform = true;
    bool italicUniform = true;
    bool underlineUniform = true;
    bool coloursUniform = true;
};

// The high bit of the key state means the key is down; the low bit is its toggle state and is
// ignored here.
bool NotifyKeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Every selected character compared with the first; none when the first
// character's font cannot be read.
std::optional<NotifySelectionFont> NotifyReadSelection(const platform::RichEditControl& control,
                                                       const platform::RichState& state)
{
    std::optional<NotifySelectionFont> out;
    for (int line = state.firstLine; line <= state.lastLine; ++line) {
        std::vector<uint16_t> ids;
        control.LineText(line, &ids);
        const int from = line == state.firstLine ? state.firstColumn : 0;
        const int to = line == state.lastLine ? state.lastColumn : static_cast<int>(ids.size());
        for (int column = from; column < to && column < static_cast<int>(ids.size()); ++column) {
            const std::optional<platform::RichFont> font = control.FontInfo(ids[static_cast<size_t>(column)]);
            if (!out) {
                if (!font)
                    return std::nullopt;
                out = NotifySelectionFont{font->face, font->twips, font->styles, font->rgb, font->background};
                continue;
            }
            // An unreadable font after the first character is skipped and does not make the
            // selection mixed.
            if (!font)
                continue;
            out->nameUniform = out->nameUniform && font->face == out->name;
            out->sizeUniform = out->sizeUniform && font->twips == out->twips;
            // The exclusive or leaves the style bits that differ from the first character, and the
            // mask picks the one being tested.
            out->boldUniform = out->boldUniform && ((font->styles ^ out->styles) & platform::kRichBold) == 0;
            out->italicUniform = out->italicUniform && ((font->styles ^ out->styles) & platform::kRichItalic) == 0;
            out->underlineUniform = out->underlineUniform && ((font->styles ^ out->styles) & kNotifyUnderlines) == 0;
            out->coloursUniform =
                out->coloursUniform && font->rgb == out->rgb && font->background == out->background;
        }
        // A size of 0 would clear the ribbon's size box, so 12 points stand in for it.
        if (out && out->twips == 0)
            out->twips = kNotifyDefaultTwips;
    }
    // Still empty when the range held no characters; the caller then leaves the ribbon as it is.
    return out;
}

}  // namespace

LRESULT ViewInPlaceText::OnEditorContentChanged(WPARAM, LPARAM)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !inPlaceEditor.IsWindow())
        return 0;
    // With Insert down the notification only flips the overtype flag; no growing or scrolling
    // follows.
    if (NotifyKeyHeld(VK_INSERT)) {
        doc->StateFlags ^= kDocOvertype;
        return 0;
    }
    platform::RichEditControl& control = inPlaceEditor.Control();
    const auto [caretX, caretY] = control.CaretPixels();
    const int caretLine = control.GetCaret().first;
    const int lineHeight = control.LineHeightPixels(caretLine);
    CRect window = inPlaceEditor.GetWindowRect();
    // The caret's y is copied into the lambda because a structured binding cannot portably be
    // captured by reference. With a line height of 20 and a window 140 high, a caret at 90 needs
    // 90 + 40 + 15 = 145, so the height becomes 170.
    const auto growDown = [&, caretY = caretY] {
        if (caretY + 2 * lineHeight + 15 > window.Height()) {
            window.bottom = window.top + window.Height() + 10 + lineHeight;
            inPlaceEditor.MoveWindow(window);
        }
    };
    if (NotifyKeyHeld(VK_RETURN) || editorWidthFixed) {
        growDown();
    } else {
        const int characters = control.LineLength(caretLine);
        // The step is roughly one average character plus 8 pixels: a caret at 100 in a line of 11
        // characters gives 18. Shorter lines use 16, which also avoids dividing by zero.
        const int step = characters < 2 ? 16 : caretX / (characters - 1) + 8;
        if (caretX + 2 * step > window.Width()) {
            // The page as drawn: a new form keeps its size in the page setup only.
            const int pageOnScreen = view_.zoomScroll.ZoomedPageSize(view_.screenDpi).cx;
            // The page is centred when narrower than the client area: a client of 1000 and a page
            // of 800 leave 100 on each side. A wider page has no margin.
            const int margin = std::max(0, (view_.zoomScroll.ClientSize().cx - pageOnScreen) / 2);
            const int scrolled = std::max<int>(0, view_.scrollPosition.x);
            // With margin 100 and page 800 the limit is 900. A window at 700 with its caret at 170
            // and a step of 18 reaches 906, so widening stops.
            if (scrolled + 2 * step + window.left + caretX < margin + pageOnScreen) {
                window.right += step;
                inPlaceEditor.MoveWindow(window);
            } else {
                growDown();
                // Later notifications go straight to growing down, until OpenEditorOver clears the
                // flag for the next edit.
                editorWidthFixed = true;
            }
        }
    }
    // The caret stays in sight.
    const POINT caret{window.left + caretX, window.top + caretY};
    const SIZE client = view_.zoomScroll.ClientSize();
    if (caret.x > 0 && caret.y > 0 && caret.x <= client.cx - kNotifyScrollMargin &&
        caret.y <= client.cy - kNotifyScrollMargin)
        return 0;
    const POINT before = view_.scrollPosition;
    view_.zoomScroll.ScrollTo({view_.scrollPosition.x + caret.x, view_.scrollPosition.y + caret.y});
    // The editor moves with the page under it.
    window.OffsetRect(before.x - view_.scrollPosition.x, before.y - view_.scrollPosition.y);
    inPlaceEditor.MoveWindow(window);
    // Right-click points arrive relative to the editor and are converted with this offset, so it
    // must follow each scroll.
    editorOffset = {window.left, window.top};
    view_.InvalidateRect(nullptr, true);
    return 0;
}

void ViewInPlaceText::FitInPlaceEditor()
{
    // Each notification grows the editor by one step; a larger face needs several.
    constexpr int kMaxSteps = 64;
    for (int i = 0; i < kMaxSteps && inPlaceEditor.IsWindow(); ++i) {
        const CRect before = inPlaceEditor.GetWindowRect();
        OnEditorContentChanged(0, 0);
        // An unchanged rectangle means the last call neither grew nor moved the window; the step
        // limit ends the loop in any other case.
        if (inPlaceEditor.GetWindowRect() == before)
            break;
    }
}

LRESULT ViewInPlaceText::OnEditorSelectionChanged(WPARAM code, LPARAM point)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !inPlaceEditor.IsWindow())
        return 0;
    if (static_cast<int>(code) == kEditorEscape) {
        const std::unique_ptr<CDC> dc = view_.OpenClientDC();
        // This destroys the editor window, so the handler must return before it reads the control
        // below.
        EndInPlaceTextEdit(*dc, *doc);
        return 0;
    }
    if (static_cast<int>(code) == kEditorRightClick) {
        // The casts keep the sign of each packed 16-bit half, so a point left of or above the
        // editor stays negative.
        view_.mouseTracking.contextPoint = {editorOffset.x + static_cast<int16_t>(LOWORD(point)),
                                            editorOffset.y + static_cast<int16_t>(HIWORD(point))};
        // Our menus open at the pointer, so the client point stands for the screen one.
        view_.contextMenus.OnContextMenu(view_.mouseTracking.contextPoint);
    }
    platform::RichEditControl& control = inPlaceEditor.Control();
    const platform::RichState state = control.GetState();
    CMainFrame* frame = GetMainFrame();
    NotifySelectionFont font;
    const bool selection = state.selectionKind != 0;
    if (selection) {
        const std::optional<NotifySelectionFont> read = NotifyReadSelection(control, state);
        if (!read)
            return 0;
        font = *read;
    } else if (pendingRibbonFont && frame) {
        font.name = frame->m_Workspace.m_CurrentFontName;
        // Hundredths of a point become twips: 1200 / 5 = 240, which is 12 points.
        font.twips = frame->m_Workspace.m_CurrentFontSize / 5;
    } else {
        const std::optional<platform::RichFont> caret = control.FontInfo(control.FontAtCaret());
        if (!caret)
            return 0;
        font = NotifySelectionFont{caret->face, caret->twips, caret->styles, caret->rgb, caret->background};
    }
    // The document's colour switch that would clear the caret colour flags
    // for uniform colours has no field, so the flags stand as read.
    if (!font.name.empty() && font.nameUniform) {
        ShowRibbonFont(font.name, font.sizeUniform ? font.twips * 5 : 0);
        const int number = FindFontNumber(*doc, font.name);
        // The number indexes the font slots, so it is checked against both ends first; the slot
        // itself may still be null.
        if (number > 0 && number < kFontPositions) {
            const font_record* record = doc->FontTable.fontSlots[static_cast<size_t>(number)];
            if (record && (record->flags & (kNotifyPrinterFontFlag | kNotifySubstituteFlag)) == 0)
                control.SetScreenFontMark(kNotifyScreenFontMark);
        }
    } else {
        // Mixed names clear the font box, but a size shared by the whole selection is still shown.
        ShowRibbonFont(CString(), font.sizeUniform ? font.twips * 5 : 0);
    }
    if (frame) {
        // A style that is mixed across the selection is recorded as off.
        frame->m_Workspace.m_CurrentBold = font.boldUniform && (font.styles & platform::kRichBold) != 0;
        frame->m_Workspace.m_CurrentItalic = font.italicUniform && (font.styles & platform::kRichItalic) != 0;
        frame->m_Workspace.m_CurrentUnderline = font.underlineUniform && (font.styles & kNotifyUnderlines) != 0;
    }
    return 0;
}

void ViewInPlaceText::ShowRibbonFont(const CString& name, int hundredths)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    if (name.empty()) {
        frame->ResetRibbonCombo(ID_SELECT_FONT, false);
        frame->ClearRibbonEditText(ID_SELECT_FONT);
    } else {
        frame->SelectRibbonComboText(ID_SELECT_FONT, name, false);
    }
    frame->SetRibbonFontSize(hundredths);
}
