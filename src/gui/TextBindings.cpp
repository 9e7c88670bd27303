// Labels, pictures, edits and the placeholders of areas the program draws.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QColor>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "app/CColorEdit.h"
#include "gui/BindingKinds.h"
#include "gui/DialogPictures.h"
#include "gui/QtText.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/CStatic.h"

namespace gui {
namespace {

using platform::ControlKind;

// Shows the control's window text as read-only, word-wrapped text. It also stands in for a control
// of kind Edit that is no CEdit.
class LabelBinding : public ControlBinding {
public:
    LabelBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), label_(new QLabel(parent))
    {
        SetWidget(label_);
        label_->setWordWrap(true);
    }

private:
    void RefreshContent(CWnd& control) override
    {
        const QString text = WithoutMnemonic(control.GetWindowText());
        // Refreshes may come often; setting only a changed text spares the label a new layout and
        // repaint.
        if (label_->text() != text)
            label_->setText(text);
    }

    QLabel* label_;
};

// An area the program fills itself with a text in the control's font (a
// font sample); without a text it stays an empty frame.
class DrawnAreaBinding : public ControlBinding {
public:
    DrawnAreaBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), label_(new QLabel(parent))
    {
        SetWidget(label_);
        label_->setFrameShape(QFrame::StyledPanel);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    void RefreshContent(CWnd& control) override
    {
        // Taken as it stands, without the mnemonic step that a label's text goes through.
        const QString text = ToQString(control.GetWindowText());
        if (label_->text() != text)
            label_->setText(text);
    }

    QLabel* label_;
};

// An animation says that work goes on: a busy bar in its place.
class AnimationBinding : public ControlBinding {
public:
    AnimationBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), bar_(new QProgressBar(parent))
    {
        SetWidget(bar_);
        // Equal limits of 0 put a QProgressBar into its busy mode, which shows movement but no
        // share of work done.
        bar_->setRange(0, 0);
        bar_->setTextVisible(false);
    }

private:
    // Nothing to carry over: the bar's look is fixed in the constructor and does not depend on the
    // control's content.
    void RefreshContent(CWnd&) override {}

    QProgressBar* bar_;
};

// Bitmaps by resource id: the program ships none of their pictures.
// A picture the dialog names by resource id; a frame where it names none.
class PictureBinding : public ControlBinding {
public:
    PictureBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), label_(new QLabel(parent))
    {
        SetWidget(label_);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setFrameShape(QFrame::StyledPanel);
    }

private:
    void RefreshContent(CWnd& control) override
    {
        const auto* picture = dynamic_cast<const CStatic*>(&control);
        // A control that is no CStatic counts as id 0, the same as one without a bitmap.
        const UINT id = picture ? picture->GetBitmap() : 0;
        // shown_ starts at 0, so a control without a picture returns here from its first refresh
        // on and keeps the frame set by the constructor.
        if (id == shown_)
            return;
        shown_ = id;
        const QPixmap pixmap = DialogPicture(id);
        // An id that yields no pixmap is treated like none: the frame comes back and the former
        // picture is cleared. shown_ already holds the id by then, so the lookup is not repeated
        // at each refresh.
        label_->setFrameShape(pixmap.isNull() ? QFrame::StyledPanel : QFrame::NoFrame);
        if (pixmap.isNull())
            label_->clear();
        else
            label_->setPixmap(pixmap);
    }

    QLabel* label_;
    UINT shown_ = 0;
};

// Carries text both ways: typing goes to the control as an action for the dialog driver, and a
// refresh brings back the control's text, read-only state and colours.
class LineEditBinding : public ControlBinding {
public:
    LineEditBinding(CEdit& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), edit_(new QLineEdit(parent))
    {
        SetWidget(edit_);
        // Read once here, so a password option that changes later does not alter the echo mode.
        if (control.HasOption(platform::ctl::Password))
            edit_->setEchoMode(QLineEdit::Password);
        // textEdited is emitted for the user's typing but not for setText, so the text a refresh
        // writes is not sent back as input.
        QObject::connect(edit_, &QLineEdit::textEdited, Guard(), [this](const QString& text) {
            // The id and the text are captured by value, so the action refers to neither this
            // binding nor its widget.
            Act([id = Id(), typed = FromQString(text)](platform::DialogDriver& d) { d.Type(id, typed); });
        });
    }

private:
    void RefreshContent(CWnd& control) override
    {
        // The cast holds because the constructor accepts nothing but a CEdit.
        auto& edit = static_cast<CEdit&>(control);
        edit_->setReadOnly(edit.IsReadOnly());
        if (const auto* coloured = dynamic_cast<const CColorEdit*>(&edit))
            ShowColours(*coloured);
        const QString text = ToQString(edit.GetWindowText());
        // While the control accepts what is typed, both texts agree and the field is left alone.
        // Otherwise setText would move the caret to the end, so its place is restored, cut to the
        // new length: caret 5 with a new text of 3 characters ends at 3.
        if (edit_->text() != text) {
            const int caret = edit_->cursorPosition();
            edit_->setText(text);
            edit_->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
        }
    }

    // A coloured edit draws its text and background in its own colours.
    void ShowColours(const CColorEdit& coloured)
    {
        // A COLORREF holds red in its lowest byte, then green, then blue: 0x0000FF gives
        // QColor(255, 0, 0), which is red.
        const auto colour = [](COLORREF ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); };
        // Starts from the field's present palette, so roles other than these two keep their
        // colours.
        QPalette palette = edit_->palette();
        palette.setColor(QPalette::Base, colour(coloured.BackgroundColor()));
        palette.setColor(QPalette::Text, colour(coloured.TextColor()));
        edit_->setPalette(palette);
    }

    QLineEdit* edit_;
};

// Multi-line edits keep "\r\n" line ends in the object.
class TextAreaBinding : public ControlBinding {
public:
    TextAreaBinding(CEdit& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), edit_(new QPlainTextEdit(parent))
    {
        SetWidget(edit_);
        // QPlainTextEdit has no signal for typing alone; textChanged is also emitted for text set
        // by code.
        QObject::connect(edit_, &QPlainTextEdit::textChanged, Guard(), [this] {
            QString text = edit_->toPlainText();
            // The widget separates lines with a lone "\n", the control with "\r\n": "a\nb" is
            // passed on as "a\r\nb".
            text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
            Act([id = Id(), typed = FromQString(text)](platform::DialogDriver& d) { d.Type(id, typed); });
        });
    }

private:
    void RefreshContent(CWnd& control) override
    {
        auto& edit = static_cast<CEdit&>(control);
        edit_->setReadOnly(edit.IsReadOnly());
        QString text = ToQString(edit.GetWindowText());
        // Brought to the widget's line ends before comparing; otherwise a text of several lines
        // would differ at each refresh and be set again.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // setPlainText resets the caret and the undo history, so it runs only on a real
        // difference.
        if (edit_->toPlainText() != text)
            edit_->setPlainText(text);
    }

    QPlainTextEdit* edit_;
};

}  // namespace

// Picks the binding by the control's kind and, for edits, by its class and its multi-line option.
// The result is null for kinds not handled here, so the caller has to check it.
std::unique_ptr<ControlBinding> MakeTextBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    switch (control.Kind()) {
    case ControlKind::Static:
        return std::make_unique<LabelBinding>(control, dialog, runner, parent);
    case ControlKind::Edit:
        // The kind alone does not prove the class, and both edit bindings need a real CEdit, as
        // they cast back to it on refresh.
        if (auto* edit = dynamic_cast<CEdit*>(&control)) {
            if (edit->HasOption(platform::ctl::MultiLine))
                return std::make_unique<TextAreaBinding>(*edit, dialog, runner, parent);
            return std::make_unique<LineEditBinding>(*edit, dialog, runner, parent);
        }
        return std::make_unique<LabelBinding>(control, dialog, runner, parent);
    case ControlKind::Custom:
    case ControlKind::Window:
        return std::make_unique<DrawnAreaBinding>(control, dialog, runner, parent);
    case ControlKind::Animation:
        return std::make_unique<AnimationBinding>(control, dialog, runner, parent);
    case ControlKind::Picture:
        return std::make_unique<PictureBinding>(control, dialog, runner, parent);
    default:
        return nullptr;
    }
}

}  // namespace gui
