// SPDX-License-Identifier: GPL-3.0-or-later
// "Копировать диаграмму" as another program sees it: on X the picture stays with the editor
// until someone pastes it, which the offscreen platform cannot show. Runs on xcb under
// xvfb-run (ctest entry ui.ChartClipboardTest.xcb) and is skipped elsewhere.

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "harness/main_window_harness.h"
#include "harness/patience.h"
#include "harness/ui_test_registry.h"
#include "ui/charts/competence_chart.h"
#include "ui/main_window/Unit1.h"

class ChartClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void anotherProgramPastesTheChartAsPng() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      QSKIP("the X clipboard needs the xcb platform");
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (xclip.isEmpty()) QSKIP("xclip is not installed");

    MainWindowHarness window;
    QVERIFY(window.exposed());
    window.form->CopyChart1->trigger();

    QProcess paste;
    paste.start(xclip, {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                        QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-o")});
    QVERIFY(paste.waitForStarted());
    // The editor answers the paste from its event loop, which QTRY keeps running.
    QTRY_VERIFY_WITH_TIMEOUT(paste.state() == QProcess::NotRunning, kPatienceMs);
    QCOMPARE(paste.exitCode(), 0);
    QImage pasted;
    QVERIFY(pasted.loadFromData(paste.readAllStandardOutput(), "PNG"));
    QCOMPARE(pasted.size(), window.form->Chart1->picture().size());
  }
};

REGISTER_UI_TEST(ChartClipboardTest);

#include "chart_clipboard_test.moc"
