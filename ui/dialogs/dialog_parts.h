// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pieces shared by the dialogs: the fixed frame, captioned controls at designed places, the
// buttons with standard glyphs and the program's icon.

#include <QRect>
#include <QStyle>

class QDialog;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QString;
class QWidget;

// Client area of exactly `width` x `height`, no resizing, no maximise button, the windows' font.
void setFixedDialogFrame(QDialog& dialog, int width, int height);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QPushButton* makeGlyphButton(QWidget* parent, const char* name, const QString& caption,
                             QStyle::StandardPixmap glyph, const QRect& geometry);

// A picture control showing the program's icon, `size` pixels square.
QLabel* makeIconPicture(QWidget* parent, const char* name, const QPoint& position, int size);
