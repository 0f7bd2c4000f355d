// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/perceptron_file_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

// Catches drag and drop events sent to a window or its child controls, so that a single local
// perceptron file opens wherever in the window it lands. Entering, moving and dropping all go
// through the same path test. A match is accepted and kept from the control under the pointer;
// anything else goes on to that control.
QString droppedPerceptronFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
  const QString path = urls.first().toLocalFile();
  // suffix() is the part after the last dot: "net.PRC" passes, "net.prc.bak" does not.
  if (QFileInfo(path).suffix().compare(QStringLiteral("prc"), Qt::CaseInsensitive) != 0) return {};
  return path;
}

PerceptronFileDrop::PerceptronFileDrop(QWidget& window, Open open)
    : QObject(&window), open_(std::move(open)) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
  for (QWidget* control : window.findChildren<QWidget*>()) control->installEventFilter(this);
}

bool PerceptronFileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (droppedPerceptronFile(drag->mimeData()).isEmpty()) break;
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = droppedPerceptronFile(drop->mimeData());
      if (path.isEmpty()) break;
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // The path is captured by value because the mime data need not outlive the drop event.
      QTimer::singleShot(0, this, [this, path] { open_(path); });
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
