#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/CreateObject.h"
#include "automation/Object.h"
#include "automation/Ref.h"
#include "common/TestSystem.h"
#include "forms/Controls.h"
#include "forms/OperatorScript.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/Operator.h"
#include "host/HostNames.h"
#include "platform/Locale.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "platform/portable/PortableScreen.h"
#include "support/StringRes.h"

namespace tolvane::test {

// The host's context server, knowing the contexts a test gives it and counting the questions.
class FakeContextServer : public NativeObject<FakeContextServer> {
public:
    explicit FakeContextServer(std::vector<std::string> contexts) : mContexts(std::move(contexts)) {}

    static std::span<const Member<FakeContextServer>> Members() {
        static const Member<FakeContextServer> members[] = {
            {host::contextserver::GetContext, InvokeKind::Method, 1, 1,
             [](FakeContextServer& s, Args a) {
                 const std::string name = CStr(a[0]);
                 s.mAsked.push_back(name);
                 for (const std::string& known : s.mContexts)
                     if (known == name)
                         return Variant(ObjectRef(MakeRef<FakeContextServer>(std::vector<std::string>{})));
                 return Variant(ObjectRef());
             }},
        };
        return members;
    }

    std::vector<std::string> mAsked;

private:
    std::vector<std::string> mContexts;
};

// Registers the context server for the test's lifetime; the last one created stays readable.
class ContextServerScope {
public:
    explicit ContextServerScope(std::vector<std::string> contexts) {
        RegisterClassFactory(std::string(host::progid::ContextServer), [this, contexts] {
            mLast = MakeRef<FakeContextServer>(contexts);
            return ObjectRef(mLast.Get());
        });
    }
    ~ContextServerScope() { UnregisterClassFactory(host::progid::ContextServer); }
    ContextServerScope(const ContextServerScope&) = delete;
    ContextServerScope& operator=(const ContextServerScope&) = delete;

    const FakeContextServer* Last() const { return mLast.Get(); }

private:
    Ref<FakeContextServer> mLast;
};

// A headless screen of 1024 x 768 pixels at 15 twips per pixel, the English texts, the US locale and
// a host whose context server has no machine context.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        auto screen = std::make_unique<platform::portable::PortableScreen>();
        mScreenView = screen.get();
        mScreen = std::make_unique<platform::ScopedService<platform::Screen>>(std::move(screen));
        modStringRes::InitResStrings();
        int32_t lcid = 1033;
        modStringRes::SetResLanguage(lcid);
    }
    ~UiTest() override { modStringRes::ReleaseResStrings(); }

    void SetScreenPixels(int width, int height) { mScreenView->SetSize(width, height); }
    int Beeps() const { return mSystem.Beeps(); }

    forms::headless::HeadlessWindowSystem ws;
    forms::WindowSystemScope scope{ws};
    forms::OperatorDriver& op = ws.Operator();
    platform::ScopedLocale locale{platform::LocaleForLcid(1033)};
    ContextServerScope host{{}};

private:
    // The text libraries' folder is the executable's folder.
    TestSystemScope mSystem{TOLVANE_UI_RESOURCE_DIR};
    platform::portable::PortableScreen* mScreenView = nullptr;
    std::unique_ptr<platform::ScopedService<platform::Screen>> mScreen;
};

} // namespace tolvane::test
