// First-generation images as a device may hand them back: any bytes at all. Each input is
// read into a new data set of each kind of first-generation model. A refused image must
// leave the data set as it was created; an accepted one must leave data that compiles into
// an image that is read back without complaint.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "compilers/vantCompiler.h"
#include "compilers/vantDeCompiler.h"
#include "compilers/vantImage.h"
#include "model/projectDataSets.h"

namespace {

// What a new data set holds: no key content, one layer, every track enabled with its
// sentinels and LRC and nothing around it.
bool IsAsCreated(const zt::TVANTProjectData& data) {
    if (data.LayerCount() != 1) {
        return false;
    }
    if (const zt::TKeyMatrixData* matrix = data.KeyMatrix()) {
        for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
            const zt::TContainerAbstractKey& key = *matrix->GetKey(index);
            if (!key.IsEmpty() || !key.Caption.empty()) {
                return false;
            }
        }
    }
    for (const zt::TMSR_TrackData& track : data.MSR()->Tracks) {
        if (!track.Enabled || !track.Sentinels || !track.LRC || !track.Header.IsEmpty() ||
            !track.Terminator.IsEmpty()) {
            return false;
        }
    }
    return true;
}

template <typename DataSet>
void ReadAndCheck(std::span<const std::uint8_t> image, const zt::TAbstractVantDeCompiler& decompiler,
                  zt::TAbstractVantCompiler& compiler) {
    DataSet data;
    const int result = zt::DecompileVantImage(decompiler, image, data.KeyIndexTable(), data);
    if (result == zt::rc::kBadAnswer) {
        if (!IsAsCreated(data)) {
            __builtin_trap();
        }
        return;
    }
    if (result != zt::rc::kOk) {
        __builtin_trap();
    }
    zt::TErrorManager errors;
    const std::vector<std::uint8_t> again = zt::CompileVantImage(compiler, data, errors);
    // Records that overlapped in the input may each compile on their own into an image too
    // large for its 16-bit offsets, which the fit check refuses before any upload.
    if (again.size() > zt::vant::kMaxStoredImage) {
        return;
    }
    DataSet reread;
    if (zt::DecompileVantImage(decompiler, again, reread.KeyIndexTable(), reread) != zt::rc::kOk) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> image(data, size);
    ReadAndCheck<zt::TVANTKBD32ProjectData>(image, zt::VANT_PS_DeCompiler(), zt::VANT_PS_Compiler());
    ReadAndCheck<zt::TVANTKBD105ProjectData>(image, zt::VANT_PS_DeCompiler(),
                                             zt::VANT_PS_Compiler());
    ReadAndCheck<zt::TVANTPYXProjectData>(image, zt::VANT_PS_DeCompiler(), zt::VANT_PS_Compiler());
    ReadAndCheck<zt::TVANT_RS232_KBD32ProjectData>(image, zt::VANT_RS232_DeCompiler(),
                                                   zt::VANT_RS232_Compiler());
    return 0;
}
