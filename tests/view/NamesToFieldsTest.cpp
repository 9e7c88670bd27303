// «Names» of a mail merge turned into field references of the data fields.

#include <gtest/gtest.h>

#include <string>

#include "model/dataTable.h"
#include "model/CFormDataBox.h"
#include "view/NamesToFields.h"
#include "view/TextCommandsFixture.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "view/CDravikView.h"
#include "view/ContextMenu.h"
#include "platform/ui/CMenu.h"

namespace {

using R = text_data_record;

// The base fixture supplies the selected text, the scripted dialogs and the command routing; this
// one adds the two data fields the names are matched against. They are in place before any test
// body runs, so each test starts from the same field list.
class NamesToFields : public TextCommandsFixture {
protected:
    NamesToFields()
    {
        AddField("First_Name");
        // Exactly 127 characters, so that the 200-character name in the scan test finds a field
        // once it has been cut to that length.
        AddField(std::string(127, 'N'));
    }

    // Adds the row straight to the document's data state, so no data file has to be read for a
    // name to count as a field.
    void AddField(const std::string& name)
    {
        dataTable row;
        SetRowName(row, name);
        row.isDataField = 1;
        Doc().DataState.fields.rows.Add(row);
    }

    // Gives an empty string when no box was shown, so a missing message fails as a text mismatch
    // instead of reading back() of an empty list.
    CString LastBox() const
    {
        const auto& boxes = dialogs_.MessageBoxes();
        return boxes.empty() ? CString() : boxes.back().request.text;
    }
};

TEST_F(NamesToFields, ANameOfADataFieldBecomesAReferenceAndTheTextADataBox)
{
    AddSelectedText({Run(u"Dear \u00ABFirst_Name\u00BB", dravis_)});
    EXPECT_TRUE(Update(ID_MERGE2FIELDS).IsEnabled());
    // The answer has to be given before the command, because the box is raised while the command
    // runs.
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_MERGE2FIELDS);
    // An ASSERT, because the cast on the next line is only valid for a data box.
    ASSERT_EQ(view_.selectedKind, KindDataBox);
    auto* box = static_cast<CFormDataBox*>(view_.selectedObject);
    // Selected as a data box, it shows the merged record; its runs keep
    // the references.
    ASSERT_FALSE(box->runs.IsEmpty());
    EXPECT_EQ(box->runs[0].text, u"Dear $$First_Name.");
    // "Dear " is 5 characters and "$$First_Name." is 13, together 18; the stored length must
    // follow the replaced text.
    EXPECT_EQ(box->runs[0].length, 18);
    // The text object is replaced by the data box, not kept beside it.
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects().size(), 0u);
    EXPECT_EQ(LastBox(), u"1 \u00ABNames\u00BB changed to fields; 0 \u00ABNames\u00BB unchanged");
}

TEST_F(NamesToFields, ABarcodesMenuOffersItsNamesAsFields)
{
    Doc().DataState.dataFileName = u"guests.csv";
    CFormText* code = AddSelectedText({Run(u"\u00ABFirst_Name\u00BB", dravis_)});
    // With this field set, the same selected text gets the barcode menu from ChooseContextMenu.
    code->qrCode = 1;
    ASSERT_EQ(view_.contextMenus.ChooseContextMenu(&Doc()), kContextMenuBarcode);
    const auto menu = view_.contextMenus.BuildContextMenu(kContextMenuBarcode, Doc());
    const CMenu::Item* entry = menu->FindCommand(ID_MERGE2FIELDS);
    ASSERT_NE(entry, nullptr) << "a barcode's data is not offered the names";
    EXPECT_TRUE(entry->enabled);
    EXPECT_EQ(entry->text, u"Replace \u00ABNames\u00BB with field names");
    // The menu is built afresh for each check, so its enabled state must follow the runs as they
    // are now. The name is put back before the command is sent.
    code->runs[0].text = u"plain";
    EXPECT_FALSE(view_.contextMenus.BuildContextMenu(kContextMenuBarcode, Doc())->FindCommand(ID_MERGE2FIELDS)->enabled);
    code->runs[0].text = u"\u00ABFirst_Name\u00BB";
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_MERGE2FIELDS);
    ASSERT_EQ(view_.selectedKind, KindDataBox);
    auto* box = static_cast<CFormDataBox*>(view_.selectedObject);
    EXPECT_TRUE(box->IsBarcode()) << "the barcode stays a barcode of the field";
    EXPECT_EQ(box->runs[0].text, u"$$First_Name.");
}

TEST_F(NamesToFields, ScansCountNamesFoundAndNotFound)
{
    // `applied` is the run after replacing. The first row shows that the lookup ignores case and
    // that the reference takes the field's own spelling; the third that a closing mark without an
    // opening one is no name.
    const struct {
        const char16_t* text;
        unsigned found, notFound;
        const char16_t* applied;
    } cases[] = {
        {u"\u00ABfirst_name\u00BB!", 1, 0, u"$$First_Name.!"},
        {u"\u00ABNobody\u00BB and \u00ABFirst_Name\u00BB", 1, 1, u"\u00ABNobody\u00BB and $$First_Name."},
        {u"no names \u00BB here", 0, 0, u"no names \u00BB here"},
    };
    for (const auto& c : cases) {
        CFormText text;
        text.runs.Add(Run(c.text, dravis_));
        // Both counts start at 9, which no case expects, so a count left unwritten cannot pass for
        // a 0 or a 1.
        unsigned found = 9, notFound = 9;
        // The first argument chooses between counting (false) and replacing (true); both passes
        // run on the same text, so the scan must leave it whole for the second.
        ReplaceGuillemetNames(false, text, Doc(), found, notFound);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(notFound, c.notFound);
        EXPECT_EQ(text.runs[0].text, c.text) << "a scan changes nothing";
        ReplaceGuillemetNames(true, text, Doc(), found, notFound);
        EXPECT_EQ(text.runs[0].text, c.applied);
    }
    // A name of 200 characters is looked up by its first 127.
    CFormText text;
    text.runs.Add(Run(u"\u00AB" + CString(200, u'N') + u"\u00BB", dravis_));
    unsigned found = 0, notFound = 0;
    ReplaceGuillemetNames(false, text, Doc(), found, notFound);
    EXPECT_EQ(found, 1u);
}

TEST_F(NamesToFields, TheFieldCodeBeforeANameGoesOnlyWhenTheNameIsAField)
{
    CFormText text;
    // The field code is split across two runs, so removing it has to cross the run boundary: the
    // first run keeps "Hello " and the second, which held nothing else, is missing from the four
    // texts expected below.
    text.runs.Add(Run(u"Hello { MERGE", dravis_));
    text.runs.Add(Run(u"FIELD x }  ", dravis_));
    text.runs.Add(Run(u"\u00ABFirst_Name\u00BB!", dravis_));
    // This code stands before a name that is no data field, so both the code and the name must
    // survive unchanged.
    text.runs.Add(Run(u"{ MERGEFIELD y } ", dravis_));
    text.runs.Add(Run(u"\u00ABOther\u00BB", dravis_));
    unsigned found = 0, notFound = 0;
    ReplaceGuillemetNames(true, text, Doc(), found, notFound);
    EXPECT_EQ(found, 1u);
    EXPECT_EQ(notFound, 1u);
    EXPECT_EQ(Texts(text), (std::vector<CString>{u"Hello ", u"$$First_Name.!", u"{ MERGEFIELD y } ", u"\u00ABOther\u00BB"}));
}

TEST_F(NamesToFields, WithoutNamesTheUserIsToldAndTheUndoStepStays)
{
    CFormText* text = AddSelectedText({Run(u"Plain text", dravis_)});
    EXPECT_FALSE(Update(ID_MERGE2FIELDS).IsEnabled());
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_MERGE2FIELDS);
    EXPECT_EQ(LastBox(), u"No \u00ABNames\u00BB found; therefore no modifications were made to this page");
    // Compares the pointer: the selection is still the same text object, not a data box made from
    // it.
    EXPECT_EQ(view_.selectedObject, text);
    EXPECT_TRUE(Update(ID_EDIT_UNDO).IsEnabled());
}

}  // namespace
