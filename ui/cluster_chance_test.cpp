// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cluster_chance_test.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <thread>

#include "matrix/matrix_plain_text.h"
#include "matrix_draw/logical_order.h"
#include "support/plain_numbers.h"
#include "ui/matrix_data.h"

namespace quorel {
namespace {

// The controls offered when the widget is made; the box takes 1 to kMostControls.
constexpr int kDefaultControls = 1000;
// Each control repeats the whole search: more than this is for quorel-study on many machines.
constexpr int kMostControls = 1'000'000;

// A word or file name as a shell reads it back.
QString ShellWord(const QString& word) {
  // A word made only of these characters is left as it is; anything else, the empty string
  // included, goes in single quotes. Example: "my file.DSF" becomes 'my file.DSF', and "it's"
  // becomes 'it'\''s': close the quote, add an escaped quote, reopen.
  static const QRegularExpression plain(QStringLiteral("^[\\w@%+=:,./-]+$"),
                                        QRegularExpression::UseUnicodePropertiesOption);
  if (plain.match(word).hasMatch()) {
    return word;
  }
  QString quoted = word;
  quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The word as WordAsWritten renders it, for the command line shown to the user.
QString Written(std::u16string_view word) {
  return QString::fromStdString(WordAsWritten(word));
}

}  // namespace

ClusterChanceTest::ClusterChanceTest(std::function<void()> changed, QWidget* parent)
    : QWidget(parent), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("clusterChanceTest"));
  CreateControls();
  // With no question and no reason the widget starts hidden; nothing is tested until Ask gives a
  // question.
  Ask(std::nullopt);
}

ClusterChanceTest::~ClusterChanceTest() = default;

void ClusterChanceTest::CreateControls() {
  controls_box_ = new QSpinBox(this);
  controls_box_->setObjectName(QStringLiteral("chanceControls"));
  controls_box_->setRange(1, kMostControls);
  controls_box_->setValue(kDefaultControls);
  controls_box_->setSuffix(QStringLiteral(" controls"));
  seed_box_ = new QSpinBox(this);
  seed_box_->setObjectName(QStringLiteral("chanceSeed"));
  // Only non-negative ints can be entered, so this box reaches a part of the seeds a study can
  // take.
  seed_box_->setRange(0, std::numeric_limits<int>::max());
  seed_box_->setValue(1);
  seed_box_->setPrefix(QStringLiteral("seed "));
  run_button_ = new QPushButton(QStringLiteral("Test against chance"), this);
  run_button_->setObjectName(QStringLiteral("testChanceButton"));
  run_button_->setToolTip(QStringLiteral(
      "Repeat the whole search on texts of the same letters shuffled, and count how many give a "
      "matrix at least as compact (quorel-study cluster --controls)"));
  stop_button_ = new QPushButton(QStringLiteral("Stop"), this);
  stop_button_->setObjectName(QStringLiteral("stopChanceButton"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("chanceProgress"));
  progress_->setFormat(QStringLiteral("%v of %m controls"));
  progress_->hide();
  verdict_ = new QLabel(this);
  verdict_->setObjectName(QStringLiteral("chanceVerdict"));
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  verdict_->setWordWrap(true);

  auto* row = new QHBoxLayout;
  row->addWidget(controls_box_);
  row->addWidget(seed_box_);
  row->addWidget(run_button_);
  row->addWidget(stop_button_);
  row->addWidget(progress_, 1);
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(row);
  layout->addWidget(verdict_);

  connect(run_button_, &QPushButton::clicked, this, &ClusterChanceTest::Run);
  connect(stop_button_, &QPushButton::clicked, this, &ClusterChanceTest::Stop);
}

void ClusterChanceTest::Ask(std::optional<ChanceQuestion> question, const QString& why_not) {
  worker_.Drop();  // a running study's result is of no use now
  running_ = false;
  result_.reset();
  question_ = std::move(question);
  progress_->hide();
  const QString untested = QString::fromLatin1(kNotYetTested);
  // A reason is shown only when there is no question: kNotYetTested loses its last character and
  // gets ": " and the reason.
  Say(question_ || why_not.isEmpty() ? untested
                                     : untested.chopped(1) + QStringLiteral(": ") + why_not);
  // Shown beside a best matrix only: without one there is nothing to test.
  setVisible(question_.has_value() || !why_not.isEmpty());
  UpdateButtons();
}

void ClusterChanceTest::Run() {
  // A click while a study runs, or with no question, does nothing.
  if (running_ || !question_) {
    return;
  }
  const std::int64_t controls = controls_box_->value();
  const auto seed = static_cast<std::uint64_t>(seed_box_->value());
  running_ = true;
  result_.reset();
  // controls is at most kMostControls, so it fits the bar's int range.
  progress_->setRange(0, static_cast<int>(controls));
  progress_->setValue(0);
  progress_->show();
  Say(QStringLiteral("Testing against chance: %1 controls (seed %2)...").arg(controls).arg(seed));
  UpdateButtons();
  // The question, controls and seed are copied in, so a later Ask that replaces question_ does not
  // change the running study; the lambda runs off the GUI thread and reaches this widget only
  // through post.
  worker_.Start([this, question = *question_, controls, seed](const std::atomic<bool>& stop,
                                                              const StudyWorker::Post& post) {
    const ControlSource source{question.data->text->Folded(), ControlKind::kLetters, {}};
    ControlStudyRun run;
    run.source = &source;
    run.seed = seed;
    run.controls = controls;
    // The whole study as the single shard 1/1, controls 1 to N, as quorel-study runs without
    // --shard.
    run.range = ShardRange({1, 1}, controls);
    // hardware_concurrency may give 0; max keeps at least one worker.
    run.workers = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    run.stop = &stop;
    // Counts arrive on the worker thread, so each one is posted to run Progress on the widget's
    // thread instead of touching the bar there.
    run.progress = [this, &post](std::int64_t done) { post([this, done] { Progress(done); }); };
    const ControlResults results = RunControlStudy(run, ClusterControlMeasure(question.words));
    // results is captured by copy because the local ends with this lambda.
    post([this, results, seed] { Finish(results, seed); });
  });
}

void ClusterChanceTest::Stop() {
  if (running_) {
    worker_.Stop();
    Say(QStringLiteral("Stopping: each control under way is finished first..."));
  }
}

void ClusterChanceTest::Progress(std::int64_t done) {
  // A progress post that arrives after Finish or Ask is ignored, so a hidden bar is not moved.
  if (running_) {
    progress_->setValue(static_cast<int>(done));
  }
}

void ClusterChanceTest::Finish(const ControlResults& results, std::uint64_t seed) {
  running_ = false;
  progress_->hide();
  const auto done = static_cast<std::int64_t>(results.values.size());
  // A stopped study leaves result_ empty, so Result() still gives no p-value.
  if (!results.Complete()) {
    Say(QStringLiteral("INCOMPLETE: the control study was stopped after %1 of %2 controls, so it "
                       "gives no p-value; the matrix is not tested against chance until a study "
                       "runs to its end.")
            .arg(done)
            .arg(results.total));
    UpdateButtons();
    return;
  }
  // PValueOf counts the controls as extreme as the real area by kClusterExtreme; the sentence
  // below reads that as at most as small, so smaller areas are the extreme ones.
  const PValue p = PValueOf(question_->real, results, kClusterExtreme);
  result_ = p;
  // A real value with no area is shown as "none".
  const QString area = question_->real ? QString::number(*question_->real) : QStringLiteral("none");
  Say(QStringLiteral("Tested against chance: p = %1 over %2 letter-shuffled controls (seed %3): "
                     "%4 of them gave a best matrix at most as small as the text's (area %5). %6 "
                     "The same study from a terminal: %7")
          .arg(QString::fromStdString(PlainDecimal(p.p)))
          .arg(p.controls)
          .arg(seed)
          .arg(p.as_extreme)
          .arg(area, QString::fromLatin1(kClusterPMeaning), CommandLine(results.total, seed)));
  UpdateButtons();
}

QString ClusterChanceTest::Verdict() const {
  return verdict_text_;
}

void ClusterChanceTest::Say(const QString& verdict) {
  verdict_text_ = verdict;
  verdict_->setText(InLogicalOrder(verdict));
  // changed_ may be empty; then only the label changes.
  if (changed_) {
    changed_();
  }
}

void ClusterChanceTest::UpdateButtons() {
  // The count and seed are frozen while a study runs, so the boxes match what the verdict will
  // report.
  run_button_->setEnabled(question_.has_value() && !running_);
  stop_button_->setEnabled(running_);
  controls_box_->setEnabled(!running_);
  seed_box_->setEnabled(!running_);
}

QString ClusterChanceTest::CommandLine(std::int64_t controls, std::uint64_t seed) const {
  const ClusterStudyWords& words = question_->words;
  QString line =
      QStringLiteral("quorel-study cluster --fold-finals --data %1 %2 %3 %4")
          .arg(ShellWord(QString::fromStdString(question_->data_file.string())), Written(words.key))
          .arg(words.key_skips.min)
          .arg(words.key_skips.max);
  if (words.key_skips.both) {
    line += QStringLiteral(" --both");
  }
  for (const std::u16string& other : words.others) {
    line += QStringLiteral(" --also ") + Written(other);
  }
  // --also-min and --also-max are written only when the other words' range differs from the key's,
  // e.g. key 2..1000 with others 2..1000 adds nothing.
  if (words.other_skips.min != words.key_skips.min ||
      words.other_skips.max != words.key_skips.max) {
    line += QStringLiteral(" --also-min %1 --also-max %2")
                .arg(words.other_skips.min)
                .arg(words.other_skips.max);
  }
  return line + QStringLiteral(" --controls %1 --seed %2").arg(controls).arg(seed);
}

}  // namespace quorel
