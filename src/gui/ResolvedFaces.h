#pragma once

// The Qt family of the font file a face name resolves to, the same file
// the design view and the PDF draw that face with.

#include <string>

#include <QString>

namespace gui {

// Empty when no file can be found or Qt cannot read it.
QString ResolvedFamily(const std::u16string& face, bool bold, bool italic);

}  // namespace gui
