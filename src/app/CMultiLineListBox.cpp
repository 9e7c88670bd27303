/*
 * Measures and paints list items that may take several lines. Item data holds each item's
 * background colour, white from InsertString until someone changes it. MeasureItem estimates the
 * line count from the average character width, while DrawItem leaves the breaking to DrawText;
 * m_WordWrap steers both.
 */
#include "app/CMultiLineListBox.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/SystemColors.h"

namespace {

constexpr DWORD_PTR kMultiLineHighlight = 0xD77800;  // the system highlight (BGR)

// Lines of `text` in a width of `columns` characters, breaking at blanks.
int WrappedLineCount(std::u16string_view text, size_t columns)
{
    int lines = 1;
    size_t column = 0;
    size_t lastBlank = std::u16string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++lines;
            column = 0;
            lastBlank = std::u16string_view::npos;
            continue;
        }
        if (text[i] == u' ')
            lastBlank = column;
        // With 5 columns, "ab cdef" overflows at "e": the blank was at column 2, so the new line
        // starts with 6 - 2 - 1 = 3 characters, "cde". "abcdef" has no blank, so "f" alone starts
        // the next line.
        if (++column > columns) {
            ++lines;
            // The word moves down whole when the line had a blank before it.
            column = lastBlank != std::u16string_view::npos ? column - lastBlank - 1 : 1;
            lastBlank = std::u16string_view::npos;
        }
    }
    return lines;
}

}  // namespace

int CMultiLineListBox::InsertString(int index, const CString& text)
{
    // A negative result means no item was added, so there is none to colour.
    const int at = CListBox::InsertString(index, text);
    if (at >= 0)
        SetItemData(at, kWhite);
    return at;
}

int CMultiLineListBox::MeasureItem(int index) const
{
    const CString text = GetText(index);
    RECT client{};
    GetClientRect(&client);
    // A client width of 200 at 7 pixels a character gives 28 columns. The lower bounds keep at
    // least one column and rule out division by zero, even for a list with no width.
    const int width = std::max<int>(client.right - client.left, m_AverageCharWidth);
    const size_t columns = static_cast<size_t>(std::max(width / std::max(m_AverageCharWidth, 1), 1));
    const int lines = m_WordWrap ? WrappedLineCount(text, columns)
                                 : 1 + static_cast<int>(std::count(text.begin(), text.end(), u'\n'));
    return lines * m_LineHeight;
}

DWORD_PTR CMultiLineListBox::BackgroundOf(int index) const
{
    return GetSel(index) > 0 ? kMultiLineHighlight : GetItemData(index);
}

void CMultiLineListBox::DrawItem(CDC& dc, int index, const RECT& rect, unsigned action, unsigned state) const
{
    if (index < 0 || index >= GetCount())
        return;
    const CString text = GetText(index);
    const unsigned format = m_WordWrap ? DT_WORDBREAK : 0u;
    RECT area = rect;
    if ((state & kStateSelected) && (action & (kDrawEntire | kDrawSelect))) {
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        dc.FillSolidRect(&area, highlight);
        const COLORREF text0 = dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF back0 = dc.SetBkColor(highlight);
        dc.DrawText(text, &area, format);
        dc.SetTextColor(text0);
        dc.SetBkColor(back0);
        return;
    }
    // A deselected item arrives as kDrawSelect without kStateSelected; filling with its own
    // background removes the highlight.
    if ((action & kDrawEntire) || ((action & kDrawSelect) && !(state & kStateSelected))) {
        const COLORREF background = static_cast<COLORREF>(GetItemData(index));
        dc.FillSolidRect(&area, background);
        dc.SetBkColor(background);
        dc.DrawText(text, &area, format);
    }
}
