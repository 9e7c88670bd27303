#pragma once

// The text commands of the selection: case, paragraph settings, spelling,
// find and replace, line spacing, wrapping, the quick barcode, bullets,
// «Names», underline and its styles, lowered and raised text, paragraph
// alignment, bold, italic and the size steps.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CCmdUI;
class CDravikDoc;
class CDravikView;
class CFindReplaceDlg;
class CFormText;
template <class T>
class MessageMapOf;

class ViewTextFormatting {
public:
    explicit ViewTextFormatting(CDravikView& view) : view_(view) {}
    ViewTextFormatting(const ViewTextFormatting&) = delete;
    ViewTextFormatting& operator=(const ViewTextFormatting&) = delete;

    // The commands this part takes, added to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    // The selected text or data box in the case of the mode (TextCaseMode);
    // true when a letter changed.
    bool ApplyTextCaseToSelection(int mode);

    // Text formatting (ViewTextFormatting.cpp): the selection tests of the
    // text commands; `barcode` tells whether a text or data box is a barcode.
    bool SelectionCarriesText(bool* barcode) const;
    bool SelectionHasTextKind() const { return SelectionCarriesText(nullptr); }
    bool SelectionHasBorderKind() const;
    bool SelectionCanBeTied() const;
    bool SelectionCanRotate() const;
    bool SelectionIsBarcodeText() const;
    bool GroupHasTextKind() const;
    // Case mode (TextCaseMode) of the group's texts and data boxes, or of
    // the selected one; true when a letter changed.
    bool ChangeCaseOfSelection(int mode);
    // The "Text Paragraph Settings" of the selected text or data box (ViewTextFormattingParagraph.cpp).
    void OnParagraph();
    // Spell Checker, Find and Replace over the selection or the page
    // (ViewTextFormattingSpellFind.cpp). The view holds the checker while it runs and
    // keeps the modeless Find and Replace dialogs.
    void OnSpellCheck();
    void OnFind();
    void OnReplace();
    bool spellCheckRunning = false;
    std::shared_ptr<CFindReplaceDlg> findDialog;
    std::shared_ptr<CFindReplaceDlg> replaceDialog;
    void OnUpdateLineSpacingMenu(CCmdUI& cmdUI);
    // The selected text's line height (dots), its spacing (internal units)
    // and the unit it is shown in; 0, -1 and the form unit without one.
    void GetSelectionLineSpacing(int32_t& lineHeight, int32_t& spacing, uint32_t& unit);
    void SetSelectionLineSpacing(bool on, int32_t spacing);
    // Word wrapping of the selected text undone; its marked runs joined.
    void OnRemoveWrapping();
    // Every line end of the selected text becomes a soft one and the text wraps.
    void OnRemoveParagraphMarkers();
    // The quick barcode of the preferences: type 0 a font and size to the
    // selection, types 1-6 a 2-D barcode kind switched on or off.
    void ApplyQuickBarcode(CDravikDoc& doc);
    int quickBarcodeType = 0;
    int quickBarcodeFontSize = 0;
    CString quickBarcodeFont;

    // The bullet toggles: off when on, else in the current style (the
    // numbered list takes the last numbering style first).
    void OnBulletedList();
    void OnNumberedList();
    // A style of the bullet menus: remembered as the last of its kind, then
    // applied to the selection or every text of the group.
    void OnBulletStyle(UINT id);
    void OnBulletsNone();
    void OnUpdateBulletedList(CCmdUI& cmdUI);
    void OnUpdateNumberedList(CCmdUI& cmdUI);
    void OnUpdateBulletStyle(CCmdUI& cmdUI);
    void OnUpdateBulletsNone(CCmdUI& cmdUI);
    // 0-10 for bullets of a selected text, -1 without; with no text
    // selected the last numbering style.
    int GetSelectionBulletStyle() const;
    // Bullets in the current style before every paragraph of the selected
    // text or data box; nothing while editing in place.
    void InsertBullets(CDravikDoc& doc);
    // Existing bullets to the current style.
    void RestyleBullets(CDravikDoc& doc, bool undo);
    // True when a paragraph was examined.
    bool RemoveBulletsFromText(CDravikDoc& doc, bool undo);
    // Restyles or inserts in `style` on the group members or the selection.
    void ApplyBulletStyle(int style);
    // The style of a bullet menu command; -1 for another command.
    static int BulletStyleOfCommand(UINT id);
    // Measures and bounds a text or data box again and repaints it.
    void RemeasureTextObject(CDravikDoc& doc, CFormText& text, bool dataBox);

    // The line spacing commands; the spacing itself is read and set by
    // GetSelectionLineSpacing and SetSelectionLineSpacing above.
    void OnLineSpacingFactor(UINT id);
    void OnCustomLineSpacing();
    void OnUpdateLineSpacingFactor(CCmdUI& cmdUI);
    void OnUpdateCustomLineSpacing(CCmdUI& cmdUI);


    // «Names» of the selected text or data box to field references.
    void OnReplaceGuillemetNames();
    void OnUpdateReplaceGuillemetNames(CCmdUI& cmdUI);

    void OnUnderlineCommand();
    void OnUpdateUnderlineCommand(CCmdUI& cmdUI);
    void OnUnderlineStyleCommand(UINT id);
    void OnUpdateUnderlineStyleCommand(CCmdUI& cmdUI);
    void OnShiftCommand(UINT id);
    void OnUpdateShiftCommand(CCmdUI& cmdUI);
    void OnAlignmentCommand(UINT id);
    void OnUpdateAlignmentCommand(CCmdUI& cmdUI);
    // Bold and italic toggle the frame's state and apply it; the size
    // commands step a point; Underline Options runs the underline style
    // dialog.
    void OnBoldItalicCommand(UINT id);
    void OnUpdateBoldItalicCommand(CCmdUI& cmdUI);
    void OnFontSizeStepCommand(UINT id);
    void OnUpdateFontSizeStepCommand(CCmdUI& cmdUI);
    void OnUnderlineOptions();
    // Gives the selected text's underline the view's style, or underlines
    // in it when the underline state is off or nothing has a record.
    void ApplyViewUnderlineStyle();
    // The underline style new underlines take: double, line style (0 solid,
    // 1 broken, 2 dotted) and thickness.
    bool underlineDouble = false;
    int underlineLineStyle = 0;
    int underlineThickness = 4;
    // The underline colour chosen in Underline Options (RGB, 0 none) and
    // whether it was chosen as CMYK.
    uint32_t underlineColour = 0;
    bool underlineColourCmyk = false;
    // The alignment chosen while editing, stored with the text (9 none).
    int pendingAlignment = 9;

private:
    void ToggleBullets();
    void ForEachBulletTarget(CDravikDoc& doc, const std::function<void()>& action);
    void UpdateBulletToggle(CCmdUI& cmdUI, bool symbols);
    CDravikView& view_;
};
