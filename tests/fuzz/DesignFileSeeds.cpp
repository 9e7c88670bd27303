// Writes design files to start the fuzz corpus from: an empty form and a
// form with an object of every kind. Usage: design_file_seeds <folder>

#include <cstdio>
#include <fstream>
#include <string>

#include "files/DesignFileIo.h"
#include "fuzz/FuzzHost.h"
#include "model/CDravikDoc.h"

namespace {

// Scales before resolving, so Dots(600) passes 600000 with UnitInch. The product is formed in 32
// bits, which limits dots to 2,147,483.
value_unit Dots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

void Write(const std::string& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement. It creates no
    // folders, so the target folder must already exist.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: design_file_seeds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Declared before the document so that it is destroyed after it; NewDocument sets the document
    // up with the environment's frame.
    FuzzEnvironment environment;
    auto doc = environment.NewDocument();
    // Has to come before the objects are added, because the same document is filled below and
    // written again.
    Write(folder + "/empty.dtd", DesignFileBytes(*doc));
    CFormLine* line = doc->AddNewLine(0);
    line->x1 = Dots(100);
    line->x2 = Dots(600);
    line->startXDots = 100;
    line->endXDots = 600;
    doc->AddNewBox(0);
    doc->AddNewCircle(0);
    doc->AddNewPath(0)->points.resize(2);
    doc->AddNewText(0)->runs.Add(text_data_record{});
    doc->AddNewLogo(0);
    doc->AddNewImage(0)->fileName = u"a.png";
    doc->AddNewDataBox(0)->runs.Add(text_data_record{});
    doc->AddNewOmrField(0);
    doc->AddNewDDGraph(0);
    doc->DesignItems.dataLayout = kLayoutDelimited;
    doc->DataSettings.dataFileName = u"data.csv";
    doc->DesignItems.closingNote = u"note";
    Write(folder + "/every-kind.dtd", DesignFileBytes(*doc));
    return 0;
}
