// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's pictures: the matrix and the histogram keep the summary line that says how many
// finds chance alone would give, a name without a picture's ending is refused, and a full disk is
// one sentence.
#include "workbench/results_export_picture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../device_nodes.h"
#include "../temp_dir.h"
#include "matrix/matrix_text.h"

namespace quorel {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

constexpr char kSummary[] = "12 finds; 9.107 expected by chance alone";

Matrix SmallMatrix(const std::u16string& letters) {
  MatrixRequest request;
  request.word = u"אבג";
  request.find = {4, 3, 3};  // skip 4 from position 3, three letters
  return BuildMatrix(MatrixText(letters), request);
}

StudyPlot SmallPlot() {
  StudyPlot plot;
  plot.title = "count of אבג";
  PlotPanel panel;
  panel.title = "finds in each control text";
  panel.whole_numbers = true;
  panel.bars = WholeNumberBars({3, 4, 4, 5, 7}, 6);
  panel.real = 6;
  panel.real_label = "the text: 6";
  panel.verdict = "rank 2 of 6, p = 0.3333";
  plot.panels.push_back(panel);
  plot.caption = {"5 letter-shuffled controls (seed 1)"};
  return plot;
}

class PictureExport : public ::testing::Test {
 protected:
  // Qt draws only with a QGuiApplication, here on the offscreen platform; kept to the end.
  static void SetUpTestSuite() {
    if (QGuiApplication::instance() == nullptr) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      static int argc = 1;
      static char name[] = "workbench_tests";
      static char* argv[] = {name, nullptr};
      new QGuiApplication(argc, argv);  // NOLINT: kept to the end of the program on purpose
    }
  }

  test::TempDir dir_;
  // אבג at skip 4 from position 3, among other letters.
  std::u16string letters_ = u"דהאוזחבטיכגלמנסעפצקרשתדהוזחטיכלמנ";
};

TEST_F(PictureExport, PicturesKeepTheSummaryLine) {
  const Matrix matrix = SmallMatrix(letters_);
  const Expected<void> matrix_saved =
      ExportMatrixFile(dir_.path() / "matrix.svg", matrix, kSummary, {"a note of the window"});
  ASSERT_TRUE(matrix_saved) << matrix_saved.error();
  const std::string matrix_svg = Bytes(dir_.path() / "matrix.svg");
  EXPECT_LT(matrix_svg.find(kSummary), matrix_svg.find("a note of the window"));
  EXPECT_NE(matrix_svg.find("a note of the window"), std::string::npos);

  const Expected<void> plot_saved =
      ExportHistogramFile(dir_.path() / "chance.svg", SmallPlot(), kSummary);
  ASSERT_TRUE(plot_saved) << plot_saved.error();
  const std::string plot_svg = Bytes(dir_.path() / "chance.svg");
  EXPECT_NE(plot_svg.find(kSummary), std::string::npos);
  EXPECT_NE(plot_svg.find("5 letter-shuffled controls"), std::string::npos);

  for (const char* name : {"matrix.png", "matrix.PDF"}) {
    ASSERT_TRUE(ExportMatrixFile(dir_.path() / name, matrix, kSummary)) << name;
    EXPECT_GT(std::filesystem::file_size(dir_.path() / name), 0U);
  }
}

TEST_F(PictureExport, WhatCannotBeWrittenIsOneSentence) {
  const Matrix matrix = SmallMatrix(letters_);
  const Expected<void> no_format = ExportMatrixFile(dir_.path() / "matrix.txt", matrix, kSummary);
  ASSERT_FALSE(no_format);
  EXPECT_EQ(no_format.error(),
            "cannot tell the picture's format from the name \"matrix.txt\"; a picture's name ends "
            "in .svg, .png or .pdf");
  EXPECT_FALSE(ExportHistogramFile(dir_.path() / "chance", SmallPlot(), kSummary));
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));

  const std::filesystem::path full = dir_.path() / "full.svg";
  if (!test::MakeFullDevice(full)) {
    GTEST_SKIP() << "only root may make the full device node of the test's own";
  }
  const std::string sentence = "Could not write " + full.string() + ": No space left on device";
  const Expected<void> matrix_saved = ExportMatrixFile(full, matrix, kSummary);
  ASSERT_FALSE(matrix_saved);
  EXPECT_EQ(matrix_saved.error(), sentence);
  const Expected<void> plot_saved = ExportHistogramFile(full, SmallPlot(), kSummary);
  ASSERT_FALSE(plot_saved);
  EXPECT_EQ(plot_saved.error(), sentence);
}

}  // namespace
}  // namespace quorel
