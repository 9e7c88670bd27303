#pragma once

// The ribbon and status-bar updates of the design view: the pointer's
// position, the selection's kind, position, size, colours and grid, and
// the font and format of a selected text or data box.

#include <cstdint>
#include <utility>

#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CDravikView;
class CFormDataBox;
class CFormText;
class CMainFrame;
class CObject;
struct ColorReference;
struct font_record;
struct text_data_record;

class ViewStatusUpdates {
public:
    explicit ViewStatusUpdates(CDravikView& view) : view_(view) {}
    ViewStatusUpdates(const ViewStatusUpdates&) = delete;
    ViewStatusUpdates& operator=(const ViewStatusUpdates&) = delete;

    void ShowPointerPosition(CDravikDoc& doc, CMainFrame* frame, POINT point);
    // "%d.%03u" of value / denominator with the user's decimal character;
    // empty for denominator 0.
    static CString FormatFraction(int32_t value, int32_t denominator, char16_t decimal = u'.');
    // While set the selection's boxes do not change (a group is moved).
    bool geometryDisplaySuppressed = false;
    bool widthShown = false;
    bool heightShown = false;
    // The texts of the pointer panes for a point (internal units).
    std::pair<CString, CString> PointerPositionTexts(CDravikDoc& doc, POINT point) const;
    void ShowPositionAndSize(CDravikDoc& doc, int32_t x, int32_t y, int32_t width, int32_t height,
                             int32_t columnWidth, int kind, bool widthEditable, bool heightEditable);
    void ClearSelectionStatus();
    // The item type box: the kind's name, "Rounded Box", "Cond. %s" for a
    // conditional selection, "Formula", or "%s of %u" for a group.
    CString ItemTypeText(const CDravikDoc& doc, int kind) const;
    // The ribbon's border and fill colour buttons; null leaves one alone.
    void ShowObjectColours(CDravikDoc& doc, const ColorReference* border, const ColorReference* fill);

    // Position, size and colours of the object of that kind (drawn, moved,
    // resized or selected); nothing while the display is suppressed.
    void ShowObjectGeometry(CDravikDoc& doc, int kind, CObject* object);
    // The object's grid (1 without one) shown on the ribbon and made the
    // document's current grid.
    void ShowObjectGrid(CDravikDoc& doc, int kind, CObject* object);
    // A new selection's geometry, and a text or data box's font, on the ribbon.
    void ShowSelectionOnRibbon(CDravikDoc& doc, CObject* object);
    // The selection's size and kind shown again after an edit measured it
    // anew (a text finished or given another font size).
    void ShowSelectionSizeAgain(CDravikDoc& doc);
    void ShowTextStatus(CDravikDoc& doc, CMainFrame& frame, const CFormText& text);
    void ShowDataBoxStatus(CDravikDoc& doc, CMainFrame& frame, const CFormDataBox& box);
    // The first run's colour that is set (0 without one) as text and border
    // colour; the fill colour when given.
    void ShowTextColours(CDravikDoc& doc, const OCArray<text_data_record>& runs, const ColorReference* fill);
    void ShowTextGeometry(CDravikDoc& doc, const CFormText& text, int kind, int32_t width, int32_t height);
    // Whether the selected text or data box's first run sets a mirrored font
    // (never in group mode).
    bool SelectedTextIsMirrored(const CDravikDoc& doc) const;
    // The reference run's font (the run after a bullet) on the ribbon, with
    // the run's underline, subscript and superscript; false when the run
    // sets no font (the ribbon's font is cleared then).
    bool ShowTextRunFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, bool showName,
                                 bool showSize);
    // The same with the first run from there that sets a font.
    bool ShowFirstRunFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, bool showName,
                                  bool showSize);
    void ShowFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const font_record& record, int number, bool showName,
                          bool showSize);
    // A text's or data box's format on the ribbon: the reference run's font
    // name when `sameFont`, its size when `sameSize`; with both clear the
    // font name and size boxes are emptied.
    void ShowTextFormat(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, int runCount, bool sameFont,
                        bool sameSize);
    void ShowDataBoxTextFormat(CDravikDoc& doc, CMainFrame& frame, const CFormDataBox& box, int runCount,
                               bool sameFont, bool sameSize);
    // The group members' common font and size on the ribbon.
    void ShowGroupTextFormat(CDravikDoc& doc, CMainFrame* frame);

private:
    CDravikView& view_;
};
