/*
 * Keeps the selection, the modified flag and the length limit beside the edit's text.
 * SetWindowText, ReplaceSel and UserType store the text, set selection and flag, and only then
 * call TextChanged, so parent handlers see the finished state. SetWindowText clears the modified
 * flag; the other two set it.
 */
#include "platform/ui/CEdit.h"

#include <algorithm>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

void CEdit::InitFromTemplate(const platform::ControlTemplate& entry)
{
    CWnd::InitFromTemplate(entry);
    selStart_ = selEnd_ = 0;
    modified_ = false;
}

void CEdit::SetWindowText(const CString& text)
{
    StoreText(text);
    selStart_ = selEnd_ = 0;
    modified_ = false;
    TextChanged();
}

void CEdit::SetSel(int start, int end)
{
    const int length = GetWindowTextLength();
    // A negative start drops the selection and leaves the caret at its end.
    if (start < 0) {
        selStart_ = selEnd_ = std::clamp(selEnd_, 0, length);
        return;
    }
    // A negative end means the end of the text, and reversed bounds are swapped: with 5
    // characters, (0, -1) selects 0 to 5 and (4, 2) selects 2 to 4.
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    selStart_ = std::min(start, end);
    selEnd_ = std::max(start, end);
}

void CEdit::ReplaceSel(const CString& text)
{
    CString content = GetWindowText();
    // Clamped again so that a selection reaching past the present text cannot give replace a bad
    // position.
    const auto start = static_cast<std::size_t>(std::clamp(selStart_, 0, static_cast<int>(content.size())));
    const auto end = static_cast<std::size_t>(std::clamp(selEnd_, static_cast<int>(start), static_cast<int>(content.size())));
    content.replace(start, end - start, text);
    StoreText(content);
    // The caret lands after the inserted text: replacing 1 to 3 with four characters puts it at 5.
    selStart_ = selEnd_ = static_cast<int>(start + text.size());
    modified_ = true;
    TextChanged();
}

void CEdit::SetReadOnly(bool readOnly)
{
    SetOptions(readOnly ? GetOptions() | platform::ctl::ReadOnly : GetOptions() & ~platform::ctl::ReadOnly);
}

void CEdit::LimitText(int maxChars)
{
    limit_ = std::max(maxChars, 0);
}

int CEdit::GetLineCount() const
{
    const CString text = GetWindowText();
    // Empty text counts as one line, and a trailing newline adds an empty last one.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), u'\n'));
}

CString CEdit::GetLine(int index) const
{
    const CString text = GetWindowText();
    std::size_t start = 0;
    // Lines count from 0. An index past the last line gives an empty string, just as a blank line
    // does.
    for (int line = 0; line < index; ++line) {
        start = text.find(u'\n', start);
        if (start == CString::npos)
            return {};
        ++start;
    }
    std::size_t end = text.find(u'\n', start);
    CString line = text.substr(start, end == CString::npos ? CString::npos : end - start);
    if (!line.empty() && line.back() == u'\r')
        line.pop_back();
    return line;
}

bool CEdit::UserType(const CString& text)
{
    if (IsReadOnly())
        return false;
    CString typed;
    for (char16_t c : text) {
        // Non-digits are dropped before the limit applies, so "1a23" with a limit of 2 becomes
        // "12".
        if (HasOption(platform::ctl::Number) && (c < u'0' || c > u'9'))
            continue;
        typed.push_back(c);
    }
    const bool truncated = limit_ > 0 && typed.size() > static_cast<std::size_t>(limit_);
    if (truncated)
        typed.resize(static_cast<std::size_t>(limit_));
    StoreText(typed);
    selStart_ = selEnd_ = static_cast<int>(typed.size());
    modified_ = true;
    TextChanged();
    if (truncated)
        NotifyParent(EN_MAXTEXT);
    return true;
}

void CEdit::TextChanged()
{
    NotifyParent(EN_UPDATE);
    NotifyParent(EN_CHANGE);
}

void CEdit::OnSetFocus(CWnd*)
{
    NotifyParent(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd*)
{
    NotifyParent(EN_KILLFOCUS);
}
