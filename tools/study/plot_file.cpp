// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/study/plot_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "plot/plot_drawing.h"
#include "support/output_file.h"
#include "tools/study/partial_file.h"
#include "tools/study/report_format.h"
#include "tools/study/study_file_run.h"
#include "tools/study/study_run.h"

namespace quorel {
namespace {

// What every control study's picture says under its panels.
std::vector<std::string> ControlCaption(const StudyPart& part, const ControlPlotReading& reading) {
  // text_letters and text_digest are read with at(), so a setup without them throws.
  const nlohmann::json setup = SetupOf(part);
  // The count shown is the number of stored values, not the total, so an incomplete part's caption
  // counts only the controls done.
  std::vector<std::string> caption = {
      reading.subject,
      FormatControls(setup, static_cast<std::int64_t>(part.controls.values.size())),
      "text: " + std::to_string(setup.at("text_letters").get<std::int64_t>()) +
          " letters, digest " + setup.at("text_digest").get<std::string>()};
  for (std::string& line : StudyFileCaption(setup)) {
    caption.push_back(std::move(line));
  }
  caption.push_back(
      "p = (1 + controls " + reading.as_extreme +
      ") / (controls + 1): how often a shuffled text does as well; not the chance that the find "
      "is an accident");
  return caption;
}

}  // namespace

// Only a setup with "study_file" gives lines, and then study_sha256 and text_sha256 must also be
// present, or at() throws.
std::vector<std::string> StudyFileCaption(const nlohmann::json& setup) {
  if (!setup.contains("study_file")) {
    return {};
  }
  return {"study file " + setup.at("study_file").get<std::string>() + ", SHA-256 " +
              setup.at("study_sha256").get<std::string>(),
          "text SHA-256 " + setup.at("text_sha256").get<std::string>()};
}

// The validator gives an empty string for an acceptable name, and CLI11 treats any other string it
// returns as the error message.
void AddPlotOption(CLI::App& command, std::string& file) {
  command
      .add_option("--plot", file,
                  "Draw the result (the controls' values, the text's marked) as an SVG, PNG or "
                  "PDF picture, chosen by the name's ending")
      ->check(CLI::Validator(
          [](const std::string& name) { return PlotNameRefusal(name).value_or(""); }, "FILE"));
}

// An empty name skips every check, and Write then does nothing. The checks run in order: the name,
// whether this build can draw, the folder, whether it is a folder, then writability. Only the last
// three carry kExitNotWritten.
PlotFile::PlotFile(std::string file) : file_(std::move(file)) {
  if (file_.empty()) {
    return;
  }
  if (std::optional<std::string> refusal = PlotNameRefusal(file_)) {
    throw StudyFailure{*refusal};
  }
  if (std::optional<std::string> refusal = PlotDrawingRefusal()) {
    throw StudyFailure{*refusal};
  }
  const std::filesystem::path path(file_);
  std::error_code error;
  // A bare name such as "out.svg" has an empty parent path, so the current folder is checked.
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  if (!std::filesystem::is_directory(folder, error)) {
    throw StudyFailure{
        "cannot write the picture " + file_ + ": its folder " + folder.string() + " does not exist",
        kExitNotWritten};
  }
  if (std::filesystem::is_directory(path, error)) {
    throw StudyFailure{"cannot write the picture " + file_ + ": it is a folder", kExitNotWritten};
  }
  if (const Expected<void> writable = CheckOutputFile(path, Overwrite::kReplace); !writable) {
    throw StudyFailure{"cannot write the picture: " + writable.error(), kExitNotWritten};
  }
}

bool PlotFile::Write(const StudyPlot& plot) const {
  if (file_.empty()) {
    return true;
  }
  // The dereference relies on the constructor having accepted the name through PlotNameRefusal
  // before any write.
  const Expected<std::string> bytes = StudyPlotBytes(plot, *PictureFormatOf(file_));
  // A drawing failure is carried into the same failed result, so one message covers both drawing
  // and writing.
  const Expected<void> written =
      bytes ? WriteOutputFile(file_, *bytes, Overwrite::kReplace) : Unexpected(bytes.error());
  if (!written) {
    std::fprintf(stderr, "quorel-study: the picture %s was not written: %s\n", file_.c_str(),
                 written.error().c_str());
    return false;
  }
  return true;
}

StudyPlot ControlStudyPlot(const StudyPart& part, const ControlPlotReading& reading) {
  std::vector<std::int64_t> values;
  PlotPanel panel;
  // Controls without a value are not drawn as bars; they are only counted on the panel.
  for (const IndexedValue& control : part.controls.values) {
    if (control.value) {
      values.push_back(*control.value);
    } else {
      ++panel.without_value;
    }
  }
  const PValue p = PValueOf(reading.real, part.controls, reading.extreme);
  panel.title = reading.values + " in each of " + CountOf(p.controls, "control text");
  panel.whole_numbers = true;
  panel.bars = WholeNumberBars(values, reading.real);
  panel.without_label = reading.none;
  // panel.real stays unset when the real text has no value, and its label then uses reading.none.
  if (reading.real) {
    panel.real = static_cast<double>(*reading.real);
  }
  panel.real_label = "the text: " + FormatValue(reading.real, reading.none);
  panel.verdict = FormatPValue(p, reading.as_extreme);

  StudyPlot plot;
  plot.title = "quorel-study " + part.study + ": " + reading.subject;
  plot.panels.push_back(std::move(panel));
  plot.caption = ControlCaption(part, reading);
  if (const std::string incomplete = IncompletePrefix(part); !incomplete.empty()) {
    // The text is trimmed by two characters, so "INCOMPLETE (412 of 1000 controls done, figures
    // over those only): " loses its closing ": ".
    plot.incomplete = incomplete.substr(0, incomplete.size() - 2);  // without ": "
  }
  return plot;
}

}  // namespace quorel
