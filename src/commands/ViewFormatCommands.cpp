// The design view's text format commands: underline and its styles, lowered
// and raised text, and paragraph alignment, on the in-place editor, on the
// selected texts and data boxes, or on the format new texts take.

#include <memory>
#include <vector>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "commands/FontChangeFlags.h"
#include "commands/FormatCommandIds.h"
#include "commands/ResolveStyledFont.h"
#include "data/DataBoxMeasure.h"
#include "core/LocaleSwitches.h"
#include "fonts/FontFamilyStyles.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "richtext/TextAlignment.h"
#include "richtext/TextObjectScope.h"
#include "richtext/TextLayoutRecords.h"
#include "richtext/TextUnderline.h"
#include "richtext/ui/CUnderlineOptions.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// One alignment in the codings that its command has to serve.
struct ViewFormatAlignment {
    UINT id;
    TextAlign align;
    int editorCommand;
    int pendingCode;   // the code the edited text takes
    int frameDefault;  // the main frame's default alignment
};

// The two number columns differ and must not be swapped: centre is 2 for the edited text but 1 as
// the frame's default, right is 1 and 2, justified 5 and 3.
constexpr ViewFormatAlignment kViewFormatAlignments[] = {
    {ID_ALIGN_LEFT, TextAlign::Left, platform::kRichCommandLeft, 0, 0},
    {ID_ALIGN_CENTER, TextAlign::Centre, platform::kRichCommandCentre, 2, 1},
    {ID_ALIGN_RIGHT, TextAlign::Right, platform::kRichCommandRight, 1, 2},
    {ID_ALIGN_JUSTIFY, TextAlign::Justified, platform::kRichCommandJustify, 5, 3},
};

// An id outside the table gives the left entry, so the callers need no check.
const ViewFormatAlignment& ViewFormatAlignmentOf(UINT id)
{
    for (const ViewFormatAlignment& a : kViewFormatAlignments)
        if (a.id == id)
            return a;
    return kViewFormatAlignments[0];
}

struct ViewFormatUnderlineStyle {
    UINT id;
    UnderlineStyle style;
};

// The values are double line, line style and thickness. The thickness counts quarter points, so 4
// is one point.
constexpr ViewFormatUnderlineStyle kViewFormatUnderlineStyles[] = {
    {ID_TOOLBAR_UNDERLINE_SINGLESOLID, {false, 0, 4}},
    {ID_TOOLBAR_UNDERLINE_DOUBLESOLID, {true, 0, 4}},
    {ID_TOOLBAR_UNDERLINE_SINGLEDOTTED, {false, 2, 4}},
    {ID_TOOLBAR_UNDERLINE_SINGLEBROKEN, {false, 1, 4}},
};

// Null tells the callers that the id is no style command.
const UnderlineStyle* ViewFormatUnderlineStyleOf(UINT id)
{
    for (const ViewFormatUnderlineStyle& s : kViewFormatUnderlineStyles)
        if (s.id == id)
            return &s.style;
    return nullptr;
}

// Both conditions are needed: the selection mode alone can stand with an empty group.
bool ViewFormatIsMulti(const CDravikView& view, CDravikDoc& doc)
{
    return view.editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty();
}

// The texts and data boxes a command acts on: every selected one in a
// multiple selection, else the selected one; empty with neither.
// The view's selected text or data box while the document still holds it:
// a save or a PDF run that put the document's objects back leaves the
// view's selection naming one that is gone.
CFormText* ViewFormatSelectedText(const CDravikView& view, CDravikDoc& doc)
{
    if (!view.selectedObject)
        return nullptr;
    // The view's pointer is compared with the objects in the document's lists and not followed,
    // because it may name an object that is gone. The pointer returned comes from the list.
    if (IsPlainTextKind(view.selectedKind))
        for (CFormText* text : doc.ListOf<CFormText>().Objects())
            if (text == view.selectedObject)
                return text;
    if (IsDataBoxKind(view.selectedKind))
        for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
            if (box == view.selectedObject)
                return box;
    return nullptr;
}

std::vector<CFormText*> ViewFormatTargets(const CDravikView& view, CDravikDoc& doc)
{
    std::vector<CFormText*> targets;
    if (ViewFormatIsMulti(view, doc)) {
        // The search is asked for text 0, 1, 2 and so on until it gives null. A multiple selection
        // without texts ends with an empty list and does not turn to the single selected object.
        for (int n = 0; CFormText* text = FindSelectedTextObject(doc, n); ++n)
            targets.push_back(text);
    } else if (CFormText* text = ViewFormatSelectedText(view, doc)) {
        targets.push_back(text);
    }
    return targets;
}

bool ViewFormatIsDataBox(const CFormText* text) { return dynamic_cast<const CFormDataBox*>(text) != nullptr; }

constexpr int kViewFormatLastFont = 255;

// The font a text's style is read from: its first run's, or the second's
// when the first is a bullet.
int ViewFormatFontOf(const CFormText& text)
{
    // Font 1 stands in for a text without runs, and below for a run that sets no font.
    if (text.runs.IsEmpty())
        return 1;
    const text_data_record& run = text.runs[text.bulleted && text.runs.GetSize() > 1 ? 1 : 0];
    return run.SetsFont() ? run.fontNumber : 1;
}

// A design opened read-only takes no format.
bool ViewFormatReadOnly()
{
    const Workspace* workspace = GetWorkspace();
    // Without a workspace the design counts as open for changes.
    return workspace && workspace->m_ReadOnlyDesign;
}

// Decides in nearly every command here whether the editor or the document's objects are acted on.
// The flag alone is not enough, as the commands go to the editor's window.
bool ViewFormatEditing(CDravikView& view) { return view.editingInPlace && view.inPlaceText.inPlaceEditor.IsWindow(); }

// One undo step for the whole change; the form is marked and repainted only
// when some text took it.
template <typename Change>
void ViewFormatApply(CDravikView& view, CDravikDoc& doc, const std::vector<CFormText*>& targets, Change change)
{
    // Taken before the first change, so that one undo brings back all the targets together.
    view.undo.SaveUndoSnapshot(doc, true, true, false);
    bool changed = false;
    for (CFormText* text : targets)
        changed |= change(*text);
    if (changed) {
        doc.SetModifiedFlag(true);
        view.InvalidateRect(nullptr);
    }
}

}  // namespace

// Goes one of three ways: to the open editor, to the default for new texts when nothing suitable
// is selected, or to the selected objects as one undo step.
void ViewTextFormatting::OnAlignmentCommand(UINT id)
{
    const ViewFormatAlignment& a = ViewFormatAlignmentOf(id);
    CDravikDoc* doc = view_.GetDravikDoc();
    if (ViewFormatEditing(view_)) {
        view_.inPlaceText.inPlaceEditor.RunCommand(a.editorCommand);
        // Only the code is kept here; the edited object itself is not touched by this command.
        pendingAlignment = a.pendingCode;
        if (doc)
            doc->SetModifiedFlag(true);
        return;
    }
    const std::vector<CFormText*> targets = doc ? ViewFormatTargets(view_, *doc) : std::vector<CFormText*>{};
    if (targets.empty()) {
        // This sets what new texts take and changes no object, so the document is not marked as
        // modified.
        if (CMainFrame* frame = GetMainFrame())
            frame->m_DefaultAlignment = a.frameDefault;
        return;
    }
    const bool multi = ViewFormatIsMulti(view_, *doc);
    // Leaving early keeps a command without effect from adding an undo step. A multiple selection
    // is not tested and goes through as a whole.
    if (!multi) {
        // A text already standing so is left alone.
        const CFormText& text = *targets.front();
        // The stored code depends on the text's rotation, so code and direction are compared with
        // those worked out for this rotation, not with a.align.
        const TextAlignmentCode code = AlignmentCodeFor(a.align, text.rotation);
        if (text.alignment == code.code && (text.direction == 1) == code.vertical)
            return;
    }
    ViewFormatApply(view_, *doc, targets, [&](CFormText& text) {
        // A data box without a column refuses all but left (15267); the
        // next object is tried.
        if (!SetTextAlignment(*doc, text, a.align))
            return false;
        // Measured after the alignment is set, so that the bounds are worked out from the new one.
        MeasureAndBoundText(*doc, text, ViewFormatIsDataBox(&text));
        return true;
    });
}

void ViewTextFormatting::OnUpdateAlignmentCommand(CCmdUI& cmdUI)
{
    const ViewFormatAlignment& a = ViewFormatAlignmentOf(cmdUI.m_nID);
    CDravikDoc* doc = view_.GetDravikDoc();
    if (ViewFormatEditing(view_)) {
        cmdUI.Enable(view_.inPlaceText.inPlaceEditor.IsCommandEnabled(a.editorCommand));
        // Left is shown by exclusion: it is checked when the editor reports none of the other
        // three.
        if (a.align == TextAlign::Left)
            cmdUI.SetCheck(!view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandCentre)
                           && !view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandRight)
                           && !view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandJustify));
        else
            cmdUI.SetCheck(view_.inPlaceText.inPlaceEditor.IsCommandChecked(a.editorCommand));
        return;
    }
    const std::vector<CFormText*> targets = doc ? ViewFormatTargets(view_, *doc) : std::vector<CFormText*>{};
    if (targets.empty()) {
        const CMainFrame* frame = GetMainFrame();
        cmdUI.Enable(true);
        cmdUI.SetCheck(frame && frame->m_DefaultAlignment == a.frameDefault);
        return;
    }
    // The button works if at least one text may take the alignment, but shows as pressed only if
    // all of them stand so.
    bool any = false;
    bool all = true;
    // The wanted code is taken for rotation 0, and each text's own code is brought to the same
    // footing below, so that turned and upright texts can be compared.
    const int wanted = AlignmentCodeFor(a.align, 0).code;
    for (const CFormText* text : targets) {
        any = any || MayTakeAlignment(*text, a.align);
        all = all && NormalisedAlignment(text->alignment, text->rotation) == wanted;
    }
    cmdUI.Enable(any);
    cmdUI.SetCheck(all);
}

// Turns the workspace's underline state and carries the new state to the editor or to the selected
// texts, in the style the view holds at that moment.
void ViewTextFormatting::OnUnderlineCommand()
{
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    // Turned before any target is looked at, and kept even when there is none, since it is also
    // the state for new texts. ApplyViewUnderlineStyle counts on each call turning it exactly
    // once.
    workspace->m_CurrentUnderline = !workspace->m_CurrentUnderline;
    const bool on = workspace->m_CurrentUnderline;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (ViewFormatEditing(view_)) {
        view_.inPlaceText.inPlaceEditor.RunCommand(underlineDouble ? platform::kRichCommandDoubleUnderline
                                                 : platform::kRichCommandUnderline);
        // The edited text's record takes the view's style: the read-back
        // builds its underline from it.
        auto* text = static_cast<CFormText*>(view_.inPlaceText.editedObject);
        // Asked after the command has run, so the record is styled only when the editor now shows
        // an underline and is left alone when the command took it off.
        if (doc && text
            && (view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandUnderline)
                || view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandDoubleUnderline))) {
            const UnderlineStyle style{underlineDouble, underlineLineStyle, underlineThickness};
            // A record already there is restyled in place; only a text without one gets a new
            // record.
            if (text->underline)
                ApplyUnderlineStyle(*text->underline, style);
            else
                text->underline = NewUnderlineRecord(*doc, UnderlineTemplateFor(style), 0);
        }
        if (doc)
            doc->SetModifiedFlag(true);
        return;
    }
    if (!doc)
        return;
    const std::vector<CFormText*> targets = ViewFormatTargets(view_, *doc);
    if (targets.empty())
        return;
    const UnderlineStyle style{underlineDouble, underlineLineStyle, underlineThickness};
    // All texts get the same state, whatever each had before: with the state turned on, a mixed
    // selection ends up underlined throughout.
    ViewFormatApply(view_, *doc, targets, [&](CFormText& text) { return UnderlineText(*doc, text, on, style); });
}

void ViewTextFormatting::OnUpdateUnderlineCommand(CCmdUI& cmdUI)
{
    const Workspace* workspace = GetWorkspace();
    if (ViewFormatEditing(view_)) {
        // The editor has single and double underline as separate commands, while this one button
        // stands for both.
        cmdUI.Enable(view_.inPlaceText.inPlaceEditor.IsCommandEnabled(platform::kRichCommandUnderline)
                     || view_.inPlaceText.inPlaceEditor.IsCommandEnabled(platform::kRichCommandDoubleUnderline));
        cmdUI.SetCheck(view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandUnderline)
                       || view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandDoubleUnderline));
        return;
    }
    CDravikDoc* doc = view_.GetDravikDoc();
    const std::vector<CFormText*> targets = doc ? ViewFormatTargets(view_, *doc) : std::vector<CFormText*>{};
    // A multiple selection that holds just one text is left to the workspace's state below.
    if (targets.size() == 1 && !ViewFormatIsMulti(view_, *doc)) {
        const CFormText& text = *targets.front();
        cmdUI.Enable(!text.IsBarcode() && !ViewFormatReadOnly());
        // Both the record and the first run's flag are needed for the button to show as pressed.
        cmdUI.SetCheck(text.underline && text.runs.GetSize() > 0
                       && (text.runs[0].flags & text_data_record::kUnderlined));
        return;
    }
    // Usable with texts selected or with nothing selected, where it sets the state for new texts.
    // A selected object of another kind turns it off.
    cmdUI.Enable(!ViewFormatReadOnly() && (!targets.empty() || !view_.HasSelectedKind()));
    cmdUI.SetCheck(workspace && workspace->m_CurrentUnderline);
}

void ViewTextFormatting::OnUnderlineStyleCommand(UINT id)
{
    const UnderlineStyle* style = ViewFormatUnderlineStyleOf(id);
    const Workspace* workspace = GetWorkspace();
    if (!style || !workspace)
        return;
    // The style has to be stored in the view first, because the call below takes no argument and
    // reads it from there.
    underlineDouble = style->doubleLine;
    underlineLineStyle = style->lineStyle;
    underlineThickness = style->thickness;
    ApplyViewUnderlineStyle();
}

// Gives the view's underline style to whatever is current. A selected text with a record is
// restyled in place; otherwise the underline command does the work.
void ViewTextFormatting::ApplyViewUnderlineStyle()
{
    const Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    const UnderlineStyle wanted{underlineDouble, underlineLineStyle, underlineThickness};
    const UnderlineStyle* style = &wanted;
    // With the underline off, one call turns it on and already uses the new style. A second call
    // would take it off again.
    if (!workspace->m_CurrentUnderline) {
        OnUnderlineCommand();
        return;
    }
    CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && !ViewFormatEditing(view_) && !ViewFormatIsMulti(view_, *doc) && view_.selectedObject
        && IsTextObjectKind(view_.selectedKind)) {
        auto* text = static_cast<CFormText*>(view_.selectedObject);
        if (text->underline) {
            // The snapshot has to precede the restyling; the document is marked and repainted only
            // if the record really changed.
            view_.undo.SaveUndoSnapshot(*doc, true, true, false);
            if (ApplyUnderlineStyle(*text->underline, *style)) {
                doc->SetModifiedFlag(true);
                view_.InvalidateRect(nullptr);
            }
            return;
        }
    }
    // Nothing to restyle: off and on again in the new style.
    OnUnderlineCommand();
    // This second call brings the workspace's underline state back to on, where it stood before
    // the pair.
    OnUnderlineCommand();
}

void ViewTextFormatting::OnUpdateUnderlineStyleCommand(CCmdUI& cmdUI)
{
    const UnderlineStyle* style = ViewFormatUnderlineStyleOf(cmdUI.m_nID);
    cmdUI.Enable(style != nullptr);
    // The thickness is held against 4 because every style in the table has that value. After a
    // thickness of 6 was chosen in the options dialog, none of the four buttons shows as pressed.
    cmdUI.SetCheck(style && underlineDouble == style->doubleLine && underlineLineStyle == style->lineStyle
                   && underlineThickness == 4);
}

// Turns raised or lowered text on or off, in the editor or on the selected texts. The workspace's
// state for the kind is turned first, and the targets then follow it.
void ViewTextFormatting::OnShiftCommand(UINT id)
{
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    // Any other id counts as subscript.
    const bool raised = id == ID_SUPERSCRIPT;
    // A reference, so turning it writes to the workspace, and the change applied to the texts
    // below reads the same value.
    bool& state = raised ? workspace->m_CurrentSuperscript : workspace->m_CurrentSubscript;
    state = !state;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (ViewFormatEditing(view_)) {
        view_.inPlaceText.inPlaceEditor.RunCommand(raised ? platform::kRichCommandSuperscript : platform::kRichCommandSubscript);
        // The command came from outside the editor, so the focus is set there for typing to go on.
        view_.inPlaceText.inPlaceEditor.SetFocus();
        if (doc)
            doc->SetModifiedFlag(true);
        return;
    }
    if (!doc)
        return;
    const std::vector<CFormText*> targets = ViewFormatTargets(view_, *doc);
    if (targets.empty())
        return;
    ViewFormatApply(view_, *doc, targets, [&](CFormText& text) {
        // A text without runs has nothing to shift. Returning false keeps it from being measured
        // and from marking the document.
        if (text.runs.GetSize() == 0 || !SetRunsShifted(text, raised, state))
            return false;
        MeasureAndBoundText(*doc, text, ViewFormatIsDataBox(&text));
        return true;
    });
}

void ViewTextFormatting::OnUpdateShiftCommand(CCmdUI& cmdUI)
{
    const bool raised = cmdUI.m_nID == ID_SUPERSCRIPT;
    const int command = raised ? platform::kRichCommandSuperscript : platform::kRichCommandSubscript;
    const int other = raised ? platform::kRichCommandSubscript : platform::kRichCommandSuperscript;
    const Workspace* workspace = GetWorkspace();
    if (ViewFormatEditing(view_)) {
        const auto* text = static_cast<const CFormText*>(view_.inPlaceText.editedObject);
        // The two shifts exclude each other in the editor: while text is raised, the subscript
        // button is disabled until superscript is taken off. Right-to-left text offers neither.
        cmdUI.Enable(text && !text->rightToLeft && view_.inPlaceText.inPlaceEditor.IsCommandEnabled(command)
                     && !view_.inPlaceText.inPlaceEditor.IsCommandChecked(other));
        cmdUI.SetCheck(view_.inPlaceText.inPlaceEditor.IsCommandChecked(command));
        return;
    }
    CDravikDoc* doc = view_.GetDravikDoc();
    const std::vector<CFormText*> targets = doc ? ViewFormatTargets(view_, *doc) : std::vector<CFormText*>{};
    if (!targets.empty()) {
        // Set on the runs through the command only, as the first run shows.
        const CFormText& text = *targets.front();
        const uint32_t bit = raised ? text_data_record::kSuperscript : text_data_record::kSubscript;
        cmdUI.Enable(true);
        // Only the first text's first run is read, so a mixed selection shows the state of that
        // run.
        cmdUI.SetCheck(text.runs.GetSize() > 0 && (text.runs[0].flags & bit));
        return;
    }
    // With no target the buttons stand for new text, where one shift again blocks the other.
    const bool otherOn = workspace && (raised ? workspace->m_CurrentSubscript : workspace->m_CurrentSuperscript);
    cmdUI.Enable(!otherOn && !ViewFormatReadOnly() && !view_.HasSelectedKind());
    cmdUI.SetCheck(workspace && (raised ? workspace->m_CurrentSuperscript : workspace->m_CurrentSubscript));
}

namespace {

// Whether every counted text of the selection is bold (italic): what the
// style's button shows. Barcodes and texts in a font above 255 are not counted.
bool ViewFormatTargetsShowStyle(CDravikDoc& doc, const std::vector<CFormText*>& targets, bool italic)
{
    bool all = true;
    int counted = 0;
    for (const CFormText* text : targets) {
        // For a bulleted text this is the font after the bullet, so the bullet's own font does not
        // decide what the button shows.
        const int font = ViewFormatFontOf(*text);
        if (text->IsBarcode() || font > kViewFormatLastFont)
            continue;
        const FontStyleRequest style = StyleOfFont(doc, font);
        all = all && (italic ? style.italic : style.bold);
        ++counted;
    }
    // Without the count, a selection of nothing but barcodes would leave all at true and show the
    // button as pressed.
    return counted > 0 && all;
}

}  // namespace

// Sets the frame's bold or italic state, then has SetCurrentFont apply it. The state must be
// written first, since the call gets no style of its own, only the frame and the style flag.
void ViewTextFormatting::OnBoldItalicCommand(UINT id)
{
    CMainFrame* frame = GetMainFrame();
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!frame || !doc)
        return;
    bool& state = id == ID_ITALIC ? frame->m_Workspace.m_CurrentItalic : frame->m_Workspace.m_CurrentBold;
    const bool editing = ViewFormatEditing(view_);
    // While editing the list stays empty, so the state simply turns from the frame's value. With
    // texts selected it comes from them: one bold and one plain text give bold on for both, two
    // bold ones give bold off.
    const std::vector<CFormText*> targets = editing ? std::vector<CFormText*>{} : ViewFormatTargets(view_, *doc);
    // Selected texts turn from the style their button shows, whatever the
    // style new texts take.
    state = targets.empty() ? !state : !ViewFormatTargetsShowStyle(*doc, targets, id == ID_ITALIC);
    const bool anySelected = editing || !targets.empty();
    // Each object keeps its own face: only the style changes.
    const CString face = frame->m_Workspace.m_CurrentFontName;
    const bool took = view_.fonts.SetCurrentFont(*frame, *doc, face, true, kFontChangeStyle, 0);
    // A change that the selection or the editor refused turns the state back. With nothing
    // selected it stays as set, being the style for new texts.
    if (!took && anySelected)
        state = !state;
}

void ViewTextFormatting::OnUpdateBoldItalicCommand(CCmdUI& cmdUI)
{
    const CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    const Workspace& current = frame->m_Workspace;
    const bool italic = cmdUI.m_nID == ID_ITALIC;
    const bool on = italic ? current.m_CurrentItalic : current.m_CurrentBold;
    const bool otherOn = italic ? current.m_CurrentBold : current.m_CurrentItalic;
    // The current font's family decides whether the style is offered at all.
    const bool allowed = !(italic ? current.m_FamilyLacksItalic : current.m_FamilyLacksBold);
    const bool readOnly = ViewFormatReadOnly();
    if (ViewFormatEditing(view_)) {
        cmdUI.Enable(allowed);
        // A style the family lacks is not shown as pressed, even if the frame's state still has it
        // on.
        cmdUI.SetCheck(on && allowed);
        return;
    }
    CDravikDoc* doc = view_.GetDravikDoc();
    const std::vector<CFormText*> targets = doc ? ViewFormatTargets(view_, *doc) : std::vector<CFormText*>{};
    if (targets.empty()) {
        // With no text to act on, the button sets the style for new texts and shows the frame's
        // state as it is.
        cmdUI.Enable(allowed && !readOnly && (IsDataBoxKind(view_.selectedKind) || !view_.HasSelectedKind()));
        cmdUI.SetCheck(on);
        return;
    }
    // Barcodes and texts in a font above 255 are not counted.
    bool possible = false;
    for (const CFormText* text : targets) {
        const int font = ViewFormatFontOf(*text);
        if (text->IsBarcode() || font > kViewFormatLastFont)
            continue;
        const FontStyleChoices choices = AvailableFontStyles(*doc, font);
        // One counted text that can show the style is enough to enable the button. The other
        // style's state goes into the question: for italic, whether the face can show it together
        // with the present bold setting.
        possible = possible || (italic ? CanShowItalic(choices, otherOn) : CanShowBold(choices, otherOn));
    }
    cmdUI.Enable(possible && allowed && !readOnly);
    cmdUI.SetCheck(ViewFormatTargetsShowStyle(*doc, targets, italic));
}

// Steps the font size by one point. A multiple selection steps each object from its own size;
// otherwise the frame's current size is moved and then applied.
void ViewTextFormatting::OnFontSizeStepCommand(UINT id)
{
    CMainFrame* frame = GetMainFrame();
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!frame || !doc)
        return;
    // Sizes are in hundredths of a point, so 100 is one point. Any id but ID_FONT_INCREASE steps
    // down.
    const int step = id == ID_FONT_INCREASE ? 100 : -100;
    const CString face = frame->m_Workspace.m_CurrentFontName;
    if (!ViewFormatEditing(view_) && ViewFormatIsMulti(view_, *doc)) {
        // Every object steps from its own size; the frame's size stays.
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        // Read before the call and set again after it, so that whatever the stepping does to the
        // current size does not last.
        const int32_t size = frame->m_Workspace.m_CurrentFontSize;
        view_.fonts.SetCurrentFont(*frame, *doc, face, true,
                       kFontChangeSize | (step > 0 ? kFontChangeOnePointLarger : kFontChangeOnePointSmaller), 0);
        view_.fonts.SetCurrentFontSize(size);
        return;
    }
    // While the editor is open no snapshot of the document is taken.
    if (!ViewFormatEditing(view_))
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    const int32_t size = frame->m_Workspace.m_CurrentFontSize + step;
    // A size of 200 can still go down to 100, but 150 would give 50 and is refused.
    if (size < 100)
        return;  // no text below one point
    // The size must be set first, because SetCurrentFont is told only that the size changes, not
    // its value. A size that is not accepted is not applied.
    if (view_.fonts.SetCurrentFontSize(size))
        view_.fonts.SetCurrentFont(*frame, *doc, face, true, kFontChangeSize, 0);
}

void ViewTextFormatting::OnUpdateFontSizeStepCommand(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (ViewFormatEditing(view_)) {
        cmdUI.Enable(true);
        return;
    }
    // One text with a run that is no barcode is enough. With nothing selected the buttons are off,
    // unlike bold and italic, which then serve new texts.
    bool any = false;
    if (doc)
        for (const CFormText* text : ViewFormatTargets(view_, *doc))
            any = any || (!text->IsBarcode() && text->runs.GetSize() > 0);
    cmdUI.Enable(any && !ViewFormatReadOnly());
}

// Fills the dialog from the view's underline settings, or from the record of a single selected
// text, and after OK writes the choice back to the view, applies it and completes the record. The
// view comes first because ApplyViewUnderlineStyle reads only from it.
void ViewTextFormatting::OnUnderlineOptions()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CUnderlineOptions dialog(&view_);
    UnderlineStyle style{underlineDouble, underlineLineStyle, underlineThickness};
    // The view keeps one value and a flag for its kind. The dialog gets the colour in both forms,
    // the missing one converted from the other.
    dialog.m_Colour = underlineColourCmyk ? CmykToRgb(underlineColour) : underlineColour;
    dialog.m_Cmyk = underlineColourCmyk ? underlineColour : RgbToCmyk(dialog.m_Colour);
    // One selected text with a record shows the record's settings.
    CFormText* recordOwner = nullptr;
    if (doc && !ViewFormatEditing(view_) && !ViewFormatIsMulti(view_, *doc) && view_.selectedObject
        && IsTextObjectKind(view_.selectedKind)) {
        auto* text = static_cast<CFormText*>(view_.selectedObject);
        if (const auto& record = text->underline) {
            // Remembered for the end, where distance and colour go straight into this text's
            // record.
            recordOwner = text;
            // The settings are packed in the record: bit 0 of flags is the double line, the low
            // two bits of value2 the line style, and the low four bits of value4 the thickness,
            // from 0 to 15 quarters.
            style = {(record->flags & 1) != 0, static_cast<int>(record->value2 & 3),
                     static_cast<int>(record->value4 & 0xF)};
            dialog.m_Distance = UnderlineDistance(*record);
            dialog.m_ColourFlag = (record->flags & 2) != 0;
            // Bit 1 of flags says that the record has a colour of its own. Only then is the low
            // byte of its colour read as a document colour slot.
            if (dialog.m_ColourFlag) {
                ColorReference slot;
                slot.slot = static_cast<uint8_t>(record->colour & 0xFF);
                dialog.m_Colour = GetDocColorValue(*doc, slot, false);
                dialog.m_Cmyk = IsDocColorCmyk(*doc, slot.slot) ? GetDocColorValue(*doc, slot, true)
                                                                : RgbToCmyk(dialog.m_Colour);
            }
        }
    }
    dialog.m_Type = style.doubleLine ? 1 : 0;
    dialog.m_LineStyle = style.lineStyle;
    // The thickness is kept in quarter points; the dialog shows points.
    const int quarters = style.thickness;
    const char16_t* const quarterTexts[] = {u"0", u"25", u"5", u"75"};
    // A thickness of 6 quarters gives 6 / 4 = 1 and the remainder 2, so 1.5 with the locale's
    // decimal character; 4 gives 1.0. The whole points are a single digit, which is enough for the
    // 15 quarters (3.75) a record can hold.
    dialog.m_Thickness = CString(1, static_cast<char16_t>(u'0' + quarters / 4)) + DecimalCharacter()
                         + quarterTexts[quarters % 4];
    // "Underline No-Lead-Trail Spaces": option word 3, bit 20.
    if (const Workspace* workspace = GetWorkspace())
        dialog.m_NoLeadTrail = (workspace->m_Preferences.OptionWords[3] >> 20) & 1;
    // Up to here only the dialog has been filled, so cancelling leaves the view and the record as
    // they were.
    if (dialog.DoModal() != IDOK)
        return;
    underlineDouble = dialog.m_Type == 1;
    underlineLineStyle = dialog.m_LineStyle;
    const std::optional<int> thickness = CUnderlineOptions::QuarterPoints(dialog.m_Thickness);
    // Text that gives no number, or less than one quarter point, is stored as thickness 0.
    underlineThickness = thickness && *thickness >= 1 ? *thickness : 0;
    // Without the colour flag the view keeps its former colour, ready for the next time the dialog
    // opens.
    if (dialog.m_ColourFlag) {
        underlineColourCmyk = dialog.m_CmykFlag != 0;
        underlineColour = underlineColourCmyk ? dialog.m_Cmyk : dialog.m_Colour;
    }
    const Workspace* workspace = GetWorkspace();
    // Has to be read before the call below, which turns the underline on when it was off. Read
    // afterwards, it would no longer tell a restyled underline from a new one.
    const bool restyled = workspace && workspace->m_CurrentUnderline;
    // This may run the underline command and so change the owner's record, which is why the record
    // is asked for again through its owner afterwards.
    ApplyViewUnderlineStyle();
    // The record keeps the distance typed, and, when it was restyled, the
    // colour chosen.
    if (!recordOwner || !recordOwner->underline)
        return;
    bool changed = SetUnderlineDistance(*recordOwner->underline, dialog.m_Distance);
    // The colour call stands first in the expression so that it runs even when the distance has
    // already changed; with the operands swapped it would be skipped.
    if (restyled && dialog.m_ColourFlag)
        changed = SetUnderlineColour(*doc, *recordOwner->underline, underlineColour, underlineColourCmyk) || changed;
    if (changed) {
        doc->SetModifiedFlag(true);
        view_.InvalidateRect(nullptr);
    }
}
