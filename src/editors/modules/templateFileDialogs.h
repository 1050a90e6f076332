#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace zt {

// Where the user picks a template file: the open and save dialogs of the fingerprint user
// dialog. The program shows Qt's file dialogs; tests answer from a script.
class TTemplateFileDialogs {
  public:
    virtual ~TTemplateFileDialogs() = default;
    // The file chosen to open; none on Cancel.
    virtual std::optional<QString> AskOpenFileName(QWidget* parent) = 0;
    // The file chosen to save into, the proposed name given first; none on Cancel.
    virtual std::optional<QString> AskSaveFileName(QWidget* parent, const QString& proposed) = 0;
};

// Qt's file dialogs with the filter "Fingerprint template (*.ft)" (either letter case) and the
// extension ".ft" added to a name typed without one. Both start in the folder last chosen in
// either during the run.
class TQtTemplateFileDialogs final : public TTemplateFileDialogs {
  public:
    std::optional<QString> AskOpenFileName(QWidget* parent) override;
    std::optional<QString> AskSaveFileName(QWidget* parent, const QString& proposed) override;

  private:
    QString folder_;
};

}  // namespace zt
