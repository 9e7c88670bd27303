/*
 * Wraps a rich-text control in a window and passes content between it, a byte buffer and an
 * archive. Saving goes through the buffer: the content is fetched into it first, then written out
 * and dropped. Loading gathers the archive's bytes in a local vector and hands them to the control
 * in one piece. Most other calls go straight to the control, with command queries answering false
 * while there is no window.
 */
#include "richtext/CTer.h"

#include <algorithm>

#include "platform/archive/CArchive.h"
#include "platform/archive/CArchiveException.h"

namespace {

constexpr size_t kChunk = 0x4000;

}  // namespace

IMPLEMENT_DYNAMIC(CTer, CObject)

CTer::~CTer()
{
    if (IsWindow())
        DestroyWindow();
}

bool CTer::Create(uint32_t style, const CRect& rect, CWnd* parent, UINT id)
{
    // Each creation starts from a fresh control, so nothing from an earlier window carries over.
    control_ = platform::RichEditControl{};
    if (style == 0)
        style = GetDefaultStyle();
    if (!CWnd::Create(parent, id, {}, rect))
        return false;
    ModifyStyle(GetStyle(), style);
    return true;
}

bool CTer::Clear() { return LoadContent({13}); }

bool CTer::IsCommandEnabled(int id) const { return IsWindow() && control_.IsCommandEnabled(id); }

bool CTer::IsCommandChecked(int id) const { return IsWindow() && control_.IsCommandChecked(id); }

int CTer::RunCommand(int id) { return IsCommandEnabled(id) ? SendCommand(id) : 0; }

int CTer::SendCommand(int id) { return control_.Command(id); }

size_t CTer::FetchContent()
{
    content_ = GetContent();
    return content_.size();
}

bool CTer::LoadContent(const std::vector<uint8_t>& bytes)
{
    // Repainting is off only during the load and comes back on whether or not the load succeeded.
    control_.SetRepaint(false);
    const bool loaded = control_.LoadContent(bytes);
    control_.SetRepaint(true);
    return loaded;
}

void CTer::Serialize(CArchive& archive)
{
    if (archive.IsLoading()) {
        uint32_t length = 0;
        archive >> length;
        LoadFromArchive(archive, length);
    } else {
        // The length written next is that of the fetched buffer, so the fetch has to come first.
        FetchContent();
        archive << static_cast<uint32_t>(content_.size());
        SaveToArchive(archive);
    }
}

bool CTer::LoadFromArchive(CArchive& archive, uint32_t length)
{
    std::vector<uint8_t> bytes;
    for (size_t done = 0; done < length;) {
        // A length of 0x9000 is read as 0x4000, 0x4000 and 0x1000 bytes.
        const size_t want = std::min(kChunk, length - done);
        bytes.resize(done + want);
        if (archive.Read(bytes.data() + done, want) < want)
            throw CArchiveException(CArchiveException::endOfFile);
        done += want;
    }
    return LoadContent(bytes);
}

void CTer::SaveToArchive(CArchive& archive)
{
    for (size_t done = 0; done < content_.size();) {
        const size_t n = std::min(kChunk, content_.size() - done);
        archive.Write(content_.data() + done, n);
        done += n;
    }
    // The buffer is spent once written; a further save needs another FetchContent.
    content_.clear();
    ClearModified();
}

void CTer::GetSelectionRange(int& first, int& last) const
{
    first = last = 0;
    const platform::RichState s = control_.GetState();
    if (s.selectionKind == 0)
        return;
    first = control_.LineColumnToPosition(s.firstLine, s.firstColumn);
    last = control_.LineColumnToPosition(s.lastLine, s.lastColumn);
    if (first > last)
        std::swap(first, last);
}

bool CTer::SelectRange(int first, int last, int flag)
{
    if (first == -1)
        return control_.SelectAll();
    if (first == 0 && last == -1) {
        const int n = control_.LineCount();
        const int length = control_.LineLength(n - 1);
        const bool selected = control_.Select(0, 0, n - 1, length);
        if (flag == 0) {
            // When the state reports the end caret as early, the caret goes one column before the
            // end of a last line that isn't empty.
            const bool early = control_.GetState().endCaretEarly && length > 0;
            control_.SetCaret(n - 1, early ? length - 1 : length, true);
        }
        return selected;
    }
    // The control takes an exclusive end, so 3 to 5 inclusive is passed as 3 and 6.
    const bool selected = control_.SelectPositions(first, last + 1);
    if (flag == 0) {
        const auto [line, column] = control_.PositionToLineColumn(last + 1);
        control_.SetCaret(line, column, true);
    }
    return selected;
}
