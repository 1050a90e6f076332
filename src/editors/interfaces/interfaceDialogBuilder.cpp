/*
 * Builds interface dialogs from a TInterfaceDialogSpec: each group becomes a grid, framed when it
 * has a title, and MakeField turns each control into a TDialogField placed in that grid. The
 * constructor first copies the part into the working copy, so every field reads its starting value
 * from there. Each field records whether the user touched it. On OK, accept checks every field's
 * Acceptable, lets each field Store into the copy, then assigns the copy back to the part while
 * keeping the part's Source. A field that can refuse input calls back on each change, and the
 * dialog then enables or disables its OK button.
 */
#include "interfaceDialogBuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/sharedstrings.h"
#include "interfaceDialogTexts.h"
#include "picture/formController.h"

namespace zt {

// One control on the working copy. A control writes only what the user changed, so a value
// loaded from a file or a device that no entry carries survives an OK untouched.
class TDialogField {
  public:
    virtual ~TDialogField() = default;
    // Called only from TInterfaceDialog::accept, once per field in the order the fields were made,
    // and only after every field's Acceptable returned true.
    virtual void Store(TAbstractRootData& copy) const = 0;
    // Whether the dialog may be confirmed with what the control holds.
    virtual bool Acceptable() const { return true; }
};

namespace {

using Changed = std::function<void()>;

// A row that spans both columns of a group's grid.
void AddWideRow(QGridLayout& grid, QWidget* widget) {
    // Row rowCount appends below whatever the grid already holds; a span of two columns covers
    // both the label column and the control column that TListField uses.
    grid.addWidget(widget, grid.rowCount(), 0, 1, 2);
}

class TListField final : public TDialogField {
  public:
    TListField(const TDialogControl& control, const TAbstractRootData& copy, QGridLayout& grid)
        : values_(control.values), field_(control.field), box_(new QComboBox) {
        for (const TValueEntry& entry : values_.entries) {
            box_->addItem(QString::fromStdString(entry.text));
        }
        // Because touched_ stays false until the user picks an entry, a stored value that no entry
        // carries is never overwritten just by showing the dialog.
        box_->setCurrentIndex(static_cast<int>(values_.ShownIndex(field_.read(copy))));
        // activated comes from the user only (mouse or keys), never from loading.
        QObject::connect(box_, &QComboBox::activated, box_, [this] { touched_ = true; });
        // The buddy lets the label's mnemonic move the focus to the combo box.
        auto* label = new QLabel(control.label);
        label->setBuddy(box_);
        const int row = grid.rowCount();
        grid.addWidget(label, row, 0);
        grid.addWidget(box_, row, 1);
    }

    void Store(TAbstractRootData& copy) const override {
        const int index = box_->currentIndex();
        // currentIndex is -1 when the box holds no current item; nothing is written then, even if
        // the box was touched.
        if (touched_ && index >= 0) {
            field_.write(copy, values_.entries[static_cast<std::size_t>(index)].value);
        }
    }

  private:
    TValueList values_;
    TFieldAccess field_;
    QComboBox* box_;
    bool touched_ = false;
};

class TCheckField final : public TDialogField {
  public:
    TCheckField(const TDialogControl& control, const TAbstractRootData& copy, QGridLayout& grid)
        : field_(control.field), box_(new QCheckBox(control.label)) {
        // Any nonzero stored value shows as checked; once the box is clicked, the field stores
        // exactly 0 or 1.
        box_->setChecked(field_.read(copy) != 0);
        // setChecked above does not emit clicked, so loading the value leaves touched_ false.
        QObject::connect(box_, &QCheckBox::clicked, box_, [this] { touched_ = true; });
        AddWideRow(grid, box_);
    }

    void Store(TAbstractRootData& copy) const override {
        if (touched_) {
            field_.write(copy, box_->isChecked() ? 1 : 0);
        }
    }

  private:
    TFieldAccess field_;
    QCheckBox* box_;
    bool touched_ = false;
};

// Radio buttons for the entries of a value list, one of them checked by the list's rule.
class TRadioChoice {
  public:
    TRadioChoice(const TDialogControl& control, const TAbstractRootData& copy, QObject& owner,
                 const Changed& changed)
        : values_(control.values), field_(control.field), group_(new QButtonGroup(&owner)) {
        for (std::size_t i = 0; i < values_.entries.size(); ++i) {
            auto* button = new QRadioButton(QString::fromStdString(values_.entries[i].text));
            // Each button's id is its entry index, so button(i) and checkedId convert directly
            // between buttons and entries.
            group_->addButton(button, static_cast<int>(i));
        }
        group_->button(static_cast<int>(values_.ShownIndex(field_.read(copy))))->setChecked(true);
        // clicked comes from the user only, by mouse or by the arrow keys.
        QObject::connect(group_, &QButtonGroup::buttonClicked, group_, [this, changed] {
            touched_ = true;
            changed();
        });
    }

    QRadioButton* Button(std::size_t index) const {
        return static_cast<QRadioButton*>(group_->button(static_cast<int>(index)));
    }
    std::size_t Count() const { return values_.entries.size(); }
    std::size_t Checked() const { return static_cast<std::size_t>(group_->checkedId()); }

    void Store(TAbstractRootData& copy) const {
        if (touched_) {
            field_.write(copy, values_.entries[Checked()].value);
        }
    }

  private:
    TValueList values_;
    TFieldAccess field_;
    QButtonGroup* group_;
    bool touched_ = false;
};

class TChoiceField final : public TDialogField {
  public:
    TChoiceField(const TDialogControl& control, const TAbstractRootData& copy, QGridLayout& grid,
                 QObject& owner)
        : choice_(control, copy, owner, [] {}) {
        // Without a label the buttons each take a full grid row; with one they are stacked inside
        // a group box titled by the label.
        if (control.label.isEmpty()) {
            for (std::size_t i = 0; i < choice_.Count(); ++i) {
                AddWideRow(grid, choice_.Button(i));
            }
            return;
        }
        auto* frame = new QGroupBox(control.label);
        auto* column = new QVBoxLayout(frame);
        for (std::size_t i = 0; i < choice_.Count(); ++i) {
            column->addWidget(choice_.Button(i));
        }
        AddWideRow(grid, frame);
    }

    void Store(TAbstractRootData& copy) const override { choice_.Store(copy); }

  private:
    TRadioChoice choice_;
};

// "Default" (entry 0) keeps the device's own address; "Custom" (entry 1) gives it the typed
// one, which is checked only while "Custom" is chosen.
class TBusAddressField final : public TDialogField {
  public:
    TBusAddressField(const TDialogControl& control, const TAbstractRootData& copy,
                     QGridLayout& grid, QObject& owner, const Changed& changed)
        : choice_(control, copy, owner, [this, changed] { Refresh(changed); }),
          address_(control.address),
          edit_(new QLineEdit(QString::number(address_.read(copy)))),
          refusal_(new QLabel(InterfaceTextOf(InterfaceText::AddressRefused))) {
        AddWideRow(grid, new QLabel(control.label));
        AddWideRow(grid, choice_.Button(kDefault));
        const int row = grid.rowCount();
        grid.addWidget(choice_.Button(kCustom), row, 0);
        grid.addWidget(edit_, row, 1);
        AddWideRow(grid, refusal_);
        refusal_->setStyleSheet(QStringLiteral("color: #b00000"));
        // textEdited fires only on user typing, never on the initial text, so edited_ marks a real
        // edit.
        QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this, changed] {
            edited_ = true;
            Refresh(changed);
        });
        // Sets the edit's enabled state and the refusal message for the loaded choice; the
        // dialog's own UpdateOkButton runs later in its constructor.
        Refresh([] {});
    }

    bool Acceptable() const override {
        // Under Default any text is accepted, even text that does not parse; only Custom requires
        // the text to parse.
        return !CustomChosen() || ParseBusAddress(edit_->text().toStdString()).has_value();
    }

    void Store(TAbstractRootData& copy) const override {
        choice_.Store(copy);
        const std::optional<std::int32_t> typed = ParseBusAddress(edit_->text().toStdString());
        // accept has already checked Acceptable, so under Custom the text always parses here;
        // under Default an edited text that does not parse is left out, and the old address stays.
        if (edited_ && typed.has_value()) {
            address_.write(copy, *typed);
        }
    }

  private:
    static constexpr std::size_t kDefault = 0;
    static constexpr std::size_t kCustom = 1;

    bool CustomChosen() const { return choice_.Checked() == kCustom; }

    void Refresh(const Changed& changed) {
        edit_->setEnabled(CustomChosen());
        // The red refusal line is visible exactly while Acceptable is false.
        refusal_->setVisible(!Acceptable());
        changed();
    }

    TRadioChoice choice_;
    TFieldAccess address_;
    QLineEdit* edit_;
    QLabel* refusal_;
    bool edited_ = false;
};

std::unique_ptr<TDialogField> MakeField(const TDialogControl& control,
                                        const TAbstractRootData& copy, QGridLayout& grid,
                                        QObject& owner, const Changed& changed) {
    switch (control.kind) {
        case TDialogControl::Kind::List:
            return std::make_unique<TListField>(control, copy, grid);
        case TDialogControl::Kind::Check:
            return std::make_unique<TCheckField>(control, copy, grid);
        case TDialogControl::Kind::Choice:
            return std::make_unique<TChoiceField>(control, copy, grid, owner);
        case TDialogControl::Kind::BusAddress:
            // Only this field receives the changed callback, since it is the only field whose
            // Acceptable can turn false.
            return std::make_unique<TBusAddressField>(control, copy, grid, owner, changed);
    }
    return nullptr;
}

}  // namespace

TInterfaceDialog::TInterfaceDialog(const TInterfaceDialogSpec& spec, TAbstractRootData& part,
                                   std::unique_ptr<TAbstractRootData> workingCopy,
                                   TAbstractFormController* project, QWidget* parent)
    : QDialog(parent), data_(part), copy_(std::move(workingCopy)), project_(project) {
    // The copy must hold the part's values before BuildGroup runs, because every field reads its
    // starting value from it.
    copy_->Assign(data_);
    setWindowTitle(spec.caption);

    auto* layout = new QVBoxLayout(this);
    for (const TDialogGroup& group : spec.groups) {
        BuildGroup(group, *layout);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(spec.okText);
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QString::fromStdString(SharedText(Shared::Cancel)));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Runs after every field exists, so the first state of the OK button reflects all of them.
    UpdateOkButton();

    // A small dialog of fixed size in the middle of the screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // adjustSize fixes the final size first, so rect().center() below is the centre of the
    // finished dialog and the move puts it on the screen's available centre.
    adjustSize();
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

TInterfaceDialog::~TInterfaceDialog() = default;

void TInterfaceDialog::BuildGroup(const TDialogGroup& group, QBoxLayout& layout) {
    // The holder joins the dialog before the controls are made, so that each control has its
    // parent from the start (a control shown without one would become a window of its own).
    QWidget* holder = group.title.isEmpty() ? new QWidget : new QGroupBox(group.title);
    layout.addWidget(holder);
    auto* grid = new QGridLayout(holder);
    if (group.title.isEmpty()) {
        // An untitled holder is only a plain container, so its grid drops the margins and its
        // controls sit flush with the dialog's layout.
        grid->setContentsMargins(0, 0, 0, 0);
    }
    for (const TDialogControl& control : group.controls) {
        // Fields are kept in spec order, which is the order accept later stores them in.
        fields_.push_back(MakeField(control, *copy_, *grid, *this, [this] { UpdateOkButton(); }));
    }
}

bool TInterfaceDialog::Acceptable() const {
    for (const auto& field : fields_) {
        if (!field->Acceptable()) {
            return false;
        }
    }
    return true;
}

void TInterfaceDialog::UpdateOkButton() {
    if (ok_ != nullptr) {
        ok_->setEnabled(Acceptable());
    }
}

void TInterfaceDialog::accept() {
    // The OK button is disabled then, but the Enter key reaches here too.
    if (!Acceptable()) {
        return;
    }
    for (const auto& field : fields_) {
        field->Store(*copy_);
    }
    // The working copy is not where the project's part came from: its origin stays as it was.
    const DataId source = data_.Source;
    data_.Assign(*copy_);
    data_.Source = source;
    if (project_ != nullptr) {
        // The project is marked modified on every accepted OK, even when no field was touched.
        project_->SetModified();
    }
    QDialog::accept();
}

bool RunInterfaceDialog(const TInterfaceDialogSpec& spec, TAbstractRootData& data,
                        std::unique_ptr<TAbstractRootData> workingCopy,
                        TAbstractFormController* project) {
    // The active window becomes the parent, so the dialog is modal over it and centred on that
    // window's screen.
    TInterfaceDialog dialog(spec, data, std::move(workingCopy), project,
                            QApplication::activeWindow());
    // Accepted is returned only when accept got past its Acceptable check and reached
    // QDialog::accept.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zt
