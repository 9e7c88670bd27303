/*
 * Runs the Save Template dialog, which settles a template's type, name and unit system and leaves
 * the result in public members for the caller to read. Type and Metric choose which template file
 * LoadTemplates reads into templates_, and CheckName then tests TemplateName against that list, so
 * a change of type or unit reloads first and checks second. The handlers_ flag is shared by the
 * methods that write to the edit fields: while it is false, the change notifications they cause
 * are ignored. OK and Skip both end through OnOK with IDOK, and SkipPressed tells them apart.
 */
#include "imposition/ui/CSaveAsTemplate.h"

#include <array>

#include "core/NumberTexts.h"
#include "imposition/TemplateLoader.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "wizard/CustomTemplateNames.h"
#include "wizard/TemplateTypeNames.h"

namespace {

using ST = CSaveAsTemplate;
using platform::ControlKind;
namespace ctl = platform::ctl;

// Upper limit on the passes CheckName makes while looking for a name no built-in template has.
constexpr int kSaveTemplateNameAttempts = 100;
constexpr std::u16string_view kSaveTemplateSkipSentence = u" or Skip to bypass saving template and just save QNT";

// Indexed by template type, 0 to 10, so the order must stay in step with kSaveTemplateTypesByName.
// Types 2 and 3 share the text "Letter" here.
constexpr std::array<std::u16string_view, 11> kSaveTemplateTypeNames = {
    u"Cards", u"Labels", u"Letter", u"Letter", u"PDF Document", u"VoruVod",
    u"Envelope", u"Duplo", u"Graphic Whizard", u"Triumph Cutter", u"PrecisionCardPro",
};

struct SaveTemplateTypeRow {
    std::u16string_view name;
    uint32_t type;
};
// The way back from a shown name to a type. "Letter" gives 2 whichever row it was picked from, and
// type 3 is reached through "Double Sided Letter".
constexpr SaveTemplateTypeRow kSaveTemplateTypesByName[] = {
    {u"Cards", 0}, {u"Labels", 1}, {u"Letter", 2}, {u"Double Sided Letter", 3}, {u"PDF Document", 4},
    {u"VoruVod", 5}, {u"Envelope", 6}, {u"Duplo", 7}, {u"Graphic Whizard", 8}, {u"Triumph Cutter", 9},
    {u"PrecisionCardPro", 10},
};

platform::DialogTemplate SaveAsTemplateTemplate()
{
    return {ST::IDD, u"Save Template", {0, 0, 330, 230}, {
        {ControlKind::Static, ST::kMessage, u"", {7, 7, 320, 35}},
        {ControlKind::Static, 0, u"Type:", {7, 42, 60, 52}},
        {ControlKind::ComboBox, ST::kType, u"", {62, 40, 200, 120}, ctl::DropList},
        {ControlKind::CheckBox, ST::kMetric, u"&Metric Templates", {210, 42, 320, 52}},
        {ControlKind::Static, 0, u"Template:", {7, 60, 60, 70}},
        {ControlKind::ComboBox, ST::kTemplate, u"", {62, 58, 200, 140}, ctl::DropDown},
        {ControlKind::CheckBox, ST::kNameExists, u"Name exists", {210, 60, 320, 70}, ctl::Disabled},
        {ControlKind::CheckBox, ST::kSend, u"Send to VoruVod", {62, 78, 200, 88}, ctl::Hidden},
        {ControlKind::Static, ST::kSendNote, u"Note: VoruVod must be on to Select from list.", {62, 90, 320, 100}},
        {ControlKind::CheckBox, ST::kShowCutMark, u"Show Cut-Mark", {62, 104, 200, 114}},
        {ControlKind::CheckBox, ST::kBleed, u"&Bleed", {7, 122, 60, 132}, ctl::Hidden},
        {ControlKind::Edit, ST::kBleedValue, u"", {62, 120, 110, 132}, ctl::Hidden},
        {ControlKind::Spin, ST::kBleedSpin, u"", {110, 120, 120, 132}, ctl::Hidden},
        {ControlKind::Static, ST::kBleedUnit, u"Inch", {124, 122, 160, 132}, ctl::Hidden},
        {ControlKind::GroupBox, ST::kOrientationGroup, u"Multi-Up Page Orientation", {7, 140, 200, 180}, ctl::Hidden},
        {ControlKind::RadioButton, ST::kLandscape, u"", {15, 152, 45, 172}, ctl::Group | ctl::Hidden},
        {ControlKind::Static, ST::kLandscapeCaption, u"Landscape", {48, 158, 100, 168}, ctl::Hidden},
        {ControlKind::RadioButton, ST::kPortrait, u"", {105, 152, 135, 172}, ctl::Hidden},
        {ControlKind::Static, ST::kPortraitCaption, u"Portrait", {138, 158, 190, 168}, ctl::Hidden},
        {ControlKind::CheckBox, ST::kTwoSided, u"Two sided project", {210, 152, 320, 162}, ctl::Hidden},
        {ControlKind::PushButton, ST::kSkip, u"&Skip", {140, 205, 190, 219}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"&OK", {200, 205, 250, 219}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"&Cancel", {260, 205, 310, 219}},
    }};
}

// A bleed text that gives no bleed.
bool SaveTemplateBleedIsZero(std::u16string_view text)
{
    // True when the text holds nothing but zeros, separators, signs and blanks, so "0.00" and an
    // empty text both count as zero, while ".125" does not because of its 1.
    return text.find_first_not_of(u"0.,+- ") == std::u16string_view::npos;
}

}  // namespace

std::optional<uint32_t> TemplateTypeFromName(std::u16string_view name)
{
    // The comparison is exact, so case and spacing must match the table.
    for (const SaveTemplateTypeRow& row : kSaveTemplateTypesByName)
        if (row.name == name)
            return row.type;
    return std::nullopt;
}

CSaveAsTemplate::CSaveAsTemplate(OrvexDoc_struct& doc, CWnd* parent)
    : CDialog(SaveAsTemplateTemplate(), parent), doc_(&doc)
{
}

const MessageMap& CSaveAsTemplate::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<ST>(CDialog::ClassMessageMap())
        .Control(kType, CBN_SELCHANGE, &ST::OnTypeChoice)
        .Control(kMetric, BN_CLICKED, &ST::OnMetric)
        .Control(kTemplate, CBN_SELCHANGE, &ST::OnNameChange)
        .Control(kTemplate, CBN_EDITCHANGE, &ST::OnNameChange)
        .Control(kBleed, BN_CLICKED, &ST::OnBleed)
        .Control(kBleedValue, EN_CHANGE, &ST::OnBleedChange)
        .Control(kLandscape, BN_CLICKED, &ST::OnOrientation)
        .Control(kPortrait, BN_CLICKED, &ST::OnOrientation)
        .Control(kSkip, BN_CLICKED, &ST::OnSkip);
    return map;
}

// Type, TypeText and NameExists are not exchanged here: the type handlers and CheckName keep them
// up to date themselves. The radio pair starts at kLandscape, which makes Orientation 0 for
// landscape and 1 for portrait.
void CSaveAsTemplate::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, kTemplate, TemplateName);
    DDX_Check(pDX, kMetric, Metric);
    DDX_Check(pDX, kSend, Send);
    DDX_Check(pDX, kShowCutMark, ShowCutMark);
    DDX_Check(pDX, kBleed, BleedOn);
    DDX_Text(pDX, kBleedValue, BleedText);
    DDX_Radio(pDX, kLandscape, Orientation);
    DDX_Check(pDX, kTwoSided, TwoSided);
}

bool CSaveAsTemplate::FlexMode() const
{
    // Numbers from 151 up count as flex for a VoruVod template. FillTemplateList offers names for
    // 1 to 150, so the two ranges do not overlap.
    return Type == kTemplateVoruVod && TextToInt(NumberText) >= 151;
}

bool CSaveAsTemplate::OnInitDialog()
{
    // Taken before FillTypeList can fill an empty TemplateName from DefaultName. OnOK asks its
    // question about a name the caller passed in, not about one suggested here.
    startingName_ = TemplateName;
    CDialog::OnInitDialog();
    if (SaveButtons) {
        SetDlgItemText(IDOK, platform::LoadString(25539));
        SetDlgItemText(IDCANCEL, platform::LoadString(27001));
    }
    FillTypeList();
    // The send box starts hidden and its note starts visible, so one branch shows the box and the
    // other hides the note.
    if (OfferSending && CutterProject)
        GetDlgItem(kSend)->ShowWindow(SW_SHOW);
    else
        GetDlgItem(kSendNote)->ShowWindow(SW_HIDE);
    SetDlgItemText(kBleedUnit, Metric ? u"mm" : u"Inch");
    // These controls are hidden in the dialog template and appear just for an update from the
    // cutter. BleedDisabled greys the bleed box, value and spin, but leaves orientation and the
    // two-sided box usable.
    if (UpdateFromCutter) {
        for (const UINT id : {kBleed, kBleedValue, kBleedSpin, kBleedUnit, kOrientationGroup, kLandscape, kPortrait,
                              kLandscapeCaption, kPortraitCaption, kTwoSided})
            GetDlgItem(id)->ShowWindow(SW_SHOW);
        for (const UINT id : {kBleed, kBleedValue, kBleedSpin})
            GetDlgItem(id)->EnableWindow(!BleedDisabled);
    }
    // Must follow FillTypeList, which settles Type, and come before CheckName, which searches the
    // loaded list. CheckName may rename, so the template combo is filled after it with the final
    // name.
    LoadTemplates();
    SetDlgItemText(kMessage, u"");
    CheckName();
    FillTemplateList();
    // From here on, edits by the user reach OnNameChange and OnBleedChange. Texts set during the
    // setup above were ignored.
    handlers_ = true;
    return true;
}

void CSaveAsTemplate::FillTypeList()
{
    auto* combo = GetDlgItemAs<CComboBox>(kType);
    combo->ResetContent();
    for (const std::u16string_view name : kSaveTemplateTypeNames)
        combo->AddString(CString(name));
    // A row in the list just filled: 5 is VoruVod, 0 is Cards. It is worked out from the caller's
    // Type, before JobTemplateType may replace that value on the next lines.
    int preselect = Type == kTemplateVoruVod ? 5 : 0;
    if (JobTemplateType >= 0)
        Type = static_cast<uint32_t>(JobTemplateType);
    const auto add = [combo](std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names)
            combo->AddString(name);
    };
    // A type beyond the known ones has no entry in the name table, so the extra rows come from the
    // job's layout and sides instead.
    if (Type > kTemplatePrecisionCardPro) {
        if (JobGridLayout) {
            if (JobTwoSided)
                add({u"Cards", u"Double Sided Letter"});
            else
                add({u"Cards", u"Labels", u"Letter"});
            // Both page sides must reach the limit for row 1, Labels, to be preselected; a page
            // long enough in one direction only keeps the earlier choice.
            const int32_t least = Metric ? 2481 : 2551;
            if (PageWidthDots >= least && PageHeightDots >= least)
                preselect = 1;
        } else {
            add({u"Letter"});
            if (JobTwoSided)
                add({u"Double Sided Letter"});
            add({u"PDF Document"});
        }
    } else {
        // An empty name is filled from DefaultName without its leading type. For type 0 the prefix
        // is "Cards - ", so "cards - Menu" becomes "Menu"; a default without the prefix is taken
        // whole. Indexing by Type is in range because this branch has Type at 10 or below.
        if (TemplateName.empty()) {
            const CString prefix = CString(kSaveTemplateTypeNames[Type]) + u" - ";
            TemplateName = platform::StartsWithNoCase(DefaultName, prefix) ? DefaultName.substr(prefix.size())
                                                                           : DefaultName;
            SetDlgItemText(kTemplate, TemplateName);
        }
        switch (Type) {
        case kTemplateCards:
            if (JobTwoSided)
                add({u"Double Sided Letter"});
            else
                add({u"Labels", u"Letter"});
            break;
        case kTemplateLetter1:
        case kTemplateLetter2: add({u"PDF Document"}); break;
        case kTemplatePdf: add({u"Letter", u"Double Sided Letter"}); break;
        case kTemplateVoruVod: add({u"Duplo", u"Graphic Whizard"}); break;
        case kTemplateDuplo: add({u"VoruVod", u"Graphic Whizard"}); break;
        case kTemplateGraphicWhizard: add({u"VoruVod", u"Duplo"}); break;
        default: break;
        }
    }
    // With PreselectType the chosen row overwrites TypeText; otherwise the caller's TypeText picks
    // the row. Either way the final Type comes from TypeText, and the job's type above served to
    // choose the extra rows and the default name.
    if (PreselectType) {
        combo->SetCurSel(preselect);
        TypeText = combo->GetLBText(preselect);
    } else {
        combo->SetCurSel(combo->FindStringExact(-1, TypeText));
    }
    // An unknown name keeps the type rather than saving into another type's file.
    Type = TemplateTypeFromName(TypeText).value_or(Type);
}

void CSaveAsTemplate::LoadTemplates()
{
    // Replaces the list for the current Type and Metric, so both must be set before the call.
    const LoadedTemplates loaded =
        LoadImportTemplates(*doc_, GetBuiltInTemplateFileName(Type, Metric != 0), templates_, 0, false);
    firstUserIndex_ = loaded.firstUserIndex;
}

void CSaveAsTemplate::FillTemplateList()
{
    auto* combo = GetDlgItemAs<CComboBox>(kTemplate);
    combo->ResetContent();
    const int32_t number = TextToInt(NumberText);
    // Offers the names of templates that carry the same number. For any other number the list
    // stays empty and the user types a name.
    if (number >= 1 && number <= 150) {
        for (const auto& templ : templates_)
            if (templ->templateNumber == number)
                combo->AddString(templ->name);
    }
    // The old value is restored rather than set to true, because OnInitDialog calls this while the
    // flag must still be false.
    const bool was = handlers_;
    handlers_ = false;
    SetDlgItemText(kTemplate, TemplateName);
    handlers_ = was;
}

// Finds out whether TemplateName is free, belongs to a user template or belongs to a built-in one.
// The first two are accepted as they stand; a built-in name is changed and looked up again until
// it clashes with no built-in template or the limit is reached.
void CSaveAsTemplate::CheckName()
{
    CString message;
    if (UpdateFromCutter)
        message = platform::LoadString(UpdateExisting ? 23025 : 23026);
    else if (TemplateModified)
        message = platform::LoadString(TemplateName.empty() ? 15618 : 15606);
    else
        message = platform::LoadString(15607);
    bool exists = false;
    CWnd* ok = GetDlgItem(IDOK);
    for (int attempt = 0;; ++attempt) {
        // Repeated on each pass, so that an empty name blocks OK and a later valid one enables it
        // again.
        ok->EnableWindow(!TemplateName.empty());
        const auto found = std::find_if(templates_.begin(), templates_.end(),
                                        [this](const auto& t) { return t->name == TemplateName; });
        if (found == templates_.end())
            break;
        // A user template may be saved over, so its name is kept and just reported as existing.
        if (!(*found)->builtIn) {
            exists = true;
            break;
        }
        // Formatted before the rename, so the message names the built-in template that clashed.
        // After several renames it names the last one. The Skip sentence is added to the second
        // text alone, not to the flex one.
        message = FlexMode() && TemplateModified
            ? platform::FormatRuntime(platform::LoadString(15605), TemplateName)
            : platform::FormatRuntime(platform::LoadString(15486), TemplateName) + CString(kSaveTemplateSkipSentence);
        // Once a built-in name has been met, the Skip button stays visible for the rest of the
        // dialog.
        if (!skipShown_) {
            skipShown_ = true;
            GetDlgItem(kSkip)->ShowWindow(SW_SHOW);
        }
        // When no bumped suffix is returned, "_1" is appended, so "Menu" becomes "Menu_1" and is
        // looked up on the next pass.
        const CString bumped = BumpNameSuffix(TemplateName).value_or(TemplateName + u"_1");
        // Gives up if the name did not change or on the hundredth pass, after 99 renames.
        // TemplateName is then still a built-in one, so OK is disabled.
        if (bumped == TemplateName || attempt + 1 >= kSaveTemplateNameAttempts) {
            ok->EnableWindow(false);
            break;
        }
        TemplateName = bumped;
        // Without this guard, writing the new name could run OnNameChange, which would call
        // CheckName again from inside the loop.
        const bool was = handlers_;
        handlers_ = false;
        SetDlgItemText(kTemplate, TemplateName);
        handlers_ = was;
    }
    SetDlgItemText(kMessage, message);
    NameExists = exists;
    CheckDlgButton(kNameExists, exists ? 1 : 0);
}

void CSaveAsTemplate::OnTypeChoice()
{
    auto* combo = GetDlgItemAs<CComboBox>(kType);
    const int index = combo->GetCurSel();
    if (index < 0)
        return;
    TypeText = combo->GetLBText(index);
    // An unknown text keeps the previous type. The list for the type has to be loaded before the
    // name is checked against it.
    Type = TemplateTypeFromName(TypeText).value_or(Type);
    LoadTemplates();
    CheckName();
}

void CSaveAsTemplate::OnMetric()
{
    Metric = IsDlgButtonChecked(kMetric);
    SetDlgItemText(kBleedUnit, Metric ? u"mm" : u"Inch");
    // The inch and metric templates are separate sets, so the same name may be free in one and
    // taken in the other; the list, the check and the offered names are all renewed.
    LoadTemplates();
    CheckName();
    FillTemplateList();
}

void CSaveAsTemplate::OnNameChange()
{
    if (!handlers_)
        return;
    auto* combo = GetDlgItemAs<CComboBox>(kTemplate);
    const int index = combo->GetCurSel();
    // On a selection change the edit part still holds the old text, so the selected row is read
    // first and the typed text is used when no row is selected.
    TemplateName = index >= 0 ? combo->GetLBText(index) : GetDlgItemText(kTemplate);
    CheckName();
}

void CSaveAsTemplate::OnBleed()
{
    BleedOn = IsDlgButtonChecked(kBleed);
    // Turning bleed on with a zero or empty value supplies a usual one: "0.00" becomes "3" in
    // metric and ".125" in inches. A value that is not zero is kept.
    if (BleedOn && SaveTemplateBleedIsZero(BleedText)) {
        BleedText = Metric ? u"3" : u".125";
        const bool was = handlers_;
        handlers_ = false;
        SetDlgItemText(kBleedValue, BleedText);
        handlers_ = was;
    }
}

void CSaveAsTemplate::OnBleedChange()
{
    if (!handlers_)
        return;
    const CString text = GetDlgItemText(kBleedValue);
    // While the user types, BleedText follows numeric texts only, and a half-typed entry leaves
    // the last one in place for OnBleed to test.
    if (IsNumericText(text, false))
        BleedText = text;
}

void CSaveAsTemplate::OnOrientation()
{
    Orientation = IsDlgButtonChecked(kPortrait) ? 1 : 0;
}

void CSaveAsTemplate::OnSkip()
{
    // Set before OnOK so that Skip takes the same path, including the question about the starting
    // name. Answering No there clears the flag again.
    SkipPressed = true;
    OnOK();
}

void CSaveAsTemplate::OnOK()
{
    // Copies the controls into the members; if that fails, the dialog stays open.
    if (!UpdateData(true))
        return;
    // Keeping the name the dialog opened with, in whatever case, needs a confirmation. On No, the
    // focus goes back to the name and nothing is closed.
    if (!startingName_.empty() && platform::EqualsNoCase(TemplateName, startingName_)) {
        if (platform::ShowMessageBox(platform::LoadString(15676), {}, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            SkipPressed = false;
            GotoDlgCtrl(GetDlgItem(kTemplate));
            return;
        }
    }
    EndDialog(IDOK);
}
