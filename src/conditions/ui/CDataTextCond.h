#pragma once

// "Conditional Text": the formatted text of a rule-based text action, edited
// in a rich-text editor over a working data box, with a small formatting
// bar, bullets, a list of fields to insert, the conditional font dialog,
// import of a text file and «Names» turned into field references. On OK the
// editor's content goes back into the box's runs, and a single run that
// names a text file may make the box show that external file.

#include <array>
#include <cstdint>

#include "fonts/fontTable.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"
#include "app/CToolTipButton.h"
#include "richtext/CTer.h"

class CDravikDoc;
class CDravikView;
class CFormDataBox;
class CMainFrame;
class Workspace;

class CDataTextCond : public CDialog {
public:
    static constexpr UINT IDD = 731;
    static constexpr UINT kBoldButton = 2680;
    static constexpr UINT kUnderlineButton = 2681;
    static constexpr UINT kItalicButton = 2682;
    static constexpr UINT kSuperscriptButton = 2686;
    static constexpr UINT kSubscriptButton = 2687;
    static constexpr UINT kSizeBox = 2683;
    static constexpr UINT kFontBox = 2684;
    static constexpr UINT kColourButton = 2685;
    static constexpr UINT kCutButton = 57635;
    static constexpr UINT kCopyButton = 57634;
    static constexpr UINT kPasteButton = 57637;
    static constexpr UINT kFieldList = 2283;
    static constexpr UINT kBulletsList = 2284;
    static constexpr UINT kEditorPlace = 2281;
    static constexpr UINT kFontDialogButton = 2282;
    static constexpr UINT kImportTextButton = 2285;
    static constexpr UINT kReplaceNamesButton = 2655;
    static constexpr UINT kEditorId = CTer::kEditorId;
    static constexpr UINT_PTR kFontListTimer = 19;
    // Editor notifications of a moved selection.
    static constexpr UINT kSelectionMessage1 = 2729;
    static constexpr UINT kSelectionMessage2 = 2732;

    explicit CDataTextCond(CWnd* parent = nullptr);

    CDravikDoc* document = nullptr;
    CDravikView* view = nullptr;
    CFormDataBox* textObject = nullptr;
    Workspace* workspace = nullptr;  // the current record; the program's when not set
    CMainFrame* mainFrame = nullptr;
    CString currentFontName = u"Arial";
    int16_t currentSize = 1200;  // hundredths of a point
    uint32_t currentColor = 0;
    int boldOn = 0;
    int underlineOn = 0;
    int italicOn = 0;
    int superscriptOn = 0;
    int subscriptOn = 0;
    int bulletsOn = 0;
    int textImported = 0;
    OCArray<fontTable> fontRows;
    int currentFontIndex = -1;

    // The box's text comes from the text file a data field names.
    int externalTextFile = 0;
    int externalFieldNumber = 0;

    // The import dialog's filter index and extension, shared by every run.
    static int s_importFilterIndex;
    static CString s_importExtension;
    // The path last imported (the main frame keeps it in the original).
    static CString s_importPath;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    CTer& Editor() { return editor_; }
    // The nine icon buttons, each with its command's tooltip.
    const CToolTipButton& ToolButton(int index) const { return toolButtons_[static_cast<size_t>(index)]; }
    void SyncToolbarWithSelection();

    void OnBoldButton() { ToggleStyle(boldOn, 2); }
    void OnUnderlineButton() { ToggleStyle(underlineOn, 1); }
    void OnItalicButton() { ToggleStyle(italicOn, 4); }
    void OnSuperscriptButton();
    void OnSubscriptButton();
    void OnFontDialog();
    void OnReplaceNames();
    void OnImportText();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    void FillFontCombo();
    void FillBulletsList();
    void FillFieldList();
    void CreateEditor(const CRect& place);
    bool HasEditorSelection() const;
    void SelectWhenNothingSelected();
    void ToggleStyle(int& state, uint32_t bits);
    void ApplySize(int hundredths);
    void ApplyFontName(const CString& name);
    void ShowButtonState(UINT id, int on);
    void OnSelchangeSize();
    void OnKillfocusSize();
    void OnSelchangeFont();
    void OnKillfocusFont();
    void OnEditchangeFont();
    void OnDropdownFont();
    void OnCloseupFont();
    void RunPendingFontTimer();
    void OnTextColor();
    void OnCut() { editor_.Cut(); }
    void OnCopy() { editor_.Copy(); }
    void OnPaste();
    void OnSelchangeInsertField();
    void OnSelchangeBullets();
    LRESULT OnEditorSelection(WPARAM, LPARAM);
    bool ReadEditorInto(CFormDataBox& box);
    int FontBoxEntryOf(const CString& name) const;
    void DecideExternalText();

    CTer editor_;
    std::array<CToolTipButton, 9> toolButtons_;
    bool initialised_ = false;
    bool fontListOpen_ = false;
    bool fontTimerPending_ = false;
};
