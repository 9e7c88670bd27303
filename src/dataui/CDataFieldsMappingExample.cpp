/*
 * Shows two painted pictures, one for each stage of the example, in a dialog with nothing but a
 * Close button, attaching the member picture objects to the template's controls as it opens.
 */
#include "dataui/CDataFieldsMappingExample.h"

#include <tuple>

#include "dataui/MappingExamplePicture.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using MappingExample = CDataFieldsMappingExample;

const platform::DialogTemplate& MappingExampleTemplate()
{
    static const platform::DialogTemplate kMappingExampleTemplate{MappingExample::IDD, u"Example of properly defined mapping",
                                                           {0, 0, 330, 200}, {
        {ControlKind::Static, 0, u"Before:", {7, 7, 160, 17}},
        {ControlKind::Picture, MappingExample::kBeforePicture, u"", {7, 19, 160, 175}},
        {ControlKind::Static, 0, u"After:", {170, 7, 323, 17}},
        {ControlKind::Picture, MappingExample::kAfterPicture, u"", {170, 19, 323, 175}},
        {ControlKind::PushButton, IDCANCEL, u"Close", {273, 180, 323, 194}, ctl::DefaultButton},
    }};
    return kMappingExampleTemplate;
}

}  // namespace

CDataFieldsMappingExample::CDataFieldsMappingExample(CWnd* parent) : CDialog(MappingExampleTemplate(), parent) {}

bool CDataFieldsMappingExample::OnInitDialog()
{
    const bool result = CDialog::OnInitDialog();
    // The tuples hold pointers to before_ and after_, so the loop works on the members themselves;
    // the dialog must own them because the accessors read from them later.
    for (const auto& [id, area, stage] : {std::tuple{kBeforePicture, &before_, MappingExampleStage::Before},
                                          std::tuple{kAfterPicture, &after_, MappingExampleStage::After}}) {
        // A control that is absent costs its own picture and leaves the other one unaffected.
        if (!GetDlgItem(id))
            continue;
        // An object that already has a window is not attached a second time; it just receives its
        // picture.
        if (!area->IsWindow())
            area->SubclassDlgItem(id, this);
        area->SetPicture(PaintMappingExample(stage));
    }
    return result;
}
