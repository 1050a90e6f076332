/*
 * Holds pieces that several dialogs share: an Ok/Cancel box wired to a dialog, with Cancel taken
 * from the shared translated text, and port lists built from "name: description" items.
 */
#include "dialog_parts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "base/sharedstrings.h"

namespace zt {

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Ok keeps a fixed caption; only Cancel is translated.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QString::fromStdString(SharedText(Shared::Cancel)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

QString PortItemText(const PortListEntry& port) {
    return QString::fromStdString(port.name) + QStringLiteral(": ") +
           QString::fromStdString(port.description);
}

void FillPortBox(QComboBox& box, const std::vector<PortListEntry>& ports, int portIndex) {
    box.clear();
    for (const PortListEntry& port : ports) {
        box.addItem(PortItemText(port));
    }
    // An index outside the list selects the first item. For example, index 5 with three ports
    // selects port 0.
    box.setCurrentIndex(portIndex >= 0 && portIndex < box.count() ? portIndex : 0);
}

}  // namespace zt
