// The Choose Field/Variable list in the Qt host draws system variables in
// blue and the other rows in the list's own colour.

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "data/RecordFields.h"
#include "model/dataTable.h"
#include "data/ui/CFieldList.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

TEST(QtFieldListColours, SystemVariablesAreDrawnBlue)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    SetMainFrame(&frame);
    CDravikDoc doc;
    doc.InitDefaults(&frame.m_Workspace, 1);
    // The flags decide both properties: "Name" with 0 becomes a data field, while "PGCOUNT"
    // carries kRowSystemVariable and does not.
    for (const auto& [name, flags] : {std::pair{"Name", 0u}, std::pair{"PGCOUNT", kRowSystemVariable}}) {
        dataTable row;
        SetRowName(row, name);
        row.isDataField = flags == 0;
        row.flags = flags;
        doc.DataState.fields.rows.Add(row);
    }
    CFieldList dialog;
    dialog.document = &doc;
    dialog.showSystemVariables = 1;
    QList<QColor> colours;
    // The colours are copied while the dialog is open, in display order, so index 0 is "Name" and
    // index 1 is "PGCOUNT".
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFieldList::IDD), [&](QWidget& w) {
        guitest::Settle();
        if (auto* list = guitest::ChildAs<QTreeWidget>(w, guitest::ControlName(CFieldList::kList))) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                colours << list->topLevelItem(i)->foreground(0).color();
        }
        w.grab().save(guitest::BuildFile(QStringLiteral("field-list-colours.png")));
        guitest::ClickOn(w, guitest::ControlName(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cleared before the ASSERT, which leaves the function on failure and would otherwise let the
    // global pointer outlive the local frame.
    SetMainFrame(nullptr);
    ASSERT_EQ(colours.size(), 2);
    // The ordinary row is only required not to be pure blue, because its actual colour belongs to
    // the list and may vary with the palette.
    EXPECT_NE(colours[0], QColor(0, 0, 255));
    EXPECT_EQ(colours[1], QColor(0, 0, 255));
}

}  // namespace
