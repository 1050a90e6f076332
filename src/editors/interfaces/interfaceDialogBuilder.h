#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "interfaceValueLists.h"
#include "model/datatemplate.h"

class QBoxLayout;
class QPushButton;

namespace zt {

class TAbstractFormController;

// One field of a data part, read and written as a number.
struct TFieldAccess {
    std::function<std::int32_t(const TAbstractRootData&)> read;
    std::function<void(TAbstractRootData&, std::int32_t)> write;
};

// The field of a part of class Part; the dialog hands it only parts of that class.
template <typename Part, typename Value>
TFieldAccess FieldOf(Value Part::*member) {
    return {[member](const TAbstractRootData& part) {
                return static_cast<std::int32_t>(static_cast<const Part&>(part).*member);
            },
            [member](TAbstractRootData& part, std::int32_t value) {
                static_cast<Part&>(part).*member = static_cast<Value>(value);
            }};
}

// One control of an interface dialog and the field it edits.
struct TDialogControl {
    enum class Kind {
        List,        // a drop-down list of values, with a label before it
        Check,       // a check box for a flag
        Choice,      // radio buttons, one per value, framed under the label when it has one
        BusAddress,  // "Default"/"Custom" radio buttons (values) and an edit for the address
    };

    Kind kind = Kind::List;
    QString label;
    TValueList values;
    TFieldAccess field;
    TFieldAccess address;  // BusAddress: the custom address
};

struct TDialogGroup {
    QString title;  // empty: the controls stand without a frame
    std::vector<TDialogControl> controls;
};

// What one interface dialog shows: every dialog of the family is this builder given one of
// these.
struct TInterfaceDialogSpec {
    QString caption;
    QString okText;
    std::vector<TDialogGroup> groups;
};

class TDialogField;

// A small fixed dialog, centred on the screen, that edits a working copy of one data part.
// Its controls show the copy's values; a control the user changes writes its value into the
// copy (the rest keep theirs, even a value no entry of their list carries). OK copies the
// working copy into the part and marks the project modified; Cancel and closing change
// nothing. OK stays disabled, with a message saying why, while a typed value is refused.
class TInterfaceDialog final : public QDialog {
  public:
    TInterfaceDialog(const TInterfaceDialogSpec& spec, TAbstractRootData& part,
                     std::unique_ptr<TAbstractRootData> workingCopy,
                     TAbstractFormController* project, QWidget* parent = nullptr);
    ~TInterfaceDialog() override;

    void accept() override;

  private:
    void BuildGroup(const TDialogGroup& group, QBoxLayout& layout);
    bool Acceptable() const;
    void UpdateOkButton();

    TAbstractRootData& data_;
    std::unique_ptr<TAbstractRootData> copy_;
    TAbstractFormController* project_;
    std::vector<std::unique_ptr<TDialogField>> fields_;
    QPushButton* ok_ = nullptr;
};

// Shows the dialog modally on data of class Part and destroys it when it closes; true when
// the user confirmed.
bool RunInterfaceDialog(const TInterfaceDialogSpec& spec, TAbstractRootData& data,
                        std::unique_ptr<TAbstractRootData> workingCopy,
                        TAbstractFormController* project);

template <typename Part>
bool RunInterfaceDialog(const TInterfaceDialogSpec& spec, Part& data,
                        TAbstractFormController* project) {
    return RunInterfaceDialog(spec, data, std::make_unique<Part>(data.ContentManager()), project);
}

}  // namespace zt
