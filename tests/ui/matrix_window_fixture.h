// SPDX-License-Identifier: GPL-3.0-or-later
// A matrix window over a text the test writes: a key word of five letters and two other words
// planted close together in random letters, with the window's buttons at hand.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <random>
#include <string>

#include "matrix/matrix.h"
#include "random_text.h"
#include "study/study_texts.h"
#include "temp_dir.h"
#include "ui/cluster_panel.h"
#include "ui/matrix_window.h"

namespace quorel::test {

// A key word of five letters and two other words, planted close together in random letters (no
// final forms: the random letters have none).
inline const std::u16string kKey{Letter(1), Letter(2), Letter(3), Letter(4), Letter(5)};
inline const std::u16string kNear{Letter(6), Letter(7), Letter(8), Letter(9)};
inline const std::u16string kFar{Letter(11), Letter(12), Letter(14), Letter(16)};
constexpr std::int32_t kKeySkip = 20;
constexpr std::int32_t kKeyStart = 1001;

inline void Put(std::u16string& text, std::u16string_view word, std::int64_t start,
                std::int64_t skip) {
  for (std::size_t j = 0; j < word.size(); ++j) {
    text[static_cast<std::size_t>(start - 1 + static_cast<std::int64_t>(j) * skip)] = word[j];
  }
}

// What the tests compare of two matrices: the cells shown and every word's finds.
inline void ExpectSameMatrix(const Matrix& shown, const Matrix& expected) {
  EXPECT_EQ(shown.row_width, expected.row_width);
  EXPECT_EQ(shown.origin, expected.origin);
  EXPECT_EQ(shown.row_count, expected.row_count);
  EXPECT_EQ(shown.first_column, expected.first_column);
  EXPECT_EQ(shown.column_count, expected.column_count);
  ASSERT_EQ(shown.words.size(), expected.words.size());
  for (std::size_t k = 0; k < shown.words.size(); ++k) {
    EXPECT_EQ(shown.words[k].word, expected.words[k].word) << k;
    EXPECT_EQ(shown.words[k].finds, expected.words[k].finds) << k;
  }
}

class MatrixWindowWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The maker's own draw of seed 23 gives the planted cluster no runner-up; the draw
    // the test was written with (22 code points from alef, final forms drawn again) keeps it.
    std::mt19937 random(23);
    letters_ = RandomText(3000, [&] {
      char16_t c = 0;
      do {
        c = static_cast<char16_t>(kAlef + random() % 22);
      } while (IsFinalForm(c));
      return c;
    });
    Put(letters_, kKey, kKeyStart, kKeySkip);  // 1001 .. 1081: rows 50 to 54 at width 20
    Put(letters_, kNear, 1003, 21);            // 1003 .. 1066
    Put(letters_, kFar, 1088, -18);            // 1088 .. 1034
    Write(letters_);
  }
  void TearDown() override { delete window_; }

  void Write(const std::u16string& letters) {
    letters_ = letters;
    data_file_ = dir_.Write("text.DSF", DataFileBytes(letters));
  }

  MatrixWindow* Open(const std::u16string& key, std::int32_t skip, std::int32_t start) {
    window_ = new MatrixWindow(key, skip, start, data_file_);
    window_->show();
    WaitUntilShown();
    return window_;
  }

  void WaitUntilShown() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->IsUpToDate(); }, 20000))
        << window_->Status().toStdString();
  }

  void WaitUntilSearched() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Panel()->IsSearching(); }, 60000));
    WaitUntilShown();
  }

  ClusterPanel* Panel() { return window_->Clusters(); }
  void Click(const char* button) {
    auto* found = window_->findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    ASSERT_TRUE(found->isEnabled()) << button;
    QTest::mouseClick(found, Qt::LeftButton);
  }
  void SetSkips(int min, int max) {
    window_->findChild<QSpinBox*>("clusterMinSkip")->setValue(min);
    window_->findChild<QSpinBox*>("clusterMaxSkip")->setValue(max);
  }

  TempDir dir_;
  std::u16string letters_;
  std::filesystem::path data_file_;
  QPointer<MatrixWindow> window_;
};

}  // namespace quorel::test
