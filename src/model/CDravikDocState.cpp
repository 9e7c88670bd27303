// The document's creation stamp, editor state and data-file settings.

#include <algorithm>
#include <cstring>
#include <ctime>

#include "workspace/Workspace.h"
#include "model/CDravikDoc.h"

namespace {

constexpr int32_t kStampVersion = 1;

// Editor state after a reset.
constexpr int16_t kEditorKind = 18;

// Data-file settings after a reset.
constexpr int32_t kRecordBreakDefault = 1;
constexpr int16_t kRecordBreakStepDefault = 1;
constexpr int16_t kLineLengthDefault = 12;
constexpr int32_t kLimitDefaults[2] = {500, 60};
constexpr uint32_t kDataOptionsDefault = 0x40000;

}  // namespace

void CDravikDoc::StampCreationTime()
{
    const std::time_t now = std::time(nullptr);
    Created = CreationStamp{};
    Created.version = kStampVersion;
    Created.time = static_cast<int64_t>(now);
    const Workspace* frame = GetWorkspace();
    if (frame && frame->m_SettingsStore) {
        std::copy(std::begin(frame->m_StampDate), std::end(frame->m_StampDate), Created.appDate);
        std::copy(std::begin(frame->m_StampDate), std::end(frame->m_StampDate), Created.appDateCopy);
    }
    const LocalDatePair today = LocalDateOf(now);
    Created.localDate[0] = today.year;
    Created.localDate[1] = today.dayOfYear;
}

void CDravikDoc::ResetEditorState(bool keep)
{
    // Copies of the form share the objects; dropping this hold frees them
    // only when no copy holds them, so `keep` needs no second path here.
    (void)keep;
    EditorState = EditorStateBlock{};
    EditorState.flags |= EditorStateBlock::kResetFlag;
    EditorState.kind = kEditorKind;
    std::fill(std::begin(EditorState.marks), std::end(EditorState.marks), int16_t{-1});
    std::fill(std::begin(EditorState.ones), std::end(EditorState.ones), int16_t{1});
}

void CDravikDoc::ResetDataFileState()
{
    DataFileKind = 0;
    RecordBreak = kRecordBreakDefault;
    RecordBreakStep = kRecordBreakStepDefault;
    LineLength = kLineLengthDefault;
    std::copy(std::begin(kLimitDefaults), std::end(kLimitDefaults), Limits);
    DataOptions = kDataOptionsDefault;
    DataFlags1 = 1;
    DataFlags2 = 1;
    Strings[1].clear();  // the data-definition text
}

void CDravikDoc::ResetDataSettings()
{
    // The open file belongs to whoever opened it; the form only forgets it.
    DataFile = nullptr;
    Borrowed = 0;
    Strings[4].clear();  // the data-file name
    Strings[6].clear();  // the data-file name in force
    ResetDataFileState();
    // The definition to its defaults, stored in the embedded record too;
    // this empties the channels, carriage-control rows and field rows.
    DataSettings.Reset();
    RecordOffsets.RemoveAll();
    RecordFlags.RemoveAll();
    std::memset(FieldTable, 0, sizeof FieldTable);
    Strings[10].clear();  // the field evaluator's two texts
    Strings[11].clear();
    Strings[0].clear();
}
