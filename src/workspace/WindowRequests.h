#pragma once

// What the engine asks of the windows: a list of the ribbon filled, a text
// shown, the tabs of a job, a progress window, messages let run, a repaint.
// The main frame carries the requests out; without windows (a batch run, the
// tests) nothing happens and every question gets its empty answer.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

class CDC;
class CDravikDoc;
struct OrvexDoc_struct;
class CMDIChildWnd;
class CView;
class CVplJob;
class DataScanProgress;
class RunProgress;
class WalkProgress;
struct RECT;
struct ProjectPageOffer;
struct WalkProgressRequest;

// The cell grid a picture is cut into for a printer logo, proposed to the
// user and confirmed (dots).
struct LogoCellSizes {
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t baseline = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    char16_t startingCell = u'A';
};

// What "Import PostScript Font" offers for a Type 1 font and gives back.
struct Type1ImportValues {
    CString displayFont;
    CString fileName;
    CString internalName;
    CString style = u"Roman";
    CString encodingVector = u"ISOLatin1Encoding";
    CString kerningTable;
    CStringArray encodingFiles;
    bool yesToAll = false;    // "Yes to All" was pressed
    bool deviceFont = false;  // the display font is a device font
};

// What the status panes say about the selected object: its position and
// size in internal units, which of them may be edited, and its kind.
struct SelectionStatus {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool widthEditable = false;
    bool heightEditable = false;
    CString kindText;
    // Position and size as the status bar shows them, in the user's unit;
    // empty leaves them in whole dots.
    CString positionText;
    CString sizeText;
};

// The ribbon's lists that follow the document.
enum class RibbonList { Images, FrontForm, BackForm, DataFile };

// The answer to the modified-pages question: the changes discarded, or the
// pages ticked for saving (one flag a page).
struct ModifiedPagesAnswer {
    bool discard = false;
    std::vector<int32_t> saveFlags;
};

// What the Save As dialog of a form or job gives back.
struct SaveAsChoice {
    CString path;
    CString extension;  // as typed, without the dot
    CString fileTitle;
    bool archiveResources = false;  // "Archive resources" was ticked
};

class WindowRequests {
public:
    virtual ~WindowRequests() = default;

    // --- The ribbon and the record indicators
    virtual void FillRibbonList(RibbonList, const CStringArray&) {}
    virtual CString GetRibbonListText(RibbonList) { return {}; }
    // A text not in the list is appended and selected.
    virtual void SelectRibbonListText(RibbonList, std::u16string_view) {}
    virtual void ShowDataFileInRibbon(const CVplJob*, const CDravikDoc&) {}
    // Below 1 the font-size box is emptied.
    virtual void SetRibbonFontSize(int32_t) {}
    // The ribbon's font gallery from the installed families of the
    // workspace's system font-name list (sorted by name).
    virtual void RefreshRibbonFontList() {}
    virtual void UpdateRecordIndicators(CDravikDoc*, CView*) {}

    // --- Windows and tabs
    // The active child window, or null.
    virtual CMDIChildWnd* ActiveChild() { return nullptr; }
    // The active view's document (view set), else the default record.
    virtual CDravikDoc* GetActiveDocAndView(CView** view);
    // Opens a design file as a form in a new tab; null when none was opened.
    virtual CDravikDoc* OpenFormDocument(std::u16string_view) { return nullptr; }
    virtual int GetMdiTabCount() const { return 0; }
    // The tab count is taken as the one last seen and returned.
    virtual int NoteTabCount() { return 0; }
    virtual bool ActivateDocumentTab(CDravikDoc**, int, bool) { return false; }
    // The job window's document shows another form of its job: the view
    // leaves its selection and edit state and is drawn again.
    virtual void JobFormLoaded(CDravikDoc*) {}
    // That form became the active page: its data record, the data view or
    // pane, the font and name lists and the changing fields follow it.
    virtual void JobFormActivated(CDravikDoc*) {}
    // The job window's tree was built again; the frame lays itself out anew.
    virtual void JobTreeChanged() {}
    // The open forms' files were given new names: their windows show them.
    virtual void FormFilesRenamed() {}
    // A file the user saved heads the recent-file list.
    virtual void AddRecentFile(std::u16string_view) {}
    // A job snapshot was put back: the imposition is laid out again, or the
    // whole view drawn again.
    virtual void JobStateRestored(CDravikDoc*, bool /*relayoutImposition*/) {}
    // The view shows field names in place of the record's values.
    virtual bool ShowsFieldNames(const CView&) const { return false; }
    // The frame is shown as an icon.
    virtual bool IsMinimised() const { return false; }

    // --- Messages, progress and repaint
    // Runs the messages waiting for the windows; 0 when none waited.
    virtual int PumpMessages() { return 0; }
    // The windows' progress of a long walk or scan; null shows none.
    virtual std::unique_ptr<WalkProgress> OpenWalkProgress(const WalkProgressRequest& request);
    virtual std::unique_ptr<DataScanProgress> OpenScanProgress();
    // The output run's progress window; null shows none.
    virtual std::unique_ptr<RunProgress> OpenRunProgress(const CString& title, int range);
    // The area of an object of the view is drawn again.
    virtual void InvalidateObjectRect(CView&, CDC&, const RECT*) {}
    // An area of the page (dots) is drawn again, with a margin of pixels.
    virtual void InvalidatePageArea(CView&, const RECT&, int /*marginPixels*/) {}
    // The document's views are drawn again, whole.
    virtual void RepaintDocumentViews(CDravikDoc&) {}
    // The selection's position, size and kind in the status panes; none
    // clears them.
    virtual void ShowSelectionStatus(const std::optional<SelectionStatus>&) {}

    // --- Questions put to the user, one dialog each; without windows every
    // one is declined.
    // The corrected text of a value out of range.
    virtual std::optional<CString> AskCorrectValue(const CString&, const CString&) { return std::nullopt; }
    // Whether a damaged design file is to be replaced by its backup.
    virtual bool AskRestoreBackup(std::u16string_view, std::u16string_view) { return false; }
    // Which of the named pages to save (Close not offered with `noClose`).
    virtual std::optional<ModifiedPagesAnswer> AskModifiedPages(const CStringArray&, bool) { return std::nullopt; }
    // The project's name and the pages' names to save it under.
    virtual bool AskSaveProjectFiles(CDravikDoc&, const ProjectPageOffer&, CString&, CStringArray&) { return false; }
    // Substitutes for the fonts, logos, images and data file a design
    // misses; true when the user took them.
    virtual bool AskMissingResources(CDravikDoc&, const CString&) { return false; }
    // Shows the error listing `file` of the user folder with its viewer's
    // mode and caption.
    virtual void ShowErrorListing(const CString& /*file*/, int32_t /*mode*/, const CString& /*caption*/) {}
    // The password of an encrypted image file, asked with a prompt and
    // preset with the password tried; nothing when cancelled.
    virtual std::optional<CString> AskImagePassword(const CString&, const CString&) { return std::nullopt; }
    // Another file for an output that could not be saved under `proposal`.
    virtual std::optional<CString> AskOutputFileName(const CString&) { return std::nullopt; }
    // The cell sizes of a logo made from a picture; nothing when cancelled.
    virtual std::optional<LogoCellSizes> AskLogoCellSizes(const LogoCellSizes&) { return std::nullopt; }
    // The tile text (ANSI, at most 224 bytes) laying out a loaded logo's
    // cells, the codes the file holds ticked; nothing when cancelled.
    virtual std::optional<std::string> AskLogoCells(const std::array<bool, 256>&) { return std::nullopt; }
    // Another name for a resource whose name is taken in another
    // orientation (the new one's text given); nothing when cancelled.
    virtual std::optional<CString> AskResourceRename(const CString&, const CString&) { return std::nullopt; }
    // The values a Type 1 font is registered with; nothing when cancelled.
    virtual std::optional<Type1ImportValues> AskImportPostScriptFont(OrvexDoc_struct*, const Type1ImportValues&)
    {
        return std::nullopt;
    }
    // The form no longer has a data file: its view shows values without the
    // line-data window, and the changing fields and data pane follow.
    virtual void DataFileRemoved(CDravikDoc&) {}
    // The Save As dialog of a form or job; nothing when cancelled. Without
    // windows the plain save dialog of the platform is asked.
    virtual std::optional<SaveAsChoice> AskSaveAsFileName(const CString& proposed, const CString& filter,
                                                          std::u16string_view title);
    // The project (or the form) written to an archive with `extraFile` added.
    virtual void SaveToArchive(const CString& /*extraFile*/) {}
    // --- File commands and loads: what they ask of a document's view.
    // The view ends in-place text editing, storing the edited text.
    virtual void EndInPlaceEditing(CDravikDoc&) {}
    // The view leaves custom multiple-up placement.
    virtual void LeaveMultiUpPlacement(CDravikDoc&) {}
    // Before Create PDF the view leaves custom multiple-up placement, or
    // else hands its design rotation back.
    virtual void PrepareViewForOutput(CView&) {}
    // The closing document's data view and data pane are hidden, and the
    // frame's project and job-mode flags cleared.
    virtual void EndDocumentDataDisplay(CDravikDoc&) {}
    // The document's data fields changed: the ribbon's field lists follow.
    virtual void DataFieldsChanged(CDravikDoc&) {}
    // The ribbon's font name; empty clears it.
    virtual void SetRibbonFontName(std::u16string_view) {}
    // After a design load the view rewinds its data through its own command,
    // with its load flag set first when the data has field rows. False when
    // no window took the rewind: the caller rewinds the walk itself then.
    virtual bool RewindAfterDesignLoad(CView&, bool /*fieldRows*/) { return false; }
    // A form whose data settings differ from its job's is brought into line
    // through the data-settings dialog of its kind, preset from the job.
    // False when no window edited it: the caller takes the job's settings
    // as they are then.
    virtual bool EditJobFormDataSettings(CDravikDoc&, CVplJob&) { return false; }
};
