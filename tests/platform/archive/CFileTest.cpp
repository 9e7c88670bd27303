/*
 * Exercises CFile on real files inside a TempFolder: opening and its failures, sharing between
 * openers, reading, writing, seeking and resizing, and file names outside ASCII. Most tests open
 * with kReader or kWriter and add or replace single flags where the case needs it. Failures are
 * compared by cause, either through the CFileException that Open fills in or through FileCauseOf,
 * which catches a thrown one. The order of opening and closing matters throughout, since a file
 * still open can refuse the next opener.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/archive/CFile.h"

namespace {

// Lets other readers in but no writer, and cannot itself open while a writer holds the file.
constexpr unsigned kReader = CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary;
// Empties an existing file on opening unless modeNoTruncate is added.
constexpr unsigned kWriter =
    CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary;

// Gives the cause of the CFileException the operation threw, or -1 when it threw none.
template <typename Operation>
int FileCauseOf(Operation&& operation)
{
    try {
        operation();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return -1;
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the caller opens the file.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(CFile, OpenFailuresCarryTheCauseAndTheFileName)
{
    TempFolder folder;
    struct Case {
        const char* name;
        unsigned flags;
        int cause;
    };
    // A missing file in an existing folder and a missing folder are told apart, for reading and
    // for creating alike.
    const Case cases[] = {
        {"missing.bin", kReader, CFileException::fileNotFound},
        {"no-folder/missing.bin", kReader, CFileException::badPath},
        {"no-folder/new.bin", kWriter, CFileException::badPath},
        {"", kReader, CFileException::accessDenied},  // the folder itself
    };
    for (const auto& c : cases) {
        const CString path = folder.File(c.name);
        CFile file;
        CFileException error;
        // Each case is opened both ways: Open returns false and fills in the error, while the
        // constructor below throws with the same cause and name.
        EXPECT_FALSE(file.Open(path, c.flags, &error)) << c.name;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.m_cause, c.cause) << c.name;
        EXPECT_EQ(error.m_strFileName, path);
        EXPECT_GT(error.m_lOsError, 0);

        try {
            CFile thrown(path, c.flags);
            // ADD_FAILURE rather than FAIL, so that the remaining cases still run.
            ADD_FAILURE() << "no exception for " << c.name;
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.name;
            EXPECT_EQ(e.m_strFileName, path);
        }
    }
}

TEST(CFile, ShareModesConflictBetweenOpeners)
{
    TempFolder folder;
    const CString path = folder.File("shared.bin");
    constexpr unsigned kDenyNoneWriter = CFile::modeWrite | CFile::shareDenyNone;
    constexpr unsigned kExclusiveReader = CFile::modeRead | CFile::shareExclusive;
    struct Case {
        unsigned first;
        unsigned second;
        bool conflict;
    };
    // A conflict arises when either opener denies the access the other has. So kWriter then
    // kReader clashes as well: the reader denies writing to a file already open for writing.
    const Case cases[] = {
        {kReader, kReader, false},
        {kReader, kWriter, true},
        {kWriter, kReader, true},
        {kWriter, kWriter, true},
        {kExclusiveReader, kReader, true},
        {kReader, kExclusiveReader, true},
        {kDenyNoneWriter, kDenyNoneWriter, false},
    };
    for (const auto& c : cases) {
        // Written anew in each round, because kDenyNoneWriter does not create the file and the
        // size check below counts on the 7 bytes of "content".
        WriteText(folder.Path() / "shared.bin", "content");
        // Without modeNoTruncate a first opener using kWriter would empty the file itself, and the
        // size check could not tell what the refused one did.
        CFile first(path, c.first | CFile::modeNoTruncate);
        CFile second;
        CFileException error;
        EXPECT_EQ(second.Open(path, c.second, &error), !c.conflict) << std::hex << c.first << ' ' << c.second;
        if (c.conflict) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
            // The refused writer must not have truncated the file.
            EXPECT_EQ(std::filesystem::file_size(folder.Path() / "shared.bin"), 7u);
        }
    }
    // Once the holder closes, the file opens again.
    {
        // The holder denies writers, so the open below succeeds only if the end of this scope
        // released the file.
        CFile holder(path, kReader);
    }
    CFile writer;
    EXPECT_TRUE(writer.Open(path, kWriter));
}

TEST(CFile, ReadsWritesSeeksAndSizes)
{
    TempFolder folder;
    const CString path = folder.File("data.bin");
    CFile file(path, CFile::modeCreate | CFile::modeReadWrite);
    EXPECT_EQ(file.GetFileName(), u"data.bin");
    EXPECT_EQ(file.GetFilePath(), path);
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);

    // Five back from the end of 11 bytes is position 6, where "world" begins.
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);  // short at the end
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);

    // Cuts the file to "hello", so the end is now at 5 and a full read from the beginning gives 5
    // bytes.
    file.SetLength(5);
    EXPECT_EQ(file.SeekToEnd(), 5u);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(FileCauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    file.Flush();
    file.Close();
    EXPECT_EQ(FileCauseOf([&] { file.Read(buffer, 1); }), CFileException::invalidFile);
}

TEST(CFile, CreateTruncatesUnlessNoTruncate)
{
    TempFolder folder;
    const auto osPath = folder.Path() / "keep.bin";
    WriteText(osPath, "0123456789");
    {
        // This file must be closed before the next block, since two kWriter openers conflict.
        CFile kept(folder.File("keep.bin"), kWriter | CFile::modeNoTruncate);
        EXPECT_EQ(kept.GetLength(), 10u);
    }
    {
        CFile truncated(folder.File("keep.bin"), kWriter);
        EXPECT_EQ(truncated.GetLength(), 0u);
    }
}

TEST(CFile, WrongAccessAndAFullDeviceThrow)
{
    TempFolder folder;
    WriteText(folder.Path() / "in.bin", "abc");
    CFile reader(folder.File("in.bin"), kReader);
    // The mode given on opening decides, even though the file on disk could be written.
    EXPECT_EQ(FileCauseOf([&] { reader.Write("x", 1); }), CFileException::accessDenied);
    EXPECT_EQ(FileCauseOf([&] { reader.SetLength(0); }), CFileException::accessDenied);

    CFile writer(folder.File("out.bin"), kWriter);
    char byte = 0;
    EXPECT_EQ(FileCauseOf([&] { writer.Read(&byte, 1); }), CFileException::accessDenied);

    // Linux offers this device, on which a write fails with ENOSPC. The check comes last so that
    // skipping loses nothing but the full-disk case.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CFile full(u"/dev/full", CFile::modeWrite | CFile::shareDenyNone);
    try {
        full.Write("data", 4);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_lOsError, ENOSPC);
        EXPECT_EQ(e.m_strFileName, u"/dev/full");
    }
}

TEST(CFile, NamesAreUtf8OnDisk)
{
    TempFolder folder;
    {
        // The bytes C3 A9 are U+00E9 in UTF-8: CFile takes and reports the name in UTF-16, and the
        // folder must hold it as UTF-8.
        CFile file(folder.File("caf\xC3\xA9.bin"), kWriter);
        EXPECT_EQ(file.GetFileName(), u"caf\u00E9.bin");
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "caf\xC3\xA9.bin"));
}

}  // namespace
