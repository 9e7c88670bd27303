/*
 * Lets the user attach images to a tree of conditions, on top of the shared rule tree dialog. An
 * image action keeps a file name, a companion name and a page text in its node, and its tree label
 * is built from the two names. Both editing commands either change the targeted action's node in
 * place or create a node and insert it at the target, then refresh the commands. When the
 * selection changes, the label is read back from the tree, merged with field data and split at the
 * comma, and the names are looked up to set the located check box.
 */
#include "conditions/ui/CRuleBasedImage.h"

#include "app/ImageImport.h"
#include "conditions/ui/CondDDImageName.h"
#include "model/DelimitedTexts.h"
#include "core/DisplayTexts.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "data/MergeDataFields.h"
#include "model/CopyFileToProjectFolder.h"
#include "model/FileCopy.h"
#include "media/ui/CImportBackgroundImage.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using RuleImage = CRuleBasedImage;

// Limit for a whole label; when there is a companion, most labels give each name the half limit
// instead, joined by a comma.
constexpr size_t kRuleImageLabelLength = 62;
constexpr size_t kRuleImageHalfLabelLength = 31;
constexpr size_t kRuleImageMergeCapacity = 512;
constexpr size_t kRuleImageExtensionLength = 4;

// Built on the first call and kept, since the constructor hands a reference to the base.
// Rectangles are left, top, right, bottom: Add ends at 57 and Nested starts at 61. The field and
// box formatting buttons share one rectangle and both start hidden, so no more than one of them
// may be shown.
const platform::DialogTemplate& CRuleBasedImageTemplate()
{
    static const platform::DialogTemplate kCRuleBasedImageTemplate{RuleImage::IDD, u"Rule Based Image", {0, 0, 340, 250}, {
        {ControlKind::Static, 0,
         u"Add creates first condition, or following else conditions.  Nested adds a condition at one level below "
         u"selected condition.  AND condition must have previous conditions true, while OR condition does not.  "
         u"A Formatting action must follow all conditions.",
         {7, 4, 330, 30}},
        {ControlKind::TreeView, RuleImage::kTree, u"", {7, 32, 270, 180}},
        {ControlKind::PushButton, RuleImage::kAddButton, u"&Add...", {7, 186, 57, 200}},
        {ControlKind::PushButton, RuleImage::kNestedButton, u"&Nested...", {61, 186, 111, 200}},
        {ControlKind::PushButton, RuleImage::kAndButton, u"AN&D...", {115, 186, 165, 200}},
        {ControlKind::PushButton, RuleImage::kOrButton, u"&OR...", {169, 186, 219, 200}},
        {ControlKind::PushButton, RuleImage::kMoveUpButton, u"\u2191", {223, 186, 243, 200}, ctl::Disabled},
        {ControlKind::PushButton, RuleImage::kMoveDownButton, u"\u2193", {247, 186, 267, 200}, ctl::Disabled},
        {ControlKind::PushButton, RuleImage::kImageSelectionButton, u"&Image Selection...", {7, 204, 87, 218}},
        {ControlKind::PushButton, RuleImage::kFieldDefinesImageButton, u"&Field defines image...", {91, 204, 171, 218},
         ctl::Hidden},
        {ControlKind::PushButton, RuleImage::kBoxFormattingButton, u"&Box Formatting...", {91, 204, 171, 218}, ctl::Hidden},
        {ControlKind::PushButton, RuleImage::kEditButton, u"&Edit Formatting...", {175, 204, 255, 218}},
        {ControlKind::CheckBox, RuleImage::kImageLocatedCheck, u"Image file located", {259, 206, 335, 216}, ctl::Disabled},
        {ControlKind::Static, 0, u"Selected contents:", {7, 228, 75, 238}},
        {ControlKind::Edit, RuleImage::kContentsEdit, u"", {78, 226, 250, 240}, ctl::ReadOnly},
        {ControlKind::CheckBox, RuleImage::kEvaluatesCheck, u"Evaluates true", {259, 228, 335, 238}, ctl::Disabled},
        {ControlKind::PushButton, IDOK, u"OK", {282, 32, 335, 46}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {282, 50, 335, 64}},
    }};
    return kCRuleBasedImageTemplate;
}

// An empty text, "0" and "1" all mean the first page. It is stored as empty and shown in the
// dialog as "1".
bool RuleImageIsPageOne(const CString& page) { return page.empty() || page == u"0" || page == u"1"; }

}  // namespace

// Shared by all instances, so the file type chosen for one new action is offered again for the
// next, even in another dialog.
int CRuleBasedImage::s_filterIndex = 1;
CString CRuleBasedImage::s_defaultExtension = u"*";
CString CRuleBasedImage::s_filePattern = u"*.*";

// Keeps the start and end of a long text around "...". A text of up to n characters, or an n below
// 4, returns it whole; a cut text comes out at n - 1 characters. With n = 31 and 40 characters,
// the first 14 and last 13 remain, 30 with the dots.
CString AbbreviateMiddle(std::u16string_view text, size_t n)
{
    if (text.size() <= n || n < 4)
        return CString(text);
    const size_t head = (n - 3) / 2;
    const size_t tail = (n - 4) / 2;
    return CString(text.substr(0, head)) + u"..." + CString(text.substr(text.size() - tail));
}

CRuleBasedImage::CRuleBasedImage(CWnd* parent) : CRuleTreeDlg(CRuleBasedImageTemplate(), parent) {}

const MessageMap& CRuleBasedImage::ClassMessageMap()
{
    // Chained to the base map, so the tree's own commands keep working beside the two image
    // commands.
    static const MessageMap map = MessageMapOf<RuleImage>(CRuleTreeDlg::ClassMessageMap())
                                      .Command(kImageSelectionButton, &RuleImage::OnImageSelection)
                                      .Command(kFieldDefinesImageButton, &RuleImage::OnFieldDefinesImage);
    return map;
}

CString CRuleBasedImage::ActionLabel(const condition_fields& node) const
{
    // The cast is unchecked: callers must pass only nodes that are image actions.
    const auto& image = static_cast<const image_condition&>(node);
    const CString name = platform::FieldText(image.image_name);
    const CString companion = platform::FieldText(image.image_companion);
    if (companion.empty())
        return AbbreviateMiddle(name, kRuleImageLabelLength);
    return AbbreviateMiddle(name, kRuleImageHalfLabelLength) + u"," +
           AbbreviateMiddle(companion, kRuleImageHalfLabelLength);
}

void CRuleBasedImage::LoadRuleObject()
{
    // With no rule object set, loading and storing both do nothing.
    if (ruleObject)
        LoadRules(ruleObject->conditions);
}

void CRuleBasedImage::StoreRuleObject()
{
    if (ruleObject)
        StoreRules(ruleObject->conditions);
}

bool CRuleBasedImage::ReadsAsEmptyOperand1(const condition_fields& node) const
{
    // An image action's name stands where a condition keeps its first operand.
    if (node.node_type == kNodeImage)
        return static_cast<const image_condition&>(node).image_name[0] == 0;
    // CompareLevelItems takes a condition with an empty first operand for the closing Else.
    return node.operand1[0] == 0;
}

CString CRuleBasedImage::ImagesFolder() const { return document ? GetImagesFolder(*document, false) : CString(); }

// Picks an image file for the target. If the target is already an action its node is rewritten,
// otherwise a new node is inserted there. Nothing is changed until the dialog has been accepted.
void CRuleBasedImage::OnImageSelection()
{
    const HTREEITEM target = ActionTarget();
    if (!target || !document)
        return;
    image_condition* existing = IsAction(target) ? ImageNode(target) : nullptr;
    const CString folder = ImagesFolder();
    CString path;
    CString printing;
    CString page;
    // A local copy, so that cancelling or editing an existing action leaves the remembered filter
    // alone.
    int filterIndex = s_filterIndex;
    for (;;) {
        // Starts at the action's current image, or for a new action at the remembered pattern,
        // such as "*.*", in the images folder.
        const CString initial =
            CombinePath(existing ? platform::FieldText(existing->image_name) : s_filePattern, folder);
        CImportBackgroundImage dialog(document, true, s_defaultExtension, initial, platform::LoadString(15533), this);
        dialog.SetFlags(dialog.GetFlags() | OFN_HIDEREADONLY);
        dialog.SetTitle(platform::LoadString(15062));
        dialog.SetFilterIndex(s_filterIndex);
        dialog.showPrintingImage = true;
        if (existing) {
            dialog.printingImage = platform::FieldText(existing->image_companion);
            const CString extra = platform::FieldText(existing->image_extra);
            dialog.pageText = RuleImageIsPageOne(extra) ? CString(u"1") : extra;
        }
        if (dialog.DoModal() != IDOK)
            return;
        path = dialog.GetPathName();
        printing = dialog.printingImage;
        page = dialog.pageText;
        filterIndex = dialog.GetFilterIndex();
        // A file with content is accepted at once. Otherwise the user is asked: Yes keeps the
        // choice, No opens the dialog again with the same starting values. As Yes can let a
        // missing file through, the steps below test the file again.
        if (FileExistsState(path) == FileWithData)
            break;
        const CString question = platform::FormatRuntime(platform::LoadString(61263), CString(FileNamePart(path)));
        if (MessageBox(question, CString(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            break;
    }
    // The node stores the bare file name; ImageFileFound joins it to the images folder again.
    CString name(FileNamePart(path));
    RemoveQuestionMarks(name);
    const CString companion(FileNamePart(printing));
    // Starts as the full path and serves as the label text once the images folder has been
    // stripped from it.
    CString shown = path;
    const bool inImagesFolder = StripFolderIfEqual(shown, folder);
    // Must be read before the node is overwritten, because the comparison at the end needs the old
    // name.
    const CString former = existing ? platform::FieldText(existing->image_name) : CString();
    image_condition* node = existing;
    if (!node) {
        try {
            node = static_cast<image_condition*>(NewNode());
        } catch (const std::bad_alloc&) {
            // Nothing has been inserted yet, so the tree stays as it was.
            ReportMemory();
            return;
        }
    }
    node->node_type = kNodeImage;
    platform::CopyToField(node->image_name, name);
    platform::CopyToField(node->image_companion, companion);
    platform::CopyToField(node->image_extra, RuleImageIsPageOne(page) ? CString() : page);
    if (existing) {
        if (FileExistsState(path) == FileWithData)
            ImportImageFile(*document, path, nullptr);
        CString label = shown;
        if (!companion.empty())
            label += u"," + companion;
        Tree().SetItemText(target, AbbreviateMiddle(label, kRuleImageLabelLength));
        Tree().SelectItem(target);
    } else {
        // Only a new action updates the remembered filter.
        s_filterIndex = filterIndex;
        if (filterIndex < 2) {
            s_defaultExtension = u"*";
            s_filePattern = u"*.*";
        } else {
            // For filters from the second on, the chosen file's extension becomes the default, cut
            // to four characters: "jpeg" gives the pattern "*.jpeg".
            s_defaultExtension = SplitFileExtension(FileNamePart(path)).extension.substr(0, kRuleImageExtensionLength);
            s_filePattern = u"*." + s_defaultExtension;
        }
        const CString label = companion.empty() ? AbbreviateMiddle(shown, kRuleImageLabelLength)
                                                : AbbreviateMiddle(shown, kRuleImageHalfLabelLength) + u"," +
                                                      AbbreviateMiddle(companion, kRuleImageHalfLabelLength);
        InsertNewAction(target, node, label);
    }
    // A file picked elsewhere is brought into the project, as the node holds no folder. A missing
    // file, accepted by Yes above, is skipped.
    if (!inImagesFolder && FileExistsState(path) != NoSuchFile) {
        CString destination;
        CopyFileToProjectFolder(*document, path, destination, 3, CopyKeepNewer);
    }
    if (!existing || platform::CompareNoCase(former, name) != 0)
        treeModified = 1;
    justEdited = 1;
    UpdateCommands();
    InvalidateRect(nullptr, true);
}

// Sets the image name through the other dialog, for names that come from a field. An unchanged
// name counts as a cancel, so a companion and page already stored survive it.
void CRuleBasedImage::OnFieldDefinesImage()
{
    const HTREEITEM target = ActionTarget();
    if (!target)
        return;
    image_condition* existing = IsAction(target) ? ImageNode(target) : nullptr;
    const CString preset = existing ? platform::FieldText(existing->image_name) : CString();
    CondDDImageName dialog(this);
    dialog.document = document;
    dialog.workspace = workspace;
    dialog.imageName = preset;
    if (dialog.DoModal() != IDOK || dialog.imageName == preset)
        return;
    image_condition* node = existing;
    if (!node) {
        try {
            node = static_cast<image_condition*>(NewNode());
        } catch (const std::bad_alloc&) {
            ReportMemory();
            return;
        }
    }
    node->node_type = kNodeImage;
    platform::CopyToField(node->image_name, dialog.imageName);
    // A file picked earlier may have left a companion and page here; they do not belong to the new
    // name.
    platform::CopyToField(node->image_companion, u"");
    platform::CopyToField(node->image_extra, u"");
    const CString label = AbbreviateMiddle(dialog.imageName, kRuleImageLabelLength);
    if (existing) {
        Tree().SetItemText(target, label);
        Tree().SelectItem(target);
    } else {
        InsertNewAction(target, node, label);
    }
    // Needs no comparison, since an unchanged name has already returned.
    treeModified = 1;
    UpdateCommands();
    InvalidateRect(nullptr, true);
}

// Reopens the dialog that suits the stored name: a field reference goes to the field dialog, any
// other name to the file dialog.
void CRuleBasedImage::EditAction()
{
    const image_condition* node = ImageNode(Tree().GetSelectedItem());
    if (node && document && IsFieldReference(document->DataState.fields, platform::FieldText(node->image_name)))
        OnFieldDefinesImage();
    else
        OnImageSelection();
}

// Looks at the whole level of the item, the item included, and goes by label text. "If" and "Else
// If" give true; "If" and "Else" give false, as the level is already closed; a level without
// conditions gives false.
bool CRuleBasedImage::EditAllowsFinalElse(HTREEITEM item) const
{
    const HTREEITEM parent = Tree().GetParentItem(item);
    bool condition = false;
    for (HTREEITEM i = parent ? Tree().GetChildItem(parent) : Tree().GetRootItem(); i; i = Tree().GetNextSiblingItem(i)) {
        const CString label = Tree().GetItemText(i);
        // "Else If" must be tested before "Else", which it also starts with.
        if (label.starts_with(u"If") || label.starts_with(u"Else If"))
            condition = true;
        else if (label.starts_with(u"Else"))
            return false;
    }
    return condition;
}

void CRuleBasedImage::AfterConditionEdit(HTREEITEM item, bool)
{
    const HTREEITEM parent = Tree().GetParentItem(item);
    // The edit may have turned the condition into an Else or back, which changes its place. A
    // top-level item has no parent, so TVI_ROOT stands for its level.
    SortLevel(parent ? parent : TVI_ROOT);
    treeModified = 1;
}

// Puts an Else, a condition without a first operand, after everything else on its level. Other
// pairs compare equal.
int CRuleBasedImage::CompareLevelItems(const condition_fields& a, const condition_fields& b) const
{
    const bool aElse = a.IsCondition() && a.operand1[0] == 0;
    const bool bElse = b.IsCondition() && b.operand1[0] == 0;
    return aElse == bElse ? 0 : aElse ? 1 : -1;
}

// Leaves out the field button, which AfterSelectionChange sets to match the image selection
// button.
void CRuleBasedImage::EnableForAction(HTREEITEM)
{
    for (const UINT id : {kAddButton, kNestedButton, kAndButton, kOrButton, kImageSelectionButton})
        GetDlgItem(id)->EnableWindow(false);
}

bool CRuleBasedImage::ImageFileFound(const CString& name) const
{
    // Joined to the folder, an empty name would test the folder itself.
    if (name.empty())
        return false;
    const CString path = IsAbsolutePath(name) ? name : CombinePath(name, ImagesFolder());
    return FileExistsState(path) != NoSuchFile;
}

void CRuleBasedImage::AfterSelectionChange(HTREEITEM item)
{
    // Copies the other button's state, so that state must already be set for the new selection.
    GetDlgItem(kFieldDefinesImageButton)->EnableWindow(GetDlgItem(kImageSelectionButton)->IsWindowEnabled());
    bool found = false;
    if (item) {
        const CString label = Tree().GetItemText(item);
        if (label.starts_with(u"Show [")) {
            // Drops the six characters of "Show [" and the closing bracket: "Show [Total]" has 12
            // characters, so 5 are taken from position 6, giving "Total". The size test keeps the
            // length from wrapping below zero on a shorter label.
            SetDlgItemText(kContentsEdit, label.substr(6, label.size() > 7 ? label.size() - 7 : 0));
        } else {
            CString merged = label;
            Workspace* ws = workspace ? workspace : GetWorkspace();
            if (document && ws) {
                DocumentRecord record(*document, *ws);
                // A name given by a field must be replaced by the field's data before a file can
                // be looked for.
                merged = MergeDataFieldsIntoText(record.Fields(), label, kRuleImageMergeCapacity, false, nullptr);
            }
            if (!merged.starts_with(u"If ") && !merged.starts_with(u"Else")) {
                CString first;
                CString second;
                // Undoes the comma that joins image and companion in the label; finding either
                // file is enough.
                SeparateDelimitedStrings(merged, u',', first, second);
                found = ImageFileFound(first) || (!second.empty() && ImageFileFound(second));
            }
        }
    }
    CheckDlgButton(kImageLocatedCheck, found ? BST_CHECKED : BST_UNCHECKED);
}
