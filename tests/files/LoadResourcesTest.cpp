/*
 * Checks what happens around loading a form: collecting the resources it lacks, choosing the
 * dialog that reports them, fetching data files and moving form settings. The document's list of
 * missing resources is the shared state: AddMissingResource fills it and
 * ChooseMissingResourcesDialog picks a dialog from the kinds it finds there. The last tests cover
 * saving compiled forms, where the document must keep its own path whatever is written.
 */
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "model/DataDefinition.h"
#include "files/CompiledForms.h"
#include "files/DesignFormSettings.h"
#include "files/FormSettings.h"
#include "model/MissingResources.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CView.h"

namespace {

using LoadResources = FilesFixture;

s_MissingResources Entry(std::u16string_view name, int32_t kind)
{
    s_MissingResources entry;
    platform::CopyToField(entry.name, name);
    entry.kind = kind;
    return entry;
}

// A name in the document's substitutions is not listed and marks the frame instead, while a name
// in square brackets is an exclusion and the only case here that returns false. A duplicate still
// returns true, so the result doesn't tell whether an entry was added. The four left are Arial,
// arial, a.png as an image and a.png as a data file.
TEST_F(LoadResources, MissingResourcesAreListedOnceAndExclusionsAreHonoured)
{
    doc().ResourceSubstitutions = {u"swapped.png", u"[hidden.png]"};
    EXPECT_TRUE(AddMissingResource(doc(), &frame_, Entry(u"Arial", kMissingFont)));
    EXPECT_TRUE(AddMissingResource(doc(), &frame_, Entry(u"arial", kMissingFont)));      // fonts: exact names
    EXPECT_TRUE(AddMissingResource(doc(), &frame_, Entry(u"a.png", kMissingImage)));
    EXPECT_TRUE(AddMissingResource(doc(), &frame_, Entry(u"A.PNG", kMissingImage)));     // images: any case
    EXPECT_TRUE(AddMissingResource(doc(), &frame_, Entry(u"a.png", kMissingDataFile)));  // another kind
    EXPECT_FALSE(frame_.m_SubstitutionApplied);
    EXPECT_TRUE(AddMissingResource(doc(), &frame_, Entry(u"SWAPPED.png", kMissingLogo)));
    EXPECT_TRUE(frame_.m_SubstitutionApplied);
    EXPECT_FALSE(AddMissingResource(doc(), &frame_, Entry(u"hidden.png", kMissingImage)));
    EXPECT_EQ(doc().MissingResources.GetSize(), 4);
}

// Logos and images share one dialog. A data file beside them calls for the combined one, which is
// also the answer for an empty list.
TEST_F(LoadResources, TheDialogFollowsTheKindsMissing)
{
    EXPECT_EQ(ChooseMissingResourcesDialog(doc()), MissingResourcesDialog::Combined);
    AddMissingResource(doc(), &frame_, Entry(u"logo", kMissingLogo));
    AddMissingResource(doc(), &frame_, Entry(u"a.png", kMissingImage));
    EXPECT_EQ(ChooseMissingResourcesDialog(doc()), MissingResourcesDialog::Images);
    AddMissingResource(doc(), &frame_, Entry(u"data.csv", kMissingDataFile));
    EXPECT_EQ(ChooseMissingResourcesDialog(doc()), MissingResourcesDialog::Combined);
    doc().MissingResources.RemoveAll();
    AddMissingResource(doc(), &frame_, Entry(u"data.csv", kMissingDataFile));
    EXPECT_EQ(ChooseMissingResourcesDialog(doc()), MissingResourcesDialog::Data);
    doc().MissingResources.RemoveAll();
    AddMissingResource(doc(), &frame_, Entry(u"Arial", kMissingFont));
    EXPECT_EQ(ChooseMissingResourcesDialog(doc()), MissingResourcesDialog::Fonts);
}

// An existing copy counts as success, so true means the file is in the form's folder, not that it
// was just copied.
TEST_F(LoadResources, DataFileOfTheGlobalFolderIsCopiedIntoTheFormsOwn)
{
    WriteFile("GlobalData/names.csv", "a,b\n1,2\n");
    std::filesystem::create_directories(root_ / "Data");
    EXPECT_TRUE(CopyDataFileToDataFolder(doc(), u"names.csv"));
    EXPECT_EQ(ReadFile("Data/names.csv"), "a,b\n1,2\n");
    WriteFile("GlobalData/names.csv", "changed\n");
    EXPECT_TRUE(CopyDataFileToDataFolder(doc(), u"names.csv"));
    EXPECT_EQ(ReadFile("Data/names.csv"), "a,b\n1,2\n");  // the form's copy is kept
    EXPECT_FALSE(CopyDataFileToDataFolder(doc(), u"nowhere.csv"));
}

// The last argument gives the direction: false copies document to record, true copies back. The
// open file pointer stays out both ways; otherwise the record would share the document's file, or
// the copy back would overwrite the pointer with the record's null.
TEST_F(LoadResources, FormSettingsMoveBetweenDocumentAndRecordButNotTheOpenFile)
{
    int open = 0;
    doc().DataSettings.definition.lineLength = 132;
    doc().DataSettings.definition.fields.SetSize(3);
    doc().DataSettings.definition.openFile = &open;
    DataDefinition record;
    CopyFormSettings(doc(), record, false);
    EXPECT_EQ(record.lineLength, 132);
    EXPECT_EQ(record.fields.GetSize(), 3);
    EXPECT_EQ(record.openFile, nullptr);
    record.lineLength = 80;
    record.fields.SetSize(1);
    CopyFormSettings(doc(), record, true);
    EXPECT_EQ(doc().DataSettings.definition.lineLength, 80);
    EXPECT_EQ(doc().DataSettings.definition.fields.GetSize(), 1);
    EXPECT_EQ(doc().DataSettings.definition.openFile, &open);
}

// Only the call for copy.dtd leaves a file behind. Both saves are given another path, yet
// DocumentPath must still name the original, or later work on the document would go to the copy.
TEST_F(LoadResources, CompiledFormsWriteNothingButTheDesignFileAndKeepThePath)
{
    doc().DocumentPath = Wide("Forms/businesscard.dtd");
    SaveCompiledForm(nullptr, doc(), u"bcard.frm", Wide("Forms/bcard"), 2, false, true, 0);
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/businesscard.dtd"));
    EXPECT_FALSE(Exists("Forms/bcard.FRM"));
    EXPECT_FALSE(Exists("Forms/businesscard.FSL"));
    SaveCompiledForm(nullptr, doc(), u"copy.dtd", Wide("Forms/copy"), 7, false, false, 0);
    EXPECT_TRUE(Exists("Forms/copy.dtd"));
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/businesscard.dtd"));

    // The marker is cleared even when there is no view to compile from.
    doc().CompiledMarker = 1;
    CompileFormForArchive(doc(), nullptr);
    EXPECT_EQ(doc().CompiledMarker, 0);
    CView view;
    CompileFormForArchive(doc(), &view);
    EXPECT_FALSE(Exists("Forms/businesscard.PS"));
}

}  // namespace
