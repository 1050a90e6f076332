/*
 * Converts the first-generation interface settings to and from descriptor bytes and device codes.
 * It covers the descriptor address below the end of memory, the two-byte image length, the PS/2
 * delay code and flag bits, and the RS232 baud divisor. The pairs do not round-trip exactly: a
 * delay is rounded up to a multiple of 16, delays above 240 come back as 240, and unlisted baud
 * rates or divisors fall back to 9600.
 */
#include "comm/gen1/dc_vantpyxqel_settings.h"

#include <algorithm>

#include "compilers/vantImage.h"
#include "model/dataInterfaces.h"

namespace zt::vant {
namespace {

constexpr int kDelayCodeShift = 4;
constexpr std::uint8_t kCapsNumCorrectionBit = 0x08;
constexpr std::uint8_t kFlagClearBit = 0x01;
constexpr std::int32_t kDelayUnit = 16;
constexpr std::uint8_t kLongestDelayCode = 15;
// Code 0 stands for the longest delay.
constexpr std::int32_t kDelayOfCodeZero = 240;

struct BaudDivisor {
    std::int32_t baudRate;
    std::uint8_t divisor;
};
constexpr std::array<BaudDivisor, 5> kBaudDivisors{
    {{2400, 207}, {4800, 103}, {9600, 51}, {19200, 25}, {38400, 12}}};
constexpr BaudDivisor kDefaultBaud{9600, 51};

}  // namespace

std::optional<std::uint32_t> DescriptorAddress(std::int32_t memorySize) {
    // The unsigned subtraction happens only after this check, so it cannot wrap.
    if (memorySize < static_cast<std::int32_t>(kDescriptorArea)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(memorySize) - static_cast<std::uint32_t>(kDescriptorArea);
}

void PutStoredLength(TVantDescriptor& descriptor, std::size_t length) {
    // The length is written high byte first, and only its low 16 bits are kept.
    descriptor[kLengthHighAt] = static_cast<std::uint8_t>(length >> 8);
    descriptor[kLengthLowAt] = static_cast<std::uint8_t>(length);
}

std::size_t StoredLengthOf(const TVantDescriptor& descriptor) {
    return std::size_t{descriptor[kLengthHighAt]} << 8 | descriptor[kLengthLowAt];
}

std::uint8_t DelayCodeOf(std::int32_t delay) {
    // All delays above 240 take code 0, which DelayOfCode reads back as 240.
    if (delay > kDelayUnit * kLongestDelayCode) {
        return 0;
    }
    // Rounds up to a multiple of 16, with a minimum of 1: delay 0 or 1..16 gives 1, 17 gives 2,
    // and 240 gives 15.
    const std::int32_t code = (std::max(delay, 1) + kDelayUnit - 1) / kDelayUnit;
    return static_cast<std::uint8_t>(code);
}

std::int32_t DelayOfCode(std::uint8_t code) {
    // Only the low four bits count, and both code 0 and code 15 read back as 240.
    return code == 0 ? kDelayOfCodeZero : kDelayUnit * (code & kLongestDelayCode);
}

void WritePs2Descriptor(const TPS2_Interface_Data& part, TVantDescriptor& descriptor) {
    descriptor[kPs2SettingsAt] =
        static_cast<std::uint8_t>(DelayCodeOf(part.InterCharDelay) << kDelayCodeShift |
                                  (part.CapsNumCorrection ? kCapsNumCorrectionBit : 0));
    // The clear bit is set when Reserved1 is 0; ReadPs2Descriptor turns a set bit back into 0 and
    // a clear bit into 1.
    descriptor[kPs2FlagsAt] = part.Reserved1 == 0 ? kFlagClearBit : 0;
}

void ReadPs2Descriptor(TPS2_Interface_Data& part, const TVantDescriptor& descriptor) {
    part.InterCharDelay =
        DelayOfCode(static_cast<std::uint8_t>(descriptor[kPs2SettingsAt] >> kDelayCodeShift));
    part.CapsNumCorrection = (descriptor[kPs2SettingsAt] & kCapsNumCorrectionBit) != 0;
    part.Reserved1 = (descriptor[kPs2FlagsAt] & kFlagClearBit) != 0 ? 0 : 1;
}

std::uint8_t BaudDivisorOf(std::int32_t baudRate) {
    const auto found =
        std::find_if(kBaudDivisors.begin(), kBaudDivisors.end(),
                     [baudRate](const BaudDivisor& entry) { return entry.baudRate == baudRate; });
    // Only exact rate matches count; any other rate gets the 9600 divisor, 51.
    return found != kBaudDivisors.end() ? found->divisor : kDefaultBaud.divisor;
}

std::int32_t BaudRateOfDivisor(std::uint8_t divisor) {
    const auto found =
        std::find_if(kBaudDivisors.begin(), kBaudDivisors.end(),
                     [divisor](const BaudDivisor& entry) { return entry.divisor == divisor; });
    // A divisor outside the table, such as 0, reads back as 9600.
    return found != kBaudDivisors.end() ? found->baudRate : kDefaultBaud.baudRate;
}

}  // namespace zt::vant
