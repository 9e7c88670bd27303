#pragma once

// The line-oriented text file: reads UTF-16LE and 8-bit text (in the ANSI
// code page or another code page, UTF-8 included) line by line into UTF-16,
// and writes UTF-16 text either as UTF-16LE or converted to a code page,
// with the matching byte-order mark at the start of the file.
//
// The stream is always binary: CR LF reaches the reader (which drops the CR)
// and the writer writes exactly the line feeds it is given.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/CFile.h"
#include "platform/text/CString.h"

class CStdioFileEx : public CFile {
public:
    // Open flag: write UTF-16LE (with the FF FE mark).
    static constexpr unsigned modeWriteUnicode = 0x200000;
    // The code page -1 stands for the ANSI code page.
    static constexpr int kAnsiCodePage = -1;

    CStdioFileEx() = default;
    // Opens with the flags as given (no mark detection); throws CFileException.
    CStdioFileEx(const CString& path, unsigned openFlags);

    // Opens in binary mode; a file opened only for reading is tested for the
    // UTF-16LE mark. False on failure, with `error` filled when given.
    bool Open(const CString& path, unsigned openFlags, CFileException* error = nullptr);

    // The next line without its line feed and final CR; false at the end.
    bool ReadString(CString& line);
    // Writes the text (the caller supplies the line feeds).
    void WriteString(std::u16string_view text);

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t Seek(int64_t offset, SeekPosition from) override;
    uint64_t GetPosition() const override;
    void Close() override;
    void Abort() noexcept override;

    void SetCodePage(int codePage) { codePage_ = codePage; }
    int GetCodePage() const { return codePage_; }
    bool IsFileUnicodeText() const { return unicode_; }
    void SetMarkHandling(bool on) { markHandling_ = on; }

private:
    bool unicode_ = false;
    unsigned flags_ = 0;
    int codePage_ = kAnsiCodePage;
    bool markHandling_ = true;
    bool atStart_ = true;
    // Read-ahead over the file, so that lines are not read a byte per call.
    std::vector<uint8_t> readAhead_;
    size_t readPos_ = 0;

    bool ReadByte(uint8_t& byte);
    void DropReadAhead();
    void SkipMark();
    bool ReadUnicodeLine(std::u16string& line);
    bool ReadEightBitLine(std::string& line);
    int EffectiveCodePage() const;
};
