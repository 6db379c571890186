#pragma once

#include <windows.h>

#include <commctrl.h>
#include <oleauto.h>
#include <utility>

namespace tolvane::platform::win32 {

// Owns a Win32 or COM handle and gives it back with `Close` when it is destroyed or replaced. An empty
// (value-initialised, null) handle is never closed. Move-only: exactly one owner closes each handle.
template <class T, auto Close> class Owned {
public:
    Owned() = default;
    explicit Owned(T value) noexcept : mValue(value) {}
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept : mValue(other.release()) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    T get() const noexcept { return mValue; }
    // Gives up ownership without closing.
    [[nodiscard]] T release() noexcept { return std::exchange(mValue, T{}); }
    // Closes what is held and takes `value`.
    void reset(T value = T{}) noexcept {
        const T old = std::exchange(mValue, value);
        if (old != T{})
            Close(old);
    }
    // For an output parameter (RegOpenKeyEx, GetNames ...): closes what is held and gives the slot to
    // write the new handle into.
    T* receive() noexcept {
        reset();
        return &mValue;
    }
    explicit operator bool() const noexcept { return mValue != T{}; }

private:
    T mValue{};
};

using OwnedModule = Owned<HMODULE, &FreeLibrary>;
using OwnedKey = Owned<HKEY, &RegCloseKey>;
// A kernel object (process, thread, file, snapshot); INVALID_HANDLE_VALUE must be turned into null first.
using OwnedHandle = Owned<HANDLE, &CloseHandle>;
using OwnedBstr = Owned<BSTR, &SysFreeString>;
using OwnedSafeArray = Owned<SAFEARRAY*, &SafeArrayDestroy>;
using OwnedWindow = Owned<HWND, &DestroyWindow>;
using OwnedGdiObject = Owned<HGDIOBJ, &DeleteObject>;
using OwnedBitmap = Owned<HBITMAP, &DeleteObject>;
using OwnedFont = Owned<HFONT, &DeleteObject>;
using OwnedDc = Owned<HDC, &DeleteDC>;
using OwnedBrush = Owned<HBRUSH, &DeleteObject>;
using OwnedImageList = Owned<HIMAGELIST, &ImageList_Destroy>;

} // namespace tolvane::platform::win32
