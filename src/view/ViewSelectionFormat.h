#pragma once

// Formatting of the selection: colours, colour commands, view toggles,
// geometry edits from the ribbon's boxes, border style and thickness.

#include <cstdint>

#include "platform/ui/WinTypes.h"

class CCmdUI;
class CDravikDoc;
class CDravikView;
class CObject;

template <class T>
class MessageMapOf;

class ViewSelectionFormat {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewSelectionFormat(CDravikView& view) : view_(view) {}
    ViewSelectionFormat(const ViewSelectionFormat&) = delete;
    ViewSelectionFormat& operator=(const ViewSelectionFormat&) = delete;

    // The CMYK argument of "no CMYK value".
    static constexpr uint32_t kNoCmykValue = 0x80000000u;
    // Whether an object of `kind` takes part when these targets are given;
    // with none every kind does.
    static bool ColourTargetAccepts(int kind, bool textOnly, bool border, bool fill);
    // Stores the colour (RGB, or CMYK with `cmykFlag`, at `tint`) in the
    // colour table and points the selection's slots at it; true when
    // something changed (the table is compacted and the form marked then).
    bool ApplyColourToSelection(CDravikDoc& doc, uint32_t rgb, uint32_t cmyk, bool textOnly, bool border,
                                bool cmykFlag, int tint, bool fill);
    // One object; true when one of its colour slots changed.
    bool ApplyColourToObject(CDravikDoc& doc, int kind, CObject* object, bool cmykFlag, int tint, uint32_t rgb,
                             uint32_t cmyk, bool border, bool fill);
    // The ribbon's text colour to the selection's texts and outlines.
    void OnTextColour();
    // The selection's colour (0 text, 1 border, 2 fill) the colour
    // dialogs start from; `cmyk` tells which form the value has.
    uint32_t GetSelectionColorForDialog(CDravikDoc& doc, int which, bool& cmyk, int* tint);

    // Colour commands (ViewSelectionFormatColourCommands.cpp): the Item Color and Fill Color
    // buttons and the 5th and 6th colour percentage menus.
    enum class ColourFamily { Border, Fill, Text };
    void OnItemColour();
    void OnFillColour();
    void ApplyBorderColor(uint32_t colour);
    void ApplyFillColor(uint32_t colour);
    // The family's ribbon colour again with its current 5th percentage.
    void ApplyFamilyColour(ColourFamily family);
    void ApplyBorderColorPercent() { ApplyFamilyColour(ColourFamily::Border); }
    void ApplyFillColorPercent() { ApplyFamilyColour(ColourFamily::Fill); }
    void ApplyTextColorPercent() { ApplyFamilyColour(ColourFamily::Text); }
    // The current 5th and 6th percentages of a family, then its head.
    void SetFamilyPercents(ColourFamily family, int fifth, int sixth);
    void SetBorderColorPercents(int fifth, int sixth) { SetFamilyPercents(ColourFamily::Border, fifth, sixth); }
    void SetFillColorPercents(int fifth, int sixth) { SetFamilyPercents(ColourFamily::Fill, fifth, sixth); }
    void SetTextColorPercents(int fifth, int sixth) { SetFamilyPercents(ColourFamily::Text, fifth, sixth); }
    // The 5th percentage the family's check marks show.
    int GetFamilyColorPercent(ColourFamily family);
    int GetBorderColorPercent() { return GetFamilyColorPercent(ColourFamily::Border); }
    int GetFillColorPercent() { return GetFamilyColorPercent(ColourFamily::Fill); }
    int GetTextColorPercent() { return GetFamilyColorPercent(ColourFamily::Text); }
    // The colour dialog for the family; `sixth` for the 6th colour entries.
    void ChooseFamilyColour(ColourFamily family, bool sixth);
    void OnColourFamilyHead(UINT id);
    void OnColourPercentEntry(UINT id);
    void OnColourOtherEntry(UINT id);
    void OnUpdateItemColour(CCmdUI& cmdUI);
    void OnUpdateFillColour(CCmdUI& cmdUI);
    void OnUpdateTextColourFamily(CCmdUI& cmdUI);
    void OnUpdateColourPercentMenu(CCmdUI& cmdUI);
    void OnUpdateColourPercentEntry(CCmdUI& cmdUI);
    void OnUpdateBorderStyleMenu(CCmdUI& cmdUI);
    void OnUpdateBorderThicknessMenu(CCmdUI& cmdUI);
    // A box, circle, closed path or data box that is no barcode: whether
    // the selection holds one, and whether its fill is on.
    bool GetSelectionFillState(bool& filled);
    int fillFifthPercent = 0;
    int borderFifthPercent = 0;
    int textFifthPercent = 0;
    int fillSixthPercent = 0;
    int borderSixthPercent = 0;
    int textSixthPercent = 0;
    // The colour each button applied last; -1 none.
    int64_t lastBorderColour = -1;
    int64_t lastFillColour = -1;

    // View toggles (ViewSelectionFormatToggles.cpp).
    void OnShowRulers();
    void OnShowGrid();
    void OnShowInvisibleLines();
    void OnUpdateShowRulers(CCmdUI& cmdUI);
    void OnUpdateShowGrid(CCmdUI& cmdUI);
    void OnUpdateShowInvisibleLines(CCmdUI& cmdUI);
    void OnKeepAspect();
    void OnUpdateKeepAspect(CCmdUI& cmdUI);
    // After activation, paste and undo: the palettes of the images again.
    LRESULT OnRealizeImagePalettes(WPARAM changer, LPARAM);

    // Geometry edits from the ribbon's position and size boxes
    // (ViewSelectionFormatGeometry.cpp).
    void OnEditPositionX();
    void OnEditPositionY();
    void OnEditWidth();
    void OnEditHeight();
    void OnEditColumnWidth();
    void OnUpdateEditPosition(CCmdUI& cmdUI);
    void OnUpdateEditWidth(CCmdUI& cmdUI);
    void OnUpdateEditHeight(CCmdUI& cmdUI);
    void OnUpdateEditColumnWidth(CCmdUI& cmdUI);
    bool IsFittedFrameImage() const;
    // One ribbon box's value (internal units) to the selection; `vertical`
    // for y and height.
    void EditSelectionPosition(bool vertical);
    void EditSelectionSize(bool vertical);
    // A refused value leaves the boxes showing the selection as it stands.
    void ShowSelectionGeometryAgain(CDravikDoc& doc);

    // Border style and thickness (ViewSelectionFormatBorderStyle.cpp). Style codes: 0 solid,
    // 1 broken, 2 dotted, 3 invisible.
    void SetBorderStyle(int style);
    int GetSelectedBorderStyle() const;
    void SetBorderThickness(int thickness);
    void CountBorderThicknesses(int& hairline, int& normal, int& thick) const;
    void OnBorderStyleCommand(UINT id);
    void OnBorderThicknessCommand(UINT id);
    void OnUpdateBorderStyle(CCmdUI& cmdUI);
    void OnUpdateBorderThickness(CCmdUI& cmdUI);

private:
    CDravikView& view_;
};
