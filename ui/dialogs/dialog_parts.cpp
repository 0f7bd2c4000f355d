// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/dialog_parts.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "ui/common/window_font.h"

// The icon lives in the ui library's resources, which a static library has to register itself.
// The registration macro does not work inside a namespace.
static void registerResources() { Q_INIT_RESOURCE(resources); }

void setFixedDialogFrame(QDialog& dialog, int width, int height) {
  dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog.setFont(designFont());
  dialog.setFixedSize(width, height);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);  // keeps runs of blanks that line words up over fields
  label->setGeometry(geometry);
  return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(geometry);
  return edit;
}

namespace {
// The dialogs are built at start but shown much later, if ever; a standard glyph costs more to
// load than the rest of a dialog, so it is taken from the style when the button first shows.
class GlyphButton : public QPushButton {
 public:
  GlyphButton(QStyle::StandardPixmap glyph, const QString& caption, QWidget* parent)
      : QPushButton(caption, parent), glyph_(glyph) {}

 protected:
  void showEvent(QShowEvent* event) override {
    if (icon().isNull()) setIcon(style()->standardIcon(glyph_));
    QPushButton::showEvent(event);
  }

 private:
  QStyle::StandardPixmap glyph_;
};
}  // namespace

QPushButton* makeGlyphButton(QWidget* parent, const char* name, const QString& caption,
                             QStyle::StandardPixmap glyph, const QRect& geometry) {
  auto* button = new GlyphButton(glyph, caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  return button;
}

namespace {
// The same holds for the icon: drawing it from its vector picture is a good part of building a
// dialog, so it is drawn when the dialog first shows.
class IconPicture : public QLabel {
 public:
  explicit IconPicture(QWidget* parent) : QLabel(parent) {}

 protected:
  void showEvent(QShowEvent* event) override {
    if (pixmap().isNull()) setPixmap(QIcon(QStringLiteral(":/icon.svg")).pixmap(size()));
    QLabel::showEvent(event);
  }
};
}  // namespace

QLabel* makeIconPicture(QWidget* parent, const char* name, const QPoint& position, int size) {
  registerResources();
  auto* picture = new IconPicture(parent);
  picture->setObjectName(QString::fromLatin1(name));
  picture->setGeometry(QRect(position, QSize(size, size)));
  picture->setAccessibleName(QCoreApplication::translate("DialogParts", "Значок программы"));
  return picture;
}
