// SPDX-License-Identifier: GPL-3.0-or-later
// quorel-study --plot as a user runs it, on small texts made here: the picture holds every
// control's value, marks the text's, says the rank and p-value in words, says INCOMPLETE on an
// incomplete study, and a picture that cannot be written is never reported as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "device_nodes.h"
#include "program_runner.h"
#include "random_text.h"
#include "study/study_texts.h"
#include "support/plain_numbers.h"
#include "temp_dir.h"

namespace quorel {
namespace {

using test::ProgramOutcome;
using test::TempDir;

const std::string kProgram = QUOREL_STUDY_PROGRAM;
const std::string kEmet = "אמת";
const std::string kShalom = "שלום";

// Quorel.DSF of `length` letters drawn from the whole alphabet.
void WriteRandomText(const TempDir& dir, std::int64_t length) {
  // The file is named Quorel.DSF because none of the runs below pass --data and each still finds a
  // text in the folder; each call replaces the whole file.
  dir.Write("Quorel.DSF", test::DataFileBytes(test::RandomText(length, 22, 7)));
}

// The arguments come as one string that test::Words turns into words, so these cases hold no value
// with a space in it.
ProgramOutcome Study(const TempDir& dir, const std::string& arguments) {
  return test::Run(test::Call(kProgram, test::Words(arguments), dir.path()));
}

// One bar of the picture as its SVG's description gives it.
struct Bar {
  // low is inclusive and high exclusive, as the description's "[low, high)" writes it;
  // ExpectEveryControlDrawn tests a value against each bar in that way.
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::int64_t count = 0;
};

struct DrawnPanel {
  std::vector<Bar> bars;
  // This is the number of controls that have no value at all, read from "no pair N" or "no cluster
  // N" in the description. It stays 0 when the description names none.
  std::int64_t without_value = 0;
};

// The first panel's bars, read back from the SVG's description.
DrawnPanel PanelOf(const std::string& svg) {
  const std::size_t open = svg.find("<desc>");
  // Reading stops at the first line break after <desc>, so only the first panel's bars are read
  // and any later panel is left out.
  const std::size_t close = svg.find('\n', open);
  EXPECT_NE(open, std::string::npos);
  const std::string line = svg.substr(open, close - open);
  DrawnPanel panel;
  // For example, "[-2, 5) 12" gives low -2, high 5 and count 12. The minus signs let bars below
  // zero be read too.
  const std::regex bar(R"(\[(-?\d+), (-?\d+)\) (\d+))");
  for (auto at = std::sregex_iterator(line.begin(), line.end(), bar); at != std::sregex_iterator();
       ++at) {
    panel.bars.push_back({std::stoll((*at)[1]), std::stoll((*at)[2]), std::stoll((*at)[3])});
  }
  // found is returned empty when there is no match, which leaves without_value at 0.
  const std::smatch none = [&] {
    std::smatch found;
    std::regex_search(line, found, std::regex(R"((no pair|no cluster) (\d+);?)"));
    return found;
  }();
  if (!none.empty()) {
    panel.without_value = std::stoll(none[2]);
  }
  return panel;
}

// Counts the part's control values in each drawn bar, on its own, and checks the picture's.
void ExpectEveryControlDrawn(const std::string& svg, const nlohmann::json& part) {
  const DrawnPanel panel = PanelOf(svg);
  ASSERT_FALSE(panel.bars.empty());
  // operator[] starts a bar's count at 0, so a bar that no control falls in compares as 0 against
  // its drawn count.
  std::map<std::size_t, std::int64_t> counted;
  std::int64_t none = 0;
  for (const nlohmann::json& entry : part.at("values")) {
    // Each entry of "values" holds the control's value at index 1. A null there is a control with
    // no value, and it must match the panel's without_value, not any bar.
    if (entry[1].is_null()) {
      ++none;
      continue;
    }
    const std::int64_t value = entry[1].get<std::int64_t>();
    bool found = false;
    // Every bar that holds the value is counted, not only the first. Bars that overlapped would
    // count a value twice, and the comparison below would then fail.
    for (std::size_t k = 0; k < panel.bars.size(); ++k) {
      if (value >= panel.bars[k].low && value < panel.bars[k].high) {
        ++counted[k];
        found = true;
      }
    }
    EXPECT_TRUE(found) << "control value " << value << " lies in no bar";
  }
  for (std::size_t k = 0; k < panel.bars.size(); ++k) {
    EXPECT_EQ(panel.bars[k].count, counted[k]) << "bar " << k;
  }
  EXPECT_EQ(panel.without_value, none);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(StudyPlotCli, TheSvgHoldsEveryControlTheMarkTheRankAndTheWords) {
  TempDir dir;
  WriteRandomText(dir, 20000);
  struct Case {
    std::string study;
    std::string real_key;  // where the JSON report has the real value
    std::string words;     // as the picture writes them
  };
  // The cluster case leaves real_key empty, so the check of the text's mark is skipped for it and
  // only its rank, p and words are checked.
  const Case cases[] = {
      {"count --both --controls 60 --seed 9 " + kEmet + " 1 300", "finds", kEmet},
      {"pair --controls 40 " + kShalom + " " + kEmet + " --min 2 --max 80", "proximity", kEmet},
      {"cluster --controls 30 --seed 4 " + kEmet + " 2 60 --also " + kShalom, "", kEmet},
  };
  for (const Case& c : cases) {
    const ProgramOutcome run = Study(dir, c.study + " --json -o part.json --plot study.svg");
    ASSERT_EQ(run.status, 0) << c.study << ": " << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json report = nlohmann::json::parse(run.out);
    const std::string svg = test::ReadFile(dir.path() / "study.svg");
    ExpectEveryControlDrawn(svg, nlohmann::json::parse(test::ReadFile(dir.path() / "part.json")));
    const std::int64_t as_extreme = report.at("rank").get<std::int64_t>() - 1;
    // For rank 3 with 60 controls, this builds "rank 3 of 61 (1 + 2 controls ". The text itself
    // counts as one of the 61, and 2 controls are at least as extreme as it.
    const std::string rank = "rank " + std::to_string(as_extreme + 1) + " of " +
                             std::to_string(report.at("controls").get<std::int64_t>() + 1) +
                             " (1 + " + std::to_string(as_extreme) + " controls ";
    EXPECT_TRUE(Contains(svg, rank)) << c.study << ": no \"" << rank << "\" in the SVG";
    // PlainDecimal is used so that p is written here just as the picture writes it. A different
    // way of printing the same double would not match the SVG.
    const std::string p = "), p = " + PlainDecimal(report.at("p").get<double>());
    EXPECT_TRUE(Contains(svg, p)) << c.study << ": no \"" << p << "\" in the SVG";
    EXPECT_TRUE(Contains(svg, ">" + c.words + "<")) << c.study;
    if (!c.real_key.empty()) {
      const nlohmann::json& real = report.at(c.real_key);
      const std::string mark =
          "the text: " + (real.is_null() ? std::string("no pair") : real.dump());
      EXPECT_TRUE(Contains(svg, mark)) << c.study << ": no \"" << mark << "\"";
    }
    // The picture must carry the text's digest, which ties it to the one text it was drawn from.
    EXPECT_TRUE(Contains(svg, report.at("setup").at("text_digest").get<std::string>()));
    EXPECT_FALSE(Contains(svg, "INCOMPLETE"));
  }
}

// A text whose finds lie far above every control's: the bars still reach its value, so the mark
// stands on the axis and not past its end.
TEST(StudyPlotCli, TheBarsReachTheTextsValueFarAboveTheControls) {
  TempDir dir;
  std::u16string letters = test::RandomText(20000, 22, 7);
  // Planting starts at 100 and steps by 200 while at + 3 stays under 20000, so the last one is at
  // 19900: 100 planted words, each a find at skip 1.
  for (std::size_t at = 100; at + 3 < letters.size(); at += 200) {
    letters.replace(at, 3, u"\u05D0\u05DE\u05EA");  // אמת at skip 1
  }
  dir.Write("Quorel.DSF", test::DataFileBytes(letters));
  const ProgramOutcome run =
      Study(dir, "count --controls 20 " + kEmet + " 1 3 --json -o part.json --plot study.svg");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  const std::int64_t real = report.at("finds").get<std::int64_t>();
  // The assertion makes sure the planting did lift the text far above every control. Without it,
  // the check below would pass on any ordinary text.
  ASSERT_GT(real, 2 * report.at("control_max").get<std::int64_t>());
  const std::string svg = test::ReadFile(dir.path() / "study.svg");
  ExpectEveryControlDrawn(svg, nlohmann::json::parse(test::ReadFile(dir.path() / "part.json")));
  const DrawnPanel panel = PanelOf(svg);
  ASSERT_FALSE(panel.bars.empty());
  // Both ends are checked: the text's value must lie within [first bar's low, last bar's high), so
  // its mark falls on the drawn axis.
  EXPECT_LE(panel.bars.front().low, real);
  EXPECT_LT(real, panel.bars.back().high);
}

TEST(StudyPlotCli, PngAndPdfAreWholeFilesOfTheirKind) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string study = "count --controls 20 " + kEmet + " 1 50";
  // These are the standard PNG signature and PDF header. The upper-case STUDY.PDF must be taken as
  // a PDF as well.
  const std::pair<std::string, std::string> kinds[] = {{"study.png", "\x89PNG\r\n\x1a\n"},
                                                       {"STUDY.PDF", "%PDF-"}};
  for (const auto& [name, magic] : kinds) {
    const ProgramOutcome run = Study(dir, study + " --plot " + name);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = test::ReadFile(dir.path() / name);
    // The size check makes sure a file holding only the signature does not pass as a whole
    // picture.
    EXPECT_GT(bytes.size(), 1000U) << name;
    EXPECT_EQ(bytes.substr(0, magic.size()), magic) << name;
  }
}

TEST(StudyPlotCli, AnUnknownPictureNameIsRefusedBeforeTheStudyRuns) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  for (const std::string& command :
       std::vector<std::string>{"count --controls 5 " + kEmet + " 1 50", "merge x.json"}) {
    const ProgramOutcome run = Study(dir, command + " --plot picture.txt");
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, "picture.txt")) << run.err;
    EXPECT_TRUE(Contains(run.err, ".svg, .png or .pdf")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "picture.txt"));
  }
}

TEST(StudyPlotCli, AnIncompleteStudySaysSoOnItsFace) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string study = "count --controls 16 " + kEmet + " 1 50";
  // Shard 1 of 2 of 16 controls does 8 of them. This is where the banner's "8 of 16" comes from,
  // and why the merge ends with status 4.
  ASSERT_EQ(Study(dir, study + " --shard 1/2 -o 1.json").status, 0);
  const ProgramOutcome merged = Study(dir, "merge 1.json --plot half.svg");
  EXPECT_EQ(merged.status, 4) << merged.err;
  const std::string svg = test::ReadFile(dir.path() / "half.svg");
  EXPECT_TRUE(Contains(svg, ">INCOMPLETE<")) << "no stamp";
  EXPECT_TRUE(Contains(svg, "INCOMPLETE (8 of 16 controls done")) << "no banner";
  ExpectEveryControlDrawn(svg, nlohmann::json::parse(test::ReadFile(dir.path() / "1.json")));
}

TEST(StudyPlotCli, CtrlCDrawsTheControlsDoneAsIncomplete) {
  TempDir dir;
  WriteRandomText(dir, 20000);
  test::RunningProgram study(test::Call(
      kProgram, test::Words("count --both --controls 1000000 " + kEmet + " 1 2000 --plot c.svg"),
      dir.path()));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  study.Signal(SIGINT);
  const ProgramOutcome run = study.Finish();
  // 130 is 128 plus SIGINT's number 2, which is the status a shell gives a program stopped by
  // Ctrl-C.
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_EQ(run.out.rfind("INCOMPLETE (", 0), 0U) << run.out;
  const std::string svg = test::ReadFile(dir.path() / "c.svg");
  EXPECT_TRUE(Contains(svg, ">INCOMPLETE<"));
  EXPECT_TRUE(Contains(svg, " of 1000000 controls done")) << "no banner";
}

TEST(StudyPlotCli, APictureThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string study = "count --controls 5 " + kEmet + " 1 50";
  std::filesystem::create_directory(dir.path() / "folder.svg");
  // The link points at the text itself, so writing the picture through it would overwrite
  // Quorel.DSF.
  std::filesystem::create_symlink("Quorel.DSF", dir.path() / "link.svg");
  for (const std::string name : {"folder.svg", "no/such/folder.svg", "link.svg"}) {
    const ProgramOutcome refused = Study(dir, study + " --plot " + name);
    EXPECT_EQ(refused.status, 3) << name;
    // An empty stdout shows the refusal came before the study ran, not after its report was
    // printed.
    EXPECT_EQ(refused.out, "") << name << ": the study ran though its picture cannot be written";
    EXPECT_TRUE(Contains(refused.err, name)) << refused.err;
  }
  // The full device takes no bytes, so every write fails with ENOSPC. Making the device needs
  // root, and without it the rest of the test is skipped.
  if (!test::MakeFullDevice(dir.path() / "full.svg")) {
    GTEST_SKIP() << "a device node needs root";
  }
  const ProgramOutcome full = Study(dir, study + " --plot full.svg");
  EXPECT_EQ(full.status, 3);
  EXPECT_TRUE(Contains(full.err, "No space left on device")) << full.err;
  // The device is still there, which shows the failed write did not replace it with a regular
  // file.
  EXPECT_TRUE(std::filesystem::is_character_file(dir.path() / "full.svg"));
  // The same for the picture of merged parts.
  ASSERT_EQ(Study(dir, study + " --shard 1/1 -o whole.json").status, 0);
  const ProgramOutcome merged = Study(dir, "merge whole.json --plot full.svg");
  EXPECT_EQ(merged.status, 3);
  EXPECT_TRUE(Contains(merged.err, "No space left on device")) << merged.err;
}

// With stdout closed (`>&-`) the report has nowhere to go: the study is refused before it runs,
// and no picture is drawn for a result nobody sees. A shard written to a file needs no stdout.
TEST(StudyPlotCli, AClosedStdoutIsRefusedBeforeTheStudyRuns) {
  TempDir dir;
  WriteRandomText(dir, 5000);
  const std::string study = "count --controls 5 " + kEmet + " 1 50";
  // stdout is closed, so the status of 3 and the missing c.svg show the run stopped before any
  // control or picture was made.
  test::Invocation closed = test::Call(kProgram, test::Words(study + " --plot c.svg"), dir.path());
  closed.out = test::Stdout::kClosed;
  const ProgramOutcome refused = test::Run(closed);
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.err, "quorel-study: cannot write the result to stdout: it is closed\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "c.svg"));

  // With -o the part goes to 1.json, so the same closed stdout must not stop this run.
  test::Invocation shard =
      test::Call(kProgram, test::Words(study + " --shard 1/2 -o 1.json --plot s.svg"), dir.path());
  shard.out = test::Stdout::kClosed;
  const ProgramOutcome written = test::Run(shard);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(Contains(test::ReadFile(dir.path() / "1.json"), "\"controls\""));
  EXPECT_TRUE(Contains(test::ReadFile(dir.path() / "s.svg"), "</svg>"));
}

TEST(StudyPlotCli, PairsDrawsTheRepairingsP1AndP2) {
  TempDir dir;
  WriteRandomText(dir, 3000);
  // Four lines of word pairs, giving the list that the re-pairings shuffle.
  dir.Write("list.txt", "אבגד דהוא\nבגדה הואב\nגדהו ואבג\nדואב אגבד\n");
  const ProgramOutcome run =
      Study(dir, "pairs list.txt --permutations 300 --seed 5 --json --plot pairs.svg");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = test::ReadFile(dir.path() / "pairs.svg");
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_TRUE(Contains(svg, "P1 of each of 300 random re-pairings"));
  EXPECT_TRUE(Contains(svg, "P2 of each of 300 random re-pairings"));
  // Every re-pairing in each panel: the description's counts add up to 300.
  const std::size_t desc = svg.find("<desc>");
  for (const std::string name : {"P1", "P2"}) {
    const std::size_t from = svg.find(name + " of each", desc);
    const std::string line = svg.substr(from, svg.find('\n', from) - from);
    std::int64_t total = 0;
    // Each bar ends in ") N", so adding every N gives the panel's total. Zeros are written apart
    // as "; 0 N" and are added below.
    const std::regex count(R"(\) (\d+))");
    for (auto at = std::sregex_iterator(line.begin(), line.end(), count);
         at != std::sregex_iterator(); ++at) {
      total += std::stoll((*at)[1]);
    }
    const std::smatch zeros = [&] {
      std::smatch found;
      std::regex_search(line, found, std::regex(R"(; 0 (\d+))"));
      return found;
    }();
    total += zeros.empty() ? 0 : std::stoll(zeros[1]);
    EXPECT_EQ(total, 300) << line;
  }
  EXPECT_FALSE(report.dump().empty());
  // Without --permutations, pairs with --plot is refused with status 2, and the message names the
  // option that is needed.
  const ProgramOutcome without = Study(dir, "pairs list.txt --plot pairs.svg");
  EXPECT_EQ(without.status, 2);
  EXPECT_TRUE(Contains(without.err, "--permutations")) << without.err;
}

}  // namespace
}  // namespace quorel
