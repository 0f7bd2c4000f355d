// SPDX-License-Identifier: GPL-3.0-or-later
// The perceptron file commands and the vector buffer commands of the main window.

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "core/messages.h"
#include "core/number_text.h"
#include "storage/perceptron_file.h"
#include "storage/vector_buffer.h"
#include "ui/common/error_box.h"
#include "ui/common/save_changes_question.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/Unit3.h"
#include "ui/main_window/Unit1.h"
#include "ui/widgets/plain_text_list.h"
#include "ui/widgets/text_view.h"

namespace {
std::string chosenFile(const QFileDialog& dialog) {
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : QFile::encodeName(files.first()).toStdString();
}

void writeField(QLineEdit& field, double value) {
  const QSignalBlocker blocker(field);
  field.setText(fromUtf8(perceptron::generalText(value)));
}
}  // namespace

void TForm1::buildFileDialogs() {
  // Built on first use: a file dialog costs more to build than the rest of the window. Once
  // built, they live for the whole run so that they remember the names chosen in them.
  if (OpenDialog1 != nullptr) return;
  OpenDialog1 = new QFileDialog(this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
  OpenDialog1->setFileMode(QFileDialog::AnyFile);
  OpenDialog1->setNameFilters(
      {QStringLiteral("Perceptron File (*.prc)"), QStringLiteral("Any File (*)")});
  OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);

  SaveDialog1 = new QFileDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setFileMode(QFileDialog::AnyFile);
  SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
  SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
}

void TForm1::showParameters() {
  writeField(*Edit1, state_->Delay);
  writeField(*Edit2, state_->Slope);
  // The field is a percentage of the factor the perceptron holds.
  writeField(*Edit3, state_->LearningRate * 100);
  writeField(*Edit4, state_->Accuracy);
}

void TForm1::N3Click() {
  if (!confirmDiscardChanges()) return;
  buildFileDialogs();
  if (OpenDialog1->exec() != QDialog::Accepted) return;
  openChosenFile(chosenFile(*OpenDialog1));
}

void TForm1::openChosenFile(const std::string& name) {
  recordStep([this, &name] {
    errorBox_.run(this, [this, &name] {
      // The file's weights go straight into the state; undo's copy from before the command
      // puts them back when the file does not parse.
      perceptron::openPerceptronFile(*state_, *Memo1, currentFile_, name,
                                     [this] { history_.putBackBegunWeights(*state_); });
      changeMark_.clear();
      showDimensionCaption(state_->NeuronCount, state_->AxonCount);
      showParameters();
    });
  });
}

void TForm1::N5Click() { saveAs(); }

void TForm1::N4Click() {
  QMessageBox question(QMessageBox::Question, fromUtf8(perceptron::messages::kConfirmCaption),
                       fromUtf8(perceptron::messages::kConfirmSaveQuestion),
                       QMessageBox::Ok | QMessageBox::Cancel, this);
  question.setObjectName(QStringLiteral("ConfirmSave"));
  question.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  question.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
  if (question.exec() != QMessageBox::Ok) return;
  errorBox_.run(this, [this] {
    perceptron::savePerceptronFile(*state_, *Memo1, currentFile_);
    markSaved();
  });
}

bool TForm1::saveAs() {
  buildFileDialogs();
  if (SaveDialog1->exec() != QDialog::Accepted) return false;
  bool saved = false;
  errorBox_.run(this, [this, &saved] {
    perceptron::saveAsPerceptronFile(*state_, *Memo1, currentFile_, chosenFile(*SaveDialog1));
    markSaved();
    saved = true;
  });
  return saved;
}

// The file Save writes to, the one last chosen in the open or the save dialog; before either
// was used there is none, and the perceptron is saved as a file the user chooses.
bool TForm1::saveToCurrentFile() {
  if (currentFile_.FileOrigin == perceptron::CurrentFile::kNothingChosen) return saveAs();
  bool saved = false;
  errorBox_.run(this, [this, &saved] {
    perceptron::savePerceptronFile(*state_, *Memo1, currentFile_);
    markSaved();
    saved = true;
  });
  return saved;
}

bool TForm1::confirmDiscardChanges() {
  if (!changeMark_.isSet()) return true;
  switch (askToSaveChanges(this, state_->PerceptronName)) {
    case SaveChangesAnswer::Save:
      return saveToCurrentFile();
    case SaveChangesAnswer::Discard:
      return true;
    case SaveChangesAnswer::Cancel:
      return false;
  }
  return false;
}

QPlainTextEdit* TForm1::vectorListOfKind(VectorKind kind) const {
  switch (kind) {
    case VectorKind::Input:
      return Memo2;
    case VectorKind::Output:
      return Memo3;
    case VectorKind::Result:
      return Memo4;
    case VectorKind::Transposed:
      return Memo5;
    case VectorKind::None:
      break;
  }
  return nullptr;
}

void TForm1::N10Click() {
  buildDialogsOnFirstUse();
  vectorKindDialog_->ask();
  QPlainTextEdit* list = vectorListOfKind(bufferChoice_.BufferVectorKind);
  if (!bufferChoice_.BufferConfirmed || list == nullptr) return;
  errorBox_.run(this, [list] { perceptron::saveVectorBuffer(PlainTextList(*list)); });
}

void TForm1::N11Click() {
  buildDialogsOnFirstUse();
  vectorKindDialog_->ask();
  QPlainTextEdit* list = vectorListOfKind(bufferChoice_.BufferVectorKind);
  if (!bufferChoice_.BufferConfirmed || list == nullptr) return;
  errorBox_.run(this, [list] {
    PlainTextList target(*list);
    perceptron::loadVectorBuffer(target);
  });
}
