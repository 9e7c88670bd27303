/*
 * Turns the fixed rectangles of a dialog template into nested Qt layouts that can grow with the
 * window. LayOutControls sets aside the controls inside group boxes and the closing buttons, and
 * hands the rest to Fill. Fill joins controls into units, gathers units into rows by their
 * position and adds the rows to a column; UnitWidget calls Fill again for the contents of a group
 * box. Items are taken in the order given and are not sorted, so that order decides which controls
 * can share a unit or a row. Template sizes survive as minimum sizes.
 */
#include "gui/FormLayout.h"

#include <algorithm>

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace gui {
namespace {

using platform::ControlKind;

// Dialog units in pixels of the container's font: a quarter of the average
// character width across, an eighth of the line height down.
struct Scale {
    // With a base of 8 by 16 pixels, 50 units across are 100 pixels and 14 units down are 28.
    int baseX;
    int baseY;
    int X(int units) const { return units * baseX / 4; }
    int Y(int units) const { return units * baseY / 8; }
};

// One block of a row: a control, or the buttons of one radio group.
struct Unit {
    // Covers the whole of a radio group. For a captioned button only the bottom is extended, so
    // the sides stay the button's.
    CRect rect;
    // Holds at least one item, and the first tells what kind of block it is. The pointers refer to
    // the caller's items.
    std::vector<const LayoutItem*> items;
};

bool IsClosingButton(const LayoutItem& item)
{
    if (item.kind != ControlKind::PushButton)
        return false;
    const int id = static_cast<int>(item.id);
    return id == IDOK || id == IDCANCEL || id == IDHELP || id == ID_APPLY_NOW;
}

// Shared edges count as inside, so equal rectangles contain each other.
bool Contains(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top
        && inner.bottom <= outer.bottom;
}

long Area(const CRect& r)
{
    return static_cast<long>(r.Width()) * r.Height();
}

// The smallest group box around `item`, or nullptr.
const LayoutItem* GroupOf(const LayoutItem& item, const std::vector<LayoutItem>& all)
{
    const LayoutItem* best = nullptr;
    for (const LayoutItem& box : all) {
        // The item is recognised by its address, so it must be an element of `all` and not a copy.
        if (&box == &item || box.kind != ControlKind::GroupBox || !Contains(box.rect, item.rect))
            continue;
        // Two group boxes with the same rectangle would otherwise each be the other's member, and
        // neither would be reached from the top level. This also makes a nested box smaller than
        // its holder, which ends the recursion in UnitWidget.
        if (Area(box.rect) <= Area(item.rect) && box.kind == item.kind)
            continue;  // a box never holds its equal
        if (!best || Area(box.rect) < Area(best->rect))
            best = &box;
    }
    return best;
}

// Kinds that get their template height as a minimum; the others are left to the height Qt gives
// them.
bool Tall(ControlKind kind, std::uint32_t options)
{
    switch (kind) {
    case ControlKind::ListBox:
    case ControlKind::CheckListBox:
    case ControlKind::ListView:
    case ControlKind::TreeView:
    case ControlKind::Picture:
    case ControlKind::Custom:
    case ControlKind::Animation:
        return true;
    case ControlKind::Edit:
        return (options & platform::ctl::MultiLine) != 0;
    default:
        return false;
    }
}

// Kinds that take a share of a row's spare width.
bool Wide(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::CheckListBox:
    case ControlKind::ListView:
    case ControlKind::TreeView:
    case ControlKind::Progress:
    case ControlKind::Slider:
    case ControlKind::Tab:
    case ControlKind::GroupBox:
        return true;
    default:
        return false;
    }
}

void SizeWidget(const LayoutItem& item, const Scale& scale)
{
    // This width is also what FormLayoutLabelHeights later reads back to work out the height of
    // wrapped labels.
    item.widget->setMinimumWidth(std::max(0, scale.X(item.rect.Width())));
    if (Tall(item.kind, item.options))
        item.widget->setMinimumHeight(std::max(0, scale.Y(item.rect.Height())));
}

// A text declared right after a push button and standing just under it,
// within its width, is the button's caption.
bool CaptionsButton(const LayoutItem& text, const LayoutItem& button)
{
    constexpr int kCaptionGap = 4;
    constexpr int kCaptionSlack = 2;
    // For a button whose bottom is at 40, the text may start at 39 to 44. Sideways it may stand
    // out by 2 units at either end.
    return text.kind == ControlKind::Static && button.kind == ControlKind::PushButton
        && text.rect.top >= button.rect.bottom - 1 && text.rect.top <= button.rect.bottom + kCaptionGap
        && text.rect.left >= button.rect.left - kCaptionSlack && text.rect.right <= button.rect.right + kCaptionSlack;
}

std::vector<Unit> MakeUnits(const std::vector<const LayoutItem*>& items)
{
    std::vector<Unit> units;
    for (const LayoutItem* item : items) {
        // The size test allows a button one caption; a second text below it becomes a unit of its
        // own.
        if (!units.empty() && units.back().items.size() == 1 && CaptionsButton(*item, *units.back().items.front())) {
            Unit& unit = units.back();
            unit.items.push_back(item);
            unit.rect.bottom = std::max(unit.rect.bottom, item->rect.bottom);
            continue;
        }
        // A radio button continues the group only straight after another radio button and without
        // the Group option, which marks the start of a new group. A different control in between
        // also ends the group.
        const bool joinsRadioGroup = item->kind == ControlKind::RadioButton
            && !(item->options & platform::ctl::Group) && !units.empty()
            && units.back().items.back()->kind == ControlKind::RadioButton;
        if (joinsRadioGroup) {
            Unit& unit = units.back();
            unit.items.push_back(item);
            unit.rect = {std::min(unit.rect.left, item->rect.left), std::min(unit.rect.top, item->rect.top),
                std::max(unit.rect.right, item->rect.right), std::max(unit.rect.bottom, item->rect.bottom)};
        } else {
            units.push_back({item->rect, {item}});
        }
    }
    return units;
}

// A unit joins the row when it lies beside the row's last unit: overlapping
// the row's band and starting right of the last unit's start.
bool JoinsRow(const Unit& unit, const CRect& band, const Unit& last)
{
    // The overlap must be at least half of the lower of the two heights. With a band from 10 to
    // 24, a unit from 12 to 26 overlaps by 12 of 14 and joins, while one from 20 to 34 overlaps by
    // 4 and starts a new row. The minimum of 1 keeps a unit without height from joining on an
    // overlap of 0.
    const int overlap = std::min(band.bottom, unit.rect.bottom) - std::max(band.top, unit.rect.top);
    const int smaller = std::max(1, std::min(band.Height(), unit.rect.Height()));
    return overlap * 2 >= smaller && unit.rect.left > last.rect.left;
}

// Declared ahead because Fill and UnitWidget call each other through AddRow.
void Fill(QBoxLayout& column, QWidget& owner, const std::vector<const LayoutItem*>& items,
    const std::vector<LayoutItem>& all, const Scale& scale);

QWidget* UnitWidget(const Unit& unit, QWidget& owner, const std::vector<LayoutItem>& all, const Scale& scale)
{
    if (unit.items.size() == 1) {
        const LayoutItem& item = *unit.items.front();
        SizeWidget(item, scale);
        item.widget->setParent(&owner);
        if (item.kind == ControlKind::GroupBox) {
            std::vector<const LayoutItem*> members;
            for (const LayoutItem& other : all) {
                // Takes direct members only: a control in a nested box belongs to that box and is
                // placed when the box itself is filled.
                if (GroupOf(other, all) == &item)
                    members.push_back(&other);
            }
            auto* inner = new QVBoxLayout(item.widget);
            Fill(*inner, *item.widget, members, all, scale);
        }
        return item.widget;
    }
    // A button over its caption, or a radio group: one block, stacked when
    // its members stand one above the other.
    const bool captioned = unit.items.front()->kind == ControlKind::PushButton;
    auto* block = new QWidget(&owner);
    block->setObjectName((captioned ? QStringLiteral("captioned-%1") : QStringLiteral("radio-group-%1")).arg(unit.items.front()->id));
    // The first two members decide for the whole block. Radio buttons at 10 to 20 and 20 to 30 are
    // stacked, two at 10 to 20 stand side by side. A caption passes this test by the rule in
    // CaptionsButton.
    const bool stacked = unit.items[1]->rect.top >= unit.items[0]->rect.bottom - 1;
    QBoxLayout* inner = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(block)) : new QHBoxLayout(block);
    inner->setContentsMargins(0, 0, 0, 0);
    for (const LayoutItem* item : unit.items) {
        SizeWidget(*item, scale);
        item->widget->setParent(block);
        inner->addWidget(item->widget);
        if (auto* caption = qobject_cast<QLabel*>(item->widget); caption && captioned)
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    if (!stacked)
        inner->addStretch();
    return block;
}

void AddRow(QBoxLayout& column, QWidget& owner, const std::vector<Unit>& row, const std::vector<LayoutItem>& all,
    const Scale& scale)
{
    auto* line = new QHBoxLayout;
    bool wide = false;
    for (const Unit& unit : row) {
        const bool unitWide = unit.items.size() == 1 && Wide(unit.items.front()->kind);
        // Template widths serve as stretch factors, so an edit of 100 units and a combo box of 50
        // share spare width two to one. At least 1 is given so that a wide control without
        // template width can still grow.
        line->addWidget(UnitWidget(unit, owner, all, scale), unitWide ? std::max(1, unit.rect.Width()) : 0);
        wide = wide || unitWide;
    }
    // With nothing to take up the spare width, the stretch keeps the controls together at the
    // left.
    if (!wide)
        line->addStretch();
    column.addLayout(line);
}

void Fill(QBoxLayout& column, QWidget& owner, const std::vector<const LayoutItem*>& items,
    const std::vector<LayoutItem>& all, const Scale& scale)
{
    std::vector<Unit> row;
    CRect band;
    for (const Unit& unit : MakeUnits(items)) {
        if (!row.empty() && JoinsRow(unit, band, row.back())) {
            row.push_back(unit);
            // The band grows with the row: a label at 12 to 20 followed by an edit at 10 to 24
            // leaves a band of 10 to 24 for the next unit.
            band.top = std::min(band.top, unit.rect.top);
            band.bottom = std::max(band.bottom, unit.rect.bottom);
            continue;
        }
        if (!row.empty())
            AddRow(column, owner, row, all, scale);
        row = {unit};
        band = unit.rect;
    }
    // The loop adds a row when the next one begins, so the last row is still waiting here.
    if (!row.empty())
        AddRow(column, owner, row, all, scale);
}

// A wrapped label's plain minimum is one line, so a window kept at its
// minimum squeezed the rows below it into each other. Each label is given
// the height its text takes at the narrowest width the layout may give it
// (its template width), known only once the text is set.
class FormLayoutLabelHeights : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
            // The cast holds because the filter is installed on the container widget alone. The
            // search goes through nested widgets too, so labels in group boxes are found.
            for (QLabel* label : static_cast<QWidget*>(watched)->findChildren<QLabel*>()) {
                if (!label->wordWrap() || label->minimumWidth() <= 0)
                    continue;
                const int height = label->heightForWidth(label->minimumWidth());
                // Setting a minimum height causes another layout request, so it is set only when
                // it differs; otherwise the requests would not end.
                if (height > 0 && height != label->minimumHeight())
                    label->setMinimumHeight(height);
            }
        }
        return false;
    }
};

}  // namespace

// The container must not have a layout yet, because Qt does not install a second one.
void LayOutControls(QWidget& container, const std::vector<LayoutItem>& items)
{
    const QFontMetrics metrics(container.font());
    const Scale scale{std::max(1, metrics.averageCharWidth()), std::max(1, metrics.height())};
    std::vector<const LayoutItem*> top;
    std::vector<const LayoutItem*> closing;
    for (const LayoutItem& item : items) {
        // Grouped controls are reached through their box, so an OK button inside a group box stays
        // there and does not join the closing row.
        if (GroupOf(item, items))
            continue;
        (IsClosingButton(item) ? closing : top).push_back(&item);
    }
    auto* column = new QVBoxLayout(&container);
    Fill(*column, container, top, items, scale);
    // Spare height can gather here, between the rows and the closing buttons.
    column->addStretch();
    if (!closing.empty()) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (const LayoutItem* item : closing) {
            SizeWidget(*item, scale);
            item->widget->setParent(&container);
            buttons->addWidget(item->widget);
        }
        column->addLayout(buttons);
    }
    // The container owns the filter, which therefore lives as long as the labels it looks after.
    container.installEventFilter(new FormLayoutLabelHeights(&container));
}

}  // namespace gui
