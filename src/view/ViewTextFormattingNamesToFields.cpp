/*
 * Turns names typed between guillemets, such as «Name», into field references of the form $$Name.
 * in the selected text. One function walks the text's runs and either only counts the names that
 * match a data field or also rewrites them. The update handler uses the counting pass to decide
 * whether the command is enabled. The command takes an undo snapshot, rewrites, reports the counts
 * and, when the text becomes a data box, moves the selection to the new object.
 */
#include "view/NamesToFields.h"

#include <algorithm>
#include <string>

#include "core/MessageBoxes.h"
#include "model/FormObjectBehaviour.h"
#include "model/NumberedMessages.h"
#include "model/TextConversion.h"
#include "data/FieldUse.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"

namespace {

using NameRun = text_data_record;

constexpr char16_t kOpenGuillemet = 171;
constexpr char16_t kCloseGuillemet = 187;
constexpr size_t kMaxGuillemetName = 127;
constexpr uint32_t kNamesChangedMessage = 15528;
constexpr uint32_t kNoNamesMessage = 15636;

// The two 16-bit counters must follow the text, so edits to a run's text go through here. Beyond
// 65535 characters they stay at that value instead of wrapping.
void SetNameRunText(NameRun& run, CString text)
{
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(std::min<size_t>(run.text.size(), 0xFFFF));
    run.lengthPlus1 = static_cast<uint16_t>(std::min<size_t>(run.text.size() + 1, 0xFFFF));
}

struct GuillemetFieldCode {
    int run = -1;
    size_t position = 0;
};

// A field code "{...}" that ends the run before the guillemet's (blanks
// after it allowed): where its "{" stands, looked for backwards.
GuillemetFieldCode FindFieldCodeBefore(const OCArray<NameRun>& runs, int guillemetRun)
{
    if (guillemetRun <= 0)
        return {};
    const CString& before = runs[guillemetRun - 1].text;
    size_t end = before.size();
    while (end > 0 && before[end - 1] == u' ')
        --end;
    if (end == 0 || before[end - 1] != u'}')
        return {};
    size_t from = end - 1;
    // Only the run with the closing brace is searched from that brace backwards; earlier runs are
    // searched whole. In "ab{X} " the blank is skipped, the search starts at 4 and the result is
    // position 2.
    for (int r = guillemetRun - 1; r >= 0; --r) {
        const CString& text = runs[r].text;
        const size_t brace = text.rfind(u'{', r == guillemetRun - 1 ? from : CString::npos);
        if (brace != CString::npos)
            return {r, brace};
    }
    return {};
}

CString GuillemetReferenceText(std::u16string_view name) { return u"$$" + CString(name) + u"."; }

}  // namespace

// The open flag, openRun and openPos remember the latest opening guillemet, so a name may spread
// over several runs. A second opening mark restarts the name, and one left unclosed at the end
// changes nothing.
void ReplaceGuillemetNames(bool apply, CFormText& text, CDravikDoc& doc, unsigned& found, unsigned& notFound)
{
    found = 0;
    notFound = 0;
    OCArray<NameRun>& runs = text.runs;
    bool open = false;
    int openRun = -1;
    size_t openPos = 0;
    CString name;
    GuillemetFieldCode code;
    // Both loop bounds are read anew each time, because the body removes runs and changes their
    // lengths.
    for (int r = 0; r < runs.GetSize(); ++r) {
        for (size_t c = 0; c < runs[r].text.size(); ++c) {
            const char16_t ch = runs[r].text[c];
            if (ch == kOpenGuillemet) {
                open = true;
                openRun = r;
                openPos = c;
                name.clear();
                code = FindFieldCodeBefore(runs, r);
                continue;
            }
            if (!open)
                continue;
            if (ch != kCloseGuillemet) {
                if (name.size() < kMaxGuillemetName)
                    name += ch;
                continue;
            }
            std::string stored;
            // An exact match keeps the typed spelling; a match that differs only in case puts the
            // field's own spelling in stored.
            const bool exact = doc.FindDataFieldIndex(name) >= 0;
            const bool anyCase = exact || doc.DataState.fields.FindDataFieldIndexNoCase(ToASCII(name), &stored) >= 0;
            if (!anyCase) {
                ++notFound;
            } else if (!apply) {
                ++found;
            } else {
                if (code.run >= 0 && code.run != openRun) {
                    // The field code goes: the text from "{" up to the guillemet.
                    int removed = openRun - code.run - 1;
                    // With runs "ab{X", "Y}" and "«Name»", the middle run goes, the first becomes
                    // "ab", and openRun and r both drop from 2 to 1 to stay on the same run.
                    runs.RemoveAt(code.run + 1, removed);
                    if (code.position == 0) {
                        runs.RemoveAt(code.run);
                        ++removed;
                    } else {
                        SetNameRunText(runs[code.run], runs[code.run].text.substr(0, code.position));
                    }
                    openRun -= removed;
                    r -= removed;
                    SetNameRunText(runs[openRun], runs[openRun].text.substr(openPos));
                    // The part before the guillemet was cut off, so a closing mark in the same run
                    // moves left by as much.
                    if (r == openRun)
                        c -= openPos;
                    openPos = 0;
                }
                CString opened = runs[openRun].text;
                opened.replace(openPos, 1, u"$$");
                SetNameRunText(runs[openRun], opened);
                // One character became two: in «Ab» the closing mark moves from index 3 to 4.
                if (r == openRun)
                    ++c;
                // Copied only now, so that it includes the $$ just written when both marks share a
                // run.
                CString closed = runs[r].text;
                closed[c] = u'.';
                if (!exact && r == openRun) {
                    const CString reference = GuillemetReferenceText(CString(stored.begin(), stored.end()));
                    closed.replace(openPos, c + 1 - openPos, reference);
                    // Left on the reference's final dot, so the loop's increment continues right
                    // behind it.
                    c = openPos + reference.size() - 1;
                }
                SetNameRunText(runs[r], closed);
                ++found;
            }
            open = false;
            name.clear();
            code = {};
        }
    }
}

void ViewTextFormatting::OnReplaceGuillemetNames()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsTextObjectKind(view_.selectedKind))
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    auto& text = static_cast<CFormText&>(*view_.selectedObject);
    unsigned found = 0;
    unsigned notFound = 0;
    ReplaceGuillemetNames(true, text, *doc, found, notFound);
    if (found > 0) {
        doc->SetModifiedFlag(true);
        if (IsDataBoxKind(view_.selectedKind)) {
            view_.rendering.InvalidateSelection();
        } else {
            bool converted = false;
            // A plain text may give way to a data box here, so the text reference must not be used
            // once a box is returned.
            CFormDataBox* box = FindObjectFieldReference(*doc, &text, false, true, false, converted);
            if (box) {
                // The text is gone: the box takes its place before anything
                // looks at the selection.
                view_.selectedObject = box;
                view_.selectedKind = KindDataBox;
                view_.trackedObject = box;
                view_.rendering.InvalidateSelection();
                auto dc = view_.OpenClientDC();
                view_.inPlaceText.SelectDataBox(*dc, *doc, box);
            }
        }
    }
    const std::array<platform::FormatArg, 2> counts{platform::FormatArg(found), platform::FormatArg(notFound)};
    const CString message = found == 0 && notFound == 0 ? FormatMessageText(kNoNamesMessage, {})
                                                        : FormatMessageText(kNamesChangedMessage, counts);
    ShowOkBox(message, CString(), platform::MessageIcon::Information);
}

void ViewTextFormatting::OnUpdateReplaceGuillemetNames(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    bool enabled = false;
    if (doc && view_.selectedObject && IsTextObjectKind(view_.selectedKind)) {
        unsigned found = 0;
        unsigned notFound = 0;
        // Counting with apply false leaves the runs untouched, so asking for the command's state
        // does not edit the text.
        ReplaceGuillemetNames(false, static_cast<CFormText&>(*view_.selectedObject), *doc, found, notFound);
        const bool hasData = !doc->DataState.dataFileName.empty() || doc->DataState.fields.Count() > 0;
        enabled = hasData && !view_.multiUpPlacementMode && found > 0;
    }
    cmdUI.Enable(enabled);
}
