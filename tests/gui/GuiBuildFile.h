#pragma once
// Pictures the window tests keep as artefacts lie in the build folder.
#include <QString>

#include "TestPaths.h"

namespace guitest {

inline QString BuildFile(const QString& name)
{
    return QString::fromStdString(testpaths::BuildDir()) + u'/' + name;
}

}  // namespace guitest
