/*
 * Shows the fields of a data record as lines of label and value in a scrolling pane, and puts a
 * chosen field onto the form or into the open in-place editor. Line n is the n-th row that
 * DataPaneListsRow accepts; the values, the names cached by OnPaint and ListedRow all count that
 * way and must stay in step. Painting also yields the line count and longest line that the mouse
 * code relies on. One press selects a line, a second press inside it starts a drag, and the
 * release ends in DropSelection. Attach supplies the document, view and frame, and Detach drops
 * them.
 */
#include "dataui/CDelimitedDataWnd.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/TextConversion.h"
#include "data/DataBoxMerge.h"
#include "data/DataDrivenFiles.h"
#include "data/DataMessages.h"
#include "data/DocumentRecord.h"
#include "data/FieldPlacement.h"
#include "data/FieldReferenceMaintenance.h"
#include "data/ui/CFieldList.h"
#include "data/ui/VariableCommands.h"
#include "dataui/CDataDelimitedIndex.h"
#include "files/DesignFormSettings.h"
#include "model/CompactDocumentFonts.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/FormObjectKind.h"
#include "model/CFormDataBox.h"
#include "model/DesignPageSize.h"
#include "model/DocumentCopies.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/SystemColors.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/profile/ProfileStore.h"
#include "workspace/SettingsSection.h"
#include "view/CDravikView.h"
#include "view/FeedbackSuppression.h"
#include "view/ShowObjectGrid.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "units/Length.h"

namespace {

constexpr int kDataPaneMargin = 30;           // beyond the content, both ways
constexpr int kDataPaneNameChars = 127;
constexpr size_t kDataPaneSeparatorChars = 16;
constexpr COLORREF kDataPaneHexColour = RGB(255, 0, 191);
constexpr COLORREF kDataPaneGridColour = RGB(192, 192, 192);
constexpr COLORREF kDataPaneBorderColour = RGB(255, 0, 255);
// Pattern or the inverted screen: dark text shows light on the highlight.
constexpr unsigned kDataPaneSelectionRop = 0x00F50225;
constexpr int kDataPaneFieldNotForEditor = 15316;
constexpr std::u16string_view kDataPaneHexSetting = u"Show Data Hex";

// DropSelection and PlaceDataBox refuse to place names of this form, for example <undefined_3>.
bool DataPaneIsPlaceholder(const CString& name)
{
    return name.starts_with(u"<undefined_") && name.ends_with(u'>');
}

}  // namespace

// --- Texts of the lines

bool DataPaneListsRow(const dataTable& row)
{
    // System variables stay out whatever their other fields say.
    if (row.flags & kRowSystemVariable)
        return false;
    // A row that is not a variable is listed in any case. A variable is listed only if it is also
    // a data field and not flagged as a delimited line field.
    return (row.isDataField && !(row.flags & kRowDelimitedLineField)) || !row.isVariable;
}

// The label ends in one colon and a space either way: both "Name" and "Name:" become "Name: ".
CString DataPaneLabel(const CString& name)
{
    return name.ends_with(u':') ? name + u" " : name + u": ";
}

// Writes each character as at least two hex digits, with a space after every second character:
// "ABC" gives "4142 43", and "ABCD" gives "4142 4344 " with the space at its end.
CString DataPaneHexText(const CString& value)
{
    CString hex;
    for (size_t i = 0; i < value.size(); ++i)
        hex += i % 2 == 0 ? platform::Format(u"%02X", static_cast<unsigned>(value[i]))
                          : platform::Format(u"%02X ", static_cast<unsigned>(value[i]));
    return hex;
}

// Counts the characters a value takes on its line. In hex, 5 characters give 5 * 2 + 5 / 2 = 12,
// which matches the pair spacing of DataPaneHexText; the plain text drawn after the hex is not
// included.
int DataPaneDisplayLength(const CString& value, bool hex)
{
    const int length = static_cast<int>(value.size());
    return hex ? length * 2 + length / 2 : length;
}

CStringArray DataPaneRecordValues(CDravikDoc& document, Workspace& frame)
{
    CStringArray values;
    DocumentRecord record(document, frame);
    const OCArray<dataTable>& rows = document.DataState.fields.rows.Rows();
    // The field is read by its row index i, but the result is packed: a row that is not listed
    // leaves no gap, so values[n] belongs to pane line n.
    for (int i = 0; i < rows.GetSize(); ++i)
        if (DataPaneListsRow(rows[i]))
            values.push_back(record.Fields().GetFieldValue(i));
    return values;
}

// --- Attaching and measuring

CDelimitedDataWnd::CDelimitedDataWnd() = default;

// Keeps plain pointers to the document, view and frame, so they must stay alive until Detach or
// the next Attach.
void CDelimitedDataWnd::Attach(CDravikDoc& document, CDravikView* view, Workspace& frame)
{
    m_document = &document;
    m_view = view;
    m_frame = &frame;
    // The setting is read once, on the first attach with a settings store; later attaches keep
    // what the user has toggled since.
    if (!m_hexSettingRead && frame.m_SettingsStore) {
        m_showHex = frame.m_SettingsStore->GetProfileInt(g_SettingsSection, kDataPaneHexSetting, 0) != 0;
        m_hexSettingRead = true;
    }
    if (!document.DataState.noDataMode)
        ShowWindow(SW_SHOW);
}

// The hex choice and the measured font are not reset, so the next Attach goes on with them.
void CDelimitedDataWnd::Detach()
{
    m_document = nullptr;
    m_view = nullptr;
    m_frame = nullptr;
    // Nothing of the form stays: the next form starts from an empty pane.
    m_values.clear();
    m_listedNames.clear();
    m_selection.SetRectEmpty();
    m_dragging = false;
    m_lastPress.reset();
    m_lineCount = 0;
    m_longestLine = 0;
    m_scrollX = 0;
    m_scrollY = 0;
    ShowWindow(SW_HIDE);
    InvalidateRect(nullptr);
}

// The values must come in the order DataPaneRecordValues gives, as OnPaint pairs them with the
// lines by position alone. The device context is needed only while the font is still unmeasured.
void CDelimitedDataWnd::SetValues(const CStringArray& values, CDC& dc)
{
    if (!m_fontMeasured)
        MeasureFont(dc);
    m_values = values;
    InvalidateRect(nullptr);
}

// Creates the pane's font and takes the cell size from the letter W. Grid, scroll ranges and hit
// testing all calculate with this cell, so they have no usable height or width before this has
// run.
void CDelimitedDataWnd::MeasureFont(CDC& dc)
{
    CString face = u"Courier New";
    int height = 14;
    int weight = FW_NORMAL;
    if (m_frame && !m_frame->m_DataFontName2.empty()) {
        face = m_frame->m_DataFontName2;
        // The divisor 720 treats the size as tenths of a point, at 72 points to the inch: size 100
        // at 96 pixels per inch gives 96 * 100 / 720, cut to 13.
        height = dc.GetDeviceCaps(LOGPIXELSY) * m_frame->m_DataFontSize / 720;
        weight = m_frame->m_DataFontBold ? FW_BOLD : FW_NORMAL;
    }
    // Frees a font from an earlier measurement before the member is filled again.
    m_font.DeleteObject();
    m_font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                      CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, DEFAULT_PITCH, face);
    CFont* old = dc.SelectObject(&m_font);
    const CSize cell = dc.GetTextExtent(CString(u"W"));
    // The device context belongs to the caller and must not be left holding the pane's font.
    dc.SelectObject(old);
    m_cellWidth = cell.cx;
    m_cellHeight = cell.cy;
    m_fontMeasured = true;
}

// --- Drawing

CString CDelimitedDataWnd::ListedName(const dataTable& row) const
{
    return WideFromNarrowForDocument(*m_document, RowName(row), kDataPaneNameChars);
}

const dataTable* CDelimitedDataWnd::ListedRow(int line) const
{
    if (!m_document || line < 0)
        return nullptr;
    const OCArray<dataTable>& rows = m_document->DataState.fields.rows.Rows();
    int n = 0;
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (!DataPaneListsRow(rows[i]))
            continue;
        if (n++ == line)
            return &rows[i];
    }
    return nullptr;
}

void CDelimitedDataWnd::OnPaint(CDC& dc)
{
    if (!m_document || !m_frame)
        return;
    // Moves the origin so that everything below, the clip box included, works in content
    // coordinates that ignore scrolling.
    dc.SetWindowOrg(m_scrollX, m_scrollY);
    CRect visible;
    dc.GetClipBox(&visible);
    // An empty clip box is replaced by the whole client area, shifted into content coordinates.
    if (visible.IsRectEmpty())
        visible = CRect(m_scrollX, m_scrollY, m_scrollX + m_clientSize.cx, m_scrollY + m_clientSize.cy);
    dc.FillSolidRect(&visible, RGB(255, 255, 255));
    if (m_paintRows) {
        CFont* oldFont = m_fontMeasured ? dc.SelectObject(&m_font) : nullptr;
        dc.SetBkMode(TRANSPARENT);
        // The names are collected anew while drawing. Mouse and scroll code read this list, so it
        // reflects the last paint and can lag behind the document's rows.
        m_listedNames.clear();
        int y = 2;
        int longest = 0;
        const OCArray<dataTable>& rows = m_document->DataState.fields.rows.Rows();
        for (int i = 0; i < rows.GetSize(); ++i) {
            if (!DataPaneListsRow(rows[i]))
                continue;
            const CString name = ListedName(rows[i]);
            const size_t n = m_listedNames.size();
            m_listedNames.push_back(name);
            const CString label = DataPaneLabel(name);
            // There may be fewer values than listed rows; such a line shows its label alone.
            const CString value = n < m_values.size() ? m_values[n] : CString();
            const int shown = DataPaneDisplayLength(value, m_showHex);
            // The 2 stands for the colon and space of the label: "City" with the value "Rome"
            // counts 4 + 2 + 4 = 10 characters.
            longest = std::max(longest, static_cast<int>(name.size()) + 2 + shown);
            dc.SetTextColor(m_frame->m_DataFieldNameColor);
            dc.TextOut(3, y, label);
            const int x1 = dc.GetTextExtent(label).cx + 3;
            dc.SetTextColor(m_frame->m_DataColor);
            if (m_showHex && !value.empty()) {
                // Cut to the length counted above, since a character beyond FF writes more than
                // two digits.
                const CString hex = DataPaneHexText(value).substr(0, static_cast<size_t>(shown));
                dc.TextOut(x1, y, hex);
                dc.SetTextColor(kDataPaneHexColour);
                dc.TextOut(x1 + dc.GetTextExtent(hex).cx + 4, y, value);
            } else if (!value.empty()) {
                dc.TextOut(x1, y, value);
            }
            y += m_cellHeight;
        }
        m_lineCount = static_cast<int>(m_listedNames.size());
        m_longestLine = longest;
        if (oldFont)
            dc.SelectObject(oldFont);

        // The content starts at x 3 and y 2. LineAt, SnapToGrid and SelectLineAt use the same
        // offsets, so a change here has to be made there too.
        const int right = 3 + m_longestLine * m_cellWidth;
        const int bottom = 2 + m_lineCount * m_cellHeight;
        CPen grid(PS_SOLID, 1, kDataPaneGridColour);
        CPen* oldPen = dc.SelectObject(&grid);
        // Runs to m_lineCount inclusive, because n lines need n + 1 rules to close the grid at the
        // bottom.
        for (int k = 0; k <= m_lineCount; ++k) {
            const int ly = 2 + k * m_cellHeight;
            if (ly < visible.top || ly > visible.bottom)
                continue;
            dc.MoveTo(3, ly);
            dc.LineTo(right, ly);
        }
        // Column rules fall between the characters only if each character is one cell wide, so
        // they are drawn for a fixed-pitch font only.
        if (m_frame->m_DataFontName2Fixed) {
            for (int k = 0; k <= m_longestLine; ++k) {
                const int lx = 3 + k * m_cellWidth;
                if (lx < visible.left || lx > visible.right)
                    continue;
                dc.MoveTo(lx, 2);
                dc.LineTo(lx, bottom);
            }
        }
        CPen border(PS_SOLID, 1, kDataPaneBorderColour);
        dc.SelectObject(&border);
        dc.MoveTo(right, 2);
        dc.LineTo(right, bottom);
        dc.MoveTo(3, bottom);
        dc.LineTo(right, bottom);
        // Both local pens are destroyed at the end of this block, so the former pen must be
        // selected again first.
        dc.SelectObject(oldPen);

        // A selection that reaches below the last line drawn gets no highlight. The right edge is
        // renewed because the longest line may have changed since the selection was made.
        if (!m_selection.IsRectEmpty() && m_selection.bottom <= bottom) {
            m_selection.right = right;
            CBrush highlight(GetSysColor(COLOR_HIGHLIGHT));
            CBrush* oldBrush = dc.SelectObject(&highlight);
            dc.PatBlt(m_selection.left, m_selection.top, m_selection.Width(), m_selection.Height(),
                      kDataPaneSelectionRop);
            dc.SelectObject(oldBrush);
        }
    }
    // Comes after the drawing, as the ranges are calculated from the names just collected.
    UpdateScrollBars(m_clientSize);
}

// --- Scrolling

void CDelimitedDataWnd::UpdateScrollBars(CSize client)
{
    // Remembered for the fallback area in OnPaint and for the edge scrolling in OnMouseMove.
    m_clientSize = client;
    int widest = 0;
    for (size_t n = 0; n < m_listedNames.size(); ++n) {
        const CString value = n < m_values.size() ? m_values[n] : CString();
        widest = std::max(widest, static_cast<int>(m_listedNames[n].size()) + 2 +
                                      DataPaneDisplayLength(value, m_showHex));
    }
    // With 20 characters of 8 pixels the content is 20 * 8 + 30 = 190 pixels wide.
    m_contentWidth = widest * m_cellWidth + kDataPaneMargin;
    const int contentHeight = static_cast<int>(m_listedNames.size()) * m_cellHeight + kDataPaneMargin;
    // Settles one axis. Content of 190 in a client of 150 gets a bar, a page of 150 and a position
    // held within 0 to 40. Content that fits, even exactly, gets no bar and goes back to position
    // 0; its page of 0 is what OnMouseMove tests to see that the axis does not scroll.
    const auto fit = [](int content, int clientSize, int& page, int& position, ScrollBar& bar) {
        if (clientSize < content) {
            page = clientSize;
            position = std::clamp(position, 0, content - clientSize);
            bar = {content, page, position, true};
        } else {
            page = 0;
            position = 0;
            bar = {0, 0, 0, false};
        }
    };
    fit(m_contentWidth, client.cx, m_pageX, m_scrollX, m_horizontalBar);
    fit(contentHeight, client.cy, m_pageY, m_scrollY, m_verticalBar);
}

// Changes the position in place and returns true only if it really moved, so the callers update
// their bar just then. Line and page steps downward stop at the limit; a thumb value is only kept
// from going below 0 here, and UpdateScrollBars clamps it to the range later.
bool CDelimitedDataWnd::Scroll(int& position, int page, int limit, int step, int code, int thumb)
{
    int target = position;
    switch (code) {
    case SB_LINEUP:
    case SB_TOP:  // moves one step only, as line up
        target = std::max(position - step, 0);
        break;
    // The bottom code also moves by a single step, as line down does.
    case SB_LINEDOWN:
    case SB_BOTTOM:
        target = std::min(position + step, limit);
        break;
    case SB_PAGEUP:
        target = std::max(position - page, 0);
        break;
    case SB_PAGEDOWN:
        target = std::min(position + page, limit);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = thumb;
        break;
    default:
        return false;
    }
    target = std::max(target, 0);
    if (target == position)
        return false;
    position = target;
    InvalidateRect(nullptr);
    return true;
}

void CDelimitedDataWnd::ScrollVertically(int code, int thumb)
{
    // The limit is the range less one page, such as 190 - 150 = 40. Without a bar both are 0, so
    // line and page steps cannot move the content.
    if (Scroll(m_scrollY, m_pageY, std::max(m_verticalBar.range - m_pageY, 0), m_cellHeight, code, thumb))
        m_verticalBar.position = m_scrollY;
}

void CDelimitedDataWnd::ScrollHorizontally(int code, int thumb)
{
    if (Scroll(m_scrollX, m_pageX, std::max(m_horizontalBar.range - m_pageX, 0), m_cellWidth, code, thumb))
        m_horizontalBar.position = m_scrollX;
}

// --- Mouse

int CDelimitedDataWnd::LineAt(int y) const
{
    return m_cellHeight > 0 ? (y - 2) / m_cellHeight : -1;
}

// Compares the squared distance to every grid corner and keeps the smallest; on a tie the first
// one found stays. With no lines and no length the only corner is (3, 2).
CPoint CDelimitedDataWnd::SnapToGrid(CPoint point) const
{
    CPoint best(3, 2);
    long long bestDistance = std::numeric_limits<long long>::max();
    for (int i = 0; i <= m_longestLine; ++i) {
        for (int j = 0; j <= m_lineCount; ++j) {
            // Held as long long so that the squares below do not overflow for distant points.
            const long long dx = 3 + i * m_cellWidth - point.x;
            const long long dy = 2 + j * m_cellHeight - point.y;
            const long long distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = CPoint(3 + i * m_cellWidth, 2 + j * m_cellHeight);
            }
        }
    }
    return best;
}

// Takes content coordinates and shifts them to client ones. The 5 extra pixels cover the rules
// along the edges and give a selection collapsed to a corner some area to repaint.
void CDelimitedDataWnd::InvalidateContent(const CRect& area)
{
    CRect client = area;
    client.OffsetRect(-m_scrollX, -m_scrollY);
    client.InflateRect(5, 5);
    InvalidateRect(&client);
}

// The name goes to the frame, where PlaceDataBox and InsertFieldOntoForm read it later. It is cut
// to 131 characters.
void CDelimitedDataWnd::MakeCurrentField(const CString& name)
{
    if (m_frame)
        m_frame->m_CurrentFieldName = name.substr(0, 131);
}

// Makes the selected line's field current and, during in-place editing, types a reference to it
// into the editor.
void CDelimitedDataWnd::ActOnSelectedLine()
{
    const int n = LineAt(m_selection.top);
    const dataTable* row = ListedRow(n);
    // Both checks are needed: the row comes from the document as it is now, the name from the list
    // of the last paint.
    if (!row || n >= static_cast<int>(m_listedNames.size()))
        return;
    const CString name = m_listedNames[static_cast<size_t>(n)];
    MakeCurrentField(name);
    if (m_view && m_view->editingInPlace) {
        // Without a reference, because the row was refused or the choice of a part cancelled, the
        // editor's text stays as it is.
        if (const auto reference = EditorReference(*row, name))
            m_view->inPlaceText.inPlaceEditor.Control().InsertText(*reference);
    }
}

void CDelimitedDataWnd::SelectLineAt(CPoint content)
{
    const CRect old = m_selection;
    const int k = LineAt(content.y);
    m_selection = CRect(3, 2 + k * m_cellHeight, 3 + m_longestLine * m_cellWidth, 2 + (k + 1) * m_cellHeight);
    // Off the lines the selection collapses to the nearest grid corner. That rectangle is empty,
    // so it is not highlighted and cannot be dragged.
    if (k < 0 || k >= m_lineCount) {
        const CPoint corner = SnapToGrid(content);
        m_selection = CRect(corner, corner);
    }
    // The former area must be repainted as well, or its highlight would remain.
    InvalidateContent(old);
    InvalidateContent(m_selection);
}

void CDelimitedDataWnd::OnLButtonDown(CPoint client)
{
    if (!m_document || !m_view || IsFeedbackSuppressed(m_document))
        return;
    // A press at exactly the same pixel as the one before acts on the selected line; no time
    // between the two is compared. A press that differs by even one pixel is handled as a new one.
    if (m_lastPress && *m_lastPress == client && client.x > 0 && client.y > 0 && m_cellHeight > 0 &&
        ListedRow(LineAt(m_selection.top))) {
        ActOnSelectedLine();
        return;
    }
    m_lastPress = client;
    if (m_view->selectedObject) {
        const std::unique_ptr<CDC> dc = m_view->OpenClientDC();
        m_view->mouseTracking.DeselectObject(*dc, m_view->selectedObject);
    }
    const CPoint content = ToContent(client);
    m_captured = true;
    // A press inside the existing selection starts a drag instead of selecting again, so a line
    // has to be selected before it can be dragged.
    if (!m_selection.IsRectEmpty() && m_selection.PtInRect(content)) {
        m_dragging = true;
        m_cursorId = kDragCursor;
        return;
    }
    SelectLineAt(content);
}

void CDelimitedDataWnd::OnMouseMove(CPoint client, bool leftHeld)
{
    // With the button held but no drag, a pointer beyond an edge scrolls by one step for each
    // mouse move, on axes that have a bar.
    if (leftHeld && !m_dragging) {
        if (m_pageX > 0 && client.x < 0)
            ScrollHorizontally(SB_LINEUP);
        else if (m_pageX > 0 && client.x >= m_clientSize.cx)
            ScrollHorizontally(SB_LINEDOWN);
        if (m_pageY > 0 && client.y < 0)
            ScrollVertically(SB_LINEUP);
        else if (m_pageY > 0 && client.y >= m_clientSize.cy)
            ScrollVertically(SB_LINEDOWN);
        return;
    }
    // During a drag with the button held neither branch runs, so the drag cursor set at the press
    // stays.
    if (!leftHeld) {
        // The test of the bottom edge matches the one in OnPaint, so the cursor changes only over
        // a selection that is also highlighted.
        const bool over = !m_selection.IsRectEmpty() && m_selection.PtInRect(ToContent(client)) &&
                          m_selection.bottom <= 2 + m_lineCount * m_cellHeight;
        m_cursorId = over ? kOverSelectionCursor : 0;
    }
}

// Ends a press or a drag. The viewClient argument is the drop point in the form view's client
// coordinates; if it is empty, the drag ends without placing anything.
void CDelimitedDataWnd::OnLButtonUp(CPoint client, std::optional<CPoint> viewClient)
{
    if (!m_document || !m_view || IsFeedbackSuppressed(m_document))
        return;
    m_captured = false;
    m_selection.NormalizeRect();
    if (!m_dragging) {
        // The line under the release decides, which can differ from the one selected at the press.
        const int k = LineAt(ToContent(client).y);
        const CString name =
            k >= 0 && k < static_cast<int>(m_listedNames.size()) ? m_listedNames[static_cast<size_t>(k)] : CString();
        if (!name.empty()) {
            MakeCurrentField(name);
            if (CMainFrame* frame = GetMainFrame())
                frame->ClassifyFieldName(name, 0);
        }
        return;
    }
    // Cleared before the drop, which may open a message or dialog, so that no drag is still
    // pending meanwhile.
    m_dragging = false;
    m_cursorId = 0;
    if (!viewClient) {
        m_view->cursors.UpdateCursor();
        return;
    }
    DropSelection(*viewClient);
}

// --- Dropping a line

std::optional<CString> CDelimitedDataWnd::EditorReference(const dataTable& row, const CString& name)
{
    // When fields are placed by column, rows that are neither data field nor variable are refused
    // with a message, and so are search areas. The empty result tells the callers to insert
    // nothing.
    const bool fieldsByColumn = PlacesFieldsByColumn(m_document->DataState) != 0;
    if (fieldsByColumn && ((!row.isDataField && !row.isVariable) || row.isSearchArea)) {
        MessageBox(platform::LoadString(kDataPaneFieldNotForEditor), CString(), MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    // Index 0 stays in the reference unless the user picks a part of the value below.
    CString reference = PlacedFieldReference(name, 0);
    if ((row.flags & kRowNoDelimitedExtraction) && m_frame && !m_values.empty()) {
        CStringArray values;
        {
            // The record lives only in this inner block and is gone before the modal dialog opens.
            DocumentRecord record(*m_document, *m_frame);
            record.Fields().EvaluateFieldDefinition(values, row, 0, fieldsByColumn, false);
        }
        if (!values.empty()) {
            // Only the first evaluated value is split into the parts offered for choice.
            CString first = values[0];
            if (fieldsByColumn)
                first = CString(platform::Trim(first));
            const CString separator = WideFromNarrowForDocument(
                *m_document, RowText(row.extractSeparator, sizeof row.extractSeparator), kDataPaneSeparatorChars);
            CDataDelimitedIndex dialog(this);
            dialog.m_fieldName = name;
            dialog.m_parts = SplitDelimitedParts(first, separator);
            if (dialog.DoModal() != IDOK)
                return std::nullopt;
            reference = PlacedFieldReference(name, dialog.m_index);
        }
    }
    return reference;
}

// A dropped line goes one of three ways: a placeholder name is refused, an open in-place editor
// receives a reference as text, and otherwise the field is placed on the form at the drop point.
void CDelimitedDataWnd::DropSelection(CPoint viewClient)
{
    const int n = LineAt(m_selection.top);
    const dataTable* row = ListedRow(n);
    if (row && n < static_cast<int>(m_listedNames.size())) {
        const CString name = m_listedNames[static_cast<size_t>(n)];
        MakeCurrentField(name);
        if (DataPaneIsPlaceholder(name)) {
            // Empties the name set just above, so that a later placement does not pick up the
            // placeholder.
            MakeCurrentField({});
            return;
        }
        if (m_view->editingInPlace) {
            if (const auto reference = EditorReference(*row, name))
                m_view->inPlaceText.inPlaceEditor.Control().InsertText(*reference);
            return;
        }
    }
    // Also reached when the selection has no matching row; the current field name then decides
    // whether anything is placed.
    PlaceDataBox(viewClient);
}

// Places the current field as a picture if it resolves to an image, otherwise as a new data box.
// The document and view are used unchecked; OnLButtonUp has tested both before the drop gets here.
void CDelimitedDataWnd::PlaceDataBox(CPoint viewClient)
{
    CDravikDoc& doc = *m_document;
    const std::unique_ptr<CDC> dc = m_view->OpenClientDC();
    POINT dots = m_view->mouseTracking.ClientToPageDots(*dc, doc, viewClient);
    const SIZE page = GetDesignPageSize(doc);
    // Negative positions move to 0, and those past the far edges land 200 or 50 dots inside: on a
    // page 5000 wide, x 5300 becomes 4800.
    dots.x = std::max(dots.x, 0);
    dots.y = std::max(dots.y, 0);
    if (dots.x > page.cx)
        dots.x = page.cx - 200;
    if (dots.y > page.cy)
        dots.y = page.cy - 50;

    const int n = LineAt(m_selection.top);
    if (m_frame && !ListedRow(n) && m_frame->m_CurrentFieldName.empty())
        return;
    if (DataPaneIsPlaceholder(m_frame ? m_frame->m_CurrentFieldName : CString()))
        return;
    // Taken after the refusals and before the first change, so a refused drop leaves no undo step
    // behind.
    m_view->undo.SaveUndoSnapshot(doc, true, true, false);
    // A field naming text files of the Data folder is placed like any other.
    if (m_frame) {
        DocumentRecord record(doc, *m_frame);
        // A returned image completes the placement, and the data box path below is skipped.
        if (CFormImage* image = ResolveDataDrivenImageFile(doc, record.Fields(), m_frame->m_CurrentFieldName,
                                                           Length::FromDots(dots.x).MilliDots(),
                                                           Length::FromDots(dots.y).MilliDots(), m_values)) {
            m_view->selectedKind = KindImage;
            // A file missing from the Images folder shows the placeholder picture.
            if (!image->imageHolder && !m_frame->OutputRunActive)
                image->DrawPlaceholder(*dc, doc);
            m_view->selection.SelectObjectWithFeedback(*dc, doc, image);
            m_view->InvalidateObjectRect(*dc, &image->displayRect);
            return;
        }
    }
    const uint16_t font = static_cast<uint16_t>(std::max(m_view->fonts.GetNewTextFontIndex(*dc, doc), 1));
    CFormDataBox* box = doc.AddNewDataBox(0);
    if (!box)
        return;
    doc.SetModifiedFlag(true);
    // The position is stored in milli-dots, while the rectangles below hold whole dots and start
    // with no size at the drop point.
    box->x.value = Length::FromDots(dots.x).MilliDots();
    box->y.value = Length::FromDots(dots.y).MilliDots();
    box->displayRect = {dots.x, dots.y, dots.x, dots.y};
    box->placedRect = box->displayRect;
    // The new-text font carries the design rotation's orientation; the box
    // itself keeps no turn.
    {
        // The new box stands in as the tracked object for this one call; the former one is put
        // back right after it.
        CObject* const tracked = m_view->trackedObject;
        m_view->trackedObject = box;
        m_view->rubberBands.TrackTextRubberBand(*dc, doc, {box->x.value, box->y.value}, page, true, RubberBandGrip::NewCorner, false);
        m_view->trackedObject = tracked;
    }
    // The field has to be set before the record is merged, as the merge fills the box from it.
    // Without a row the box gets no field here.
    if (m_frame && ListedRow(n)) {
        SetDataBoxToCurrentField(*m_frame, doc.WindowMerged(), *box, font, 0, false);
        DocumentRecord record(doc, *m_frame);
        MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, false);
    }
    // The bounds are normalised after the merge and before the selection feedback uses the box.
    box->NormalizeBounds(doc, false);
    m_view->selectedKind = KindDataBox;
    m_view->selection.SelectObjectWithFeedback(*dc, doc, box);
    ShowObjectGrid(*m_view, doc, KindDataBox, box);
    CompactDocumentFonts(m_view, doc, KindDataBox);
}

// --- Context menu

CMenu CDelimitedDataWnd::ContextMenu() const
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, kDefineVariable, u"Define variable...");
    menu.AppendMenu(MF_STRING, kEditVariables, u"Edit variables...");
    menu.AppendMenu(MF_STRING, kSetVariableConditionally, u"Set variable conditionally...");
    menu.AppendMenu(MF_STRING, kInsertField, u"Insert field onto form...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kShowHex, u"Show data in hexadecimal");
    menu.DeleteMenu(kSetVariableConditionally, MF_BYCOMMAND);
    const bool jobWithoutData = m_frame && m_frame->JobOpen && m_document &&
                                m_document->DataState.dataFileName.empty() && !m_document->DataState.noDataMode;
    // Both variable commands are greyed for an open job whose document has no data file while
    // no-data mode is off, and whenever feedback is suppressed.
    if (jobWithoutData || IsFeedbackSuppressed(m_document)) {
        menu.EnableMenuItem(kDefineVariable, MF_BYCOMMAND | MF_GRAYED);
        menu.EnableMenuItem(kEditVariables, MF_BYCOMMAND | MF_GRAYED);
    }
    menu.CheckMenuItem(kShowHex, MF_BYCOMMAND | (m_showHex ? MF_CHECKED : MF_UNCHECKED));
    return menu;
}

void CDelimitedDataWnd::OnContextMenu(CPoint screen)
{
    const CMenu menu = ContextMenu();
    // TPM_RETURNCMD makes the call return the chosen command instead of sending WM_COMMAND; a
    // dismissed menu gives 0 and falls to the default case.
    switch (menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this)) {
    case kDefineVariable:
        OnDefineVariable();
        break;
    case kEditVariables:
        OnEditVariables();
        break;
    case kInsertField:
        OnInsertField();
        break;
    case kShowHex:
        OnShowHex();
        break;
    default:
        break;
    }
}

void CDelimitedDataWnd::OnDefineVariable()
{
    if (!m_document || !m_frame)
        return;
    // Defining the variable also brings the job's other forms in step.
    DefineNewVariable(*m_document, *m_frame, this, m_view != nullptr);
}

void CDelimitedDataWnd::OnEditVariables()
{
    if (!m_document || !m_frame)
        return;
    // A false result ends here, so neither the record nor the modified flag is touched.
    if (!EditFormVariables(*m_document, *m_frame, this, m_view != nullptr))
        return;
    if (CMainFrame* frame = GetMainFrame())
        frame->BuildChangingFieldsDropDown(*m_document);
    // Loaded again so that values depending on the edited variables are worked out anew.
    m_document->LoadCurrentDataRecord(true, true);
    m_document->SetModifiedFlag(true);
}

void CDelimitedDataWnd::OnInsertField()
{
    // InsertFieldOntoForm uses all three pointers without a check of its own.
    if (m_view && m_document && m_frame)
        InsertFieldOntoForm();
}

// "Choose Field/Variable", then the chosen field typed into the open
// editor, or a data box placed with it.
void CDelimitedDataWnd::InsertFieldOntoForm()
{
    CFieldList dialog(this);
    dialog.document = m_document;
    dialog.mainFrame = GetMainFrame();
    dialog.chosenName = m_frame->m_CurrentFieldName;
    dialog.showSystemVariables = m_frame->m_ShowAllFields ? 1 : 0;
    const int result = dialog.DoModal();
    // Stored before the result is looked at, so the choice survives even a cancelled dialog.
    m_frame->m_ShowAllFields = dialog.showSystemVariables != 0;
    if (result != IDOK || dialog.chosenName.empty()) {
        // Without a chosen field a data box tool would have nothing to place, so the select tool
        // returns.
        if (IsDataBoxKind(m_view->toolMode))
            m_view->tools.ReturnToSelectTool();
        return;
    }
    const OCArray<dataTable>& rows = m_document->DataState.fields.rows.Rows();
    const dataTable* row = nullptr;
    for (const dataTable& candidate : rows) {
        // Searches all rows, not just those listed in the pane, because the dialog can offer
        // system variables too. The first row with the name wins.
        if (WideFromNarrowForDocument(*m_document, RowName(candidate)) == dialog.chosenName) {
            row = &candidate;
            break;
        }
    }
    if (!row)
        return;
    MakeCurrentField(dialog.chosenName);
    if (m_view->editingInPlace) {
        if (const auto reference = EditorReference(*row, dialog.chosenName))
            m_view->inPlaceText.inPlaceEditor.Control().InsertText(*reference);
        return;
    }
    // No box is created here: the placement is only begun, and the view gets the focus to carry it
    // on.
    m_view->tools.BeginDataBoxPlacement();
    m_view->SetFocus();
}

void CDelimitedDataWnd::OnShowHex()
{
    m_showHex = !m_showHex;
    // The repaint also renews line lengths and scroll ranges, as hex takes more characters: a
    // value of 4 grows to 10.
    InvalidateRect(nullptr);
    // Saved at once; without a settings store the choice lasts only as long as this pane.
    if (m_frame && m_frame->m_SettingsStore)
        m_frame->m_SettingsStore->WriteProfileInt(g_SettingsSection, kDataPaneHexSetting, m_showHex ? 1 : 0);
}
