// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/graphical_session.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/messages.h"

namespace {

// Decides from the arguments and the environment whether a window can be shown, and turns a fatal
// message during the platform's start into a one-line report and a failure exit. The two catching
// functions share the queue and the previous handler, so they work as a pair, start before stop.
// Messages that arrive between them are queued and replayed through the previous handler.
bool named(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

// The platform asked for on the command line or in QT_QPA_PLATFORM, empty when Qt chooses.
QByteArray chosenPlatform(int argc, char** argv) {
  // Stops one short of the end, so a trailing -platform without a value is passed over and the
  // environment decides.
  for (int k = 1; k + 1 < argc; ++k)
    if (std::strcmp(argv[k], "-platform") == 0 || std::strcmp(argv[k], "--platform") == 0)
      return QByteArray(argv[k + 1]);
  return qgetenv("QT_QPA_PLATFORM");
}

struct HeldMessage {
  QtMsgType type;
  QString category;
  QString text;
};
// Qt's messages while the platform starts, held back until it is known to have started.
std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    reportNoGraphicalSession();
    // Leaves at once, without running static destructors or atexit handlers while QApplication is
    // half built.
    std::_Exit(EXIT_FAILURE);
  }
  // The category is copied because the context is only good for the duration of this call.
  held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

}  // namespace

bool graphicalSessionNamed(int argc, char** argv) {
  QByteArray platform = chosenPlatform(argc, argv);
  // "wayland;xcb" lists fallbacks: one that can start is enough.
  if (platform.isEmpty()) return named("DISPLAY") || named("WAYLAND_DISPLAY");
  for (const QByteArray& one : platform.split(';')) {
    // Plugin parameters follow a colon: "xcb:a=b" is judged as "xcb".
    const QByteArray name = one.split(':').first().trimmed();
    if (name == "xcb") {
      if (named("DISPLAY")) return true;
    } else if (name.startsWith("wayland")) {
      if (named("WAYLAND_DISPLAY")) return true;
    } else if (!name.isEmpty()) {
      return true;
    }
  }
  return false;
}

void reportNoGraphicalSession() {
  std::fprintf(stderr, "%s\n", std::string(perceptron::messages::kNoGraphicalSession).c_str());
}

void startCatchingPlatformFailure() {
  held.clear();
  passOn = qInstallMessageHandler(holdBack);
}

void stopCatchingPlatformFailure() {
  // Must precede the replay: with holdBack still installed, each replayed message would be pushed
  // onto the vector being iterated.
  qInstallMessageHandler(passOn);
  for (const HeldMessage& message : held) {
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    qt_message_output(message.type, context, message.text);
  }
  held.clear();
}
