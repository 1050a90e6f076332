#pragma once

// The key and track editors over a project of the device pictures' test doubles: a key matrix
// of 4 x 3 cells in the active project, a key capture that takes key events only, and the
// character capture on a serial port of a simulated machine with a terminal on it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "base/errorbox.h"
#include "editors/capture/capture_fixtures.h"
#include "comm/device_busy.h"
#include "comm/link_fixture.h"
#include "comm/links/ll_rs232.h"
#include "comm/scripted_devices.h"
#include "editors/keys/contentEditorWindows.h"
#include "editors/keys/keyEditorTexts.h"
#include "editors/capture/ps2Capture.h"
#include "editors/capture/rs232Capture.h"
#include "key_input.h"
#include "picture/picture_fixture.h"
#include "sim/sim_serial_port.h"

namespace zt::editor_test {

using namespace zt::testing;
using namespace zt::capture_test;

class EditorWindowsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterTexts();
        RegisterErrorTexts();
        RegisterKeyEditorTexts();
    }

    EditorWindowsTest() {
        services.active.active = &project;
        project.SetView(&view);
        project.Relayout();
        terminal = &ports.AddPort("ttyUSB0", &terminalDevice);
    }

    // A macro key with the layer's macros (stored as given).
    TContainerAbstractKey& MacroKey(int column, int row, const std::string& caption,
                                    const ElementList& down = {}, const ElementList& up = {},
                                    int layer = 0) {
        TContainerAbstractKey& key = matrix.PlaceKey(column, row, caption).Key();
        key.KeyType = kKeyTypeMacro;
        Fill(key.Layers.at(static_cast<std::size_t>(layer)).Down, down);
        Fill(key.Layers.at(static_cast<std::size_t>(layer)).Up, up);
        return key;
    }

    // The keys at the cells become the selection, as clicks in the picture make it.
    void Select(std::initializer_list<std::pair<int, int>> cells) {
        TSelectedPrimitivesList& selection = services.context.Selection();
        selection.Clear();
        for (const auto& [column, row] : cells) {
            selection.Add(*matrix.KeyAt(column, row));
        }
        selection.NotifySelectionChanged();
        windows.SelectionChanged();
    }

    PictureServices services;
    TestProject project{services.context};
    TestMatrixController& matrix = project.AddMatrix(4, 3);
    RecordingView view;

    LinkWorld world;
    sim::SimulatedSerialPorts ports{world.clock};
    ScriptedByteDevice terminalDevice;
    sim::SimulatedSerialLine* terminal = nullptr;
    TRS232_LinkLayer serialLink{world.Services(), ports.CreatePort(), ports.CreateLister()};
    DeviceBusy busy;
    TPS2_Capture keyCapture{nullptr, busy, services.ui};
    TRS232_Capture characterCapture{serialLink, busy, world.ui};
    TContentEditorWindows windows{
        {services.context, world.ui, &keyCapture, &characterCapture, &serialLink}};
};

}  // namespace zt::editor_test
