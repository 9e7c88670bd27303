// A coloured edit in the Qt host: the face colour behind black text, and
// red text once the program asks for it.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "GuiTestSupport.h"
#include "app/CColorEdit.h"
#include "gui/QtUiHost.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ControlName;
using platform::ControlKind;

constexpr UINT kColorEditNote = 3947;

// The edit is read-only, so the test covers the colours of a field the user cannot type into.
const platform::DialogTemplate kColorEditTemplate{9003, u"Note", {0, 0, 180, 60}, {
    {ControlKind::Edit, kColorEditNote, u"Required", {7, 7, 170, 21}, platform::ctl::ReadOnly},
    {ControlKind::PushButton, IDOK, u"OK", {120, 40, 170, 54}, platform::ctl::DefaultButton},
}};

// The flag given to the constructor decides whether OnInitDialog asks for red text, so one class
// serves both runs of the test.
class ColorEditDialog : public CDialog {
public:
    explicit ColorEditDialog(bool red) : CDialog(kColorEditTemplate), red_(red) {}
    CColorEdit note;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kColorEditNote, note); }
    bool OnInitDialog() override
    {
        // The base call comes first because, as in MFC, it runs DoDataExchange, which ties note to
        // its control. SetTextRed needs that tie.
        CDialog::OnInitDialog();
        if (red_)
            note.SetTextRed();
        return true;
    }

private:
    bool red_;
};

TEST(QtColorEdit, TextTurnsRedOnTheFaceColour)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF keeps red in its lowest byte, then green, then blue: 0x00C8D0D4 becomes
    // QColor(212, 208, 200).
    const QColor faceColour(face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF);
    for (const bool red : {false, true}) {
        ColorEditDialog dialog(red);
        QColor text;
        QColor background;
        // This is registered before DoModal, which blocks until the dialog closes. The colours are
        // copied out while the edit still exists.
        guitest::WhenShown("dialog-9003", [&](QWidget& w) {
            guitest::Settle();
            // If the edit is not found, both colours stay invalid and the comparisons below fail.
            if (auto* edit = guitest::ChildAs<QLineEdit>(w, ControlName(kColorEditNote))) {
                text = edit->palette().color(QPalette::Text);
                background = edit->palette().color(QPalette::Base);
            }
            guitest::ClickOn(w, ControlName(IDOK));
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(text, red ? QColor(255, 0, 0) : QColor(0, 0, 0)) << red;
        EXPECT_EQ(background, faceColour);
    }
}

}  // namespace
