// The questions the engine puts to the user, asked by the main frame with
// the program's dialogs.

#include "app/CMainFrame.h"
#include "app/CCorrectValueMenu.h"
#include "app/CModifiedPages.h"
#include "app/CRenameResource.h"
#include "core/FormatByteSize.h"
#include "core/NumberTexts.h"
#include "files/ProjectSave.h"
#include "files/ui/CRestoreBackup.h"
#include "files/ui/CSaveProjectFiles.h"
#include "files/ui/MissingResourcesQuestion.h"
#include "fonts/ui/CImportPostScriptFont.h"
#include "fonts/ui/cDefineLogoCells.h"
#include "model/ui/ShowErrorLogFile.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "resources/ui/CCharacterCellSize.h"

namespace {

// Puts the engine's questions to the user in modal dialogs. The caller's values go into the
// dialog's fields before DoModal, and answers are read back only after IDOK; any other ending
// gives an empty optional or false. The missing-resources question and the error listing are
// handed to free functions instead. FillFileFacts supplies the file times and sizes for the backup
// question and leaves a text as it was when the file system has no answer.
void FillFileFacts(std::u16string_view path, CString& time, CString& size)
{
    if (const auto times = platform::GetFileTimes(path))
        time = FormatBackupTime(times->modified);
    if (const auto bytes = platform::FileSize(path))
        size = FormatByteSize(static_cast<uint64_t>(*bytes));
}

}  // namespace

// An empty optional means the user cancelled, which the caller can tell apart from an empty text
// confirmed with OK.
std::optional<CString> CMainFrame::AskCorrectValue(const CString& message, const CString& value)
{
    CCorrectValueMenu dialog;
    dialog.m_message = message;
    dialog.m_value = value;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The same field carries the proposal in and the answer out.
    return dialog.m_value;
}

bool CMainFrame::AskRestoreBackup(std::u16string_view designPath, std::u16string_view backupPath)
{
    CRestoreBackup dialog;
    dialog.m_corruptPath = CString(designPath);
    FillFileFacts(designPath, dialog.m_corruptTime, dialog.m_corruptSize);
    dialog.m_backupPath = CString(backupPath);
    // The dialog takes the backup's time as a raw value below, so the formatted text is thrown
    // away and only the size is kept.
    CString ignoredTime;
    FillFileFacts(backupPath, ignoredTime, dialog.m_backupSize);
    // When the time can't be read, m_backupModified keeps the value the dialog was constructed
    // with.
    if (const auto times = platform::GetFileTimes(backupPath))
        dialog.m_backupModified = times->modified;
    return dialog.DoModal() == IDOK;
}

std::optional<LogoCellSizes> CMainFrame::AskLogoCellSizes(const LogoCellSizes& proposed)
{
    CCharacterCellSize dialog;
    // Cell width, height and baseline travel as text and are parsed again with TextToInt after OK;
    // columns and rows stay numbers both ways.
    dialog.m_cellWidth = platform::Format(u"%d", proposed.cellWidth);
    dialog.m_cellHeight = platform::Format(u"%d", proposed.cellHeight);
    dialog.m_baseline = platform::Format(u"%d", proposed.baseline);
    dialog.m_columns = proposed.columns;
    dialog.m_rows = proposed.rows;
    dialog.m_imageWidth = proposed.imageWidth;
    dialog.m_imageHeight = proposed.imageHeight;
    dialog.m_clampWidth = true;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // Starting from the proposal carries over what is not read back from the dialog, such as the
    // image width and height.
    LogoCellSizes confirmed = proposed;
    confirmed.cellWidth = TextToInt(dialog.m_cellWidth);
    confirmed.cellHeight = TextToInt(dialog.m_cellHeight);
    confirmed.baseline = TextToInt(dialog.m_baseline);
    confirmed.columns = dialog.m_columns;
    confirmed.rows = dialog.m_rows;
    // Only the first character counts: "AB" gives 'A'. An empty text keeps the proposed starting
    // cell, and the test also keeps front() from being called on an empty string.
    if (!dialog.m_startingCell.empty())
        confirmed.startingCell = dialog.m_startingCell.front();
    return confirmed;
}

std::optional<std::string> CMainFrame::AskLogoCells(const std::array<bool, 256>& codeExists)
{
    cDefineLogoCells dialog;
    dialog.m_CodeExists = codeExists;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.TileTextBytes();
}

std::optional<CString> CMainFrame::AskResourceRename(const CString& name, const CString& orientation)
{
    CRenameResource dialog;
    dialog.m_Name = name;
    // The orientation only goes in; the name alone comes back.
    dialog.m_Orientation = orientation;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.m_Name;
}

std::optional<ModifiedPagesAnswer> CMainFrame::AskModifiedPages(const CStringArray& names, bool noClose)
{
    CModifiedPages dialog;
    dialog.m_PageNames = names;
    dialog.m_NoClose = noClose ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The integer flag becomes a bool here, while the save flags pass through as the dialog left
    // them.
    return ModifiedPagesAnswer{dialog.m_Discard != 0, dialog.m_SaveFlags};
}

// projectName and pageNames are both input and output. They are overwritten only after OK, so on
// false the caller still has its own values; the offer is only read.
bool CMainFrame::AskSaveProjectFiles(CDravikDoc& doc, const ProjectPageOffer& offer, CString& projectName,
                                     CStringArray& pageNames)
{
    CSaveProjectFiles dialog(&doc);
    dialog.m_ProjectName = projectName;
    dialog.m_PageNames = pageNames;
    dialog.m_PagePositions = offer.positions;
    dialog.m_HasOtherPages = offer.otherPages;
    if (dialog.DoModal() != IDOK)
        return false;
    projectName = dialog.m_ProjectName;
    pageNames = dialog.m_PageNames;
    return true;
}

bool CMainFrame::AskMissingResources(CDravikDoc& doc, const CString& designPath)
{
    // The leading :: picks the free function. Without it the name would find this member, which
    // takes the same arguments, and the call would recurse without end.
    return ::AskMissingResources(doc, designPath);
}

void CMainFrame::ShowErrorListing(const CString& file, int32_t mode, const CString& caption)
{
    ShowErrorLogFile(file, mode, caption);
}

std::optional<Type1ImportValues> CMainFrame::AskImportPostScriptFont(OrvexDoc_struct* doc,
                                                                     const Type1ImportValues& offered)
{
    CImportPostScriptFont dialog;
    dialog.m_Document = doc;
    dialog.m_DisplayFont = offered.displayFont;
    dialog.m_FileName = offered.fileName;
    dialog.m_InternalName = offered.internalName;
    dialog.m_Style = offered.style;
    dialog.m_EncodingVector = offered.encodingVector;
    dialog.m_KerningTable = offered.kerningTable;
    dialog.m_EncodingFiles = offered.encodingFiles;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The copy keeps the file name and the encoding files as offered, since the dialog's fields
    // for them are not read back.
    Type1ImportValues chosen = offered;
    chosen.displayFont = dialog.m_DisplayFont;
    chosen.internalName = dialog.m_InternalName;
    chosen.style = dialog.m_Style;
    chosen.encodingVector = dialog.m_EncodingVector;
    chosen.kerningTable = dialog.m_KerningTable;
    // These two flags are answers only: the offered values are not put into the dialog, so its own
    // starting state applies.
    chosen.yesToAll = dialog.m_YesToAll != 0;
    chosen.deviceFont = dialog.m_DeviceFont != 0;
    return chosen;
}
