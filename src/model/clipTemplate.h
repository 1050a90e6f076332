#pragma once

#include <memory>

namespace zt {

// The base of whatever the user has copied inside the program (a key sequence, copied
// keys). Nothing goes to the system clipboard; readers test the object's class first.
class TAbstractClipboardData {
public:
    virtual ~TAbstractClipboardData() = default;
};

// The one clipboard object of the process. Replace frees the previous object.
class ClipboardHolder {
public:
    void Replace(std::unique_ptr<TAbstractClipboardData> data) {
        if (data != nullptr && data.get() == data_.get()) {
            // Handed back the object it holds: keep it, and free it only once.
            static_cast<void>(data.release());
            return;
        }
        data_ = std::move(data);
    }
    TAbstractClipboardData* Get() const { return data_.get(); }

    // The object as a given class, or nullptr when the clipboard holds something else.
    template <typename T>
    T* As() const {
        return dynamic_cast<T*>(data_.get());
    }

private:
    std::unique_ptr<TAbstractClipboardData> data_;
};

ClipboardHolder& ClipboardData();

// Frees the object the clipboard holds and keeps the new one.
inline void ReplaceClipboardData(std::unique_ptr<TAbstractClipboardData> data) {
    ClipboardData().Replace(std::move(data));
}

}  // namespace zt
