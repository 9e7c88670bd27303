#pragma once

// "Line-Data Parameters" of the line-mode parameters: the data file, the
// record-break type with its value, the maximum record size, the prefix,
// the carriage-control table and channels of PCC records.

#include "model/vfuEntry.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;

class CDataEditLine : public CPropertyPage {
public:
    static constexpr UINT IDD = 816;
    static constexpr UINT kFileEdit = 2356;
    static constexpr UINT kBrowseButton = 2357;
    static constexpr UINT kCharactersEdit = 2287;
    static constexpr UINT kCharactersSpin = 2260;
    static constexpr UINT kLinesEdit = 2288;
    static constexpr UINT kLinesSpin = 2259;
    // The record-break radios, in the order of breakMode 0 to 5.
    static constexpr UINT kBreakRadios[6] = {2239, 1457, 2263, 2285, 2440, 2991};
    static constexpr UINT kAsciiEdit = 2359;
    static constexpr UINT kBreakTextEdit = 2266;
    static constexpr UINT kChannelEdit = 2664;
    static constexpr UINT kPccCombo = 2977;
    static constexpr UINT kSetPccsButton = 2978;
    static constexpr UINT kSetVfusButton = 2412;
    static constexpr UINT kConditionFieldCombo = 2992;
    static constexpr UINT kConditionOperatorCombo = 3321;
    static constexpr UINT kConditionValueEdit = 3067;
    static constexpr UINT kFixedRecordCheck = 2692;
    static constexpr UINT kPrefixCheck = 2299;
    static constexpr UINT kPrefixStartEdit = 2364;
    static constexpr UINT kPrefixStartSpin = 2370;
    static constexpr UINT kPrefixLengthEdit = 2365;
    static constexpr UINT kPrefixLengthSpin = 2369;
    static constexpr UINT kJoinLinesCheck = 3754;
    // The sheet's own buttons, shown below each page.
    static constexpr UINT kRemoveDataButton = 290;
    static constexpr UINT kFileInfoButton = 292;
    // The operator entry that compares with no value.
    static constexpr int kOperatorChanged = 10;

    CDataEditLine();

    CString m_dataFileName;
    int m_charactersPerLine = 1;
    int m_linesPerPage = 1;
    int m_breakType = -1;
    CString m_asciiValue;
    CString m_breakText;
    CString m_channelText;
    CString m_pccTableName;
    CString m_conditionField;
    int m_conditionOperator = 0;
    CString m_conditionValue;
    int m_fixedRecordLength = 0;
    int m_prefixOn = 0;
    int m_prefixStart = 0;
    int m_prefixLength = 0;
    int m_joinLines = 0;
    OCArray<vfuEntry> m_vfuTable;
    bool m_changed = false;
    bool m_fileChanged = false;
    CDravikDoc* m_document = nullptr;
    // The data folder a chosen file is copied into.
    CString m_dataFolder;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnQueryCancel() override;
    void OnOK() override;

private:
    void FillConditionFields();
    void FillCarriageControlTables();
    void EnableForBreakType();
    void ChooseBreakType(int type);
    void OnFixedLength() { ChooseBreakType(0); }
    void OnAsciiValue() { ChooseBreakType(1); }
    void OnText() { ChooseBreakType(2); }
    void OnPccBytes() { ChooseBreakType(3); }
    void OnChannel1() { ChooseBreakType(4); }
    void OnCondition() { ChooseBreakType(5); }
    void OnLeaveAscii();
    void OnLeaveBreakText();
    void OnLeaveChannel();
    void PutBackEmptyValue(UINT id, const CString& stored, const char16_t* fallback);
    void OnChooseTable();
    void OnChooseField();
    void OnChooseOperator();
    void OnTypeValue();
    void OnChangeCharacters();
    void OnChangeLines();
    void TakeRecordSize(UINT id, int& member, int fallback);
    void OnPrefix();
    void OnSetPccs();
    void OnSetVfus();
    void OnBrowse();
    void TakeFileName(const CString& text);
    // Filling the controls (opening, coming back to the page) is no change.
    void OnTick() { if (ready_ && !showing_) m_changed = true; }
    void OnRemoveData();
    void OnFileInfo();

    bool ready_ = false;
    bool showing_ = false;
    // The values put back when a break value is emptied.
    CString storedAscii_;
    CString storedBreakText_;
    CString storedChannelText_;
};
