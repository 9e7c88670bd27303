// The Save Template dialog driven as a user would.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreFixture.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

namespace {

using ST = CSaveAsTemplate;

// Writes a built-in, an Intl and a user template file before a dialog is opened, so that name
// look-ups find entries in them. Business Cards comes from VUV.tpl and Mine from VUV_user.tpl, the
// two names the tests below collide with.
class SaveAsTemplate : public CoreFixture {
protected:
    SaveAsTemplate()
    {
        std::ofstream(Path("VUV.tpl"), std::ios::binary) << "TYPE=5\nNAME='Business Cards'\nVSIZE=L,1050,600\n";
        std::ofstream(Path("VUV-Intl.tpl"), std::ios::binary) << "TYPE=5\nNAME='A4 Cards'\nVSIZE=L,1050,600\n";
        std::ofstream(Path("VUV_user.tpl"), std::ios::binary) << "TYPE=5\nNAME='Mine'\nVSIZE=L,1050,600\n";
    }

    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const auto& box : ui_.MessageBoxes())
            texts.push_back(box.request.text);
        return texts;
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};

TEST_F(SaveAsTemplate, VoruVodProjectOpensWithItsTypesAndRenamesABuiltInName)
{
    ST dialog(doc());
    dialog.Type = kTemplateVoruVod;
    dialog.PreselectType = true;
    dialog.CutterProject = true;
    dialog.DefaultName = u"voruvod - Business Cards";
    ui_.OnDialog(ST::IDD, [](platform::DialogDriver& d) {
        auto& types = static_cast<CComboBox&>(d.Control(ST::kType));
        // ASSERT leaves only this handler, not the test. It guards the fixed indices 11 and 12
        // below.
        ASSERT_EQ(types.GetCount(), 13);
        EXPECT_EQ(types.GetLBText(types.GetCurSel()), u"VoruVod");
        EXPECT_EQ(types.GetLBText(11), u"Duplo");
        EXPECT_EQ(types.GetLBText(12), u"Graphic Whizard");
        // The type prefix is taken off the default name in spite of its lower case, and as
        // Business Cards is already a name in VUV.tpl the box offers it with _1 added.
        EXPECT_EQ(d.Text(ST::kTemplate), u"Business Cards_1");
        EXPECT_EQ(d.Text(ST::kMessage), u"Custom/Bespoke template 'Business Cards'\nmatches existing template; "
                                        u"please choose another name or Skip to bypass saving template and just save QNT");
        EXPECT_TRUE(d.IsVisible(ST::kSkip));
        EXPECT_TRUE(d.IsVisible(ST::kSend));
        EXPECT_TRUE(d.IsEnabled(IDOK));
        d.Click(ST::kSkip);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ui_.Failures().empty());
    // Skip ends the dialog with IDOK just as saving does, so a caller has to read SkipPressed to
    // tell the two apart.
    EXPECT_TRUE(dialog.SkipPressed);
    EXPECT_EQ(dialog.TemplateName, u"Business Cards_1");
}

TEST_F(SaveAsTemplate, UserNameExistsAndAnEmptyNameCannotBeSaved)
{
    ST dialog(doc());
    dialog.Type = kTemplateVoruVod;
    dialog.TypeText = u"VoruVod";
    dialog.TemplateName = u"Something";
    ui_.OnDialog(ST::IDD, [&dialog](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(ST::kMessage), u"Update template library with settings used in active job");
        EXPECT_FALSE(d.IsVisible(ST::kSend)) << "not a cutter project";
        EXPECT_FALSE(d.IsVisible(ST::kSendNote));
        d.Type(ST::kTemplate, u"Mine");
        // The match with the user file shows up while typing, before a button is pressed.
        EXPECT_TRUE(dialog.NameExists);
        EXPECT_TRUE(d.Dialog().IsDlgButtonChecked(ST::kNameExists));
        d.Type(ST::kTemplate, u"");
        EXPECT_FALSE(d.IsEnabled(IDOK));
        // The name differs from the starting Something only in case and still counts as unchanged,
        // so OK asks first. The queued No keeps the dialog open; Other then passes without a
        // second question.
        d.Type(ST::kTemplate, u"something").Click(IDOK);
        EXPECT_FALSE(d.Dialog().IsEnded()) << "No to keeping the starting name";
        d.Type(ST::kTemplate, u"Other").Click(IDOK);
    });
    // The answer is queued before DoModal, since the box comes up while the modal dialog is still
    // running.
    ui_.AnswerMessageBox(IDNO);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ui_.Failures().empty());
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{u"Template name needs to be changed if original template is to be "
                                                u"kept. Do you want to proceed without changing name?"}));
    EXPECT_EQ(dialog.TemplateName, u"Other");
    EXPECT_FALSE(dialog.SkipPressed);
}

TEST_F(SaveAsTemplate, BleedStartsAtTheUnitsDefault)
{
    for (const int metric : {0, 1}) {
        ST dialog(doc());
        dialog.Type = kTemplateVoruVod;
        dialog.TemplateName = u"New";
        dialog.UpdateFromCutter = true;
        dialog.Metric = metric;
        ui_.OnDialog(ST::IDD, [](platform::DialogDriver& d) {
            EXPECT_EQ(d.Text(ST::kMessage), u"Updating Kestrix template with settings from the VoruVod");
            // The bleed box is ticked but no value is typed, so the text checked afterwards is the
            // one the dialog fills in: 3 for metric, .125 otherwise.
            d.Check(ST::kBleed).Click(ST::kPortrait).Type(ST::kTemplate, u"Newer").Click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.BleedText, metric ? u"3" : u".125");
        EXPECT_EQ(dialog.Orientation, 1);
        EXPECT_EQ(dialog.BleedOn, 1);
    }
}

TEST(SaveAsTemplateTypes, NamesGiveTheirTypesAndAnUnknownNameNone)
{
    EXPECT_EQ(TemplateTypeFromName(u"Double Sided Letter"), 3u);
    EXPECT_EQ(TemplateTypeFromName(u"Triumph Cutter"), 9u);
    // TYPE=0 occurs in template files, so 0 could not stand for an unknown name; an empty optional
    // does.
    EXPECT_EQ(TemplateTypeFromName(u"Stickers"), std::nullopt);
}

}  // namespace
