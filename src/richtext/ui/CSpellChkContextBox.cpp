// The spelling checker's context box: the line of the word shown, with the
// word in red, painted into the picture shown in the marker's place.

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/SystemColors.h"
#include "platform/text/StringCompare.h"
#include "richtext/ui/CSpellChk.h"

namespace {

// Kept free at the left and right of the text; the first line's top is set by the frame width
// instead.
constexpr int kContextBoxMargin = 4;
constexpr int kContextBoxFrame = 2;  // the sunken frame's two lines
constexpr COLORREF kContextBoxWordColour = RGB(255, 0, 0);

// One edge line of a sunken frame in a system colour.
void ContextBoxEdge(CDC& dc, int colourIndex, POINT from, POINT to)
{
    CPen pen(PS_SOLID, 1, GetSysColor(colourIndex));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(from);
    dc.LineTo(to);
    // The old pen goes back before the local pen is destroyed, as a pen must not be deleted while
    // selected.
    dc.SelectObject(old);
}

// Draws `text` character by character from `at`, wrapping before the right
// margin; false once a line would pass the bottom edge.
bool ContextBoxPiece(CDC& dc, const RECT& box, const CString& text, COLORREF colour, POINT& at, int lineHeight)
{
    dc.SetTextColor(colour);
    for (const char16_t ch : text) {
        const int width = dc.GetTextExtent(&ch, 1).cx;
        // With the right edge at 100 the limit is 96, so a character 6 wide at x 90 reaches 96 and
        // wraps. Lines break between any two characters, not at spaces. As `at` is a reference,
        // the next piece continues where this one stopped.
        if (at.x + width >= box.right - kContextBoxMargin) {
            at.x = box.left + kContextBoxMargin;
            at.y += lineHeight;
        }
        if (at.y + lineHeight > box.bottom)
            return false;
        dc.TextOut(at.x, at.y, &ch, 1);
        at.x += width;
    }
    return true;
}

}  // namespace

LRESULT CSpellChk::OnPaintMessage(WPARAM dc, LPARAM)
{
    // The message carries the CDC pointer in its WPARAM; a null one paints nothing.
    if (auto* context = reinterpret_cast<CDC*>(dc))
        DrawContextBox(*context);
    return 0;
}

void CSpellChk::RepaintContextBox()
{
    // The dialog is invalidated in any case; the picture is rebuilt only when its window exists
    // and the box has an area.
    InvalidateRect(nullptr);
    const CRect box(m_ContextBox);
    if (!m_ContextArea.IsWindow() || box.IsRectEmpty())
        return;
    auto pixels = std::make_shared<platform::PixelImage>(box.Width(), box.Height(), RGB(255, 255, 255));
    {
        // The inner block ends the CDC before the pixels are handed to the picture window.
        CDC dc(platform::MakePixelSurface(pixels));
        // Moves the origin so that drawing in dialog coordinates lands in the image: for a box at
        // (12, 40), the point (12, 40) falls on pixel (0, 0).
        dc.SetWindowOrg(box.left, box.top);
        DrawContextBox(dc);
    }
    m_ContextArea.SetPicture(pixels);
}

void CSpellChk::DrawContextBox(CDC& dc)
{
    const RECT& box = m_ContextBox;
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    // The rectangle's right and bottom are exclusive, so the last column and row inside it are one
    // less.
    const int right = box.right - 1;
    const int bottom = box.bottom - 1;
    ContextBoxEdge(dc, COLOR_BTNSHADOW, {box.left, bottom}, {box.left, box.top});
    ContextBoxEdge(dc, COLOR_BTNSHADOW, {box.left, box.top}, {right, box.top});
    ContextBoxEdge(dc, COLOR_WINDOWTEXT, {box.left + 1, bottom - 1}, {box.left + 1, box.top + 1});
    ContextBoxEdge(dc, COLOR_WINDOWTEXT, {box.left + 1, box.top + 1}, {right - 1, box.top + 1});
    ContextBoxEdge(dc, COLOR_WINDOW, {box.left, bottom}, {right, bottom});
    // LineTo leaves out its end point, so the line aims one above box.top to paint the corner
    // pixel. Its start likewise fills the corner that the bottom line left out.
    ContextBoxEdge(dc, COLOR_WINDOW, {right, bottom}, {right, box.top - 1});
    ContextBoxEdge(dc, COLOR_3DLIGHT, {box.left + 1, bottom - 1}, {right - 1, bottom - 1});
    ContextBoxEdge(dc, COLOR_3DLIGHT, {right - 1, bottom - 1}, {right - 1, box.top});
    if (m_ContextText.empty())
        return;

    CFont font;
    // Stays null when the edit control gives no usable font; the device's own font is then used
    // and nothing is put back at the end.
    CFont* oldFont = nullptr;
    if (const CWnd* edit = GetDlgItem(kChangeToId); edit && edit->GetFontSpec() && font.CreateFontIndirect(edit->GetFontSpec()))
        oldFont = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.GetTextColor();
    const int lineHeight = dc.GetTextExtent(CString(u"ABCWjlihX")).cy;

    // The word: exactly, else in any case; the text without it is all black.
    std::optional<size_t> at;
    if (!m_CurrentWord.empty()) {
        if (const size_t exact = m_ContextText.find(m_CurrentWord); exact != CString::npos)
            at = exact;
        else
            at = platform::FindNoCase(m_ContextText, m_CurrentWord);
    }
    POINT pen{box.left + kContextBoxMargin, box.top + kContextBoxFrame};
    if (!at) {
        ContextBoxPiece(dc, box, m_ContextText, RGB(0, 0, 0), pen, lineHeight);
    } else if (ContextBoxPiece(dc, box, m_ContextText.substr(0, *at), RGB(0, 0, 0), pen, lineHeight)
               && ContextBoxPiece(dc, box, m_ContextText.substr(*at, m_CurrentWord.size()), kContextBoxWordColour,
                                  pen, lineHeight)) {
        ContextBoxPiece(dc, box, m_ContextText.substr(*at + m_CurrentWord.size()), RGB(0, 0, 0), pen, lineHeight);
    }
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    if (oldFont)
        dc.SelectObject(oldFont);
}
