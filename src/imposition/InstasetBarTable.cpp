/*
 * Turns Instaset bars into lines of text and writes them as one bar table file. WriteBarTableFile
 * formats the bars in the order given, joins the lines in memory and hands the whole text over in
 * one write.
 */
#include "imposition/InstasetBarTable.h"

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/TextConversion.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"

CString FormatInstasetBarLine(const InstasetBar& bar)
{
    // The flag shares the type field, so it is tested here and masked out below: type 0x23 with
    // long edge feed, name A, feed 3900000 and two columns gives *3,'A',3900000,0,0,2,1.
    const bool standard = (bar.type & InstasetBar::kStandardBar) != 0;
    return platform::Format(u"%s%u,'%s',%ld,%ld,%ld,%u%s", standard ? u"*" : u"",
                            bar.type & ~InstasetBar::kStandardBar, platform::FieldText(bar.name),
                            static_cast<long>(bar.feedWidth), static_cast<long>(bar.rightMargin),
                            static_cast<long>(bar.cutSize), bar.columns, bar.longEdgeFeed ? u",1" : u"");
}

bool WriteBarTableFile(OrvexDoc_struct& doc, std::u16string_view fileName, std::span<const InstasetBar> bars)
{
    // A name part as long as the whole name means there is no folder in it.
    const bool hasFolder = FileNamePart(fileName).size() != fileName.size();
    const CString path = hasFolder ? CString(fileName) : GetUserOrProgramFolder(false) + CString(fileName);
    std::string bytes;
    for (const InstasetBar& bar : bars)
        bytes += ToASCII(FormatInstasetBarLine(bar)) + "\r\n";
    const platform::OsResult written = platform::WriteFileAtomically(path, bytes);
    if (!written) {
        ShowFileExceptionMessage(&doc, CFileException::FromErrno(written.error, path), path);
        return true;
    }
    return false;
}
