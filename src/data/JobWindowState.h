#pragma once

// The job window's state below its windows: the job it shows, the tree of
// the job's forms, where the job window stands in it, the flags of job work,
// the background images of the forms and the snapshots of the job for undo.
// The workspace owns one; the frame carries out what it asks through
// WindowRequests. The tree's entries, with their names and display states,
// are what a tree control shows (the Qt host's job tree widget).
//
// Two places are kept while the record walk moves onto the tree: the tree's
// job position (0-based, as loading and moving through a job keep it) and
// the walk's place in the job sets (1-based; the Show*/Find*Set* members).
// The record walk and the page sequence keep these places themselves.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/CVplJob.h"
#include "data/JobTreeData.h"
#include "data/JobTreeDataCommandLine.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CFormImage;
class Workspace;
struct OrvexDoc_struct;

// A place of the walk: a job set and a form of it, both 1-based.
struct JobFormPlace {
    int jobSet = 1;
    int position = 1;
};

// The first four fields of a tree entry, as the last load took them.
struct JobTreePair {
    int16_t position = 0;
    int16_t formNumber = 0;
    int16_t jobSetIndex = 0;
    int16_t marker = 0;
};

class JobWindowState {
public:
    JobWindowState();
    ~JobWindowState();
    JobWindowState(const JobWindowState&) = delete;
    JobWindowState& operator=(const JobWindowState&) = delete;

    // The workspace whose table of open documents the loads use; the
    // registered one when null.
    Workspace* frame = nullptr;
    CVplJob* job = nullptr;
    // The job window's one document (not owned); loads may replace it.
    CDravikDoc* document = nullptr;

    // --- The tree and the job position
    OCArray<JobTreeDataCommandLine> tree;
    int16_t currentJobSetIndex = 0;   // 0-based
    int16_t firstEntryIndex = 0;
    int16_t formEntryCount = 0;       // form entries of the job or its first set
    int16_t formPosition = 0;
    int16_t nextFormCounter = -1;     // -1: the next step starts at the first form
    int32_t rememberedEntry = 0;      // the shown entry SetJobTreeEntryState keeps; 0 none
    int32_t savedStates[2] = {kJobTreeFormState, kJobTreeFormState};
    JobTreePair lastLoaded;
    uint32_t formCounter = 0;         // the next form number (low 16 bits taken)
    CString currentJobSetName;
    CString pendingJobSetName;        // switched to when the pass ends
    int32_t repeatTarget = -1;
    int32_t repeatCount = 0;
    bool recordAdvanced = false;      // cleared when a pass ends
    bool lastStepWrapped = false;     // the last advance began a new pass
    CString currentFormFileName;

    // --- Flags of job work
    bool loadingJobForm = false;      // guards against nested loads
    bool windowOpen = false;
    bool quiet = false;               // no questions; loads take this job
    bool allForms = false;
    bool savingAll = false;
    bool formsUpdated = false;
    bool refreshPending = false;      // the tree is to be shown again
    bool jobChanged = false;          // the job's name or forms changed since it was saved
    bool noSavePrompt = false;        // a changed job is not offered for saving
    // The data mismatch message was shown (once per program run).
    bool dataMismatchShown = false;
    // A yes to the data mismatch question given with "don't ask again".
    bool dataMismatchAccepted = false;

    // --- The job window's texts
    CString jobTitle;
    CString jobName;
    CString dataFileName;
    bool noData = false;

    // --- Background images of the forms, searched by file name.
    std::vector<std::shared_ptr<CFormImage>> backgroundImages;
    std::vector<std::shared_ptr<CFormImage>> formImages;

    // --- Layout values the window keeps.
    int32_t layoutValues[4] = {300, 750, 300, 750};
    int32_t columnValues[2] = {600, 265};
    int32_t unsetValues[2] = {-1, -1};
    int32_t shownValues[3] = {0, 8, 0};

    // --- Snapshots (job/JobTreeSnapshots.cpp)
    static constexpr size_t kMaxSnapshots = 16;
    std::vector<std::unique_ptr<JobTreeData>> snapshots;  // oldest first
    JobTreeData keptSnapshot;
    bool hasKeptSnapshot = false;
    int32_t ringIndex = 0;            // pushes modulo 128
    std::array<uint8_t, 128> snapshotMarks{};
    // A job-level step was undone and may be redone; a page snapshot's redo
    // save clears it.
    bool jobLevelRedo = false;

    // ------------------------------------------------------------------
    // The tree (job/JobTreeBuild.cpp)
    void StartJobTree(std::u16string_view name);
    void AddFormToJobTree(_form_record& record, int position, int jobSetIndex, int32_t state);
    void BuildJobTree(CVplJob& job);
    void BuildJobTreeForJobSets(CVplJob& job);
    // One header per job set for a job with job sets, else one for the job.
    void BuildJobTreeForJob(CVplJob& job);
    // Lists the pages the conditions and the banner name after the set's
    // forms; mode 2 asks the job whether any form has conditions.
    void CollectAdditionalJobPages(CVplJob& job, int jobSetIndex, int mode);

    // Finding and marking entries (job/JobTreeEntries.cpp)
    int FindJobTreeEntry(int position, int jobSetIndex) const;
    int GetCurrentJobTreeIndex() const;
    int FindJobHeaderBefore(int index) const;
    // The entry of the file-name part of `fileName` in the n-th block;
    // `position` gets its form position when it is a form entry (else -1).
    int FindFormInJobTree(std::u16string_view fileName, int jobNumber, int16_t& position) const;
    // The place of the form the tree shows as selected (position, set).
    void GetSelectedJobTreeForm(int16_t& position, int16_t& jobSetIndex) const;
    void SetJobTreeEntryState(int index, int32_t state, int32_t selectedState);
    void ClearShownJobTreeEntries();
    void MarkCurrentJobTreeEntry();
    // A rewind in job mode: `doc` becomes the window's document and the
    // job's first entry the one shown; a job without a name takes the tree's.
    void SelectFirstJobEntry(CDravikDoc& doc);
    // 3 becomes 5 for an entry whose record has job conditions.
    int32_t JobTreeEntryStateFor(const JobTreeDataCommandLine& entry, int32_t state) const;
    // Loads the form at a position of the current job set (counted as its
    // callers count it); with bit 15 of `position`, the additional page of
    // entry `entryIndex`.
    void GoToJobForm(_form_record** loaded, int16_t position, int entryIndex, int page);

    // Loading forms (job/JobFormLoading.cpp; OpenJobFormRecord, which reads a
    // form's design file, in files/JobFormRecordOpening.cpp)
    // Shows the form of `entry` (or `record`) in the job window's document;
    // false when a load is already running or no record is found.
    bool LoadJobFormIntoDocument(CDravikDoc*& slot, const JobTreeDataCommandLine* entry, _form_record* record,
                                 _form_record** loaded, OrvexDoc_struct** documentRecord, bool activate);
    OrvexDoc_struct* LoadFormRecordIntoDocument(CDravikDoc*& slot, _form_record* record);
    OrvexDoc_struct* OpenJobFormRecord(CDravikDoc*& slot, std::u16string_view designFile, bool& created);
    void MakeJobCurrent(CVplJob& job);
    // The job's names, data file and forms in the window's tree; the job the
    // window works on stays as it is.
    void ListJob(CVplJob& job);
    // The current form name of the entry's place.
    void GetJobFormName(const JobTreeDataCommandLine& entry);
    // The image object of the record's background (none for a design file).
    std::shared_ptr<CFormImage> AddFormBackgroundImage(CDravikDoc* doc, const _form_record& record);
    // -1 for no name, -2 when no background image bears it, else its index.
    int FindDocumentRecordByFileName(std::u16string_view name) const;

    // Moving through a job (job/JobNavigation.cpp)
    void LoadFirstJobForm(CDravikDoc*& slot, _form_record** loaded);
    // True when the data record is to advance; `advanceByte` gets a decision
    // the caller makes on its own for a stacked job with conditions.
    bool AdvanceToNextJobForm(CDravikDoc*& slot, _form_record** loaded, uint8_t* advanceByte, bool callerFlag);
    bool FindNextJobForm(int& setStart, int& entryIndex, bool& newRecord, bool& group, bool wrap);
    int GoToFormOfJob(CDravikDoc*& slot, int position, int jobSetNumber);
    void ReloadCurrentJobForm(CDravikDoc*& slot);
    _form_record* FindJobByNameInTree(std::u16string_view name, int& entryIndex);
    int FindFirstFormEntryOfJobTree() const;

    // Snapshots (job/JobTreeSnapshots.cpp)
    void SaveJobTreeState(CDravikDoc* doc, bool push, bool kept);
    void RestoreJobTreeState(CDravikDoc* doc, bool fromKept);
    int PopJobTreeState();

    // ------------------------------------------------------------------
    // The walk's place in the job sets (1-based)
    int16_t jobFormPosition = -1;     // forms shown in the current pass; -1 none
    int16_t nextJobFormPosition = 0;  // the form shown, 1-based in its set
    int16_t currentJobSet = 0;        // 1-based; 0 none
    // The form now shown; the document that shows it may change.
    std::function<void(_form_record&)> formLoaded;

    int16_t JobSetFormCount() const;
    _form_record* CurrentFormRecord() const;
    // The first form of the first job set.
    void ShowFirstSetForm();
    // The next form of the set, wrapping to its first; true when the pass
    // wrapped or the job advances data on every page (a new record starts).
    // `newRecordMark` gets the mark of the form now shown.
    bool ShowNextSetForm(bool* newRecordMark);
    void ShowSetForm(JobFormPlace place);
    // Whether a form follows in the set without wrapping, and its mark.
    bool PeekNextSetForm(bool* newRecordMark) const;
    // A form of this name (ignoring case) in a job set.
    std::optional<JobFormPlace> FindSetForm(int jobSet, std::u16string_view name) const;
    // The first form of the job set of this name (ignoring case).
    std::optional<JobFormPlace> FindSetByName(std::u16string_view name) const;
    CString CurrentJobSetName() const;
    bool IsAtJobStart() const { return currentJobSet <= 1 && nextJobFormPosition <= 1; }

private:
    Workspace* Frame() const;
    const JobSet* Set(int jobSet) const;
    void Show();
    bool AddAdditionalPageRecord(CVplJob& job, int jobSetIndex, CStringArray& added, std::u16string_view name,
                                 bool& headerWritten, bool additional);
    // Loads the entry as the last loaded one and marks it shown.
    void LoadAndMarkEntry(CDravikDoc*& slot, int index, _form_record** loaded);
};

// The job a new form joins and the job commands act on: the job window's,
// else the job opened while the window shows none; null without either.
CVplJob* ActiveJob(const Workspace& workspace);
