// A cutter template job made in the wizard: a bleed set in Multiple-Up
// Settings is kept in the template too, through the "Save Template"
// dialog; Cancel there writes nothing.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QLineEdit>
#include <QTest>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "data/CVplJob.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "wizard/CImportTemplateSize.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::Settle;
using guitest::SettleUntil;
using guitest::WhenShown;

class TemplateSavedAgainTest : public guitest::CardWizardScenarioTest {
protected:
    // The template files the user's templates are kept in, with their text.
    std::map<std::filesystem::path, std::string> UserTemplateFiles() const
    {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root()))
            if (entry.is_regular_file() && entry.path().filename().string().find("_user.") != std::string::npos) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                files[entry.path()] = text.str();
            }
        return files;
    }

    // Page Layout ▸ Multiple-Up: bleed on with `bleed` inches (empty: off), OK; then the
    // Save Template dialog named `name` and confirmed, or cancelled when
    // `name` is empty. Returns whether that dialog showed.
    bool SetBleedAndAnswerSaveTemplate(const QString& bleed, const QString& name)
    {
        bool shown = false, saveShown = false;
        WhenShown(QString("dialog-%1").arg(CSaveAsTemplate::IDD), [&](QWidget& dialog) {
            saveShown = true;
            Settle();
            if (name.isEmpty()) {
                ClickOn(dialog, ControlName(IDCANCEL));
                return;
            }
            guitest::TypeInto(dialog, ControlName(CSaveAsTemplate::kTemplate), name);
            Settle();
            ClickOn(dialog, ControlName(IDOK));
        });
        WhenShown(QString("dialog-%1").arg(CMultiUpSettings::IDD), [&](QWidget& dialog) {
            shown = true;
            Settle();
            auto* check = guitest::ChildAs<QAbstractButton>(dialog, ControlName(CMultiUpSettings::kBleed));
            EXPECT_TRUE(check && check->isEnabled());
            if (check && check->isChecked() == bleed.isEmpty())
                QTest::mouseClick(check, Qt::LeftButton);
            Settle();
            if (!bleed.isEmpty()) {
                guitest::TypeInto(dialog, ControlName(CMultiUpSettings::kBleedValue), bleed);
                QTest::keyClick(guitest::Child(dialog, ControlName(CMultiUpSettings::kBleedValue)), Qt::Key_Tab);
                Settle();
            }
            ClickOn(dialog, ControlName(IDOK));
        });
        EXPECT_TRUE(PressRibbon(ID_MULTIUP_SETTINGS));
        EXPECT_TRUE(SettleUntil([&] { return shown; }));
        SettleUntil([&] { return saveShown; });
        Settle(100);
        return saveShown;
    }
};

TEST_F(TemplateSavedAgainTest, ABleedSetInMultipleUpSettingsIsSavedInTheTemplateAndCancelWritesNothing)
{
    guitest::MessageBoxAnswers answers;
    // The user folder offers Triumph templates: one card sheet.
    std::ofstream(UserFolder() / "Triumph.tpl") << "TYPE=9\nNAME='Card 3.5 x 2 in, 10 per Letter sheet'\n"
                                                   "VSIZE=L,1050,600\nPSIZE=P,2550,3300\nMULTIUP=R,5,2\n"
                                                   "MARGIN=225,225,150,150\nPITCH=1050,600\n";
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    RunCustomTemplateWizard(
        QStringLiteral("Triumph"), QStringLiteral("Again_1"),
        [](QWidget& page) {
            guitest::ChooseOnPage(page, CImportTemplateSize::kPaperOrientation, QStringLiteral("Portrait"));
            guitest::ChooseOnPage(page, CImportTemplateSize::kPaperSize, QStringLiteral("Letter"));
            guitest::TypeOnPage(page, CImportTemplateSize::kDesignWidth, QStringLiteral("3.5"));
            guitest::TypeOnPage(page, CImportTemplateSize::kDesignHeight, QStringLiteral("2.5"));
            return true;
        },
        {});
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr && Document()->Job; }));
    ASSERT_EQ(Document()->Job->sheet.templ.number, 9u) << answers.Texts().join("\n").toStdString();
    const auto before = UserTemplateFiles();

    ASSERT_TRUE(SetBleedAndAnswerSaveTemplate(QStringLiteral("0.0625"), QStringLiteral("Bled")))
        << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(Document()->Job->options.bleed, 18750);
    const auto saved = UserTemplateFiles();
    // The wizard kept its template in the user's file; the new one joins it.
    std::string written;
    for (const auto& [path, text] : saved)
        if (!before.contains(path) || before.at(path) != text)
            written = text;
    const size_t entry = written.find("NAME=Bled\n");
    ASSERT_NE(entry, std::string::npos) << written;
    const std::string bled = written.substr(written.rfind("TYPE=", entry));
    EXPECT_EQ(bled.rfind("TYPE=9", 0), 0u) << bled;
    EXPECT_NE(bled.find("BLEED=18.75"), std::string::npos) << bled;
    EXPECT_EQ(answers.Texts().filter(QStringLiteral("'Bled' saved")).size(), 1)
        << answers.Texts().join("\n").toStdString();

    // Bleed off again, the Save Template dialog cancelled: no file changes.
    ASSERT_TRUE(SetBleedAndAnswerSaveTemplate(QString(), QString()));
    EXPECT_EQ(Document()->Job->options.bleed, 0);
    EXPECT_EQ(UserTemplateFiles(), saved);
    // TODO: end with ExpectSavedDocumentReopensAsMade() once the ribbon
    // offers Create PDF on a cutter template job without a data file.
}

}  // namespace
