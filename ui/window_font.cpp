#include "ui/window_font.h"

#include <QStringList>

QFont designFont() {
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
       QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(8);
  return font;
}

QFont shortNameFont(int pixelSize) {
  QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                             {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(pixelSize);
  return font;
}
