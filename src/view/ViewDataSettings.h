#pragma once

// The form's data: the data source and variable commands, the data and
// output settings, and the rewind after a design load and after an import
// (data/ui/).

#include <memory>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CCmdUI;
class CDataView;
class CDravikDoc;
class CDravikView;
class CVplJob;

template <class T>
class MessageMapOf;

class ViewDataSettings {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewDataSettings(CDravikView& view) : view_(view) {}
    ViewDataSettings(const ViewDataSettings&) = delete;
    ViewDataSettings& operator=(const ViewDataSettings&) = delete;

    // --- Data source and variable commands
    void OnImportDataFile();
    void OnImportPdfAsData();
    // The whole choice of a data source; true when one was chosen.
    bool SelectDataFile();
    bool importingData = false;
    bool importingPdfData = false;
    bool dataSourceOptional = false;  // the file dialog allows going on without a file
    bool dataSourceChosen = false;
    // Edit variables (33430).
    void OnEditVariables();
    void OnUpdateEditVariables(CCmdUI& cmdUI);
    void OnCreateVariable();
    void OnUpdateCreateVariable(CCmdUI& cmdUI);
    // View data file (33715): the data view window, open while set.
    void OnViewDataFile();
    void OnUpdateViewDataFile(CCmdUI& cmdUI);
    std::shared_ptr<CDataView> dataViewWindow;
    // A chosen data file or PDF imported into the form (ViewDataSettingsSelectFile.cpp).
    bool ImportDataSource(const CString& path, bool fromDefinition);

    // --- Data and output settings (data/ui/ViewDataSettings.cpp)
    // Reopens the data and rewinds; false (reported, data detached) when
    // the file cannot be opened.
    bool ReloadDataSettings(CDravikDoc& doc);
    bool ConfirmRemoveDataFile(CDravikDoc& doc, const CString& name);
    // Data properties of a form without a data file (No-Data parameters).
    void EditNoDataRecords(CDravikDoc& doc, CVplJob* job);
    void OnDataFileBox();
    void OnUpdateDataFileBox(CCmdUI& cmdUI);
    void OnFieldDelimiter();
    void OnUpdateDelimitedDataCommand(CCmdUI& cmdUI);
    void OnTrimFieldSpaces();
    void OnQuotedFields();
    void OnUpdateQuotedFields(CCmdUI& cmdUI);
    void OnAdvanceData();
    void OnUpdateAdvanceData(CCmdUI& cmdUI);
    void OnDuplexChoice(UINT id);
    void OnUpdateDuplexChoice(CCmdUI& cmdUI);
    void OnPaperPreset(UINT id);
    void OnUpdatePaperPreset(CCmdUI& cmdUI);
    void OnA5PaperSize();
    void OnUpdateA5PaperSize(CCmdUI& cmdUI);
    void OnPaperSizeDialog();
    void OnUpdatePaperSizeDialog(CCmdUI& cmdUI);
    void OnUpdatePaperSizeMenu(CCmdUI& cmdUI);
    void OnShowMarginsToggle();
    void OnUpdateShowMarginsToggle(CCmdUI& cmdUI);
    void OnShowMagentaToggle();
    void OnUpdateShowMagentaToggle(CCmdUI& cmdUI);
    void OnConvertDataBoxToStatic();
    void OnViewData();
    void OnUpdateViewData(CCmdUI& cmdUI);
    void OnDataProperties();
    void OnUpdateDataProperties(CCmdUI& cmdUI);
    // The job's and the page's sheet after a paper command changed it.
    void AfterPaperChange(CDravikDoc& doc, CVplJob* job);
    // The rewind-for-import flag: set while a change of the data settings,
    // an import or a design load rewinds the data.
    bool rewindingData = false;

    // --- The rewind after a design load and after an import (owner: data;
    // data/ui/ViewDataSettingsRewind.cpp, data/ui/ViewDataSettingsSelectFile.cpp)
    // The load flag: set when the design just loaded has field rows
    // (delimited data, or VFU rows); its first rewind clears it.
    bool designLoadFlag = false;
    LRESULT OnRewindAfterDesignLoad(WPARAM setLoadFlag, LPARAM);
    // The page extent kept before an import's rewind, put back with the
    // scroll sizes (data/ui/ViewDataSettingsSelectFile.cpp).
    void RestorePageExtent(CDravikDoc& doc, SIZE extent);

private:
    CDravikView& view_;
};
