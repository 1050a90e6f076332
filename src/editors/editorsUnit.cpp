/*
 * Starts the editors once per run by registering the capture texts, finding the RS232 and PS/2
 * links among the communication manager's link layers, and building the two capture objects on
 * them. The constructor publishes the unit, both captures and the RS232 link through file-scope
 * pointers, which the free accessors return and the destructor sets back to null. The RS232 link
 * must be registered first, while a missing PS/2 link reaches its capture as nullptr.
 */
#include "editors/editorsUnit.h"

#include <stdexcept>

#include "comm/comm_manager.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/ps2Capture.h"
#include "editors/capture/rs232Capture.h"

namespace zt {
namespace {

const TEditorsUnit* theUnit = nullptr;
TPS2_Capture* theKeyCapture = nullptr;
TRS232_Capture* theCharacterCapture = nullptr;
TRS232_LinkLayer* theCharacterLink = nullptr;

// The first link of the kind among the registered ones.
template <typename Link>
Link* FindLink(const TLinkLayerList& links) {
    for (std::size_t i = 0; i < links.Count(); ++i) {
        // The cast also matches classes derived from Link, so the first such link in registration
        // order wins.
        if (auto* link = dynamic_cast<Link*>(&links.GetItem(i))) {
            return link;
        }
    }
    return nullptr;
}

}  // namespace

TEditorsUnit::TEditorsUnit(UiServices& ui, TCommManager& comm) {
    if (theUnit != nullptr) {
        throw std::logic_error("the editors start once per run");
    }
    RegisterCaptureTexts();
    auto* rs232 = FindLink<TRS232_LinkLayer>(comm.LinkLayers);
    if (rs232 == nullptr) {
        throw std::logic_error("the editors start after the RS232 link");
    }
    ps2Capture_ =
        std::make_unique<TPS2_Capture>(FindLink<TPS2_LinkLayer>(comm.LinkLayers), comm.Busy(), ui);
    rs232Capture_ = std::make_unique<TRS232_Capture>(*rs232, comm.Busy(), ui);
    // Set only after both captures exist, so a throw above leaves every accessor returning nullptr
    // and a later start allowed.
    theUnit = this;
    theKeyCapture = ps2Capture_.get();
    theCharacterCapture = rs232Capture_.get();
    theCharacterLink = rs232;
}

TEditorsUnit::~TEditorsUnit() {
    theKeyCapture = nullptr;
    theCharacterCapture = nullptr;
    theCharacterLink = nullptr;
    theUnit = nullptr;
}

TPS2_Capture* PS2Capture() {
    return theKeyCapture;
}

TRS232_Capture* RS232Capture() {
    return theCharacterCapture;
}

TRS232_LinkLayer* RS232CaptureLink() {
    return theCharacterLink;
}

}  // namespace zt
