// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/set_training_memory.h"

#include <QSettings>

#include "ui/common/program_settings.h"

namespace {

// The keys, each written once, with the member it holds.
template <class Value>
struct ChoiceKey {
  const char* name;
  // A pointer to member lets one loop read or write every field of a type through
  // `choices.*key.member`; a further setting of that type needs only a row in its table.
  Value SetTrainingChoices::*member;
};

// The strings are the stored keys: after renaming one, loading no longer finds the value saved
// earlier and keeps the default.
constexpr ChoiceKey<QString> kChoiceTexts[] = {{"file", &SetTrainingChoices::file},
                                               {"testFile", &SetTrainingChoices::testFile}};
constexpr ChoiceKey<int> kChoiceNumbers[] = {{"targets", &SetTrainingChoices::targets},
                                             {"epochs", &SetTrainingChoices::epochs},
                                             {"testShare", &SetTrainingChoices::testShare},
                                             {"seed", &SetTrainingChoices::seed},
                                             {"threads", &SetTrainingChoices::threads}};
constexpr ChoiceKey<bool> kChoiceBoxes[] = {
    {"biasAxon", &SetTrainingChoices::biasAxon},
    {"normalise", &SetTrainingChoices::normalise},
    {"stopEarly", &SetTrainingChoices::stopEarly},
    {"continueFromPerceptron", &SetTrainingChoices::continueFromPerceptron}};
constexpr const char* kRecentFilesKey = "recentFiles";

}  // namespace

SetTrainingChoices loadSetTrainingChoices() {
  const std::unique_ptr<QSettings> stored = programSettings();
  QSettings& settings = *stored;
  settings.beginGroup(QStringLiteral("setTraining"));
  // The freshly made struct supplies the fallback for each key below that is absent.
  SetTrainingChoices choices;
  for (const auto& key : kChoiceTexts)
    choices.*key.member = settings.value(key.name, choices.*key.member).toString();
  for (const auto& key : kChoiceNumbers) {
    // A failed `toInt` returns 0, so without `ok` a stored "abc" would replace the default by 0.
    // Ranges are not checked here.
    bool ok = false;
    const int value = settings.value(key.name, choices.*key.member).toInt(&ok);
    if (ok) choices.*key.member = value;
  }
  for (const auto& key : kChoiceBoxes)
    choices.*key.member = settings.value(key.name, choices.*key.member).toBool();
  // A missing key gives an empty list; a longer one keeps its first `kRecentSetFiles` entries.
  choices.recentFiles = settings.value(kRecentFilesKey).toStringList().mid(0, kRecentSetFiles);
  return choices;
}

void saveSetTrainingChoices(const SetTrainingChoices& choices) {
  const std::unique_ptr<QSettings> stored = programSettings();
  QSettings& settings = *stored;
  // Must be the same group as in loading, or the saved values would not be found.
  settings.beginGroup(QStringLiteral("setTraining"));
  for (const auto& key : kChoiceTexts) settings.setValue(key.name, choices.*key.member);
  for (const auto& key : kChoiceNumbers) settings.setValue(key.name, choices.*key.member);
  for (const auto& key : kChoiceBoxes) settings.setValue(key.name, choices.*key.member);
  settings.setValue(kRecentFilesKey, choices.recentFiles);
}

// Puts `file` first and keeps the others in order, without a second copy of it: {a, b, c} with b
// becomes {b, a, c}. At the limit the oldest entries drop out.
QStringList withRecentFile(const QStringList& recent, const QString& file) {
  QStringList list{file};
  for (const QString& other : recent)
    if (other != file && list.size() < kRecentSetFiles) list << other;
  return list;
}
