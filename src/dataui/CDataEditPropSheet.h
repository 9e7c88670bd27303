#pragma once

// "Line-Mode Parameters Edit": the line-data part of a form's definition,
// edited after the import on the pages "Line-Data Parameters" and "Page
// Options", with "Remove Data..." and "File Info..." below them.

#include "dataui/CDataEditLine.h"
#include "dataui/CDataEditLineSub.h"
#include "platform/ui/CPropertySheet.h"

class CDravikDoc;
struct DataDefinition;

class CDataEditPropSheet : public CPropertySheet {
public:
    // "Remove Data..." ends the sheet with this result, apart from OK and
    // Cancel, so that the request is never taken for an OK.
    static constexpr int kRemoveDataResult = 0;

    explicit CDataEditPropSheet(CWnd* parent = nullptr);
    // The pages are members: they leave the sheet before they end.
    ~CDataEditPropSheet() override;

    // "Remove Data...": the flag set and the sheet ended without storing.
    void RemoveData();
    // "File Info...": the data file of the first page.
    void ShowFileInfo();
    // Cancel of either page: asks before dropping changes; false keeps the
    // sheet open.
    bool QueryDiscardChanges();
    bool HasChanged() const { return m_linePage.m_changed || m_optionsPage.m_changed; }

    CDataEditLine m_linePage;
    CDataEditLineSub m_optionsPage;
    bool m_removeData = false;
};

// The sheet filled from a definition (the job's copy, or the form's own) and
// the source name, for the form's document.
void FillLineModeSettings(CDataEditPropSheet& sheet, const DataDefinition& definition, const CString& sourceName,
                          CDravikDoc& doc);
// What the sheet's result asks of the form: OK stores the values, the
// remove-data result asks 18114 and on Yes detaches the data; anything else
// leaves the form alone. True when the form changed.
bool StoreLineModeSettings(CDravikDoc& doc, const CDataEditPropSheet& sheet, int result);
