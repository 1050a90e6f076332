/*
 * Writes device memory in steps of the ZEPT layer's memory step, optionally reading each step back
 * to compare, and reports progress after each step so that a cancel takes effect between steps.
 */
#include "comm/stepped_write.h"

#include <algorithm>
#include <array>

#include "base/errorcodes.h"
#include "comm/pl_template.h"
#include "comm/frames/pl_zept.h"

namespace zt {
namespace {

constexpr std::size_t kStep = TZEPT_ProtocolLayer::kMemoryStep;
using Step = std::array<std::uint8_t, kStep>;

int WriteStep(TAbstractProtocolLayer& protocol, std::uint32_t address, const Step& step,
              bool verify) {
    const int written = protocol.WriteMemory(address, step);
    if (written != rc::kOk || !verify) {
        return written;
    }
    Step readBack{};
    const int read = protocol.ReadMemory(address, readBack);
    if (read != rc::kOk) {
        return read;
    }
    return readBack == step ? rc::kOk : rc::kVerifyFailed;
}

}  // namespace

int WriteMemoryInSteps(TAbstractProtocolLayer& protocol, std::uint32_t address,
                       std::span<const std::uint8_t> data, bool verify, int progressBase,
                       int progressTotal, const ProgressCallback& progress,
                       std::size_t& bytesDone) {
    bytesDone = 0;
    for (std::size_t offset = 0; offset < data.size(); offset += kStep) {
        // Zero-filled so that the last, shorter step carries zeros after the data: with a step of
        // N bytes, N + 3 bytes of data make two steps, the second holding 3 data bytes and N - 3
        // zeros, all written and compared.
        Step step{};
        const std::size_t count = std::min(kStep, data.size() - offset);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), count, step.begin());
        const int result =
            WriteStep(protocol, address + static_cast<std::uint32_t>(offset), step, verify);
        if (result != rc::kOk) {
            return result;
        }
        // Advanced only after a step succeeded, so on an error bytesDone tells how much data was
        // written; empty data returns 0 with no progress call.
        bytesDone = offset + count;
        if (!ReportProgress(progress, kProgressStep, progressBase + static_cast<int>(bytesDone),
                            progressTotal)) {
            return rc::kCancelled;
        }
    }
    return rc::kOk;
}

}  // namespace zt
