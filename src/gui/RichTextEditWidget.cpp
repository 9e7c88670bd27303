/*
 * Puts a Qt face on a rich-text control: keys and mouse become calls on the control, and painting
 * reads its rows, characters and selection back. The control holds the text, caret and selection,
 * while the widget adds only anchor_, the fixed end of a growing selection. Moves pass through
 * MoveCaret, which keeps anchor_ in step, and edits re-read it from the caret before asking for a
 * repaint. The control works in pixels from the text's corner, so kMargin is taken off on the way
 * in and added back when painting.
 */
#include "gui/RichTextEditWidget.h"

#include <algorithm>

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "gui/ResolvedFaces.h"
#include "platform/richedit/RichEditControl.h"

namespace {

using platform::RichEditControl;
using platform::RichFont;
using platform::RichRow;

// A twip is 1/1440 inch and the screen is taken as 96 pixels per inch, so 15 twips make one pixel:
// 12-point text, 240 twips, is 16 pixels high at zoom 100.
constexpr double kEditPixelsPerTwip = 96.0 / 1440.0;

// Red sits in the lowest byte, as in a COLORREF, so 0x0000FF is pure red; QRgb has the bytes the
// other way round.
QColor EditColour(uint32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QFont EditFont(const RichFont& font, int zoom)
{
    // The face's own file, as the view draws it: a name Qt does not know
    // would fall back to a sans face.
    const bool bold = (font.styles & platform::kRichBold) != 0, italic = (font.styles & platform::kRichItalic) != 0;
    const QString resolved = gui::ResolvedFamily(font.face, bold, italic);
    QFont qfont(resolved.isEmpty() ? QString::fromStdU16String(font.face) : resolved);
    // Adding 0.5 before the cast rounds to the nearest pixel: 200 twips at zoom 100 give 13.33, so
    // 13. The floor of 1 is there because Qt rejects a pixel size of zero.
    qfont.setPixelSize(std::max(1, static_cast<int>(font.twips * kEditPixelsPerTwip * zoom / 100.0 + 0.5)));
    qfont.setBold((font.styles & platform::kRichBold) != 0);
    qfont.setItalic((font.styles & platform::kRichItalic) != 0);
    // A double underline is drawn as a single one, since QFont has just one kind.
    qfont.setUnderline((font.styles & (platform::kRichUnderline | platform::kRichDoubleUnderline)) != 0);
    return qfont;
}

}  // namespace

// The control is held by reference and must outlive the widget. anchor_ starts at the control's
// present caret, so a first Shift+arrow selects from there.
RichTextEditWidget::RichTextEditWidget(RichEditControl& control, QWidget* parent) : QWidget(parent), control_(control)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    setAutoFillBackground(false);
    anchor_ = CaretPosition();
}

void RichTextEditWidget::FollowWidth()
{
    // The wrap width is the widget's text width, in twips at the zoom.
    const int pixels = std::max(1, width() - 2 * kMargin);
    // For a widget 308 pixels wide, 300 remain for text: about 4500 twips at zoom 100 and 2250 at
    // zoom 200. The lower bound on the zoom avoids a division by zero.
    control_.SetWrapWidth(static_cast<int>(pixels / kEditPixelsPerTwip * 100.0 / std::max(control_.Zoom(), 1)));
}

void RichTextEditWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FollowWidth();
}

// Flattens the caret's line and column into one position, the form in which anchor_ and the
// one-character steps are counted.
int RichTextEditWidget::CaretPosition() const
{
    const auto [line, column] = control_.GetCaret();
    return control_.LineColumnToPosition(line, column);
}

void RichTextEditWidget::MoveCaret(int position, bool extend)
{
    // Extending leaves anchor_ alone, so repeated moves grow or shrink the selection from the same
    // end; position may lie before it. A plain move reads anchor_ back from the control, so it
    // matches where the caret really landed.
    if (extend) {
        control_.SelectPositions(anchor_, position);
        const auto [line, column] = control_.PositionToLineColumn(position);
        control_.SetCaret(line, column, true);
    } else {
        const auto [line, column] = control_.PositionToLineColumn(std::max(position, 0));
        control_.SetCaret(line, column);
        anchor_ = CaretPosition();
    }
    update();
}

void RichTextEditWidget::MoveCaretToPixels(int x, int y, bool extend)
{
    const auto [line, column] = control_.LineColumnAtPixels(x - kMargin, y - kMargin);
    MoveCaret(control_.LineColumnToPosition(line, column), extend);
}

void RichTextEditWidget::MoveCaretVertically(int direction, bool extend)
{
    const auto [x, y] = control_.CaretPixels();
    const auto [line, column] = control_.GetCaret();
    int rowHeight = 1;
    // A wrapped line has several rows, so the column must be matched too. An empty row has first
    // equal to end, which the last test lets through.
    for (const RichRow& row : control_.RowsPixels())
        if (row.line == line && column >= row.first && (column < row.end || column == row.first))
            rowHeight = row.height;
    // Going up aims one pixel above the caret's top. On the top row that is -1, and the caret
    // stays where it is.
    const int targetY = direction < 0 ? y - 1 : y + rowHeight + 1;
    if (targetY < 0)
        return;
    MoveCaretToPixels(x + kMargin, targetY + kMargin, extend);
}

void RichTextEditWidget::MoveCaretInRow(bool toEnd, bool extend)
{
    const auto [line, column] = control_.GetCaret();
    const std::vector<RichRow> rows = control_.RowsPixels();
    for (size_t i = 0; i < rows.size(); ++i) {
        const RichRow& row = rows[i];
        // True when the line wraps into the next row. The column at such a break counts as the
        // start of the next row: with rows 0-10 and 10-15 and the caret at 10, Home stays at 10
        // and End goes to 15. With the caret at 4, End goes to 9.
        const bool breaks = i + 1 < rows.size() && rows[i + 1].line == line;
        if (row.line != line || column < row.first || (column >= row.end && breaks))
            continue;
        // The end of a row that breaks is before its last blank.
        const int target = toEnd ? (breaks ? std::max(row.end - 1, row.first) : row.end) : row.first;
        MoveCaret(control_.LineColumnToPosition(line, target), extend);
        return;
    }
}

void RichTextEditWidget::DeleteBeside(int direction)
{
    // Without a selection the neighbouring character is selected first, so both cases end in the
    // same DeleteSelection. At position 5, Backspace takes 4 to 5 and Delete 5 to 6; Backspace at
    // 0 does nothing.
    if (!control_.GetState().selectionKind) {
        const int at = CaretPosition();
        const int other = at + direction;
        if (other < 0)
            return;
        control_.SelectPositions(std::min(at, other), std::max(at, other));
    }
    control_.DeleteSelection();
    anchor_ = CaretPosition();
    update();
}

void RichTextEditWidget::keyPressEvent(QKeyEvent* event)
{
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const int at = CaretPosition();
    // The movement keys return at once because MoveCaret has already set or kept anchor_; falling
    // through to the end would reset it and break a Shift selection.
    switch (event->key()) {
    case Qt::Key_Left: MoveCaret(std::max(at - 1, 0), shift); return;
    case Qt::Key_Right: MoveCaret(at + 1, shift); return;
    case Qt::Key_Up: MoveCaretVertically(-1, shift); return;
    case Qt::Key_Down: MoveCaretVertically(1, shift); return;
    case Qt::Key_Home: MoveCaretInRow(false, shift); return;
    case Qt::Key_End: MoveCaretInRow(true, shift); return;
    case Qt::Key_Backspace: DeleteBeside(-1); return;
    case Qt::Key_Delete: DeleteBeside(1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        control_.InsertText(u"\r");
        anchor_ = CaretPosition();
        update();
        return;
    default: break;
    }
    if (event->matches(QKeySequence::Undo)) {
        control_.Command(platform::kRichCommandUndo);
    } else if (event->matches(QKeySequence::SelectAll)) {
        control_.SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        control_.Command(platform::kRichCommandCopy);
    } else if (event->matches(QKeySequence::Cut)) {
        control_.Command(platform::kRichCommandCut);
    } else if (event->matches(QKeySequence::Paste)) {
        control_.Command(platform::kRichCommandPaste);
    } else {
        const QString text = event->text();
        // Only the first character is tested. Tab is let in by name because it is not printable,
        // and it reaches this point since focusNextPrevChild refuses to move the focus.
        const bool typed = !text.isEmpty() && (text[0].isPrint() || text[0] == QLatin1Char('\t')) &&
                           !(event->modifiers() & Qt::ControlModifier);
        if (!typed) {
            // Keys that are not text go to the base class, which ignores them so that the parent
            // can handle them.
            QWidget::keyPressEvent(event);
            return;
        }
        control_.InsertText(text.toStdU16String());
    }
    anchor_ = CaretPosition();
    update();
}

bool RichTextEditWidget::event(QEvent* event)
{
    // The editing keys belong to the text being edited, not to the window's
    // shortcuts of the same keys (select all, copy, paste of objects).
    if (event->type() == QEvent::ShortcutOverride) {
        // Qt asks with ShortcutOverride before it fires a shortcut; accepting makes the key arrive
        // as an ordinary keyPressEvent. Ctrl or Alt combinations outside this list stay shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool editing = key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)
                             || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)
                             || key->matches(QKeySequence::Undo) || key->key() == Qt::Key_Delete
                             || key->key() == Qt::Key_Backspace
                             || (!key->text().isEmpty() && key->text()[0].isPrint()
                                 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        if (editing) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void RichTextEditWidget::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    MoveCaretToPixels(event->position().toPoint().x(), event->position().toPoint().y(),
                      (event->modifiers() & Qt::ShiftModifier) != 0);
}

void RichTextEditWidget::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() gives the buttons held during the move; button() is empty for move events. The
    // press set anchor_, so dragging extends from there.
    if (event->buttons() & Qt::LeftButton)
        MoveCaretToPixels(event->position().toPoint().x(), event->position().toPoint().y(), true);
}

void RichTextEditWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.translate(kMargin, kMargin);

    const auto& paragraphs = control_.Paragraphs();
    const auto& fonts = control_.Fonts();
    const platform::RichState state = control_.GetState();
    const int selFirst = state.selectionKind ? control_.LineColumnToPosition(state.firstLine, state.firstColumn) : -1;
    // With no selection the bounds are -1 and -2, an empty range, so the test below holds for no
    // position. The last position itself counts as selected.
    const int selLast = state.selectionKind ? control_.LineColumnToPosition(state.lastLine, state.lastColumn) : -2;
    const QColor highlight = palette().color(QPalette::Highlight);

    for (const RichRow& row : control_.RowsPixels()) {
        const auto& paragraph = paragraphs[static_cast<size_t>(row.line)];
        const int baseline = row.top + row.ascent;
        if (paragraph.format.bullet && row.first == 0 && !fonts.empty()) {
            // The bullet hangs in the indent before the first row.
            const int bulletFont = paragraph.chars.empty() ? 0 : paragraph.chars.front().font;
            painter.setFont(EditFont(fonts[static_cast<size_t>(bulletFont)], control_.Zoom()));
            painter.setPen(Qt::black);
            // Right-aligns the bullet 4 pixels before the text; a narrow indent pushes it to the
            // left edge instead of outside.
            const int x = static_cast<int>(row.edges.front()) - painter.fontMetrics().horizontalAdvance(u'\u2022') - 4;
            painter.drawText(std::max(x, 0), baseline, QString(QChar(0x2022)));
        }
        for (int column = row.first; column < row.end; ++column) {
            const auto& ch = paragraph.chars[static_cast<size_t>(column)];
            // edges has one entry per character plus the closing edge, counted from the row's
            // start: in a row starting at 10, column 12 lies between edges[2] and edges[3].
            const double left = row.edges[static_cast<size_t>(column - row.first)];
            const double right = row.edges[static_cast<size_t>(column - row.first) + 1];
            const RichFont& font = fonts[std::min<size_t>(ch.font, fonts.size() - 1)];
            const int position = control_.LineColumnToPosition(row.line, column);
            const bool selected = position >= selFirst && position <= selLast;
            const QRectF cell(left, row.top, right - left, row.height);
            if (selected)
                painter.fillRect(cell, highlight);
            else if (font.background != platform::kRichWhite)
                painter.fillRect(cell, EditColour(font.background));
            // Blanks need only the background painted above.
            if (ch.c == u'\t' || ch.c == u' ')
                continue;
            painter.setFont(EditFont(font, control_.Zoom()));
            painter.setPen(selected ? palette().color(QPalette::HighlightedText) : EditColour(font.rgb));
            // Characters are drawn one by one at the control's own edges, so the text stays
            // aligned with its hit testing even where Qt's advances differ.
            painter.drawText(QPointF(left, baseline), QString(QChar(ch.c)));
        }
    }
    if (hasFocus() && !state.selectionKind) {
        const auto [x, y] = control_.CaretPixels();
        // The line's height is only a fallback: rows of one wrapped line can differ in height, so
        // the row at the caret's top decides.
        int height = control_.LineHeightPixels(control_.GetCaret().first);
        for (const RichRow& row : control_.RowsPixels())
            if (row.top == y)
                height = row.height;
        painter.fillRect(QRect(x, y, 1, height), Qt::black);
    }
}
