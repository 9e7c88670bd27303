/*
 * Finds an icon by name in two stages and remembers the answer. Qt's own theme lookup goes first;
 * if it gives nothing, the folders of installed themes are searched for PNG files, plain or
 * symbolic. Either result, a null icon included, is cached for the life of the process, so a later
 * change of theme does not alter names already asked for.
 */
#include "gui/ThemeIcons.h"

#include <map>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace gui {
namespace {

constexpr const char* kThemeIconSizes[] = {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64"};

// Lists existing theme folders in order of preference: for each search path the current theme, the
// fallback theme, Adwaita, then hicolor. A theme named twice enters once.
QStringList ThemeIconFolders()
{
    QStringList folders;
    for (const QString& base : QIcon::themeSearchPaths() + QStringList{QStringLiteral("/usr/share/icons")})
        for (const QString& theme : {QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("Adwaita"),
                                     QStringLiteral("hicolor")})
            if (!theme.isEmpty()) {
                const QString folder = base + QLatin1Char('/') + theme;
                if (!folders.contains(folder) && QFileInfo(folder).isDir())
                    folders << folder;
            }
    return folders;
}

QIcon ThemeIconFromFiles(const QString& name)
{
    QIcon icon;
    const QStringList files{name + QStringLiteral(".png"), name + QStringLiteral("-symbolic.png"),
                            name + QStringLiteral("-symbolic.symbolic.png")};
    for (const QString& folder : ThemeIconFolders()) {
        for (const char* size : kThemeIconSizes) {
            const QDir sized(folder + QLatin1Char('/') + QLatin1String(size));
            if (!sized.exists())
                continue;
            // One file per size is enough: the first context folder with a match wins, and within
            // it the plain name goes before the symbolic ones.
            bool found = false;
            for (const QString& context : sized.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                for (const QString& file : files) {
                    const QString path = sized.filePath(context + QLatin1Char('/') + file);
                    if (QFileInfo::exists(path)) {
                        // Files of several sizes gather in one QIcon, which picks the fitting one
                        // when drawn.
                        icon.addFile(path);
                        found = true;
                        break;
                    }
                }
                if (found)
                    break;
            }
        }
        // Stops at the first theme that has the icon, so sizes from different themes are not
        // mixed.
        if (!icon.isNull())
            break;
    }
    return icon;
}

}  // namespace

QIcon ThemeIcon(const char* name)
{
    static std::map<std::string, QIcon> cache;
    // Must come before the lookup, since a std::string key cannot be built from a null pointer.
    if (!name)
        return {};
    if (const auto it = cache.find(name); it != cache.end())
        return it->second;
    const QString wanted = QString::fromLatin1(name);
    QIcon icon = QIcon::fromTheme(wanted);
    if (icon.isNull())
        icon = ThemeIconFromFiles(wanted);
    cache.emplace(name, icon);
    return icon;
}

}  // namespace gui
