// Start-up cost of loading a strings.plist of 2,000 keys into an empty text store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/TextStore.h"

namespace {

// Writes a generated property list into a fresh temporary directory, then times parsing it into a
// newly made store on each iteration. The file is written once, before timing, and is flushed and
// closed when the writer returns, so the loads see it whole.
std::string writePlist(int keys) {
    std::string pattern = (std::filesystem::temp_directory_path() / "playroom-plist-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    std::string path = pattern + "/strings.plist";
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>metadata</key><dict><key>format</key><integer>1</integer></dict>\n<key>data</key><dict>\n";
    // Every value contains an escaped ampersand, so entity decoding is part of the measured cost.
    for (int i = 0; i < keys; ++i)
        out << "  <key>question_" << i << "</key><string>Which of these is number " << i
            << "? Tap the right answer &amp; cut the wires.</string>\n";
    out << "</dict></dict></plist>\n";
    return path;
}

void BM_LoadStringsPlist2000(benchmark::State& state) {
    const std::string path = writePlist(2000);
    for (auto _ : state) {
        engine::TextStore texts;
        if (!texts.loadPlist(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(texts.size());
    }
    // The parent path is the directory made by writePlist, so the file goes with it.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_LoadStringsPlist2000)->Unit(benchmark::kMicrosecond);

}  // namespace
