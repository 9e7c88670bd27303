// Small commands of the design view: the character map and fitting an
// image to the page, and the states of Save, the text tools, Replace Image
// and the group size commands.

#include <cmath>
#include <string>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DesignPageSize.h"
#include "model/FormObjectBehaviour.h"
#include "platform/gdi/CDC.h"
#include "platform/profile/ProfileStore.h"
#include "platform/shell/Process.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewPlanes.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"
#include <utility>
#include "view/ViewCommandIds.h"
#include <algorithm>
#include <iterator>
#include "app/CMainFrame.h"
#include "model/CFormText.h"
#include "platform/gdi/CPen.h"
#include "view/RubberBandDrawing.h"
#include "platform/ui/MessageMap.h"

namespace {

constexpr platform::StringRow kViewRepaintStringsRows[] = {
    {15031, u"Program %s was not found.\nPlease have it installed and named in the settings."},
};
const platform::StringTableRows kViewRepaintStrings(kViewRepaintStringsRows);

// The settings value naming the character map program: an absolute path.
constexpr const char16_t* kViewRepaintCharMapSetting = u"Character Map";
constexpr const char16_t* kViewRepaintCharMapName = u"CHARMAP.EXE";

}  // namespace

std::optional<int32_t> ViewSmallCommands::FitImageScale(int32_t width, int32_t height, int32_t resolutionX,
                                                   int32_t resolutionY, SIZE page)
{
    // 300-dpi dots per pixel as a fraction: 1.5 at 200 dpi, 0.5 at 600.
    const double fx = resolutionX >= 1 ? 300.0 / resolutionX : 1.0;
    const double fy = resolutionY >= 1 ? 300.0 / resolutionY : 1.0;
    const double w = width * fx;
    const double h = height * fy;
    if (!(w >= 1.0) || !(h >= 1.0) || page.cx <= 0 || page.cy <= 0)
        return std::nullopt;
    const double gx = page.cx / w;
    const double gy = page.cy / h;
    const double scale = gy > gx ? gx * 1000 * fx : gy * 1000 * fy;
    return static_cast<int32_t>(scale);
}

void ViewSmallCommands::OnInsertSymbol()
{
    // The character map is the program the settings name by an absolute
    // path, started without a shell; nothing the environment or the form
    // says chooses the program.
    CString program;
    if (const Workspace* workspace = GetWorkspace(); workspace && workspace->m_SettingsStore)
        program = workspace->m_SettingsStore->GetProfileString(g_SettingsSection, kViewRepaintCharMapSetting, u"");
    const bool started = IsAbsolutePath(program)
                         && platform::StartProgram(platform::Utf16ToUtf8(program), {}, "CHARMAP");
    if (!started)
        ShowOkBox(platform::FormatRuntime(platform::LoadString(15031),
                                          program.empty() ? CString(kViewRepaintCharMapName) : program),
                  u"", platform::MessageIcon::Stop);
}

void ViewSmallCommands::OnFitImageToPage()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !IsPictureKind(view_.selectedKind) || !view_.selectedObject)
        return;
    auto* image = static_cast<CFormImage*>(view_.selectedObject);
    if (!image->imageHolder)
        return;
    const CImageSuper& holder = *image->imageHolder;
    const std::optional<int32_t> scale = FitImageScale(holder.Width(), holder.Height(), holder.XResolution(),
                                                       holder.YResolution(), DisplayedPageSize(*doc));
    // An image of no size is left where it is, the form unchanged.
    if (!scale || *scale <= 0 || *scale > 0xFFFF)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    image->xScale = static_cast<uint16_t>(*scale);
    image->yScale = static_cast<uint16_t>(*scale);
    image->customScale = 1;
    // The scales carry the fit; the image keeps no fitted size or flag.
    image->xPos = value_unit::Resolved(0, UnitInch);
    image->yPos = value_unit::Resolved(0, UnitInch);
    image->CalcBounds(*doc);
    image->NormalizeBounds(*doc);
    doc->SetModifiedFlag(true);
    view_.InvalidateRect(nullptr, true);
}

void ViewSmallCommands::OnUpdateTextTools(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    const bool hasText = doc && (!doc->ListOf<CFormText>().IsEmpty() || !doc->ListOf<CFormDataBox>().IsEmpty());
    cmdUI.Enable(hasText && !view_.multiUpPlacementMode);
}

void ViewSmallCommands::OnUpdateReplaceImage(CCmdUI& cmdUI)
{
    const auto* image = IsPictureKind(view_.selectedKind) ? static_cast<const CFormImage*>(view_.selectedObject) : nullptr;
    cmdUI.Enable(image && !(image->hasConditions && !image->conditions.IsEmpty()));
}

void ViewSmallCommands::OnUpdateFileSave(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    cmdUI.Enable(!doc || doc->IsModified());
}

void ViewSmallCommands::OnUpdateGroupSizeCommand(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    cmdUI.Enable(doc && !doc->GroupMembers[0].IsEmpty());
}

// The commands this part takes, added to the view's message map.
void ViewSmallCommands::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Update(ID_SAME_WIDTH, &CDravikView::smallCommands, &ViewSmallCommands::OnUpdateGroupSizeCommand)
        .Update(ID_SAME_HEIGHT, &CDravikView::smallCommands, &ViewSmallCommands::OnUpdateGroupSizeCommand)
        .Update(ID_SAME_SIZE, &CDravikView::smallCommands, &ViewSmallCommands::OnUpdateGroupSizeCommand)
        .Command(ID_INSERT_SYMBOL, &CDravikView::smallCommands, &ViewSmallCommands::OnInsertSymbol)
        .Command(ID_IMAGE_FIT_TO_PAGE, &CDravikView::smallCommands, &ViewSmallCommands::OnFitImageToPage)
        .Update(ID_FILE_SAVE, &CDravikView::smallCommands, &ViewSmallCommands::OnUpdateFileSave)
        .Update(ID_TOOLS_SPELLCHECK, &CDravikView::smallCommands, &ViewSmallCommands::OnUpdateTextTools)
        .Update(ID_EDIT_FIND, &CDravikView::smallCommands, &ViewSmallCommands::OnUpdateTextTools)
        .Update(ID_EDIT_REPLACE, &CDravikView::smallCommands, &ViewSmallCommands::OnUpdateTextTools)
        .Update(ID_REPLACE_IMAGE, &CDravikView::smallCommands, &ViewSmallCommands::OnUpdateReplaceImage);
}
