// The word commands of the spelling checker, Undo Last and Options.

#include "richtext/ui/CSpellChk.h"

#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "richtext/ReplaceWordInRuns.h"
#include "richtext/SpellLanguages.h"
#include "richtext/ui/CSpellPropSheet.h"
#include "workspace/Workspace.h"

// Shared last step of the word commands. When the search runs out of words it reports
// m_CorrectedCount and ends the dialog through OnCancel, so whatever a caller does after this
// returns may run on a dialog that has already been ended.
void CSpellChk::ContinueWithNextWord()
{
    if (FindNextMisspelledWord())
        return;
    platform::ShowMessageBox(platform::FormatRuntime(platform::LoadString(15012), m_CorrectedCount), u"",
                             MB_OK | MB_ICONINFORMATION);
    OnCancel();
}

// Applies to scope 0 alone, and the callback is optional, so an empty one is skipped.
void CSpellChk::ReselectEditedObject()
{
    if (m_Scope == kSelectedObject && m_ReselectInView)
        m_ReselectInView();
}

void CSpellChk::ClearContextText()
{
    m_ContextText.clear();
    RepaintContextBox();
}

void CSpellChk::OnChange()
{
    // ApplyCorrection takes no argument; the replacement reaches it through m_ChangeTo, which must
    // therefore be filled first.
    m_ChangeTo = GetDlgItemText(kChangeToId);
    // The snapshot has to come before ApplyCorrection alters the runs. The flag is set even when
    // no callback is installed, and later changes leave the first snapshot alone.
    if (!m_ViewUndoTaken) {
        if (m_TakeViewUndo)
            m_TakeViewUndo();
        m_ViewUndoTaken = true;
    }
    ApplyCorrection();
    ContinueWithNextWord();
    ReselectEditedObject();
}

void CSpellChk::OnChangeAll()
{
    m_ChangeTo = GetDlgItemText(kChangeToId);
    // The pair is stored before OnChange, because OnChange moves on to the next word: stored
    // afterwards, it would be missing from that search and m_CurrentWord would no longer be the
    // word meant.
    if (m_Engine && m_ScratchList)
        m_Engine->AddWord(m_ScratchList, m_CurrentWord, m_ChangeTo);
    OnChange();
}

void CSpellChk::OnRemove()
{
    // Removing a word is a correction with an empty replacement, so the edit box is not read.
    m_ChangeTo.clear();
    ApplyCorrection();
    ContinueWithNextWord();
    ReselectEditedObject();
}

void CSpellChk::OnIgnore()
{
    ClearContextText();
    ContinueWithNextWord();
}

void CSpellChk::OnIgnoreAll()
{
    ClearContextText();
    // The same scratch list as Change All, but without a replacement. It is filled before the
    // search replaces m_CurrentWord.
    if (m_Engine && m_ScratchList)
        m_Engine->AddWord(m_ScratchList, m_CurrentWord);
    ContinueWithNextWord();
}

void CSpellChk::OnAdd()
{
    if (m_Engine && m_UserList)
        m_Engine->AddWord(m_UserList, m_CurrentWord);
    ContinueWithNextWord();
}

void CSpellChk::OnSelchangeSuggestions()
{
    auto* list = GetDlgItemAs<CListBox>(kSuggestionsId);
    // A negative index means nothing is selected, and the typed replacement then stays as it is.
    if (const int at = list->GetCurSel(); at >= 0)
        SetDlgItemText(kChangeToId, list->GetText(at));
}

void CSpellChk::OnUndoLast()
{
    if (m_UndoStack.empty())
        return;
    // Copied, not referenced, because pop_back destroys the element that back refers to.
    const UnDoStack entry = m_UndoStack.back();
    m_UndoStack.pop_back();

    // Read before the editor is closed, as it decides below whether the recorded run and character
    // can still be used.
    const bool committed = m_EditorLoaded;
    CloseViewEditor();
    const bool otherObject = entry.object != m_Object;
    m_Object = entry.object;
    m_ObjectCounter = entry.objectCounter;
    // The box being left drops its template display before the entry's object is prepared.
    // m_FirstObject moves too, so a restart from Options begins at this object.
    if (otherObject) {
        ShowBoxTemplate(false);
        m_FirstObject = m_Object;
        PrepareObject(m_Object);
    }
    if (m_Object && entry.listIndex != m_ListIndex && entry.listIndex < m_TextLists.size())
        StartTextList(entry.listIndex);
    int startRun = entry.startRun;
    int firstChar = entry.firstChar;
    // The recorded position is that of the word's last character. For "teh" ending at position 14
    // the word starts at 14 - 3 + 1 = 12, and the cursor is later set to 11.
    const int wordFirst = entry.cursor.position - static_cast<int>(entry.oldWord.size()) + 1;
    if (m_Object && committed && m_Scanner && SeekScanner(wordFirst)) {
        // The editor rebuilt the runs: the word is found again by position.
        startRun = m_Scanner->Cursor().runIndex;
        firstChar = m_Scanner->Cursor().charIndex;
    }
    if (m_Object) {
        // The words are passed in swapped order, since the text now holds newWord and oldWord is
        // to return. The count drops only when a replacement was really made.
        const bool changed = m_TextLists.empty()
                                 ? ReplaceWordInTextRuns(Doc(), *m_Object, entry.newWord, entry.oldWord, startRun,
                                                         firstChar)
                                 : ReplaceWordInRunList(SourceRuns(), entry.newWord, entry.oldWord, startRun,
                                                        firstChar);
        if (changed)
            --m_CorrectedCount;
    }
    if (m_Scanner) {
        // The restored word is read again by the next search.
        SpellScanCursor& cursor = m_Scanner->Cursor();
        // The whole cursor is restored first and then corrected field by field. Character and
        // position stand one before the word, so a word at the start of its run gives charIndex
        // -1. The ended flag is cleared because the recorded scan may already have reached the end
        // of the text.
        cursor = entry.cursor;
        cursor.runIndex = startRun;
        cursor.charIndex = firstChar - 1;
        cursor.position = wordFirst - 1;
        cursor.ended = false;
        m_Scanner->SetWord(CString());
    }
    m_CurrentWord.clear();
    m_ChangeTo = entry.oldWord;
    m_ShowRestoredWord = true;
    if (m_UndoStack.empty())
        GetDlgItem(kUndoLastId)->EnableWindow(false);
    RepaintContextBox();
    ContinueWithNextWord();
    ReselectEditedObject();
}

void CSpellChk::OnOptions()
{
    auto& prefs = GetWorkspace()->m_Preferences;
    // A reference into the preferences, so assignments below change them directly. Bit 3 is Ignore
    // Capitalized, bit 5 the custom dictionary and bits 8 to 11 the language.
    uint32_t& word1 = prefs.OptionWords[1];
    CSpellPropSheet sheet(this);
    sheet.m_Options.m_IgnoreCapitalized = (word1 >> 3) & 1;
    sheet.m_Options.m_UseCustomDictionary = (word1 >> 5) & 1;
    sheet.m_Modify.m_Engine = m_Engine.get();
    sheet.m_Modify.m_UserList = m_UserList;
    if (const SpellLanguage* language = SpellLanguageByPreference(static_cast<int>((word1 >> 8) & 0xF)))
        sheet.m_Options.m_Language = CString(language->name);
    if (sheet.DoModal() != IDOK)
        return;

    word1 = (word1 & ~(1u << 3)) | (sheet.m_Options.m_IgnoreCapitalized ? 1u << 3 : 0u);
    word1 = (word1 & ~(1u << 5)) | (sheet.m_Options.m_UseCustomDictionary ? 1u << 5 : 0u);
    if (!sheet.m_Options.m_UseCustomDictionary && m_UserList) {
        m_Engine->CloseLexicon(m_UserList);
        // Zero stands for "no list" in OnAdd and in the button test below, so a closed id must not
        // be kept.
        m_UserList = 0;
    } else if (sheet.m_Options.m_UseCustomDictionary && !m_UserList && m_Engine) {
        // The user list of the language in force (American English's without one).
        const SpellLanguage* current = SpellLanguageByCode(m_LanguageCode);
        const std::u16string_view file = current ? current->userListFile : std::u16string_view(u"english.hvw");
        const auto path = platform::ToOsPath(platform::JoinPath(GetWorkspace()->UserFolder, file));
        // The second attempt is made only when the first yields no list. If both fail, m_UserList
        // stays zero and Add is disabled.
        auto list = m_Engine->OpenUserList(path, false);
        if (!list)
            list = m_Engine->OpenUserList(path, true);
        if (list)
            m_UserList = *list;
        else
            ShowError(15014);
    }

    if (CWnd* add = GetDlgItem(kAddId))
        add->EnableWindow(!m_CurrentWord.empty() && m_UserList != 0);

    const SpellLanguage* chosen = SpellLanguageByName(sheet.m_Options.m_Language);
    bool changed = false;
    // With word1 at 0x528 and a chosen preference of 3, bits is 0x300: it differs from 0x500, so
    // changed is set and word1 becomes 0x328. A name that matches no language leaves the bits
    // alone and ends without a restart.
    if (chosen) {
        const uint32_t bits = static_cast<uint32_t>(chosen->preference) << 8;
        changed = (word1 & 0xF00u) != bits;
        word1 = (word1 & ~0xF00u) | bits;
        m_LanguageName = CString(chosen->name);
    }
    SetDlgItemText(kLanguageId, m_LanguageName);
    if (!changed)
        return;
    SetSpellLanguage(chosen->code);
    // The check starts again from the pass's first object.
    m_Object = m_FirstObject;
    GetDlgItemAs<CListBox>(kSuggestionsId)->ResetContent();
    SetDlgItemText(kChangeToId, CString());
    m_CurrentWord.clear();
    PrepareObject(m_Object);
    // Unlike ContinueWithNextWord, this path does not call OnCancel when no word is found; it
    // empties the context box and shows a message chosen by scope.
    if (!m_Object || !FindNextMisspelledWord()) {
        ClearContextText();
        ShowError(m_Scope == kWholePage ? 15099 : 15013);
    }
}
