#include "interop/com_error.h"
#include "exec/errors.h"
#include "interop/com_text.h"

namespace tdw::com {

namespace {
constexpr size_t kMaxMessage = 4096;
}

String HexCode(uint32_t code) {
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t buf[8];
    int n = 0;
    do {
        buf[n++] = kDigits[code & 0xF];
        code >>= 4;
    } while (code);
    String out = u"0x";
    while (n) out += buf[--n];
    return out;
}

String SystemMessage(uint32_t code) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    String out;
    if (n && text) out.assign(Narrow(text), n);
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == u'\n' || out.back() == u'\r')) out.pop_back();
    return out;
}

HRESULT EffectiveError(HRESULT hr, EXCEPINFO* ei) {
    if (hr != DISP_E_EXCEPTION || !ei) return hr;
    if (ei->pfnDeferredFillIn) {
        ei->pfnDeferredFillIn(ei);
        ei->pfnDeferredFillIn = nullptr;
    }
    if (ei->wCode) return HRESULT(0x80040200u + ei->wCode);
    if (FAILED(ei->scode)) return ei->scode;
    return DISP_E_EXCEPTION;  // the server raised an exception but gave no code
}

String ComErrorMessage(HRESULT hr, EXCEPINFO* ei) {
    // The EXCEPINFO only means something when the server raised an exception.
    bool withInfo = ei && hr == DISP_E_EXCEPTION;
    hr = EffectiveError(hr, ei);
    String msg;
    if (hr == HRESULT(-1)) {
        msg = u"No valid COM object!";
    } else {
        msg = u"(" + HexCode(uint32_t(hr)) + u") ";
        String sys = SystemMessage(uint32_t(hr));
        msg += sys;
        if (withInfo) {
            if (!sys.empty()) msg += u'\n';
            msg += BstrView(ei->bstrDescription);
            msg += u"\nSource:\t";
            msg += BstrView(ei->bstrSource);
        }
    }
    if (ei) {
        SysFreeString(ei->bstrDescription);
        SysFreeString(ei->bstrSource);
        SysFreeString(ei->bstrHelpFile);
        ei->bstrDescription = ei->bstrSource = ei->bstrHelpFile = nullptr;
    }
    if (msg.size() > kMaxMessage) msg.resize(kMaxMessage);
    return msg;
}

ExecResult ComError(HRESULT hr, StringView extra, EXCEPINFO* ei) {
    String msg = ComErrorMessage(hr, ei);
    return ThrowError(ErrorClass::Error, msg, extra);
}

ExecResult ComError(HRESULT hr, ResultToken& result, StringView extra, EXCEPINFO* ei) {
    ExecResult r = ComError(hr, extra, ei);
    if (r != ExecResult::Fail && r != ExecResult::FatalError && r != ExecResult::ThreadExit) {
        result.SetEmpty();
        return result.result = ExecResult::Ok;
    }
    return result.result = r;
}

}  // namespace tdw::com
