// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/where_pane.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "support/plain_numbers.h"
#include "text/searched_text.h"
#include "text/skip_limit.h"
#include "workbench/opened_text.h"
#include "workbench/text_tree.h"

namespace quorel {
namespace {

// A skip box that takes a number beyond its limits as typed, to correct it to the nearest
// limit when it is read, where a plain spin box would refuse the keystroke that passes the limit.
class SkipBox final : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  // Up to nine digits always fit in an int. Typed text of up to nine digits that the plain box
  // calls Invalid is let through as Intermediate. With limits 1..500, typing "750" is kept until
  // fixup clamps it to "500".
  QValidator::State validate(QString& input, int& pos) const override {
    const QValidator::State state = QSpinBox::validate(input, pos);
    const bool digits =
        !input.isEmpty() && input.size() <= 9 &&
        std::all_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); });
    return state == QValidator::Invalid && digits ? QValidator::Intermediate : state;
  }
  // Text that is not a number is left as it stands.
  void fixup(QString& input) const override {
    bool number = false;
    const qlonglong value = input.toLongLong(&number);
    if (number) {
      input = QString::number(std::clamp<qlonglong>(value, minimum(), maximum()));
    }
  }
};

QSpinBox* NewSkipBox(const QString& name, QWidget* parent) {
  auto* box = new SkipBox(parent);
  box->setObjectName(name);
  // Keyboard tracking is off, so valueChanged fires only when editing ends, not on each digit. The
  // range of 1..1 holds until SetSearchedLetters gives the real limits.
  box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  box->setKeyboardTracking(false);
  box->setRange(1, 1);
  return box;
}

// The value `box` shows once what was typed in it is read, a value beyond its limits taken to
// the nearest one.
std::int64_t CorrectedValue(QSpinBox* box) {
  // interpretText applies what is still being typed, through fixup, before the value is read.
  // Without it, a number not yet committed would be missed.
  box->interpretText();
  return box->value();
}

}  // namespace

WherePane::WherePane(std::function<void(const QString&)> say, QWidget* parent)
    : QWidget(parent), say_(std::move(say)) {
  text_label_ = new QLabel(QStringLiteral("No text is open."), this);
  text_label_->setObjectName(QStringLiteral("textLabel"));
  text_label_->setAccessibleName(QStringLiteral("Text"));
  text_label_->setWordWrap(true);
  // A refused choice is only said, so the range box and the searched letters keep the last range
  // that was applied.
  tree_ = new TextTree(
      [this](const QString& range, const QString& refusal) {
        if (!refusal.isEmpty()) {
          say_(refusal);
          return;
        }
        range_box_->setText(range);
        ApplyRange(range);
      },
      this);
  range_box_ = new QLineEdit(this);
  range_box_->setObjectName(QStringLiteral("rangeBox"));
  range_box_->setAccessibleName(QStringLiteral("Range"));
  range_box_->setPlaceholderText(QStringLiteral("the whole text"));
  range_box_->setToolTip(
      QStringLiteral("A book, chapter or run of verses: Genesis, Isaiah 53, "
                     "Exodus 20:1-17"));
  min_box_ = NewSkipBox(QStringLiteral("minSkip"), this);
  min_box_->setAccessibleName(QStringLiteral("Smallest skip"));
  max_box_ = NewSkipBox(QStringLiteral("maxSkip"), this);
  max_box_->setAccessibleName(QStringLiteral("Largest skip"));
  limit_label_ = new QLabel(this);
  limit_label_->setObjectName(QStringLiteral("skipLimit"));
  limit_label_->setAccessibleName(QStringLiteral("Skip limit"));
  limit_label_->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Range:"), range_box_);
  form->addRow(QStringLiteral("Skips &from:"), min_box_);
  form->addRow(QStringLiteral("&to:"), max_box_);
  qobject_cast<QLabel*>(form->labelForField(range_box_))->setBuddy(range_box_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_label_);
  layout->addWidget(tree_, 1);
  layout->addLayout(form);
  layout->addWidget(limit_label_);

  // editingFinished comes on Return or loss of focus. Text equal to range_, which is set even for
  // a refused range, is not applied again.
  connect(range_box_, &QLineEdit::editingFinished, this, [this] {
    if (range_box_->text().trimmed() != range_) {
      ApplyRange(range_box_->text().trimmed());
    }
  });
  // The smallest skip never passes the largest: the largest box starts where the smallest is.
  connect(min_box_, &QSpinBox::valueChanged, this,
          [this](int value) { max_box_->setMinimum(value); });
}

void WherePane::ShowText(const OpenedText& text) {
  // Only a pointer is kept: the OpenedText must outlive its use by this pane.
  text_ = &text;
  text_label_->setText(
      QStringLiteral("%1: %2").arg(QString::fromStdString(text.file.filename().string()),
                                   QString::fromStdString(CountOf(text.Letters(), "letter"))));
  text_label_->setToolTip(QString::fromStdString(text.file.string()));
  tree_->ShowText(text.Verses(), text.index_note);
  range_box_->clear();
  // Without a verse index the range box is disabled, because no range could be found.
  range_box_->setEnabled(text.Verses() != nullptr);
  // A newly shown text is searched whole, and the skip limits are set from its letters.
  ApplyRange(QString());
}

bool WherePane::ApplyRange(const QString& range) {
  if (text_ == nullptr) {
    return false;
  }
  range_ = range;
  // An empty range is the whole text and always holds.
  if (range.isEmpty()) {
    range_holds_ = true;
    SetSearchedLetters(WholeText(text_->Letters()));
    return true;
  }
  // Without an index the loader says why no range can be searched, in the programs' words.
  const auto found = [&]() -> Expected<TextRange> {
    if (text_->Verses() != nullptr) {
      return FindTextRange(*text_->Verses(), text_->Letters(), range.toStdString());
    }
    Expected<SearchedText> loaded = LoadSearchedText(text_->file, range.toStdString());
    if (!loaded) {
      return Unexpected(loaded.error());
    }
    return loaded->range;
  }();
  // range_holds_ records whether the current text of the range was accepted. On a refusal,
  // letters_ and the skip boxes keep the last range that held.
  range_holds_ = found.has_value();
  if (!found) {
    say_(QString::fromStdString(found.error()));
    return false;
  }
  // An empty sentence clears any refusal said before.
  say_(QString());
  SetSearchedLetters(*found);
  return true;
}

void WherePane::SetSearchedLetters(TextRange letters) {
  letters_ = letters;
  // The limit is clamped into int so the spin boxes can take it.
  const std::int64_t largest =
      std::clamp<std::int64_t>(LargestSkip(letters.Length()), 0, std::numeric_limits<int>::max());
  const QString where = range_.isEmpty() ? QStringLiteral("the whole text") : range_;
  if (largest < 1) {
    limit_label_->setText(
        QStringLiteral("%1 holds %2: a range needs at least 10 letters to be "
                       "searched.")
            .arg(where, QString::fromStdString(CountOf(letters.Length(), "letter"))));
  } else {
    limit_label_->setText(
        QStringLiteral("%1 holds %2; skips up to %3, a tenth of them.")
            .arg(where, QString::fromStdString(CountOf(letters.Length(), "letter")))
            .arg(largest));
  }
  // When no skip is possible the boxes still get a range of 1..1, since a spin box needs at least
  // one value.
  const int top = static_cast<int>(std::max<std::int64_t>(largest, 1));
  // The smallest box's old value may have raised the largest box's minimum through valueChanged,
  // so that minimum goes back to 1 before the new ranges.
  max_box_->setMinimum(1);
  min_box_->setRange(1, top);
  max_box_->setRange(1, top);
  // Each new range starts with the widest search, from 1 up to the largest skip it allows.
  min_box_->setValue(1);
  max_box_->setValue(top);
}

// The box's typed text is applied before the value is read, so what the user sees is what is
// returned.
std::int64_t WherePane::MinSkip() const {
  return CorrectedValue(min_box_);
}

std::int64_t WherePane::MaxSkip() const {
  return CorrectedValue(max_box_);
}

}  // namespace quorel
