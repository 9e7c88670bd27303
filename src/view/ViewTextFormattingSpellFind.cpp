// Spell Checker, Find and Replace: the scope from the view's selection (a
// group, one text or data box, else the whole page), the in-place edit
// stored first, and what the view does for the dialogs while they run.

#include <memory>

#include "app/CMainFrame.h"
#include "model/CurrentDocument.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Messages.h"
#include "richtext/TextObjectScope.h"
#include "richtext/ui/CFindReplaceDlg.h"
#include "richtext/ui/CSpellChk.h"
#include "view/CDravikView.h"
#include "model/DataFileFormat.h"

namespace {

struct SpellFindScope {
    int scope = 2;  // 0 the selected object, 1 the group, 2 the page
    CFormText* first = nullptr;
};

// A data file, XML or a no-data source: the view can show field names.
bool SpellFindHasData(const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    return (!data.dataFileName.empty() || GroupsFieldNames(data) || data.noDataMode) && !doc.IsNoDataMode();
}

}  // namespace

namespace {

CDravikDoc* SpellFindDocument(const CDravikView& view)
{
    CDravikDoc* doc = view.GetDravikDoc();
    return doc ? doc : GetCurrentDocument();
}

// The group, else the selected text or data box (its in-place edit stored
// first), else the page.
SpellFindScope SpellFindChooseScope(CDravikView& view, CDravikDoc& doc)
{
    if (view.editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty())
        return {1, nullptr};
    if (view.selectedObject && IsTextObjectKind(view.selectedKind)) {
        view.inPlaceText.EndIfEditing(doc);
        if (view.selectedObject && IsTextObjectKind(view.selectedKind))
            return {0, static_cast<CFormText*>(view.selectedObject)};
    }
    return {2, nullptr};
}

}  // namespace

void ViewTextFormatting::OnSpellCheck()
{
    if (spellCheckRunning)
        return;
    CDravikDoc* doc = SpellFindDocument(view_);
    if (!doc)
        return;
    const SpellFindScope scope = SpellFindChooseScope(view_, *doc);
    CSpellChk checker(*doc, static_cast<CSpellChk::Scope>(scope.scope), scope.first, &view_);
    if (!checker.FirstObject())
        return;
    checker.m_TakeViewUndo = [this, doc] { view_.undo.SaveUndoSnapshot(*doc, true, true, false); };
    checker.m_ReselectInView = [this, doc] {
        if (!view_.selectedObject)
            return;
        const std::unique_ptr<CDC> dc = view_.OpenClientDC();
        view_.selection.SelectObjectWithFeedback(*dc, *doc, view_.selectedObject);
    };
    spellCheckRunning = true;
    checker.DoModal();
    spellCheckRunning = false;
    view_.InvalidateRect(nullptr);
}

namespace {

void SpellFindOpenDialog(CDravikView& view, std::shared_ptr<CFindReplaceDlg>& held, bool replace)
{
    if (held && held->IsWindow() && !held->IsEnded())
        return;
    CDravikDoc* doc = SpellFindDocument(view);
    if (!doc)
        return;
    DeferredTimerPause pause(GetMainFrame());
    // Replace edits the field references, so with data they are shown while
    // its dialog is open; Find only looks, and the record stays in view.
    const bool hasData = replace && SpellFindHasData(*doc);
    const bool namesBefore = view.fieldNamesShown;
    if (hasData && !namesBefore)
        view.recordDisplay.OnViewFieldNames();
    if (replace)
        view.undo.SaveUndoSnapshot(*doc, true, true, false);
    const SpellFindScope scope = SpellFindChooseScope(view, *doc);
    auto dialog = std::make_shared<CFindReplaceDlg>(*doc, replace, static_cast<TextFinder::Scope>(scope.scope),
                                                    scope.first, &view);
    dialog->m_WhenClosed = [&view, hasData, namesBefore] {
        if (hasData && view.fieldNamesShown != namesBefore)
            view.recordDisplay.OnViewFieldNames();
        view.InvalidateRect(nullptr);
    };
    // The dialog starts from the frame's last texts; the view's own last
    // dialog, when there is one, gives them here.
    if (held) {
        dialog->m_FindWhat = held->m_FindWhat;
        dialog->m_ReplaceWith = held->m_ReplaceWith;
    }
    held = std::move(dialog);
    held->Create(&view);
}

}  // namespace

void ViewTextFormatting::OnFind() { SpellFindOpenDialog(view_, findDialog, false); }

void ViewTextFormatting::OnReplace() { SpellFindOpenDialog(view_, replaceDialog, true); }
