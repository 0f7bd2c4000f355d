// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The end message of a training with its summary: the sentence on top, the table of neurons
// below it (neuron, passes, final |error|, how it ended), and a button that copies the table
// as text, one tab-separated line per neuron.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

// Shows the report modally over `parent`: the program's way of showing a training's end.
void showTrainingReport(QWidget* parent, const QString& message, const QString& table);

class TrainingReport : public QDialog {
  Q_OBJECT

 public:
  // `table` is the summary's text: a line of column heads, then one line per neuron.
  TrainingReport(const QString& message, const QString& table, QWidget* parent = nullptr);

  QLabel* Message = nullptr;
  QTableWidget* Table = nullptr;
  QPushButton* CopyButton = nullptr;
  QPushButton* OkButton = nullptr;

 private:
  QString tableText_;
};
