// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/study_run.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "search/target_word.h"
#include "support/output_file.h"
#include "support/standard_output.h"
#include "support/standard_streams.h"
#include "text/skip_limit.h"
#include "text/utf.h"
#include "text/word.h"
#include "tools/command_line.h"
#include "tools/study/control_data.h"
#include "tools/study/interrupt.h"
#include "tools/study/partial_file.h"
#include "tools/study/plot_file.h"
#include "tools/study/progress_bar.h"
#include "tools/study/study_file_run.h"
#include "tools/study/study_kind.h"
#include "tools/study/study_threads.h"

namespace quorel {
namespace {

// Without --shard, the whole study is shard 1 of 1; a badly written --shard is thrown as a
// StudyFailure.
Shard ShardOf(const StudyOptions& options) {
  if (options.shard.empty()) {
    return {1, 1};
  }
  const Expected<Shard> shard = ParseShard(options.shard);
  if (!shard) {
    throw StudyFailure{shard.error()};
  }
  return *shard;
}

// Writes the part (for --shard or --output), the picture (for --plot) and the report (unless a
// shard goes to stdout), says on stderr when the study is not complete, and gives the exit
// status.
int FinishStudy(const StudyOptions& options, const StudyPart& part, const PlotFile& plot) {
  // `done` counts the controls that finished. Fewer than the shard's range, as after an interrupt,
  // marks the result as partial.
  const auto done = static_cast<std::int64_t>(part.controls.values.size());
  const bool stopped = done < part.range.Size();
  if (stopped) {
    std::fprintf(stderr,
                 "quorel-study: stopped after %lld of %lld controls; what is written covers those "
                 "only and is not a complete study\n",
                 static_cast<long long>(done), static_cast<long long>(part.range.Size()));
  }
  // The part is written whenever a shard or an output file was asked for.
  if (!options.shard.empty() || !options.output.empty()) {
    if (!WritePart(options.output, part)) {
      return kExitNotWritten;
    }
  }
  const StudyKind* kind = FindStudyKind(part.study);
  // `drawn` is true when no picture was wanted. A failed picture does not stop the report, but it
  // turns the exit status into kExitNotWritten below.
  const bool drawn = !plot.Wanted() || plot.Write(kind->plot(part));
  // Only a run without --shard writes the report to stdout.
  if (options.shard.empty()) {
    // The study-file line goes only into the form for people, not into the JSON.
    const std::string line = options.json ? "" : StudyFileLine(SetupOf(part));
    if (const int error = WriteStandardOutput(kind->report(part, options.json) + "\n" + line);
        error != 0) {
      std::fprintf(stderr, "quorel-study: could not write the result to stdout: %s\n",
                   WriteFailureCause(error));
      return kExitNotWritten;
    }
  }
  if (!drawn) {
    return kExitNotWritten;
  }
  // The interrupted status is given only when every write succeeded.
  return stopped ? kExitInterrupted : kExitDone;
}

}  // namespace

void AddRequiredTexts(CLI::App& command, std::initializer_list<RequiredText> texts) {
  for (const RequiredText& text : texts) {
    command.add_option(text.name, *text.value, text.description)->required();
  }
}

// The values shown in parentheses in the help are those of the fields the caller set in `options`
// before this call.
void AddStudyOptions(CLI::App& command, StudyOptions& options) {
  command.add_option("--controls", options.controls, "Control texts to compare with (1000)")
      ->check(CLI::Range(std::int64_t{1}, kMaxControls));
  command.add_option("--seed", options.seed, "Seed of the control texts (1)")
      ->check(UnsignedSeed());
  command.add_option("--kind", options.kind, "Shuffle the letters or whole verses (letters)")
      ->check(CLI::IsMember({"letters", "verses"}));
  command.add_flag("--fold-finals", options.fold_finals,
                   "Read the text's final forms as their regular letters");
  command.add_option("--shard", options.shard,
                     "Run part K of M of the controls and write its partial result");
  command.add_flag("--json", options.json, "Write the result as one JSON object");
  command
      .add_option("--threads", options.threads,
                  "Threads to use (the CPUs this process may use, or SLURM_CPUS_PER_TASK if fewer)")
      ->check(CLI::Range(1, 1024));
  command.add_option("--data", options.data, "The data file (Quorel.DSF)");
  command.add_option("-o,--output", options.output, "Write the partial result to this file");
  AddControlDataOption(command, options.control_data, kShuffledControls);
  AddInOption(command, options.in);
  AddPlotOption(command, options.plot);
}

void AddInOption(CLI::App& command, std::string& in) {
  command
      .add_option("--in", in,
                  "Study only this range of the verse index (Genesis, Genesis-Deuteronomy, "
                  "Isaiah 53, Exodus 20:1-17) as a text of its own")
      ->check(NamedRange());
}

StudyText LoadStudyText(const StudyOptions& options) {
  // The shard is parsed only for its check, and its value is dropped, so a bad --shard fails
  // before the slow read of the text.
  ShardOf(options);  // a bad --shard is a usage error, found before the text is read
  Expected<StudyText> text =
      LoadStudyText(options.data, options.fold_finals, *ControlKindNamed(options.kind), options.in);
  if (!text) {
    throw StudyFailure{text.error()};
  }
  return std::move(*text);
}

nlohmann::json StudySetup(const StudyOptions& options, const StudyText& text) {
  // Starts from the study file's keys (an empty object without a study file), then adds the run's
  // choices; update() overwrites any key of the same name.
  nlohmann::json setup = StudyFileSetupOf(options.study_file);
  setup.update(nlohmann::json{{"kind", options.kind},
                              {"seed", options.seed},
                              {"controls", options.controls},
                              {"fold_finals", options.fold_finals},
                              {"text_letters", text.letters.size()},
                              {"text_digest", TextDigest(text.letters)}});
  // The range and its first position are recorded only when the study runs on a range.
  if (!options.in.empty()) {
    setup["in"] = options.in;
    setup["first_position"] = text.first_position;
  }
  return setup;
}

std::u16string PrepareStudyWord(const std::string& word) {
  const PreparedWord prepared = PrepareWord(Utf8ToUtf16(word));
  if (!prepared) {
    std::string message = word + ": ";
    // The two faults get different messages: too short, or not Hebrew with the code point that is
    // not a letter named. Both end with kExitRefused.
    if (prepared.error().fault == WordFault::kTooShort) {
      message += Utf16ToUtf8(kTooShortMessage);
    } else {
      message += Utf16ToUtf8(kNotHebrewMessage) + " (" + CodePointName(prepared.error().culprit) +
                 " is not a Hebrew letter)";
    }
    throw StudyFailure{message, kExitRefused};
  }
  return *prepared;
}

namespace {

// The whole number `text` is written as, or nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars reads base 10 only, with no leading '+' or spaces. "12x", "" and a number that
  // overflows all give nothing; "-5" gives -5.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::int32_t ReadStudySkip(const std::string& name, const std::string& text, std::int64_t low,
                           std::int64_t high) {
  const std::optional<std::int64_t> value = WholeNumber(text);
  // The bounds are inclusive, so with low 1, "0" is refused. The int32 cast below holds the value
  // whole as long as `high` is at most kLargestStudySkip.
  if (!value || *value < low || *value > high) {
    throw StudyFailure{name + " must be a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", not \"" + text + "\""};
  }
  return static_cast<std::int32_t>(*value);
}

std::int32_t ReadTextSkip(const std::string& name, const std::string& text, std::int64_t low,
                          std::int64_t letters) {
  const std::optional<std::int64_t> value = WholeNumber(text);
  // The letter count of the text sets the limit here. `*value` is read only when SkipRefusal gave
  // no refusal.
  if (std::optional<std::string> refused = SkipRefusal(name, text, value, low, letters)) {
    throw StudyFailure{std::move(*refused)};
  }
  return static_cast<std::int32_t>(*value);
}

// Sets the part's shard and its range of controls, refuses destinations that cannot be written
// before any control runs, runs the controls with a progress bar, and hands the part to
// FinishStudy.
int RunStudy(const StudyOptions& options, const StudyText& text, const ControlMeasure& measure,
             StudyPart& part) {
  part.shard = ShardOf(options);
  part.range = ShardRange(part.shard, options.controls);
  const PlotFile plot(options.plot);
  // A result that could only go to a closed stdout is refused before the controls run.
  if ((options.shard.empty() || options.output.empty()) && !StandardOutputWritable()) {
    throw StudyFailure{"cannot write the result to stdout: it is closed", kExitNotWritten};
  }
  if (!options.output.empty()) {
    // kReplace lets an existing file be replaced. The check comes here so a bad path fails before
    // a long run, not after it.
    if (const Expected<void> writable = CheckOutputFile(options.output, Overwrite::kReplace);
        !writable) {
      throw StudyFailure{writable.error(), kExitNotWritten};
    }
  }
  const ControlSource source = text.Source();
  ControlStudyRun run;
  // `run` holds only a pointer to `source`, which lives on this stack until RunControlStudy
  // returns.
  run.source = &source;
  run.seed = options.seed;
  run.controls = options.controls;
  run.range = part.range;
  // A `threads` of 0, meaning the option was not given, falls back to DefaultStudyThreads.
  run.workers = options.threads > 0 ? options.threads : DefaultStudyThreads();
  // An interrupt sets this flag. The run then returns fewer values than the range, which
  // FinishStudy reports as a partial study.
  run.stop = &StudyInterrupted();
  ProgressBar bar(stderr, part.range.Size());
  run.progress = [&bar](std::int64_t done) { bar.Show(done); };
  part.controls = RunControlStudy(run, measure);
  // The bar is cleared before FinishStudy writes its own messages to stderr.
  bar.Clear();
  return FinishStudy(options, part, plot);
}

}  // namespace quorel
