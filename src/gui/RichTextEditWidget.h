#pragma once

// The editing widget of the rich-text control: draws the control's document
// with its rows wrapped at the widget's width, its selection and caret, and
// turns keys and clicks into the control's editing operations. The control
// (and so the document) stays the program's; the widget owns nothing.

#include <QWidget>

namespace platform {
class RichEditControl;
}

class RichTextEditWidget : public QWidget {
public:
    explicit RichTextEditWidget(platform::RichEditControl& control, QWidget* parent = nullptr);

    // Pixels left free at each edge of the text.
    static constexpr int kMargin = 4;

    platform::RichEditControl& Control() { return control_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is typed

private:
    void FollowWidth();
    int CaretPosition() const;
    void MoveCaret(int position, bool extend);
    void MoveCaretToPixels(int x, int y, bool extend);
    void MoveCaretVertically(int direction, bool extend);
    void MoveCaretInRow(bool toEnd, bool extend);
    void DeleteBeside(int direction);

    platform::RichEditControl& control_;
    int anchor_ = 0;  // where a selection by keys or mouse started
};
