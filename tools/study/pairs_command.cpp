// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/pairs_command.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "study/pair_list_study.h"
#include "study/study_text.h"
#include "support/input_files.h"
#include "text/utf.h"
#include "tools/command_line.h"
#include "tools/study/control_data.h"
#include "tools/study/distance_output.h"
#include "tools/study/distance_text.h"
#include "tools/study/interrupt.h"
#include "tools/study/pair_list.h"
#include "tools/study/pairs_distances.h"
#include "tools/study/pairs_plot.h"
#include "tools/study/pairs_report.h"
#include "tools/study/partial_file.h"
#include "tools/study/plot_file.h"
#include "tools/study/progress_bar.h"
#include "tools/study/study_file_run.h"
#include "tools/study/study_kind.h"
#include "tools/study/study_threads.h"

namespace quorel {
namespace {

constexpr const char* kStudy = kPairsStudy;

// Every refusal becomes a StudyFailure carrying `status`, which the caller turns into the exit
// status.
[[noreturn]] void Fail(int status, std::string message) {
  throw StudyFailure{std::move(message), status};
}

// Lists longer than this are refused before they are read: a list of pairs is small.
constexpr std::uintmax_t kLargestList = 16 * 1024 * 1024;

// Uses the error_code overloads so a missing or odd path is refused with a message instead of
// throwing a filesystem error. The size is checked before anything is read.
std::string ReadList(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Fail(kExitUsage, "cannot read the list " + path + ": not a regular file");
  }
  if (std::filesystem::file_size(path, error) > kLargestList) {
    Fail(kExitUsage, "the list " + path + " is larger than 16 MiB; a list of pairs is small");
  }
  NoteInputFile(path);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Only a stream failure that did not come from reaching the end counts as a read error.
  if (!in && !in.eof()) {
    Fail(kExitUsage, "cannot read the list " + path);
  }
  // The list must be valid UTF-8 before ParsePairList sees it, because the parser itself does not
  // check the encoding.
  if (const std::optional<NotUtf8> fault = FindNotUtf8(text.str())) {
    Fail(kExitUsage, "cannot read the list " + path + ": " + NotUtf8Sentence(*fault));
  }
  return text.str();
}

// An unreadable --shard value exits as refused (kExitRefused), not with the usage status.
Shard ParsePairsShard(const std::string& text) {
  const Expected<Shard> shard = ParseShard(text);
  if (!shard) {
    throw StudyFailure{"--shard: " + shard.error(), kExitRefused};
  }
  return *shard;
}

// The parts written by `pairs --shard K/M` for the same list, text and permutation choice,
// merged; every pair of forms in exactly one of them.
StudyPart MergeParts(const std::vector<std::string>& files, const std::string& fingerprint) {
  // Stays empty until the first file; each later part is merged into it.
  std::optional<StudyPart> merged;
  // Takes the largest M found in any part. It is only used to name a missing shard.
  std::int64_t shards = 1;
  for (const std::string& file : files) {
    Expected<StudyPart> part = ReadPart(file);
    if (!part) {
      Fail(kExitRefused, part.error());
    }
    if (part->study != kStudy) {
      Fail(kExitRefused, file + " is not a shard of quorel-study pairs");
    }
    // The fingerprint comes from this run's plan and text, so a part made from another list,
    // another text or the other permutation choice is refused before it is merged.
    if (SetupOf(*part).value("fingerprint", "") != fingerprint) {
      Fail(kExitRefused, file +
                             " was made from another list, text or choice of permutations "
                             "(--permutations 0 or not)");
    }
    shards = std::max(shards, part->shard.parts);
    if (!merged) {
      merged = std::move(*part);
    } else if (const Expected<void> added = MergePart(*merged, *part); !added) {
      Fail(kExitRefused, file + ": " + added.error());
    }
  }
  // FirstMissing gives the first control index that no part covers; when it equals the total,
  // every pair of forms was computed.
  const std::int64_t missing = FirstMissing(merged->controls);
  if (missing < merged->controls.total) {
    // Steps K up until shard K's range ends past the missing index, which names the first shard
    // that holds it. For example, if shard 1 ends at 4 and index 5 is missing, the loop moves on
    // to K = 2.
    std::int64_t k = 1;
    while (ShardRange({k, shards}, merged->controls.total).end <= missing) {
      ++k;
    }
    Fail(kExitIncomplete, "shard " + std::to_string(k) + "/" + std::to_string(shards) +
                              " is missing; the statistics need every pair");
  }
  return std::move(*merged);
}

// Used as the registered kind's `accepts` test: a packed value belongs to a pairs study only when
// it unpacks as a form distance.
bool IsFormDistance(std::int64_t packed) {
  return UnpackFormDistance(packed).has_value();
}

// The most re-pairings, and the most threads, that pairs takes.
CLI::Validator PermutationsRange() {
  return CLI::Range(std::int64_t{0}, std::int64_t{1} << 40);
}
CLI::Validator PairsThreadsRange() {
  return CLI::Range(1, 256);
}

// Refuses `value` of `option` in the words of the command line, as its option would.
void CheckAsOption(const char* option, const CLI::Validator& range, const std::string& value) {
  if (const std::string refusal = range(value); !refusal.empty()) {
    Fail(kExitUsage, std::string(option) + ": " + refusal + " (see quorel-study --help)");
  }
}

// Declared here because RunPairsFile calls it before it is defined.
int RunPairs(const PairsOptions& options);

// Turns a study file and its run arguments into the PairsOptions of a command-line run, then runs
// that.
int RunPairsFile(const StudyFile& study, const RunArguments& run) {
  if (!study.keys.list) {
    throw StudyFailure{KeyRefusal(study.path.string(), study.keys, "list",
                                  "is missing: a pairs study needs its list of pairs")};
  }
  // A shard's part only goes to stdout, so a path for --output has nowhere to go.
  if (!run.output.empty()) {
    Fail(kExitUsage, "--output has no use in a pairs study: --shard K/M writes its part to stdout");
  }
  PairsOptions options;
  // The list path in a study file is read relative to the study file's own place.
  options.list = BesideStudy(study, *study.keys.list).string();
  options.data = study.text.string();
  if (study.keys.controls) {
    // The study file's `controls` key is the number of re-pairings.
    CheckAsOption("--permutations", PermutationsRange(), std::to_string(*study.keys.controls));
    options.permutations = *study.keys.controls;
  }
  options.seed = study.keys.seed.value_or(options.seed);
  if (study.keys.in) {
    options.in = RangeOfStudy(study);
  }
  options.control_data = ControlDataOfStudy(study);
  // Threads of 0 or fewer leave the choice to ComputePairsPart, which then uses
  // DefaultStudyThreads; only a count actually given is checked against the range.
  if (run.threads > 0) {
    CheckAsOption("--threads", PairsThreadsRange(), std::to_string(run.threads));
  }
  options.threads = run.threads;
  options.shard = run.shard;
  options.plot = run.plot;
  options.json = run.json;
  options.study_file = study;
  return RunPairs(options);
}

int WritePairsStudy(const PairsOptions& options) {
  StudyKeys keys;
  keys.kind = kStudy;
  keys.list = PathFromStudy(options.write_study, options.list);
  keys.controls = options.permutations;
  keys.seed = options.seed;
  if (!options.control_data.empty()) {
    keys.control_data = options.control_data;
  }
  if (!options.in.empty()) {
    keys.in = options.in;
  }
  // When no --data was given, the study file names the default text.
  return WriteStudyKeys(options.write_study, keys,
                        options.data.empty() ? "Quorel.DSF" : options.data);
}

int RunPairs(const PairsOptions& options) {
  // Writing a study file returns before the list or text is read.
  if (!options.write_study.empty()) {
    return WritePairsStudy(options);
  }
  if (!options.shard.empty() && !options.merge.empty()) {
    Fail(kExitRefused, "--shard computes one part and --merge joins the parts; not both");
  }
  // The plot draws the spread of the re-pairings, so it needs a permutation test and a whole
  // study, not one shard.
  if (!options.plot.empty() && (options.permutations == 0 || !options.shard.empty())) {
    Fail(kExitUsage,
         "--plot draws the re-pairings of a whole study: give --permutations N, "
         "without --shard");
  }
  // The plot file is set up before the long computation begins.
  const PlotFile plot(options.plot);
  const Shard shard = options.shard.empty() ? Shard{} : ParsePairsShard(options.shard);
  const Expected<std::vector<PairLine>> lines = ParsePairList(ReadList(options.list));
  if (!lines) {
    Fail(kExitRefused, options.list + ", " + lines.error());
  }
  const DistanceText text = LoadDistanceText(options.data, options.in);
  // Whether permutations are asked changes the plan, and so the fingerprint too; this is why
  // shards made with and without --permutations 0 do not merge.
  const PairsPlan plan = PlanPairs(*lines, options.permutations > 0);
  const std::string fingerprint = PairsFingerprint(plan, text.letters);
  // Computes this run's part (all pairs, or one shard) or joins parts computed elsewhere; what
  // follows treats both the same way.
  const StudyPart part = options.merge.empty()
                             ? ComputePairsPart(options, text, plan, fingerprint, shard)
                             : MergeParts(options.merge, fingerprint);
  if (!options.shard.empty()) {
    // The empty path writes to stdout. A shard stops here, before any statistic, because the
    // statistics need every pair.
    return WritePart("", part) ? kExitDone : kExitNotWritten;
  }
  const std::vector<FormDistance> distances = FormDistancesOf(part.controls);
  const PermutationTest test(Summaries(plan, distances, options.min_triples),
                             static_cast<std::int64_t>(lines->size()));
  PairsReport report;
  RepairingValues repairings;
  report.letters = text.letters.size();
  report.real = test.Real();
  report.others = StudyControlData(options, *lines);
  std::vector<PairListStatistics> others;
  for (const OtherTextStatistics& other : report.others) {
    others.push_back(other.statistics);
  }
  if (options.permutations > 0) {
    report.permuted = true;
    ProgressBar progress(stderr, options.permutations);
    // The callback shows progress and returns false after Ctrl-C. The test then stops early, and
    // ranks.permutations counts only the re-pairings that were done.
    report.ranks = test.Run(
        options.permutations, options.seed, options.ties,
        [&](std::int64_t done) {
          progress.Show(done);
          return !StudyInterrupted().load();
        },
        others,
        plot.Wanted() ? [&](const PairListStatistics& s) { repairings.Add(s); }
                      : std::function<void(const PairListStatistics&)>());
    progress.Clear();
  }
  // True when no plot was wanted, or when the plot was written.
  const bool drawn =
      !plot.Wanted() ||
      plot.Write(PairsPlot(options, report, repairings, lines->size(), TextDigest(text.letters)));
  // The report is printed before an interruption is reported, so the partial ranks still appear.
  PrintResult(
      options.json,
      [&](std::string& out) {
        PrintPairsReportJson(out, options, *lines, plan, distances, report);
      },
      [&](std::string& out) { PrintPairsReport(out, options, *lines, plan, distances, report); });
  // After Ctrl-C the exit is kExitInterrupted even though a report was printed.
  if (report.permuted && report.ranks.permutations < options.permutations) {
    Fail(kExitInterrupted, "interrupted after " + std::to_string(report.ranks.permutations) +
                               " of " + std::to_string(options.permutations) +
                               " re-pairings; the ranks above are of those only");
  }
  return drawn ? kExitDone : kExitNotWritten;
}

}  // namespace

void AddPairsCommand(CLI::App& app, std::vector<StudyCommand>& commands) {
  const auto [pairs, options] = AddStudyCommand(
      app, commands, "pairs",
      "c of every pair of a list, P1, P2 and the permutation test of the pairing", RunPairs);
  AddRequiredTexts(*pairs,
                   {{"LIST", &options->list, "The list: one pair a line, forms apart by /"}});
  pairs->add_flag("--json", options->json, "Write one JSON object");
  pairs
      ->add_option("--permutations", options->permutations,
                   "Rank the real P1 and P2 among this many random re-pairings")
      ->check(PermutationsRange());
  pairs->add_option("--seed", options->seed, "Seed of the re-pairings (SplitMix64)")
      ->check(UnsignedSeed())
      ->capture_default_str();
  pairs
      ->add_option_function<std::string>(
          "--ties",
          [options](const std::string& rule) {
            // CLI::IsMember lets through only "against" or "for", so any value other than "for" is
            // "against".
            options->ties = rule == "for" ? TieRule::kFor : TieRule::kAgainst;
          },
          "A re-pairing whose P equals the real one counts 'against' the real pairing "
          "(raises its rank) or 'for' it")
      ->check(CLI::IsMember({"against", "for"}))
      ->default_str("against");
  AddMinTriplesOption(*pairs, options->min_triples);
  pairs
      ->add_option("--threads", options->threads,
                   "Threads that compute the distances (the CPUs this process may use, or "
                   "SLURM_CPUS_PER_TASK if fewer)")
      ->check(PairsThreadsRange());
  pairs->add_option("--shard", options->shard,
                    "Compute only part K of M of the distances and write it as JSON for --merge");
  pairs
      ->add_option("--merge", options->merge,
                   "Read the distances from the shard files of every part instead of computing")
      ->expected(1, -1);
  AddDataOption(*pairs, options->data);
  AddInOption(*pairs, options->in);
  AddControlDataOption(*pairs, options->control_data, kRePairings);
  AddPlotOption(*pairs, options->plot);
  // Its parts need the list to be reported: `pairs --merge` reads them, `merge` refuses them.
  AddWriteStudyOption(*pairs, options->write_study);
  // Registers the pairs kind so study files and stored parts of kind "pairs" can be recognised and
  // run.
  RegisterStudyKind({kStudy, {.accepts = IsFormDistance}, nullptr, RunPairsFile, nullptr});
}

}  // namespace quorel
