#include "gui/DesignViewWidget.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include "gui/DeferredDeletion.h"
#include "gui/QtInput.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/richedit/RichEditGeometry.h"
#include "platform/ui/CView.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCursorIds.h"

namespace gui {
namespace {

// The keys held with an input event, as the view asks the keyboard for them.
void RecordHeldModifiers(Qt::KeyboardModifiers modifiers)
{
    platform::SetKeyHeld(VK_SHIFT, modifiers & Qt::ShiftModifier);
    platform::SetKeyHeld(VK_CONTROL, modifiers & Qt::ControlModifier);
    platform::SetKeyHeld(VK_MENU, modifiers & Qt::AltModifier);
}

// The shape that stands for each of the program's cursors.
Qt::CursorShape ShapeOfCursor(UINT id)
{
    namespace c = view_cursor;
    switch (static_cast<int>(id)) {
    case c::kHandleLeftRight: return Qt::SizeHorCursor;
    case c::kHandleTopBottom: return Qt::SizeVerCursor;
    case c::kHandleTopLeft: return Qt::SizeFDiagCursor;
    case c::kHandleTopRight: return Qt::SizeBDiagCursor;
    case c::kHandlePoint:
    case c::kZoomArea:
    case c::kMarkHandle: return Qt::CrossCursor;
    case c::kGroup:
    case c::kGroupHorizontalArrow:
    case c::kGroupVerticalArrow:
    case c::kMove: return Qt::SizeAllCursor;
    case c::kGroupCopy:
    case c::kGroupCopyHorizontalArrow:
    case c::kGroupCopyVerticalArrow: return Qt::DragCopyCursor;
    case c::kSwivel: return Qt::ClosedHandCursor;
    case c::kNoGroup: return Qt::ArrowCursor;
    case c::kText:
    case c::kTextBackground:
    case c::kDataBox:
    case c::kDataBoxTextRuns:
    case c::kLinkedContinuation: return Qt::IBeamCursor;
    case c::kSelect:
    case c::kSelectHorizontalArrow:
    case c::kSelectVerticalArrow:
    case c::kArrow:
    case 0: return Qt::ArrowCursor;
    default: return Qt::PointingHandCursor;  // over an object of the page
    }
}

// The view's drop data of a drag: whether it carries the program's own
// objects, and the local files it offers.
ViewFileDrop::DroppedData DroppedDataOf(const QMimeData& mime)
{
    ViewFileDrop::DroppedData data;
    for (const QString& format : mime.formats())
        data.privateFormat = data.privateFormat || format.startsWith(QStringLiteral("application/x-torvanis-"));
    for (const QUrl& url : mime.urls()) {
        if (url.isLocalFile())
            data.files.push_back(url.toLocalFile().toStdU16String());
    }
    data.hasFileList = !data.files.empty();
    return data;
}

// The editing widget of the view's in-place editor: what it does is told to
// the design view after the widget has done it.
class InPlaceEditorWidget : public RichTextEditWidget {
public:
    InPlaceEditorWidget(platform::RichEditControl& control, QWidget* parent,
                        std::function<void()> changed, std::function<void(int, const QPoint&)> selected)
        : RichTextEditWidget(control, parent), changed_(std::move(changed)), selected_(std::move(selected)),
          wrapTwips_(control.WrapWidth())
    {
        setObjectName(QStringLiteral("in-place-editor"));
    }

protected:
    // The text wraps where the loaded object wraps, not at the widget's
    // edge: a line too long for the editor widens it instead.
    void resizeEvent(QResizeEvent* event) override
    {
        RichTextEditWidget::resizeEvent(event);
        Control().SetWrapWidth(wrapTwips_);
    }
    // What the view does with a key or click may end the editor and this
    // widget with it (a box or dialog it opens runs events meanwhile): each
    // later step asks first whether the widget is still there.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QPointer<InPlaceEditorWidget> alive(this);
        if (event->key() == Qt::Key_Escape) {
            // Copies: the calls may delete the widget that holds them.
            const auto selected = selected_;
            const auto changed = changed_;
            selected(ViewInPlaceText::kEditorEscape, {});
            changed();  // the editor's widget follows the closed editor
            return;
        }
        RichTextEditWidget::keyPressEvent(event);
        if (alive)
            changed_();
        if (alive)
            selected_(0, {});
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) {
            selected_(ViewInPlaceText::kEditorRightClick, event->position().toPoint());
            return;
        }
        const QPointer<InPlaceEditorWidget> alive(this);
        RichTextEditWidget::mousePressEvent(event);
        if (alive)
            selected_(0, {});
    }

private:
    std::function<void()> changed_;
    std::function<void(int, const QPoint&)> selected_;
    int wrapTwips_ = 0;
};

LPARAM PointParam(const QPoint& p)
{
    return static_cast<LPARAM>(MAKEWPARAM(static_cast<unsigned>(p.x()), static_cast<unsigned>(p.y())));
}

// The design view's dots are 300 per inch.
constexpr int kDotsPerInch = 300;

}  // namespace

DesignViewWidget::DesignViewWidget(CView& view, ActionRunner runner, QWidget* parent)
    : QWidget(parent), viewHandle_(view.GetSafeHwnd()), runner_(std::move(runner))
{
    setObjectName(QStringLiteral("design-view"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(200, 150);
    setAcceptDrops(true);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setCursor(Qt::ArrowCursor);
        connect(bar, &QScrollBar::valueChanged, this,
                [this, bar](int value) { ScrollView(bar->orientation(), value); });
    }
    PlaceScrollBars();
    // The view's rubber bands and handles land on the pixels the widget shows.
    if (auto* design = dynamic_cast<CDravikView*>(&view))
        design->clientDCFactory = [this] { return OpenScreenDC(); };
}

DesignViewWidget::~DesignViewWidget()
{
    if (auto* design = dynamic_cast<CDravikView*>(View()))
        design->clientDCFactory = nullptr;
}

std::unique_ptr<CDC> DesignViewWidget::OpenScreenDC()
{
    const QSize canvas = CanvasSize();
    if (!screen_ || screen_->Width() != canvas.width() || screen_->Height() != canvas.height())
        return nullptr;  // nothing shown yet: the next paint draws it all
    return std::make_unique<CDC>(std::make_shared<platform::PainterSurface>(screen_, logicalDpiX(), logicalDpiY()));
}

QSize DesignViewWidget::CanvasSize() const
{
    return {std::max(width() - vertical_->sizeHint().width(), 1),
            std::max(height() - horizontal_->sizeHint().height(), 1)};
}

void DesignViewWidget::PlaceScrollBars()
{
    const QSize canvas = CanvasSize();
    horizontal_->setGeometry(0, canvas.height(), canvas.width(), height() - canvas.height());
    vertical_->setGeometry(canvas.width(), 0, width() - canvas.width(), canvas.height());
}

void DesignViewWidget::SyncScrollBars()
{
    // The bars follow the view; their own signals are not sent back.
    auto* design = dynamic_cast<CDravikView*>(View());
    if (!design)
        return;
    int rangeX = 0, rangeY = 0, pageX = 0, pageY = 0, lineX = 1, lineY = 1;
    POINT position{};
    runner_([&] {
        const SIZE range = design->zoomScroll.ScrollRange();
        const SIZE client = design->zoomScroll.ClientSize();
        rangeX = range.cx;
        rangeY = range.cy;
        pageX = client.cx;
        pageY = client.cy;
        lineX = std::max<int>(design->zoomScroll.scrollLineStep.cx, 1);
        lineY = std::max<int>(design->zoomScroll.scrollLineStep.cy, 1);
        position = design->zoomScroll.GetScrollPosition();
    });
    syncing_ = true;
    horizontal_->setRange(0, rangeX);
    horizontal_->setPageStep(std::max(pageX, 1));
    horizontal_->setSingleStep(lineX);
    horizontal_->setValue(position.x);
    horizontal_->setEnabled(rangeX > 0);
    vertical_->setRange(0, rangeY);
    vertical_->setPageStep(std::max(pageY, 1));
    vertical_->setSingleStep(lineY);
    vertical_->setValue(position.y);
    vertical_->setEnabled(rangeY > 0);
    syncing_ = false;
}

void DesignViewWidget::ScrollView(Qt::Orientation orientation, int value)
{
    if (syncing_)
        return;
    auto* design = dynamic_cast<CDravikView*>(View());
    if (!design)
        return;
    // Directly rather than by a scroll message, whose 16-bit position a
    // large page at a high zoom would outgrow.
    runner_([&] {
        const POINT now = design->zoomScroll.GetScrollPosition();
        design->zoomScroll.ScrollTo(orientation == Qt::Horizontal ? POINT{value, now.y} : POINT{now.x, value});
        design->InvalidateRect(nullptr, true);
    });
    update();
}

CView* DesignViewWidget::View() const
{
    return dynamic_cast<CView*>(CWnd::FromHandle(viewHandle_));
}

void DesignViewWidget::SetCursorId(UINT id)
{
    // Each of the program's cursors is shown as the standard shape nearest it.
    cursorId_ = id;
    setCursor(ShapeOfCursor(id));
}

void DesignViewWidget::SendMouse(UINT message, QMouseEvent* event)
{
    RecordHeldModifiers(event->modifiers());
    Send(message, MouseKeyFlags(event->buttons(), event->modifiers()), PointParam(event->position().toPoint()),
         true);
    TakeViewCursor();
}

void DesignViewWidget::TakeViewCursor()
{
    // The view shows its cursor when the window asks for one in the client area.
    const HWND handle = viewHandle_;
    int shown = 0;
    runner_([handle, &shown] {
        auto* view = dynamic_cast<CDravikView*>(CWnd::FromHandle(handle));
        if (view && view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), HTCLIENT))
            shown = view->cursors.ShownCursor();
    });
    if (shown != 0 && static_cast<UINT>(shown) != cursorId_)
        SetCursorId(static_cast<UINT>(shown));
}

void DesignViewWidget::Send(UINT message, WPARAM wParam, LPARAM lParam, bool presentOnly)
{
    const HWND handle = viewHandle_;
    runner_([handle, message, wParam, lParam] {
        if (CWnd* view = CWnd::FromHandle(handle))
            view->SendMessage(message, wParam, lParam);
    });
    presentOnly_ = presentOnly_ || presentOnly;
    SyncInPlaceEditor();
    update();
}

void DesignViewWidget::SyncInPlaceEditor()
{
    auto* design = dynamic_cast<CDravikView*>(View());
    bool open = false;
    QRect shown;
    runner_([&] {
        open = design && design->editingInPlace && design->inPlaceText.inPlaceEditor.IsWindow();
        if (open) {
            const CRect r = design->inPlaceText.inPlaceEditor.GetWindowRect();
            shown = QRect(r.left, r.top, r.Width(), r.Height());
        }
    });
    if (!open) {
        if (editor_) {
            // Escape in the editor may end it from under its own key handler.
            editor_->hide();
            DeleteWhenHandlersReturn(editor_);
            editor_ = nullptr;
            setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // The strip is as tall as the rows it holds: the place the view measured
    // from the object may be shorter than its text at the editor's zoom.
    int rowsBottom = 0;
    for (const platform::RichRow& row : design->inPlaceText.inPlaceEditor.Control().RowsPixels())
        rowsBottom = std::max(rowsBottom, row.top + row.height);
    shown.setHeight(std::max(shown.height(), rowsBottom + 2 * RichTextEditWidget::kMargin));
    if (editor_ && &editor_->Control() != &design->inPlaceText.inPlaceEditor.Control()) {
        editor_->hide();
        DeleteWhenHandlersReturn(editor_);
        editor_ = nullptr;
    }
    if (!editor_) {
        editor_ = new InPlaceEditorWidget(
            design->inPlaceText.inPlaceEditor.Control(), this, [this] { NotifyEditorChanged(); },
            [this](int code, const QPoint& point) { NotifyEditorSelection(code, point); });
        editor_->setGeometry(shown);
        editor_->show();
        editor_->setFocus(Qt::OtherFocusReason);
    } else if (editor_->geometry() != shown) {
        editor_->setGeometry(shown);
    }
}

void DesignViewWidget::NotifyEditorChanged()
{
    const HWND handle = viewHandle_;
    runner_([handle] {
        if (CWnd* view = CWnd::FromHandle(handle))
            view->SendMessage(ViewInPlaceText::kEditorContentChanged, 0, 0);
    });
    SyncInPlaceEditor();
    update();
}

void DesignViewWidget::NotifyEditorSelection(int code, const QPoint& point)
{
    const HWND handle = viewHandle_;
    const LPARAM packed = PointParam(point);
    runner_([handle, code, packed] {
        if (CWnd* view = CWnd::FromHandle(handle))
            view->SendMessage(ViewInPlaceText::kEditorSelectionChanged, static_cast<WPARAM>(code), packed);
    });
}

DesignViewWidget::ShownPlacement DesignViewWidget::PlacementShown() const
{
    const auto* design = dynamic_cast<const CDravikView*>(View());
    if (!design)
        return {};
    return {design->zoomScroll.GetZoomFactor(), design->zoomScroll.GetScrollPosition().x, design->zoomScroll.GetScrollPosition().y,
            design->designRotation};
}

std::shared_ptr<platform::PixelImage> DesignViewWidget::RenderView(const QSize& canvas)
{
    const QColor dark = palette().color(QPalette::Dark);
    const COLORREF background = RGB(dark.red(), dark.green(), dark.blue());
    // The last picture no one holds any more is painted over: a paint then
    // allocates no screen-sized buffer.
    std::shared_ptr<platform::PixelImage> pixels = std::move(spare_);
    if (pixels && pixels.use_count() == 1 && pixels->Width() == canvas.width() && pixels->Height() == canvas.height())
        pixels->Fill(background);
    else
        pixels = std::make_shared<platform::PixelImage>(canvas.width(), canvas.height(), background);
    CView* view = View();
    if (!view)
        return pixels;
    CDC dc(std::make_shared<platform::PainterSurface>(pixels, logicalDpiX(), logicalDpiY()));
    runner_([&] {
        if (view->GetMessageMap()->FindMessage(WM_PAINT) != nullptr)
            view->SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0);
        else
            DrawPageOutline(dc);
    });
    return pixels;
}

void DesignViewWidget::paintEvent(QPaintEvent*)
{
    SyncScrollBars();
    const QSize canvas = CanvasSize();
    CView* view = View();
    const bool sized = screen_ && screen_->Width() == canvas.width() && screen_->Height() == canvas.height();
    CRect invalid;
    if (view)
        invalid = view->GetUpdateRect();
    // A zoom, scroll or turn moves everything: the whole picture is drawn again.
    const ShownPlacement placement = PlacementShown();
    const bool moved = !(placement == shownPlacement_);
    shownPlacement_ = placement;
    if (!sized || !presentOnly_ || moved) {
        std::shared_ptr<platform::PixelImage> drawn = RenderView(canvas);
        spare_ = std::exchange(screen_, std::move(drawn));
    } else if (!invalid.IsRectEmpty()) {
        // What the view invalidated is drawn again; its drawing elsewhere stays.
        std::shared_ptr<platform::PixelImage> fresh = RenderView(canvas);
        if (!invalid.IntersectRect(invalid, CRect(0, 0, canvas.width(), canvas.height())))
            invalid.SetRectEmpty();
        for (int y = invalid.top; y < invalid.bottom; ++y)
            std::copy_n(fresh->Bits() + static_cast<size_t>(y) * canvas.width() + invalid.left, invalid.Width(),
                        screen_->Bits() + static_cast<size_t>(y) * canvas.width() + invalid.left);
        spare_ = std::move(fresh);
    }
    if (view)
        runner_([view] { view->ValidateRect(); });
    presentOnly_ = false;
    const QImage shown(reinterpret_cast<const uchar*>(screen_->Bits()), canvas.width(), canvas.height(),
                       screen_->BytesPerLine(), QImage::Format_RGB32);
    // The pixels go into the last picture when no one else holds it: a new
    // one of the window's size each paint is a large allocation.
    if (picture_.size() == shown.size() && picture_.format() == shown.format() && picture_.isDetached()) {
        const auto row = static_cast<size_t>(shown.width()) * 4;
        for (int y = 0; y < shown.height(); ++y)
            std::memcpy(picture_.scanLine(y), shown.constScanLine(y), row);
    } else {
        picture_ = shown.copy();
    }
    QPainter(this).drawImage(0, 0, picture_);
}

void DesignViewWidget::DrawPageOutline(CDC& dc) const
{
    const CView* view = View();
    const auto* document = view ? dynamic_cast<const CDravikDoc*>(view->GetDocument()) : nullptr;
    SIZE page = document ? document->DesignPageSize : SIZE{};
    if (page.cx <= 0 || page.cy <= 0)
        page = {static_cast<int>(3.5 * kDotsPerInch), 2 * kDotsPerInch};  // a business card
    // The whole page in view, centred, with a margin.
    const double scale = std::min((width() - 40) / static_cast<double>(page.cx),
        (height() - 40) / static_cast<double>(page.cy));
    if (scale <= 0)
        return;
    const int w = static_cast<int>(page.cx * scale);
    const int h = static_cast<int>(page.cy * scale);
    const int left = (width() - w) / 2;
    const int top = (height() - h) / 2;
    dc.SelectStockObject(WHITE_BRUSH);
    dc.SelectStockObject(BLACK_PEN);
    dc.Rectangle(left, top, left + w, top + h);
}

void DesignViewWidget::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    SendMouse(event->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, event);
}

void DesignViewWidget::RepaintInvalidated()
{
    const CView* view = View();
    if (!view)
        return;
    // Not while a button is held: the view's tracking draws on the shown
    // pixels and only the release settles them.
    const bool tracking = QGuiApplication::mouseButtons() != Qt::NoButton && underMouse();
    // A command may have changed or closed the text being edited.
    SyncInPlaceEditor();
    if (!view->GetUpdateRect().IsRectEmpty() && !tracking)
        update();
}

void DesignViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    SendMouse(event->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP, event);
    // A finished drag leaves nothing of its tracking: the whole picture is
    // drawn again from the form.
    presentOnly_ = false;
    if (event->button() == Qt::RightButton) {
        const QPoint global = event->globalPosition().toPoint();
        Send(WM_CONTEXTMENU, viewHandle_, PointParam(global));
    }
}

void DesignViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    SendMouse(WM_LBUTTONDBLCLK, event);
}

void DesignViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    SendMouse(WM_MOUSEMOVE, event);
}

void DesignViewWidget::wheelEvent(QWheelEvent* event)
{
    // The wheel's delta in the high word, the key flags in the low word.
    const int delta = event->angleDelta().y();
    const WPARAM wParam = MAKEWPARAM(MouseKeyFlags(event->buttons(), event->modifiers()),
        static_cast<unsigned>(static_cast<short>(delta)));
    Send(WM_MOUSEWHEEL, wParam, PointParam(event->globalPosition().toPoint()));
}

void DesignViewWidget::keyPressEvent(QKeyEvent* event)
{
    if (const auto key = VirtualKeyOf(event->key()))
        Send(WM_KEYDOWN, *key, event->isAutoRepeat() ? (1 << 30) : 0);
}

void DesignViewWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (const auto key = VirtualKeyOf(event->key()))
        Send(WM_KEYUP, *key, 0);
}

void DesignViewWidget::resizeEvent(QResizeEvent*)
{
    PlaceScrollBars();
    if (auto* design = dynamic_cast<CDravikView*>(View()))
        runner_([&] { design->screenDpi = logicalDpiX(); });
    const QSize canvas = CanvasSize();
    Send(WM_SIZE, 0, PointParam(QPoint(canvas.width(), canvas.height())));
    SyncScrollBars();
}

}  // namespace gui

namespace gui {

void DesignViewWidget::dragEnterEvent(QDragEnterEvent* event)
{
    auto* design = dynamic_cast<CDravikView*>(View());
    if (!design || !event->mimeData())
        return;
    const ViewFileDrop::DroppedData data = DroppedDataOf(*event->mimeData());
    const QPoint at = event->position().toPoint();
    int effect = ViewFileDrop::kDropEffectNone;
    runner_([&] { effect = design->fileDrop.OnDragEnter(data, 0, POINT{at.x(), at.y()}); });
    if (effect == ViewFileDrop::kDropEffectCopy) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void DesignViewWidget::dragMoveEvent(QDragMoveEvent* event)
{
    auto* design = dynamic_cast<CDravikView*>(View());
    if (!design || !event->mimeData())
        return;
    const ViewFileDrop::DroppedData data = DroppedDataOf(*event->mimeData());
    const QPoint at = event->position().toPoint();
    int effect = ViewFileDrop::kDropEffectNone;
    runner_([&] { effect = design->fileDrop.OnDragOver(data, 0, POINT{at.x(), at.y()}); });
    if (effect == ViewFileDrop::kDropEffectCopy)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignViewWidget::dropEvent(QDropEvent* event)
{
    auto* design = dynamic_cast<CDravikView*>(View());
    if (!design || !event->mimeData())
        return;
    const ViewFileDrop::DroppedData data = DroppedDataOf(*event->mimeData());
    const QPoint at = event->position().toPoint();
    bool inserted = false;
    runner_([&] { inserted = design->fileDrop.OnDrop(data, ViewFileDrop::kDropEffectCopy, POINT{at.x(), at.y()}); });
    if (inserted)
        event->acceptProposedAction();
    update();
}

}  // namespace gui
