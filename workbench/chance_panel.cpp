// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/chance_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "cluster/cluster_study.h"
#include "matrix_draw/logical_order.h"
#include "plot/plot_drawing.h"
#include "tools/study/study_threads.h"

namespace quorel {
namespace {

// Each control repeats the question's whole search: more is for quorel-study on many machines.
constexpr int kMostControls = 1'000'000;

// "about 40 s left", from how long the controls done so far took.
QString TimeLeft(std::int64_t elapsed_ms, std::int64_t done, std::int64_t total) {
  // An estimate needs at least one finished control, because `done` is the divisor. Once every
  // control is done there is nothing left to estimate. In both cases the empty string clears the
  // label.
  if (done <= 0 || done >= total) {
    return {};
  }
  // This extrapolates linearly and rounds up to whole seconds. For example, 10 of 100 controls in
  // 4000 ms gives 4000 * 90 / 10 = 36000 ms, and (36000 + 999) / 1000 = 36 s. Multiplying before
  // dividing keeps whole-millisecond precision when `done` is small.
  const std::int64_t seconds = (elapsed_ms * (total - done) / done + 999) / 1000;
  // Under two minutes the label shows seconds. From 120 s on it shows minutes, rounded up: 150 s
  // gives (150 + 59) / 60 = 3 min.
  if (seconds < 120) {
    return QStringLiteral("about %1 s left").arg(seconds);
  }
  return QStringLiteral("about %1 min left").arg((seconds + 59) / 60);
}

// Returns one sentence for the study that ChanceStudyName picks from the question's number of
// words, or a prompt when there is no word. Any name other than count or pair is described as the
// cluster study.
QString StudyOf(const WorkbenchQuestion& question) {
  const std::optional<std::string> name = ChanceStudyName(question);
  if (!name) {
    return QStringLiteral("Type a word to ask whether its finds are chance.");
  }
  if (*name == "count") {
    return QStringLiteral("Count study: are there more finds of the word than in shuffled texts?");
  }
  if (*name == "pair") {
    return QStringLiteral("Pair study: do the two words come closer than in shuffled texts?");
  }
  return QStringLiteral(
      "Cluster study: is the best matrix of the key word and the others more compact than in "
      "shuffled texts?");
}

// The object name and the accessible name are set to the same Latin-1 text. Word wrap keeps long
// reports inside the panel, and mouse selection lets the user copy them.
QLabel* WrappedLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAccessibleName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// CreateControls must come before Ask, because Ask writes into the labels and the progress bar it
// creates. Whether Run starts enabled then depends on ChanceStudyName for the default question.
ChancePanel::ChancePanel(std::function<void()> changed, QWidget* parent)
    : QWidget(parent), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("chancePanel"));
  CreateControls();
  Ask(WorkbenchQuestion{});
}

ChancePanel::~ChancePanel() = default;

void ChancePanel::CreateControls() {
  study_label_ = WrappedLabel("chanceStudy", this);
  controls_box_ = new QSpinBox(this);
  controls_box_->setObjectName(QStringLiteral("chanceControls"));
  controls_box_->setAccessibleName(QStringLiteral("Number of control texts"));
  // The lower bound of 1 means a run always has at least one control. The upper bound also keeps
  // the int casts of the count below in range.
  controls_box_->setRange(1, kMostControls);
  controls_box_->setValue(static_cast<int>(kDefaultChanceControls));
  controls_box_->setSuffix(QStringLiteral(" controls"));
  kind_box_ = new QComboBox(this);
  kind_box_->setObjectName(QStringLiteral("chanceKind"));
  kind_box_->setAccessibleName(QStringLiteral("What the control texts shuffle"));
  kind_box_->addItem(QStringLiteral("letters shuffled"));
  kind_box_->addItem(QStringLiteral("verses shuffled"));
  seed_box_ = new QSpinBox(this);
  seed_box_->setObjectName(QStringLiteral("chanceSeed"));
  seed_box_->setAccessibleName(QStringLiteral("Seed of the control texts"));
  // Seeds are limited to the non-negative int range of the spin box. Settings widens them to
  // std::uint64_t.
  seed_box_->setRange(0, std::numeric_limits<int>::max());
  seed_box_->setValue(1);
  seed_box_->setPrefix(QStringLiteral("seed "));
  run_button_ = new QPushButton(QStringLiteral("Is it chance?"), this);
  run_button_->setObjectName(QStringLiteral("chanceRunButton"));
  run_button_->setAccessibleName(QStringLiteral("Is it chance?"));
  run_button_->setToolTip(QStringLiteral(
      "Repeat the search on shuffled texts of the same letters and count how many do as well "
      "(quorel-study count, pair or cluster)"));
  stop_button_ = new QPushButton(QStringLiteral("Stop"), this);
  stop_button_->setObjectName(QStringLiteral("chanceStopButton"));
  stop_button_->setAccessibleName(QStringLiteral("Stop the study"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("chanceProgress"));
  progress_->setAccessibleName(QStringLiteral("Controls done"));
  // %v and %m are the bar's current value and maximum, so the bar reads, for example, "37 of 100
  // controls".
  progress_->setFormat(QStringLiteral("%v of %m controls"));
  time_left_ = WrappedLabel("chanceTimeLeft", this);
  verdict_label_ = WrappedLabel("chanceVerdict", this);
  meaning_label_ = WrappedLabel("chanceMeaning", this);
  histogram_ = new QLabel(this);
  histogram_->setObjectName(QStringLiteral("chanceHistogram"));
  histogram_->setAccessibleName(QStringLiteral("Histogram of the control texts"));

  // The settings row and the progress row sit above the verdict, the meaning and the histogram.
  // The stretch factor 1 gives the histogram the spare height.
  auto* row = new QHBoxLayout;
  row->addWidget(controls_box_);
  row->addWidget(kind_box_);
  row->addWidget(seed_box_);
  row->addWidget(run_button_);
  row->addWidget(stop_button_);
  auto* progress_row = new QHBoxLayout;
  progress_row->addWidget(progress_, 1);
  progress_row->addWidget(time_left_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(study_label_);
  layout->addLayout(row);
  layout->addLayout(progress_row);
  layout->addWidget(verdict_label_);
  layout->addWidget(meaning_label_);
  layout->addWidget(histogram_, 1);

  connect(run_button_, &QPushButton::clicked, this, &ChancePanel::Run);
  connect(stop_button_, &QPushButton::clicked, this, &ChancePanel::Stop);
}

void ChancePanel::Ask(const WorkbenchQuestion& question) {
  // Drop comes before the state is reset, so a study started for the previous question can no
  // longer deliver Finish or Fail for the new one.
  worker_.Drop();  // a running study's result answers another question
  running_ = false;
  question_ = question;
  verdict_.reset();
  study_label_->setText(StudyOf(question));
  progress_->hide();
  time_left_->clear();
  meaning_label_->clear();
  histogram_->clear();
  // kNotYetTested is shown only when the question names a study; otherwise the verdict line is
  // empty. Say also notifies `changed_`, so the owner learns the verdict is gone.
  Say(ChanceStudyName(question) ? QString::fromLatin1(kNotYetTested) : QString());
  UpdateButtons();
}

void ChancePanel::SetSettings(const ChanceSettings& settings) {
  // QSpinBox clamps values outside its range. Any kind but kVerses selects index 0, the letters
  // item.
  controls_box_->setValue(static_cast<int>(settings.controls));
  seed_box_->setValue(static_cast<int>(settings.seed));
  kind_box_->setCurrentIndex(settings.kind == ControlKind::kVerses ? 1 : 0);
}

ChanceSettings ChancePanel::Settings() const {
  // Index 1 is "verses shuffled" because of the order in which CreateControls added the items. The
  // order of this initializer must follow ChanceSettings' fields: controls, seed, kind.
  return {controls_box_->value(), static_cast<std::uint64_t>(seed_box_->value()),
          kind_box_->currentIndex() == 1 ? ControlKind::kVerses : ControlKind::kLetters};
}

void ChancePanel::Run() {
  // Run can be called directly, not only through the button. So it checks for itself that no study
  // is running and that the question names a study.
  if (running_ || !question_ || !ChanceStudyName(*question_)) {
    return;
  }
  // The settings are read once here and copied into the worker's closure. Later edits to the boxes
  // (which UpdateButtons disables anyway) cannot reach a running study.
  const ChanceSettings settings = Settings();
  running_ = true;
  verdict_.reset();
  meaning_label_->clear();
  histogram_->clear();
  progress_->setRange(0, static_cast<int>(settings.controls));
  progress_->setValue(0);
  progress_->show();
  time_left_->clear();
  Say(QStringLiteral("Measuring the text, then %1 controls (seed %2)...")
          .arg(settings.controls)
          .arg(settings.seed));
  UpdateButtons();
  // The clock starts before the real text is measured. The per-control rate that TimeLeft derives
  // therefore includes the measuring time.
  clock_.start();
  // The job runs off the window's thread and captures the question and settings by value. Ask may
  // replace `question_` meanwhile without touching the copy. Everything that touches widgets
  // (Fail, Progress, Finish) is sent back through `post`.
  worker_.Start([this, question = *question_, settings](const std::atomic<bool>& stop,
                                                        const StudyWorker::Post& post) {
    // This loads the text and measures the real one, which can take as long as a search.
    Expected<ReadyStudy> study = ReadyChanceStudy(question, settings);
    if (!study) {
      post([this, message = study.error()] { Fail(message); });
      return;
    }
    // `source` is local: `run.source` points to it, and it lives until RunControlStudy returns.
    const ControlSource source = study->text.Source();
    ControlStudyRun run;
    run.source = &source;
    run.seed = settings.seed;
    run.controls = settings.controls;
    // Shard {1, 1} is given both to the run and to the part below, so the part records the range
    // it actually ran.
    run.range = ShardRange({1, 1}, settings.controls);
    run.workers = DefaultStudyThreads();
    // Stop raises this flag; controls already under way still finish.
    run.stop = &stop;
    // `post` is captured by reference. This holds only because RunControlStudy calls the callback
    // before this lambda returns.
    run.progress = [this, &post, total = settings.controls](std::int64_t done) {
      post([this, done, total] { Progress(done, total); });
    };
    StudyPart part = std::move(study->part);
    part.shard = {1, 1};
    part.range = run.range;
    // If the study was stopped, `controls` holds only the values done so far. ChanceVerdictOf
    // turns that into INCOMPLETE.
    part.controls = RunControlStudy(run, study->measure);
    // Finish is posted for a stopped run too, which is how a stop ends in an INCOMPLETE verdict
    // rather than silence.
    post([this, part = std::move(part)] { Finish(part); });
  });
}

void ChancePanel::Stop() {
  // Stop only asks the worker to end. `running_` stays true, and Stop stays enabled, until Finish
  // arrives.
  if (running_) {
    worker_.Stop();
    Say(QStringLiteral("Stopping: each control under way is finished first..."));
  }
}

QString ChancePanel::Said() const {
  return said_;
}

void ChancePanel::Progress(std::int64_t done, std::int64_t total) {
  // Progress messages are ignored when no study is running.
  if (running_) {
    progress_->setValue(static_cast<int>(done));
    time_left_->setText(TimeLeft(clock_.elapsed(), done, total));
  }
}

void ChancePanel::Finish(const StudyPart& part) {
  // `verdict_` is set before Show runs. Show calls Say, and Say calls `changed_`, so a listener
  // reading Verdict() already sees the new result.
  running_ = false;
  progress_->hide();
  time_left_->clear();
  verdict_ = ChanceVerdictOf(part);
  Show(*verdict_);
  UpdateButtons();
}

// Run reset `verdict_`, so after a failure Verdict() stays empty and only the message is shown.
void ChancePanel::Fail(const std::string& message) {
  running_ = false;
  progress_->hide();
  time_left_->clear();
  Say(QString::fromStdString(message));
  UpdateButtons();
}

void ChancePanel::Show(const ChanceVerdict& verdict) {
  Say(QString::fromStdString(verdict.report));
  meaning_label_->setText(InLogicalOrder(QString::fromStdString(verdict.meaning)));
  // A study stopped early has no plot, so only its INCOMPLETE report is shown.
  if (!verdict.plot) {
    histogram_->clear();
    return;
  }
  // The plot is rendered to PNG bytes and decoded into a pixmap. A rendering error, or bytes that
  // do not decode, become a line of text in the histogram's place.
  const Expected<std::string> png = StudyPlotBytes(*verdict.plot, PictureFormat::kPng);
  QPixmap picture;
  if (png && picture.loadFromData(reinterpret_cast<const uchar*>(png->data()),
                                  static_cast<uint>(png->size()), "PNG")) {
    histogram_->setPixmap(picture);
  } else {
    histogram_->setText(QStringLiteral("The histogram could not be drawn: %1")
                            .arg(QString::fromStdString(png ? "not a picture" : png.error())));
  }
}

void ChancePanel::Say(const QString& text) {
  // `said_` keeps the text as given, while the label shows it through InLogicalOrder. `changed_`
  // fires on every Say, including the "Stopping" and progress-start messages.
  said_ = text;
  verdict_label_->setText(InLogicalOrder(text));
  if (changed_) {
    changed_();
  }
}

void ChancePanel::UpdateButtons() {
  // Run needs a question that names a study and no running study; Stop needs a running one. The
  // settings are locked while running, so Settings() describes the study under way.
  const bool askable = question_ && ChanceStudyName(*question_).has_value();
  run_button_->setEnabled(askable && !running_);
  stop_button_->setEnabled(running_);
  controls_box_->setEnabled(!running_);
  kind_box_->setEnabled(!running_);
  seed_box_->setEnabled(!running_);
}

}  // namespace quorel
