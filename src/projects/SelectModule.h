#pragma once

#include <QDialog>
#include <functional>
#include <string_view>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace zt {

class TAbstractZEPTModule;
class TZEPTModuleManager;

// The module kinds of a module family ("ZEPT", "ZEPT PWR": exact, case-sensitive), in the
// registry's order.
std::vector<const TAbstractZEPTModule*> ModulesOfFamily(const TZEPTModuleManager& modules,
                                                        std::string_view family);

// Lets the user choose one of several module kinds: the kind chosen, or none when cancelled.
using TModuleChooser =
    std::function<const TAbstractZEPTModule*(const std::vector<const TAbstractZEPTModule*>& kinds)>;

// The kind of module to add to a keyboard of a module family: none when the family has no
// kind, the only kind without asking, else the chooser's answer.
const TAbstractZEPTModule* SelectModuleOfKind(const TZEPTModuleManager& modules,
                                              std::string_view family,
                                              const TModuleChooser& chooser);

// The dialog that lists module kinds by their names, the first selected. OK (the button,
// Enter or a double click on a line) closes it only while a line with a kind is selected.
class TfrmSelectModule final : public QDialog {
    Q_OBJECT
  public:
    // Registers the dialog's caption; start-up calls it once.
    static void RegisterTexts();

    TfrmSelectModule(const std::vector<const TAbstractZEPTModule*>& kinds, QWidget* parent);

    // The kind that OK closed the dialog with; none before.
    const TAbstractZEPTModule* Chosen() const { return chosen_; }
    QListWidget& List() const { return *lbModule_; }

    // Shows the dialog modally over the active window: the kind chosen, or none.
    static const TAbstractZEPTModule* Choose(const std::vector<const TAbstractZEPTModule*>& kinds);

  private:
    void AcceptSelected();

    QListWidget* lbModule_;
    const TAbstractZEPTModule* chosen_ = nullptr;
};

}  // namespace zt
