#pragma once

// A small four-function calculator control: a display and keys. Keys are
// pressed as characters: '0'-'9', '.', '+', '-', '*', '/', '=', 'C' (clear
// all), 'E' (clear the entry), 'N' (change the sign) and '\b' (delete the
// last digit). A division by zero shows "Error" until the next clear.

#include <array>
#include <optional>

#include "platform/ui/CWnd.h"

class CCalculatorCtrl : public CWnd {
public:
    // The keys in the order a host lays them out, four to a row.
    static constexpr std::array<char16_t, 20> kKeys = {u'C', u'E', u'\b', u'/', u'7', u'8', u'9', u'*',
                                                        u'4', u'5', u'6', u'-', u'1', u'2', u'3', u'+',
                                                        u'N', u'0', u'.', u'='};
    // The caption of a key.
    static CString KeyText(char16_t key);

    platform::ControlKind Kind() const override { return platform::ControlKind::Custom; }
    bool Create(CWnd* parent, UINT id, const CRect& rect, bool border = true);
    bool HasBorder() const { return border_; }

    // As a user would; false for a character that is no key.
    bool PressKey(char16_t key);
    CString GetDisplay() const { return display_; }
    // The number shown; none while "Error" is shown.
    std::optional<double> GetValue() const;

private:
    void Apply();
    void Show(double value);

    CString display_ = u"0";
    double accumulator_ = 0;
    char16_t pending_ = 0;      // the operation waiting for its second operand
    bool entering_ = false;     // digits typed go onto the display
    bool error_ = false;
    bool border_ = true;
};
