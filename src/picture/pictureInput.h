#pragma once

#include <cstdint>

#include "picture/geometry.h"
#include "picture/pictureTypes.h"

namespace zt {

class TAbstractFormController;

// The input of one project window's picture, in content pixels (window pixels plus the
// scroll position): turns presses, moves, releases, double clicks and keys into calls of the
// project's top-level primitive list, and runs the rubber band.
//
// The band starts with a left press while Alt is held and lasts while Alt stays held, or
// with a middle-button press and lasts while that button stays held; it replaces the
// selection, adds to it with Shift and removes from it with Ctrl. Escape calls off a band or
// a drag, and so does losing the mouse.
class TPictureInput {
  public:
    explicit TPictureInput(TAbstractFormController& project);
    // A band still running in this window is called off.
    ~TPictureInput();
    TPictureInput(const TPictureInput&) = delete;
    TPictureInput& operator=(const TPictureInput&) = delete;

    TAbstractFormController& Project() const { return project_; }

    void Press(TMouseButton button, TShiftState shift, TPoint point);
    // shift holds the buttons that are down.
    void Move(TShiftState shift, TPoint point);
    void Release(TMouseButton button, TShiftState shift, TPoint point);
    // The second press of a double click: the double click goes to the picture first, then
    // the press, so that a key made by the double click is selected by the press.
    void DoubleClick(TMouseButton button, TShiftState shift, TPoint point);
    void KeyDown(int key, TShiftState shift);
    void KeyUp(int key, TShiftState shift);
    // The window no longer gets the mouse (another application took it, the button went up
    // where the window could not see it): a drag goes back, a band is called off.
    void MouseLost();

    // Whether this window draws a band, and where (content pixels, far edges excluded).
    bool BandVisible() const;
    const TRect& BandRect() const { return bandRect_; }

  private:
    void StartBand(TBandHold hold, TPoint point);
    void FollowBand(TShiftState shift, TPoint point);
    void CancelBand();
    bool RunsBand() const;

    TAbstractFormController& project_;
    TPoint lastPress_;
    TRect bandRect_;
};

}  // namespace zt
