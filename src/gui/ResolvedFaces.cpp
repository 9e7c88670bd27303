/*
 * Maps a face name to a Qt family by way of a font file: the platform resolver picks the file, Qt
 * loads it on first use, and the family name is kept per path for later calls.
 */
#include "gui/ResolvedFaces.h"

#include <map>

#include <QFontDatabase>
#include <QStringList>

#include "platform/fonts/FontResolver.h"

namespace gui {

QString ResolvedFamily(const std::u16string& face, bool bold, bool italic)
{
    if (face.empty())
        return {};
    const std::optional<platform::FontFile> file =
        platform::SystemFontResolver().Resolve(std::u16string_view(face), bold ? 700 : 400, italic);
    if (!file)
        return {};
    // Each file is handed to Qt once; its family is what Qt names it.
    static std::map<std::string, QString> familyOfFile;
    const auto known = familyOfFile.find(file->path);
    if (known != familyOfFile.end())
        return known->second;
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file->path));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    // A file Qt cannot load falls back to the resolver's family name, which is cached too, so
    // loading is not retried.
    const QString family = families.isEmpty() ? QString::fromStdString(file->family) : families.front();
    familyOfFile.emplace(file->path, family);
    return family;
}

}  // namespace gui
