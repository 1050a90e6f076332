#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/sim_endpoint.h"

namespace zt::sim {

// A serial device that only talks: every interval it sends one line, as a scanner, a scale or
// a keyboard in terminal mode would, so that the RS232 terminal test has something to show.
// It ignores whatever the program sends.
class TerminalDevice final : public ByteEndpoint {
  public:
    // line: the bytes of each line (Windows-1251); "%n" in it becomes the line's number, in four
    // digits from 0001. The first line goes out at once.
    TerminalDevice(std::string line, int everyMs);

    void HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override;
    std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) override;
    std::int64_t NextOutputAt() const override;

    // A line of text as the command line writes it: UTF-8 with the escapes \r, \n, \t, \\ and
    // \xHH, in Windows-1251. False when an escape is malformed.
    static bool DecodeLine(const std::string& text, std::string& line);

  private:
    std::string LineNumber(int number) const;
    void QueueDueLines(std::int64_t nowMs);

    std::string line_;
    int everyMs_;
    int sent_ = 0;  // lines queued so far
    std::vector<std::uint8_t> pending_;
    std::size_t pendingAt_ = 0;
};

}  // namespace zt::sim
