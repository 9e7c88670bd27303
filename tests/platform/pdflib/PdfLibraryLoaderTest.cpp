/*
 * Checks how a PdfLibrary binds a shared module: a path that cannot be opened, a module that lacks
 * the names, the project's own module, and a lookup that withholds one name. That last case opens
 * the module with dlopen and hands its own lookup to BindPdfFunctions; the others go through a
 * PdfLibrary object. The closing tests hold the name list to strict order and show that instance
 * handles keep separate documents.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>

#include "PdfTestSupport.h"
#include "platform/pdflib/PdfLibrary.h"

namespace {

using platform::PdfFunctions;
using platform::PdfLibrary;

TEST(PdfLibraryLoader, MissingModuleIsIncompleteWithNothingBound)
{
    PdfLibrary library("/nonexistent/folder/" + std::string(PdfLibrary::kFileName));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.IsComplete());
    EXPECT_EQ(library.Instance(), 0);
    EXPECT_EQ(library.Functions().DPLCreateLibrary, nullptr);
    EXPECT_EQ(library.Functions().DPLNewPage, nullptr);
    EXPECT_FALSE(library.LoadError().empty());
}

TEST(PdfLibraryLoader, ModuleWithoutTheFunctionsIsIncompleteAndMakesNoInstance)
{
    // Any shared library that is not ours lacks every name.
    PdfLibrary library("libm.so.6");
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_FALSE(library.IsComplete());
    EXPECT_EQ(library.Instance(), 0);
    EXPECT_EQ(library.MissingFunctions().size(), platform::PdfFunctionCount());
}

TEST(PdfLibraryLoader, OurModuleIsCompleteAndMakesAnInstance)
{
    PdfLibrary library(pdftest::ModulePath());
    EXPECT_TRUE(library.IsComplete());
    EXPECT_TRUE(library.MissingFunctions().empty());
    EXPECT_GT(library.Instance(), 0);
}

TEST(PdfLibraryLoader, OneMissingNameMakesTheTableIncompleteAndLeavesOnlyItUnbound)
{
    void* module = dlopen(pdftest::ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    PdfFunctions table;
    // The lookup hides one name and passes the rest to dlsym, so the table must end with exactly
    // one gap and binding must go on past it.
    const auto missing = platform::BindPdfFunctions(table, [module](const char* name) -> void* {
        return std::string(name) == "DPLUseUnsafeContentStreams" ? nullptr : dlsym(module, name);
    });
    EXPECT_EQ(missing, std::vector<std::string>{"DPLUseUnsafeContentStreams"});
    EXPECT_EQ(table.DPLUseUnsafeContentStreams, nullptr);
    EXPECT_NE(table.DPLAddArcToPath, nullptr);
    EXPECT_NE(table.DPLUseKerning, nullptr);
    dlclose(module);
}

TEST(PdfLibraryLoader, FunctionNamesAreUniqueAndInByteOrder)
{
    const auto& names = platform::PdfFunctionNames();
    ASSERT_EQ(names.size(), platform::PdfFunctionCount());
    // Strictly rising neighbours prove both claims at once, since a repeated name would compare
    // equal and fail.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(std::string(names[i - 1]), std::string(names[i]));
}

TEST(PdfLibraryLoader, InstancesAreIndependentAndReleasedOnce)
{
    PdfLibrary library(pdftest::ModulePath());
    const auto& f = library.Functions();
    const int32_t second = f.DPLCreateLibrary();
    ASSERT_GT(second, 0);
    EXPECT_NE(second, library.Instance());
    // An instance starts with one page, so this makes two in the second while the first stays at
    // one.
    f.DPLNewPage(second);
    EXPECT_EQ(f.DPLPageCount(library.Instance()), 1);
    // The released instance is the one last found.
    EXPECT_EQ(f.DPLPageCount(second), 2);
    EXPECT_EQ(f.DPLReleaseLibrary(second), 1);
    EXPECT_EQ(f.DPLReleaseLibrary(second), 0);
    // A released instance answers with the failure result, never a crash.
    EXPECT_EQ(f.DPLPageCount(second), 0);
    EXPECT_EQ(f.DPLNewPage(second), 0);
}

}  // namespace
