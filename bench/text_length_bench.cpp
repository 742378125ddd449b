// SPDX-License-Identifier: GPL-3.0-or-later
// Times the scan of a 4-letter word over a text's whole skip range, 1 to a tenth of its length,
// on the Torah and on the whole Tanakh in the same run, and prints what each (start, skip) pair
// tested costs on each and their ratio: the work grows with the square of the length (about 16
// times from the Torah to the Tanakh), the cost of one pair should not.
//
//   quorel_text_length_bench --torah=FILE --tanakh=FILE [benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "least_time_reporter.h"
#include "scan/scanner.h"
#include "search/skip_range.h"
#include "text/text.h"
#include "text/utf.h"

namespace quorel::bench {
namespace {

const std::u16string kWord = u"\u05EA\u05D5\u05E8\u05D4";  // תורה

struct Corpus {
  std::string label;
  Text text;
  std::int32_t last_skip = 0;  // a tenth of the length, the largest skip a run accepts
};

// The (start, skip) pairs that a run over skips 1..last_skip tests: at skip d every start whose
// last letter still lies in the text.
double PairsTested(std::int64_t length, std::int64_t word_length, std::int32_t last_skip) {
  double pairs = 0;
  for (std::int64_t skip = 1; skip <= last_skip; ++skip) {
    pairs += static_cast<double>(std::max<std::int64_t>(0, length - (word_length - 1) * skip));
  }
  return pairs;
}

// Preparation included, as a run prepares its scanner once and then tries every skip.
void WholeRange(benchmark::State& state, const Corpus* corpus) {
  const std::u16string_view letters = corpus->text.FileLetters();
  std::int64_t finds = 0;
  for (auto _ : state) {
    const Scanner scanner(letters, kWord);
    std::vector<std::int32_t> starts;
    finds = 0;
    for (std::int32_t skip = 1; skip <= corpus->last_skip; ++skip) {
      scanner.FindsAtSkip(skip, starts);
      finds += static_cast<std::int64_t>(starts.size());
    }
    benchmark::DoNotOptimize(finds);
  }
  state.counters["finds"] = static_cast<double>(finds);
  state.counters["pairs"] = PairsTested(static_cast<std::int64_t>(letters.size()),
                                        static_cast<std::int64_t>(kWord.size()), corpus->last_skip);
}

double NanosecondsPerPair(const LeastTimeReporter::Result& result) {
  const double pairs = result.Counter("pairs");
  return pairs > 0 ? result.cpu_seconds * 1e9 / pairs : 0;
}

void PrintTable(const std::vector<Corpus>& corpora, const LeastTimeReporter& reporter) {
  std::printf(
      "\n%s over skips 1..N/10, preparation included, CPU time on one core, least of "
      "the repetitions\n",
      Utf16ToUtf8(kWord).c_str());
  std::printf("%-8s %10s %9s %16s %8s %10s %12s\n", "text", "letters N", "skips", "pairs tested",
              "finds", "CPU s", "ns per pair");
  for (const Corpus& corpus : corpora) {
    if (const LeastTimeReporter::Result* result = reporter.Find("scan/" + corpus.label)) {
      std::printf("%-8s %10lld %9d %16.0f %8.0f %10.3f %12.4f\n", corpus.label.c_str(),
                  static_cast<long long>(corpus.text.FileLength()), corpus.last_skip,
                  result->Counter("pairs"), result->Counter("finds"), result->cpu_seconds,
                  NanosecondsPerPair(*result));
    }
  }
  const LeastTimeReporter::Result* torah = reporter.Find("scan/torah");
  const LeastTimeReporter::Result* tanakh = reporter.Find("scan/tanakh");
  if (torah != nullptr && tanakh != nullptr && torah->cpu_seconds > 0 &&
      torah->Counter("pairs") > 0) {
    std::printf("tanakh / torah: %.1fx the pairs, %.1fx the time, %.2fx the cost per pair\n",
                tanakh->Counter("pairs") / torah->Counter("pairs"),
                tanakh->cpu_seconds / torah->cpu_seconds,
                NanosecondsPerPair(*tanakh) / NanosecondsPerPair(*torah));
  }
}

}  // namespace
}  // namespace quorel::bench

int main(int argc, char** argv) {
  std::map<std::string, std::string> files = {{"torah", ""}, {"tanakh", ""}};
  std::vector<char*> arguments;
  for (int k = 0; k < argc; ++k) {
    bool taken = false;
    for (auto& [label, file] : files) {
      const std::string prefix = "--" + label + "=";
      if (std::strncmp(argv[k], prefix.c_str(), prefix.size()) == 0) {
        file = argv[k] + prefix.size();
        taken = true;
      }
    }
    if (!taken) {
      arguments.push_back(argv[k]);
    }
  }
  std::vector<quorel::bench::Corpus> corpora;
  for (const char* label : {"torah", "tanakh"}) {
    quorel::Expected<quorel::Text> loaded = quorel::LoadTextWithLetters(files.at(label));
    if (!loaded) {
      std::fprintf(stderr, "quorel_text_length_bench: --%s: %s\n", label, loaded.error().c_str());
      return 2;
    }
    const auto last_skip = static_cast<std::int32_t>(quorel::SkipLimit(loaded->FileLength()));
    corpora.push_back({label, std::move(*loaded), last_skip});
  }
  for (const quorel::bench::Corpus& corpus : corpora) {
    benchmark::RegisterBenchmark(("scan/" + corpus.label).c_str(), quorel::bench::WholeRange,
                                 &corpus)
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
    return 2;
  }
  quorel::bench::LeastTimeReporter reporter(isatty(STDOUT_FILENO) != 0);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  quorel::bench::PrintTable(corpora, reporter);
  return 0;
}
