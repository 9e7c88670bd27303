/*
 * Replaces a word in a list of runs and brings the object that owns them up to date.
 * ReplaceWordInRunList does the replacement alone, while ReplaceWordInTextRuns adds layout,
 * measuring and the modified marks, all of them only after a change.
 */
#include "richtext/ReplaceWordInRuns.h"

#include <algorithm>
#include <vector>

#include "richtext/TextRunReplace.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/ApplyTextTabStops.h"

bool ReplaceWordInRunList(OCArray<text_data_record>& runs, const CString& oldWord, const CString& newWord,
                          int runIndex, int charIndex)
{
    if (runIndex < 0 || runIndex >= runs.GetSize())
        return false;
    // The pointers lead into the list itself, so the replacement writes straight to its runs; the
    // list must not grow or shrink while they are in use.
    std::vector<text_data_record*> pointers;
    pointers.reserve(static_cast<size_t>(runs.GetSize()));
    for (int i = 0; i < runs.GetSize(); ++i)
        pointers.push_back(&runs[i]);
    int run = runIndex;
    int position = std::max(charIndex, 0);
    return ReplaceTextInRunArray(nullptr, oldWord, newWord, pointers, run, position);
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
    // The form's own mark too: it is what Save and Close ask.
    doc.SetModifiedFlag(true);
    return true;
}
