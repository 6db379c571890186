#pragma once

#include <windows.h>

#include <commctrl.h>
#include <oleauto.h>
#include <utility>

namespace tolvane::platform::win32 {

namespace detail {
// Whether an owned value holds something: a handle is empty when null, a VARIANT when VT_EMPTY.
template <class T> bool Holds(const T& value) noexcept {
    return !(value == T{});
}
inline bool Holds(const VARIANT& value) noexcept {
    return V_VT(&value) != VT_EMPTY;
}
} // namespace detail

// Owns a Win32 or COM handle (or value, such as a VARIANT) and gives it back with `Close` when it is
// destroyed or replaced. An empty (value-initialised) one is never closed. Move-only: exactly one owner
// closes each handle.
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
        if (detail::Holds(old))
            Close(old);
    }
    // For an output parameter (RegOpenKeyEx, GetNames ...): closes what is held and gives the slot to
    // write the new handle into.
    T* receive() noexcept {
        reset();
        return &mValue;
    }
    explicit operator bool() const noexcept { return detail::Holds(mValue); }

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
using OwnedBrush = Owned<HBRUSH, &DeleteObject>;
using OwnedImageList = Owned<HIMAGELIST, &ImageList_Destroy>;
// A memory device context (CreateCompatibleDC).
using OwnedDc = Owned<HDC, &DeleteDC>;

inline void ReleaseScreenDc(HDC dc) noexcept {
    ReleaseDC(nullptr, dc);
}
// The screen's device context, for measuring.
using OwnedScreenDc = Owned<HDC, &ReleaseScreenDc>;
inline OwnedScreenDc GetScreenDc() noexcept {
    return OwnedScreenDc(GetDC(nullptr));
}

// A GDI object selected into a device context: the context and the object it held before.
struct Selection {
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
    bool operator==(const Selection&) const = default;
};
inline void Deselect(Selection selection) noexcept {
    SelectObject(selection.dc, selection.previous);
}
using OwnedSelection = Owned<Selection, &Deselect>;
// Selects `object` into `dc` until the owner goes; a selection that failed has nothing to put back.
inline OwnedSelection SelectInto(HDC dc, HGDIOBJ object) noexcept {
    HGDIOBJ previous = SelectObject(dc, object);
    return previous ? OwnedSelection({dc, previous}) : OwnedSelection();
}

inline void ClearVariant(VARIANT value) noexcept {
    VariantClear(&value);
}
// A VARIANT and what it holds (strings, arrays, object references).
using OwnedVariant = Owned<VARIANT, &ClearVariant>;

} // namespace tolvane::platform::win32
