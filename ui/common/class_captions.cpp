// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/class_captions.h"

#include <QCoreApplication>

#include "core/example_set.h"
#include "ui/common/utf8_text.h"

QString className(const std::vector<std::string>& names, int k) {
  return fromUtf8(perceptron::classNameOf(names, k));
}

// Only an empty list brings the word in: without names k = 3 gives "класс 3", while a non-empty
// list leaves the text to className.
QString classCaption(const std::vector<std::string>& names, int k) {
  return names.empty() ? QCoreApplication::translate("ClassCaptions", "класс %1").arg(k)
                       : className(names, k);
}
