/*
 * Lets a portable Object be called through IDispatch, handing out DISPIDs from a per-object name
 * list and routing Invoke to InvokeByName, and converts in both directions between Objects and
 * IDispatch pointers. While it lives, each ObjectDispatch is entered in a process-wide map under
 * its IUnknown pointer, and that map is how ObjectOfDispatch finds the Object behind an interface
 * that comes back from another component.
 */
#include "com/ObjectDispatch.h"

#include <algorithm>
#include <map>

#include "com/ComErrors.h"
#include "com/DispatchBridge.h"
#include "com/DispatchObject.h"
#include "platform/win32/WideText.h"

namespace tolvane::com {

namespace {
// The live ObjectDispatch objects by their IUnknown identity, so that an object that comes back is
// recognised without a call to its apartment.
std::map<IUnknown*, ObjectDispatch*>& Live() {
    // Constructed on first use; the constructor adds entries and the destructor removes them, so
    // the map holds only objects not yet destroyed.
    static std::map<IUnknown*, ObjectDispatch*> live;
    return live;
}
} // namespace

ObjectDispatch::ObjectDispatch(ObjectRef object) : mObject(std::move(object)) {
    // Keyed by the IUnknown pointer that ObjectOfDispatch gets back from QueryInterface, so the
    // two must agree for a returning object to be recognised.
    Live()[static_cast<IUnknown*>(this)] = this;
}

ObjectDispatch::~ObjectDispatch() {
    Live().erase(static_cast<IUnknown*>(this));
}

HRESULT ObjectDispatch::QueryInterface(REFIID riid, void** object) {
    return Answer(riid, object, IID_IDispatch);
}

HRESULT ObjectDispatch::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT ObjectDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT ObjectDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    try {
        // Names are plain strings here, not BSTRs: no length prefix to rely on.
        const std::string name =
            platform::win32::ToUtf8(names[0] ? std::wstring_view(names[0]) : std::wstring_view());
        // The lookup ignores case, so asking for "Value" and then "value" yields the same DISPID.
        auto found = std::find_if(mNames.begin(), mNames.end(),
                                  [&](const auto& n) { return EqualsIgnoringCase(n, name); });
        if (found == mNames.end()) {
            // An unknown name is appended and never removed, so each DISPID given out stays valid
            // for the life of this object.
            mNames.push_back(name);
            found = std::prev(mNames.end());
        }
        // A DISPID is the name's position plus one: the first name asked for gets 1, the third new
        // name gets 3, and 0 is never given out.
        ids[0] = static_cast<DISPID>(found - mNames.begin()) + 1;
    } catch (...) {
        return HresultOfCurrentException("IDispatch.GetIDsOfNames");
    }
    // Named arguments are not supported: their names are unknown.
    std::fill(ids + 1, ids + count, DISPID_UNKNOWN);
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT ObjectDispatch::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    // Rejects 0, negative and unassigned DISPIDs before mNames is indexed.
    if (id < 1 || static_cast<size_t>(id) > mNames.size())
        return DISP_E_MEMBERNOTFOUND;
    // The name is copied rather than referenced, because a call made during InvokeByName may ask
    // for a new name and reallocate mNames.
    const std::string name = mNames[static_cast<size_t>(id) - 1];
    // Holds this object for the whole call, so that it outlives a callee that drops the last other
    // reference to it.
    const ComPtr<IDispatch> self(this);
    return InvokeByName(*mObject, name, flags, params, result, exception, argumentError);
}

ComPtr<IDispatch> DispatchFromObject(const ObjectRef& object) {
    if (!object)
        return nullptr;
    // An Object that wraps another component's IDispatch gives back that interface instead of
    // being wrapped a second time.
    if (const auto* remote = dynamic_cast<const DispatchObject*>(object.Get()))
        return ComPtr<IDispatch>(remote->Dispatch());
    return MakeCom<ObjectDispatch>(object);
}

ObjectRef ObjectOfDispatch(IDispatch* dispatch) {
    ComPtr<IUnknown> identity;
    // Asks for IUnknown to compare COM identities, since the IDispatch pointer passed in need not
    // equal the key the constructor stored.
    if (!dispatch || FAILED(dispatch->QueryInterface(IID_PPV_ARGS(&identity))))
        return nullptr;
    const auto found = Live().find(identity.Get());
    return found == Live().end() ? nullptr : found->second->Wrapped();
}

} // namespace tolvane::com
