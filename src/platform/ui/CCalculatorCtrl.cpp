/*
 * Runs a calculator that works strictly left to right, without precedence. PressKey edits display_
 * as text; an operator or '=' has Apply combine accumulator_ with the display as pending_ says,
 * and Show writes the result back. entering_ tells whether a digit extends the display or starts a
 * new number. Once error_ is set, only 'C' clears it.
 */
#include "platform/ui/CCalculatorCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A double keeps any decimal number of 15 significant digits. The limit serves both typing and
// display, where it hides binary rounding: 0.1 + 0.2 shows as 0.3.
constexpr int kCalculatorDigits = 15;

}  // namespace

// These are captions only; PressKey takes the key codes on the left.
CString CCalculatorCtrl::KeyText(char16_t key)
{
    switch (key) {
    case u'C': return u"C";
    case u'E': return u"CE";
    case u'\b': return u"\u2190";
    case u'N': return u"\u00b1";
    case u'*': return u"\u00d7";
    case u'/': return u"\u00f7";
    default: return CString(1, key);
    }
}

bool CCalculatorCtrl::Create(CWnd* parent, UINT id, const CRect& rect, bool border)
{
    border_ = border;
    return CWnd::Create(parent, id, {}, rect, true);
}

std::optional<double> CCalculatorCtrl::GetValue() const
{
    if (error_)
        return std::nullopt;
    std::string narrow(display_.begin(), display_.end());
    return std::strtod(narrow.c_str(), nullptr);
}

void CCalculatorCtrl::Show(double value)
{
    if (!std::isfinite(value)) {
        display_ = u"Error";
        error_ = true;
        return;
    }
    if (value == 0)
        value = 0;  // no "-0"
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", kCalculatorDigits, value);
    display_.assign(buffer, buffer + std::char_traits<char>::length(buffer));
}

// With nothing pending the operand itself is the result. In 2 + 3 * 4 = the accumulator goes 2, 5,
// 20.
void CCalculatorCtrl::Apply()
{
    const double operand = GetValue().value_or(0);
    double result = operand;
    switch (pending_) {
    case u'+': result = accumulator_ + operand; break;
    case u'-': result = accumulator_ - operand; break;
    case u'*': result = accumulator_ * operand; break;
    // NAN sends Show into its error branch, as a result that overflows to infinity does.
    case u'/': result = operand == 0 ? NAN : accumulator_ / operand; break;
    default: break;
    }
    accumulator_ = result;
    Show(result);
}

bool CCalculatorCtrl::PressKey(char16_t key)
{
    if (key == u'C') {
        display_ = u"0";
        accumulator_ = 0;
        pending_ = 0;
        entering_ = false;
        error_ = false;
        return true;
    }
    // Known keys still count as handled here but change nothing.
    if (error_)
        return key == u'E' || (key >= u'0' && key <= u'9') || key == u'.' || key == u'+' || key == u'-' ||
               key == u'*' || key == u'/' || key == u'=' || key == u'N' || key == u'\b';
    if (key >= u'0' && key <= u'9') {
        // A lone 0 is replaced, not extended: 0 then 7 shows 7.
        if (!entering_ || display_ == u"0")
            display_.clear();
        const auto digits = std::count_if(display_.begin(), display_.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
        if (digits < kCalculatorDigits)
            display_ += key;
        entering_ = true;
        return true;
    }
    switch (key) {
    case u'.':
        if (!entering_) {
            display_ = u"0";
            entering_ = true;
        }
        if (display_.find(u'.') == CString::npos)
            display_ += u'.';
        return true;
    // Only the entry goes; accumulator_ and pending_ stay, so 5 + 3 E 4 = gives 9.
    case u'E':
        display_ = u"0";
        entering_ = false;
        return true;
    case u'\b':
        if (entering_) {
            display_.pop_back();
            // Keeps a readable number in display_, since display_[0] is read for 'N'.
            if (display_.empty() || display_ == u"-")
                display_ = u"0";
        }
        return true;
    case u'N':
        if (display_ != u"0")
            display_ = display_[0] == u'-' ? display_.substr(1) : u"-" + display_;
        return true;
    // After '=' nothing is pending, so Apply takes the shown result as first operand: 5 = + 2 =
    // gives 7.
    case u'+':
    case u'-':
    case u'*':
    case u'/':
        // A second operation in a row only replaces the first.
        if (entering_ || !pending_)
            Apply();
        pending_ = key;
        entering_ = false;
        return true;
    case u'=':
        Apply();
        pending_ = 0;
        entering_ = false;
        return true;
    default:
        return false;
    }
}
