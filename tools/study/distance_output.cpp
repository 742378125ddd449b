// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/distance_output.h"

#include "support/standard_output.h"
#include "support/standard_streams.h"
#include "text/letter_text.h"
#include "tools/study/study_run.h"

namespace quorel {

// Counts are written as they stand, never reduced: {3, 40} gives "3/40", and {2, 4} stays "2/4".
std::string FractionText(Fraction c) {
  return std::to_string(c.numerator) + "/" + std::to_string(c.denominator);
}

std::string UndefinedReason(const CorrectedDistance& c, std::int64_t min_triples) {
  // An empty real family is named first, whatever min_triples is. In every other case the cause
  // given is that M is smaller than min_triples.
  if (!c.in_measure[kRealPerturbation]) {
    return "the real family of one of the words is empty";
  }
  return "only " + std::to_string(c.triples) + " triples have both families non-empty, fewer " +
         "than --min-triples " + std::to_string(min_triples);
}

void AddMinTriplesOption(CLI::App& command, std::int64_t& min_triples) {
  command
      .add_option("--min-triples", min_triples,
                  "Leave c undefined when fewer triples than this have both families non-empty")
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{kPerturbationCount}))
      ->capture_default_str();
}

void AddDataOption(CLI::App& command, std::string& data) {
  // The default is set before the option is added, so capture_default_str can show it in the help.
  data = kDataFileName;
  command.add_option("--data", data, "The data file")->capture_default_str();
}

int PrintResult(bool json, const std::function<void(std::string&)>& print_json,
                const std::function<void(std::string&)>& print_text) {
  // The whole result is built in memory and written in one call, so a failure never leaves half a
  // report counted as success; a nonzero error becomes StudyFailure with kExitNotWritten.
  std::string result;
  if (json) {
    print_json(result);
  } else {
    print_text(result);
  }
  if (const int error = WriteStandardOutput(result); error != 0) {
    throw StudyFailure{std::string("cannot write the output: ") + WriteFailureCause(error),
                       kExitNotWritten};
  }
  return kExitDone;
}

}  // namespace quorel
