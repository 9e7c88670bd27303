// Making documents: a new form as the program makes it, a bare document
// record, and the working copy the output run takes of a form.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/Path.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "workspace/Workspace.h"

namespace {

// The workspace a new document takes its defaults from, for one benchmark.
// Its user folder is an empty one of its own, so that the resource-set
// lookup a new document makes lists no unrelated files.
class WorkspaceScope {
public:
    WorkspaceScope() : session_(host_)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvanis-model-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        workspace_.UserFolder = platform::FromOsPath(folder_.string() + "/");
        SetWorkspace(&workspace_);
    }
    ~WorkspaceScope()
    {
        SetWorkspace(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    WorkspaceScope(const WorkspaceScope&) = delete;
    WorkspaceScope& operator=(const WorkspaceScope&) = delete;

private:
    platform::HeadlessUiHost host_;
    platform::UiSession session_;
    Workspace workspace_;
    std::filesystem::path folder_;
};

void BM_NewDocument(benchmark::State& state)
{
    WorkspaceScope workspace;
    for (auto _ : state) {
        auto doc = std::make_unique<CDravikDoc>();
        benchmark::DoNotOptimize(doc.get());
    }
}
BENCHMARK(BM_NewDocument)->Unit(benchmark::kMicrosecond);

void BM_NewDocumentRecord(benchmark::State& state)
{
    for (auto _ : state) {
        auto record = std::make_unique<OrvexDoc_struct>();
        benchmark::DoNotOptimize(record.get());
    }
}
BENCHMARK(BM_NewDocumentRecord)->Unit(benchmark::kMicrosecond);

// A form with a few objects of the common kinds, copied into a new record.
void BM_WorkingCopy(benchmark::State& state)
{
    WorkspaceScope workspace;
    CDravikDoc doc;
    for (int i = 0; i < 10; ++i) {
        doc.AddNewBox(0);
        doc.AddNewText(0);
        doc.AddNewDataBox(0);
    }
    for (auto _ : state) {
        auto record = std::make_unique<OrvexDoc_struct>();
        CopyDocumentToRecord(*record, doc, 0);
        benchmark::DoNotOptimize(record.get());
    }
}
BENCHMARK(BM_WorkingCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
