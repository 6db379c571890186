#pragma once

#include <windows.h>

#include <atomic>
#include <commctrl.h>
#include <oleauto.h>
#include <type_traits>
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
// GDI objects, image lists and device contexts are counted while owned: wine does not count them per
// process, and the soak test bounds the server's through these counts.
template <class T>
inline constexpr bool kCounted =
    std::is_same_v<T, HBITMAP> || std::is_same_v<T, HFONT> || std::is_same_v<T, HBRUSH> ||
    std::is_same_v<T, HIMAGELIST> || std::is_same_v<T, HDC>;
} // namespace detail

// Owns a Win32 or COM handle (or value, such as a VARIANT) and gives it back with `Close` when it is
// destroyed or replaced. An empty (value-initialised) one is never closed. Move-only: exactly one owner
// closes each handle.
template <class T, auto Close> class Owned {
    static constexpr bool kCounted = detail::kCounted<T>;

public:
    Owned() = default;
    explicit Owned(T value) noexcept : mValue(value) { Count(value, +1); }
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept : mValue(std::exchange(other.mValue, T{})) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            const T old = std::exchange(mValue, std::exchange(other.mValue, T{}));
            Dispose(old);
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    T get() const noexcept { return mValue; }
    // Gives up ownership without closing.
    [[nodiscard]] T release() noexcept {
        const T value = std::exchange(mValue, T{});
        Count(value, -1);
        return value;
    }
    // Closes what is held and takes `value`.
    void reset(T value = T{}) noexcept {
        const T old = std::exchange(mValue, value);
        Count(value, +1);
        Dispose(old);
    }
    // For an output parameter (RegOpenKeyEx, GetNames ...): closes what is held and gives the slot to
    // write the new handle into. Not for counted handles, whose arrival it could not see.
    T* receive() noexcept requires(!kCounted) {
        reset();
        return &mValue;
    }
    explicit operator bool() const noexcept { return detail::Holds(mValue); }

    // How many handles of this kind the process holds through owners now.
    static long Live() noexcept requires kCounted { return sLive.load(std::memory_order_relaxed); }

private:
    static void Count(const T& value, long step) noexcept {
        if constexpr (kCounted) {
            if (detail::Holds(value))
                sLive.fetch_add(step, std::memory_order_relaxed);
        }
    }
    static void Dispose(T old) noexcept {
        if (detail::Holds(old)) {
            Count(old, -1);
            Close(old);
        }
    }

    T mValue{};
    static inline std::atomic<long> sLive{0};
};

using OwnedModule = Owned<HMODULE, &FreeLibrary>;
using OwnedKey = Owned<HKEY, &RegCloseKey>;
// A kernel object (process, thread, file, snapshot); INVALID_HANDLE_VALUE must be turned into null first.
using OwnedHandle = Owned<HANDLE, &CloseHandle>;
using OwnedBstr = Owned<BSTR, &SysFreeString>;
using OwnedSafeArray = Owned<SAFEARRAY*, &SafeArrayDestroy>;
using OwnedWindow = Owned<HWND, &DestroyWindow>;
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
