// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets a window open a perceptron file dropped on it from a file manager. The window and every
// control inside it that takes drops of its own (the text lists, the fields) hand a dropped
// ".prc" file to the window; any other drop keeps its usual meaning.

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

// The local ".prc" file a drag carries, or an empty text when it carries anything else (no
// file, more than one file, another kind of file, a remote address).
QString droppedPerceptronFile(const QMimeData* data);

class PerceptronFileDrop : public QObject {
 public:
  using Open = std::function<void(const QString& path)>;

  // Watches `window` and the controls it holds now; `open` runs after the drop has ended, so
  // that a message it shows never holds up the program the file came from.
  PerceptronFileDrop(QWidget& window, Open open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Open open_;
};
