// The ribbon's "Image  :" field: the selected image takes another file, at
// the displayed scale it had, or is removed when the field is emptied.

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "model/FormObjectBehaviour.h"
#include "model/NumberedMessages.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

constexpr uint32_t kImageFileRemoveQuestion = 20052;
constexpr uint32_t kImageFileKindName = 25041;

// The remove question takes two strings in this order: the kind name from the second row, then the
// image's file name, as in Remove Image 'a.tif' from page?
constexpr platform::StringRow kImageFileCommandRows[] = {
    {kImageFileRemoveQuestion, u"Remove %s '%s' from page?"},
    {kImageFileKindName, u"Image"},
};
const platform::StringTableRows kImageFileCommandStrings(kImageFileCommandRows);

// A scale carried over to a file of another pixel scale: the same size on
// the page per picture pixel, so s x new / old.
uint16_t ImageFileCarriedScale(uint16_t scale, int32_t oldPixel, int32_t newPixel)
{
    // A zero old scale would divide by zero and a zero new one would shrink the image to the
    // minimum, so the scale stays as it is.
    if (oldPixel == 0 || newPixel == 0)
        return scale;
    // The product is formed in 64 bits before the division, which drops the fraction: scale 100
    // from pixel scale 300 to 200 gives 20000 / 300 = 66.
    const int64_t carried = int64_t{scale} * newPixel / oldPixel;
    // The bounds 1 and 50000 keep the result above zero and inside 16 bits, so the cast loses
    // nothing.
    return static_cast<uint16_t>(carried < 1 ? 1 : carried > 50000 ? 50000 : carried);
}

}  // namespace

void ViewImportCommands::OnImageFileName()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    // The kind test is what makes the cast to CFormImage below valid.
    if (!doc || !frame || !view_.selectedObject || !IsPictureKind(view_.selectedKind))
        return;
    auto& image = *static_cast<CFormImage*>(view_.selectedObject);
    const CString typed = frame->GetRibbonComboText(ID_FORMAT_IMAGEFILE);
    // Comparing before the empty test means that an image without a file name and an empty field
    // ends here, with no question asked.
    if (platform::EqualsNoCase(typed, image.fileName))
        return;
    if (typed.empty()) {
        const CString question = platform::FormatRuntime(platform::LoadString(kImageFileRemoveQuestion),
                                                         platform::LoadString(kImageFileKindName),
                                                         CString(FileNamePart(image.fileName)));
        if (platform::ShowMessageBox(question, CString(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            view_.objectCommands.OnDelete();
        // Leaves after either answer; after Yes, the reference to the image must not be used
        // again.
        return;
    }
    // The image's two scale-factor bytes have no values of their own: the
    // factor is 1.
    const CFormImage::PixelScale before = image.GetPixelScale();
    // The snapshot comes after the early returns and before the first change, so it holds the
    // image with its old file.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    CDC dc;
    view_.OnPrepareDC(dc);
    // Marks the old area for redrawing while displayRect still describes it.
    view_.InvalidateObjectRect(dc, &image.displayRect);
    image.ReleaseHolder();
    // A typed folder is dropped here: the names stored and the load below use just the file's name
    // part.
    const CString name(FileNamePart(typed));
    image.fileName = name;
    image.printFileName = name;
    const NameAndExtension parts = SplitFileExtension(name);
    image.imageName = parts.name;
    image.imageKind = ImageKindFromExtension(parts.extension);
    CString path = name;
    // Orientation counts quarter turns, so 3 turns the fresh picture by 27000; a failed load skips
    // the turn.
    if (image.LoadImageFile(*doc, 0, path) && image.imageHolder && image.orientation != 0)
        image.imageHolder->RotateByAngle(static_cast<int>(image.orientation) * 9000);
    const CFormImage::PixelScale after = image.GetPixelScale();
    image.xScale = ImageFileCarriedScale(image.xScale, before.x, after.x);
    image.yScale = ImageFileCarriedScale(image.yScale, before.y, after.y);
    image.CalcBounds(*doc);
    image.NormalizeBounds(*doc);
    view_.selection.SelectObjectWithFeedback(dc, *doc, &image);
    view_.InvalidateObjectRect(dc, nullptr);
    doc->SetModifiedFlag(true);
}

void ViewImportCommands::OnUpdateImageFileName(CCmdUI& cmdUI)
{
    // With nothing selected or another kind, the pointer is null and the field is disabled.
    const auto* image = IsPictureKind(view_.selectedKind) ? static_cast<const CFormImage*>(view_.selectedObject) : nullptr;
    cmdUI.Enable(image && !image->dataDriven && !image->hasConditions);
}
