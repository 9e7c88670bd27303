// "Change Image Page Number...": the modeless page chooser of the selected
// multi-page image; one chooser per view.

#include <algorithm>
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
    const auto& image = *static_cast<const CFormImage*>(view_.selectedObject);
    // The image is found again by its number at each use: the user may
    // delete it, or a save may replace the form's objects, while the
    // chooser stays open.
    const auto current = [doc, opened = &image, number = image.objectNumber]() -> CFormImage* {
        CFormImage* found = nullptr;
        for (CFormImage* each : doc->ListOf<CFormImage>().Objects()) {
            if (each == opened && each->objectNumber == number)
                return each;
            if (each->objectNumber == number) {
                if (found)
                    return nullptr;  // not told apart: none is taken
                found = each;
            }
        }
        return found;
    };
    try {
        auto chooser = std::make_shared<CImageChoose>(&view_);
        chooser->document = doc;
        chooser->imageName = image.fileName;
        chooser->imageNumber = image.pageNumber == 0 ? 1 : image.pageNumber;
        if (image.imageHolder)
            chooser->totalPages = std::max(1, image.imageHolder->pageCount);
        chooser->showPage = [this, doc, current](int page) {
            CFormImage* shown = current();
            if (!shown)
                return;
            if (!shown->imageHolder)
                shown->imageHolder = std::make_unique<CImageSuper>(doc);
            if (ReloadImagePage(*doc, *shown, *shown->imageHolder, shown->fileName, static_cast<uint16_t>(page))) {
                shown->CalcBounds(*doc);
                shown->NormalizeBounds(*doc);
            }
            CDC dc;
            view_.OnPrepareDC(dc);
            view_.InvalidateObjectRect(dc, nullptr);
        };
        chooser->keepPage = [doc, current](uint16_t page) {
            CFormImage* kept = current();
            if (!kept || kept->pageNumber == page)
                return false;
            kept->pageNumber = page;
            doc->SetModifiedFlag(true);
            return true;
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
