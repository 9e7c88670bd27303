/*
 * Edits one image name and shows beside it the text it gives once its fields are merged for the
 * current record. OnInitDialog fills the controls from the public members, and after that typing
 * and field choices both end in ShowActualName, which renews the preview. The initialised_ flag
 * keeps text set by the dialog itself from being handled as typing. OnOK reads the controls back
 * and may turn a plain name into a field reference before closing.
 */
#include "conditions/ui/CondDDImageName.h"

#include <algorithm>

#include "model/TextConversion.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "data/MergeDataFields.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

// Limits the merged preview text; the stored imageName is not cut to it.
constexpr size_t kCondDDImageNameCapacity = 1023;

const platform::DialogTemplate& CondDDImageNameTemplate()
{
    static const platform::DialogTemplate kCondDDImageNameTemplate{CondDDImageName::IDD, u"Conditional Data Driven Image Name",
        {0, 0, 280, 110}, {
        {ControlKind::Static, 0, u"Image Name:", {7, 9, 90, 19}},
        {ControlKind::Edit, CondDDImageName::kImageNameEdit, u"", {92, 7, 272, 21}},
        {ControlKind::Static, 0, u"Actual Image File Name:", {7, 29, 90, 39}},
        {ControlKind::Edit, CondDDImageName::kActualNameEdit, u"", {92, 27, 272, 41}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Fields:", {7, 49, 90, 59}},
        {ControlKind::ComboBox, CondDDImageName::kFieldsList, u"", {92, 47, 200, 120}, ctl::DropList},
        {ControlKind::Static, 0, u"Selecting a field will add it to end of Image Name.", {92, 63, 272, 73}},
        {ControlKind::PushButton, IDOK, u"OK", {160, 88, 210, 102}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {218, 88, 268, 102}},
    }};
    return kCondDDImageNameTemplate;
}

}  // namespace

CondDDImageName::CondDDImageName(CWnd* parent) : CDialog(CondDDImageNameTemplate(), parent) {}

const MessageMap& CondDDImageName::ClassMessageMap()
{
    using Self = CondDDImageName;
    static const MessageMap map = MessageMapOf<Self>(CDialog::ClassMessageMap())
                                      .Control(kImageNameEdit, EN_CHANGE, &Self::OnChangeImageName)
                                      .Control(kFieldsList, CBN_SELCHANGE, &Self::OnSelchangeFields);
    return map;
}

bool CondDDImageName::OnInitDialog()
{
    CDialog::OnInitDialog();
    // initialised_ is still false here, so the change notice this raises is ignored by
    // OnChangeImageName.
    SetDlgItemText(kImageNameEdit, imageName);
    if (document) {
        auto* fields = GetDlgItemAs<CComboBox>(kFieldsList);
        for (const dataTable& row : document->DataState.fields.rows) {
            // System variables are left out of the list, so fieldSelection is a position in the
            // list and not an index into the rows.
            if (!(row.flags & kRowSystemVariable))
                fields->AddString(WideFromNarrowForDocument(*document, RowName(row)));
        }
        fields->SetCurSel(fieldSelection);
    }
    // Passing false keeps an unresolved name from raising a message while the dialog opens.
    ShowActualName(false);
    initialised_ = true;
    return true;
}

void CondDDImageName::ShowActualName(bool interactive)
{
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (imageName.empty() || !document || !ws) {
        SetDlgItemText(kActualNameEdit, CString());
        return;
    }
    bool unresolved = false;
    DocumentRecord record(*document, *ws);
    SetDlgItemText(kActualNameEdit,
                   MergeDataFieldsIntoText(record.Fields(), imageName, kCondDDImageNameCapacity, false, &unresolved));
    if (!interactive || !unresolved)
        return;
    CString name;
    // When no field name can be taken from the text, the whole text stands in as the name to
    // report.
    IsFieldReference(document->DataState.fields, imageName, &name);
    if (name.empty())
        name = imageName;
    // The list belongs to the workspace, so a name already reported there, in whatever letter
    // case, is not reported again while the user keeps typing.
    CStringArray& reported = ws->UndefinedFieldNames;
    const bool known = std::any_of(reported.begin(), reported.end(),
                                   [&](const CString& n) { return platform::CompareNoCase(n, name) == 0; });
    if (known)
        return;
    reported.push_back(name);
    MessageBox(platform::FormatRuntime(platform::LoadString(18153), name), CString(), MB_OK | MB_ICONSTOP);
}

void CondDDImageName::OnChangeImageName()
{
    if (!initialised_)
        return;
    // imageName follows each edit before OK is pressed, so a caller should use it only after IDOK.
    imageName = GetDlgItemText(kImageNameEdit);
    ShowActualName(true);
}

void CondDDImageName::OnSelchangeFields()
{
    auto* fields = GetDlgItemAs<CComboBox>(kFieldsList);
    const int chosen = fields->GetCurSel();
    if (chosen < 0)
        return;
    const CString reference = platform::Format(u"$$%s.", fields->GetLBText(chosen));
    auto* edit = GetDlgItemAs<CEdit>(kImageNameEdit);
    const auto [start, end] = edit->GetSel();
    CString text = edit->GetWindowText();
    // A selected part of the text gives way to the reference: with the first two characters of
    // "ab.jpg" selected, the field Photo gives "$$Photo..jpg". The range test keeps replace within
    // the text.
    if (start >= 0 && end > start && static_cast<size_t>(end) <= text.size())
        text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), reference);
    else
        text = reference;
    // Switched off so that SetWindowText does not run the preview through OnChangeImageName as
    // well as through the call below.
    initialised_ = false;
    edit->SetWindowText(text);
    initialised_ = true;
    imageName = text;
    ShowActualName(true);
    edit->SetFocus();
    // With the selection cleared, picking the same field again counts as a change and is handled.
    fields->SetCurSel(-1);
}

void CondDDImageName::OnOK()
{
    imageName = GetDlgItemText(kImageNameEdit);
    fieldSelection = GetDlgItemAs<CComboBox>(kFieldsList)->GetCurSel();
    const bool isReference = document && IsFieldReference(document->DataState.fields, imageName);
    const bool holdsReference =
        document && IsFieldReferenceDefined(document->DataState.fields, imageName, document->DataState.ansiNames != 0);
    // Asked only for a non-empty name that neither test accepts; without a document both tests are
    // false. Yes turns Photo into "$$Photo.", while No keeps the literal text, and the dialog
    // closes either way.
    if (!imageName.empty() && !isReference && !holdsReference &&
        MessageBox(platform::FormatRuntime(platform::LoadString(15259), imageName), CString(), MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
        imageName = platform::Format(u"$$%s.", imageName);
        // initialised_ is true here, so this also refreshes the preview and can report an
        // undefined field before the dialog closes.
        SetDlgItemText(kImageNameEdit, imageName);
    }
    EndDialog(IDOK);
}
