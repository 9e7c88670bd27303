/*
 * Reads text line by line through a read-ahead buffer and writes converted text straight to the
 * base file. While unread bytes wait in the buffer, the base file stands further on than the
 * reader, so GetPosition, Seek and Write correct for the difference. Open chooses between UTF-16LE
 * and 8-bit reading, ReadString skips the mark and splits the lines, and WriteString adds the mark
 * at position 0. SetCodePage has to be called before the first line is read or written if the mark
 * and the conversion are to follow it.
 */
#include "core/CStdioFileEx.h"

#include <cstring>

#include "platform/text/CodePage.h"

namespace {

constexpr size_t kReadAheadBytes = 4096;
constexpr uint8_t kUtf16Mark[] = {0xFF, 0xFE};
constexpr uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

void DropFinalCr(std::u16string& line)
{
    if (!line.empty() && line.back() == u'\r')
        line.pop_back();
}

}  // namespace

CStdioFileEx::CStdioFileEx(const CString& path, unsigned openFlags)
    : CFile(path, openFlags & ~modeWriteUnicode), flags_(openFlags)
{
}

bool CStdioFileEx::Open(const CString& path, unsigned openFlags, CFileException* error)
{
    DropReadAhead();
    unicode_ = (openFlags & modeWriteUnicode) != 0;
    // Binary mode is forced so that byte counts and positions match the file exactly, which the
    // read-ahead arithmetic needs.
    const unsigned flags = (openFlags & ~static_cast<unsigned>(typeText)) | typeBinary;
    flags_ = flags;
    // The base class gets the flags without modeWriteUnicode, while flags_ keeps it for
    // WriteString.
    if (!CFile::Open(path, flags & ~modeWriteUnicode, error))
        return false;
    atStart_ = true;
    if ((flags & modeCreate) || (flags & (modeWrite | modeReadWrite)))
        return true;
    uint8_t head[2] = {};
    const size_t got = CFile::Read(head, sizeof head);
    // Replaces the value taken from the flags; a file shorter than two bytes counts as 8-bit.
    unicode_ = got == 2 && std::memcmp(head, kUtf16Mark, 2) == 0;
    CFile::Seek(0, begin);
    atStart_ = true;
    return true;
}

void CStdioFileEx::DropReadAhead()
{
    readAhead_.clear();
    readPos_ = 0;
}

bool CStdioFileEx::ReadByte(uint8_t& byte)
{
    if (readPos_ >= readAhead_.size()) {
        readAhead_.resize(kReadAheadBytes);
        const size_t got = CFile::Read(readAhead_.data(), readAhead_.size());
        readAhead_.resize(got);
        readPos_ = 0;
        if (got == 0)
            return false;
    }
    byte = readAhead_[readPos_++];
    return true;
}

size_t CStdioFileEx::Read(void* buffer, size_t count)
{
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    // Going through ReadByte lets raw reads continue exactly where the line reader stopped.
    while (done < count && ReadByte(out[done]))
        ++done;
    return done;
}

void CStdioFileEx::Write(const void* buffer, size_t count)
{
    if (readPos_ < readAhead_.size()) {
        // Put the file back where the reader stands before writing there.
        const uint64_t position = GetPosition();
        // GetPosition depends on the buffer, so the position is taken before the buffer is
        // dropped.
        DropReadAhead();
        CFile::Seek(static_cast<int64_t>(position), begin);
    }
    DropReadAhead();
    CFile::Write(buffer, count);
}

uint64_t CStdioFileEx::Seek(int64_t offset, SeekPosition from)
{
    uint64_t base = 0;
    if (from == current) {
        // A relative offset counts from the reader, not from the base file, so it is made absolute
        // while the buffer still exists.
        base = GetPosition();
        from = begin;
    }
    DropReadAhead();
    atStart_ = true;
    return CFile::Seek(static_cast<int64_t>(base) + offset, from);
}

uint64_t CStdioFileEx::GetPosition() const
{
    // With 4096 bytes read ahead and 10 of them used, this is 4096 - (4096 - 10) = 10.
    return CFile::GetPosition() - (readAhead_.size() - readPos_);
}

void CStdioFileEx::Close()
{
    DropReadAhead();
    CFile::Close();
}

void CStdioFileEx::Abort() noexcept
{
    DropReadAhead();
    CFile::Abort();
}

int CStdioFileEx::EffectiveCodePage() const
{
    return codePage_ == kAnsiCodePage ? platform::AnsiCodePage() : codePage_;
}

void CStdioFileEx::SkipMark()
{
    if (!atStart_ || GetPosition() != 0)
        return;
    if (unicode_) {
        // Nothing is compared here: for a file opened only for reading, Open sets unicode_ only
        // after finding the mark.
        uint8_t mark[2];
        Read(mark, 2);
    } else if (codePage_ == platform::kCodePageUtf8) {
        // Only a real mark is dropped: a UTF-8 file without one keeps its text.
        uint8_t mark[3] = {};
        const size_t got = Read(mark, 3);
        if (got != 3 || std::memcmp(mark, kUtf8Mark, 3) != 0)
            Seek(0, begin);
    }
}

bool CStdioFileEx::ReadUnicodeLine(std::u16string& line)
{
    uint8_t pair[2];
    bool any = false;
    // A single byte left over at the end of the file makes Read return 1 and is dropped.
    while (Read(pair, 2) == 2) {
        any = true;
        const char16_t c = static_cast<char16_t>(pair[0] | (pair[1] << 8));
        if (c == u'\n')
            return true;
        line.push_back(c);
    }
    return any;
}

bool CStdioFileEx::ReadEightBitLine(std::string& line)
{
    uint8_t byte = 0;
    bool any = false;
    while (ReadByte(byte)) {
        any = true;
        if (byte == '\n')
            return true;
        line.push_back(static_cast<char>(byte));
    }
    // A last line without a line feed still counts as read; after a final line feed the next call
    // finds no byte and returns false.
    return any;
}

bool CStdioFileEx::ReadString(CString& line)
{
    SkipMark();
    line.clear();
    bool read = false;
    if (unicode_) {
        read = ReadUnicodeLine(line);
    } else {
        std::string bytes;
        read = ReadEightBitLine(bytes);
        // Converted only once the line is complete, so that a multi-byte UTF-8 character is not
        // split between conversions.
        line = platform::CodePageToUtf16(bytes, EffectiveCodePage());
    }
    if (!read) {
        line.clear();
        return false;
    }
    DropFinalCr(line);
    atStart_ = false;
    return true;
}

void CStdioFileEx::WriteString(std::u16string_view text)
{
    const bool wide = (flags_ & modeWriteUnicode) != 0;
    // The position decides, so a write after seeking back to 0 puts the mark there again. For "A"
    // in UTF-16LE the bytes are FF FE 41 00.
    if (markHandling_ && GetPosition() == 0) {
        if (wide)
            Write(kUtf16Mark, sizeof kUtf16Mark);
        else if (codePage_ == platform::kCodePageUtf8)
            Write(kUtf8Mark, sizeof kUtf8Mark);
    }
    if (wide) {
        std::string bytes;
        bytes.reserve(text.size() * 2);
        for (const char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        Write(bytes.data(), bytes.size());
        return;
    }
    const std::string bytes = platform::Utf16ToCodePage(text, EffectiveCodePage()).text;
    Write(bytes.data(), bytes.size());
}
