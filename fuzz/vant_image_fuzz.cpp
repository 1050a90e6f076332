// First-generation images as a device may hand them back: any bytes at all. The input's first
// byte chooses the kind of first-generation model whose new data set the rest, the image, is
// read into. A refused image must leave the data set as it was created; an accepted one must
// leave data that compiles into an image that is read back without complaint.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/errorcodes.h"
#include "compilers/vantCompiler.h"
#include "compilers/vantDeCompiler.h"
#include "compilers/vantImage.h"
#include "model/projectDataSets.h"
#include "vant_image_choice.h"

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

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// An accepted image's data set compiles into an image that is read back without complaint.
template <typename DataSet>
void CheckCompilesAgain(DataSet& data, const zt::TAbstractVantDeCompiler& decompiler,
                        zt::TAbstractVantCompiler& compiler) {
    zt::TErrorManager errors;
    const std::vector<std::uint8_t> again = zt::CompileVantImage(compiler, data, errors);
    // Records that overlapped in the input may each compile on their own into an image too
    // large for its 16-bit offsets, which the fit check refuses before any upload.
    if (again.size() > zt::vant::kMaxStoredImage) {
        return;
    }
    DataSet reread;
    Check(zt::DecompileVantImage(decompiler, again, reread.KeyIndexTable(), reread) == zt::rc::kOk);
}

// The data set of each kind is made once and used again while images are refused, which must
// leave it as it was made (checked after every refusal); one that an image was read into is
// made anew. Making data sets, whose keys are large, took most of the fuzzer's time.
template <typename DataSet>
void ReadAndCheck(std::span<const std::uint8_t> image,
                  const zt::TAbstractVantDeCompiler& decompiler,
                  zt::TAbstractVantCompiler& compiler) {
    static auto data = std::make_unique<DataSet>();
    const int result = zt::DecompileVantImage(decompiler, image, data->KeyIndexTable(), *data);
    if (result == zt::rc::kBadAnswer) {
        Check(IsAsCreated(*data));
        return;
    }
    Check(result == zt::rc::kOk);
    const std::unique_ptr<DataSet> decompiled = std::exchange(data, std::make_unique<DataSet>());
    CheckCompilesAgain(*decompiled, decompiler, compiler);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> image(data + 1, size - 1);
    switch (zt::fuzz::VantImageKindOf(data[0])) {
        case zt::fuzz::VantImageKind::KBD32:
            ReadAndCheck<zt::TVANTKBD32ProjectData>(image, zt::VANT_PS_DeCompiler(),
                                                    zt::VANT_PS_Compiler());
            break;
        case zt::fuzz::VantImageKind::KBD105:
            ReadAndCheck<zt::TVANTKBD105ProjectData>(image, zt::VANT_PS_DeCompiler(),
                                                     zt::VANT_PS_Compiler());
            break;
        case zt::fuzz::VantImageKind::PYX:
            ReadAndCheck<zt::TVANTPYXProjectData>(image, zt::VANT_PS_DeCompiler(),
                                                  zt::VANT_PS_Compiler());
            break;
        case zt::fuzz::VantImageKind::RS232_KBD32:
            ReadAndCheck<zt::TVANT_RS232_KBD32ProjectData>(image, zt::VANT_RS232_DeCompiler(),
                                                           zt::VANT_RS232_Compiler());
            break;
    }
    return 0;
}
