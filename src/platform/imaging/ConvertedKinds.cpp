/*
 * Picks the converter for a format, describes its command line as a ConverterRun and lets
 * RunConverter carry it out. The descriptions hold functions rather than finished arguments,
 * because the folder they name does not exist until RunConverter makes it. Photoshop files take
 * another way, through ConvertPsdToPng, with no program run. ConvertImage also records whether the
 * result is a raster, SVG or PDF, so that the caller knows which reader comes next.
 */
#include "platform/imaging/ConvertedKinds.h"

#include "platform/imaging/ConverterRun.h"
#include "platform/imaging/freeimage/FreeImageCodec.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"

namespace platform {

namespace {

// A document's first start of LibreOffice sets up its profile as well.
constexpr auto kOfficeTimeLimit = std::chrono::minutes(3);

// The axes fall back to 300 separately: 200 and 0 give "200x300".
std::string Density(const ImageLoadOptions& options) {
  return std::to_string(options.xResolution > 0 ? options.xResolution : 300) + "x" +
         std::to_string(options.yResolution > 0 ? options.yResolution : 300);
}

ConverterRun GraphicsMagickRun(const char* inputName, const ImageLoadOptions& options, bool vector) {
  ConverterRun run;
  run.program = "gm";
  run.inputName = inputName;
  // The density is worked out now and kept by value; the function runs later and so holds no
  // reference to the options.
  run.arguments = [vector, density = Density(options)](const ConverterPaths& paths) {
    std::vector<std::string> arguments{"convert"};
    // GraphicsMagick applies the density to files read after it, so it must come before the input.
    // Pixel formats such as PCX have no use for it.
    if (vector) arguments.insert(arguments.end(), {"-density", density});
    arguments.insert(arguments.end(), {paths.input, "png:" + paths.folder + "/converted.png"});
    return arguments;
  };
  run.output = [](const ConverterPaths& paths) { return paths.folder + "/converted.png"; };
  return run;
}

ConverterRun EnhancedMetafileRun() {
  ConverterRun run;
  run.program = "emf2svg-conv";
  run.inputName = "metafile.emf";
  // The file named after -o must match the one run.output returns, or RunConverter finds nothing
  // to read.
  run.arguments = [](const ConverterPaths& paths) {
    return std::vector<std::string>{"-i", paths.input, "-o", paths.folder + "/converted.svg"};
  };
  run.output = [](const ConverterPaths& paths) { return paths.folder + "/converted.svg"; };
  return run;
}

// A profile of the run's own: no other LibreOffice, open or converting,
// shares it or its lock.
ConverterRun OfficeRun(const char* inputName) {
  ConverterRun run;
  run.program = "soffice";
  run.inputName = inputName;
  run.timeLimit = kOfficeTimeLimit;
  run.arguments = [](const ConverterPaths& paths) {
    return std::vector<std::string>{"--headless",
                                    "--norestore",
                                    "--nolockcheck",
                                    "-env:UserInstallation=file://" + paths.folder + "/profile",
                                    "--convert-to",
                                    "pdf",
                                    "--outdir",
                                    paths.folder,
                                    paths.input};
  };
  // LibreOffice names its output after the input with the new extension. ConvertImage passes names
  // that begin with "document.", which is why this one can be fixed.
  run.output = [](const ConverterPaths& paths) { return paths.folder + "/document.pdf"; };
  return run;
}

}  // namespace

// EPS is left out, although ConverterOfFormat names a program for it; ConvertImage has no case for
// it either.
bool IsConvertedFormat(int format) {
  return format == kFormatPcx || format == kFormatPsd || format == kFormatWmf || format == kFormatEmf ||
         format == kFormatWordDocument || format == kFormatSpreadsheet;
}

// Must stay in step with the programs set in the run functions above. The two document formats
// share a program but need different packages.
ConverterName ConverterOfFormat(int format) {
  switch (format) {
    case kFormatPcx:
    case kFormatWmf: return {"gm", "graphicsmagick"};
    case kFormatEmf: return {"emf2svg-conv", "emf2svg"};
    case kFormatWordDocument: return {"soffice", "libreoffice-writer-nogui"};
    case kFormatSpreadsheet: return {"soffice", "libreoffice-calc-nogui"};
    case kFormatEps: return {"gs", "ghostscript"};
    case kFormatPsd: return {kFreeImageLibrary, "libfreeimage3"};
    default: return {};
  }
}

int ConvertImage(std::span<const std::uint8_t> bytes, int format, const ImageLoadOptions& options,
                 ConvertedImage& out) {
  ConvertedImage converted;
  // A format without a case below keeps this result.
  int result = kImageFormatNotSupported;
  switch (format) {
    case kFormatPsd: result = ConvertPsdToPng(bytes, converted.bytes); break;
    case kFormatPcx: result = RunConverter(bytes, GraphicsMagickRun("image.pcx", options, false), converted.bytes); break;
    case kFormatWmf: result = RunConverter(bytes, GraphicsMagickRun("metafile.wmf", options, true), converted.bytes); break;
    case kFormatEmf:
      converted.kind = ConvertedImage::kSvg;
      result = RunConverter(bytes, EnhancedMetafileRun(), converted.bytes);
      break;
    case kFormatWordDocument:
    case kFormatSpreadsheet: {
      // The content decides the name LibreOffice reads it by: an OLE file or
      // a zip of the newer kind.
      const bool zip = bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == 'K';
      const bool sheet = format == kFormatSpreadsheet;
      converted.kind = ConvertedImage::kPdf;
      // Word-processor bytes starting with "PK" are written as document.docx, others as
      // document.doc.
      result = RunConverter(bytes, OfficeRun(sheet ? (zip ? "document.xlsx" : "document.xls")
                                                   : (zip ? "document.docx" : "document.doc")),
                            converted.bytes);
      break;
    }
    default: break;
  }
  // The caller's image is replaced on success alone, so a failed run leaves neither a new kind nor
  // partial bytes in it.
  if (result == kImageSuccess) out = std::move(converted);
  return result;
}

}  // namespace platform
