/*
 * Fills a list box with the topic files of a folder and hands the selected one to opener_.
 * OnInitDialog loads topics_ and adds the rows in the same order, because OnOpen uses the selected
 * row as an index into topics_. The message map sends selection changes to OnSelect, which
 * switches the Open button, and sends both that button and a double click to OnOpen.
 */
#include "platform/ui/HelpContentsDialog.h"

#include <algorithm>

#include "platform/files/FolderListing.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/Messages.h"

namespace platform {
namespace {

const DialogTemplate& HelpContentsTemplate()
{
    static const DialogTemplate kHelpContentsTemplate{HelpContentsDialog::kTemplateId, u"Help Topics", {0, 0, 250, 160}, {
        {ControlKind::Static, 0, u"&Contents:", {7, 7, 180, 15}},
        {ControlKind::ListBox, HelpContentsDialog::kTopicListId, u"", {7, 18, 180, 153}},
        {ControlKind::PushButton, HelpContentsDialog::kOpenId, u"&Open", {188, 18, 243, 32}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Close", {188, 139, 243, 153}},
    }};
    return kHelpContentsTemplate;
}

constexpr std::u16string_view kHelpTopicPatterns[] = {u"*.htm", u"*.html", u"*.pdf", u"*.txt"};

}  // namespace

// An empty opener is replaced by one that calls OpenDocument, so opener_ can be called without a
// check. Passing another opener lets a caller see the path without starting a viewer.
HelpContentsDialog::HelpContentsDialog(CString folder, CWnd* parent, Opener opener)
    : CDialog(HelpContentsTemplate(), parent), folder_(std::move(folder)),
      opener_(opener ? std::move(opener) : Opener([](const std::string& path) { return OpenDocument(path); }))
{
}

const MessageMap& HelpContentsDialog::ClassMessageMap()
{
    // Chained to CDialog's map, which is passed in as the base for this class's entries.
    static const MessageMap map = MessageMapOf<HelpContentsDialog>(CDialog::ClassMessageMap())
        .Control(kTopicListId, LBN_SELCHANGE, &HelpContentsDialog::OnSelect)
        .Control(kTopicListId, LBN_DBLCLK, &HelpContentsDialog::OnOpen)
        .Command(kOpenId, &HelpContentsDialog::OnOpen);
    return map;
}

CStringArray HelpContentsDialog::ListTopics(const CString& folder)
{
    CStringArray topics;
    for (std::u16string_view pattern : kHelpTopicPatterns) {
        // A pattern whose listing gives no result is skipped, so a folder that can't be listed
        // ends up as an empty topic list, not an error.
        if (const auto names = ListFolder(folder, pattern))
            topics.insert(topics.end(), names->begin(), names->end());
    }
    std::sort(topics.begin(), topics.end(), [](const CString& a, const CString& b) { return CompareNoCase(a, b) < 0; });
    // "*.htm" may also match ".html" names on some listings.
    topics.erase(std::unique(topics.begin(), topics.end()), topics.end());
    return topics;
}

bool HelpContentsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    topics_ = ListTopics(folder_);
    if (auto* list = GetDlgItemAs<CListBox>(kTopicListId)) {
        for (const CString& topic : topics_)
            list->AddString(topic);
        // Preselects the first topic, so Open works at once.
        if (!topics_.empty())
            list->SetCurSel(0);
    }
    // Sets the button's first state: with no topics nothing is selected and Open starts disabled.
    OnSelect();
    return true;
}

void HelpContentsDialog::OnSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kTopicListId);
    if (CWnd* open = GetDlgItem(kOpenId))
        open->EnableWindow(list && list->GetCurSel() >= 0);
}

void HelpContentsDialog::OnOpen()
{
    const auto* list = GetDlgItemAs<CListBox>(kTopicListId);
    const int index = list ? list->GetCurSel() : -1;
    // Covers a missing list, no selection (a negative index) and a row beyond topics_.
    if (index < 0 || index >= static_cast<int>(topics_.size()))
        return;
    // Plain joining, which relies on the folder's trailing separator: "/help/" and "intro.htm"
    // give "/help/intro.htm".
    const CString path = folder_ + topics_[static_cast<size_t>(index)];
    const StartResult started = opener_(Utf16ToUtf8(path));
    if (!started)
        MessageBox(Format(u"Unable to open help topic '%s'; %s", path, Utf8ToUtf16(started.errorText)), u"Help");
}

}  // namespace platform
