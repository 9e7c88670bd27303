/*
 * Checks how the PDF library is searched for, loaded and bound, using one real module and two stub
 * modules whose paths come in as macros. The fixture makes a scratch folder and names a log file
 * in an environment variable, so that a test can read back which calls a stub received. The tests
 * go from the search order to a module that binds in full, then to modules that are absent or lack
 * a function, where a message box must appear and no generator may come back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "RunFixture.h"
#include "pdf/run/PdfLibraryPath.h"
#include "pdf/run/RunGenerator.h"
#include "platform/text/Utf.h"

namespace {

namespace fs = std::filesystem;

const CString kMissingLibraryText =
    u"Missing library 'libtorvanis-pdf.so';\nReinstalling your software may solve this problem";

class GeneratorLibrary : public RunFixture {
protected:
    GeneratorLibrary()
    {
        // The process id keeps test programs that run side by side apart. Tests within one process
        // share this path, so the destructor has to clear the folder before the next test fills
        // it.
        scratch_ = fs::temp_directory_path() / ("torvanis-runlib-" + std::to_string(::getpid()));
        fs::create_directories(scratch_);
        log_ = scratch_ / "stub.log";
        ::setenv("TORVANIS_STUB_PDF_LOG", log_.c_str(), 1);
    }
    ~GeneratorLibrary() override
    {
        ::unsetenv("TORVANIS_STUB_PDF_LOG");
        fs::remove_all(scratch_);
    }

    std::string StubLog() const
    {
        // If no log was written the stream fails to open and the result is an empty string, which
        // is what the absent case expects.
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static CString Folder(const fs::path& file) { return platform::Utf8ToUtf16(file.parent_path().string() + "/"); }

    fs::path scratch_;
    fs::path log_;
};

TEST_F(GeneratorLibrary, FindsTheRememberedPathFirstThenSystemFoldersThenTheProgramFolder)
{
    const fs::path stub = TORVANIS_PDF_STUB_COMPLETE_PATH;
    CString remembered;
    const CString program = Folder(stub);
    EXPECT_EQ(FindPDFLibraryPath(remembered, {u"/nonexistent/"}, program), program + u"libtorvanis-pdf.so");
    EXPECT_EQ(remembered, program + u"libtorvanis-pdf.so");

    // The remembered file wins as long as it exists; no folder is consulted.
    const fs::path other = TORVANIS_PDF_STUB_INCOMPLETE_PATH;
    // The incomplete stub's folder does hold a library file, as the next check shows, so it would
    // be returned here if folders were searched.
    EXPECT_EQ(FindPDFLibraryPath(remembered, {Folder(other)}, u"/elsewhere/"), program + u"libtorvanis-pdf.so");

    // A remembered file that went away: the first system folder holding it.
    remembered = u"/gone/libtorvanis-pdf.so";
    EXPECT_EQ(FindPDFLibraryPath(remembered, {u"/nonexistent", Folder(other)}, program),
              Folder(other) + u"libtorvanis-pdf.so");

    // Nowhere: the program folder's name, not tested.
    remembered.clear();
    // The folder is given without a final slash, and the result still has one before the file
    // name.
    EXPECT_EQ(FindPDFLibraryPath(remembered, {}, u"/nowhere"), u"/nowhere/libtorvanis-pdf.so");
}

TEST_F(GeneratorLibrary, TheRealModuleBindsCompletelyAndDrawsADocument)
{
    workspace_.PDFLibraryPath = platform::Utf8ToUtf16(TORVANIS_PDF_MODULE_PATH);
    const auto generator = CreateRunGenerator(workspace_, *doc_);
    ASSERT_NE(generator, nullptr);
    EXPECT_TRUE(generator->IsLibraryComplete());
    EXPECT_GT(generator->LibraryInstance(), 0);
    EXPECT_TRUE(generator->MissingLibraryFunctions().empty());
    EXPECT_GT(generator->Pdf().DPLNewPage(), 0) << "calls reach the module with the instance";
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(GeneratorLibrary, AMissingOrIncompleteModuleStartsNoRun)
{
    struct Case {
        const char* label;
        CString remembered;
        CString programFolder;
        std::string stubLog;  // what the module saw of the generator
    };
    const Case cases[] = {
        {"absent", u"", platform::Utf8ToUtf16(scratch_.string() + "/"), ""},
        {"one function missing", platform::Utf8ToUtf16(TORVANIS_PDF_STUB_INCOMPLETE_PATH), u"",
         "create\nrelease 7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without a log, so the text read back can only come from its own call.
        fs::remove(log_);
        workspace_.PDFLibraryPath = c.remembered;
        workspace_.ProgramFileFolder = c.programFolder;
        host_.AnswerMessageBox(IDOK);
        const size_t shownBefore = host_.MessageBoxes().size();
        EXPECT_EQ(CreateRunGenerator(workspace_, *doc_), nullptr);
        // The list of boxes grows over the cases, hence the comparison with the count before. It
        // must hold before back() is read.
        ASSERT_EQ(host_.MessageBoxes().size(), shownBefore + 1);
        EXPECT_EQ(host_.MessageBoxes().back().request.text, kMissingLibraryText);
        EXPECT_EQ(host_.MessageBoxes().back().request.icon, platform::MessageIcon::Stop);
        EXPECT_EQ(StubLog(), c.stubLog) << "an instance made is released, none is made without a module";
    }
}

TEST_F(GeneratorLibrary, OneMissingNameFailsTheCompletenessTestAlone)
{
    // Built directly and not through CreateRunGenerator, so the missing name can be read from the
    // object instead of ending in a null result.
    CPDFGenerator incomplete(TORVANIS_PDF_STUB_INCOMPLETE_PATH, *doc_);
    EXPECT_FALSE(incomplete.IsLibraryComplete());
    EXPECT_EQ(incomplete.MissingLibraryFunctions(), std::vector<std::string>{"DPLSetPrecision"});
    EXPECT_EQ(incomplete.Pdf().DPLSetPrecision(4), 0) << "a missing function answers 0";

    CPDFGenerator complete(TORVANIS_PDF_STUB_COMPLETE_PATH, *doc_);
    EXPECT_TRUE(complete.IsLibraryComplete());
    EXPECT_EQ(complete.LibraryInstance(), 7);
}

}  // namespace
