// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/paste_guard.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace {

// Missing data and data without a single format both count as no text.
bool holdsText(QClipboard::Mode mode) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  return data != nullptr && !data->formats().isEmpty() && data->hasText();
}

// Shift+Insert is tested apart from the platform's own paste bindings, which may lack it; with a
// further modifier held it does not match.
bool isPasteKey(const QKeyEvent& key) {
  return key.matches(QKeySequence::Paste) ||
         (key.key() == Qt::Key_Insert && key.modifiers() == Qt::ShiftModifier);
}

// Sits in front of one field: returning true swallows the event before the field sees it, and
// whatever is not a textless paste goes on as usual.
class PasteGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (isPasteKey(*static_cast<QKeyEvent*>(event)) && !holdsText(QClipboard::Clipboard))
          return true;
        break;
      // The release is watched, not the press, because QLineEdit pastes the selection on release.
      case QEvent::MouseButtonRelease:
        // A middle click pastes the primary selection where the platform has one.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() && !holdsText(QClipboard::Selection))
          return true;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void guardPasteInFields(QWidget& window) {
  for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
    // The field is the filter's parent and deletes it. Fields created after this call stay
    // unguarded.
    field->installEventFilter(new PasteGuard(field));
  }
}
