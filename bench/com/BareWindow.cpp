// tolvane-bench-window: a bare Win32 program of ours that shows one window and ends when it is closed;
// tolvane-com-bench compares the server's start with its start. Started by COM (-Embedding) it is also a
// bare local server: its one object shows the window and the program ends when the object is released,
// so the benchmark can tell what COM's start of any local server costs from what the server adds.
#include <windows.h>

#include <objbase.h>

#include <cwchar>
#include <optional>
#include <exception>

#include "bench/com/BenchWindowClass.h"
#include "com/Apartment.h"

namespace {

HWND gWindow = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The object COM hands out: its last release closes the window, which ends the program.
class WindowObject final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown))
            return E_NOINTERFACE;
        *out = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override {
        if (--mReferences == 0 && gWindow)
            PostMessageW(gWindow, WM_CLOSE, 0, 0);
        return mReferences;
    }

private:
    ULONG mReferences = 0;
};

class WindowFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory))
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The factory lives as long as the program.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        ShowWindow(gWindow, SW_SHOW);
        return mObject.QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    WindowObject mObject;
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    const bool byCom = std::wcsstr(commandLine, L"Embedding") != nullptr;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TolvaneBenchWindow";
    if (!RegisterClassW(&windowClass))
        return 1;
    gWindow = CreateWindowExW(0, windowClass.lpszClassName, L"Bench window", WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, nullptr, nullptr, instance, nullptr);
    if (!gWindow)
        return 1;
    WindowFactory factory;
    DWORD registration = 0;
    std::optional<tolvane::com::Apartment> apartment;
    if (byCom) {
        try {
            apartment.emplace();
        } catch (const std::exception&) {
            return 1;
        }
        if (FAILED(CoRegisterClassObject(tolvane::bench::BenchWindowClass, &factory, CLSCTX_LOCAL_SERVER,
                                         REGCLS_SINGLEUSE, &registration)))
            return 1;
    } else {
        ShowWindow(gWindow, SW_SHOW);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (byCom)
        CoRevokeClassObject(registration);
    return 0;
}
