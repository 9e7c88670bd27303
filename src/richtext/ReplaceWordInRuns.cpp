#include "richtext/ReplaceWordInRuns.h"

#include <algorithm>

#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "richtext/ApplyTextTabStops.h"

namespace {

void SetReplacedRunText(text_data_record& run, CString text)
{
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.text.size() + 1);
}

}  // namespace

bool ReplaceWordInRunList(OCArray<text_data_record>& runs, const CString& oldWord, const CString& newWord,
                          int runIndex, int charIndex)
{
    if (runIndex < 0 || runIndex >= runs.GetSize())
        return false;
    int run = runIndex;
    size_t at = static_cast<size_t>(std::max(charIndex, 0));
    // Skip to the run holding the first character.
    while (run < runs.GetSize() - 1 && at >= runs[run].text.size() && at > 0) {
        at -= runs[run].text.size();
        ++run;
    }
    const int firstRun = run;
    const size_t firstAt = at;

    // Remove the old word's characters from wherever they lie.
    bool changed = false;
    CString removed;
    size_t left = oldWord.size();
    while (left > 0 && run < runs.GetSize()) {
        CString text = runs[run].text;
        const size_t take = std::min(left, text.size() > at ? text.size() - at : 0);
        removed += text.substr(at, take);
        text.erase(at, take);
        SetReplacedRunText(runs[run], text);
        left -= take;
        ++run;
        at = 0;
    }
    CString text = runs[firstRun].text;
    text.insert(std::min(firstAt, text.size()), newWord);
    SetReplacedRunText(runs[firstRun], text);
    changed = removed != newWord;
    return changed;
}

bool ReplaceWordInTextRuns(CDravikDoc& doc, CFormText& text, const CString& oldWord, const CString& newWord,
                           int runIndex, int charIndex)
{
    if (!ReplaceWordInRunList(text.runs, oldWord, newWord, runIndex, charIndex))
        return false;
    if (text.columnWidthOn && text.columns && !text.IsBarcode()) {
        ApplyTextTabStops(doc, text, false);
        ComputeTextObjectExtent(doc, text, 0);
    }
    doc.Modified = 1;
    return true;
}
