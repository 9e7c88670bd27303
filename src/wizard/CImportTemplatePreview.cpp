/*
 * Draws template preview values into a modeless dialog. Show stores the values and invalidates the
 * window; the paint message then reaches Paint, which draws them and updates the title. The
 * document is held by reference and must outlive the window, while the owner page may be null.
 */
#include "wizard/CImportTemplatePreview.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/Messages.h"
#include "wizard/CImportTemplateChoose.h"

namespace {

using TP = CImportTemplatePreview;
using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr UINT kImportTemplatePreviewPaint = 0x000F;

platform::DialogTemplate ImportTemplatePreviewTemplate()
{
    return {TP::IDD, u"Template Preview", {0, 0, 330, 260}, {
        {ControlKind::Static, TP::kPlaceholder, u"", {7, 7, 323, 230}},
        {ControlKind::Static, TP::kLegend,
         u"Solid red lines are cuts, dotted green lines are perforations and orange broken lines are creases.",
         {7, 234, 323, 254}},
    }};
}

}  // namespace

CImportTemplatePreview::CImportTemplatePreview(OrvexDoc_struct& document, CImportTemplateChoose* ownerPage)
    : CDialog(ImportTemplatePreviewTemplate()), document_(document), ownerPage_(ownerPage)
{
}

const MessageMap& CImportTemplatePreview::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<TP>(CDialog::ClassMessageMap())
        .Message(kImportTemplatePreviewPaint, &TP::OnPaintMessage);
    return map;
}

bool CImportTemplatePreview::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The placeholder only marks the drawing area: its rectangle is taken before it is hidden.
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
        DrawArea = placeholder->GetWindowRect();
        placeholder->ShowWindow(SW_HIDE);
    }
    if (CWnd* legend = GetDlgItem(kLegend))
        legend->ShowWindow(SW_HIDE);
    SetWindowText(CString(kTemplatePreviewUnselected));
    return true;
}

void CImportTemplatePreview::OnCancel()
{
    // The page is told while the window still exists. A modeless dialog is then destroyed, since
    // ending it as a modal one would only hide it.
    if (ownerPage_)
        ownerPage_->PreviewWindowClosed();
    DestroyWindow();
}

void CImportTemplatePreview::Show(const TemplatePreviewValues& values)
{
    Values = values;
    TitleStale = true;
    InvalidateRect(nullptr, true);
}

void CImportTemplatePreview::Paint(CDC& dc)
{
    LastPaint = PaintTemplatePreview(dc, DrawArea, Values);
    // Without a drawn template the neutral title is set; otherwise the title is built once for
    // each Show, not at every repaint.
    if (!LastPaint.shown)
        SetWindowText(CString(kTemplatePreviewUnselected));
    else if (TitleStale)
        SetWindowText(TemplatePreviewTitle(document_, Values));
    TitleStale = false;
}

LRESULT CImportTemplatePreview::OnPaintMessage(WPARAM dc, LPARAM)
{
    // A message without a device context draws nothing.
    if (auto* context = reinterpret_cast<CDC*>(dc))
        Paint(*context);
    return 0;
}
