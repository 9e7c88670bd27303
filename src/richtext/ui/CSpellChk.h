#pragma once

// "Spelling Checker": walks the words of the page's text objects and data
// boxes (one selected object, a multiple selection or all of the page),
// shows each word the spelling engine rejects with suggestions, and changes,
// ignores or adds it. Corrections are written into the object's runs and can
// be undone newest first.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "job/ProjectPages.h"

#include "platform/spell/SpellEngine.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDrawnPicture.h"
#include "richtext/SpellWordScanner.h"

class CDC;
class CDravikDoc;
class CFormDataBox;
class CFormText;

class CSpellChk : public CDialog {
public:
    static constexpr UINT IDD = 2055;
    static constexpr UINT kLabelId = 2994;
    static constexpr UINT kContextId = 1516;
    static constexpr UINT kChangeToId = 1519;
    static constexpr UINT kSuggestionsId = 1518;
    static constexpr UINT kIgnoreId = 1520;
    static constexpr UINT kIgnoreAllId = 1521;
    static constexpr UINT kChangeId = 1522;
    static constexpr UINT kChangeAllId = 1523;
    static constexpr UINT kAddId = 2078;
    static constexpr UINT kUndoLastId = 1527;
    static constexpr UINT kOptionsId = 1526;
    static constexpr UINT kLanguageId = 2079;
    static constexpr UINT kRemoveId = 2995;
    static constexpr UINT kPageId = 1419;

    enum Scope { kSelectedObject = 0, kMultipleSelection = 1, kWholePage = 2 };

    // first: the object of scope 0; the other scopes find their own.
    CSpellChk(CDravikDoc& doc, Scope scope, CFormText* first = nullptr, CWnd* parent = nullptr);
    ~CSpellChk() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // Opens the engine for a language code 1-12; false when no session opens.
    bool SetSpellLanguage(int code);
    // Moves to the next word to show; false when the scope is done.
    bool FindNextMisspelledWord();

    const CString& CurrentWord() const { return m_CurrentWord; }
    const CString& ContextText() const { return m_ContextText; }
    int CorrectedCount() const { return m_CorrectedCount; }
    CFormText* CurrentObject() const { return m_Object; }
    CFormText* FirstObject() const { return m_FirstObject; }

    // What the view does for the checker: its undo snapshot before the first
    // change, and selecting its one object again (scope 0) after a change.
    std::function<void()> m_TakeViewUndo;
    std::function<void()> m_ReselectInView;
    platform::LexiconId UserListId() const { return m_UserList; }

    // The context box: white in a sunken frame, the context text with the
    // word shown in red, wrapped inside the box.
    void DrawContextBox(CDC& dc);
    const RECT& ContextBox() const { return m_ContextBox; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    // One correction, newest last.
    struct UnDoStack {
        CString oldWord;
        CString newWord;
        CFormText* object = nullptr;
        int firstChar = 0;  // of the word within its start run
        int startRun = 0;
        SpellScanCursor cursor;
        int objectCounter = 0;
        size_t listIndex = 0;  // the conditional text the word was in
    };

    // --- Scanning (CSpellChk.cpp)
    void PrepareObject(CFormText* object);
    CString NextWordAcrossObjects(bool& fieldReference);
    bool ShowWord(int startRun, platform::SpellCheck result);
    bool PageDone(bool autoChanged);
    void BuildContextText(int startRun);
    void ApplyCorrection();
    void EnableWordButtons(bool enable);
    void DisableAllWordButtons();
    void SetSpecialDisplay(bool special, UINT label);
    void ShowError(uint32_t id, const CString& argument = CString());
    bool PageHasDataWords() const;

    // --- Word commands (CSpellChkCommands.cpp)
    void ContinueWithNextWord();
    void ReselectEditedObject();
    void OnChange();
    void OnChangeAll();
    void OnRemove();
    void OnIgnore();
    void OnIgnoreAll();
    void OnAdd();
    void OnUndoLast();
    void OnSelchangeSuggestions();
    void OnOptions();
    void ClearContextText();
    // Paints the context box into the picture the windows show in its place.
    void RepaintContextBox();

    // The page checked now; the project's other pages may follow it.
    CDravikDoc* m_Doc;
    CDravikDoc& Doc() const { return *m_Doc; }
    ProjectPageVisit m_Pages;
    bool m_PagesSwitched = false;
    // The next of the project's other pages, loaded and prepared.
    bool NextProjectPage();
    Scope m_Scope;
    CFormText* m_Object = nullptr;
    CFormText* m_FirstObject = nullptr;
    int m_ObjectCounter = 0;
    std::optional<SpellWordScanner> m_Scanner;
    // A data box with conditional texts is checked in the runs of its text
    // nodes, in place of its own runs.
    std::vector<OCArray<text_data_record>*> m_TextLists;
    size_t m_ListIndex = 0;
    void StartTextList(size_t index);
    // The scan of the current text list started again and walked to the
    // position; false when the text ends before it.
    bool SeekScanner(int position);
    OCArray<text_data_record>& SourceRuns() const;
    // The view's editor shows the object of the word shown: opened here
    // (m_EditorLoaded), or the scope-0 object whose editing goes on after
    // the checker closes (m_ResumeEditing).
    // A data box without conditional texts shows its template while it is
    // checked; its corrected template is merged for the record afterwards.
    CFormDataBox* m_TemplateBox = nullptr;
    void ShowBoxTemplate(bool show);
    bool m_EditorLoaded = false;
    bool m_ResumeEditing = false;
    void CloseViewEditor();
    void PutBackModifiedState();

    CString m_ChangeTo;
    CString m_LanguageName;
    CString m_CurrentWord;
    CString m_PreviousWord;
    CString m_ContextText;
    CString m_PageText;
    int m_CorrectedCount = 0;
    int m_LanguageCode = -1;
    bool m_SpecialDisplay = false;
    bool m_ViewUndoTaken = false;
    bool m_ShowRestoredWord = false;  // set by Undo Last for the next word
    int m_ModifiedState = 0;

    std::unique_ptr<platform::SpellEngine> m_Engine;
    platform::LexiconId m_MainLexicon = 0;
    platform::LexiconId m_ScratchList = 0;
    platform::LexiconId m_UserList = 0;

    std::vector<UnDoStack> m_UndoStack;
    RECT m_ContextBox{};
    CDrawnPicture m_ContextArea;
    LRESULT OnPaintMessage(WPARAM dc, LPARAM);
};
