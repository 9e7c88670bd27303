// The user guide's jobs, each done as its chapter tells a new user: the
// steps are read from the guide itself, so that a step the program no
// longer takes, or a caption it no longer shows, fails here. Each job ends
// with its PDF, read back by poppler.

#include <fstream>

#include "GuideUser.h"
#include "GuiTestSupport.h"
#include "TestPaths.h"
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

}  // namespace
