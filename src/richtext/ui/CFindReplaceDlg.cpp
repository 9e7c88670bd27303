/*
 * Runs the Find and Replace dialogs over a page's text and, in the whole-page scope, over the
 * project's other pages. Each press goes through OnFindReplace, which reads the controls, closes
 * the editor this dialog opened, asks the finder, and then either shows the match or moves on to
 * the next page. A finder belongs to one document, so NextProjectPage exchanges doc_ and finder_
 * together and carries the number of replacements over in replacements_.
 */
#include "richtext/ui/CFindReplaceDlg.h"

#include "app/CMainFrame.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "richtext/ui/EditorSelection.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& FindDlgTemplate()
{
    static const platform::DialogTemplate kFindDlgTemplate{CFindReplaceDlg::kFindIdd, u"Find", {0, 0, 236, 62}, {
        {ControlKind::Static, 0, u"Fi&nd what:", {4, 8, 46, 16}},
        {ControlKind::Edit, CFindReplaceDlg::kFindWhatId, u"", {47, 7, 176, 19}},
        {ControlKind::CheckBox, CFindReplaceDlg::kWholeWordId, u"Match &whole word only", {4, 26, 104, 38}},
        {ControlKind::CheckBox, CFindReplaceDlg::kMatchCaseId, u"Match &case", {4, 42, 68, 54}},
        {ControlKind::PushButton, IDOK, u"&Find Next", {182, 5, 232, 19}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {182, 23, 232, 37}},
    }};
    return kFindDlgTemplate;
}

const platform::DialogTemplate& ReplaceDlgTemplate()
{
    static const platform::DialogTemplate kReplaceDlgTemplate{CFindReplaceDlg::kReplaceIdd, u"Replace", {0, 0, 230, 94}, {
        {ControlKind::Static, 0, u"Fi&nd what:", {4, 9, 52, 17}},
        {ControlKind::Edit, CFindReplaceDlg::kFindWhatId, u"", {54, 7, 168, 19}},
        {ControlKind::Static, 0, u"Re&place with:", {4, 26, 52, 34}},
        {ControlKind::Edit, CFindReplaceDlg::kReplaceWithId, u"", {54, 24, 168, 36}},
        {ControlKind::CheckBox, CFindReplaceDlg::kWholeWordId, u"Match &whole word only", {5, 46, 109, 58}},
        {ControlKind::CheckBox, CFindReplaceDlg::kMatchCaseId, u"Match &case", {5, 62, 64, 74}},
        {ControlKind::PushButton, IDOK, u"&Find Next", {174, 4, 224, 18}, ctl::DefaultButton},
        {ControlKind::PushButton, CFindReplaceDlg::kReplaceId, u"&Replace", {174, 21, 224, 35}},
        {ControlKind::PushButton, CFindReplaceDlg::kReplaceAllId, u"Replace &All", {174, 38, 224, 52}},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {174, 55, 224, 69}},
    }};
    return kReplaceDlgTemplate;
}

}  // namespace

CFindReplaceDlg::CFindReplaceDlg(CDravikDoc& doc, bool replace, TextFinder::Scope scope, CFormText* first,
                                 CWnd* parent)
    : CDialog(replace ? ReplaceDlgTemplate() : FindDlgTemplate(), parent),
      doc_(&doc),
      replace_(replace),
      scope_(scope),
      finder_(std::make_unique<TextFinder>(doc, scope, first))
{
}

const MessageMap& CFindReplaceDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CFindReplaceDlg>(CDialog::ClassMessageMap())
                                      .Command(kReplaceId, &CFindReplaceDlg::OnReplaceOne)
                                      .Command(kReplaceAllId, &CFindReplaceDlg::OnReplaceAll);
    return map;
}

void CFindReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFindWhatId, m_FindWhat);
    // The Find template has no "Replace with" box, so that exchange must stay out of it.
    if (replace_)
        DDX_Text(pDX, kReplaceWithId, m_ReplaceWith);
}

bool CFindReplaceDlg::OnInitDialog()
{
    // The frame's texts are taken only when the caller set neither one. This comes before the base
    // call, which moves the members into the controls.
    if (const CMainFrame* frame = GetMainFrame(); frame && m_FindWhat.empty() && m_ReplaceWith.empty()) {
        m_FindWhat = frame->m_LastFindText;
        m_ReplaceWith = frame->m_LastReplaceText;
    }
    CDialog::OnInitDialog();
    const bool all = scope_ == TextFinder::kWholePage;
    if (replace_)
        SetWindowText(all ? u"Replace - Search all text on form" : u"Replace - Search selected text only");
    else
        SetWindowText(all ? u"Find - Search all text on form" : u"Find - Search selected text only");
    return true;
}

void CFindReplaceDlg::OnCancel()
{
    // Only an editor this dialog opened is ended. The callback runs last, when the dialog has
    // already been cancelled.
    if (editorLoaded_)
        EndViewEditing(GetParent(), *doc_);
    CDialog::OnCancel();
    if (m_WhenClosed)
        m_WhenClosed();
}

unsigned CFindReplaceDlg::ReadFlags() const
{
    const auto checked = [this](UINT id) { return GetDlgItemAs<CButton>(id)->GetCheck() == BST_CHECKED; };
    // Both boxes ticked give 2 | 4 = 6; with the Find Next flag 8 the press carries 14.
    return (checked(kWholeWordId) ? kWholeWordFlag : 0u) | (checked(kMatchCaseId) ? kMatchCaseFlag : 0u);
}

void CFindReplaceDlg::ShowMatchInEditor()
{
    // editorLoaded_ goes along so that the call can note that the editor is now open on this
    // dialog's behalf. The focus then returns to the dialog, ready for the next press.
    if (CFormText* object = finder_->CurrentObject())
        SelectInViewEditor(GetParent(), *doc_, *object, finder_->SelectionFirst(), finder_->SelectionLast(),
                           editorLoaded_);
    if (IsWindow())
        SetFocus();
}

void CFindReplaceDlg::KeepTextsInFrame() const
{
    if (CMainFrame* frame = GetMainFrame()) {
        frame->m_LastFindText = m_FindWhat;
        if (replace_)
            frame->m_LastReplaceText = m_ReplaceWith;
    }
}

void CFindReplaceDlg::PageDone()
{
    CString text = platform::FormatRuntime(platform::LoadString(15010), m_FindWhat);
    // Pages left behind are counted in replacements_, the present one in the finder: 3 before and
    // 2 here are reported as 5. Clearing replacements_ keeps a later press from reporting the
    // earlier pages again.
    const int count = replacements_ + finder_->TakeReplacementCount();
    replacements_ = 0;
    if (count > 0)
        text += platform::FormatRuntime(platform::LoadString(15463), static_cast<unsigned>(count));
    platform::ShowMessageBox(text, u"", MB_OK | MB_ICONINFORMATION);
}

bool CFindReplaceDlg::NextProjectPage()
{
    Workspace* frame = GetWorkspace();
    if (scope_ != TextFinder::kWholePage || !frame)
        return false;
    if (!CollectOtherProjectPages(*frame, doc_->DocumentPath, pages_) || pages_.entries.empty())
        return false;
    // The mark is read before the load and OR-ed into the loaded document afterwards, so a change
    // made on the previous page is not lost with it.
    const int32_t modified = doc_->Modified;
    const JobTreeDataCommandLine entry = pages_.entries.front();
    _form_record* record = pages_.pages.front();
    // Entries and pages are parallel lists, so their fronts are taken and erased together. The
    // entry is copied first because the load needs it after the erase.
    pages_.entries.erase(pages_.entries.begin());
    pages_.pages.erase(pages_.pages.begin());
    CDravikDoc* slot = doc_;
    // slot goes in as the present document and comes back as the loaded one. On failure doc_ and
    // finder_ stay as they were.
    if (!frame->m_JobWindow.LoadJobFormIntoDocument(slot, &entry, record, nullptr, nullptr, true) || !slot)
        return false;
    slot->Modified |= modified;
    doc_ = slot;
    // This must be read before the next line destroys the old finder.
    replacements_ += finder_->TakeReplacementCount();
    finder_ = std::make_unique<TextFinder>(*doc_, scope_, nullptr);
    return true;
}

void CFindReplaceDlg::OnFindReplace(unsigned flags)
{
    m_FindWhat = GetDlgItemText(kFindWhatId);
    if (replace_)
        m_ReplaceWith = GetDlgItemText(kReplaceWithId);
    KeepTextsInFrame();
    // The dialog is modeless, so the object of the last match may have been deleted in the view
    // since the previous press.
    finder_->ForgetVanishedObject();
    // The editor this dialog opened gives its text back before the runs are
    // searched or changed; the match found opens it again.
    if (editorLoaded_) {
        EndViewEditing(GetParent(), *doc_);
        editorLoaded_ = false;
    }
    const bool wholeWord = (flags & kWholeWordFlag) != 0;
    const bool matchCase = (flags & kMatchCaseFlag) != 0;
    // Each round deals with one page. A match ends the press; without one the same request is
    // repeated on the next page. Replace All leaves found false, so it runs through the pages
    // until none follows and then reports the total.
    for (;;) {
        bool found = false;
        if (!finder_->CurrentObject()) {
            found = false;
        } else if (flags & kReplaceAllFlag) {
            finder_->ReplaceAll(m_FindWhat, m_ReplaceWith, matchCase, wholeWord);
        } else if (flags & kReplaceFlag) {
            found = finder_->Replace(m_FindWhat, m_ReplaceWith, matchCase, wholeWord);
        } else {
            found = finder_->FindNext(m_FindWhat, matchCase, wholeWord);
        }
        if (found) {
            ShowMatchInEditor();
            return;
        }
        if (!NextProjectPage())
            break;
    }
    PageDone();
}
