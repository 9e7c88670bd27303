#pragma once

// "QRCode Templates": the structured content of a QR Code from one of nine
// templates. It edits the content record of the "2-D Barcodes" page; on OK
// the record holds the chosen kind and that template's fields, and the
// page builds the rows.

#include <cstdint>
#include <map>

#include "media/BarcodeContent.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CQRCodeTemplate : public CDialog {
public:
    static constexpr UINT IDD = 904;
    static constexpr UINT kType = 3401;
    static constexpr UINT kChooseNote = 4033;
    static constexpr UINT kTitle = 3403;
    static constexpr UINT kWeb = 3406;
    static constexpr UINT kPhone = 3409;
    static constexpr UINT kMessage = 3412;
    static constexpr UINT kMessageCounter = 3413;
    static constexpr UINT kMessageFields = 3475;
    static constexpr UINT kEmail = 3415;
    static constexpr UINT kSubject = 3418;
    static constexpr UINT kContent = 3420;
    static constexpr UINT kContentCounter = 3421;
    static constexpr UINT kLongitude = 3422;
    static constexpr UINT kLatitude = 3424;
    static constexpr UINT kFirstName = 3426;
    static constexpr UINT kLastName = 3427;
    static constexpr UINT kCompany = 3429;
    static constexpr UINT kDepartment = 3431;
    static constexpr UINT kCardTitle = 3433;
    static constexpr UINT kCardPhone = 3435;
    static constexpr UINT kCellPhone = 3437;
    static constexpr UINT kCardEmail = 3439;
    static constexpr UINT kCardWeb = 3441;
    static constexpr UINT kBirthMonth = 3458;
    static constexpr UINT kBirthDay = 3459;
    static constexpr UINT kBirthYear = 3461;
    static constexpr UINT kAddress1 = 3465;
    static constexpr UINT kAddress2 = 3466;
    static constexpr UINT kCity = 3468;
    static constexpr UINT kState = 3470;
    static constexpr UINT kZip = 3472;
    static constexpr UINT kCountry = 3474;
    static constexpr UINT kStartDate = 3540;
    static constexpr UINT kEndDate = 3541;
    static constexpr UINT kStartHour = 3547;
    static constexpr UINT kEndHour = 3548;
    static constexpr UINT kStartMinute = 3551;
    static constexpr UINT kStartMinuteSpin = 3552;
    static constexpr UINT kEndMinute = 3553;
    static constexpr UINT kEndMinuteSpin = 3554;
    static constexpr UINT kStartField = 3555;
    static constexpr UINT kEndField = 3556;
    static constexpr UINT kGmt = 3695;
    static constexpr UINT_PTR kFieldTimer = 19;

    explicit CQRCodeTemplate(CWnd* parent = nullptr);

    // Set by the page before the run.
    BarcodeContentRecord* record = nullptr;
    CString contentText;        // the rows as the page joined them
    CStringArray fieldNames;    // data fields and variables offered in every field list

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    void ShowTemplate(int kind, bool show);
    void TakeFieldsFromRecord();
    void SpreadPlainText(int kind);
    bool ReadTemplateIntoRecord();
    void RunPendingTimer();
    void SetEventControlsEnabled(bool start, bool enable);
    void UpdateCounter(UINT edit, UINT counter);

    void OnTypeChange();
    void OnFieldChosen(UINT id);
    void OnStartFieldEdit();
    void OnEndFieldEdit();
    void OnStartFieldLeft();
    void OnEndFieldLeft();
    void OnSubjectLeft();
    void OnGmt();
    void OnMessageChange();
    void OnContentChange();
    void OnMessageFocus();
    void OnMessageFieldChosen();
    void OnStartMinuteSpin(NMHDR& header, LRESULT& result);
    void OnEndMinuteSpin(NMHDR& header, LRESULT& result);

    int kind_ = kContentNone;
    bool gmt_ = false;
    bool prefill_ = false;
    bool modified_ = false;
    bool timerPending_ = false;
    bool ready_ = false;
    std::map<UINT, CString> texts_;     // the text of each field control
    std::map<UINT, CString> opening_;   // the same when the dialog opened
    BarcodeContentRecord recordAtOpening_;
};
