/*
 * Implements the KYN fingerprint provider over the keyboard protocol layer looked up by name: it
 * captures a finger's template and loads users' templates into the module. Each operation opens a
 * Session. Begin shows the window, finds the keyboard if asked, opens and resets the module's
 * channel, and runs the setup packet and the setup message; End closes what Begin opened, along
 * with the window. Between the two, requests go through the session's TFpExchange. End runs after
 * every Begin, but its result counts only when every step before it succeeded.
 */
#include "comm/fingerprint/fp_ps2_provider.h"

#include <optional>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/device_busy.h"
#include "comm/fingerprint/fp_channel.h"
#include "comm/fingerprint/fp_exchange.h"
#include "comm/fingerprint/fp_messages.h"
#include "comm/fingerprint/fp_notify.h"
#include "comm/fingerprint/fp_packets.h"
#include "comm/frames/pl_zept.h"
#include "comm/pl_template.h"
#include "comm/proj_info.h"
#include "model/dataKYN.h"

namespace zt {
namespace {

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    // A view of the string's bytes without copying; it is valid only while the string lives and
    // stays unchanged.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

int FirstFailure(int first, int second) {
    // Example: FirstFailure(5001, 0) is 5001, and FirstFailure(0, x) is x.
    return first != rc::kOk ? first : second;
}

}  // namespace

// One conversation with the module: shows the window, finds the keyboard when asked to,
// opens the module's channel and sets the module up; at the end closes what it opened (the
// channel, and the keyboard when it found it itself) and the window.
class TKovra_FP_Provider::Session {
  public:
    explicit Session(TKovra_FP_Provider& provider)
        : exchange(*provider.channel_, provider.services_.clock, provider.notify_),
          provider_(provider),
          channel_(*provider.channel_) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int Begin(bool search) {
        provider_.notifier_.SetConnected(false);
        // A Cancel answered here stops the session before any search or connection.
        int result = Notify(kNotifyShow);
        if (result == rc::kOk && search) {
            result = FindKeyboard();
        }
        if (result == rc::kOk) {
            result = Connect();
            provider_.notifier_.SetConnected(true);
        }
        return result;
    }

    // The result of closing the channel.
    int End(bool closeKeyboard) {
        // Each flag records what this session opened, so after a Begin that failed partway, End
        // closes only those parts.
        int result = rc::kOk;
        if (channelOpen_) {
            // Open(false) closes the channel, and its result becomes End's result.
            result = channel_.Open(false);
            channelOpen_ = false;
        }
        if (closeKeyboard && keyboardOpen_) {
            // The keyboard is closed only when this session opened it and the caller asks for it.
            provider_.protocol_->Close();
            keyboardOpen_ = false;
        }
        // The window closes whatever the outcome, and the device is released after it.
        provider_.notify_(kNotifyClose, 0);
        busy_.reset();
        return result;
    }

    // Public so the operations can send requests between Begin and End; it uses the provider's
    // channel, clock and notify.
    TFpExchange exchange;

  private:
    int Notify(int code) {
        // Any answer other than Cancel lets the session go on.
        return provider_.notify_(code, 0) == WindowAnswer::Cancel ? rc::kCancelled : rc::kOk;
    }

    int FindKeyboard() {
        int result = Notify(kNotifyFinding);
        if (result == rc::kOk) {
            result = OpenKeyboardWithFeature(provider_.services_, *provider_.protocol_,
                                             kFeatureFingerprint, rc::kNoFingerprintReader);
        }
        if (result == rc::kOk) {
            keyboardOpen_ = true;
            // The search let the device go; this session holds it from here to its end.
            busy_.emplace(provider_.services_.comm.Busy());
        }
        return result;
    }

    int Connect() {
        int result = channel_.Open(true);
        // Recorded at once so that End closes the channel even when a later step fails.
        channelOpen_ = result == rc::kOk;
        if (result == rc::kOk) {
            result = Notify(kNotifyFinding);
        }
        if (result == rc::kOk) {
            // Both resets run in this order before the channel is asked what the module has
            // waiting.
            result = channel_.Reset(true);
        }
        if (result == rc::kOk) {
            result = channel_.Reset(false);
        }
        std::uint8_t waiting = 0;
        if (result == rc::kOk) {
            result = channel_.Waiting(waiting);
        }
        if (result == rc::kOk && waiting == TFpChannel::kNothingWaiting) {
            // A module that came out of its reset says so.
            result = rc::kFingerprintFailed2;
        }
        if (result == rc::kOk) {
            result = Notify(kNotifySettingUp);
        }
        std::vector<std::uint8_t> answer;
        if (result == rc::kOk) {
            // The setup packet carries the channel's current counter; its answer is read raw, so
            // the first byte is the packet type and must be 5.
            result = exchange.ShortExchange(kyn::SetupPacket(channel_.Counter()), answer);
        }
        if (result == rc::kOk && (answer.empty() || answer.front() != kyn::kSetupAnswerPacket)) {
            result = rc::kFingerprintFailed;
        }
        if (result == rc::kOk) {
            result = Notify(kNotifySettingUp);
        }
        std::vector<std::uint8_t> reply;
        // The last step: the setup message, whose reply must carry 0x140B0000 and be at least 6
        // bytes long.
        return result == rc::kOk ? exchange.Request(kyn::SetupMessage(), kyn::kSetupCode,
                                                    kyn::kReplyMinSize, reply)
                                 : result;
    }

    TKovra_FP_Provider& provider_;
    TFpChannel& channel_;
    bool keyboardOpen_ = false;
    bool channelOpen_ = false;
    std::optional<BusyGuard> busy_;
};

// With no protocol layer, channel_ stays null and both operations return kNoTransport before any
// window appears; notify_ forwards every notification to notifier_.
TKovra_FP_Provider::TKovra_FP_Provider(const ModuleProviderServices& services)
    : TAbstractFPProvider(kName),
      services_(services),
      protocol_(services.comm.ProtocolLayers.FindByName(TZEPT_PS2_ProtocolLayer::kName)),
      channel_(protocol_ != nullptr ? std::make_unique<TFpChannel>(*protocol_) : nullptr),
      window_(services.ui, kSearchWindowCalls),
      notifier_(window_, services.pump),
      notify_([this](int code, int value) { return notifier_.Notify(code, value); }) {}

TKovra_FP_Provider::~TKovra_FP_Provider() = default;

int TKovra_FP_Provider::Capture(std::string& fingerTemplate) {
    fingerTemplate.clear();
    if (!channel_) {
        return rc::kNoTransport;
    }
    Session session(*this);
    // Capture searches for the keyboard itself, and End(true) closes it again.
    int result = session.Begin(true);
    std::vector<std::uint8_t> reply;
    if (result == rc::kOk) {
        result = session.exchange.Request(kyn::CaptureMessage(), kyn::kCaptureCode,
                                          kyn::kReplyMinSize, reply);
    }
    if (result == rc::kOk) {
        result = kyn::CaptureTemplate(reply, fingerTemplate);
    }
    // End runs even after a failure; its result is reported only when everything before it
    // succeeded.
    result = FirstFailure(result, session.End(true));
    if (result != rc::kOk) {
        // A failure in End also discards a template that had already been captured.
        fingerTemplate.clear();
    }
    return result;
}

int TKovra_FP_Provider::UploadUsers(const TKYNData& part) {
    if (!channel_) {
        return rc::kNoTransport;
    }
    Session session(*this);
    // No keyboard search here, and End(false) leaves the keyboard as it was.
    int result = session.Begin(false);
    std::vector<std::uint8_t> reply;
    if (result == rc::kOk) {
        // The module's users are cleared first, and then each user is added in list order.
        result = session.exchange.Request(kyn::ClearUsersMessage(), kyn::kClearUsersCode,
                                          kyn::kReplyMinSize, reply);
    }
    std::size_t index = 0;
    for (const auto& user : part.Users) {
        // Checked at the top of the loop, so a failed clear skips every user and a failure stops
        // the rest.
        if (result != rc::kOk) {
            break;
        }
        // The add-user reply must be at least 10 bytes so that the handle at offset 6 can be read.
        result = session.exchange.Request(kyn::AddUserMessage(BytesOf(user->Template)),
                                          kyn::kAddUserCode, kyn::kAddUserReplyMinSize, reply);
        if (result == rc::kOk) {
            // The user's place in the list ties the module's user to the keyboard's.
            const std::uint8_t data[] = {1, static_cast<std::uint8_t>(index)};
            // The same reply vector is reused, so the handle is read before this request
            // overwrites it.
            result = session.exchange.Request(
                kyn::AddUserDataMessage(kyn::UserHandle(reply), data), kyn::kAddUserDataCode,
                kyn::kReplyMinSize, reply);
        }
        // The index advances once per user in the list, so the third user sends the data {1, 2}.
        ++index;
    }
    return FirstFailure(result, session.End(false));
}

}  // namespace zt
