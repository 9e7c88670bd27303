/*
 * Declares a wizard page that keeps fixed control ids beside a reference to the property sheet
 * holding it as a member. Through that sheet it can reach the document, the data sample and the
 * other pages' values, so the page itself stores little more than a field count.
 */
#pragma once

// The Import Data wizard's summary page: the settings Finish will use. When
// the advanced pages were skipped it analyses the sample itself.

#include "platform/text/CString.h"
#include "platform/ui/CPropertyPage.h"

class CDataInputPropSheet;

class CDataImportFinish : public CPropertyPage {
public:
    static constexpr UINT IDD = 659;
    static constexpr UINT kFileField = 2379;
    static constexpr UINT kTypeField = 2371;
    static constexpr UINT kDelimiterField = 2372;
    static constexpr UINT kQualifierLabel = 2761;
    static constexpr UINT kQualifierField = 2373;
    static constexpr UINT kGroupField = 2570;
    static constexpr UINT kGridField = 2376;
    static constexpr UINT kSpacesField = 2448;
    static constexpr UINT kBreakLabel = 1095;
    static constexpr UINT kBreakField = 2374;
    static constexpr UINT kSettingsLabel = 1082;
    static constexpr UINT kSettingsField = 2375;
    static constexpr UINT kRecordsLabel = 1083;
    static constexpr UINT kRecordsField = 2377;
    static constexpr UINT kPrefixLabel = 1084;
    static constexpr UINT kPrefixField = 2378;
    static constexpr UINT kOverprintLabel = 1085;
    static constexpr UINT kOverprintField = 2446;
    static constexpr UINT kDjdeLabel = 2694;
    static constexpr UINT kDjdeField = 2447;

    // The sheet passes itself here from its own initializer list, before its document reference
    // and sample are initialised, so this constructor may keep the reference but must not use the
    // sheet yet.
    explicit CDataImportFinish(CDataInputPropSheet& sheet);

    uint32_t m_fieldCount = 0;

    bool OnSetActive() override;

private:
    void ShowDelimited();
    void ShowLineData();
    void ShowLineDataRow(UINT label, UINT field, bool shown);

    CDataInputPropSheet& sheet_;
};
