/*
 * Runs the power-module test window: a list with one line per channel, a status bar and a
 * single-shot timer that drives polling. The first showing fills the list and fires the timer at
 * once. Each timeout sets pollDue_, and each double click queues its row in switches_; both then
 * call RunExchanges, which sends the queued switches before a due poll and restarts the timer only
 * after a poll. An exchange that reports a failed link stores the session's result and rejects the
 * window, and done() sets closing_ so nothing further is sent.
 */
#include "diagnostics/vario8TestForm.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "diagnostics/vario8Texts.h"

namespace zt {
namespace {

// The item data that marks a channel that is on.
constexpr int kChannelOnRole = Qt::UserRole + 1;
const QColor kChannelOnColour(0, 128, 0);
// The lines begin this far from the list's left edge.
constexpr int kTextIndent = 10;

// Draws a channel's line in green while the channel is on, in the text colour otherwise.
class TChannelItemDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the item's background and frame with its text emptied, then draws the
    // saved text itself, so the colour chosen from kChannelOnRole is used instead of the
    // palette's.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = option.widget;
        // Without a widget there is no style to draw the background, but the text is still drawn
        // below.
        QStyle* style = widget != nullptr ? widget->style() : nullptr;
        if (style != nullptr) {
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        }
        const QColor colour = index.data(kChannelOnRole).toBool()
                                  ? kChannelOnColour
                                  : option.palette.color(QPalette::Text);
        // Saving and restoring keeps the pen change from reaching later items painted with the
        // same painter.
        painter->save();
        painter->setPen(colour);
        painter->drawText(option.rect.adjusted(kTextIndent, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};

QString QTextOf(Vario8Text text) {
    return QString::fromStdString(Vario8TextOf(text));
}

}  // namespace

// Widgets added to a layout are reparented to the dialog, and the delegate is owned by the list,
// so none of them is deleted by hand.
TfrmVario8Test::TfrmVario8Test(TVario8Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setWindowTitle(QTextOf(Vario8Text::Caption));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QTextOf(Vario8Text::Channels));
    auto* frameLayout = new QVBoxLayout(frame);
    channels_ = new QListWidget;
    channels_->setObjectName(QStringLiteral("lbChanels"));
    channels_->setItemDelegate(new TChannelItemDelegate(channels_));
    channels_->setUniformItemSizes(true);
    // A selection bar would hide the green of a channel that is on; a double click needs none.
    channels_->setSelectionMode(QAbstractItemView::NoSelection);
    frameLayout->addWidget(channels_);
    layout->addWidget(frame);
    status_ = new QStatusBar;
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);
    resize(280, 420);

    pollTimer_ = new QTimer(this);
    pollTimer_->setObjectName(QStringLiteral("tmrVario8"));
    // Single-shot: RunExchanges starts it again only after a poll, so the half second runs from
    // the end of one poll to the start of the next and polls never overlap.
    pollTimer_->setSingleShot(true);
    connect(pollTimer_, &QTimer::timeout, this, [this] { PollDue(); });
    connect(channels_, &QListWidget::itemDoubleClicked, this,
            [this](const QListWidgetItem* item) { RequestSwitch(item); });
}

TfrmVario8Test::~TfrmVario8Test() = default;

void TfrmVario8Test::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A later showEvent, after the window was hidden and shown again, neither refills the list nor
    // starts a second round of polling.
    if (shown_) {
        return;
    }
    shown_ = true;
    // The list stands before the first poll, which then shows the channels as they are.
    FillChannelList();
    // A zero interval polls as soon as control returns to the event loop, once the window is up.
    pollTimer_->start(0);
}

void TfrmVario8Test::done(int result) {
    // An exchange further down the call stack checks closing_ when it returns and leaves its loop;
    // stopping the timer keeps a pending poll from starting. reject() from Handle ends here too.
    closing_ = true;
    pollTimer_->stop();
    QDialog::done(result);
}

void TfrmVario8Test::FillChannelList() {
    channels_->clear();
    for (std::size_t i = 0; i < session_.ChannelCount(); ++i) {
        // Every channel starts shown as off until the first poll reports the real states.
        channels_->addItem(QString::fromStdString(ChannelLine(i, false)));
    }
}

void TfrmVario8Test::RequestSwitch(const QListWidgetItem* item) {
    const int row = channels_->row(item);
    // row() gives -1 for an item that is not in the list.
    if (row < 0) {
        return;
    }
    switches_.push_back(static_cast<std::size_t>(row));
    RunExchanges();
}

void TfrmVario8Test::PollDue() {
    pollDue_ = true;
    RunExchanges();
}

void TfrmVario8Test::RunExchanges() {
    // An exchange already running (further down this call stack) picks the request up.
    if (exchanging_) {
        return;
    }
    exchanging_ = true;
    bool polled = false;
    // Switches go before a due poll: with two queued switches and a due poll, the loop sends both
    // switches and then polls once.
    while (!closing_ && (!switches_.empty() || pollDue_)) {
        if (!switches_.empty()) {
            const std::size_t channel = switches_.front();
            switches_.pop_front();
            if (!Handle(session_.Switch(channel))) {
                // A failed link has already rejected the window, so the rest of the queue is
                // dropped.
                break;
            }
            continue;
        }
        pollDue_ = false;
        polled = true;
        const TVario8Session::Outcome outcome = session_.Poll();
        if (!Handle(outcome)) {
            break;
        }
        status_->showMessage(
            QTextOf(outcome == TVario8Session::Outcome::Answered ? Vario8Text::Online
                                                            : Vario8Text::Offline));
        ShowStates();
    }
    exchanging_ = false;
    // A run that only switched leaves the timer as it was; a run that broke on a failed link has
    // set closing_, so the timer stays off.
    if (polled && !closing_) {
        pollTimer_->start(kPollIntervalMs);
    }
}

bool TfrmVario8Test::Handle(TVario8Session::Outcome outcome) {
    if (outcome != TVario8Session::Outcome::LinkFailed) {
        return true;
    }
    // reject() goes through done(), which sets closing_, so RunExchanges stops once this returns
    // false.
    linkResult_ = session_.LinkResult();
    reject();
    return false;
}

void TfrmVario8Test::ShowStates() {
    // The list holds ChannelCount() rows from FillChannelList, so each row index is also its
    // channel index.
    for (int row = 0; row < channels_->count(); ++row) {
        const auto channel = static_cast<std::size_t>(row);
        const bool on = session_.IsOn(channel);
        QListWidgetItem* item = channels_->item(row);
        item->setText(QString::fromStdString(ChannelLine(channel, on)));
        item->setData(kChannelOnRole, on);
    }
}

}  // namespace zt
