// The background (cutter template) forms of Multiple Up Settings: the list
// the combo offers, a name chosen or typed for the side shown, and "...".

#include "core/FileNames.h"
#include "core/ListHelpers.h"
#include "model/ProjectFolders.h"
#include "model/FolderCreation.h"
#include "imposition/CutterBackgroundForms.h"
#include "imposition/CutterTemplateNames.h"
#include "job/ImportTemplateStructure.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"

namespace {

constexpr uint32_t kMultiUpBackgroundFilter = 15210;
constexpr uint32_t kMultiUpBackgroundTitle = 15089;

// A name without an extension gives false here, so callers have to handle that case themselves.
bool MultiUpBackgroundIsDtd(std::u16string_view name)
{
    return platform::EqualsNoCase(SplitFileExtension(name).extension, u"DTD");
}

// The stem without its trailing digits ("VUVLetterTemplate_P_" of "..._P_2").
CString MultiUpBackgroundStem(std::u16string_view name)
{
    // The folder part goes first, so the stem can be joined to the folder being listed. A name
    // made of digits alone leaves an empty stem, and the pattern built from it is then "*.dtd".
    CString stem(SplitFileExtension(platform::PathFileName(name)).name);
    while (!stem.empty() && stem.back() >= u'0' && stem.back() <= u'9')
        stem.pop_back();
    return stem;
}

}  // namespace

// Collects file patterns from the front name, refills the combo from them with the handlers
// switched off, then shows the name of the current side.
void CMultiUpSettings::ListCutterTemplateForms()
{
    auto* combo = GetDlgItemAs<CComboBox>(kBackground);
    if (!combo || !Document)
        return;
    const bool hasTemplateNumber = Job && Job->templateNumber > 0;
    // The front name picks the folder for both sides. VoruVod jobs, design files and names without
    // an extension, the empty name among them, are looked up among the forms, anything else among
    // the images.
    const bool fromForms = VoruVod || SplitFileExtension(FrontName).extension.empty() || MultiUpBackgroundIsDtd(FrontName);
    CString folder = fromForms ? GetFormsFolder(*Document, true) : GetImagesFolder(*Document, false);
    CreateFolderPath(folder, false);
    // The Letter and Legal pattern below adds its own "/", so trailing separators have to go
    // first.
    while (!folder.empty() && (folder.back() == u'/' || folder.back() == u'\\'))
        folder.pop_back();

    std::vector<CString> patterns;
    // Letter and Legal cutter forms list each other too.
    if (VoruVod) {
        if (const auto parsed = ParseCutterTemplateName(platform::PathFileName(FrontName), kTemplateVoruVod);
            parsed && (platform::EqualsNoCase(parsed->paper, u"Letter") || platform::EqualsNoCase(parsed->paper, u"Legal"))) {
            // With orientation P and extension dtd the patterns end in
            // "VUVLetterTemplate_Miravel_P_*.dtd" and its Legal twin. A job with a template number
            // leaves "Miravel_" out.
            const CString prefix = hasTemplateNumber ? CString() : CString(u"Miravel_");
            for (const char16_t* paper : {u"Letter", u"Legal"})
                patterns.push_back(platform::Format(u"%s/VUV%sTemplate_%s%c_*.%s", folder, paper, prefix,
                                                    parsed->orientation, parsed->extension));
        }
    }
    // This pattern is added after any Letter and Legal ones. "VUVLetterTemplate_P_2.dtd" becomes
    // "VUVLetterTemplate_P_*.dtd", which finds the numbered variants of the same form.
    if (MultiUpBackgroundIsDtd(FrontName))
        patterns.push_back(platform::JoinPath(folder, MultiUpBackgroundStem(FrontName) + u"*.dtd"));
    else if (FrontName.empty())
        patterns.push_back(platform::JoinPath(folder, VoruVod ? u"VUV*.dtd" : u"*.*"));
    else
        patterns.push_back(platform::JoinPath(folder, VoruVod && !hasTemplateNumber ? u"*Miravel*.*" : u"*.*"));

    // The old state is saved and put back instead of simply setting true, so a caller that had
    // already switched the handlers off finds them still off.
    const bool handlers = handlersActive_;
    handlersActive_ = false;
    combo->ResetContent();
    CStringArray names;
    for (const CString& pattern : patterns)
        ListFilesToArray(names, pattern, false, false, false, nullptr);
    // The patterns can overlap, so a name goes in only when no entry equals it without regard to
    // case.
    for (const CString& name : names)
        if (FindComboStringNoCase(*combo, name) < 0)
            combo->AddString(name);
    const CString shown = Side == 0 ? FrontName : BackName;
    const int found = combo->FindStringExact(-1, shown);
    if (found >= 0)
        combo->SetCurSel(found);
    else
        SetDlgItemText(kBackground, shown);
    handlersActive_ = handlers;
    if (found < 0 && fromForms && !FrontName.empty() && !MultiUpBackgroundIsDtd(FrontName))
        Tell(0, MB_ICONSTOP, platform::Format(u"%s file '%s' not found", u"Front side background", FrontName));
}

void CMultiUpSettings::OnBackgroundChoice()
{
    // Filling the combo in ListCutterTemplateForms must not count as a choice by the user, hence
    // the test of the handler flag.
    if (!handlersActive_ || !Document)
        return;
    auto* combo = GetDlgItemAs<CComboBox>(kBackground);
    const int selected = combo ? combo->GetCurSel() : -1;
    const bool typed = selected < 0;
    // A reference, so the assignment below changes the name of the side shown and leaves the other
    // side alone.
    CString& name = Side == 0 ? FrontName : BackName;
    const CString text = typed ? GetDlgItemText(kBackground) : combo->GetLBText(selected);
    // Typed text that differs from the name in case alone is no change. A picked entry is compared
    // exactly, so picking another spelling is taken over.
    if (typed ? platform::EqualsNoCase(text, name) : text == name)
        return;
    name = StoreBackgroundName(*Document, text);
    // The stored name can differ from the text entered, and the control then has to show what was
    // stored.
    if (name != text)
        SetText(kBackground, name);
    if (typed)
        EnableApply();
    Model.flags.geometryChanged = true;
    MarkChanged();
    DrawOrderPreview();
}

void CMultiUpSettings::OnBrowseBackground()
{
    if (!Document)
        return;
    CString& name = Side == 0 ? FrontName : BackName;
    const CString pattern = browseKind_ >= kBackgroundGlobalImages ? CString(u"*.*")
                            : VoruVod ? CutterTemplateFormPattern(PaperCode)
                                      : CString(u"*.dtd");
    // An absolute name is the starting path itself. Otherwise the folder of the last browse kind
    // is used, and with an empty name the path ends in the pattern, such as "*.dtd".
    const CString start = platform::PathIsAbsolute(name)
                              ? name
                              : platform::JoinPath(BackgroundFolder(*Document, browseKind_),
                                                   name.empty() ? pattern : name);
    if (!CheckFolderOfPathExists(start))
        return;
    CFileDialog dialog(true, u"", start, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       platform::LoadString(kMultiUpBackgroundFilter), this);
    dialog.SetTitle(platform::LoadString(kMultiUpBackgroundTitle));
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();
    // Remembered for the next browse, even when the chosen name turns out to be the current one. A
    // file that belongs to none of the known folders counts as kBackgroundGlobalForms.
    browseKind_ = BackgroundFolderKindOf(*Document, chosen).value_or(kBackgroundGlobalForms);
    const CString stored = StoreBackgroundName(*Document, chosen);
    // The same name in another case ends here, before anything is marked as changed.
    if (platform::EqualsNoCase(stored, name))
        return;
    name = stored;
    SetText(kBackground, name);
    Model.flags.geometryChanged = true;
    MarkChanged();
    EnableApply();
}
