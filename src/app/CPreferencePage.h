#pragma once

// "System": backups, AutoSave and its minutes, elapsed time, metric
// measurements and the length of the recent-document list. The page also
// carries settings it does not show, for the Options command.

#include <cstdint>

#include "app/COptionsPage.h"

class CPreferencePage : public COptionsPage {
public:
    static constexpr UINT IDD = 164;
    static constexpr UINT kCreateBackup = 1101, kAutoSave = 1102, kMinutes = 1103, kMinutesSpin = 1104;
    static constexpr UINT kElapsed = 1105, kMetric = 1106, kRecent = 1107, kRecentSpin = 1108;
    static constexpr UINT kAbbreviate = 1109, kNoTrueType = 1110, kUpdateService = 1111, kBleedTemplates = 1112;

    CPreferencePage();

    int m_CreateBackup = 0;
    int m_AbbreviateOutput = 0;
    int m_AutoSave = 0;
    CString m_AutoSaveMinutes = u"0";
    int m_RecentListSize = 0;
    int m_ShowElapsed = 0;
    int m_NoTrueType = 0;
    int m_UseMail = 0;
    int m_BleedForTemplates = 0;
    int m_NoSendResources = 0;
    int m_RightToLeft = 0;
    int m_UpdateService = 0;
    int m_ScanLocalPrinters = 0;
    int m_Metric = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnCheck(UINT id);
    void OnAutoSave();
    void OnChangeMinutes();
    void OnChangeRecent();
    void OnMetric();
    void OnSpinMinutes(NMHDR& header, LRESULT& result);
    void OnSpinRecent(NMHDR& header, LRESULT& result);
};
