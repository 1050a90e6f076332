#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "model/ErrorManager.h"
#include "model/dataid.h"

class QToolButton;
class QTreeWidget;

namespace zt {

// The message window docked at the bottom of a project window: one row per compile message,
// with the icon and prefix of its kind. A double click on a row hands the message's data item
// to the window's owner, which selects what shows it; the window never looks an item up.
class TfrmErrorList final : public QWidget {
    Q_OBJECT
public:
    // The icons of the image list, by index.
    static constexpr int kErrorIcon = 0;
    static constexpr int kWarningIcon = 1;
    static constexpr int kHintIcon = 2;

    explicit TfrmErrorList(QWidget* parent = nullptr);

    static void RegisterTexts();

    // Replaces the rows by the messages, in their order.
    void ShowMessages(const TErrorManager& messages);

    // Called with the data item of a double-clicked message; messages without an item and
    // double clicks without a selected row call nothing.
    void SetOnActivate(std::function<void(DataId)> onActivate) {
        onActivate_ = std::move(onActivate);
    }
    // Called when the user closes the window, which then frees itself.
    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    QTreeWidget* List() const { return lvErrors_; }
    QToolButton* CloseButton() const { return close_; }
    const QIcon& ImageListIcon(int index) const {
        return icons_.at(static_cast<std::size_t>(index));
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ActivateSelectedRow();

    QTreeWidget* lvErrors_;
    QToolButton* close_;
    std::array<QIcon, 3> icons_;
    // The data item of each row, copied when the rows were filled.
    std::vector<DataId> rowData_;
    std::function<void(DataId)> onActivate_;
    std::function<void()> onClose_;
};

// The message list's place in a project window: shows the list in the dock when there are
// messages and hides the dock when there are none. The window is created on the first
// non-empty show, survives hiding, and is created anew after the user has closed it. Hiding
// the dock also hides its splitter handle when the dock sits in a splitter.
class TErrorListDock final : public MessageListView {
public:
    // dock: the panel that holds the window (not owned); messages: the list it shows.
    TErrorListDock(QWidget& dock, const TErrorManager& messages,
                   std::function<void(DataId)> onActivate);

    void ShowMessageList() override;
    void HideMessages() override;

    // The message window, none before the first show and after the user closed it.
    TfrmErrorList* MessageForm() const { return messageForm_; }

private:
    QPointer<QWidget> dock_;
    const TErrorManager& messages_;
    std::function<void(DataId)> onActivate_;
    QPointer<TfrmErrorList> messageForm_;
};

}  // namespace zt
