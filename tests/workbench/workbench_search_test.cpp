// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's search shows what quorel-search prints for the same question: the number of
// finds and the number expected by chance as --count writes them, and each row of the table as
// --json writes the find.
#include <QCheckBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ui/matrix_data.h"
#include "workbench/find_table_model.h"
#include "workbench/matrix_pane.h"
#include "workbench/text_tree.h"
#include "workbench/where_pane.h"
#include "workbench_fixture.h"

namespace quorel::test {
namespace {

// One question, asked both of the window and of quorel-search. words may be pointed or
// transliterated, but it must prepare to cli_word for the two outputs to agree.
struct Question {
  const char* name;
  QString words;         // as typed in the word box
  std::string cli_word;  // as quorel-search takes it
  QString range;         // typed in the range box; empty: the whole text
  int max_skip;          // 0: the box's default, the whole range allowed
  // both sets the Both directions box and --both; fold sets Fold final forms and --fold-finals.
  bool both;
  bool fold;
};

// gtest uses this to print a parameter, so a failing question shows up by its name.
void PrintTo(const Question& question, std::ostream* out) {
  *out << question.name;
}

// The row "all" of --count: its finds and its number expected.
std::pair<std::string, std::string> AllRow(const std::string& count) {
  // The lines of --count are split by tabs. The row starting "all\t" gives the text between the
  // first two tabs and the rest of the line: "all\t12\t3.4" gives {"12", "3.4"}. Offset 4 is just
  // past "all\t".
  std::istringstream in(count);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("all\t", 0) == 0) {
      const std::size_t tab = line.find('\t', 4);
      return {line.substr(4, tab - 4), line.substr(tab + 1)};
    }
  }
  // With no all row the test fails here, and the empty strings let the caller continue to its own
  // checks.
  ADD_FAILURE() << "no row all in\n" << count;
  return {};
}

// A null from or to in --json is a find that starts before the first verse; the table writes that
// as words.
QString ReferenceOf(const nlohmann::json& reference) {
  return reference.is_null() ? QStringLiteral("before the first verse")
                             : QString::fromStdString(reference.get<std::string>());
}

class WorkbenchSearchTest : public WorkbenchTest, public ::testing::WithParamInterface<Question> {};

TEST_P(WorkbenchSearchTest, ShowsWhatQuorelSearchPrints) {
  const Question& question = GetParam();
  // both only checks that a checkbox exists. The loop sets the two boxes by their accessible
  // names.
  auto* both = window_->findChild<QCheckBox*>();
  for (QCheckBox* box : window_->findChildren<QCheckBox*>()) {
    if (box->accessibleName() == QLatin1String("Both directions")) {
      box->setChecked(question.both);
    } else if (box->accessibleName() == QLatin1String("Fold final forms")) {
      box->setChecked(question.fold);
    }
  }
  ASSERT_NE(both, nullptr);
  // The range is applied and also typed into the box, so the window holds it as a user would have
  // left it.
  ASSERT_TRUE(window_->Where()->ApplyRange(question.range)) << window_->Message().toStdString();
  window_->Where()->RangeBox()->setText(question.range);
  // 0 keeps the max skip that the range gives by default.
  if (question.max_skip > 0) {
    window_->Where()->MaxBox()->setValue(question.max_skip);
  }
  // The max skip is read back after the range and box are set, so quorel-search gets the very
  // limit the window used, including any correction.
  const std::string max = std::to_string(window_->Where()->MaxSkip());
  SearchFor(question.words);
  ASSERT_TRUE(window_->Message().isEmpty()) << window_->Message().toStdString();

  // These options are shared by the --count and --json calls, so both ask the same question the
  // window did.
  std::vector<std::string> options;
  if (!question.range.isEmpty()) {
    options = {"--in", question.range.toStdString()};
  }
  if (question.both) {
    options.push_back("--both");
  }
  if (question.fold) {
    options.push_back("--fold-finals");
  }
  std::vector<std::string> count = options;
  count.insert(count.end(), {"--count", question.cli_word, "1", max});
  const auto [finds, expected] = AllRow(Cli(count));
  // One find is singular and any other number plural. For example, finds "12" and expected "3.4"
  // must give "12 finds; about 3.4 expected by chance".
  EXPECT_EQ(window_->Summary().toStdString(), finds + (finds == "1" ? " find" : " finds") +
                                                  "; about " + expected + " expected by chance");

  std::vector<std::string> json = options;
  json.insert(json.end(), {"--json", question.cli_word, "1", max});
  std::istringstream lines(Cli(json));
  FindTableModel* model = window_->Finds();
  int row = 0;
  // Each line of --json is one find, and row advances with each line. The table must therefore
  // list the finds in the order quorel-search prints them.
  for (std::string line; std::getline(lines, line); ++row) {
    // More lines than rows fails here, before the model is read out of range.
    ASSERT_LT(row, model->rowCount()) << line;
    const nlohmann::json find = nlohmann::json::parse(line);
    const auto cell = [&](int column) { return model->index(row, column).data().toString(); };
    EXPECT_EQ(cell(FindTableModel::kSkip).toInt(), find["skip"].get<int>()) << row;
    EXPECT_EQ(cell(FindTableModel::kPosition).toInt(), find["position"].get<int>()) << row;
    EXPECT_EQ(cell(FindTableModel::kFirstVerse), ReferenceOf(find["from"])) << row;
    EXPECT_EQ(cell(FindTableModel::kLastVerse), ReferenceOf(find["to"])) << row;
    EXPECT_EQ(cell(FindTableModel::kLetters),
              QString::fromStdString(find["line"].get<std::string>()))
        << row;
  }
  // Fewer lines than rows fails here.
  EXPECT_EQ(row, model->rowCount());
  // A question that finds nothing would pass the row loop trivially, so at least one find is
  // required.
  EXPECT_GT(row, 0) << "the question should find something";
}

// Letters of the fixture: alef to yod and kaf (no final forms in the text).
INSTANTIATE_TEST_SUITE_P(
    Questions, WorkbenchSearchTest,
    ::testing::Values(Question{"WholeText", QStringLiteral("אבג"), "אבג", {}, 0, false, false},
                      Question{"Pointed", QStringLiteral("אָבֵּג"), "אבג", {}, 0, false, false},
                      Question{"Transliterated", QStringLiteral(")BG"), "אבג", {}, 0, false, false},
                      Question{"Book", QStringLiteral("גדה"), "גדה", QStringLiteral("Exodus"), 0,
                               true, false},
                      Question{"Chapter", QStringLiteral("בג"), "בג", QStringLiteral("Genesis 2"),
                               50, false, false},
                      Question{"Verses", QStringLiteral("דה"), "דה",
                               QStringLiteral("Genesis 1:2-2:1"), 0, true, false},
                      Question{"FoldedFinal", QStringLiteral("יך"), "יך", {}, 0, false, true}),
    [](const ::testing::TestParamInfo<Question>& param) { return std::string(param.param.name); });

// With two words, the summary has one part per word, "N finds, about E", matching --count for that
// word alone.
TEST_F(WorkbenchTest, SeveralWordsCountEachWordAsQuorelSearchDoes) {
  SearchFor(QStringLiteral("אבג בגד"));
  const std::string max = std::to_string(window_->Where()->MaxSkip());
  const auto [finds_a, expected_a] = AllRow(Cli({"--count", "אבג", "1", max}));
  const auto [finds_b, expected_b] = AllRow(Cli({"--count", "בגד", "1", max}));
  const QString summary = window_->Summary();
  EXPECT_TRUE(
      summary.contains(QString::fromStdString(": " + finds_a + " finds, about " + expected_a)))
      << summary.toStdString();
  EXPECT_TRUE(
      summary.contains(QString::fromStdString(": " + finds_b + " finds, about " + expected_b)))
      << summary.toStdString();
  // The table holds the finds of both words together.
  EXPECT_EQ(window_->Finds()->rowCount(), std::stoi(finds_a) + std::stoi(finds_b));
}

// Top-level items are books, their children chapters, and the chapters' children verses.
TEST_F(WorkbenchTest, ChoosingInTheTreeSetsTheRangeAndTheSkipLimit) {
  TextTree* tree = window_->Where()->Tree();
  QTreeWidgetItem* exodus = tree->topLevelItem(1);
  ASSERT_NE(exodus, nullptr);
  // Exodus 2 spans 1001 letters, so its max skip is 100 and its min skip 1.
  exodus->child(1)->setSelected(true);  // Exodus 2: positions 3000..4000
  EXPECT_EQ(window_->Where()->RangeBox()->text(), QStringLiteral("Exodus 2"));
  EXPECT_EQ(window_->Where()->MaxBox()->value(), 100);
  EXPECT_EQ(window_->Where()->MinBox()->value(), 1);
  tree->clearSelection();
  exodus->child(0)->child(1)->setSelected(true);  // Exodus 1:2
  exodus->child(1)->child(0)->setSelected(true);  // Exodus 2:1
  // Two verses from neighbouring chapters join into one span written chapter:verse-chapter:verse.
  EXPECT_EQ(window_->Where()->RangeBox()->text(), QStringLiteral("Exodus 1:2-2:1"));
  tree->clearSelection();
  tree->topLevelItem(0)->setSelected(true);
  exodus->setSelected(true);
  // Both books make the whole 4000 letters, so the max skip is 400.
  EXPECT_EQ(window_->Where()->RangeBox()->text(), QStringLiteral("Genesis-Exodus"));
  EXPECT_EQ(window_->Where()->MaxBox()->value(), 400);
}

TEST_F(WorkbenchTest, ASkipBeyondTheLimitIsCorrectedInItsBox) {
  window_->Where()->ApplyRange(QStringLiteral("Genesis 1"));  // 999 letters: skips up to 99
  QSpinBox* max = window_->Where()->MaxBox();
  max->setFocus();
  max->selectAll();
  // Typing 5000 over the selection is held back to the range's limit, and the box then shows 99 as
  // well.
  QTest::keyClicks(max, QStringLiteral("5000"));
  EXPECT_EQ(window_->Where()->MaxSkip(), 99);
  EXPECT_EQ(max->text(), QStringLiteral("99"));
}

TEST_F(WorkbenchTest, SelectingAFindShowsItsMatrixWithTheOtherWordsMarked) {
  SearchFor(QStringLiteral("אבג בגד"));
  ASSERT_GT(window_->Finds()->rowCount(), 0);
  // The spy exists before the row is chosen, so the MatrixShown signal cannot be missed. The
  // matrix may take time to build, hence the 20-second wait.
  QSignalSpy shown(window_->Matrix(), &MatrixPane::MatrixShown);
  window_->Table()->selectRow(0);
  ASSERT_TRUE(shown.wait(20000));
  const BuiltMatrix* built = window_->Matrix()->Shown();
  // The pane's status is streamed to say why no matrix was shown.
  ASSERT_NE(built, nullptr) << window_->Matrix()->Status().toStdString();
  const Find find = window_->Finds()->FindAt(0);
  // The matrix carries both words in typed order, and the first word's first find has the skip of
  // the chosen row.
  EXPECT_EQ(built->matrix.words.size(), 2u);
  EXPECT_EQ(built->matrix.words[0].word, u"אבג");
  EXPECT_EQ(built->matrix.words[1].word, u"בגד");
  EXPECT_TRUE(built->matrix.words[0].finds.size() >= 1);
  EXPECT_EQ(built->matrix.words[0].finds[0].skip, find.skip);
}

TEST_F(WorkbenchTest, ReturnInTheRangeBoxSearchesTheRangeTyped) {
  window_->WordBox()->setText(QStringLiteral("אב"));
  QLineEdit* range = window_->Where()->RangeBox();
  range->setFocus();
  QTest::keyClicks(range, QStringLiteral("Exodus 2"));
  // Return in the range box both applies the range typed and starts the search.
  QTest::keyClick(range, Qt::Key_Return);
  WaitForSearch();
  EXPECT_EQ(window_->Where()->Range(), QStringLiteral("Exodus 2"));
  EXPECT_EQ(window_->Where()->MaxSkip(), 100);
  FindTableModel* model = window_->Finds();
  ASSERT_GT(model->rowCount(), 0);
  for (int row = 0; row < model->rowCount(); ++row) {
    // Exodus 2 starts at letter 3000, so no find may come before it.
    ASSERT_GE(model->At(row).position, 3000) << row;
  }
}

TEST_F(WorkbenchTest, SortingByPositionOrdersTheFinds) {
  SearchFor(QStringLiteral("אב"));
  FindTableModel* model = window_->Finds();
  // More than ten rows give the order checks something to test.
  ASSERT_GT(model->rowCount(), 10);
  // Sorting the view reorders the model's rows, so At(row) follows the order shown.
  window_->Table()->sortByColumn(FindTableModel::kPosition, Qt::AscendingOrder);
  for (int row = 1; row < model->rowCount(); ++row) {
    ASSERT_LE(model->At(row - 1).position, model->At(row).position) << row;
  }
  window_->Table()->sortByColumn(FindTableModel::kSkip, Qt::DescendingOrder);
  for (int row = 1; row < model->rowCount(); ++row) {
    ASSERT_GE(model->At(row - 1).skip, model->At(row).skip) << row;
  }
}

// File > Save study, then the study reopened in a new window (as `quorel-workbench STUDY.toml`
// does), searches the same question; File > Export finds writes what quorel-search --json does.
TEST_F(WorkbenchTest, ASavedStudyReopensItsSearchAndExportsWhatQuorelSearchWrites) {
  // The range is applied and typed, and the max skip is set to 40, so that the saved study has
  // values other than the defaults.
  window_->Where()->ApplyRange(QStringLiteral("Genesis 2"));
  window_->Where()->RangeBox()->setText(QStringLiteral("Genesis 2"));
  window_->Where()->MaxBox()->setValue(40);
  SearchFor(QStringLiteral("אב"));
  const std::filesystem::path study = dir_.path() / "a study.toml";
  ASSERT_TRUE(window_->SaveStudy(study)) << window_->Message().toStdString();

  WorkbenchWindow reopened;
  reopened.show();
  // Opening a study starts its search, so the test waits for that search to end before comparing.
  ASSERT_TRUE(reopened.OpenStudy(study)) << reopened.Message().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&reopened] { return !reopened.Searching(); }, 60000));
  EXPECT_EQ(reopened.Summary(), window_->Summary());
  EXPECT_EQ(reopened.Finds()->Count(), window_->Finds()->Count());

  const std::filesystem::path exported = dir_.path() / "finds.json";
  ASSERT_TRUE(reopened.ExportFinds(exported)) << reopened.Message().toStdString();
  // The file is read in binary so its bytes are compared exactly with the stdout of quorel-search.
  std::ifstream file(exported, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(reopened.Where()->RangeBox()->text(), QStringLiteral("Genesis 2"));
  EXPECT_EQ(reopened.Where()->MaxSkip(), 40);
  // The export must equal --json for the same range, word and skips.
  EXPECT_EQ(bytes.str(), Cli({"--in", "Genesis 2", "--json", "אב", "1", "40"}));

  // A study file that is not there: one sentence, and the window keeps its question.
  EXPECT_FALSE(reopened.OpenStudy(dir_.path() / "none.toml"));
  // The failed open leaves one sentence, while the word box keeps the question from the study.
  EXPECT_FALSE(reopened.Message().isEmpty());
  EXPECT_EQ(reopened.WordBox()->text(), QStringLiteral("אב"));
}

}  // namespace
}  // namespace quorel::test
