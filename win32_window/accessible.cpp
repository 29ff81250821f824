/*
 * Answers a request for a control's accessible object with a COM wrapper around the one Windows
 * supplies. AccessibleObject creates the standard object, wraps it together with the facts and
 * turns the wrapper into the message result. Questions about the control itself get their name,
 * description and role from the facts where these are given, and the facts' states are added to
 * Windows' own. Questions about child elements, and the remaining methods, go to the standard
 * object. The wrapper holds one reference to that object and releases it when its own count
 * reaches zero.
 */
#include "accessible.h"

#include <oleacc.h>

namespace {

// The type is checked first because lVal is one member of a union and means nothing under another
// type. Any other child id leaves the answer to Windows.
bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The caller owns the returned string and frees it with SysFreeString. The length is passed along,
// so the copy does not depend on a terminator.
HRESULT Text(const std::wstring& text, BSTR* answer)
{
    if (!answer)
        return E_POINTER;
    *answer = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *answer ? S_OK : E_OUTOFMEMORY;
}

// Windows' own object of the control, every question passed on to it but
// those that the facts answer.
class TAccessibleControl final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without adding one; Release gives it back.
    TAccessibleControl(IAccessible* standard, TAccessibleFacts facts)
        : standard_(standard),
          facts_(std::move(facts))
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        // These three are answered with the wrapper itself; passed on, they would hand the client
        // the standard object, without the facts.
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Other interfaces (text, value, identity) stay Windows' own.
        return standard_->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the member is gone after `delete this`.
        const ULONG left = --references_;
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override
    {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: what the facts say of the control itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // An empty name in the facts means none was given, so Windows' own name is used.
        if (IsSelf(child) && !facts_.Name.empty())
            return Text(facts_.Name, name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (IsSelf(child) && !facts_.Description.empty())
            return Text(facts_.Description, description);
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        // An unset role, or a question about a child, is left to Windows. The null check below is
        // needed only where this method fills in the answer itself.
        if (!IsSelf(child) || !facts_.Role)
            return standard_->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = *facts_.Role;
        return S_OK;
    }

    // The rest as Windows answers it.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT result = standard_->get_accState(child, state);
        // States are only added, never cleared: a standard state of 0x4 with 0x40 in the facts
        // reads 0x44. A failed call, or an answer that is not a plain number, is left as it came.
        if (SUCCEEDED(result) && IsSelf(child) && state && state->vt == VT_I4)
            state->lVal |= facts_.States;
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release, not by an outside delete or as a
    // local variable.
    ~TAccessibleControl() = default;

    // Starts at 1 for the creator, which AccessibleObject drops once the result is made.
    ULONG references_ = 1;
    IAccessible* standard_;
    // Held by value, so the wrapper can outlive the facts its creator passed in, as a client may
    // keep it long after the message.
    TAccessibleFacts facts_;
};

} // namespace

LRESULT AccessibleObject(HWND control, WPARAM wParam, LPARAM objectId, const TAccessibleFacts& facts)
{
    // The cast keeps the low 32 bits, so the negative OBJID_CLIENT matches however the value was
    // widened to an LPARAM. Other objects, and a failure to create the standard one, return 0.
    if (static_cast<LONG>(objectId) != OBJID_CLIENT)
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))))
        return 0;
    auto* accessible = new TAccessibleControl(standard, facts);
    const LRESULT result = LresultFromObject(IID_IAccessible, wParam, accessible);
    // LresultFromObject takes the references it needs, so the creator's own is given up here. If
    // it failed, this is the last one, and the wrapper and the standard object's reference go with
    // it.
    accessible->Release();
    return result;
}
