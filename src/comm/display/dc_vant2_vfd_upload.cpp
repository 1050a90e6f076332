// Upload of the customer display communication layer: the user characters, the greeting, the
// screen saver, the picture and the configuration block, each as the display takes it.

#include <algorithm>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/dc_protocol.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/display/dc_vant2_vfd.h"
#include "comm/display/display_exchange.h"
#include "comm/display/display_font.h"
#include "comm/display/display_greeting.h"
#include "comm/display/display_picture.h"
#include "comm/display/display_settings.h"
#include "comm/frames/pl_zept.h"
#include "comm/pl_template.h"
#include "comm/placement.h"
#include "comm/proj_info.h"
#include "comm/testsManager.h"
#include "comm/vant2/dc_vant2_settings.h"
#include "model/projectData.h"

namespace zt {
namespace {

using namespace display;

// Where the upload stands: one step for every user character sent or dropped, the greeting,
// the screen saver, each picture command and the configuration block, out of the total the
// upload gives.
class UploadSteps {
  public:
    UploadSteps(TProtocolCommunicationLayer::Session& session, std::size_t total)
        : session_(session), total_(total) {}

    // The next step is done; false once the user cancelled.
    bool Done() { return session_.Step(++position_, total_); }

  private:
    TProtocolCommunicationLayer::Session& session_;
    std::size_t total_;
    std::size_t position_ = 0;
};

std::size_t PictureSteps(std::uint8_t action) {
    switch (action) {
        case TGridMatrix::kActionLoad:
            return 2;
        case TGridMatrix::kActionClear:
            return 1;
        default:
            return 0;
    }
}

std::size_t CharacterSteps(const TFontMatrix& font, const TCharacterMap& map) {
    std::size_t steps = 0;
    for (std::size_t index = 0; index < TFontMatrix::kGlyphCount; ++index) {
        const int code = kFirstUserCode + static_cast<int>(index);
        if (font.Defined[index] || HoldsUserCharacter(map, code)) {
            ++steps;
        }
    }
    return steps;
}

int Cancelled() {
    return rc::kCancelled;
}

// Each command that gives the display something is followed by the time it takes to store it.
int SendAndStore(TDisplayExchange& exchange, std::uint8_t command,
                 std::span<const std::uint8_t> data) {
    const int sent = exchange.Send(command, data);
    if (sent == rc::kOk) {
        exchange.Pause(kStoreWaitMs);
    }
    return sent;
}

int WriteCharacter(TDisplayExchange& exchange, int code,
                   const std::array<std::uint8_t, TFontMatrix::kDotRows>& rows) {
    std::array<std::uint8_t, 1 + TFontMatrix::kDotRows> data{static_cast<std::uint8_t>(code)};
    std::copy(rows.begin(), rows.end(), data.begin() + 1);
    return SendAndStore(exchange, kWriteGlyph, data);
}

int DropCharacter(TDisplayExchange& exchange, int code) {
    const std::array<std::uint8_t, 1> data{static_cast<std::uint8_t>(code)};
    return SendAndStore(exchange, kDropGlyph, data);
}

// A selected character: written where the display shows its standard one; where it holds a
// user character already, read first and replaced only when it differs.
int SendSelectedCharacter(TDisplayExchange& exchange, int code,
                          const std::array<std::uint8_t, TFontMatrix::kDotRows>& rows,
                          bool heldByDisplay) {
    if (!heldByDisplay) {
        return WriteCharacter(exchange, code, rows);
    }
    const std::array<std::uint8_t, 1> request{static_cast<std::uint8_t>(code)};
    std::array<std::uint8_t, kGlyphRows> held{};
    const int read = exchange.Ask(kReadGlyph, request, held);
    if (read != rc::kOk) {
        return read;
    }
    exchange.Pause(kStoreWaitMs);
    if (std::equal(held.begin(), held.end(), rows.begin())) {
        return rc::kOk;
    }
    // A user character is replaced by dropping it first.
    const int dropped = DropCharacter(exchange, code);
    return dropped == rc::kOk ? WriteCharacter(exchange, code, rows) : dropped;
}

int WriteFont(TDisplayExchange& exchange, const TFontMatrix& font, const TCharacterMap& map,
              UploadSteps& steps) {
    for (std::size_t index = 0; index < TFontMatrix::kGlyphCount; ++index) {
        const int code = kFirstUserCode + static_cast<int>(index);
        const bool held = HoldsUserCharacter(map, code);
        int result = rc::kOk;
        if (font.Defined[index]) {
            result = SendSelectedCharacter(exchange, code, font.Glyphs[index], held);
        } else if (held) {
            // A user character the project does not select goes.
            result = DropCharacter(exchange, code);
        } else {
            continue;
        }
        if (result != rc::kOk) {
            return result;
        }
        if (!steps.Done()) {
            return Cancelled();
        }
    }
    return rc::kOk;
}

int WriteGreeting(TDisplayExchange& exchange, const TVFDData& display, UploadSteps& steps) {
    const int sent =
        SendAndStore(exchange, kWriteGreeting, GreetingText({display.Line1, display.Line2}));
    if (sent != rc::kOk) {
        return sent;
    }
    return steps.Done() ? rc::kOk : Cancelled();
}

int WriteSaver(TDisplayExchange& exchange, const TVFDData& display, UploadSteps& steps) {
    const std::array<std::uint8_t, kSaverSize> saver{static_cast<std::uint8_t>(display.SaverType),
                                                     static_cast<std::uint8_t>(display.SaverDelay)};
    const int sent = SendAndStore(exchange, kWriteSaver, saver);
    if (sent != rc::kOk) {
        return sent;
    }
    return steps.Done() ? rc::kOk : Cancelled();
}

int PictureAddress(TDisplayExchange& exchange, std::uint32_t& address) {
    std::array<std::uint8_t, kAddressSize> answer{};
    const int asked = exchange.Ask(kPictureAddress, {}, answer);
    address = static_cast<std::uint32_t>(answer[0] | (answer[1] << 8));
    return asked;
}

int WritePictureBlock(TAbstractProtocolLayer& protocol, std::uint32_t address,
                      const TPictureBlock& block, bool verify) {
    const int written = protocol.WriteMemory(address, block);
    if (written != rc::kOk || !verify) {
        return written;
    }
    TPictureBlock readBack{};
    const int read = protocol.ReadMemory(address, readBack);
    if (read != rc::kOk) {
        return read;
    }
    return readBack == block ? rc::kOk : rc::kVerifyFailed;
}

int WritePicture(TDisplayExchange& exchange, TAbstractProtocolLayer& protocol,
                 const TGridMatrix& picture, bool verify, UploadSteps& steps) {
    if (picture.Action == TGridMatrix::kActionClear) {
        const int cleared = SendAndStore(exchange, kClearPicture, {});
        if (cleared != rc::kOk) {
            return cleared;
        }
        return steps.Done() ? rc::kOk : Cancelled();
    }
    if (picture.Action != TGridMatrix::kActionLoad) {
        return rc::kOk;
    }
    std::uint32_t address = 0;
    const int asked = PictureAddress(exchange, address);
    if (asked != rc::kOk) {
        return asked;
    }
    exchange.Pause(kStoreWaitMs);
    if (!steps.Done()) {
        return Cancelled();
    }
    const int written = WritePictureBlock(protocol, address, PictureBlockOf(picture), verify);
    if (written != rc::kOk) {
        return written;
    }
    return steps.Done() ? rc::kOk : Cancelled();
}

}  // namespace

int TVant2VFDAbstract_CommunicationLayer::Upload(TDeviceInfo& device, TProjectInfo& row,
                                                 const ProgressCallback& progress,
                                                 TAbstractRootDataList& data,
                                                 TErrorManager& /*messages*/) {
    TAbstractTestDialog* test = row.TestDialog;
    int result = rc::kOk;
    {
        const BusyGuard guard(services_.busy);
        if (!guard.Acquired()) {
            ShowErrorMessage(services_.ui, rc::kInterfaceInUse);
            return rc::kInterfaceInUse;
        }
        result = UploadHeld(device, row, progress, data);
        if (result == rc::kOk && test != nullptr) {
            PrepareForTest();
        }
    }
    // Every display upload ends in the display's test, which talks to the device itself.
    if (result == rc::kOk && test != nullptr) {
        test->Execute(&device);
    }
    return result;
}

int TVant2VFDAbstract_CommunicationLayer::UploadHeld(TDeviceInfo& device, TProjectInfo& row,
                                                     const ProgressCallback& progress,
                                                     TAbstractRootDataList& data) {
    Session session(*this, progress);
    session.Begin(true);
    std::unique_ptr<TAbstractRootDataList> working = row.CreateProjectData();
    auto* display = dynamic_cast<TVANT2VFDProjectData*>(working.get());
    int result = rc::kOk;
    if (ProtocolLayer == nullptr || display == nullptr || display->VFD() == nullptr ||
        display->Font() == nullptr || display->Grid() == nullptr) {
        result = rc::kNotSupported;
    } else {
        display->AssignFrom(data);
        result = session.Open(device, false);
    }
    if (result == rc::kOk) {
        session.LeaveWhenDone();
        result = WriteDisplay(*display, session);
    }
    if (result == rc::kOk) {
        result = FinishUpload(session);
    }
    if (result != rc::kOk) {
        session.Abandon();
        ShowErrorMessage(services_.ui, result);
        return result;
    }
    FollowLineSettings(device, *display);
    return rc::kOk;
}

int TVant2VFDAbstract_CommunicationLayer::WriteDisplay(TVANT2VFDProjectData& data,
                                                       Session& session) {
    TDisplayExchange exchange = Exchange();
    TCharacterMap map{};
    int result = exchange.Ask(kReadMap, {}, map);
    if (result != rc::kOk) {
        return result;
    }
    const TFontMatrix& font = *data.Font();
    const TVFDData& display = *data.VFD();
    const TGridMatrix& picture = *data.Grid();
    // The greeting, the screen saver and the configuration block take a step each. The
    // total the display upload has always shown counts three steps more than it makes, so
    // its bar stops short of the end when the configuration block is written.
    constexpr std::size_t kUncountedSteps = 3;
    UploadSteps steps(session, CharacterSteps(font, map) + 3 + kUncountedSteps +
                                   PictureSteps(picture.Action));
    result = WriteFont(exchange, font, map, steps);
    if (result == rc::kOk) {
        result = WriteGreeting(exchange, display, steps);
    }
    if (result == rc::kOk) {
        result = WriteSaver(exchange, display, steps);
    }
    if (result == rc::kOk) {
        result =
            WritePicture(exchange, *ProtocolLayer, picture, services_.options.VerifyData, steps);
    }
    if (result != rc::kOk) {
        return result;
    }
    TVant2SettingsBlock block = DisplaySettingsBlock(display);
    result = WriteSettings(data, block);
    if (result != rc::kOk) {
        return result;
    }
    SealSettingsBlock(block);
    result = ProtocolLayer->Control(TZEPT_ProtocolLayer::kWriteSettings, block);
    if (result != rc::kOk) {
        return result;
    }
    return steps.Done() ? rc::kOk : Cancelled();
}

int TVant2VFDAbstract_CommunicationLayer::FinishUpload(Session& session) {
    session.End();
    Pause(kStoreWaitMs);
    // Leaving programming mode makes the display take its new configuration.
    const int left = session.Leave();
    const int closed = session.Close();
    if (left != rc::kOk && LeaveMustSucceed()) {
        return left;
    }
    return closed;
}

void TVant2VFDAbstract_CommunicationLayer::FollowLineSettings(
    TDeviceInfo& device, const TVANT2VFDProjectData& data) const {
    auto* serial = dynamic_cast<TRS232DevicePlacement*>(device.Placement.get());
    const TRS232_Interface_Data* part = data.RS232();
    if (serial == nullptr || part == nullptr) {
        return;
    }
    // The display now speaks what its configuration block told it, which is the part's
    // settings as far as the block can carry them.
    const std::uint8_t line = SerialLineByte(part->BaudRate, part->Parity);
    serial->BaudRate = BaudRateOfLineByte(line);
    serial->Parity = static_cast<SerialParity>(ParityOfLineByte(line));
}

}  // namespace zt
