#pragma once

// What the project file benchmarks share: the largest project a user makes (a modular
// keyboard with long macros on every key) and a file on disk to open.

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/zeptProjectData.h"

namespace zt::bench {

constexpr std::int32_t kMatrix128 = 11;
constexpr int kFirstLetter = 33;  // A .. Z are keys 33 .. 58
constexpr int kLeftShift = 106;

// Eight 128-key modules whose every key has a caption, a label and, on each of its four
// layers, a down macro of downLength elements and an up macro of two.
inline std::unique_ptr<TZEPTAbstractProjectData> ModularKeyboard(std::size_t downLength) {
    auto data = std::make_unique<TZEPT_PS2_ProjectData>();
    data->PS2()->LayerCount = kLayerCount;
    data->Family = 3;
    data->Model = 0x101;
    for (std::size_t m = 0; m < TZEPTAbstractProjectData::kMaxModules; ++m) {
        auto matrix = std::make_unique<TKeyMatrixData>(&data->ContentManager());
        matrix->SetSize(16, 8);
        matrix->ModuleType = kMatrix128;
        for (std::size_t k = 0; k < matrix->KeyCount(); ++k) {
            TContainerAbstractKey& key = *matrix->GetKey(k);
            key.Used = true;
            key.Caption = "Article " + std::to_string(m * 1000 + k);
            key.Label = std::string("\x00\x01", 2) + key.Caption;
            for (TKeyLayer& layer : key.Layers) {
                layer.Click = KeyClick::Short;
                layer.Down.Add(ElementKind::KeyDown, kLeftShift);
                for (std::size_t step = 2; step < downLength; ++step) {
                    layer.Down.Add(ElementKind::Click,
                                   kFirstLetter + static_cast<int>((k + step) % 26));
                }
                layer.Down.Add(ElementKind::KeyUp, kLeftShift);
                layer.Up.Add(ElementKind::Click, kFirstLetter);
                layer.Up.Add(ElementKind::Pause, 1);
            }
        }
        data->AddModule(std::move(matrix));
    }
    return data;
}

// Writes the bytes to name in dir; returns the file's path.
inline std::string WrittenFile(const QTemporaryDir& dir, const QString& name,
                               const std::vector<std::uint8_t>& bytes) {
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace zt::bench
