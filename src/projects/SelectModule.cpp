/*
 * Picks a module kind for a family. ModulesOfFamily filters the manager's modules by exact family,
 * and SelectModuleOfKind asks the chooser only when two or more match. TfrmSelectModule is a
 * dialog that can serve as that chooser. It stores each kind's pointer under kKindRole on its
 * line, and AcceptSelected sets chosen_ and accepts only when a selected line carries a kind.
 * Choose runs it modally over the active window.
 */
#include "SelectModule.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "model/zeptModules.h"

namespace zt {
namespace {

// This holds the text id that RegisterTexts sets and stays -1 until then.
int captionText = -1;

constexpr int kListWidth = 329;
constexpr int kListHeight = 169;
constexpr int kKindRole = Qt::UserRole;

// QVariant::value yields a null pointer for a line without stored data, so such a line gives null.
const TAbstractZEPTModule* KindOf(const QListWidgetItem* item) {
    if (item == nullptr) {
        return nullptr;
    }
    return static_cast<const TAbstractZEPTModule*>(item->data(kKindRole).value<const void*>());
}

}  // namespace

std::vector<const TAbstractZEPTModule*> ModulesOfFamily(const TZEPTModuleManager& modules,
                                                        std::string_view family) {
    std::vector<const TAbstractZEPTModule*> kinds;
    // Null entries from GetModule are skipped.
    for (std::size_t i = 0; i < modules.Count(); ++i) {
        const TAbstractZEPTModule* kind = modules.GetModule(i);
        if (kind != nullptr && kind->ModuleFamily == family) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

const TAbstractZEPTModule* SelectModuleOfKind(const TZEPTModuleManager& modules,
                                              std::string_view family,
                                              const TModuleChooser& chooser) {
    const std::vector<const TAbstractZEPTModule*> kinds = ModulesOfFamily(modules, family);
    // Example: no match gives null, and one match is returned without calling the chooser. Three
    // matches call the chooser, and with an empty chooser several matches also give null.
    if (kinds.size() <= 1) {
        return kinds.empty() ? nullptr : kinds.front();
    }
    return chooser ? chooser(kinds) : nullptr;
}

void TfrmSelectModule::RegisterTexts() {
    captionText = RegisterText("Select a module", "Выберите модуль из списка");
}

TfrmSelectModule::TfrmSelectModule(const std::vector<const TAbstractZEPTModule*>& kinds,
                                   QWidget* parent)
    : QDialog(parent), lbModule_(new QListWidget(this)) {
    setWindowTitle(QString::fromStdString(Text(captionText)));
    lbModule_->setMinimumSize(kListWidth, kListHeight);
    for (const TAbstractZEPTModule* kind : kinds) {
        auto* item = new QListWidgetItem(QString::fromStdString(kind->DisplayName), lbModule_);
        // KindOf reads the pointer back with the matching cast.
        item->setData(kKindRole, QVariant::fromValue(static_cast<const void*>(kind)));
    }
    // With no kinds, no line gets selected, so OK does nothing.
    lbModule_->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Ok"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QString::fromStdString(SharedText(Shared::Cancel)));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSelectModule::AcceptSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the list and a double click both activate the line; Enter reaches the default
    // button as well, and both ways end in the same guarded accept.
    connect(lbModule_, &QListWidget::itemActivated, this, &TfrmSelectModule::AcceptSelected);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbModule_);
    layout->addWidget(buttons);
}

void TfrmSelectModule::AcceptSelected() {
    const QList<QListWidgetItem*> selected = lbModule_->selectedItems();
    // Nothing selected, or a line without a kind, leaves the dialog open.
    const TAbstractZEPTModule* kind = selected.isEmpty() ? nullptr : KindOf(selected.front());
    if (kind == nullptr) {
        return;
    }
    chosen_ = kind;
    accept();
}

const TAbstractZEPTModule* TfrmSelectModule::Choose(
    const std::vector<const TAbstractZEPTModule*>& kinds) {
    // The dialog lives on the stack, so Chosen is read before it is destroyed on return.
    TfrmSelectModule dialog(kinds, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : nullptr;
}

}  // namespace zt
