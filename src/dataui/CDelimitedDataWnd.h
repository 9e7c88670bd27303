#pragma once

// The docked "Delimited Data" pane: the current record of the active form,
// one line per listed field (its name, then its value or the value's hex
// codes), with a selection that is clicked, double-pressed into the text
// editor or dragged onto the design view as a data box, and a context menu
// for variables and the hex display. Positions are content pixels (client
// position plus scroll) unless a name says client.

#include <optional>

#include "model/dataTable.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/CWnd.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CMenu;
class Workspace;

// Whether a field row gets a line in the pane: no system variable, and a
// data-file field that is no piece of a delimited line, or no variable.
bool DataPaneListsRow(const dataTable& row);
// "name: ", or "name " when the name already ends in ':'.
CString DataPaneLabel(const CString& name);
// The codes of a value, two hex digits a character, a blank after every
// second one ("4142 43").
CString DataPaneHexText(const CString& value);
// Characters a value takes on its line.
int DataPaneDisplayLength(const CString& value, bool hex);
// The current record's values of the listed fields, in line order.
CStringArray DataPaneRecordValues(CDravikDoc& document, Workspace& frame);

class CDelimitedDataWnd : public CWnd {
public:
    // Pop-up menu 144 and its commands.
    static constexpr UINT kMenuId = 144;
    static constexpr UINT kDefineVariable = 182;
    static constexpr UINT kEditVariables = 179;
    static constexpr UINT kSetVariableConditionally = 185;
    static constexpr UINT kInsertField = 195;
    static constexpr UINT kShowHex = 187;
    static constexpr UINT kDragCursor = 630;
    static constexpr UINT kOverSelectionCursor = 361;

    CDelimitedDataWnd();

    // The form shown; a form in no-data mode is attached but stays hidden.
    void Attach(CDravikDoc& document, CDravikView* view, Workspace& frame);
    // Also empties what it showed.
    void Detach();
    // The current record's values in field order; the font is measured on
    // `dc` first when it has not been.
    void SetValues(const CStringArray& values, CDC& dc);
    void MeasureFont(CDC& dc);
    void OnPaint(CDC& dc);
    void UpdateScrollBars(CSize client);
    void ScrollVertically(int code, int thumb = 0);
    void ScrollHorizontally(int code, int thumb = 0);

    // Mouse input (client positions). `viewClient` is the release point in
    // the design view's client area, or none when it fell outside the view.
    void OnLButtonDown(CPoint client);
    void OnMouseMove(CPoint client, bool leftHeld);
    void OnLButtonUp(CPoint client, std::optional<CPoint> viewClient);

    // Menu 144 as the pane shows it now; the chosen command is carried out.
    CMenu ContextMenu() const;
    void OnContextMenu(CPoint screen);
    void OnDefineVariable();
    void OnEditVariables();
    void OnInsertField();
    void InsertFieldOntoForm();
    void OnShowHex();

    // The field row line n shows, or null.
    const dataTable* ListedRow(int line) const;
    // The grid crossing nearest a content point.
    CPoint SnapToGrid(CPoint point) const;

    CDravikDoc* m_document = nullptr;
    CDravikView* m_view = nullptr;
    Workspace* m_frame = nullptr;
    CStringArray m_values;
    CStringArray m_listedNames;
    CFont m_font;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    bool m_fontMeasured = false;
    int m_longestLine = 0;
    int m_lineCount = 0;
    int m_contentWidth = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_pageX = 0;
    int m_pageY = 0;
    CRect m_selection;
    bool m_showHex = false;
    bool m_paintRows = true;
    bool m_dragging = false;
    std::optional<CPoint> m_lastPress;
    CSize m_clientSize;
    UINT m_cursorId = 0;  // the cursor shown, 0 the arrow
    bool m_captured = false;
    bool m_hexSettingRead = false;

    // What the scroll bars show.
    struct ScrollBar {
        int range = 0;
        int page = 0;
        int position = 0;
        bool enabled = false;
    };
    ScrollBar m_horizontalBar;
    ScrollBar m_verticalBar;

private:
    CPoint ToContent(CPoint client) const { return {client.x + m_scrollX, client.y + m_scrollY}; }
    int LineAt(int y) const;
    CString ListedName(const dataTable& row) const;
    void SelectLineAt(CPoint content);
    void ActOnSelectedLine();
    void DropSelection(CPoint viewClient);
    // The field's reference for the open editor, its element chosen for a
    // field of pieces; none when it may not go there or the choice was
    // cancelled.
    std::optional<CString> EditorReference(const dataTable& row, const CString& name);
    void PlaceDataBox(CPoint viewClient);
    void MakeCurrentField(const CString& name);
    void InvalidateContent(const CRect& area);
    bool Scroll(int& position, int page, int limit, int step, int code, int thumb);
};
