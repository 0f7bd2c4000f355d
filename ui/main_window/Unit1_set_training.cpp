// SPDX-License-Identifier: GPL-3.0-or-later
// "Обучить на наборе…" (Ctrl+F8): the main window hands its function, synapses and parameters
// to the dialog, and takes the trained layer when a training ends.

#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QStringList>

#include "core/epoch_training.h"
#include "core/number_text.h"
#include "ui/common/s_function_captions.h"
#include "ui/common/utf8_text.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/set_training_dialog.h"
#include "ui/main_window/Unit1.h"
#include "ui/main_window/change_mark.h"
#include "ui/main_window/window_ports.h"
#include "ui/widgets/radio_group.h"

namespace {

QString ruleDescription(const perceptron::NeuronRule& rule) {
  using perceptron::generalText;
  const QString function =
      rule.sFunction == perceptron::SFunction::None
          ? QCoreApplication::translate("TForm1", "не выбрана (как «Аналитическая»)")
          : QStringLiteral("«%1»").arg(sFunctionCaptions(rule.sFunction).mainWindow);
  return QCoreApplication::translate(
             "TForm1",
             "Из главного окна: S-функция %1, T = %2, альфа = %3, скорость обучения %4 %, "
             "точность %5%6.")
             .arg(function, fromUtf8(generalText(rule.delay)), fromUtf8(generalText(rule.slope)),
                  fromUtf8(generalText(rule.learningRate * 100)),
                  fromUtf8(generalText(rule.accuracy)),
                  rule.nonlinearSynapses
                      ? QCoreApplication::translate("TForm1", ", нелинейные синаптические связи")
                      : QString()) +
         (rule.learningRate == 0
              ? QCoreApplication::translate(
                    "TForm1", " При скорости 0 веса не изменятся: задайте её в главном окне.")
              : QString());
}

}  // namespace

perceptron::NeuronRule TForm1::currentRule() const {
  const WindowSelections selections(*RadioGroup1, *RadioGroup2, *CheckBox1);
  perceptron::NeuronRule rule;
  rule.sFunction = selections.sFunction();
  rule.nonlinearSynapses = selections.nonlinearSynapses();
  rule.delay = state_->Delay;
  rule.slope = state_->Slope;
  rule.learningRate = state_->LearningRate;
  rule.accuracy = state_->Accuracy;
  return rule;
}

void TForm1::TrainOnSet1Click() {
  const perceptron::NeuronRule rule = currentRule();
  // One dialog for the window's life: the files, the settings and the last results stay in it
  // from one opening to the next.
  if (setTrainingDialog_ == nullptr) {
    setTrainingDialog_ =
        new SetTrainingDialog(rule, ruleDescription(rule), *state_, errorBox_, this);
    SetTrainingDialog* dialog = setTrainingDialog_;
    // Every training the dialog ends is one undo step, with the rule it trained by.
    dialog->onTrained = [this, dialog](const perceptron::SetTrainingResult& result) {
      planeExamples_ = {dialog->planeInputs(), dialog->planeLabels(), dialog->classNames()};
      if (weightsWindow_ != nullptr) weightsWindow_->setPlaneExamples(planeExamples_);
      recordStep([&] {
        perceptron::storeTrainedLayer(result.layer, dialog->rule(), *state_);
        biasAxonCount_ = dialog->biasBox->isChecked() ? result.layer.axonCount : 0;
        showDimensionCaption(state_->NeuronCount, state_->AxonCount);
        changeMark_.set();
      });
    };
    // The checker's input goes to the Input list, one number a line, for F9.
    dialog->onCopyInput = [this](const std::vector<double>& input) {
      QStringList lines;
      for (const double x : input) lines << fromUtf8(perceptron::generalText(x));
      Memo2->setPlainText(lines.join(QLatin1Char('\n')));
    };
    addHelpKey(*dialog, HelpSection::SetTrainingDialog);
  } else {
    setTrainingDialog_->setRule(rule, ruleDescription(rule));
  }
  setTrainingDialog_->exec();
}
