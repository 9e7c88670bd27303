// A cutter template job made in the wizard: a bleed set in Multiple-Up
// Settings is kept in the template too, through the "Save Template"
// dialog, with the layout the dialog shows; a new job from that template
// lays its ups out the same. Cancel there writes nothing.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QLineEdit>
#include <QTest>

#include "CardWizardRoute.h"
#include "PdfPageContent.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "data/CVplJob.h"
#include "app/CModifiedPages.h"
#include "app/FrameCommandIds.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/GeometryObjects.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "wizard/CImportTemplateSize.h"

namespace {

// The sheet's layout as a job holds it: counts, cut margins (less the
// bleed), gaps and the up's page with its bleed, in internal units.
struct SavedAgainLayout {
    int rows = 0, columns = 0;
    int32_t left = 0, top = 0, gapH = 0, gapV = 0;
    int32_t upWidth = 0, upHeight = 0;

    static SavedAgainLayout Of(const CDravikDoc& form)
    {
        const JobMultiUpSettings& m = form.Job->sheet.multiUp;
        return {m.rows, m.columns, m.measures[0], m.measures[1], m.measures[4], m.measures[5], form.PageWidth,
                form.PageHeight};
    }
    bool operator==(const SavedAgainLayout&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SavedAgainLayout& l)
{
    return out << l.rows << " x " << l.columns << " left " << l.left << " top " << l.top << " gaps " << l.gapH << ","
               << l.gapV << " up " << l.upWidth << " x " << l.upHeight;
}

// The line `keyword` of a template entry's text, without its keyword.
std::string SavedAgainLine(const std::string& entry, const std::string& keyword)
{
    const size_t at = entry.find("\n" + keyword + "=");
    if (at == std::string::npos)
        return {};
    const size_t from = at + keyword.size() + 2;
    return entry.substr(from, entry.find('\n', from) - from);
}

// A value in thousandths of a dot as the template file writes it.
std::string SavedAgainNumber(int32_t thousandths)
{
    std::string text = std::to_string(thousandths / 1000);
    if (const int32_t rest = std::abs(thousandths % 1000); rest != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, ".%03d", rest);
        std::string fraction = digits;
        while (fraction.back() == '0')
            fraction.pop_back();
        text += fraction;
    }
    return text;
}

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

// The cutter's cut mark is shown: the job takes the cutter's form.
void ShowTheCutMark(QWidget& page)
{
    for (auto* box : page.findChildren<QAbstractButton*>(guitest::ControlName(CImportTemplateSize::kShowCutMark)))
        if (box->isVisible() && !box->isChecked())
            box->click();
}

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
            ShowTheCutMark(page);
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

    // The entry holds the layout the job now has: one up (bleed included)
    // as the virtual page, the counts, cut margins and pitches.
    const SavedAgainLayout set = SavedAgainLayout::Of(*Document());
    const CString front = Document()->Job->sheet.multiUp.names[0];
    EXPECT_FALSE(front.empty()) << "the template's cutter form is the job's front background";
    const int32_t bleed = Document()->Job->options.bleed;
    const auto n = SavedAgainNumber;
    EXPECT_EQ(SavedAgainLine(bled, "VSIZE"), "L," + n(set.upWidth) + "," + n(set.upHeight)) << bled;
    EXPECT_EQ(SavedAgainLine(bled, "MULTIUP").rfind(
                  "R," + std::to_string(set.rows) + "," + std::to_string(set.columns) + ",0,", 0),
              0u)
        << bled;
    EXPECT_EQ(SavedAgainLine(bled, "MARGIN").rfind(n(set.left + bleed) + ",", 0), 0u) << bled;
    EXPECT_NE(SavedAgainLine(bled, "MARGIN").find("," + n(set.top + bleed) + ","), std::string::npos) << bled;
    EXPECT_EQ(SavedAgainLine(bled, "PITCH"), n(set.upWidth + set.gapH) + "," + n(set.upHeight + set.gapV)) << bled;

    // Bleed off again, the Save Template dialog cancelled: no file changes.
    ASSERT_TRUE(SetBleedAndAnswerSaveTemplate(QString(), QString()));
    EXPECT_EQ(Document()->Job->options.bleed, 0);
    EXPECT_EQ(UserTemplateFiles(), saved);

    // A new job from the saved template lays out the same ups: as the job
    // holds them and where the PDF puts them.
    WhenShown(QStringLiteral("dialog-%1").arg(CModifiedPages::IDD),
              [](QWidget& dialog) { ClickOn(dialog, ControlName(CModifiedPages::kDiscardId)); });
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    if (!WelcomeMenu())
        ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    ASSERT_TRUE(WaitForWelcomeMenu());
    RunCustomTemplateWizard(
        QStringLiteral("Triumph"), QStringLiteral("Again_2"), [](QWidget&) { return true; },
        UserFolder() / "Data" / "BusinessCards.csv", QStringLiteral("Bled"));
    ASSERT_TRUE(SettleUntil([&] { return Document() != nullptr && Document()->Job; }));
    CDravikDoc& made = *Document();
    EXPECT_EQ(SavedAgainLayout::Of(made), set);
    EXPECT_EQ(made.Job->options.bleed, bleed);
    // The wizard's short route starts with "Show Cut-Mark" off: the new job
    // takes no cutter form, though the template names it.
    EXPECT_FALSE(front.empty());
    EXPECT_EQ(made.Job->sheet.multiUp.names[0], CString());
    auto outline = std::make_unique<CFormBox>();
    outline->x = value_unit::Resolved(0, UnitDot300);
    outline->y = value_unit::Resolved(0, UnitDot300);
    outline->width = value_unit::Resolved(set.upWidth, UnitDot300);
    outline->height = value_unit::Resolved(set.upHeight, UnitDot300);
    outline->borderWidth = 1;
    made.ListOf<CFormBox>().AddTail(std::move(outline));
    RebuildGeometryTables(made);
    made.SetModifiedFlag(true);
    Settle(200);
    const std::filesystem::path pdf = Root() / "again.pdf";
    WhenShown(QStringLiteral("dialog-%1").arg(CModifiedPages::IDD),
              [](QWidget& dialog) { ClickOn(dialog, ControlName(IDOK)); });
    ASSERT_TRUE(CreatePdfFromRibbon(pdf)) << answers.Texts().join("\n").toStdString();
    const pdfcontent::PageContent page(pdf, 1);
    const auto points = [](int32_t internal) { return internal / 1000.0 * 72 / 300; };
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.6; };
    std::ostringstream missing;
    for (int row = 0; row < set.rows; ++row)
        for (int column = 0; column < set.columns; ++column) {
            const double x = points(set.left + column * (set.upWidth + set.gapH));
            const double y = points(set.top + row * (set.upHeight + set.gapV));
            if (std::none_of(page.Rects().begin(), page.Rects().end(),
                             [&](const pdfcontent::Rect& r) { return near(r.left, x) && near(r.top, y); }))
                missing << " (" << x << ", " << y << ")";
        }
    EXPECT_TRUE(missing.str().empty()) << "ups missing at" << missing.str() << " of " << page.Rects().size();
    EXPECT_EQ(page.Rects().size(), static_cast<size_t>(set.rows * set.columns));

    // Saved and opened again, the job keeps its layout and background form.
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
