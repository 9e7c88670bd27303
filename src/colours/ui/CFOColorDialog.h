#pragma once

// "Color Selection": one colour kept as RGB and as CMYK, picked in the
// honeycomb palette, from the coated or uncoated predefined colours, or
// typed as RGB values or CMYK percentages, with a 5th colour percentage.

#include <array>
#include <cstdint>
#include <optional>

#include "colours/PredefinedColours.h"
#include "colours/SystemColourTable.h"
#include "colours/ui/CFOColorButton.h"
#include "colours/ui/CFOImageStatic.h"
#include "colours/ui/CFODropPaletteWnd.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Pointer.h"

class CFOColorDialog : public CDialog {
public:
    static constexpr UINT IDD = 30000;
    static constexpr UINT kPreview = 1024;
    static constexpr UINT kPicker = 1025;
    static constexpr UINT kPaletteFrame = 1032;
    static constexpr UINT kPredefined = 1005;
    static constexpr UINT kUncoatedCheck = 1006;
    static constexpr UINT kCmykCheck = 1007;
    static constexpr UINT kFifthLabel = 1013;
    static constexpr UINT kFifthEdit = 1012;
    static constexpr UINT kFifthPercent = 1011;
    static constexpr UINT kCustom = 1023;
    static constexpr UINT kRed = 1022;
    static constexpr UINT kGreen = 1027;
    static constexpr UINT kBlue = 1028;
    static constexpr UINT kCyan = 1026;
    static constexpr UINT kMagenta = 1029;
    static constexpr UINT kYellow = 1030;
    static constexpr UINT kBlack = 1031;
    // The eyedropper's cursor.
    static constexpr UINT kPickCursor = 1034;

    // Forms of SetCurrentColor.
    static constexpr int kFormRgb = 0;
    static constexpr int kFormCmyk = 1;
    static constexpr int kFormAsMode = 2;

    explicit CFOColorDialog(CWnd* parent = nullptr);

    // Form 1, or 2 in CMYK mode, takes the value as CMYK; else as RGB.
    void SetCurrentColor(uint32_t value, int form);

    bool m_Modeless = false;
    bool m_CmykMode = false;
    bool m_Uncoated = false;
    bool m_TimerWasOn = false;
    int m_FifthColorPercent = 0;
    std::array<uint8_t, 4> m_Cmyk{};   // cyan, magenta, yellow, black
    uint32_t m_CmykColor = 0x80000000;
    uint32_t m_Color = 0xFFFFFF;
    // The eyedropper is on: every mouse move takes the screen's pixel.
    bool m_Picking = false;
    HCURSOR m_PickCursor = 0;
    // The main frame's coated and uncoated lists; read from the program
    // folder when the caller gives none.
    const PredefinedColourLists* m_ColourLists = nullptr;

    // The display's colours, its depth read from the screen's context;
    // below 8 bits per pixel the standard colour dialog takes this one's place.
    SystemColourTable m_SystemColours;

    CFODropPaletteWnd& PaletteWindow() { return m_Palette; }
    const CFOImageStatic& PickerStatic() const { return m_Picker; }
    CFOColorButton& PreviewButton() { return m_Preview; }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The message a modeless dialog sends the well's owner on OK: wParam
    // holds the well's control id in its high word, lParam the RGB colour.
    static constexpr UINT kWellColourMessage = 0x0400 + 101;

    // Escape ends the eyedropper instead of the dialog.
    bool PreTranslateMessage(platform::MSG& msg) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // A modeless dialog deletes itself once its window is gone.
    void PostNcDestroy() override;

private:
    const std::vector<VPL_color_table>& CurrentList() const;
    void FillPredefinedList();
    void SelectMatchingEntry();
    void WriteRgbFields();
    void WriteCmykFields();
    // The RGB fields, and the CMYK ones from the CMYK value in CMYK mode,
    // else from the RGB colour.
    void WriteFieldsAsAtOpening();
    void ShowRgbAsCmyk(bool select);
    void ShowCmykAsRgb(bool select);
    void SetCmykCheck();
    int ReadDigits(UINT id) const;
    void ChangeRgbField(UINT id, int shift);
    void ChangeCmykField(UINT id, size_t index);
    void RestoreTimer();
    // Ends a modeless dialog: the colour goes to the well's owner when it
    // was chosen, then the window goes.
    void CloseModeless(bool chosen);

    void OnChangeRed() { ChangeRgbField(kRed, 0); }
    void OnChangeGreen() { ChangeRgbField(kGreen, 8); }
    void OnChangeBlue() { ChangeRgbField(kBlue, 16); }
    void OnChangeCyan() { ChangeCmykField(kCyan, 0); }
    void OnChangeMagenta() { ChangeCmykField(kMagenta, 1); }
    void OnChangeYellow() { ChangeCmykField(kYellow, 2); }
    void OnChangeBlack() { ChangeCmykField(kBlack, 3); }
    void OnChangeFifth();
    void OnCmykCheck();
    void OnUncoatedCheck();
    void OnPredefinedSelect();
    LRESULT OnPaletteColour(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnoredColour(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaletteCustom(WPARAM wParam, LPARAM lParam);
    void OnCustom();
    LRESULT OnLButtonDown(WPARAM keys, LPARAM point);
    LRESULT OnMouseMove(WPARAM keys, LPARAM point);
    void StartPicking();
    void EndPicking();
    // The colour under the pointer becomes the dialog's.
    void PickScreenColour();
    // The standard colour dialog on `initial`; on OK its colour becomes ours.
    void ChooseCustomColour(uint32_t initial);

    CFODropPaletteWnd m_Palette;
    CFOColorButton m_Preview;
    CFOImageStatic m_Picker;  // the eyedropper's "Select"
    std::optional<PredefinedColourLists> m_OwnLists;
    bool m_Writing = false;  // our own field writes change nothing
};

// Percent shown for a CMYK byte, and the byte of a typed percent.
int CmykPercentOfByte(uint8_t byte);
uint8_t CmykByteOfPercent(int percent);
