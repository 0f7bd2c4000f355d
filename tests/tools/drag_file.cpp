// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a file manager in tests/tools/open_from_outside_test.sh, on an X display: a
// small window at a given place that starts dragging the file named on its command line when
// the mouse button goes down on it, as a file manager's icon does. It prints when the drag has
// started, each action a target offers to take, and the action of the drop, so that the script
// moves on as soon as each has happened.

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>

namespace {

class DragSource : public QLabel {
 public:
  explicit DragSource(const QString& path) : QLabel(path), path_(path) {
    setWindowTitle(QStringLiteral("drag source"));
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path_)});
    // Kept until the window closes: the target may ask for the data after the drop ended.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction offered) {
      std::printf("target action %d\n", static_cast<int>(offered));
      std::fflush(stdout);
    });
    std::printf("dragging\n");
    std::fflush(stdout);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    std::printf("drop action %d\n", static_cast<int>(action));
    std::fflush(stdout);
  }

 private:
  QString path_;
};

}  // namespace

// drag_file FILE X Y
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 4) return 2;
  DragSource source(QString::fromLocal8Bit(argv[1]));
  source.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(),
                     200, 60);
  source.show();
  return app.exec();
}
