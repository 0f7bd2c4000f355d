// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The question asked before unsaved changes would be lost.

#include <string_view>

class QWidget;

enum class SaveChangesAnswer { Save, Discard, Cancel };

// "Сохранить изменения в перцептроне «name»?" with "Сохранить" (the default), "Не сохранять"
// and "Отмена" (also Escape and the title bar's close button).
SaveChangesAnswer askToSaveChanges(QWidget* parent, std::string_view perceptronName);
