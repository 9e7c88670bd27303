/*
 * Walks the static text of one object, a selection or a whole page word by word, and stops at
 * words the user must decide on. FindNextMisspelledWord drives it: NextWordAcrossObjects supplies
 * words from the scanner and moves on through conditional texts and objects, ShowWord presents a
 * finding, and PageDone goes to the next project page or ends the check. m_Object, m_TextLists,
 * m_ListIndex and m_Scanner describe one place together, so they are set through PrepareObject and
 * StartTextList. The view's editor may hold the object's text, so it is closed before runs change
 * or the object is left.
 */
#include "richtext/ui/CSpellChk.h"

#include <algorithm>
#include <utility>

#include "model/text_condition.h"
#include "data/DataBoxMerge.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "richtext/ConditionalTextRuns.h"
#include "richtext/ReplaceWordInRuns.h"
#include "richtext/SpellLanguages.h"
#include "richtext/TextObjectScope.h"
#include "richtext/ui/EditorSelection.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
using platform::SpellCheck;
namespace ctl = platform::ctl;

const platform::DialogTemplate& SpellChkTemplate()
{
    // Change and Remove share one rectangle; SetSpecialDisplay shows one and hides the other.
    static const platform::DialogTemplate kSpellChkTemplate{CSpellChk::IDD, u"Spelling Checker", {0, 0, 299, 180}, {
        {ControlKind::Static, CSpellChk::kLabelId, u"Not in dictionary:", {7, 7, 120, 15}},
        {ControlKind::Static, CSpellChk::kContextId, u"", {7, 17, 230, 52}},
        {ControlKind::Static, 0, u"C&hange To:", {7, 58, 60, 66}},
        {ControlKind::Edit, CSpellChk::kChangeToId, u"", {64, 56, 230, 68}},
        {ControlKind::Static, 0, u"&Suggestions:", {7, 74, 60, 82}},
        {ControlKind::ListBox, CSpellChk::kSuggestionsId, u"", {64, 74, 230, 130}},
        {ControlKind::PushButton, CSpellChk::kIgnoreId, u"&Ignore", {240, 7, 292, 21}},
        {ControlKind::PushButton, CSpellChk::kIgnoreAllId, u"I&gnore All", {240, 25, 292, 39}},
        {ControlKind::PushButton, CSpellChk::kChangeId, u"&Change", {240, 47, 292, 61}, ctl::DefaultButton},
        {ControlKind::PushButton, CSpellChk::kRemoveId, u"&Remove", {240, 47, 292, 61}, ctl::Hidden},
        {ControlKind::PushButton, CSpellChk::kChangeAllId, u"Cha&nge All", {240, 65, 292, 79}},
        {ControlKind::PushButton, CSpellChk::kAddId, u"&Add", {240, 87, 292, 101}},
        {ControlKind::PushButton, CSpellChk::kUndoLastId, u"&Undo Last", {240, 105, 292, 119}, ctl::Disabled},
        {ControlKind::PushButton, CSpellChk::kOptionsId, u"&Options...", {240, 127, 292, 141}},
        {ControlKind::PushButton, IDCANCEL, u"&Done", {240, 159, 292, 173}},
        {ControlKind::Static, 0, u"Language:", {7, 140, 60, 148}},
        {ControlKind::Edit, CSpellChk::kLanguageId, u"", {64, 138, 230, 150}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Current page:", {7, 158, 60, 166}},
        {ControlKind::Edit, CSpellChk::kPageId, u"", {64, 156, 230, 168}, ctl::ReadOnly},
    }};
    return kSpellChkTemplate;
}

// Bit 16 of option word 3: the checker is open (in-place editing reads it).
constexpr uint32_t kSpellCheckerOpen = 1u << 16;
constexpr uint32_t kIgnoreUpperCase = 1u << 3;     // option word 1
constexpr uint32_t kUseCustomDictionary = 1u << 5;  // option word 1
constexpr UINT kSpellChkPaint = 0x000F;

bool HasSpellDigit(const CString& word) { return word.find_first_of(u"0123456789") != CString::npos; }

bool IsAcceptedSpelling(SpellCheck check) { return check == SpellCheck::Accepted; }

std::filesystem::path SpellUserPath(std::u16string_view file)
{
    return platform::ToOsPath(platform::JoinPath(GetWorkspace()->UserFolder, file));
}

}  // namespace

CSpellChk::CSpellChk(CDravikDoc& doc, Scope scope, CFormText* first, CWnd* parent)
    : CDialog(SpellChkTemplate(), parent), m_Doc(&doc), m_Scope(scope)
{
    m_PageText = doc.DocumentPath;
    // Selected and page objects are found by index. The search starts at 0 here, and
    // NextWordAcrossObjects raises m_ObjectCounter to reach the following ones.
    switch (scope) {
    case kSelectedObject: m_FirstObject = first; break;
    case kMultipleSelection: m_FirstObject = FindSelectedTextObject(doc, 0); break;
    case kWholePage:
        m_FirstObject = FindTextObject(doc, 0, true);
        m_ModifiedState = doc.Modified;
        break;
    }
    m_Object = m_FirstObject;
}

CSpellChk::~CSpellChk()
{
    // The scratch list lives as long as the checker.
    if (m_Engine) {
        m_Engine->CloseLexicon(m_ScratchList);
        m_Engine->CloseLexicon(m_UserList);
    }
    // The engine goes before its scratch file is deleted, so that it no longer has the file open.
    m_Engine.reset();
    const CString scratch = platform::JoinPath(GetWorkspace()->UserFolder, kSpellScratchFile);
    if (platform::PathExists(scratch)) {
        if (platform::IsReadOnly(scratch))
            platform::ShowMessageBox(u"Temporary file 'scratch.hvw' is read-only and cannot be removed", u"",
                                     MB_OK);
        else
            (void)platform::RemoveFile(scratch);
    }
    // OnCancel clears this bit too; here it is also cleared when the dialog is destroyed without
    // being cancelled.
    GetWorkspace()->m_Preferences.OptionWords[3] &= ~kSpellCheckerOpen;
}

const MessageMap& CSpellChk::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CSpellChk>(CDialog::ClassMessageMap())
                                      .Command(kChangeId, &CSpellChk::OnChange)
                                      .Command(kChangeAllId, &CSpellChk::OnChangeAll)
                                      .Command(kRemoveId, &CSpellChk::OnRemove)
                                      .Command(kIgnoreId, &CSpellChk::OnIgnore)
                                      .Command(kIgnoreAllId, &CSpellChk::OnIgnoreAll)
                                      .Command(kAddId, &CSpellChk::OnAdd)
                                      .Command(kUndoLastId, &CSpellChk::OnUndoLast)
                                      .Command(kOptionsId, &CSpellChk::OnOptions)
                                      .Control(kSuggestionsId, LBN_SELCHANGE, &CSpellChk::OnSelchangeSuggestions)
                                      .Message(kSpellChkPaint, &CSpellChk::OnPaintMessage);
    return map;
}

void CSpellChk::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kChangeToId, m_ChangeTo);
    DDX_Text(pDX, kLanguageId, m_LanguageName);
    DDX_Text(pDX, kPageId, m_PageText);
}

void CSpellChk::ShowError(uint32_t id, const CString& argument)
{
    const CString text = argument.empty() ? platform::LoadString(id)
                                          : platform::FormatRuntime(platform::LoadString(id), argument);
    platform::ShowMessageBox(text, u"", MB_OK | MB_ICONERROR);
}

bool CSpellChk::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The box is painted in the place of its marker, which shows the picture.
    if (CWnd* marker = GetDlgItem(kContextId)) {
        m_ContextBox = marker->GetWindowRect();
        m_ContextArea.SubclassDlgItem(kContextId, this);
    }
    auto& prefs = GetWorkspace()->m_Preferences;
    prefs.OptionWords[3] |= kSpellCheckerOpen;
    // The language preference sits in bits 8-11 of option word 1: 0x0320 gives 3.
    const int preference = static_cast<int>((prefs.OptionWords[1] >> 8) & 0xF);
    const SpellLanguage* language = SpellLanguageByPreference(preference);
    if (language)
        m_LanguageName = CString(language->name);
    if (!SetSpellLanguage(language ? language->code : 0)) {
        DisableAllWordButtons();
        return true;
    }
    SetWindowText(m_Scope == kWholePage ? u"Spelling Checker - Search all static text on form"
                                        : u"Spelling Checker - Search selected static text only");
    // The data exchange ran in the base call, before the language was known, so the name is
    // written to its box here.
    SetDlgItemText(kLanguageId, m_LanguageName);
    // In scope 0 the view's open editor gives its text to the object first;
    // its editing goes on after the checker closes.
    if (auto* view = dynamic_cast<CDravikView*>(GetParent());
        view && m_Scope == kSelectedObject && view->editingInPlace && view->inPlaceText.editedObject == m_Object) {
        EndViewEditing(view, Doc());
        m_ResumeEditing = true;
    }
    // The scanner reads the object's runs, so it is set up only after the editor above has given
    // its text back.
    PrepareObject(m_Object);
    // With nothing to correct the dialog stays open, but its word buttons are disabled.
    if (!m_Object || !FindNextMisspelledWord()) {
        ClearContextText();
        ShowError(m_Scope == kWholePage ? 15099 : 15013);
        DisableAllWordButtons();
        ReselectEditedObject();
    }
    return true;
}

void CSpellChk::OnCancel()
{
    // Other project pages were visited: the data start again.
    if (m_PagesSwitched) {
        if (auto* view = dynamic_cast<CDravikView*>(GetParent()))
            view->recordDisplay.OnDataRewind();
    }
    // The order matters: closing the editor shows a data box's template again, and only then does
    // ShowBoxTemplate(false) bring its data back and forget the box.
    CloseViewEditor();
    ShowBoxTemplate(false);
    // m_ResumeEditing is set only in scope 0, where m_FirstObject does not move on, so editing
    // resumes in the object where it was interrupted.
    if (m_ResumeEditing && m_FirstObject)
        ReopenViewEditor(GetParent(), Doc(), *m_FirstObject);
    GetWorkspace()->m_Preferences.OptionWords[3] &= ~kSpellCheckerOpen;
    CDialog::OnCancel();
}

// The page's mark as the check found it, and set when a word was changed:
// the form's own mark too, which Save and Close ask.
void CSpellChk::PutBackModifiedState()
{
    Doc().Modified = m_ModifiedState;
    if (m_ModifiedState)
        Doc().SetModifiedFlag(true);
}

void CSpellChk::CloseViewEditor()
{
    if (!m_EditorLoaded)
        return;
    m_EditorLoaded = false;
    EndViewEditing(GetParent(), Doc());
    // The view merges a data box it stored; the check goes on in its template.
    if (m_TemplateBox)
        ShowBoxTemplate(true);
}

void CSpellChk::StartTextList(size_t index)
{
    // The index is stored first because SourceRuns picks the list by it. The scanner keeps a
    // pointer to that list and to the present document, so a new one is needed after each change
    // of list, object or page.
    m_ListIndex = index;
    SpellWordScanner::Source source;
    source.runs = &SourceRuns();
    source.dataBox = dynamic_cast<CFormDataBox*>(m_Object) != nullptr;
    source.fieldBox = IsFieldBox(m_Object);
    // Column layout belongs to the object's own runs; a conditional text is scanned without it.
    source.textColumns = m_TextLists.empty() && m_Object->columnWidthOn && m_Object->columns;
    source.fontKind = [doc = m_Doc](int slot) { return SpellFontKindOfSlot(*doc, slot); };
    source.isFieldName = [this](const CString& name) { return Doc().FindDataFieldIndex(name) >= 0; };
    m_Scanner.emplace(std::move(source));
}

bool CSpellChk::SeekScanner(int position)
{
    // Positions cannot be jumped to, so a fresh scanner is stepped character by character until it
    // reaches the position or the text ends. False means that it ended.
    StartTextList(m_ListIndex);
    int fontKind = 0;
    while (m_Scanner->Cursor().position < position && !m_Scanner->Cursor().ended)
        m_Scanner->NextTextChar(fontKind);
    return !m_Scanner->Cursor().ended;
}

OCArray<text_data_record>& CSpellChk::SourceRuns() const
{
    return m_TextLists.empty() ? m_Object->runs : *m_TextLists[m_ListIndex];
}

bool CSpellChk::SetSpellLanguage(int code)
{
    // Choosing the language already in use only shows a message; the engine and its lists stay
    // open.
    if (m_Engine && code == m_LanguageCode) {
        ShowError(15016);
        return true;
    }
    m_LanguageCode = code;
    auto engine = std::make_unique<platform::SpellEngine>();
    // An older session goes with all its lists.
    m_Engine = std::move(engine);
    // The handles belonged to the old engine. Zero means no list, which EnableWordButtons relies
    // on for Add.
    m_MainLexicon = m_ScratchList = m_UserList = 0;

    if (const auto scratch = m_Engine->OpenUserList(SpellUserPath(kSpellScratchFile), true))
        m_ScratchList = *scratch;
    else
        ShowError(15019);

    const SpellLanguage* language = SpellLanguageByCode(code);
    // An unknown code is no failure: the engine stays, with the scratch list alone.
    if (!language)
        return true;
    const auto dictionary = platform::SpellEngine::InstalledDictionary(std::string(language->dictionary));
    const auto main = dictionary ? m_Engine->OpenMainLexicon(*dictionary) : std::nullopt;
    // A missing dictionary is reported but does not stop the set-up; the user list is still opened
    // below.
    if (!main) {
        ShowError(15020, CString(language->name));
    } else {
        m_MainLexicon = *main;
        m_LanguageName = CString(language->name);
    }
    if (GetWorkspace()->m_Preferences.OptionWords[1] & kUseCustomDictionary) {
        const auto path = SpellUserPath(language->userListFile);
        // The second attempt passes true, as the scratch list does, and is made only when the
        // first fails. If both fail, m_UserList stays 0 and Add stays disabled.
        auto list = m_Engine->OpenUserList(path, false);
        if (!list)
            list = m_Engine->OpenUserList(path, true);
        if (list)
            m_UserList = *list;
        else
            ShowError(15021, CString(language->name));
    }
    return true;
}

void CSpellChk::PrepareObject(CFormText* object)
{
    // The old place is cleared before the null test, so a null object leaves no scanner, and
    // NextWordAcrossObjects then returns an empty word.
    m_Scanner.reset();
    m_TextLists.clear();
    m_ListIndex = 0;
    if (!object)
        return;
    // A data box with conditional texts is checked through those lists. Without them its own runs
    // are checked, and the window shows the template so that the words on screen match the ones
    // being scanned.
    if (auto* box = dynamic_cast<CFormDataBox*>(object)) {
        for (text_condition& record : box->textConditions)
            CollectConditionalTextRuns(record, m_TextLists);
        if (m_TextLists.empty()) {
            m_TemplateBox = box;
            ShowBoxTemplate(true);
        }
    }
    StartTextList(0);
}

void CSpellChk::ShowBoxTemplate(bool show)
{
    // The box is kept in a local because hiding the template clears m_TemplateBox before the merge
    // below needs it. A second call to hide finds no box and returns at once.
    CFormDataBox* box = m_TemplateBox;
    Workspace* frame = GetWorkspace();
    if (!box || !frame)
        return;
    if (!show) {
        m_TemplateBox = nullptr;
        Doc().WindowMerged().Forget(*box);
    }
    // Without data there are no values: the box shows its template anyway.
    if (!Doc().DataState.dataFile)
        return;
    DocumentRecord record(Doc(), *frame);
    MergeDataIntoDataBox(record.Fields(), record.Conditions(), Doc().WindowMerged(), *box, show);
}

CString CSpellChk::NextWordAcrossObjects(bool& fieldReference)
{
    for (;;) {
        if (!m_Scanner)
            return CString();
        CString word = m_Scanner->GetNextWord(fieldReference);
        // A word that ends the text is checked before the scan moves on.
        if (!word.empty() || !m_Scanner->Cursor().ended)
            return word;
        // A box with two conditional texts is read as list 0, then list 1, and only then is the
        // next object looked up.
        if (m_ListIndex + 1 < m_TextLists.size()) {
            StartTextList(m_ListIndex + 1);
            continue;
        }
        // The editor and the template still refer to the object being left, so both are dealt with
        // before m_Object changes.
        CloseViewEditor();
        ShowBoxTemplate(false);
        m_Object = nullptr;
        if (m_Scope == kSelectedObject) {
            m_Scanner.reset();
            return CString();
        }
        ++m_ObjectCounter;
        m_Object = m_Scope == kMultipleSelection ? FindSelectedTextObject(Doc(), m_ObjectCounter)
                                                 : FindTextObject(Doc(), m_ObjectCounter, true);
        m_FirstObject = m_Object;
        // When no object is left this clears the scanner, and the next round returns the empty
        // word that ends the search.
        PrepareObject(m_Object);
    }
}

bool CSpellChk::PageHasDataWords() const
{
    return !Doc().DataSettings.dataFileName.empty() || Doc().DataSettings.definition.noDataCount > 0;
}

bool CSpellChk::FindNextMisspelledWord()
{
    // The word buttons stay off while no word is shown; ShowWord turns them on again.
    EnableWordButtons(false);
    if (m_SpecialDisplay)
        SetSpecialDisplay(false, 25457);
    const auto& prefs = GetWorkspace()->m_Preferences;
    const bool dataWords = PageHasDataWords();
    bool autoChanged = false;

    while (m_Object && m_Scanner) {
        // The run is noted before the word is read, because a word can span several runs and the
        // context has to begin no later than its start.
        const int startRun = m_Scanner->Cursor().runIndex;
        m_PreviousWord = m_CurrentWord;
        bool fieldReference = false;
        m_CurrentWord = NextWordAcrossObjects(fieldReference);
        if (!m_Object || m_CurrentWord.empty())
            break;
        // A field name in a data box stands for data and is not a word to spell, but only on a
        // page that has data.
        if (dataWords && fieldReference && m_Scanner->GetSource().dataBox)
            continue;
        // A word with a digit, such as B12, is not looked up, and it is emptied here and in the
        // scanner.
        if (HasSpellDigit(m_CurrentWord)) {
            m_CurrentWord.clear();
            m_Scanner->SetWord(CString());
            continue;
        }
        // The option goes by the first character alone, so Paris is passed over as well as NATO.
        if ((prefs.OptionWords[1] & kIgnoreUpperCase) && m_CurrentWord[0] >= u'A' && m_CurrentWord[0] <= u'Z')
            continue;

        // Without an engine each word counts as accepted, and only repeated words are still found.
        SpellCheck result = m_Engine ? m_Engine->Check(m_CurrentWord) : SpellCheck::Accepted;
        // For "etc" the next character is read; if it is a full stop and "etc." is accepted, the
        // word passes. Otherwise the saved cursor is put back, because reading the character moved
        // it. Words with a stored replacement are left out, as their outcome is already settled.
        if (!IsAcceptedSpelling(result) && result != SpellCheck::ReplaceAll && m_CurrentWord.size() < 6 &&
            m_CurrentWord.back() != u'.') {
            // A short word may be an abbreviation with its full stop.
            const SpellScanCursor saved = m_Scanner->Cursor();
            int fontKind = 0;
            if (m_Scanner->NextTextChar(fontKind) == u'.' && IsAcceptedSpelling(m_Engine->Check(m_CurrentWord + u"."))) {
                m_CurrentWord += u".";
                // The cursor stays after the full stop; the next word starts there.
                m_Scanner->SetWord(CString());
                result = SpellCheck::Accepted;
            } else {
                m_Scanner->Cursor() = saved;
            }
        }
        if (IsAcceptedSpelling(result)) {
            m_ShowRestoredWord = false;
            // An accepted word is shown only when it equals the one before it, as in "the the".
            // The comparison is exact, so "The the" passes.
            if (m_CurrentWord != m_PreviousWord)
                continue;
            SetSpecialDisplay(true, 25456);
            ShowWord(startRun, result);
            return true;
        }
        // The mark left by an undo is used up by the first word that is not accepted, so later
        // words are changed automatically again.
        const bool restored = std::exchange(m_ShowRestoredWord, false);
        if (result == SpellCheck::ReplaceAll) {
            const CString replacement = m_Engine->Replacement(m_CurrentWord).value_or(CString());
            if (restored) {
                // A word just put back by Undo Last is shown, not changed again.
                ShowWord(startRun, result);
                m_ChangeTo = replacement;
                SetDlgItemText(kChangeToId, m_ChangeTo);
                return true;
            }
            m_ChangeTo = replacement;
            // ApplyCorrection makes the new word the current one, so it also serves the test for
            // repeats: "teh the" becomes "the the" and stops at the second word.
            ApplyCorrection();
            autoChanged = true;
            continue;
        }
        return ShowWord(startRun, result);
    }
    return PageDone(autoChanged);
}

bool CSpellChk::ShowWord(int startRun, SpellCheck result)
{
    // The start run may have been read in a previous object. If it lies beyond this one's run
    // count, the context starts at run 0.
    BuildContextText(startRun > (m_Scanner ? m_Scanner->RunCount() : 0) ? 0 : startRun);
    EnableWordButtons(true);
    auto* suggestions = GetDlgItemAs<CListBox>(kSuggestionsId);
    // A repeated word gets no suggestions. A capitalisation finding has its own label but still
    // needs the list, so it is filled for that as well, with up to 10 words and the first one
    // proposed.
    if (!m_SpecialDisplay || result == SpellCheck::Capitalisation) {
        if (result == SpellCheck::Capitalisation)
            SetSpecialDisplay(true, 25458);
        suggestions->ResetContent();
        const auto found = m_Engine ? m_Engine->Suggest(m_CurrentWord, 10) : std::vector<CString>{};
        for (const CString& s : found)
            suggestions->AddString(s);
        m_ChangeTo = found.empty() ? CString() : found.front();
        if (!found.empty())
            suggestions->SetCurSel(0);
        SetDlgItemText(kChangeToId, m_ChangeTo);
    }
    // The editor shows the object's own runs, not a conditional text.
    if (m_Scanner && m_Object && m_TextLists.empty()) {
        // The cursor stands on the word's last character: a five-letter word ending at position 11
        // is selected from 7 to 11.
        const int last = m_Scanner->Cursor().position;
        SelectInViewEditor(GetParent(), Doc(), *m_Object, last - static_cast<int>(m_CurrentWord.size()) + 1, last,
                           m_EditorLoaded);
    }
    RepaintContextBox();
    return true;
}

bool CSpellChk::NextProjectPage()
{
    Workspace* frame = GetWorkspace();
    if (m_Scope != kWholePage || !frame)
        return false;
    if (!CollectOtherProjectPages(*frame, Doc().DocumentPath, m_Pages) || m_Pages.entries.empty())
        return false;
    const JobTreeDataCommandLine entry = m_Pages.entries.front();
    _form_record* record = m_Pages.pages.front();
    // The two lists run in parallel and must lose their fronts together; the entry was copied
    // because the load still needs it.
    m_Pages.entries.erase(m_Pages.entries.begin());
    m_Pages.pages.erase(m_Pages.pages.begin());
    // The page being left gets its mark back before the load, and the mark of the new page is read
    // after it.
    PutBackModifiedState();
    CDravikDoc* slot = m_Doc;
    if (!frame->m_JobWindow.LoadJobFormIntoDocument(slot, &entry, record, nullptr, nullptr, true) || !slot)
        return false;
    m_Doc = slot;
    m_PageText = Doc().DocumentPath;
    if (GetSafeHwnd())
        SetDlgItemText(kPageId, m_PageText);
    m_ModifiedState = Doc().Modified;
    // OnCancel rewinds the data display when this is set.
    m_PagesSwitched = true;
    m_ObjectCounter = 0;
    m_Object = FindTextObject(Doc(), 0, false);
    m_FirstObject = m_Object;
    PrepareObject(m_Object);
    return true;
}

bool CSpellChk::PageDone(bool autoChanged)
{
    CloseViewEditor();
    // The search goes on in the new page, so the result is true when a word is found there. Only
    // when no page follows does the code below end the check.
    if (NextProjectPage())
        return FindNextMisspelledWord();
    PutBackModifiedState();
    if (m_Pages.continueProject && m_Pages.ownEntry) {
        // Back to the page the check started on.
        if (Workspace* frame = GetWorkspace()) {
            CDravikDoc* slot = m_Doc;
            if (frame->m_JobWindow.LoadJobFormIntoDocument(slot, &*m_Pages.ownEntry, nullptr, nullptr, nullptr, true) &&
                slot)
                m_Doc = slot;
        }
        // Dropping the entry makes the return to the first page happen once.
        m_Pages.ownEntry.reset();
    }
    m_Pages.pages.clear();
    m_Pages.entries.clear();
    m_Object = nullptr;
    m_Scanner.reset();
    if (autoChanged)
        ReselectEditedObject();
    return false;
}

void CSpellChk::BuildContextText(int startRun)
{
    m_ContextText.clear();
    if (startRun < 0 || !m_Scanner)
        return;
    const auto& runs = *m_Scanner->GetSource().runs;
    // The context runs to the end of the paragraph: a hard line end stops it, unless the run is
    // marked as a soft end too. Runs "Dear " and "Sir", the second with a hard end, give "Dear
    // Sir".
    for (int i = startRun; i < runs.GetSize(); ++i) {
        m_ContextText += runs[i].text;
        if ((runs[i].flags & text_data_record::kHardLineEnd) && !(runs[i].flags & text_data_record::kSoftLineEnd))
            break;
    }
}

void CSpellChk::ApplyCorrection()
{
    if (!m_Scanner || !m_Object)
        return;
    // The editor gives its text back before the runs change (and shows them
    // again with the next word); the runs it rebuilt are walked again to
    // the word's last character.
    if (m_EditorLoaded) {
        // The position is saved first because SeekScanner builds a new scanner. For the same
        // reason the cursor reference below may be taken only afterwards.
        const int last = m_Scanner->Cursor().position;
        CloseViewEditor();
        SeekScanner(last);
    }
    SpellScanCursor& cursor = m_Scanner->Cursor();
    // The entry keeps the cursor, object counter and list index from before the change, so that
    // undoing can find the place again.
    UnDoStack entry{m_CurrentWord, m_ChangeTo, m_Object, 0, cursor.runIndex, cursor, m_ObjectCounter, m_ListIndex};
    OCArray<text_data_record>& runs = SourceRuns();
    // The word's start is counted back from its last character, through earlier runs if needed.
    // Five letters ending at character 1 of run 3 give -3; with 10 characters in run 2 the word
    // starts there at character 7.
    int first = cursor.charIndex - static_cast<int>(m_CurrentWord.size()) + 1;
    while (first < 0 && entry.startRun >= 1) {
        --entry.startRun;
        first += static_cast<int>(runs[entry.startRun].text.size());
    }
    entry.firstChar = first;
    m_UndoStack.push_back(entry);

    // The object's own runs are changed through the document and object, a conditional text
    // directly in its list.
    const bool changed = m_TextLists.empty()
                             ? ReplaceWordInTextRuns(Doc(), *m_Object, m_CurrentWord, m_ChangeTo, entry.startRun,
                                                     entry.firstChar)
                             : ReplaceWordInRunList(runs, m_CurrentWord, m_ChangeTo, entry.startRun, entry.firstChar);
    if (changed) {
        ++m_CorrectedCount;
        // PutBackModifiedState writes this value over the document's mark, so without it the
        // correction would leave the page looking unchanged.
        m_ModifiedState = 1;
        if (!m_TextLists.empty())
            Doc().SetModifiedFlag(true);
    }
    // The cursor stays after the new word.
    const int delta = static_cast<int>(m_ChangeTo.size()) - static_cast<int>(m_CurrentWord.size());
    cursor.runIndex = entry.startRun;
    cursor.charIndex = entry.firstChar + static_cast<int>(m_ChangeTo.size()) - 1;
    cursor.position += delta;
    m_CurrentWord = m_ChangeTo;
    // The scanner's collected letters belong to the old word and must not run into the next one.
    m_Scanner->SetWord(CString());
    if (CWnd* undo = GetDlgItem(kUndoLastId))
        undo->EnableWindow(true);
    RepaintContextBox();
}

void CSpellChk::EnableWordButtons(bool enable)
{
    for (const UINT id : {kChangeId, kChangeAllId, kIgnoreId, kIgnoreAllId})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
    // While the other buttons are off, Undo Last stays available as long as there is a correction
    // to take back.
    if (CWnd* undo = GetDlgItem(kUndoLastId))
        undo->EnableWindow(enable ? true : !m_UndoStack.empty());
    // Without an open user list Add would add nothing.
    if (CWnd* add = GetDlgItem(kAddId))
        add->EnableWindow(enable && m_UserList != 0);
}

void CSpellChk::DisableAllWordButtons()
{
    // Unlike EnableWordButtons(false), this also disables Remove, and Undo Last whatever the undo
    // stack holds. Options and Done stay usable.
    for (const UINT id : {kChangeId, kChangeAllId, kIgnoreId, kIgnoreAllId, kUndoLastId, kAddId, kRemoveId})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(false);
}

void CSpellChk::SetSpecialDisplay(bool special, UINT label)
{
    m_SpecialDisplay = special;
    SetDlgItemText(kLabelId, platform::LoadString(label));
    // Label 25456 marks a repeated word, for which Remove takes the place of Change, and Change
    // All and Add are hidden. The other labels keep the normal buttons, even with special set.
    const bool duplicate = special && label == 25456;
    GetDlgItem(kRemoveId)->ShowWindow(duplicate ? SW_SHOW : SW_HIDE);
    for (const UINT id : {kChangeId, kChangeAllId, kAddId})
        GetDlgItem(id)->ShowWindow(duplicate ? SW_HIDE : SW_SHOW);
    GetDlgItem(kChangeToId)->EnableWindow(!duplicate);
    // ShowWord does not refill the list for a repeated word, so the suggestions and proposal of
    // the previous word have to be cleared here.
    if (duplicate) {
        GetDlgItemAs<CListBox>(kSuggestionsId)->ResetContent();
        m_ChangeTo.clear();
        SetDlgItemText(kChangeToId, CString());
    }
}
