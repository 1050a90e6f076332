/*
 * Builds and runs the power module's settings dialog. RegisterTexts fills textIds once, and TextOf
 * uses a PwrText value as an index into it. The constructor copies the project's TPWRData into
 * copy_ and puts four check boxes and two edits into one grid. After that, every change in either
 * edit calls Revalidate, so the edits' colour and the OK button follow the pwr_params checks.
 * accept repeats those checks, writes the widgets into copy_, copies copy_ into data_ while
 * keeping data_'s Source, and marks the project modified.
 */
#include "editors/modules/pwrEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <array>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "editors/modules/pwrParams.h"
#include "model/dataPWR.h"
#include "picture/formController.h"
#include "picture/moduleDialogs.h"

namespace zt {
namespace {

// Each enumerator's value is its row in kTexts and textIds: Delay is 5, the sixth pair.
enum class PwrText { Caption, LocalMode, KeyClick, RestoreOnFail, SoftMode, Delay, Code };

// Each entry holds one text in two languages, in the order of PwrText.
constexpr std::array<TextTwin, 7> kTexts{{
    {"Vario8 params", "Параметры Vario8"},
    {"Enable local control", "Управление с локальной клавиатуры"},
    {"Enable keyclick sound", "Звуковой сигнал при нажатии на клавишу"},
    {"Restore chanels state on power fail", "Востанавливать значение каналов при включении"},
    {"Soft chanel switching", "\"Мягкая\" комутация каналов"},
    {"Soft chanel switch delay, ms(0-255)", "Задержка при комутации, ms(0-255)"},
    {"Local mode access code (up to 8 digits)", "Код досупа (до 8-ми цифр)"},
}};

// Filled by RegisterTexts; until then every id is 0, so the texts must be registered before a
// dialog is built.
std::array<int, kTexts.size()> textIds{};

QString TextOf(PwrText text) {
    return QString::fromStdString(Text(textIds[static_cast<std::size_t>(text)]));
}

// Each check box takes a new row of its own and spans both columns.
QCheckBox* AddCheck(QGridLayout& grid, PwrText text, bool checked) {
    auto* box = new QCheckBox(TextOf(text));
    box->setChecked(checked);
    grid.addWidget(box, grid.rowCount(), 0, 1, 2);
    return box;
}

// The label and the edit share one new row; as the edit's buddy, the label's shortcut moves the
// focus to the edit.
QLineEdit* AddEdit(QGridLayout& grid, PwrText text, const QString& value) {
    auto* edit = new QLineEdit(value);
    auto* label = new QLabel(TextOf(text));
    label->setBuddy(edit);
    const int row = grid.rowCount();
    grid.addWidget(label, row, 0);
    grid.addWidget(edit, row, 1);
    return edit;
}

// A refused entry shows its text in red, so that the user sees why OK is disabled.
void MarkRefused(QLineEdit& edit, bool refused) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, refused ? QColor(0xB0, 0, 0)
                                             : QApplication::palette().color(QPalette::Text));
    edit.setPalette(palette);
}

}  // namespace

void TfrmPWRParams::RegisterTexts() {
    textIds = zt::RegisterTexts(kTexts);
}

TfrmPWRParams::TfrmPWRParams(TPWRData& settings, TAbstractFormController* project,
                             QWidget* parent)
    : QDialog(parent),
      data_(settings),
      copy_(std::make_unique<TPWRData>()),
      project_(project) {
    // The widgets start from copy_, and data_ is not touched before accept.
    copy_->Assign(data_);
    setWindowTitle(TextOf(PwrText::Caption));

    auto* grid = new QGridLayout(this);
    cbLocalMode_ = AddCheck(*grid, PwrText::LocalMode, copy_->LocalControl);
    cbKeyClick_ = AddCheck(*grid, PwrText::KeyClick, copy_->KeyClick);
    cbRestoreOnFail_ = AddCheck(*grid, PwrText::RestoreOnFail, copy_->RestoreOnPowerFail);
    cbSoftMode_ = AddCheck(*grid, PwrText::SoftMode, copy_->SoftSwitching);
    edDelay_ = AddEdit(*grid, PwrText::Delay, QString::number(copy_->SoftSwitchDelay));
    edCode_ = AddEdit(*grid, PwrText::Code, QString::fromStdString(copy_->AccessCode));
    // These names let the widgets be found with findChild.
    cbLocalMode_->setObjectName(QStringLiteral("cbLocalMode"));
    cbKeyClick_->setObjectName(QStringLiteral("cbKeyClick"));
    cbRestoreOnFail_->setObjectName(QStringLiteral("cbRestoreOnFail"));
    cbSoftMode_->setObjectName(QStringLiteral("cbSoftMode"));
    edDelay_->setObjectName(QStringLiteral("edDelay"));
    edCode_->setObjectName(QStringLiteral("edCode"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Kept so that Revalidate can enable and disable OK.
    btnOk_ = buttons->button(QDialogButtonBox::Ok);
    btnOk_->setText(QStringLiteral("Ok"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QString::fromStdString(SharedText(Shared::Cancel)));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, grid->rowCount(), 0, 1, 2);

    // textChanged also fires when the text is set in code, not only when it is typed.
    connect(edDelay_, &QLineEdit::textChanged, this, [this] { Revalidate(); });
    connect(edCode_, &QLineEdit::textChanged, this, [this] { Revalidate(); });
    // A value loaded from a file or a device may already be one the dialog refuses.
    Revalidate();

    // A small dialog of fixed size in the middle of the screen.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // activeWindow can give a null parent; the primary screen is used then.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // Moving by the difference of the two centres puts the dialog's centre on the centre of
        // the available area.
        move(screen->availableGeometry().center() - rect().center());
    }
}

TfrmPWRParams::~TfrmPWRParams() = default;

bool TfrmPWRParams::Acceptable() const {
    return pwr_params::ParseSoftSwitchDelay(edDelay_->text().toStdString()).has_value() &&
           pwr_params::IsValidAccessCode(edCode_->text().toStdString());
}

// Typing "300" as the delay turns that edit red and disables OK; "12" turns it back and enables
// OK, provided the code is also valid.
void TfrmPWRParams::Revalidate() {
    MarkRefused(*edDelay_,
                !pwr_params::ParseSoftSwitchDelay(edDelay_->text().toStdString()).has_value());
    MarkRefused(*edCode_, !pwr_params::IsValidAccessCode(edCode_->text().toStdString()));
    btnOk_->setEnabled(Acceptable());
}

void TfrmPWRParams::accept() {
    // The OK button is disabled then, but the Enter key reaches here too.
    const std::optional<std::int32_t> delay =
        pwr_params::ParseSoftSwitchDelay(edDelay_->text().toStdString());
    // On a refused value the dialog stays open, and neither copy_ nor data_ changes.
    if (!delay || !pwr_params::IsValidAccessCode(edCode_->text().toStdString())) {
        return;
    }
    copy_->LocalControl = cbLocalMode_->isChecked();
    copy_->KeyClick = cbKeyClick_->isChecked();
    copy_->RestoreOnPowerFail = cbRestoreOnFail_->isChecked();
    copy_->SoftSwitching = cbSoftMode_->isChecked();
    copy_->SoftSwitchDelay = *delay;
    copy_->AccessCode = edCode_->text().toStdString();
    // The working copy is not where the project's settings came from: their origin stays.
    const DataId source = data_.Source;
    data_.Assign(*copy_);
    data_.Source = source;
    if (project_ != nullptr) {
        project_->SetModified();
    }
    QDialog::accept();
}

// The result of exec is not needed, because accept has already stored everything.
void EditPowerModuleParams(TPWRData& data, TAbstractFormController* project) {
    TfrmPWRParams dialog(data, project, QApplication::activeWindow());
    dialog.exec();
}

// The entry ignores data of any other type without showing anything.
void RegisterPowerModuleDialog(TModuleDialogs& dialogs) {
    TfrmPWRParams::RegisterTexts();
    dialogs.Register(TModuleDialog::EditPowerModuleParams,
                     [](TAbstractRootData& data, TAbstractFormController* project) {
                         if (auto* settings = dynamic_cast<TPWRData*>(&data)) {
                             EditPowerModuleParams(*settings, project);
                         }
                     });
}

}  // namespace zt
