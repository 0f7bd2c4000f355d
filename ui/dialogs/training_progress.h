// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The progress dialog of the iterative training. The training runs on the window's thread; this
// monitor lets it run undisturbed for half a second, then shows an application-modal dialog
// with the neuron, the pass and the error, refreshes it and lets events through about every
// 50 ms, and stops the training when the user presses "Отмена" or closes the dialog.
//
// Construct one right before the Train command and pass it as the command's monitor; call
// finish() (or destroy it) before showing the end message.

#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>

#include "core/error_curve.h"
#include "core/iterative_training.h"
#include "core/ports.h"
#include "core/training_summary.h"

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class ErrorCurveView;

class TrainingProgress : public perceptron::TrainingMonitor {
 public:
  static constexpr qint64 kShowAfterMs = 500;
  static constexpr qint64 kRefreshEveryMs = 50;

  // `accuracy` and `passLimit` are those of the training, for its summary.
  explicit TrainingProgress(QWidget* parent, double accuracy = 0,
                            std::int64_t passLimit = perceptron::kPassLimitPerNeuron);
  ~TrainingProgress() override;
  TrainingProgress(const TrainingProgress&) = delete;
  TrainingProgress& operator=(const TrainingProgress&) = delete;

  void trainingStarted(int neuronCount) override;
  bool passDone(int neuron, int neuronCount, std::int64_t pass, double error) override;

  // Whether the iterative training started at all, and whether the dialog was ever shown.
  bool started() const { return started_; }
  bool wasShown() const { return shown_; }
  const perceptron::TrainingSummary& summary() const { return summary_; }
  const perceptron::ErrorCurve& curve() const { return curve_; }

  // The user asked to stop; every later pass is refused.
  bool cancelled() const { return cancelled_; }
  // Closes the dialog if it was shown.
  void finish();

 private:
  void showDialog();
  // What a screen reader says of the dialog (training_progress_accessibility.cpp).
  static void describeForAccessibility(QDialog& dialog, QProgressBar& neurons, QPushButton& cancel);
  void refresh(int neuron, int neuronCount, std::int64_t pass, double error);

  QPointer<QWidget> parent_;
  QElapsedTimer clock_;
  qint64 nextRefresh_ = kShowAfterMs;
  bool cancelled_ = false;
  bool started_ = false;
  bool shown_ = false;
  perceptron::TrainingSummary summary_;
  perceptron::ErrorCurve curve_;
  ErrorCurveView* curveView_ = nullptr;
  QPointer<QDialog> dialog_;
  QLabel* neuronLabel_ = nullptr;
  QProgressBar* neuronBar_ = nullptr;
  QLabel* passLabel_ = nullptr;
  QLabel* errorLabel_ = nullptr;
};
