/*
 * Replaces one font by another in a single object, a selection, or the whole document together
 * with the other forms of its job. OnReplaceFonts chooses the scope and a reference font, runs the
 * dialog and turns the answer into an old and a new font number. Each scope ends in
 * ReplaceFontInObject, which finds where that kind of object keeps its font and adds to one
 * counter shared by the whole run. Numbers count only within one document, so the step to other
 * job forms passes names instead. The font table is compacted before the first number is read and
 * again after the replacement.
 */
#include "view/ReplaceFonts.h"

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/rcd_condition_tree.h"
#include "model/text_condition.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "data/DataBoxMeasure.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "fonts/BuildFontNameFromParts.h"
#include "model/CompactDocumentFonts.h"
#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "model/PrinterFontNames.h"
#include "model/font_record.h"
#include "fonts/ui/CSetFont.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormOMR.h"
#include "model/FormObjectVisitor.h"
#include "platform/ui/Messages.h"
#include "job/ProjectPages.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kFontsChangedMessage = 15302;
constexpr uint32_t kNoMatchingFontsMessage = 15308;

// The runs of one object: the first match only when the orientations agree
// or the object uses one font; then every match. The number of runs changed.
unsigned ReplaceFontInRuns(const OrvexDoc_struct& doc, OCArray<text_data_record>& runs, int& orientation,
                           bool allShare, int oldNumber, int newNumber)
{
    unsigned changed = 0;
    int newOrientation = 0;
    // newOrientation is filled whether or not the two agree; it is needed below when the
    // replacement goes ahead in spite of a difference.
    const bool matches = FontOrientationMatches(doc, newNumber, orientation, newOrientation);
    for (text_data_record& run : runs) {
        if (!run.SetsFont() || run.fontNumber != oldNumber)
            continue;
        // The first match decides for the whole object. With orientation 1, a new font of
        // orientation 0 and runs in fonts 3 and 5, replacing 3 changes nothing; if all the runs
        // use 3, they change and the orientation becomes 0.
        if (changed == 0 && !matches && !allShare)
            return 0;
        run.fontNumber = static_cast<int16_t>(newNumber);
        ++changed;
    }
    // An object without a changed run must keep its orientation, so the caller's value is written
    // only here.
    if (changed > 0)
        orientation = newOrientation;
    return changed;
}

// Runs that set no font are passed over, and a list with no font at all counts as sharing one. -1
// marks that no font has been seen yet.
bool ReplaceFontsRunsShareOneFont(const OCArray<text_data_record>& runs)
{
    int font = -1;
    for (const text_data_record& run : runs) {
        if (!run.SetsFont())
            continue;
        if (font >= 0 && run.fontNumber != font)
            return false;
        font = run.fontNumber;
    }
    return true;
}

Workspace* ReplaceFontsWorkspace();

// A data box shows the current record again in its new font before it is measured.
void ReplaceFontsRemeasure(CDravikDoc& doc, CFormText& text, CFormDataBox* box)
{
    if (box) {
        // Without a workspace there is no record to merge, and the box is measured with the runs
        // it has.
        if (Workspace* workspace = ReplaceFontsWorkspace()) {
            DocumentRecord record(doc, *workspace);
            MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, false);
        }
    }
    // The box pointer, when given, is the same object as the text; here it only tells the
    // measuring that this is a data box.
    MeasureAndBoundText(doc, text, box != nullptr);
}

// Prefers the main frame's workspace and falls back to the global one. The result can be null, so
// callers test it.
Workspace* ReplaceFontsWorkspace()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->m_Workspace : GetWorkspace();
}

// Only the first run counts. An object with no runs, or whose first run sets no font, is taken to
// use font 1.
int ReplaceFontsFirstRunFont(const CFormText& text)
{
    return !text.runs.IsEmpty() && text.runs[0].SetsFont() ? text.runs[0].fontNumber : 1;
}

CString ReplaceFontsStyleName(const font_record* record, const CString& last)
{
    // Without a record there is no weight to name, so the style used last time is offered again.
    if (!record)
        return last;
    const bool italic = (record->style & 1) != 0;
    if (record->Weight() >= 10)
        return italic ? u"Bold-Italic" : u"Bold";
    if (record->Weight() >= 5)
        return u"Regular";
    return italic ? u"Light-Italic" : u"Light";
}

// The number of `name` in `doc`, defined when missing; -1 on failure.
int ReplaceFontsNumberOfName(CDravikDoc& doc, const CString& name)
{
    const int number = FindFontNumber(doc, name);
    // A number outside 1 to fontCount means the name is not in the table, so 0 and -1 both lead to
    // a new slot.
    if (number >= 1 && number <= doc.FontTable.fontCount)
        return number;
    return DefineFontSlot(doc, name, false, false, true);
}

}  // namespace

// Loads the job's other forms one after another into the same document object, replaces the font
// in each and finally loads the form that was open before. Needs an open job; without one it
// returns false and loads nothing. The counter goes on from the value the caller passes in.
bool ReplaceFontInOtherJobForms(CDravikView* view, CDravikDoc& doc, const CString& oldName, const CString& newName,
                                unsigned& counter)
{
    Workspace* workspace = ReplaceFontsWorkspace();
    if (!workspace || !workspace->m_JobWindow.job)
        return false;
    JobWindowState& window = workspace->m_JobWindow;
    ProjectPageVisit visit;
    bool changed = false;
    CDravikDoc* slot = &doc;
    // Saved before the loop because every load changes the document's modified state; it is put
    // back once the own form is loaded again.
    const int32_t ownModified = doc.Modified;
    while (NextJobFormForSearch(*workspace, doc.DocumentPath, visit)) {
        // The entry is copied because its element is erased just below, while the load still needs
        // its address.
        const JobTreeDataCommandLine entry = visit.entries.front();
        _form_record* record = visit.pages.front();
        visit.entries.erase(visit.entries.begin());
        visit.pages.erase(visit.pages.begin());
        // Loading carries the previous form's modified state over: the
        // form takes its own again.
        const OrvexDoc_struct* stored = workspace->FindOpenRecordByPath(FileNamePart(record->name), nullptr);
        // A form without an open record has no state to take back and counts as unmodified.
        const int32_t storedModified = stored ? stored->Modified : 0;
        // A failed load ends the search but not the method: the own form is still loaded back, and
        // forms already changed still count.
        if (!window.LoadJobFormIntoDocument(slot, &entry, record, nullptr, nullptr, false) || !slot)
            break;
        slot->Modified = storedModified;
        // Each form numbers its fonts its own way: both are found by name.
        const int oldNumber = FindFontByAnyName(*slot, oldName);
        // A form without the old font is skipped before the new name is looked up, so it gets no
        // new font slot that nothing would use.
        if (oldNumber < 1 || oldNumber > slot->FontTable.fontCount)
            continue;
        const int newNumber = ReplaceFontsNumberOfName(*slot, newName);
        // Skips a form where the new font could not be defined, or where both names lead to the
        // same number.
        if (newNumber < 1 || newNumber == oldNumber)
            continue;
        if (ReplaceFontInDocument(view, *slot, oldNumber, newNumber, counter)) {
            CompactDocumentFonts(view, *slot, KindNone);
            slot->SetModifiedFlag(true);
            slot->Modified = 1;  // what the form's record takes over
            changed = true;
        }
    }
    // The loop leaves another form in the document, so the user's own form must come back. Its old
    // modified state is restored here, and OnReplaceFonts marks it as modified afterwards if
    // anything was replaced.
    if (visit.ownEntry && window.LoadJobFormIntoDocument(slot, &*visit.ownEntry, nullptr, nullptr, nullptr, false) &&
        slot)
        slot->Modified = ownModified;
    return changed;
}

// Besides the comparison, this hands back the font's orientation in found on either result; the
// OMR branch uses only that value.
bool FontOrientationMatches(const OrvexDoc_struct& doc, int number, int orientation, int& found)
{
    found = FontNumberOrientation(doc.FontTable, number);
    return found == orientation;
}

bool AllRunsShareFont(const CFormText& text) { return ReplaceFontsRunsShareOneFont(text.runs); }

// The flag is shared by all levels of the tree and never cleared here, so the caller must start it
// as false. That is also why the result of the inner call can be ignored.
bool ReplaceFontInConditionTree(OCArray<text_condition>& nodes, int oldNumber, int newNumber, bool& replaced)
{
    for (text_condition& node : nodes) {
        if (node.node_type == kNodeTextRuns && node.text_runs) {
            for (text_data_record& run : *node.text_runs) {
                if (run.SetsFont() && run.fontNumber == oldNumber) {
                    run.fontNumber = static_cast<int16_t>(newNumber);
                    replaced = true;
                }
            }
        }
        if (node.children)
            ReplaceFontInConditionTree(*node.children, oldNumber, newNumber, replaced);
    }
    return replaced;
}

bool ReplaceFontInRuleList(OCArray<rcd_condition_tree>& nodes, int oldNumber, int newNumber)
{
    bool replaced = false;
    for (rcd_condition_tree& node : nodes) {
        // Only font entries with all three fields at 0 are changed; any other node keeps its font
        // number, but its children are still searched.
        const bool fontEntry = node.node_type == kNodeFontFormat && node.use_current_font == 0 && node.do_not_print == 0
                               && node.end_data_area == 0;
        if (fontEntry && node.font_number == oldNumber) {
            node.font_number = static_cast<int16_t>(newNumber);
            replaced = true;
        }
        // The call stands left of the || on purpose: the other way round, a match found earlier
        // would skip this subtree.
        if (node.children)
            replaced = ReplaceFontInRuleList(*node.children, oldNumber, newNumber) || replaced;
    }
    return replaced;
}

// Works on one object and returns whether it changed; a null object gives false. The counter grows
// by the number of runs for plain runs, but by 1 for a condition tree, an OMR mark or a graph.
bool ReplaceFontInObject(CDravikDoc& doc, CObject* object, int kind, int oldNumber, int newNumber, unsigned& counter)
{
    if (!object)
        return false;
    bool replaced = false;
    VisitFormObject(
        kind, *object,
        [&](CFormText& text) {
            // fontOrientation is passed by reference, so a successful replacement also gives the
            // text the new font's orientation.
            const unsigned changed = ReplaceFontInRuns(doc, text.runs, text.fontOrientation, AllRunsShareFont(text),
                                                       oldNumber, newNumber);
            // The dot leader has no font of its own: it is drawn in its run's.
            if (changed == 0)
                return;
            counter += changed;
            ReplaceFontsRemeasure(doc, text, nullptr);
            replaced = true;
        },
        [&](CFormDataBox& box) {
            unsigned changed = 0;
            // A box keeps its fonts in one of three places, tested in this order: the conditional
            // text's tree, its own runs when it has no record conditions, or else the rule list.
            // Only the place in use is changed.
            if (box.conditionalText && !box.textConditions.IsEmpty()) {
                bool inTree = false;
                changed = ReplaceFontInConditionTree(box.textConditions, oldNumber, newNumber, inTree) ? 1 : 0;
            } else if (box.recordConditions.IsEmpty()) {
                // The runs shown for the record take the font too, until merged again.
                int orientation = box.fontOrientation;
                // The shown runs work on a copy of the orientation. Otherwise they could change
                // the box's value first, and its own runs would then be compared with the new
                // orientation instead of the old one.
                if (OCArray<text_data_record>* shown = doc.WindowMerged().Find(box))
                    ReplaceFontInRuns(doc, *shown, orientation, ReplaceFontsRunsShareOneFont(*shown), oldNumber,
                                      newNumber);
                // Only the box's own runs decide the count; what changed in the shown runs is not
                // added, so no run is counted twice.
                changed =
                    ReplaceFontInRuns(doc, box.runs, box.fontOrientation, AllRunsShareFont(box), oldNumber, newNumber);
            } else {
                changed = ReplaceFontInRuleList(box.recordConditions, oldNumber, newNumber) ? 1 : 0;
            }
            if (changed == 0)
                return;
            counter += changed;
            ReplaceFontsRemeasure(doc, box, &box);
            replaced = true;
        },
        [&](CFormOMR& omr) {
            // A mark has a single font, so there is no orientation test as for runs: it always
            // takes over the new font's orientation.
            if (omr.textFont != oldNumber)
                return;
            omr.textFont = static_cast<int16_t>(newNumber);
            int found = 0;
            FontOrientationMatches(doc, newNumber, omr.orientation, found);
            omr.orientation = found;
            ++counter;
            replaced = true;
        },
        [&](CFormDDGraph& graph) {
            if (graph.fontNumber != oldNumber)
                return;
            graph.fontNumber = static_cast<int16_t>(newNumber);
            ++counter;
            replaced = true;
        });
    return replaced;
}

bool ReplaceFontInDocument(CDravikView*, CDravikDoc& doc, int oldNumber, int newNumber, unsigned& counter)
{
    // Every object that keeps a font, texts first; the kinds that keep none
    // are left alone.
    bool changed = false;
    for (const auto& kind : doc.ObjectLists.ListsInOrder({KindText, KindDataBox, KindOmr, KindDDGraph}))
        for (CObject* object : kind.list.AnyObjects())
            changed = ReplaceFontInObject(doc, object, kind.behaviour.Kind(), oldNumber, newNumber, counter) || changed;
    return changed;
}

bool ReplaceFontInSelection(CDravikDoc& doc, int oldNumber, int newNumber, unsigned& counter)
{
    bool changed = false;
    // The list is copied, so the loop does not depend on the document's group staying unchanged
    // while its objects are measured again.
    const OCArray<s_FormGroupElements> members = doc.GroupMembers[0];
    for (const s_FormGroupElements& member : members)
        changed = ReplaceFontInObject(doc, member.object, member.kind, oldNumber, newNumber, counter) || changed;
    return changed;
}

// Gathers texts first, then data boxes, as the dialog's objects for the document scope. The
// pointers still belong to the document.
std::vector<s_FormGroupElements> CollectTextObjects(const CDravikDoc& doc)
{
    std::vector<s_FormGroupElements> objects;
    for (CFormText* text : doc.ListOf<CFormText>().Objects())
        objects.push_back({text, KindText});
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        objects.push_back({box, KindDataBox});
    return objects;
}

void ViewFonts::OnReplaceFonts()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* workspace = ReplaceFontsWorkspace();
    if (!doc || !workspace)
        return;
    CompactDocumentFonts(&view_, *doc, view_.selectedKind);

    // The scope and the font the dialog starts from.
    int scope = 2;
    // Stays -1 when no object supplies a font, for example for a group without a text or data box;
    // the command then ends without a dialog.
    int reference = -1;
    OCArray<s_FormGroupElements> objects;
    const bool selectedTextKind = IsTextObjectKind(view_.selectedKind);
    if (view_.selectedObject && (selectedTextKind || IsOmrFieldKind(view_.selectedKind) || IsGraphKind(view_.selectedKind))) {
        // Scope 0 is the one selected object, 1 the group and 2 the whole document, which also
        // takes in the job's other forms.
        scope = 0;
        objects.Add({view_.selectedObject, view_.selectedKind});
        if (selectedTextKind)
            reference = ReplaceFontsFirstRunFont(*static_cast<CFormText*>(view_.selectedObject));
        else if (IsOmrFieldKind(view_.selectedKind))
            reference = static_cast<CFormOMR*>(view_.selectedObject)->textFont;
        else
            reference = static_cast<CFormDDGraph*>(view_.selectedObject)->fontNumber;
    } else if (view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        scope = 1;
        objects = doc->GroupMembers[0];
        // The first text or data box in the group gives the reference font; OMR marks and graphs
        // are passed over here but are still replaced later.
        for (const s_FormGroupElements& member : objects) {
            if (IsTextObjectKind(member.kind)) {
                reference = ReplaceFontsFirstRunFont(*static_cast<CFormText*>(member.object));
                break;
            }
        }
    } else {
        for (const s_FormGroupElements& member : CollectTextObjects(*doc))
            objects.Add(member);
        const auto texts = doc->ListOf<CFormText>().Objects();
        const auto boxes = doc->ListOf<CFormDataBox>().Objects();
        if (!texts.empty())
            reference = ReplaceFontsFirstRunFont(*texts.front());
        else if (!boxes.empty())
            reference = ReplaceFontsFirstRunFont(*boxes.front());
    }
    if (reference < 0)
        return;

    const font_record* record = reference < kFontSlotCount ? doc->FontTable.fontSlots[reference] : nullptr;
    FontNameOfNumber referenceName;
    GetFontNameByIndex(*doc, reference, referenceName, false, false);
    static constexpr const char16_t* kOrientationNames[] = {u"Landscape", u"Portrait", u"Inverse Landscape",
                                                            u"Inverse Portrait"};
    CSetFont dialog(&view_);
    dialog.m_SelectedFont = referenceName.name;
    dialog.m_ChangeTo = referenceName.name;
    // A missing record or a size of 0 has nothing to show, so the size from the last replacement
    // is offered.
    dialog.m_Size = record && record->pointSize ? FormatHundredths(record->pointSize) : workspace->m_ReplaceFontsSize;
    dialog.m_Style = ReplaceFontsStyleName(record, workspace->m_ReplaceFontsStyle);
    // The mask keeps the index within the four names: a value of 6 gives 6 & 3 = 2, Inverse
    // Landscape.
    dialog.m_Orientation = kOrientationNames[(record ? FontNumberOrientation(doc->FontTable, reference)
                                                     : doc->Fonts.fontMode) & 3];
    dialog.m_FontName = workspace->m_ReplaceFontsFace;
    dialog.m_Document = doc;
    dialog.m_Scope = scope;
    dialog.m_Objects = objects;
    {
        DeferredTimerPause pause(GetMainFrame());
        if (dialog.DoModal() != IDOK)
            return;
    }
    workspace->m_ReplaceFontsFace = dialog.m_FontName.substr(0, 49);

    int oldNumber = reference;
    // With m_ExchangeBase set, these starting values are used as they are: the reference font is
    // replaced by font 1. If the reference is font 1 already, nothing is replaced and the closing
    // message says so.
    int newNumber = 1;
    if (dialog.m_ExchangeBase) {
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    } else {
        workspace->m_ReplaceFontsSize = dialog.m_Size.substr(0, 15);
        workspace->m_ReplaceFontsStyle = dialog.m_Style;
        oldNumber = FindFontByAnyName(*doc, dialog.m_SelectedFont);
        // Choosing the same font, or one the table does not hold, ends the command without a
        // message and before an undo snapshot is taken.
        if (dialog.m_ChangeTo == dialog.m_SelectedFont || oldNumber < 1 || oldNumber > doc->FontTable.fontCount)
            return;
        // Taken before the lookup below, which may already add a font slot to the document.
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        const auto name = BuildFontNameFromParts(*doc, dialog.m_FontName, dialog.m_Style, dialog.m_Size,
                                                 dialog.m_Orientation);
        // Stays -1 when no name can be built from the parts; the replacement is then skipped and
        // the no-match message appears.
        newNumber = -1;
        if (name) {
            newNumber = FindFontNumber(*doc, *name);
            if (newNumber < 1 || newNumber > doc->FontTable.fontCount)
                newNumber = DefineFontSlot(*doc, *name, false, false, true);
        }
    }

    unsigned counter = 0;
    bool changed = false;
    if (newNumber > 0 && newNumber != oldNumber) {
        if (scope == 0)
            changed = ReplaceFontInObject(*doc, view_.selectedObject, view_.selectedKind, oldNumber, newNumber, counter);
        else if (scope == 1)
            changed = ReplaceFontInSelection(*doc, oldNumber, newNumber, counter);
        else {
            FontNameOfNumber oldName;
            FontNameOfNumber newName;
            // Both names are read while the document still holds its own form, since the numbers
            // mean nothing in the forms loaded later.
            GetFontNameByIndex(*doc, oldNumber, oldName, false, false);
            GetFontNameByIndex(*doc, newNumber, newName, false, false);
            changed = ReplaceFontInDocument(&view_, *doc, oldNumber, newNumber, counter);
            // The job's other forms are searched even when this document had no match, and a match
            // in any of them is enough for success.
            if (doc->Job && ReplaceFontInOtherJobForms(&view_, *doc, oldName.name, newName.name, counter))
                changed = true;
        }
    }
    // Without a change the command stops here, so the document is neither marked as modified nor
    // redrawn.
    if (!changed) {
        ShowOkBox(FormatMessageText(kNoMatchingFontsMessage, {}), CString(), platform::MessageIcon::Exclamation);
        return;
    }
    CompactDocumentFonts(&view_, *doc, view_.selectedKind);
    doc->SetModifiedFlag(true);
    view_.InvalidateRect(nullptr);
    // The number shown covers the whole run, including what was replaced in other job forms.
    const platform::FormatArg count(counter);
    ShowOkBox(FormatMessageText(kFontsChangedMessage, std::span<const platform::FormatArg>(&count, 1)), CString(),
              platform::MessageIcon::Information);
}
