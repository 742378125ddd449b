// SPDX-License-Identifier: GPL-3.0-or-later
// A workbench window over a small text the test writes: random letters in two books of two
// chapters each, with its verse index, and quorel-search at hand to ask the same question.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "program_runner.h"
#include "random_text.h"
#include "temp_dir.h"
#include "tests/study/study_texts.h"
#include "workbench/workbench_window.h"

namespace quorel::test {

constexpr std::int64_t kFixtureLetters = 4000;

// Genesis 1 (1..999), Genesis 2 (1000..1999), Exodus 1 (2000..2999), Exodus 2 (3000..4000),
// each chapter of two verses.
inline const char kFixtureVerses[] =
    "Genesis 1 1 1\nGenesis 1 2 500\nGenesis 2 1 1000\nGenesis 2 2 1500\n"
    "Exodus 1 1 2000\nExodus 1 2 2500\nExodus 2 1 3000\nExodus 2 2 3500\n";

class WorkbenchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_file_ = dir_.Write("text.DSF", DataFileBytes(RandomText(kFixtureLetters, 11, 7)));
    dir_.Write("text.verses", VerseIndexFile(kFixtureVerses, kFixtureLetters));
    window_ = std::make_unique<WorkbenchWindow>();
    window_->show();
    ASSERT_TRUE(window_->OpenData(data_file_)) << window_->Message().toStdString();
  }

  // Types `words` and presses Return in the word box; waits for the search to end.
  void SearchFor(const QString& words) {
    window_->WordBox()->setText(words);
    QTest::keyClick(window_->WordBox(), Qt::Key_Return);
    WaitForSearch();
  }
  void WaitForSearch() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->Searching(); }, 60000));
  }

  // quorel-search on the same data file with `arguments`; its stdout.
  std::string Cli(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--data", data_file_.string()});
    const ProgramOutcome outcome = quorel::test::Run(Call(QUOREL_SEARCH_PROGRAM, arguments));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.out;
  }

  TempDir dir_;
  std::filesystem::path data_file_;
  std::unique_ptr<WorkbenchWindow> window_;
};

}  // namespace quorel::test
