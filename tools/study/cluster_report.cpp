// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/cluster_report.h"

#include <cmath>

#include "cluster/cluster_study.h"
#include "matrix/matrix_plain_text.h"
#include "study/p_value.h"
#include "support/plain_numbers.h"
#include "text/utf.h"
#include "tools/study/plot_file.h"
#include "tools/study/report_format.h"
#include "tools/study/study_run.h"

namespace quorel {
namespace {

// A word kept as its regular letters, written with its final form.
std::string Written(const nlohmann::json& word) {
  // The JSON keeps words in their regular letters; WordAsWritten turns them back to final forms
  // for people.
  return WordAsWritten(Utf8ToUtf16(word.get<std::string>()));
}

// JSON has no NaN or infinity, so such figures are stored as null; FigureText writes a null R as
// "none".
nlohmann::json Finite(double value) {
  return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

// A position 11 and skip 5 read as "at 11 skip 5"; the same form serves the key find and each
// companion.
std::string FindText(const nlohmann::json& find) {
  return "at " + std::to_string(find.at("position").get<std::int64_t>()) + " skip " +
         std::to_string(find.at("skip").get<std::int64_t>());
}

// The count is printed as an integer; expected and R go through PlainDecimal with 3.
std::string FigureText(const nlohmann::json& figure) {
  const nlohmann::json& r = figure.at("R");
  return Written(figure.at("word")) + " " + std::to_string(figure.at("count").get<std::int64_t>()) +
         " (expected " + PlainDecimal(figure.at("expected").get<double>(), 3) + ", R " +
         (r.is_null() ? std::string("none") : PlainDecimal(r.get<double>(), 3)) + ")";
}

// "area 12: key at 11 skip 5, rows of 5, 4 rows x 3 columns from row 2, column 0; ..."
std::string ClusterText(const nlohmann::json& setup, const nlohmann::json& cluster) {
  // Works from the stored JSON rather than a Cluster, so a report can be made from a partial file
  // alone.
  std::string text =
      "area " + std::to_string(cluster.at("area").get<std::int64_t>()) + ": " +
      Written(setup.at("key")) + " " + FindText(cluster) + ", rows of " +
      std::to_string(cluster.at("width").get<std::int64_t>()) + ", " +
      std::to_string(cluster.at("rows").get<std::int64_t>()) + " rows x " +
      std::to_string(cluster.at("columns").get<std::int64_t>()) + " columns from row " +
      std::to_string(cluster.at("first_row").get<std::int64_t>()) + ", column " +
      std::to_string(cluster.at("first_column").get<std::int64_t>()) + "\n     companions:";
  for (const nlohmann::json& companion : cluster.at("companions")) {
    text += " " + Written(companion.at("word")) + " " + FindText(companion) + ";";
  }
  // The last item's ";" becomes the line's end. With no companions, the ':' of "companions:" is
  // the character replaced.
  text.back() = '\n';
  text += "     in its matrix:";
  for (const nlohmann::json& figure : cluster.at("figures")) {
    text += " " + FigureText(figure) + ";";
  }
  text.back() = '\n';
  return text;
}

// The other words are joined with ", ". Their skips are always shown both ways, since the other
// words are read in both directions.
std::string Heading(const nlohmann::json& setup) {
  std::string others;
  for (const nlohmann::json& word : setup.at("also")) {
    others += (others.empty() ? "" : ", ") + Written(word);
  }
  std::string heading = Written(setup.at("key")) + " " +
                        FormatSkips(setup.at("min"), setup.at("max"), setup.at("both")) + " with " +
                        others + " " +
                        FormatSkips(setup.at("also_min"), setup.at("also_max"), true);
  // A range given with --in also needs first_position and text_letters in the setup; they are read
  // here without a check.
  if (setup.contains("in")) {
    const std::string first = std::to_string(setup.at("first_position").get<std::int64_t>());
    heading += " in " + setup.at("in").get<std::string>() + " (its " +
               std::to_string(setup.at("text_letters").get<std::int64_t>()) +
               " letters from position " + first +
               " as a text of their own: rows counted from position " + first + ")";
  }
  return heading;
}

}  // namespace

// companions[k] is paired with other_words[k], so the companions must come in the --also order and
// be no more than the words. Each figure's expected and R go through Finite.
nlohmann::json ClusterJson(const Cluster& cluster, const std::vector<std::string>& other_words,
                           const std::vector<MarkedWord>& figures) {
  nlohmann::json companions = nlohmann::json::array();
  for (std::size_t k = 0; k < cluster.companions.size(); ++k) {
    companions.push_back({{"word", other_words[k]},
                          {"position", cluster.companions[k].start},
                          {"skip", cluster.companions[k].skip}});
  }
  nlohmann::json words = nlohmann::json::array();
  for (const MarkedWord& figure : figures) {
    words.push_back({{"word", Utf16ToUtf8(figure.word)},
                     {"count", figure.Count()},
                     {"expected", Finite(figure.Expected())},
                     {"R", Finite(figure.R())}});
  }
  // The key names here are what ClusterText, BestArea and the report's "best" read back.
  return {{"position", cluster.key.start},
          {"skip", cluster.key.skip},
          {"width", cluster.width},
          {"rows", cluster.box.Rows()},
          {"columns", cluster.box.Columns()},
          {"first_row", cluster.box.first_row},
          {"first_column", cluster.box.first_column},
          {"area", cluster.Area()},
          {"companions", companions},
          {"figures", words}};
}

namespace {

// The real text's best area, or none without a cluster.
ControlValue BestArea(const nlohmann::json& real_result) {
  // The first entry of top is taken as the best, as the report's "best" is. An empty top gives an
  // empty value, counted as "no cluster".
  const nlohmann::json& top = real_result.at("top");
  return top.empty() ? ControlValue() : ControlValue(top.front().at("area").get<std::int64_t>());
}

}  // namespace

// With kClusterExtreme and "at most as small", a smaller best area counts as more extreme.
StudyPlot ClusterPlot(const StudyPart& partial) {
  return ControlStudyPlot(
      partial, {"key " + Heading(SetupOf(partial)), "area of the best cluster",
                BestArea(RealOf(partial)), kClusterExtreme, "at most as small", "no cluster"});
}

std::string ClusterReport(const StudyPart& partial, bool json) {
  const nlohmann::json setup = SetupOf(partial);
  const nlohmann::json real_result = RealOf(partial);
  const nlohmann::json& top = real_result.at("top");
  const ControlValue real = BestArea(real_result);
  // The p-value and spread are always computed, but they are only shown when at least one control
  // ran.
  const bool controlled = partial.controls.total > 0;
  const PValue p = PValueOf(real, partial.controls, kClusterExtreme);
  const ControlSpread spread = SpreadOf(partial.controls);
  if (json) {
    nlohmann::json report = ReportJsonHead(partial);
    // "best" is null when the real text gave no cluster, while "top" is then an empty array.
    report["best"] = top.empty() ? nlohmann::json(nullptr) : top.front();
    report["top"] = top;
    report["without_find"] = real_result.at("without_find");
    if (controlled) {
      AddSmallestFirstJson(report, spread, p, "controls_without_cluster");
    }
    return report.dump();
  }
  std::string text = IncompletePrefix(partial) + Heading(setup) + ":\n";
  // With no missing words, every word had finds, but no key find had a companion of each --also
  // word.
  if (top.empty()) {
    std::string missing;
    for (const nlohmann::json& word : real_result.at("without_find")) {
      missing += (missing.empty() ? "" : ", ") + Written(word);
    }
    text += missing.empty() ? "no key find has a companion of every word, so no cluster\n"
                            : "no cluster: no find of " + missing + "\n";
  }
  for (std::size_t k = 0; k < top.size(); ++k) {
    text += std::to_string(k + 1) + ". " + ClusterText(setup, top[k]);
  }
  // This line ends without a final newline, while the controlled form ends with kClusterPMeaning.
  if (!controlled) {
    return text + "no controls (give --controls N for a p-value)";
  }
  // controls minus with_value counts the controls without a cluster: 100 controls, 97 of them with
  // an area, gives 3.
  return text + FormatControls(setup, spread.controls) + ": best area min " +
         FormatValue(spread.min) + ", median " + FormatValue(spread.median) + ", " +
         std::to_string(spread.controls - spread.with_value) + " without a cluster; " +
         FormatPValue(p, "at most as small") + "\n" + kClusterPMeaning;
}

}  // namespace quorel
