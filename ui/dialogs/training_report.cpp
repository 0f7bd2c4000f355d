// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/training_report.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "ui/common/utf8_text.h"

// Turns the tab-separated text of a training's summary into a read-only table under the end
// message, with buttons to copy and to close. The constructor does all the work: it splits the
// text into lines and cells, fills the table and connects the buttons. The text itself is kept in
// tableText_, because that, and not the table's cells, goes to the clipboard. showTrainingReport()
// wraps this in one blocking call.
TrainingReport::TrainingReport(const QString& message, const QString& table, QWidget* parent)
    : QDialog(parent), tableText_(table) {
  setObjectName(QStringLiteral("TrainingReport"));
  setWindowTitle(fromUtf8(perceptron::messages::kTrainingReportTitle));

  Message = new QLabel(message, this);
  Message->setObjectName(QStringLiteral("Message"));
  Message->setWordWrap(true);
  Message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  const QStringList lines = table.split(u'\n');
  const QStringList heads = lines.value(0).split(u'\t');
  Table =
      new QTableWidget(static_cast<int>(lines.size()) - 1, static_cast<int>(heads.size()), this);
  Table->setObjectName(QStringLiteral("Table"));
  Table->setAccessibleName(fromUtf8(perceptron::messages::kTrainingReportTableName));
  Table->setHorizontalHeaderLabels(heads);
  Table->verticalHeader()->setVisible(false);
  Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The arrows walk the cells; Tab moves on to the buttons instead of through every cell.
  Table->setTabKeyNavigation(false);
  for (int row = 1; row < lines.size(); ++row) {
    const QStringList cells = lines[row].split(u'\t');
    // The heads fix the number of columns: cells beyond them are left out, and a shorter line
    // leaves its last cells empty.
    for (int column = 0; column < cells.size() && column < heads.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      // Neuron, passes and error are numbers and line up on the right; the text on how the neuron
      // ended stays on the left.
      if (column < 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Table->setItem(row - 1, column, item);
    }
  }
  Table->resizeColumnsToContents();
  Table->horizontalHeader()->setStretchLastSection(true);

  auto* buttons = new QDialogButtonBox(this);
  CopyButton = buttons->addButton(fromUtf8(perceptron::messages::kTrainingReportCopy),
                                  QDialogButtonBox::ActionRole);
  CopyButton->setObjectName(QStringLiteral("CopyButton"));
  CopyButton->setAccessibleName(fromUtf8(perceptron::messages::kTrainingReportCopy));
  OkButton = buttons->addButton(QDialogButtonBox::Ok);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setDefault(true);
  connect(CopyButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(tableText_); });
  // Only OK has the accept role. The copy button's action role leaves the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Message);
  layout->addWidget(Table, 1);
  layout->addWidget(buttons);
  // The box keeps its buttons in the order they stand, which differs between platforms.
  setTabOrder(Table, buttons);
  // The height grows by 24 pixels a line, heads included, up to 520: 5 lines give 280, and from 15
  // lines on the table scrolls instead.
  resize(460, std::min(520, 160 + 24 * static_cast<int>(lines.size())));
}

void showTrainingReport(QWidget* parent, const QString& message, const QString& table) {
  // exec() returns only when the dialog is closed, so the report can live on the stack.
  TrainingReport report(message, table, parent);
  report.exec();
}
