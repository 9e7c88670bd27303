// Create PDF from the Welcome Menu over the example job, one of whose records
// holds a QR Code that cannot be made, and over a card whose record names a
// missing picture: the run ends by showing its error list, with the error
// under its record, and the PDF is written.

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include <QListWidget>

#include "GuiTestSupport.h"
#include "RecordPhotoCard.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/CViewFile.h"
#include "platform/files/Path.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

using guitest::CommandScenarioTest;

// The e-mail, the last field of the second record, made longer than the
// largest QR Code holds.
void OverfillSecondRecord(const std::filesystem::path& data)
{
    std::ostringstream text;
    text << std::ifstream(data, std::ios::binary).rdbuf();
    std::istringstream lines(text.str());
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (n == 2)
            line += std::string(4000, 'x');
        rewritten += line + "\r\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
}

// The lines of the run's error list, as shown when the run `start` begins
// ends and the Welcome Menu is back; the message boxes shown before it go
// to `boxesBefore`.
QStringList RunErrorListShown(const std::function<bool()>& start, const std::function<bool()>& welcomeMenuShown,
                              const guitest::MessageBoxAnswers& answers, QStringList* boxesBefore = nullptr)
{
    QStringList shown;
    bool viewerShown = false;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CViewFile::IDD), [&](QWidget& w) {
        guitest::Settle();
        viewerShown = true;
        if (boxesBefore)
            *boxesBefore = answers.Texts();
        if (auto* list = guitest::ChildAs<QListWidget>(w, guitest::ControlName(CViewFile::kListId)))
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
        guitest::ClickOn(w, guitest::ControlName(IDOK));
    });
    EXPECT_TRUE(start());
    EXPECT_TRUE(guitest::WaitLong([&] { return viewerShown && welcomeMenuShown(); }))
        << answers.Texts().join("\n").toStdString();
    return shown;
}

TEST_F(CommandScenarioTest, ARunWithErrorsEndsByShowingItsErrorList)
{
    recordCount_ = 3;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    OverfillSecondRecord(UserFolder() / "Data" / "BusinessCards.csv");
    QStringList before;
    const QStringList shown =
        RunErrorListShown([this] { return WelcomeMenuButton("BusinessCards.hvj", "Create PDF"); },
                          [this] { return WelcomeMenu() != nullptr; }, answers, &before);
    ASSERT_FALSE(shown.isEmpty());
    // The errors come first; the result box after them.
    EXPECT_TRUE(before.filter("written successfully").isEmpty()) << before.join("\n").toStdString();
    EXPECT_TRUE(guitest::WaitLong([&] { return answers.Texts().filter("written successfully").size() == 1; }))
        << answers.Texts().join("\n").toStdString();
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Page#:1 Data#:2  "))) << shown.join("\n").toStdString();
    EXPECT_TRUE(shown.filter(QStringLiteral("Data#:1 ")).isEmpty()) << shown.join("\n").toStdString();
    EXPECT_TRUE(std::filesystem::exists(platform::ToOsPath(Frame().m_Workspace.LastPDFPath)));
}

TEST_F(CommandScenarioTest, ARecordWhosePictureIsMissingIsNamedInTheErrorList)
{
    recordCount_ = 3;
    guitest::MessageBoxAnswers answers;
    recordphoto::WritePhotoCard(UserFolder());
    ASSERT_TRUE(StartWithPdfModule());
    const QStringList shown =
        RunErrorListShown([this] { return WelcomeMenuButton("Photo.hvj", "Create PDF"); },
                          [this] { return WelcomeMenu() != nullptr; }, answers);
    EXPECT_EQ(shown.join("\n").toStdString(), "Page#:2 Data#:2  Image 'ghost.png' not found");
    EXPECT_TRUE(std::filesystem::exists(platform::ToOsPath(Frame().m_Workspace.LastPDFPath)));
}

}  // namespace
