#pragma once
// Where the build keeps what the tests use: the source tree's test data and
// example, the build folder, the program and the PDF modules. The values are
// in one small file the build generates, so that the test code compiles to
// the same objects in every clone and the compiler cache serves another clone.
#include <string>

namespace testpaths {

std::string SourceDir();
std::string TestDataDir();
std::string ExampleDir();
std::string BuildDir();
std::string ProgramPath();
std::string PdfModulePath();
// The tool that makes the example's forms (tools/example_card).
std::string ExampleToolPath();
// Stand-in PDF modules: one complete, one that lacks a single function.
std::string PdfStubCompletePath();
std::string PdfStubIncompletePath();

}  // namespace testpaths
