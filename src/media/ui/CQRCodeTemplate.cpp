/*
 * Runs the dialog that fills a barcode content record from one of nine QR templates. A table ties
 * every field control to a record member and to the template kinds that show it, and the loading,
 * showing, refreshing and reading code all walk that table. OnInitDialog copies the record into
 * texts_ and the controls, a type change swaps the visible set, and OnOK reads the controls back
 * and checks the required fields. texts_ holds the working text per control id, opening_ the texts
 * at the start, and recordAtOpening_ the record that a cancel restores. The change handlers stay
 * idle until ready_ is set.
 */
#include "media/ui/CQRCodeTemplate.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/NumberTexts.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
using T = CQRCodeTemplate;
using R = BarcodeContentRecord;
namespace ctl = platform::ctl;

// Builds a bit mask with one bit per template kind, so Kinds({1, 2}) is 2 + 4 = 6. Kinds must stay
// below the bit width of unsigned.
constexpr unsigned Kinds(std::initializer_list<int> kinds)
{
    unsigned mask = 0;
    for (const int k : kinds)
        mask |= 1u << k;
    return mask;
}

// Every field control: the record field it edits and the templates that show it.
struct QrTemplateField {
    UINT id;
    CString R::*field;
    // Mask from Kinds, tested with Shows.
    unsigned kinds;
    // A true value has three effects: the control is filled with the field names, its selection
    // goes to OnFieldChosen, and RunPendingTimer rewrites its text. The hour boxes are false
    // although they are combo boxes, because their lists hold hours and not field names.
    bool combo;  // a field list (else an edit)
};

// Some record members have two controls, such as phone with kPhone for kinds 3 and 4 and
// kCardPhone for 6 and 8. The masks of such rows must not overlap, or the later row would
// overwrite the earlier one when the record is read back.
const QrTemplateField kQrTemplateFields[] = {
    {T::kTitle, &R::title, Kinds({2}), true},
    {T::kWeb, &R::url, Kinds({1, 2}), true},
    {T::kPhone, &R::phone, Kinds({3, 4}), true},
    {T::kMessage, &R::message, Kinds({4}), false},
    {T::kEmail, &R::email, Kinds({5}), true},
    {T::kSubject, &R::subject, Kinds({5, 9}), true},
    {T::kContent, &R::body, Kinds({5, 8, 9}), false},
    {T::kLongitude, &R::longitude, Kinds({7}), true},
    {T::kLatitude, &R::latitude, Kinds({7}), true},
    {T::kFirstName, &R::firstName, Kinds({6, 8}), true},
    {T::kLastName, &R::lastName, Kinds({6, 8}), true},
    {T::kCompany, &R::company, Kinds({6}), true},
    {T::kDepartment, &R::department, Kinds({6}), true},
    {T::kCardTitle, &R::title, Kinds({6}), true},
    {T::kCardPhone, &R::phone, Kinds({6, 8}), true},
    {T::kCellPhone, &R::cellPhone, Kinds({6}), true},
    {T::kCardEmail, &R::email, Kinds({6, 8}), true},
    {T::kCardWeb, &R::url, Kinds({6, 8}), true},
    {T::kBirthMonth, &R::birthMonth, Kinds({8}), true},
    {T::kBirthDay, &R::birthDay, Kinds({8}), true},
    {T::kBirthYear, &R::birthYear, Kinds({8}), true},
    {T::kAddress1, &R::address1, Kinds({8}), true},
    {T::kAddress2, &R::address2, Kinds({8}), true},
    {T::kCity, &R::city, Kinds({8}), true},
    {T::kState, &R::state, Kinds({8}), true},
    {T::kZip, &R::zip, Kinds({8}), true},
    {T::kCountry, &R::country, Kinds({8}), true},
    {T::kStartDate, &R::startDate, Kinds({9}), false},
    {T::kStartHour, &R::startHour, Kinds({9}), false},
    {T::kStartMinute, &R::startMinute, Kinds({9}), false},
    {T::kStartField, &R::startAsWritten, Kinds({9}), true},
    {T::kEndDate, &R::endDate, Kinds({9}), false},
    {T::kEndHour, &R::endHour, Kinds({9}), false},
    {T::kEndMinute, &R::endMinute, Kinds({9}), false},
    {T::kEndField, &R::endAsWritten, Kinds({9}), true},
};

// Labels and further controls shown with a template; label ids are their
// control's id plus this offset.
constexpr UINT kQrLabel = 20000;
// A control that is shown and hidden with a template but carries no record text, so it is never
// loaded or read through the field table.
struct QrTemplateExtra {
    UINT id;
    unsigned kinds;
};
// Labels of field controls need no row here, since ShowTemplate derives their ids from the field
// table.
const QrTemplateExtra kQrTemplateExtras[] = {
    {T::kMessageCounter, Kinds({4})},   {T::kContentCounter, Kinds({5, 8})}, {T::kStartMinuteSpin, Kinds({9})},
    {T::kEndMinuteSpin, Kinds({9})},    {T::kGmt, Kinds({9})},               {kQrLabel + T::kContent, Kinds({5, 8})},
    {kQrLabel + 3443, Kinds({9})},      {kQrLabel + 3442, Kinds({6, 8})},
};

// Caps the count shown by UpdateCounter and the text stored on OK; the edits themselves may hold
// more. The counter texts spell out 160 on their own and must change together with this value.
constexpr int kQrMaxCharacters = 160;

// Top of a layout row: Row(0) is 40 and Row(3) is 88. Controls are 12 high, which leaves a gap of
// 4 between rows.
int Row(int r) { return 40 + 16 * r; }

// A hidden label whose id is its control's id plus kQrLabel; ShowTemplate relies on that sum to
// find it. The top sits 2 lower than the field's so that the text lines up with it.
platform::ControlTemplate Label(UINT id, const char16_t* text, int row, int left = 7, int right = 60)
{
    return {ControlKind::Static, kQrLabel + id, text, {left, Row(row) + 2, right, Row(row) + 12}, ctl::Hidden};
}

// A hidden, still empty combo box that also accepts typed text. OnInitDialog fills its list.
platform::ControlTemplate Field(UINT id, int row, int left = 62, int right = 300)
{
    return {ControlKind::ComboBox, id, u"", {left, Row(row), right, Row(row) + 12}, ctl::Hidden | ctl::DropDown};
}

// The texts "0" to "23" in order, so that a list index equals the hour; TakeFieldsFromRecord
// selects by that index.
std::vector<CString> Hours()
{
    std::vector<CString> hours;
    for (int h = 0; h < 24; ++h)
        hours.push_back(platform::Format(u"%d", h));
    return hours;
}

// Controls of different templates share the same rows, so those that belong to a template start
// hidden and ShowTemplate reveals one set at a time. The entries of the type list must keep the
// order of the kind values, because the selected index is used directly as the kind.
const platform::DialogTemplate& QrTemplateLayout()
{
    static const platform::DialogTemplate layout{T::IDD, u"QRCode Templates", {0, 0, 310, 296}, {
        {ControlKind::Static, 0, u"Type:", {7, 9, 40, 19}},
        {ControlKind::ComboBox, T::kType, u"", {42, 7, 200, 19}, ctl::DropList,
         {u"None", u"Web Site", u"Bookmark", u"Phone Call", u"Send SMS", u"Send Email", u"vCard",
          u"Geographical Coordinates", u"meCard", u"Calendar"}},
        {ControlKind::Static, T::kChooseNote, u"9 standard templates to choose from.", {7, 24, 300, 34}},
        Label(T::kTitle, u"Title:", 0), Field(T::kTitle, 0),
        Label(T::kWeb, u"Web:", 1), Field(T::kWeb, 1),
        Label(T::kPhone, u"Phone No.:", 0), Field(T::kPhone, 0),
        Label(T::kMessage, u"Messages:", 1),
        {ControlKind::Edit, T::kMessage, u"", {62, Row(1), 300, Row(3) + 12}, ctl::Hidden | ctl::MultiLine},
        {ControlKind::Static, T::kMessageCounter, u"Maximum 160 characters", {62, Row(4), 300, Row(4) + 10},
         ctl::Hidden},
        Label(4072, u"Add Field to Message:", 5, 7, 100),
        {ControlKind::ComboBox, T::kMessageFields, u"", {102, Row(5), 300, Row(5) + 12}, ctl::Hidden | ctl::DropList},
        Label(T::kEmail, u"Email:", 0), Field(T::kEmail, 0),
        Label(T::kSubject, u"Subject:", 1), Field(T::kSubject, 1),
        Label(T::kLongitude, u"Longitude:", 0), Field(T::kLongitude, 0),
        Label(T::kLatitude, u"Latitude:", 1), Field(T::kLatitude, 1),
        Label(T::kFirstName, u"*Name:", 0), Field(T::kFirstName, 0, 62, 180), Field(T::kLastName, 0, 182, 300),
        Label(T::kCompany, u"Company:", 1), Field(T::kCompany, 1),
        Label(T::kDepartment, u"Department:", 2), Field(T::kDepartment, 2),
        Label(T::kCardTitle, u"Title:", 3), Field(T::kCardTitle, 3),
        Label(T::kCardPhone, u"Phone No.:", 4), Field(T::kCardPhone, 4),
        Label(T::kCellPhone, u"*Cell No.:", 5), Field(T::kCellPhone, 5),
        Label(T::kCardEmail, u"*Email:", 6), Field(T::kCardEmail, 6),
        Label(T::kCardWeb, u"Web:", 7), Field(T::kCardWeb, 7),
        Label(3442, u"*Required Fields", 8, 62, 200),
        Label(T::kBirthMonth, u"Birthday:", 1), Field(T::kBirthMonth, 1, 62, 92), Field(T::kBirthDay, 1, 96, 126),
        Field(T::kBirthYear, 1, 130, 180), Label(T::kBirthYear, u"(Month/Day/Year)", 1, 184, 260),
        Label(T::kAddress1, u"Address:", 2), Field(T::kAddress1, 2), Field(T::kAddress2, 3),
        Label(T::kCity, u"City:", 5), Field(T::kCity, 5),
        Label(T::kState, u"State:", 9), Field(T::kState, 9, 62, 120),
        Label(T::kZip, u"Zip:", 9, 124, 140), Field(T::kZip, 9, 142, 200),
        Label(T::kCountry, u"Country:", 9, 204, 236), Field(T::kCountry, 9, 238, 300),
        Label(T::kContent, u"Content:", 10), Label(3443, u"Location:", 10),
        {ControlKind::Edit, T::kContent, u"", {62, Row(10), 300, Row(12) + 12}, ctl::Hidden | ctl::MultiLine},
        {ControlKind::Static, T::kContentCounter, u"Maximum 160 characters", {62, Row(13), 300, Row(13) + 10},
         ctl::Hidden},
        Label(T::kStartDate, u"Start Date:", 2),
        {ControlKind::Edit, T::kStartDate, u"", {62, Row(2), 130, Row(2) + 12}, ctl::Hidden},
        Label(T::kStartHour, u"Time:", 2, 134, 156),
        {ControlKind::ComboBox, T::kStartHour, u"", {158, Row(2), 190, Row(2) + 12}, ctl::Hidden | ctl::DropList,
         Hours()},
        {ControlKind::Edit, T::kStartMinute, u"0", {194, Row(2), 220, Row(2) + 12}, ctl::Hidden | ctl::Number},
        {ControlKind::Spin, T::kStartMinuteSpin, u"", {220, Row(2), 230, Row(2) + 12}, ctl::Hidden | ctl::AutoBuddy},
        Field(T::kStartField, 3),
        Label(T::kEndDate, u"End Date:", 4),
        {ControlKind::Edit, T::kEndDate, u"", {62, Row(4), 130, Row(4) + 12}, ctl::Hidden},
        Label(T::kEndHour, u"Time:", 4, 134, 156),
        {ControlKind::ComboBox, T::kEndHour, u"", {158, Row(4), 190, Row(4) + 12}, ctl::Hidden | ctl::DropList,
         Hours()},
        {ControlKind::Edit, T::kEndMinute, u"0", {194, Row(4), 220, Row(4) + 12}, ctl::Hidden | ctl::Number},
        {ControlKind::Spin, T::kEndMinuteSpin, u"", {220, Row(4), 230, Row(4) + 12}, ctl::Hidden | ctl::AutoBuddy},
        Field(T::kEndField, 5),
        {ControlKind::CheckBox, T::kGmt, u"GMT Time", {62, Row(6), 160, Row(6) + 12}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {196, 276, 246, 290}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {252, 276, 302, 290}},
    }};
    return layout;
}

// Strips trailing spaces and tabs only. A text of nothing but blanks becomes empty and so counts
// as missing in the required-field check.
CString TrimmedRight(const CString& text)
{
    CString copy = text;
    while (!copy.empty() && (copy.back() == u' ' || copy.back() == u'\t'))
        copy.pop_back();
    return copy;
}

// Tests one kind against a mask: Kinds({5, 9}) is 32 + 512 = 544, which matches kind 9 (512) but
// not kind 8 (256). Kind 0 matches nothing, and the test for a positive kind also keeps a negative
// one out of the shift.
bool Shows(unsigned kinds, int kind) { return kind > 0 && (kinds & (1u << kind)) != 0; }

}  // namespace

CQRCodeTemplate::CQRCodeTemplate(CWnd* parent) : CDialog(QrTemplateLayout(), parent) {}

const MessageMap& CQRCodeTemplate::ClassMessageMap()
{
    // Built once, on the first call, on top of the base dialog's map.
    static const MessageMap map = [] {
        MessageMapOf<T> m(CDialog::ClassMessageMap());
        m.Control(kType, CBN_SELCHANGE, &T::OnTypeChange)
            .Control(kStartField, CBN_EDITCHANGE, &T::OnStartFieldEdit)
            .Control(kEndField, CBN_EDITCHANGE, &T::OnEndFieldEdit)
            .Control(kStartField, CBN_KILLFOCUS, &T::OnStartFieldLeft)
            .Control(kEndField, CBN_KILLFOCUS, &T::OnEndFieldLeft)
            .Control(kSubject, CBN_KILLFOCUS, &T::OnSubjectLeft)
            .Control(kGmt, BN_CLICKED, &T::OnGmt)
            .Control(kMessage, EN_CHANGE, &T::OnMessageChange)
            .Control(kContent, EN_CHANGE, &T::OnContentChange)
            .Control(kMessage, EN_SETFOCUS, &T::OnMessageFocus)
            .Control(kMessageFields, CBN_SELCHANGE, &T::OnMessageFieldChosen)
            .Notify(kStartMinuteSpin, UDN_DELTAPOS, &T::OnStartMinuteSpin)
            .Notify(kEndMinuteSpin, UDN_DELTAPOS, &T::OnEndMinuteSpin);
        // Each field list is registered as a range of one id, so that a single handler serves them
        // all and receives the id of the list that changed.
        for (const QrTemplateField& f : kQrTemplateFields)
            if (f.combo)
                m.ControlRange(f.id, f.id, CBN_SELCHANGE, &T::OnFieldChosen);
        return m;
    }();
    return map;
}

// The order matters: the lists are filled first, then the record is saved and its kind settled,
// then the texts are loaded and shown. ready_ comes last, so that notifications raised by this
// setup are not taken for the user's edits.
bool CQRCodeTemplate::OnInitDialog()
{
    const bool result = CDialog::OnInitDialog();
    for (const QrTemplateField& f : kQrTemplateFields)
        if (f.combo)
            if (auto* list = GetDlgItemAs<CComboBox>(f.id))
                for (const CString& name : fieldNames)
                    list->AddString(name);
    if (auto* list = GetDlgItemAs<CComboBox>(kMessageFields))
        for (const CString& name : fieldNames)
            list->AddString(name);
    // Copied before anything can write to the record; OnCancel puts this copy back.
    if (record)
        recordAtOpening_ = *record;
    // A kind outside the known range is pulled to the nearest end, which keeps it a valid index
    // for the type list. Without a record the dialog starts at None.
    kind_ = record ? std::clamp<int>(record->kind, kContentNone, kContentCalendar) : kContentNone;
    gmt_ = record && record->gmt != 0;
    // The page's plain text is offered to a chosen template only if the dialog opened without one,
    // so existing template data is not overwritten by it.
    prefill_ = kind_ == kContentNone;
    if (auto* type = GetDlgItemAs<CComboBox>(kType))
        type->SetCurSel(kind_);
    TakeFieldsFromRecord();
    // Taken after the load, since ReadTemplateIntoRecord compares against it to find edits that no
    // handler marked.
    opening_ = texts_;
    ShowTemplate(kind_, true);
    ready_ = true;
    return result;
}

// Only the fields of the record's kind are taken into the controls.
void CQRCodeTemplate::TakeFieldsFromRecord()
{
    // Every id gets an entry in texts_, an empty one for fields of other kinds, while only the
    // controls of the current kind are written.
    for (const QrTemplateField& f : kQrTemplateFields) {
        texts_[f.id] = record && Shows(f.kinds, kind_) ? record->*f.field : CString();
        if (Shows(f.kinds, kind_))
            SetDlgItemText(f.id, texts_[f.id]);
    }
    // The hour lists are set by index, which is the hour itself. The clamp keeps the index in the
    // list, so a stored "30" selects 23.
    if (kind_ == kContentCalendar) {
        CheckDlgButton(kGmt, gmt_ ? 1 : 0);
        if (auto* hour = GetDlgItemAs<CComboBox>(kStartHour))
            hour->SetCurSel(std::clamp(TextToInt(texts_[kStartHour]), 0, 23));
        if (auto* hour = GetDlgItemAs<CComboBox>(kEndHour))
            hour->SetCurSel(std::clamp(TextToInt(texts_[kEndHour]), 0, 23));
    }
    // Besides the count, this copies both edits back into texts_, so it has to follow the loop
    // that fills them.
    UpdateCounter(kMessage, kMessageCounter);
    UpdateCounter(kContent, kContentCounter);
}

// Shows or hides the controls of one kind and leaves the others alone. When changing kinds, hide
// the old one before showing the new: Web Site and Bookmark share kWeb, and the reverse order
// would leave it hidden.
void CQRCodeTemplate::ShowTemplate(int kind, bool show)
{
    const int command = show ? SW_SHOW : SW_HIDE;
    const auto showControl = [&](UINT id) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(command);
    };
    for (const QrTemplateField& f : kQrTemplateFields)
        if (Shows(f.kinds, kind)) {
            showControl(f.id);
            showControl(kQrLabel + f.id);
        }
    for (const QrTemplateExtra& extra : kQrTemplateExtras)
        if (Shows(extra.kinds, kind))
            showControl(extra.id);
    // Depends on the kind alone and not on show, so the last call of a hide and show pair decides
    // whether the note is seen.
    if (CWnd* note = GetDlgItem(kChooseNote))
        note->ShowWindow(kind == kContentNone ? SW_SHOW : SW_HIDE);
    // A field chosen for the start or end stands in for the typed date and time, so those controls
    // are enabled only while the field's text is empty.
    if (show && kind == kContentCalendar) {
        SetEventControlsEnabled(true, texts_[kStartField].empty());
        SetEventControlsEnabled(false, texts_[kEndField].empty());
    }
}

// Enables or greys the date, hour, minute and spin of the event's start or, with start false, of
// its end.
void CQRCodeTemplate::SetEventControlsEnabled(bool start, bool enable)
{
    static constexpr UINT kStartControls[] = {kStartDate, kStartHour, kStartMinute, kStartMinuteSpin};
    static constexpr UINT kEndControls[] = {kEndDate, kEndHour, kEndMinute, kEndMinuteSpin};
    // Both arrays must keep the same length: the conditional yields an array to loop over only if
    // the two types match.
    for (const UINT id : start ? kStartControls : kEndControls)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}

void CQRCodeTemplate::OnTypeChange()
{
    if (!ready_)
        return;
    // A selection of -1 (nothing chosen) or the current kind changes nothing.
    const auto* type = GetDlgItemAs<CComboBox>(kType);
    const int chosen = type ? type->GetCurSel() : kind_;
    if (chosen == kind_ || chosen < 0)
        return;
    ShowTemplate(kind_, false);
    kind_ = chosen;
    ShowTemplate(kind_, true);
    modified_ = true;
    // prefill_ is not reset, so in a dialog opened at None each newly chosen type receives the
    // plain text again.
    if (prefill_)
        SpreadPlainText(kind_);
}

// The page's plain text over the new template, split at the first comma.
void CQRCodeTemplate::SpreadPlainText(int kind)
{
    const CString& text = contentText;
    const size_t comma = text.find(u',');
    // A comma in first place does not split, so ",abc" is used whole. "abc," does split, with an
    // empty second part.
    const bool split = comma != CString::npos && comma > 0;
    const CString before = split ? text.substr(0, comma) : text;
    const CString after = split ? text.substr(comma + 1) : CString();
    switch (kind) {
    case kContentWebSite: SetDlgItemText(kWeb, text); break;
    case kContentPhoneCall: SetDlgItemText(kPhone, text); break;
    case kContentVCard:
    case kContentMeCard: SetDlgItemText(kFirstName, text); break;
    case kContentCalendar: SetDlgItemText(kContent, text); break;
    // Without a comma the whole text is taken as the web address and the title is left as it is.
    case kContentBookmark:
        if (split) {
            SetDlgItemText(kTitle, before);
            SetDlgItemText(kWeb, after);
        } else {
            SetDlgItemText(kWeb, text);
        }
        break;
    case kContentSendSms:
        SetDlgItemText(kPhone, before);
        if (split)
            SetDlgItemText(kMessage, after);
        break;
    // Splits a second time, and later commas stay in the content: "ann,Hi,One, two" gives email
    // "ann", subject "Hi" and content "One, two".
    case kContentSendEmail: {
        SetDlgItemText(kEmail, before);
        if (!split)
            break;
        const size_t second = after.find(u',');
        if (second == CString::npos) {
            SetDlgItemText(kSubject, after);
        } else {
            SetDlgItemText(kSubject, after.substr(0, second));
            SetDlgItemText(kContent, after.substr(second + 1));
        }
        break;
    }
    // Longitude comes first: "12.5,41.9" gives longitude 12.5 and latitude 41.9.
    case kContentGeo:
        SetDlgItemText(kLongitude, before);
        if (split)
            SetDlgItemText(kLatitude, after);
        break;
    default: break;
    }
}

// Turns a chosen list entry into a field reference. A Windows combo box puts the plain entry into
// its edit part after this notification, so a text set here would be replaced; the reference is
// kept in texts_ and written by a timer 300 ms later.
void CQRCodeTemplate::OnFieldChosen(UINT id)
{
    if (!ready_)
        return;
    const auto* list = GetDlgItemAs<CComboBox>(id);
    if (!list || list->GetCurSel() < 0)
        return;
    const CString name = list->GetLBText(list->GetCurSel());
    // The typed texts of the other lists survive the refresh below.
    for (const QrTemplateField& f : kQrTemplateFields)
        if (f.combo && f.id != id && Shows(f.kinds, kind_) && f.id != kStartField && f.id != kEndField)
            texts_[f.id] = GetDlgItemText(f.id);
    // Choosing "City" gives "$$City."; an empty entry clears the field.
    texts_[id] = name.empty() ? CString() : platform::Format(u"$$%s.", name);
    // Choosing a field greys the typed date and time beside it, and choosing the empty entry
    // enables them again.
    if (id == kStartField || id == kEndField)
        SetEventControlsEnabled(id == kStartField, texts_[id].empty());
    timerPending_ = true;
    modified_ = true;
    SetTimer(kFieldTimer, 300);
}

void CQRCodeTemplate::OnTimer(UINT_PTR id)
{
    if (id != kFieldTimer) {
        CDialog::OnTimer(id);
        return;
    }
    RunPendingTimer();
}

// Writes the delayed references into the lists, at most once per request. OnOK and OnCancel call
// it too, so that a field chosen just before the button is pressed is read as its reference and
// not as the plain name.
void CQRCodeTemplate::RunPendingTimer()
{
    if (!timerPending_)
        return;
    // A Windows timer repeats until it is killed.
    KillTimer(kFieldTimer);
    timerPending_ = false;
    // All lists of the current kind are rewritten from texts_, which is why OnFieldChosen first
    // saves what was typed in the others.
    for (const QrTemplateField& f : kQrTemplateFields)
        if (f.combo && Shows(f.kinds, kind_))
            SetDlgItemText(f.id, texts_[f.id]);
}

// Acts only when the text has been emptied, so the date and time come back at once. Other typed
// text is taken over when the focus leaves the list, in OnStartFieldLeft.
void CQRCodeTemplate::OnStartFieldEdit()
{
    if (ready_ && GetDlgItemText(kStartField).empty()) {
        SetEventControlsEnabled(true, true);
        texts_[kStartField].clear();
        modified_ = true;
    }
}

// The end's counterpart of OnStartFieldEdit.
void CQRCodeTemplate::OnEndFieldEdit()
{
    if (ready_ && GetDlgItemText(kEndField).empty()) {
        SetEventControlsEnabled(false, true);
        texts_[kEndField].clear();
        modified_ = true;
    }
}

void CQRCodeTemplate::OnStartFieldLeft()
{
    const CString text = GetDlgItemText(kStartField);
    // An unchanged text returns early, so just passing through the list does not count as a
    // modification.
    if (!ready_ || text == texts_[kStartField])
        return;
    texts_[kStartField] = text;
    SetEventControlsEnabled(true, text.empty());
    modified_ = true;
}

// Same steps as OnStartFieldLeft, for the event's end.
void CQRCodeTemplate::OnEndFieldLeft()
{
    const CString text = GetDlgItemText(kEndField);
    if (!ready_ || text == texts_[kEndField])
        return;
    texts_[kEndField] = text;
    SetEventControlsEnabled(false, text.empty());
    modified_ = true;
}

// Keeps texts_ current without setting modified_; the comparison with opening_ on OK finds the
// change.
void CQRCodeTemplate::OnSubjectLeft()
{
    if (ready_)
        texts_[kSubject] = GetDlgItemText(kSubject);
}

// Marks the start and end fields as GMT by a trailing Z: "$$Begin." becomes "$$Begin.Z", and
// clearing the box takes the Z off again. Typed dates get no suffix; for them the choice travels
// in the record's gmt flag.
void CQRCodeTemplate::OnGmt()
{
    gmt_ = IsDlgButtonChecked(kGmt) != 0;
    for (const UINT id : {kStartField, kEndField}) {
        CString& text = texts_[id];
        // An empty field stays empty, and back() below needs at least one character.
        if (text.empty())
            continue;
        if (gmt_)
            text += u"Z";
        else if (text.back() == u'Z')
            text.pop_back();
        SetDlgItemText(id, text);
    }
    modified_ = true;
}

// Stores the edit's full text in texts_ and shows its length, capped at the maximum: 200
// characters read as 160 used.
void CQRCodeTemplate::UpdateCounter(UINT edit, UINT counter)
{
    const CString text = GetDlgItemText(edit);
    texts_[edit] = text;
    const auto used = static_cast<unsigned>(std::min<size_t>(text.size(), kQrMaxCharacters));
    SetDlgItemText(counter, platform::Format(u"Maximum 160 characters with %u used", used));
}

void CQRCodeTemplate::OnMessageChange()
{
    if (ready_)
        UpdateCounter(kMessage, kMessageCounter);
}

void CQRCodeTemplate::OnContentChange()
{
    if (ready_)
        UpdateCounter(kContent, kContentCounter);
}

// The field list and its label are created hidden and appear once the message edit gets the focus.
void CQRCodeTemplate::OnMessageFocus()
{
    for (const UINT id : {kQrLabel + 4072, kMessageFields})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_SHOW);
}

// The field goes in at the end of the message (the caret's place is the
// host's); nothing while text is selected.
void CQRCodeTemplate::OnMessageFieldChosen()
{
    const auto* list = GetDlgItemAs<CComboBox>(kMessageFields);
    if (!list || list->GetCurSel() < 0)
        return;
    // With "Hi " in the edit, choosing "Name" gives "Hi $$Name.".
    const CString text = GetDlgItemText(kMessage) + platform::Format(u"$$%s.", list->GetLBText(list->GetCurSel()));
    SetDlgItemText(kMessage, text);
}

// Subtracts the spin's delta, so a delta of -1 takes 30 to 31. The clamp stops at 0 and 59 without
// wrapping round or touching the hour.
void CQRCodeTemplate::OnStartMinuteSpin(NMHDR& header, LRESULT& result)
{
    const int minute = std::clamp(TextToInt(GetDlgItemText(kStartMinute)) - static_cast<NMUPDOWN&>(header).iDelta, 0, 59);
    SetDlgItemText(kStartMinute, platform::Format(u"%d", minute));
    // A nonzero result stops the up-down control from moving its own position; the edit's text
    // alone holds the minute.
    result = 1;
}

// As OnStartMinuteSpin, for the end minute.
void CQRCodeTemplate::OnEndMinuteSpin(NMHDR& header, LRESULT& result)
{
    const int minute = std::clamp(TextToInt(GetDlgItemText(kEndMinute)) - static_cast<NMUPDOWN&>(header).iDelta, 0, 59);
    SetDlgItemText(kEndMinute, platform::Format(u"%d", minute));
    result = 1;
}

// Reads the chosen template into the record; true when its required
// fields are there.
bool CQRCodeTemplate::ReadTemplateIntoRecord()
{
    // The caller must have checked that record is set. The record is written even if the result is
    // false, so a refused OK leaves partial data there until a later OK or cancel. Members not
    // used by the kind keep their old values.
    record->kind = kind_;
    for (const QrTemplateField& f : kQrTemplateFields) {
        if (!Shows(f.kinds, kind_))
            continue;
        CString text = GetDlgItemText(f.id);
        // The hour comes from the list's selected entry, or "0" when nothing is selected.
        if (f.id == kStartHour || f.id == kEndHour) {
            const auto* hour = GetDlgItemAs<CComboBox>(f.id);
            text = hour && hour->GetCurSel() >= 0 ? hour->GetLBText(hour->GetCurSel()) : CString(u"0");
        }
        // Cuts the text to the 160 characters announced by the counter. The same content control
        // used for a calendar is not cut.
        if ((f.id == kMessage && kind_ == kContentSendSms) ||
            (f.id == kContent && (kind_ == kContentSendEmail || kind_ == kContentMeCard)))
            text = text.substr(0, kQrMaxCharacters);
        // Pads a one-digit month or day, so "7" is stored as "07".
        if ((f.id == kBirthMonth || f.id == kBirthDay) && text.size() == 1)
            text = u"0" + text;
        // The record receives the text with its trailing blanks; only the copy in texts_, used by
        // the checks below, is trimmed.
        record->*f.field = text;
        texts_[f.id] = TrimmedRight(text);
    }
    if (kind_ == kContentCalendar)
        record->gmt = IsDlgButtonChecked(kGmt) ? 1 : 0;
    // Catches typing that no handler marked. The stored forms are compared, so a birth month
    // opened as "7" and padded to "07" counts as modified.
    if (!modified_)
        for (const auto& [id, text] : texts_)
            if (opening_[id] != text)
                modified_ = true;

    const auto has = [&](UINT id) { return !texts_[id].empty(); };
    switch (kind_) {
    case kContentWebSite: return has(kWeb);
    case kContentBookmark: return has(kTitle) && has(kWeb);
    case kContentPhoneCall: return has(kPhone);
    case kContentSendSms: return has(kPhone) && has(kMessage);
    case kContentSendEmail: return has(kEmail) && has(kSubject) && has(kContent);
    // Either name and either phone number will do, but the email is required. meCard below asks
    // for both names and no phone.
    case kContentVCard:
        return (has(kFirstName) || has(kLastName)) && (has(kCardPhone) || has(kCellPhone)) && has(kCardEmail);
    case kContentGeo: return has(kLongitude) && has(kLatitude);
    case kContentMeCard: return has(kFirstName) && has(kLastName) && has(kCardEmail);
    // None and Calendar have no required fields.
    default: return true;
    }
}

void CQRCodeTemplate::OnOK()
{
    RunPendingTimer();
    // With no record to fill, OK simply closes through the base class.
    if (!record) {
        CDialog::OnOK();
        return;
    }
    // A missing required field brings up a message and keeps the dialog open, with the entries
    // still in the controls.
    if (!ReadTemplateIntoRecord()) {
        ShowOkBox(platform::LoadString(15532), u"Torvanis", platform::MessageIcon::Exclamation);
        return;
    }
    EndDialog(IDOK);
}

void CQRCodeTemplate::OnCancel()
{
    RunPendingTimer();
    if (modified_) {
        const auto answer = ShowProgramMessageBox(platform::MessageBoxRequest::FromStyle(
            platform::LoadString(33216), u"Torvanis", MB_YESNO | MB_ICONQUESTION));
        // Only an explicit No returns to the dialog; if the message box gives no answer, the
        // cancel goes ahead.
        if (answer && answer->button == IDNO)
            return;
    }
    // An OK refused for a missing field wrote the record already; a cancel
    // leaves it as it was.
    if (record)
        *record = recordAtOpening_;
    CDialog::OnCancel();
}
