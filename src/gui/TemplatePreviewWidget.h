#pragma once

// The template preview window of the wizard: the sheet with its ups,
// bleed, marks and cut-mark drawn by the preview engine, and the preview's
// title.

#include <QImage>
#include <QWidget>

#include "imposition/TemplatePreview.h"

struct OrvexDoc_struct;

namespace gui {

class TemplatePreviewWidget : public QWidget {
public:
    TemplatePreviewWidget(OrvexDoc_struct& doc, QWidget* parent = nullptr);

    // Shows a template's values, or "Unselected" with none.
    void Show(const TemplatePreviewValues* values);
    const TemplatePreviewPaint& LastPaint() const { return lastPaint_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OrvexDoc_struct& doc_;
    bool selected_ = false;
    TemplatePreviewValues values_;
    TemplatePreviewPaint lastPaint_;
    QImage picture_;
};

}  // namespace gui
