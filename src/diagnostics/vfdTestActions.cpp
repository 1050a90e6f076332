/*
 * Builds each display-test action as a list of writes and runs one action on a device. The
 * builders mark each write as framed or raw, cut text to the line or position length, pass it
 * through ToDisplayText and put a user-characters switch first. The parsers turn edit texts into a
 * character code, a column or a row, or into nothing. RunVFDTestAction opens the protocol once per
 * action, sends framed writes through a TDisplayExchange on the transport layer and raw ones onto
 * its link, and pauses after each write.
 */
#include "diagnostics/vfdTestActions.h"

#include <charconv>

#include "base/errorcodes.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/display/display_codepage.h"
#include "comm/display/display_commands.h"
#include "comm/display/display_exchange.h"
#include "comm/ll_template.h"
#include "comm/pl_template.h"

namespace zt {
namespace vfd_test {
namespace {

TVFDTestWrite Raw(std::vector<std::uint8_t> bytes) {
    return {false, std::move(bytes)};
}

// The write-at-cursor command's data: the text and the carriage return that ends it.
TVFDTestWrite AtCursor(std::vector<std::uint8_t> text) {
    text.push_back(display::kCarriageReturn);
    return {true, std::move(text)};
}

// Accepts only a whole decimal number from 0 to last. With last 19, "07" gives 7, while "20",
// "1a", "-1" and an empty text give nothing; a value too large for int makes from_chars report an
// error, and it is refused too.
std::optional<int> DecimalIn(std::string_view text, int last) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < 0 || value > last) {
        return std::nullopt;
    }
    return value;
}

// Lower-case letters give nothing, matching the code edit's validator, which allows only upper
// case.
std::optional<std::uint8_t> UpperHexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<std::uint8_t>(digit - '0');
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<std::uint8_t>(digit - 'A' + 10);
    }
    return std::nullopt;
}

}  // namespace

TVFDTestAction ClearDisplay() {
    return {Raw(display::raw::ClearScreen())};
}

TVFDTestAction SendLine(std::string_view cp1251, int row, bool userCharacters) {
    // substr leaves a shorter text whole; only text over 20 characters is cut.
    const std::vector<std::uint8_t> text = ToDisplayText(cp1251.substr(0, kLineLength));
    return {Raw(display::raw::UserCharacters(userCharacters)),
            Raw(display::raw::WriteLine(row, text))};
}

TVFDTestAction SendFromPosition(std::string_view cp1251, int column, int row, bool userCharacters) {
    return {Raw(display::raw::UserCharacters(userCharacters)),
            Raw(display::raw::MoveCursorTo(column, row)),
            AtCursor(ToDisplayText(cp1251.substr(0, kPositionTextLength)))};
}

TVFDTestAction SendCharacter(std::uint8_t code, bool userCharacters) {
    return {Raw(display::raw::UserCharacters(userCharacters)), AtCursor({code})};
}

TVFDTestAction MoveCursor(display::raw::CursorMove move) {
    return {Raw(display::raw::MoveCursor(move))};
}

TVFDTestAction ShowCursor(bool shown) {
    return {Raw(display::raw::ShowCursor(shown))};
}

std::optional<std::uint8_t> CharacterCode(std::string_view hex) {
    // More than two digits is refused, so the code never exceeds 0xFF.
    if (hex.empty() || hex.size() > 2) {
        return std::nullopt;
    }
    std::uint8_t code = 0;
    for (const char digit : hex) {
        const auto value = UpperHexDigit(digit);
        if (!value) {
            return std::nullopt;
        }
        // For "7F": 0*16+7 = 7, then 7*16+15 = 127.
        code = static_cast<std::uint8_t>(code * 16 + *value);
    }
    return code;
}

std::optional<int> Column(std::string_view text) {
    // The last valid column is kColumns - 1, so the accepted range matches the display's cells.
    return DecimalIn(text, display::raw::kColumns - 1);
}

std::optional<int> Row(std::string_view text) {
    return DecimalIn(text, display::raw::kRows - 1);
}

}  // namespace vfd_test

namespace {

int Write(TAbstractProtocolLayer& protocol, TDisplayExchange& exchange,
          const TVFDTestWrite& write) {
    if (write.framed) {
        return exchange.Send(display::kWriteText, write.bytes);
    }
    // The raw sequences go onto the display transport's link, outside any frame.
    TAbstractLinkLayer* link =
        protocol.TransportLayer != nullptr ? protocol.TransportLayer->LinkLayer : nullptr;
    return link != nullptr ? link->Write(write.bytes) : rc::kNoLinkLayer;
}

}  // namespace

int RunVFDTestAction(DeviceBusy& busy, Clock& clock, Pump& pump, const TDeviceInfo& device,
                     const TVFDTestAction& action) {
    const BusyGuard guard(busy);
    if (!guard.Acquired()) {
        return rc::kInterfaceInUse;
    }
    TAbstractProtocolLayer* protocol = device.ProtocolLayer;
    // The placement is dereferenced for the open, so a device without one is refused first.
    if (protocol == nullptr || !device.Placement) {
        return rc::kNoTransport;
    }
    const int opened = protocol->Open(*device.Placement);
    if (opened != rc::kOk) {
        return opened;
    }
    TDisplayExchange exchange(protocol->TransportLayer, clock, pump);
    int result = rc::kOk;
    for (const TVFDTestWrite& write : action) {
        result = Write(*protocol, exchange, write);
        if (result != rc::kOk) {
            break;
        }
        // Every write, the last one included, is followed by this pause, which runs through the
        // exchange with the given clock and pump.
        exchange.Pause(display::kStoreWaitMs);
    }
    // Once the protocol has opened, it is always closed, even after a failed write; the close's
    // own result counts only when every write went through.
    const int closed = protocol->Close();
    return result != rc::kOk ? result : closed;
}

}  // namespace zt
