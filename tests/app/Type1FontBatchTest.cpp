// Create PDF of a card whose field is set in an installed face that the
// PostScript font map serves with a Type 1 font file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "commands/ResolveStyledFont.h"
#include "files/DesignFileIo.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"

namespace {

// A font file of the machine, not of the test data; where it is absent the test is skipped, not
// failed.
constexpr const char* kType1Outline = "/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb";

class Type1FontBatch : public AppFixture {};

TEST_F(Type1FontBatch, AFaceTheMapServesWithAType1FileIsEmbeddedAsType1)
{
    if (!std::filesystem::exists(kType1Outline))
        GTEST_SKIP() << "no Type 1 outline of Nimbus Sans on this machine";
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    std::filesystem::create_directories(Path("user/Fonts"));
    std::filesystem::copy_file(kType1Outline, Path("user/Fonts/NimbusSans-Regular.pfb"));
    // The display name is the face asked for below, the PostScript name is what the finished PDF
    // must list, and the file is the copy in the user folder. The entry must be in the map before
    // ResolveStyledFont runs.
    PostScript_map_record entry;
    platform::CopyToField(entry.displayName, u"Nimbus Sans");
    platform::CopyToField(entry.postScriptName, u"NimbusSans-Regular");
    platform::CopyToField(entry.fontFile, std::u16string(Wide("user/Fonts/NimbusSans-Regular.pfb")));
    workspace.m_PostScriptMap.Add(entry);

    CDravikDoc doc;
    doc.InitDefaults(&workspace, 1);
    doc.PageSetup.pageWidth = batchcard::Dots(batchcard::kWidthDots);
    doc.PageSetup.pageHeight = batchcard::Dots(batchcard::kHeightDots);
    // The size in dots is kept in the page setup and in the document itself, and PageWidth and
    // PageHeight hold it times 1000; all of them are set from the same constants so that they
    // agree.
    doc.PageSetup.pageWidthDots = doc.PageWidthDots = batchcard::kWidthDots;
    doc.PageSetup.pageHeightDots = doc.PageHeightDots = batchcard::kHeightDots;
    doc.PageWidth = batchcard::kWidthDots * 1000;
    doc.PageHeight = batchcard::kHeightDots * 1000;
    FontStyleRequest style;
    style.pointSize = 1200;
    const int font = ResolveStyledFont(doc, u"Nimbus Sans", style, 0, 0).number;
    // Checked before the cast to size_t, which would turn a negative number into a huge index.
    ASSERT_GE(font, 1);
    ASSERT_TRUE(doc.FontTable.fontSlots[static_cast<size_t>(font)]->Has(kFontTrueTypeSubstitute));
    CFormDataBox* box = doc.AddNewDataBox(0);
    box->x = batchcard::Dots(75);
    box->y = batchcard::Dots(80);
    box->boxWidth = batchcard::Dots(640);
    box->boxHeight = batchcard::Dots(70);
    box->fieldReference = u"$$NAME.";
    // The run carries the field reference together with the font number, which ties the printed
    // value to the mapped face.
    box->runs.Add(batchcard::Run(box->fieldReference, font));
    doc.DataSettings.dataFileName = u"people.csv";
    // CreatePdfOfFile is given a path, not this document, so the design must be on disk first, and
    // so must the data file with its NAME column.
    ASSERT_TRUE(SaveDesignFile(doc, Wide("user/Forms/Card.dtd")));
    WriteFile("user/Data/people.csv", "NAME\r\nAnn Lee\r\n");

    host_.AnswerMessageBox(IDOK);
    const PdfBatchResult result = CreatePdfOfFile(frame, Wide("user/Forms/Card.dtd"));
    EXPECT_TRUE(result.runErrors.empty());
    // The path is optional and is dereferenced next, so a run without a PDF has to stop here.
    ASSERT_TRUE(result.pdf);
    const std::string file = platform::Utf16ToUtf8(*result.pdf);
    const std::string fonts = pdftest::RunCommand("pdffonts " + pdftest::Quote(file)).output;
    EXPECT_NE(fonts.find("NimbusSans-Regular"), std::string::npos) << fonts;
    // The space after the 1 matters: pdffonts lists compact fonts as "Type 1C", which must not
    // pass.
    EXPECT_NE(fonts.find(" Type 1 "), std::string::npos) << fonts;
    // The final dash sends the text to standard output. Finding the record's value there shows
    // that the field was filled and can be read back as text.
    EXPECT_NE(pdftest::RunCommand("pdftotext " + pdftest::Quote(file) + " -").output.find("Ann Lee"),
              std::string::npos);
    app_.ExitInstance();
}

}  // namespace
