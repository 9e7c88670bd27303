// The colour wells of the dialogs and option pages show their colour: the
// one the dialog opens with, and the one picked in the colour dialog the
// well opens.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CDataPreferences.h"
#include "app/CPDFSettingsPage.h"
#include "colours/ui/CFOColorDialog.h"
#include "conditions/ui/CDataAssignVar.h"
#include "conditions/ui/CDataFontCond.h"
#include "gui/QtUiHost.h"
#include "gui/SheetWidget.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "richtext/ui/CTextTabsPage.h"
#include "richtext/ui/CUnderlineOptions.h"

namespace {

using guitest::ControlName;

constexpr COLORREF kColourWellsOpening = 0x00A000;  // green
const QColor kColourWellsPicked(200, 0, 40);

// The colour in the middle of the well's button as it shows now.
QColor ColourWellShown(QWidget& panel, UINT well)
{
    auto* button = guitest::ChildAs<QPushButton>(panel, ControlName(well));
    if (!button)
        return {};
    const QImage shown = button->grab().toImage();
    return shown.pixelColor(shown.rect().center());
}

bool ColourWellNear(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

// What the well showed when its dialog opened, and after a colour was picked.
struct ColourWellSeen {
    QColor opening, picked;
    bool picker = false;
};

// Acts on the panel (a dialog, or a sheet's page) that holds `well`.
void ColourWellWatch(QWidget& panel, UINT well, ColourWellSeen& seen)
{
    guitest::Settle();
    seen.opening = ColourWellShown(panel, well);
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFOColorDialog::IDD), [&seen](QWidget& colours) {
        seen.picker = true;
        guitest::TypeInto(colours, ControlName(CFOColorDialog::kRed), QString::number(kColourWellsPicked.red()));
        guitest::TypeInto(colours, ControlName(CFOColorDialog::kGreen), QString::number(kColourWellsPicked.green()));
        guitest::TypeInto(colours, ControlName(CFOColorDialog::kBlue), QString::number(kColourWellsPicked.blue()));
        guitest::ClickOn(colours, ControlName(IDOK));
    });
    guitest::ClickOn(panel, ControlName(well));
    guitest::SettleUntil([&seen] { return seen.picker; });
    guitest::Settle();
    seen.picked = ColourWellShown(panel, well);
}

// A dialog run with its well watched, then Cancel.
template <typename Dialog>
ColourWellSeen ColourWellOfDialog(Dialog& dialog, UINT idd, UINT well)
{
    ColourWellSeen seen;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(idd), [&seen, well](QWidget& w) {
        ColourWellWatch(w, well, seen);
        guitest::ClickOn(w, ControlName(IDCANCEL));
    });
    dialog.DoModal();
    return seen;
}

// An option page in a sheet of its own, its well watched, then Cancel.
ColourWellSeen ColourWellOfPage(CPropertyPage& page, UINT well)
{
    ColourWellSeen seen;
    guitest::WhenShown(QStringLiteral("sheet"), [&seen, well](QWidget& w) {
        auto& sheet = static_cast<gui::SheetWidget&>(w);
        ColourWellWatch(*sheet.ActivePanel(), well, seen);
        guitest::ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(IDCANCEL));
    });
    CPropertySheet sheet(u"Options");
    sheet.AddPage(&page);
    sheet.DoModal();
    return seen;
}

struct ColourWellCase {
    const char* name;
    std::function<ColourWellSeen()> run;
};

TEST(QtColourWells, EachWellShowsItsColourAndThePickedOne)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    guitest::MessageBoxAnswers answers;
    const ColourWellCase cases[] = {
        {"PDF Settings",
         [] {
             CPDFSettingsPage page;
             page.m_OverrideRgb = kColourWellsOpening;
             return ColourWellOfPage(page, CPDFSettingsPage::kColourWell);
         }},
        {"Data names",
         [] {
             CDataPreferences page;
             page.m_NameColour = kColourWellsOpening;
             return ColourWellOfPage(page, CDataPreferences::kNameColour);
         }},
        {"Data values",
         [] {
             CDataPreferences page;
             page.m_DataColour = kColourWellsOpening;
             return ColourWellOfPage(page, CDataPreferences::kDataColour);
         }},
        {"conditional font",
         [] {
             CDataFontCond dialog;
             dialog.textColor = kColourWellsOpening;
             return ColourWellOfDialog(dialog, CDataFontCond::IDD, CDataFontCond::kColourWell);
         }},
        {"variable's bookmark",
         [] {
             CDataAssignVar dialog;
             dialog.defineBookmark = 1;
             dialog.bookmarkColor = kColourWellsOpening;
             return ColourWellOfDialog(dialog, CDataAssignVar::IDD, CDataAssignVar::kColorButton);
         }},
        {"Underline Style",
         [] {
             CUnderlineOptions dialog;
             dialog.m_ColourFlag = 1;
             dialog.m_Colour = kColourWellsOpening;
             return ColourWellOfDialog(dialog, CUnderlineOptions::IDD, CUnderlineOptions::kColourWellId);
         }},
        {"tab leader",
         [] {
             // The leader's well takes a colour only for a document, as the program opens it.
             auto doc = std::make_unique<OrvexDoc_struct>();
             CTextTabsPage page(doc.get());
             page.m_LeaderColour = kColourWellsOpening;
             return ColourWellOfPage(page, CTextTabsPage::kLeaderColourId);
         }},
    };
    for (const ColourWellCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ColourWellSeen seen = c.run();
        EXPECT_TRUE(ColourWellNear(seen.opening, QColor(0, 0xA0, 0))) << seen.opening.name().toStdString();
        EXPECT_TRUE(seen.picker) << "the well opens the colour dialog";
        EXPECT_TRUE(ColourWellNear(seen.picked, kColourWellsPicked)) << seen.picked.name().toStdString();
    }
}

}  // namespace
