/*
 * Declares a wizard page whose public members hold the answers, so that the sheet's other pages
 * can read them, while DoDataExchange moves them to and from the controls.
 */
#pragma once

// The Import Data wizard's delimited parameters page: text qualifier,
// maximum record length, records per group and removal of spaces.

#include "platform/text/CString.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/MessageMap.h"

class CDataInputPropSheet;

class CDataImportDelimSub : public CPropertyPage {
public:
    static constexpr UINT IDD = 645;
    static constexpr UINT kLengthEdit = 2287;
    static constexpr UINT kLengthSpin = 2260;
    static constexpr UINT kQualifierList = 1816;
    static constexpr UINT kGroupEdit = 2568;
    static constexpr UINT kGroupSpin = 2569;
    static constexpr UINT kRemoveSpacesCheck = 3195;
    // OnWizardNext offers to raise a shorter length to this value.
    static constexpr int32_t kShortestRecord = 200;

    explicit CDataImportDelimSub(CDataInputPropSheet& sheet);

    int m_maxRecordLength = 500;
    // Index into the drop list: 0 none, 1 double quote, 2 single quote.
    int m_textQualifier = 0;
    int m_recordsPerGroup = 1;
    int m_removeSpaces = 0;
    bool m_analysed = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The last arguments here and below repeat the members' starting values, 500 and 1.
    void OnChangeLength() { CheckNumberEdit(kLengthEdit, m_maxRecordLength, 500); }
    void OnChangeGroup() { CheckNumberEdit(kGroupEdit, m_recordsPerGroup, 1); }
    void CheckNumberEdit(UINT id, int member, int fallback);

    CDataInputPropSheet& sheet_;
    // Starts false, so change messages are ignored until OnInitDialog has filled the controls.
    bool checking_ = false;
};
