#pragma once

// "Spelling Options": the language, Ignore Capitalized Words and Use Custom
// Dictionary, and a page that adds words to and deletes words from the open
// user word list (those changes take effect at once, even on Cancel).

#include "platform/spell/SpellEngine.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"

class CSpellOptionsDlg : public CPropertyPage {
public:
    static constexpr UINT IDD = 582;
    static constexpr UINT kIgnoreCapitalizedId = 2070;
    static constexpr UINT kUseCustomId = 2072;
    static constexpr UINT kLanguageId = 2073;

    CSpellOptionsDlg();

    CString m_Language;
    int m_IgnoreCapitalized = 0;
    int m_UseCustomDictionary = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CSpellModifyDlg : public CPropertyPage {
public:
    static constexpr UINT IDD = 584;
    static constexpr UINT kWordId = 2074;
    static constexpr UINT kWordsId = 2059;
    static constexpr UINT kAddId = 2076;
    static constexpr UINT kDeleteId = 2077;

    CSpellModifyDlg();

    platform::SpellEngine* m_Engine = nullptr;
    platform::LexiconId m_UserList = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;

private:
    void ListUserWords();
    void OnAddWord();
    void OnDeleteWords();
    void OnSelchangeWords();
    void OnUpdateWordEdit();
};

// The pages live in a base made before the sheet and gone after it, as the
// sheet's destructor still reaches its pages.
struct CSpellPropPages {
    CSpellOptionsDlg m_Options;
    CSpellModifyDlg m_Modify;
};

class CSpellPropSheet : public CSpellPropPages, public CPropertySheet {
public:
    explicit CSpellPropSheet(CWnd* parent = nullptr);
};
