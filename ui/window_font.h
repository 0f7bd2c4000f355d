#pragma once

#include <QFont>

// The windows' font: "MS Sans Serif" 8 pt where it exists, a narrow sans serif otherwise, so
// the captions fit the designed control sizes.
QFont designFont();

// The blue short name "Ormak-1" beside the program's icon.
QFont shortNameFont(int pixelSize);
