/*
 * Reads the settings the program has put on its end of the pseudo-terminal, decides whether the
 * simulated device would understand them, and times characters on the wire. ReadLineSettings takes
 * the rate, parity and bits per character from termios, and DeviceHears compares them with what
 * the device expects. CharacterTime turns bits and rate into the time one character takes, and
 * WireSchedule::Pass lines characters up one after another in one direction.
 */
#include "sim/zeptool_sim_line.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zt::sim {
namespace {

// A termios speed constant that is missing from this table reads as rate 0 through RateOf.
constexpr std::array<std::pair<speed_t, std::int32_t>, 30> kRates{{
    {B50, 50},           {B75, 75},           {B110, 110},         {B134, 134},
    {B150, 150},         {B200, 200},         {B300, 300},         {B600, 600},
    {B1200, 1200},       {B1800, 1800},       {B2400, 2400},       {B4800, 4800},
    {B9600, 9600},       {B19200, 19200},     {B38400, 38400},     {B57600, 57600},
    {B115200, 115200},   {B230400, 230400},   {B460800, 460800},   {B500000, 500000},
    {B576000, 576000},   {B921600, 921600},   {B1000000, 1000000}, {B1152000, 1152000},
    {B1500000, 1500000}, {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000},
    {B3500000, 3500000}, {B4000000, 4000000},
}};

std::int32_t RateOf(speed_t speed) {
    for (const auto& [constant, rate] : kRates) {
        if (constant == speed) {
            return rate;
        }
    }
    return 0;
}

}  // namespace

LineSettings ReadLineSettings(const termios& terminal) {
    LineSettings line;
    // Only the output speed is read.
    line.baudRate = RateOf(cfgetospeed(&terminal));
    const tcflag_t flags = terminal.c_cflag;
    if ((flags & PARENB) != 0) {
        const bool odd = (flags & PARODD) != 0;
        // CMSPAR makes the parity bit fixed: mark when PARODD is set, space when it is not.
        if ((flags & CMSPAR) != 0) {
            line.parity = odd ? SerialParity::Mark : SerialParity::Space;
        } else {
            line.parity = odd ? SerialParity::Odd : SerialParity::Even;
        }
    }
    int dataBits = 8;
    switch (flags & CSIZE) {
        case CS5:
            dataBits = 5;
            break;
        case CS6:
            dataBits = 6;
            break;
        case CS7:
            dataBits = 7;
            break;
        // CS8 lands here too, giving 8 data bits.
        default:
            break;
    }
    // For example 8N1 gives 1+8+0+1 = 10. Seven data bits with even parity and two stop bits give
    // 1+7+1+2 = 11.
    line.bitsPerCharacter =
        1 + dataBits + ((flags & PARENB) != 0 ? 1 : 0) + ((flags & CSTOPB) != 0 ? 2 : 1);
    return line;
}

bool DeviceHears(const LineExpectation& expectation, const LineSettings& line) {
    // An expected rate of 0 or no expected parity accepts whatever the line uses.
    return (expectation.baudRate == 0 || expectation.baudRate == line.baudRate) &&
           (!expectation.parity || *expectation.parity == line.parity);
}

std::chrono::nanoseconds CharacterTime(const LineSettings& line) {
    if (line.baudRate <= 0) {
        return std::chrono::nanoseconds(0);
    }
    // Computed in 64 bits, since 11 bits times 10^9 would not fit in 32. For example 10 bits at
    // 9600 baud gives 10^10/9600, which truncates to 1041666 ns.
    return std::chrono::nanoseconds(std::int64_t{line.bitsPerCharacter} * 1000000000 /
                                    line.baudRate);
}

WireSchedule::TimePoint WireSchedule::Pass(TimePoint now, std::chrono::nanoseconds characterTime) {
    // On an idle wire the character starts at now; otherwise it waits behind the one before. For
    // example, with the wire busy until t+1 ms, a 1 ms character handed over at t arrives at t+2
    // ms.
    busyUntil_ = std::max(busyUntil_, now) + characterTime;
    return busyUntil_;
}

}  // namespace zt::sim
