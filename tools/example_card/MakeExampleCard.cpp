// Writes the example's business card form and its job into a user folder:
//
//   make_example_card USER_FOLDER [--no-qr NAME | --fields-only NAME | --pictures NAME | --postal-bars NAME |
//                                  --card-postal-bars NAME]
//
// The form goes to Forms/BusinessCard.dtd and the job to
// Forms/BusinessCards.hvj, both naming Data/BusinessCards.csv. With --no-qr
// the card without its QR Code is written as Forms/NAME.dtd with a job
// Forms/NAME.hvj (the benchmark's second card); --fields-only leaves out
// the border and the firm's name, and --pictures adds two pictures, one
// chosen by a rule, written to the user folder's Images; --postal-bars is
// the fields-only card with its title drawn through the POSTNET barcode
// face, without a frame, and --card-postal-bars the same title on the card
// with its border and the firm's name.

#include <filesystem>
#include <iostream>
#include <string>

#include "app/UnattendedUiHost.h"
#include "example_card/ExampleCardForm.h"
#include "example_card/ExampleCardJob.h"
#include "platform/files/Path.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/Utf.h"
#include "platform/ui/UiSession.h"
#include "workspace/Workspace.h"

int main(int argc, char** argv)
{
    const std::string variant = argc == 4 ? argv[2] : std::string();
    if (argc != 2 && !(argc == 4 && (variant == "--no-qr" || variant == "--fields-only" || variant == "--pictures" ||
                                     variant == "--postal-bars" || variant == "--card-postal-bars"))) {
        std::cerr << "usage: make_example_card USER_FOLDER [--no-qr NAME | --fields-only NAME | --pictures NAME |"
                     " --postal-bars NAME | --card-postal-bars NAME]\n";
        return 2;
    }
    UnattendedUiHost host(std::cerr);
    platform::UiSession session(host);
    Workspace workspace;
    // The installed font families are the card's fonts, as in the program.
    platform::ProfileStore settings(u"make_example_card");
    settings.SetFolder(platform::FromOsPath((std::filesystem::temp_directory_path() / "make_example_card").string()));
    workspace.m_SettingsStore = &settings;
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    workspace.UserFolder = platform::JoinPath(platform::FromOsPath(argv[1]), u"");
    SetWorkspace(&workspace);

    const bool withQr = argc == 2;
    const CString name = withQr ? CString(u"BusinessCard") : platform::FromOsPath(argv[3]);
    const CString jobName = withQr ? CString(u"BusinessCards") : name;
    const CString forms = platform::JoinPath(workspace.UserFolder, u"Forms");
    const CString dataFile = u"BusinessCards.csv";

    ExampleCardOptions card;
    card.qrCode = withQr;
    card.fixedContent = variant != "--fields-only" && variant != "--postal-bars";
    card.dataFileName = dataFile;
    card.pictures = variant == "--pictures";
    card.postalBars = variant == "--postal-bars" || variant == "--card-postal-bars";
    card.imagesFolder = platform::JoinPath(workspace.UserFolder, u"Images");
    ExampleJobOptions job;
    job.formName = name + u".dtd";
    job.dataFileName = dataFile;
    const bool written = WriteExampleCardForm(workspace, platform::JoinPath(forms, name + u".dtd"), card)
        && WriteExampleCardJob(workspace, platform::JoinPath(forms, jobName + u".hvj"), job);
    SetWorkspace(nullptr);
    if (!written)
        return 1;
    std::cout << platform::Utf16ToUtf8(platform::JoinPath(forms, jobName + u".hvj")) << '\n';
    return 0;
}
