#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// The few kernel services the keyboard-port drivers use, as our own small interfaces, so that
// the drivers' logic builds and runs in user space: against the simulated keyboard controller
// in the tests and the simulator, and against the kernel's raw serio port on Linux.
namespace zt::kernel {

// The keyboard controller's two ports: the status port 0x64 and the data port 0x60.
class KeyboardControllerPorts {
  public:
    // Status bits: a byte waits for the host in the output buffer, and the controller has
    // not yet taken the host's last byte from its input buffer.
    static constexpr std::uint8_t kOutputBufferFull = 0x01;
    static constexpr std::uint8_t kInputBufferFull = 0x02;

    virtual ~KeyboardControllerPorts() = default;
    // Reads the status port.
    virtual std::uint8_t ReadStatus() = 0;
    // Writes the data port. A port reached through another driver may still refuse the
    // byte (the controller stayed busy); false then, and nothing went out.
    virtual bool WriteData(std::uint8_t byte) = 0;
};

// The lock that keeps the keyboard path (interrupt or dispatch level) and the control
// requests (the caller's thread) from seeing each other's half-done updates: interrupts
// disabled on Windows 9x, a spin lock on NT, a mutex in user space.
class SpinLock {
  public:
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

  private:
    std::mutex mutex_;
};

// A one-shot kernel timer with its deferred routine. Setting it again replaces the due
// time; the routine runs once when the time has passed.
class KernelTimer {
  public:
    virtual ~KernelTimer() = default;
    virtual void SetRoutine(std::function<void()> routine) = 0;
    virtual void Set(int delayMs) = 0;
};

// A kernel event object that a user-mode program waits on.
class KernelEvent {
  public:
    virtual ~KernelEvent() = default;
    virtual void Set() = 0;
};

// The object manager's side of a user-mode handle: the event it names, referenced with the
// caller's access checked, or nothing when the handle does not name an event the caller
// may signal. The reference is held as long as the returned pointer lives.
class ObjectManager {
  public:
    virtual ~ObjectManager() = default;
    virtual std::shared_ptr<KernelEvent> ReferenceEventByHandle(std::uint32_t handle) = 0;
};

}  // namespace zt::kernel
