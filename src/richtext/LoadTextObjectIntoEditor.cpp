/*
 * Carries a text object's content into the editor control. The stream is built first, so one that
 * is too large is refused before the control is touched, while a truncated one loads after a
 * warning. Wrapping and the set-up of a new editor come before the content, and the placeholders
 * can only be replaced once the content is in.
 */
#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "richtext/CTer.h"
#include "richtext/EditorBridge.h"
#include "richtext/EditorStream.h"
#include "richtext/TextRunDirection.h"

namespace {

// The placeholders go back to their characters, last row first so that a
// row's text never holds a later placeholder.
void PutBackReplacements(platform::RichEditControl& control, const std::vector<EditorReplacement>& rows)
{
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const CString placeholder(row->placeholder.begin(), row->placeholder.end());
        int hit = control.FindText(placeholder, 0);
        while (hit >= 0) {
            int end = hit + static_cast<int>(placeholder.size());
            control.ReplaceRange(hit, end, row->chars);
            // The search resumes where the replacement starts and runs until no hit is left, so
            // the inserted characters must never contain the placeholder itself.
            hit = control.FindText(placeholder, hit);
        }
    }
}

// A right-to-left text goes into the editor in reading order; the object keeps
// its own runs until the edited text is stored back.
EditorStream BuildDirectedEditorStream(CDravikDoc& doc, CFormText& text, EditorFontSource& fonts,
                                       const EditorStreamOptions& options)
{
    if (!text.rightToLeft || text.runs.GetSize() == 0)
        return BuildEditorStream(text, fonts, options);
    // The stream builder works on the object itself, so the reordered runs stand in for its own
    // during the call. Putting the saved runs back also drops what the builder adds to them, such
    // as a blank at a soft line end.
    const TextRuns kept = text.runs;
    ReorderRunsRightToLeft(doc, text, text.runs);
    EditorStream stream = BuildEditorStream(text, fonts, options);
    text.runs = kept;
    return stream;
}

}  // namespace

bool LoadTextObjectIntoEditor(CTer& editor, CDravikDoc& doc, CFormText& text, EditorFontSource& fonts,
                              const EditorStreamOptions& options)
{
    const EditorStream stream = BuildDirectedEditorStream(doc, text, fonts, options);
    if (stream.tooLarge) {
        ReportError(doc, 12010, CString(u"Editor"));
        return false;
    }
    if (stream.truncated)
        ReportWarning(doc, 15245);
    platform::RichEditControl& control = editor.Control();
    const bool wraps = text.columnWidthOn && text.columns;
    if (options.setUpNewEditor && wraps && options.paragraphMarkers)
        editor.RunCommand(platform::kRichCommandParagraphMarkers);
    // Multiplying before dividing keeps the factor 4.8 in whole numbers: 2550 gives 12240. A frame
    // width of 0 falls back to the measured width.
    if (wraps)
        control.SetWrapWidth((text.frameWidth != 0 ? text.frameWidth : text.measuredWidth) * 24 / 5);
    if (options.setUpNewEditor) {
        // A default typeface named by the stream wins; Courier and Arial only fill in for an empty
        // one.
        control.SetTypeface(!stream.defaultFace.empty() ? stream.defaultFace
                            : options.noTrueType        ? CString(u"Courier")
                                                        : CString(u"Arial"));
        editor.RunCommand(stream.alignmentCommand);
    }
    if (!editor.LoadContent(stream.bytes))
        return false;
    PutBackReplacements(control, stream.replacements);
    // Cleared after the replacements, since they edit the control and would otherwise leave an
    // untouched text marked as changed.
    editor.ClearModified();
    return true;
}
