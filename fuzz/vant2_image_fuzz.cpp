// Images read back from a device as the decompilers see them: any bytes at all. The input's
// first byte chooses the decoder, the data set (a VANT2 keyboard with reader and touch-memory
// users, or a ZEPT keyboard with three modules) and whether the header checksum is made to fit
// first, so that mutations get past the header and reach the tables and blocks; the rest is the
// image, read once.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptCompilerDefs.h"
#include "model/checksums.h"
#include "model/dataMSR.h"
#include "model/projectDataSets.h"
#include "model/zeptProjectData.h"
#include "vant2_image_choice.h"

namespace {

constexpr std::array<std::uint8_t, 8> kDeviceModules = {16, 20, 11, 0, 0, 0, 0, 0};

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// A layer and a key as a new data set has them. The walk runs after every refused image, so it
// reads the fields itself: through the model's own checks, which are compare-traced for the
// fuzzer, it took a fifth of the target's time.
bool LayerUntouched(const zt::TKeyLayer& layer) {
    return layer.Down.IsEmpty() && layer.Up.IsEmpty() && layer.Click == zt::KeyClick::Disabled &&
           layer.CapsAction == zt::LockAction::DontChange &&
           layer.NumAction == zt::LockAction::DontChange && layer.AccessLevel == 0;
}

bool KeyUntouched(const zt::TContainerAbstractKey& key) {
    return key.KeyType == zt::kKeyTypeMacro && key.Shape == 0 && key.Caption.empty() &&
           std::all_of(key.Layers.begin(), key.Layers.end(), LayerUntouched);
}

bool MatrixUntouched(const zt::TKeyMatrixData& matrix) {
    for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
        if (!KeyUntouched(*matrix.GetKey(i))) {
            return false;
        }
    }
    return true;
}

bool ReaderUntouched(const zt::TMSRData& reader) {
    for (const zt::TMSR_TrackData& track : reader.Tracks) {
        if (!track.Header.IsEmpty() || !track.Terminator.IsEmpty()) {
            return false;
        }
    }
    return true;
}

bool KnownResult(zt::TImageResult result) {
    return result == zt::TImageResult::Decompiled || result == zt::TImageResult::NoConfiguration ||
           result == zt::TImageResult::Damaged || result == zt::TImageResult::ModulesDiffer;
}

// The data sets an image is read into are made once and used again while images are refused,
// which must leave them as they were made (checked after every refusal); one that an image was
// read into is made anew. Making them for every input took most of the fuzzer's time.
void ReadVant2(const zt::TAbstractVANT2Decompiler& decoder, std::span<const std::uint8_t> image) {
    using DataSet = zt::TVANT2_PS2_TouchKBD128ProjectData;
    static auto data = std::make_unique<DataSet>();
    const zt::TImageResult result = zt::DecompileVant2Image(decoder, image, *data);
    Check(KnownResult(result) && result != zt::TImageResult::ModulesDiffer);
    if (result == zt::TImageResult::Decompiled) {
        data = std::make_unique<DataSet>();
        return;
    }
    // A refused image changes nothing.
    Check(MatrixUntouched(*data->KeyMatrix()) && ReaderUntouched(*data->MSR()) &&
          data->Touch()->Users.Count() == 0 && data->Touch()->UnrecognisedUserMacro.IsEmpty());
}

void AddMatrix(zt::TZEPTAbstractProjectData& data, std::int32_t type, std::int32_t cols) {
    auto matrix = std::make_unique<zt::TKeyMatrixData>(&data.ContentManager());
    matrix->SetSize(cols, 8);
    matrix->ModuleType = type;
    data.AddModule(std::move(matrix));
}

std::unique_ptr<zt::TZEPT_PS2_ProjectData> ThreeModuleZept() {
    auto data = std::make_unique<zt::TZEPT_PS2_ProjectData>();
    AddMatrix(*data, 16, 4);
    auto reader = std::make_unique<zt::TMSRData>(&data->ContentManager());
    reader->ModuleType = 20;
    data->AddModule(std::move(reader));
    AddMatrix(*data, 11, 16);
    return data;
}

void ReadZept(const zt::TAbstractVANT2Decompiler& decoder, std::span<const std::uint8_t> image) {
    static auto data = ThreeModuleZept();
    const zt::TImageResult result = zt::DecompileZeptImage(decoder, image, *data, kDeviceModules);
    Check(KnownResult(result) && result != zt::TImageResult::ModulesDiffer);
    Check(data->ModuleCount() == 3);
    if (result == zt::TImageResult::Decompiled) {
        data = ThreeModuleZept();
        return;
    }
    Check(MatrixUntouched(dynamic_cast<zt::TKeyMatrixData&>(*data->GetModule(0))) &&
          ReaderUntouched(dynamic_cast<zt::TMSRData&>(*data->GetModule(1))) &&
          MatrixUntouched(dynamic_cast<zt::TKeyMatrixData&>(*data->GetModule(2))));
}

const zt::TAbstractVANT2Decompiler& DecoderOf(zt::fuzz::Vant2Decoder decoder) {
    switch (decoder) {
        case zt::fuzz::Vant2Decoder::USB:
            return zt::VANT2_USB_DeCompiler();
        case zt::fuzz::Vant2Decoder::RS232:
            return zt::VANT2_RS232_DeCompiler();
        case zt::fuzz::Vant2Decoder::PS2:
            break;
    }
    return zt::VANT2_PS_DeCompiler();
}

void Seal(std::vector<std::uint8_t>& image) {
    image[zt::zept::kImageCrcOffset] =
        zt::Crc8(zt::zept::kImageCrcStart,
                 std::span<const std::uint8_t>(image).first(zt::zept::kImageCrcOffset));
}

void Read(zt::fuzz::Vant2ImageChoice choice, std::span<const std::uint8_t> image) {
    const zt::TAbstractVANT2Decompiler& decoder = DecoderOf(choice.decoder);
    if (choice.zept) {
        ReadZept(decoder, image);
    } else {
        ReadVant2(decoder, image);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto choice = zt::fuzz::Vant2ImageChoice::FromByte(data[0]);
    const std::span<const std::uint8_t> image(data + 1, size - 1);
    if (choice.sealHeader && image.size() >= zt::zept::kImageHeaderSize) {
        std::vector<std::uint8_t> sealed(image.begin(), image.end());
        Seal(sealed);
        Read(choice, sealed);
    } else {
        Read(choice, image);
    }
    return 0;
}
