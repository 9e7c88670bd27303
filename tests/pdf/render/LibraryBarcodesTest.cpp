// Symbols drawn through the real module, rendered to PNG and read back
// with zbarimg where it is installed.
#include <gtest/gtest.h>

#include "ImageFixture.h"
#include "LibraryPage.h"
#include "model/CFormText.h"

namespace {

class LibraryBarcodes : public ImageFixture {
protected:
    // The texts zbarimg reads on the first page, one "QR-Code:..." line each.
    std::string ReadBack(const std::filesystem::path& pdf)
    {
        std::string output;
        // Looked up first because a missing tool would otherwise give output that looks like an
        // unreadable symbol.
        if (RunRenderCommand("command -v zbarimg", output) != 0)
            return "no reader";
        const std::string png = Path("page");
        // With -singlefile the tool adds ".png" and no page number to the name, which is why the
        // next command can name the file outright. Each command clears `output`, so only the
        // reader's text is returned.
        RunRenderCommand("pdftoppm -r 300 -png -singlefile '" + pdf.string() + "' '" + png + "'", output);
        RunRenderCommand("zbarimg -q '" + png + ".png'", output);
        return output;
    }
};

TEST_F(LibraryBarcodes, QRCodesOfBothDrawersReadBackWithTheirData)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    CPDFGenerator generator(page.Calls(), doc());
    generator.formColors = generator_.formColors;
    generator.temporaryFolder = WidePath("");
    generator.ResetDrawingState(false);
    CFormText encoded;
    text_data_record run;
    run.text = u"ENCODED 42";
    encoded.runs.Add(run);
    encoded.qrScale = 300;
    ASSERT_TRUE(generator.DrawQRCodeImage(0, false, encoded, 72, 72));
    CFormText drawnByLibrary;
    run.text = u"https://example.org/library";
    drawnByLibrary.runs.Add(run);
    drawnByLibrary.frameWidth = drawnByLibrary.frameHeight = 300;
    // Drawn at 300 where the first symbol is at 72, to keep the two apart in the one rendering
    // that is scanned.
    ASSERT_TRUE(generator.DrawLibraryQRCode(0, 0, drawnByLibrary, 300, 72));
    const auto pdf = page.Save("qr.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const std::string read = ReadBack(pdf);
    // The skip comes after drawing, saving and the qpdf check, so those still run where no reader
    // is installed.
    if (read == "no reader")
        GTEST_SKIP() << "zbarimg is not installed";
    // Searching the whole output keeps the test independent of the order in which the symbols are
    // reported.
    EXPECT_NE(read.find("QR-Code:ENCODED 42"), std::string::npos) << read;
    EXPECT_NE(read.find("QR-Code:https://example.org/library"), std::string::npos) << read;
}

}  // namespace
