// The user guide's jobs, each done as its chapter tells a new user: the
// steps are read from the guide itself, so that a step the program no
// longer takes, or a caption it no longer shows, fails here. Each job ends
// with its PDF, read back by poppler.

#include <fstream>
#include <iterator>

#include <QColor>
#include <QDir>
#include <QImage>

#ifdef TORVANIS_HAVE_ZXING
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

#include "GuideUser.h"
#include "GuiTestSupport.h"
#include "TestPaths.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"

namespace {

using guitest::GuideScenarioTest;

// Every line of the PDF's text, as pdftotext -layout reads it with runs of
// spaces made one.
QStringList UserGuidePdfLines(const std::filesystem::path& pdf)
{
    const std::string command = "pdftotext '" + pdf.string() + "' - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    ::pclose(pipe);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(output.c_str()).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

// A line of pdfinfo's report, after its "name:".
QString UserGuidePdfInfo(const std::filesystem::path& pdf, const char* name)
{
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    ::pclose(pipe);
    for (const QString& line : QString::fromUtf8(output.c_str()).split('\n'))
        if (line.startsWith(QString::fromUtf8(name) + ':'))
            return line.mid(line.indexOf(':') + 1).trimmed();
    return {};
}

// Colours the same within what a picture's compression and rendering change.
bool UserGuideSameColour(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 && std::abs(qBlue(a) - qBlue(b)) < 12;
}

class UserGuideJob : public GuideScenarioTest {
protected:
    std::filesystem::path Output(const char* name) const { return UserFolder() / "Output" / name; }

    // The run's "written successfully" box, once the PDF is there.
    bool PdfWritten(const guitest::MessageBoxAnswers& answers, const std::filesystem::path& pdf)
    {
        return guitest::WaitLong([&] {
            return !answers.Texts().filter("written successfully").isEmpty() && std::filesystem::exists(pdf);
        });
    }
};

TEST_F(UserGuideJob, LabelsFromASpreadsheetExport)
{
    // The user's export, saved where the chapter's first step says.
    std::filesystem::create_directories(UserFolder() / "Data");
    std::filesystem::copy_file(std::filesystem::path(testpaths::SourceDir()) / "tests/gui/data/GuideAddresses.csv",
                               UserFolder() / "Data" / "Addresses.csv");
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    const QString failure = FollowGuide("job-labels");
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString() << "\n" << answers.Texts().join("\n").toStdString();
    const std::filesystem::path pdf = Output("Addresses.pdf");
    ASSERT_TRUE(PdfWritten(answers, pdf)) << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(guitest::PdfPageCount(pdf), 1);
    // The sheet holds the three lines of each address, and nothing else.
    QStringList expected;
    std::ifstream data(UserFolder() / "Data" / "Addresses.csv");
    std::string line;
    std::getline(data, line);
    int records = 0;
    while (std::getline(data, line)) {
        const QStringList f = QString::fromUtf8(line.c_str()).trimmed().split(',');
        ASSERT_EQ(f.size(), 5);
        ++records;
        expected << f[0] << f[1] << QStringLiteral("%1, %2 %3").arg(f[2], f[3], f[4]);
    }
    QStringList printed = UserGuidePdfLines(pdf);
    printed.sort();
    expected.sort();
    EXPECT_EQ(printed.join("\n").toStdString(), expected.join("\n").toStdString());
    EXPECT_EQ(records, 30);
    EXPECT_FALSE(Document()->IsModified()) << "Ctrl+S saved the job";
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(UserGuideJob, TheExampleBusinessCardEdited)
{
    recordCount_ = 12;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    const QString failure = FollowGuide("job-card");
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString() << "\n" << answers.Texts().join("\n").toStdString();
    const std::filesystem::path pdf = Output("MyCards.pdf");
    ASSERT_TRUE(PdfWritten(answers, pdf)) << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(guitest::PdfPageCount(pdf), 2);
    const QStringList lines = UserGuidePdfLines(pdf);
    EXPECT_EQ(lines.filter("Torvanis Print Shop").size(), 12) << lines.join("\n").toStdString();
    for (int record = 1; record <= 12; ++record)
        EXPECT_EQ(lines.filter(RecordFields(record)[0]).size(), 1) << RecordFields(record)[0].toStdString();
    EXPECT_FALSE(Document()->IsModified()) << "Ctrl+S saved the card";
    ExpectSavedDocumentReopensAsMade();
}

// Each record's photo in one plain colour, so that the printed sheet shows
// whose photo lies where.
struct UserGuidePhoto {
    const char* file;
    QColor colour;
};
const UserGuidePhoto kUserGuidePhotos[] = {
    {"harbour.png", QColor(0, 0, 200)},
    {"meadow.png", QColor(0, 160, 0)},
    {"dunes.png", QColor(220, 180, 0)},
    {"sky.png", QColor(200, 0, 0)},
};

TEST_F(UserGuideJob, ATwoSidedPostcardWithBleedAndAPhotoForEachRecord)
{
    std::filesystem::create_directories(UserFolder() / "Data");
    std::filesystem::create_directories(UserFolder() / "Images");
    std::filesystem::copy_file(std::filesystem::path(testpaths::SourceDir()) / "tests/gui/data/GuidePostcards.csv",
                               UserFolder() / "Data" / "Postcards.csv");
    for (const UserGuidePhoto& photo : kUserGuidePhotos) {
        // The card with its bleed, 6.25 x 4.25 inches at 300 dots to the inch.
        QImage image(1875, 1275, QImage::Format_RGB32);
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(photo.colour);
        ASSERT_TRUE(image.save(QString::fromStdString((UserFolder() / "Images" / photo.file).string())));
    }
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    const QString failure = FollowGuide("job-postcard");
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString() << "\n" << answers.Texts().join("\n").toStdString();
    const std::filesystem::path pdf = Output("Postcards.pdf");
    ASSERT_TRUE(PdfWritten(answers, pdf)) << answers.Texts().join("\n").toStdString();
    // One sheet of fronts and one of backs, 18 x 12 inches, with the bleed kept.
    ASSERT_EQ(guitest::PdfPageCount(pdf), 2);
    EXPECT_EQ(UserGuidePdfInfo(pdf, "Page size"), "1296 x 864 pts");
    EXPECT_EQ(Document()->Job->options.bleed, 37500);
    const QStringList lines = UserGuidePdfLines(pdf);
    EXPECT_EQ(lines.filter("Greetings from the coast").size(), 4) << lines.join("\n").toStdString();
    for (const char* line : {"Mary O'Brien", "100 Oak Street", "Springfield", "José Núñez", "Portland",
                             "David Baker", "Austin", "Elena Irwin", "135 Birch Road", "Denver"})
        EXPECT_EQ(lines.filter(QString::fromUtf8(line)).size(), 1) << line << "\n" << lines.join("\n").toStdString();
    // The fronts: each record's own photo, as poppler takes the pictures out of the sheet.
    const std::filesystem::path pictures = Root() / "fronts";
    std::filesystem::create_directories(pictures);
    const std::string command =
        "pdfimages -png -f 1 -l 1 '" + pdf.string() + "' '" + (pictures / "photo").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<QRgb> found;
    for (const QString& name : QDir(QString::fromStdString(pictures.string())).entryList({"*.png"})) {
        const QImage image(QString::fromStdString((pictures / name.toStdString()).string()));
        found.push_back(image.pixel(image.width() / 2, image.height() / 2) & 0xffffff);
    }
    ASSERT_EQ(found.size(), 4u);
    for (const UserGuidePhoto& photo : kUserGuidePhotos)
        EXPECT_EQ(std::count_if(found.begin(), found.end(),
                                [&](QRgb c) { return UserGuideSameColour(c, photo.colour.rgb()); }),
                  1)
            << photo.file;
    // Each front's photo runs past its cut edges into the bleed and no
    // further: the cut cards lie 2.875 and 9.125 inches from the left,
    // 1.875 and 6.125 from the top, 6 x 4 inches each.
    const std::string picture = (Root() / "sheet").string();
    ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile -f 1 -l 1 '" + pdf.string() + "' '" + picture + "'").c_str()), 0);
    const QImage sheet(QString::fromStdString(picture + ".png"));
    ASSERT_EQ(sheet.width(), 1800);
    const auto at = [&](double x, double y) { return sheet.pixel(qRound(x * 100), qRound(y * 100)) & 0xffffff; };
    const double lefts[] = {2.875, 9.125}, tops[] = {1.875, 6.125};
    for (int up = 0; up < 4; ++up) {
        SCOPED_TRACE(up);
        const double left = lefts[up % 2], top = tops[up / 2];
        const QRgb photo = kUserGuidePhotos[up].colour.rgb() & 0xffffff;
        EXPECT_TRUE(UserGuideSameColour(at(left + 3, top + 2), photo)) << "the records' photos in their order";
        EXPECT_TRUE(UserGuideSameColour(at(left - 0.08, top + 2), photo)) << "in the left bleed";
        EXPECT_TRUE(UserGuideSameColour(at(left + 6.08, top + 2), photo)) << "in the right bleed";
        EXPECT_TRUE(UserGuideSameColour(at(left + 3, top - 0.08), photo)) << "in the top bleed";
        EXPECT_TRUE(UserGuideSameColour(at(left + 3, top + 4.08), photo)) << "in the bottom bleed";
        const double beyond = up < 2 ? top - 0.2 : top + 4.2;  // the sheet's margin, not the next card's bleed
        EXPECT_TRUE(UserGuideSameColour(at(left + 3, beyond), 0xffffff)) << "past the bleed";
    }
    ExpectSavedDocumentReopensAsMade();
}

// The texts of the QR Codes on the PDF's first page, as ZXing reads them.
QStringList UserGuideQrCodes(const std::filesystem::path& pdf, const std::filesystem::path& base)
{
    QStringList texts;
#ifdef TORVANIS_HAVE_ZXING
    const std::string command =
        "pdftoppm -r 200 -gray -png -singlefile -f 1 -l 1 '" + pdf.string() + "' '" + base.string() + "'";
    if (std::system(command.c_str()) != 0)
        return texts;
    const QImage page = QImage(QString::fromStdString(base.string() + ".png")).convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    for (const ZXing::Result& result :
         ZXing::ReadBarcodes({page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(page.bytesPerLine())},
                             hints))
        texts << QString::fromStdString(result.text());
#else
    (void)pdf;
    (void)base;
#endif
    return texts;
}

TEST_F(UserGuideJob, NameBadgesWithABandForSpeakersAndAQrCode)
{
    std::filesystem::create_directories(UserFolder() / "Data");
    std::filesystem::create_directories(UserFolder() / "Images");
    std::filesystem::copy_file(std::filesystem::path(testpaths::SourceDir()) / "tests/gui/data/GuideBadges.csv",
                               UserFolder() / "Data" / "Badges.csv");
    const QColor band(200, 0, 0);
    {
        QImage strip(1200, 140, QImage::Format_RGB32);
        strip.setDotsPerMeterX(11811);
        strip.setDotsPerMeterY(11811);
        strip.fill(band);
        ASSERT_TRUE(strip.save(QString::fromStdString((UserFolder() / "Images" / "speaker-band.png").string())));
    }
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    const QString failure = FollowGuide("job-badges");
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString() << "\n" << answers.Texts().join("\n").toStdString();
    const std::filesystem::path pdf = Output("Badges.pdf");
    ASSERT_TRUE(PdfWritten(answers, pdf)) << answers.Texts().join("\n").toStdString();
    ASSERT_EQ(guitest::PdfPageCount(pdf), 1);
    EXPECT_TRUE(UserGuidePdfInfo(pdf, "Page size").startsWith("612 x 792 pts"));

    struct Guest {
        QString id, name, company;
        bool speaker;
    };
    std::vector<Guest> guests;
    std::ifstream data(UserFolder() / "Data" / "Badges.csv");
    std::string line;
    std::getline(data, line);
    while (std::getline(data, line)) {
        const QStringList f = QString::fromUtf8(line.c_str()).trimmed().split(',');
        guests.push_back({f[0], f[1], f[2], f[3] == "Speaker"});
    }
    ASSERT_EQ(guests.size(), 6u);
    const QStringList lines = UserGuidePdfLines(pdf);
    QStringList expectedCodes;
    for (const Guest& guest : guests) {
        EXPECT_EQ(lines.filter(guest.name).size(), 1) << guest.name.toStdString();
        EXPECT_EQ(lines.filter(guest.company).size(), 1) << guest.company.toStdString();
        expectedCodes << "https://example.com/badge/" + guest.id;
    }
#ifdef TORVANIS_HAVE_ZXING
    QStringList codes = UserGuideQrCodes(pdf, Root() / "codes");
    codes.sort();
    EXPECT_EQ(codes.join(" ").toStdString(), expectedCodes.join(" ").toStdString()) << "one code each, its own address";
#endif
    // The band across the bottom of the speakers' badges only: badges 4 x 3
    // inches, two across from 0.25 inch, three down from 1 inch.
    const std::string picture = (Root() / "sheet").string();
    ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile -f 1 -l 1 '" + pdf.string() + "' '" + picture + "'").c_str()), 0);
    const QImage sheet(QString::fromStdString(picture + ".png"));
    ASSERT_EQ(sheet.width(), 850);
    for (size_t i = 0; i < guests.size(); ++i) {
        SCOPED_TRACE(guests[i].name.toStdString());
        const double left = 0.25 + 4.0 * static_cast<double>(i % 2), top = 1 + 3.0 * static_cast<double>(i / 2);
        const QRgb bottom = sheet.pixel(qRound((left + 2) * 100), qRound((top + 2.85) * 100));
        EXPECT_EQ(UserGuideSameColour(bottom, band.rgb()), guests[i].speaker);
    }
    ExpectSavedDocumentReopensAsMade();
}

// The guide's chapters of steps are the four jobs above, no more: a chapter
// of steps added to the guide comes with its job here.
TEST(UserGuideSteps, EveryChapterOfStepsIsAJobDoneAbove)
{
    std::ifstream file(guitest::ShippedUserGuide(), std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t lists = 0;
    for (size_t at = html.find("<ol class=\"steps\""); at != std::string::npos; at = html.find("<ol class=\"steps\"", at + 1))
        ++lists;
    EXPECT_EQ(lists, 4u);
    for (const char* chapter : {"job-labels", "job-card", "job-postcard", "job-badges"})
        EXPECT_GE(guitest::ReadGuideSteps(guitest::ShippedUserGuide(), chapter).size(), 5u) << chapter;
}

}  // namespace
