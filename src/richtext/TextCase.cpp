/*
 * Rewrites the ASCII letters of an object's text in place, character by character, and lays the
 * object out again when a letter changed. One walker steps through a run's text, and the four case
 * routines differ only in the callbacks they hand it. A single TextCaseState passes by reference
 * through the runs of a list, so a reference or sentence that begins in one run goes on in the
 * next. ApplyTextCase drives the sequence: change the runs, merge a data box again, lay out, then
 * mark the document modified.
 */
#include "richtext/TextCase.h"

#include "data/ConditionEvaluation.h"
#include "data/DataBoxMeasure.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/PositionAttachedText.h"
#include "model/ApplyTextTabStops.h"

namespace {

bool IsAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }

void SetCase(char16_t& c, bool upper, TextCaseState& state)
{
    // Only a letter that is really replaced sets the flag, so text already in the wanted case
    // leaves the document unmodified.
    if (upper && IsAsciiLower(c)) {
        c = static_cast<char16_t>(c - u'a' + u'A');
        state.changed = true;
    } else if (!upper && IsAsciiUpper(c)) {
        c = static_cast<char16_t>(c - u'A' + u'a');
        state.changed = true;
    }
}

// Walks the text, handing each character outside a reference to `outside`
// and telling `after` of every character, or of a reference's "$$" (false).
template <class Outside, class After>
void WalkCaseText(CString& text, TextCaseState& state, Outside outside, After after)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (state.skipReferences) {
            if (state.inReference) {
                if (text[i] == u'.')
                    state.inReference = false;
                after(text[i], true);
                continue;
            }
            // The bound keeps the look-ahead within this run. In upper case "ab$$Name.cd" becomes
            // "AB$$Name.CD": only the period ends the reference, and it is consumed as part of it.
            if (text[i] == u'$' && i + 1 < text.size() && text[i + 1] == u'$') {
                state.inReference = true;
                ++i;
                after(u'$', false);
                continue;
            }
        }
        outside(text[i]);
        after(text[i], true);
    }
}

void ChangeRun(CString& text, int mode, TextCaseState& state)
{
    switch (mode) {
    case CaseLower: LowerCaseText(text, state); break;
    case CaseUpper: UpperCaseText(text, state); break;
    case CaseTitle: TitleCaseText(text, state); break;
    case CaseSentence: SentenceCaseText(text, state); break;
    default: break;
    }
}

void LayOutAgain(CDravikDoc& doc, CFormText& object, CFormDataBox* box)
{
    // When box is set it points to the same object, so both names below act on one object; box
    // only selects the data box's own measuring and normalizing.
    if (object.columnWidthOn && !object.IsBarcode())
        ApplyTextTabStops(doc, object, false);
    if (box)
        MeasureDataBox(doc, *box, false, false);
    else
        ComputeTextObjectExtent(doc, object, 0);
    PositionAttachedText(doc, object, box != nullptr, true);
    object.CalcBounds(doc);
    if (box)
        box->NormalizeBounds(doc, true);
    else
        object.NormalizeBounds(doc, false);
}

}  // namespace

void UpperCaseText(CString& text, TextCaseState& state)
{
    WalkCaseText(text, state, [&state](char16_t& c) { SetCase(c, true, state); }, [](char16_t, bool) {});
}

void LowerCaseText(CString& text, TextCaseState& state)
{
    WalkCaseText(text, state, [&state](char16_t& c) { SetCase(c, false, state); }, [](char16_t, bool) {});
}

void TitleCaseText(CString& text, TextCaseState& state)
{
    bool wordStart = true;
    WalkCaseText(
        text, state,
        [&](char16_t& c) {
            if (wordStart)
                SetCase(c, true, state);
            else
                SetCase(c, false, state);
        },
        [&wordStart](char16_t c, bool character) {
            // A reference's "$$" and its closing period both leave this false, so a letter
            // directly after a reference is lowered. An apostrophe starts no word either:
            // "o'neil-smith" becomes "O'neil-Smith".
            wordStart = character && (c == u' ' || c == u'-' || c == u'/');
        });
}

void SentenceCaseText(CString& text, TextCaseState& state)
{
    WalkCaseText(
        text, state,
        [&state](char16_t& c) {
            if (state.sentenceStart) {
                // Digits, spaces and periods leave the flag set, so "1. first" becomes "1. First".
                // Characters of a reference don't get here, so its closing period starts no
                // sentence.
                if (IsAsciiLower(c) || IsAsciiUpper(c)) {
                    SetCase(c, true, state);
                    state.sentenceStart = false;
                }
            } else {
                SetCase(c, false, state);
                state.sentenceStart = c == u'.';
            }
        },
        [](char16_t, bool) {});
}

bool ChangeCaseOfRuns(OCArray<text_data_record>& runs, int mode, bool skipReferences)
{
    TextCaseState state;
    state.skipReferences = skipReferences;
    // The runs must be taken in order with the one state: in sentence case "the e" followed by
    // "ND. go" becomes "The e" and "nd. Go".
    for (text_data_record& run : runs)
        ChangeRun(run.text, mode, state);
    return state.changed;
}

bool ApplyTextCase(CDravikDoc& doc, Workspace* frame, CFormText& object, bool dataBox, int mode, bool editingInPlace)
{
    // The cast is unchecked: dataBox may be true only when the object really is a CFormDataBox.
    auto* box = dataBox ? static_cast<CFormDataBox*>(&object) : nullptr;
    bool changed = false;
    if (!box) {
        changed = ChangeCaseOfRuns(object.runs, mode, false);
    } else {
        // The record's values shown change as they are; the design keeps
        // its references as typed.
        if (OCArray<text_data_record>* shown = doc.WindowMerged().Find(*box))
            changed = ChangeCaseOfRuns(*shown, mode, false);
        // The call stands left of the || so that it runs even when the shown values have changed;
        // the other way round, the template would keep its old case.
        changed = ChangeCaseOfRuns(box->runs, mode, true) || changed;
        if (changed && frame) {
            DocumentRecord record(doc, *frame);
            MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, editingInPlace);
        }
    }
    if (!changed)
        return false;
    LayOutAgain(doc, object, box);
    doc.SetModifiedFlag(true);
    return true;
}
