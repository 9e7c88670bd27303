#pragma once

// The images an imposition template names, placed on the new form: a design
// file becomes the form's background, a picture an image object at the
// page's origin, copied into the job's images folder first.

#include <functional>
#include <string_view>

class CDravikDoc;
class CFormImage;
struct _form_record;

// Places `imageName` (resolved in the images folder) with `printImageName`
// as its print image. A design file ("DTD") only becomes the form record's
// background name. An extension no image kind knows is reported (string
// 61237) and nothing is placed. The placed image, else null.
// The window takes its undo snapshot through `snapshot` just before the
// image is added; the image's rectangle is redrawn and the frame's list of
// the document's names is made again on its next use.
// The image is not marked, and neither the document's current-image text
// nor a colour name is set.
using TemplateImageSnapshot = std::function<void(CDravikDoc&)>;
CFormImage* PlaceTemplateImage(CDravikDoc& doc, _form_record* form, std::u16string_view imageName,
                               std::u16string_view printImageName, const TemplateImageSnapshot& snapshot = {});
