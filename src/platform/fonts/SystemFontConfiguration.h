#pragma once

// The process's fontconfig configuration, read before anything else uses
// fontconfig.

namespace platform {

// Reads the system's configuration as fontconfig's own start does (its
// configuration file and what that includes) and makes it the process's
// current one, which the font resolvers of the program and of the PDF
// module share. fontconfig's own start also parses every template of its
// templates folder (conf.avail) that no configuration includes, only to
// describe them, two dozen files more at every start. Does nothing when
// the configuration cannot be read or names no cache folder (fontconfig's
// own start then makes its fallback); never call it after fontconfig has a
// current configuration that others use.
void LoadSystemFontConfiguration();

}  // namespace platform
