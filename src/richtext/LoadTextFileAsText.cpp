/*
 * Reads a file into a rich-text editor and turns the editor's content into a new text object.
 * LoadTextFileAsText works with a temporary editor and adds the object to the document only once
 * the file has loaded. It then stores the runs and measures the object last, because the extents
 * depend on the stored text.
 */
#include "richtext/LoadTextFileAsText.h"

#include <new>

#include "model/FileExceptionMessages.h"
#include "model/NumberedMessages.h"
#include "data/DataBoxMeasure.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CFile.h"
#include "richtext/CTer.h"
#include "richtext/EditorBridge.h"
#include "richtext/EditorFonts.h"

namespace {

constexpr uint32_t kLoadTextFileUnreadable = 15034;

}  // namespace

bool LoadTextFileIntoEditor(CDravikDoc& doc, const CString& path, CTer& editor)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite, &error)) {
        ShowFileExceptionMessage(&doc, error, path);
        return false;
    }
    try {
        CArchive archive(&file, CArchive::load);
        // Unreadable content comes back as false and is reported below, while read and archive
        // errors arrive as exceptions; every path but success ends in the final return.
        if (editor.LoadFromArchive(archive, static_cast<uint32_t>(file.GetLength())))
            return true;
        ReportError(doc, kLoadTextFileUnreadable);
    } catch (const CFileException& readError) {
        ShowFileExceptionMessage(&doc, readError, path);
    } catch (const CArchiveException& archiveError) {
        ShowArchiveExceptionMessage(&doc, archiveError.m_cause, path);
    }
    return false;
}

CFormText* LoadTextFileAsText(CDravikDoc& doc, const CString& path)
{
    CTer editor;
    if (!LoadTextFileIntoEditor(doc, path, editor))
        return nullptr;
    CFormText* text = doc.AddNewText(0);
    if (!text)
        return nullptr;
    DocumentEditorFonts fonts(doc);
    if (!StoreEditorTextInObject(editor, doc, *text, fonts, EditorReadOptions{})) {
        // The object already belongs to the document at this point, so a failed store has to take
        // it out again.
        doc.RemoveText(text, 0);
        return nullptr;
    }
    MeasureAndBoundText(doc, *text, false);
    return text;
}
