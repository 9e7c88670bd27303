// "Change Image Page Number...": the modeless page chooser of the selected
// multi-page image; one chooser per view.

#include <memory>
#include <new>

#include "model/CImageSuper.h"
#include "media/ImagePages.h"
#include "media/ui/CImageChoose.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentServices.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"

void ViewImportCommands::OnChangeImagePage()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsPictureKind(view_.selectedKind))
        return;
    if (imagePageChooser && !imagePageChooserClosed) {
        imagePageChooser->SetFocus();
        return;
    }
    imagePageChooser.reset();
    imagePageChooserClosed = false;
    auto& image = *static_cast<CFormImage*>(view_.selectedObject);
    try {
        auto chooser = std::make_shared<CImageChoose>(&view_);
        chooser->image = &image;
        chooser->document = doc;
        chooser->imageName = image.fileName;
        chooser->imageNumber = image.pageNumber == 0 ? 1 : image.pageNumber;
        if (image.imageHolder && image.imageHolder->pageCount > 1)
            chooser->totalPages = image.imageHolder->pageCount;
        chooser->showPage = [this, doc, &image](int page) {
            if (!image.imageHolder)
                image.imageHolder = std::make_unique<CImageSuper>(doc);
            if (ReloadImagePage(*doc, image, *image.imageHolder, image.fileName, static_cast<uint16_t>(page))) {
                image.CalcBounds(*doc);
                image.NormalizeBounds(*doc);
            }
            CDC dc;
            view_.OnPrepareDC(dc);
            view_.InvalidateObjectRect(dc, nullptr);
        };
        // The chooser is let go on the next open or with the view, not
        // from inside its own close.
        chooser->closed = [this] { imagePageChooserClosed = true; };
        if (!chooser->Create(&view_))
            return;
        imagePageChooser = std::move(chooser);
        // The chooser knows its view; nothing in the frame reads one back.
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Choose image page");
    }
}

void ViewImportCommands::OnUpdateChangeImagePage(CCmdUI& cmdUI)
{
    cmdUI.Enable(view_.selectedObject != nullptr && IsPictureKind(view_.selectedKind));
}
