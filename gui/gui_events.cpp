#include "gui/gui_events.h"
#include <shellapi.h>
#include <memory>
#include "app/thread_launch.h"
#include "exec/thread_state.h"
#include "gui/gui_show.h"
#include "gui/gui_type.h"
#include "gui/window_options_parse.h"
#include "objects/array.h"
#include "objects/invoke_util.h"
#include "objects/value_util.h"

namespace tdw::gui {

namespace {

constexpr WPARAM kPayloadFlag = 0x80;
// The event byte of a queued OnCommand notification (its code travels in lParam).
constexpr int kCommandEvent = 0x7E;

// Handlers now running (the limit is one thread per handler).
struct RunningKey {
    const void* list;
    IObject* callback;
    String method;
};
std::vector<RunningKey>& Running() {
    static std::vector<RunningKey> running;
    return running;
}
bool IsRunning(const void* list, const HandlerEntry& e) {
    for (auto& r : Running())
        if (r.list == list && r.callback == e.callback && r.method == e.methodName) return true;
    return false;
}

Value ControlOrEmpty(GuiType* gui, int index) {
    if (index >= 0 && size_t(index) < gui->controls.size()) return Value::FromObject(gui->controls[size_t(index)]);
    return Value();
}

Value FileArray(HDROP drop) {
    auto* arr = new Array();
    UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        UINT len = DragQueryFileW(drop, i, nullptr, 0);
        String path(len, u'\0');
        DragQueryFileW(drop, i, reinterpret_cast<wchar_t*>(path.data()), len + 1);
        arr->AppendValue(Value(path));
    }
    return Value::AdoptObject(arr);
}

// Calls one handler; false when it failed or the thread is exiting.
ExecResult CallHandler(GuiType* gui, const HandlerEntry& e, std::vector<Value>& args, ResultToken& result) {
    std::vector<Value*> ptrs;
    for (auto& a : args) ptrs.push_back(&a);
    if (e.callback) return app::CallCallback(result, e.callback, ptrs.data(), int(ptrs.size()));
    if (!gui->eventSink) return ExecResult::Ok;
    Value sink = Value::FromObject(gui->eventSink);
    return InvokeValueOrFail(result, sink, kInvokeCall, e.methodName.c_str(), ptrs.data(), int(ptrs.size()));
}

}  // namespace

void PostGuiEvent(GuiType* gui, int controlIndex, GuiEvent e, LPARAM info, int state, EventPayload* payload) {
    if (!gui || !gui->hwnd) {
        if (payload && payload->drop) DragFinish(payload->drop);
        delete payload;
        return;
    }
    WPARAM w = (WPARAM(e) & 0x7F) | (payload ? kPayloadFlag : 0) | (WPARAM(uint8_t(int8_t(state))) << 8) |
               (WPARAM(controlIndex & 0xFFFF) << 16);
    PostMessageW(gui->hwnd, kMsgGuiEvent, w, payload ? LPARAM(payload) : info);
}

bool HandleGuiEventMessage(HWND hwnd, WPARAM w, LPARAM l) {
    std::unique_ptr<EventPayload> payload((w & kPayloadFlag) ? reinterpret_cast<EventPayload*>(l) : nullptr);
    auto finishDrop = [&] {
        if (payload && payload->drop) DragFinish(payload->drop);
        if (payload) payload->drop = nullptr;
        return false;
    };
    GuiEvent e = GuiEvent(w & 0x7F);
    int state = int(int8_t((w >> 8) & 0xFF));
    int index = int(HIWORD(w));
    GuiType* gui = GuiFromWindow(hwnd);
    if (!gui) return finishDrop();
    GuiControlType* ctrl = nullptr;
    if (index != kGuiPseudoIndex) {
        if (size_t(index) >= gui->controls.size()) return finishDrop();
        ctrl = gui->controls[size_t(index)];
    }
    HandlerList& list = ctrl ? ctrl->handlers : gui->handlers;
    bool command = int(e) == kCommandEvent && ctrl;
    int wanted = command ? int(l) : int(e);
    if (!list.Has(wanted, command, false)) {
        if (e == GuiEvent::Close && !ctrl) HideGui(gui);
        return finishDrop();
    }
    if (!app::CanLaunchThread(0)) return finishDrop();

    // The Gui and control stay alive while their handlers run, even if one destroys them.
    Value guiHold = Value::FromObject(gui);
    Value self = ctrl ? Value::FromObject(ctrl) : guiHold;
    std::vector<Value> args{self};
    LPARAM info = payload ? LPARAM(payload->item) : command ? 0 : l;
    switch (command ? GuiEvent::None : e) {
        case GuiEvent::Close: case GuiEvent::Escape: break;
        case GuiEvent::Size:
            args.push_back(Value(state));
            args.push_back(Value(gui->Unscale(int(LOWORD(info)))));
            args.push_back(Value(gui->Unscale(int(HIWORD(info)))));
            break;
        case GuiEvent::DropFiles:
            args.push_back(ControlOrEmpty(gui, payload ? payload->control : -1));
            args.push_back(payload && payload->drop ? FileArray(payload->drop) : Value());
            args.push_back(Value(payload ? payload->x : 0));
            args.push_back(Value(payload ? payload->y : 0));
            break;
        case GuiEvent::ContextMenu:
            if (!ctrl) args.push_back(ControlOrEmpty(gui, payload ? payload->control : -1));
            args.push_back(Value(payload ? payload->item : 0));
            args.push_back(Value(payload && payload->rightClick ? 1 : 0));
            args.push_back(Value(payload ? payload->x : 0));
            args.push_back(Value(payload ? payload->y : 0));
            break;
        case GuiEvent::ItemCheck: case GuiEvent::ItemExpand:
            args.push_back(Value(int64_t(info)));
            args.push_back(Value(state));
            break;
        case GuiEvent::None: break;  // OnCommand: the control only
        default:
            args.push_back(Value(int64_t(info)));
            if (e == GuiEvent::ItemSelect && ctrl && ctrl->type == CtrlType::ListView) args.push_back(Value(state));
            if (e == GuiEvent::Click && ctrl && ctrl->type == CtrlType::Link)
                args.push_back(Value(payload ? StringView(payload->text) : StringView()));
            break;
    }
    // A second drop is not queued while the handlers of this one run.
    bool dropStyleRemoved = false;
    if (e == GuiEvent::DropFiles && gui->hwnd) {
        LONG_PTR ex = GetWindowLongPtrW(gui->hwnd, GWL_EXSTYLE);
        if (ex & WS_EX_ACCEPTFILES) {
            SetWindowLongPtrW(gui->hwnd, GWL_EXSTYLE, ex & ~WS_EX_ACCEPTFILES);
            dropStyleRemoved = true;
        }
    }

    // Snapshot of the entries: handlers may add or remove entries while they run.
    std::vector<HandlerEntry> entries;
    for (const HandlerEntry& h : list.Entries())
        if (h.code == wanted && h.isCommand == command && !h.isNotify) {
            entries.push_back(h);
            if (h.callback) h.callback->AddRef();
        }

    app::StartThread(0);
    // A_EventInfo: the event's number for control events (row, item, part…).
    CurrentThread().eventInfo = ctrl ? int64_t(info) : 0;
    Value eventResult;
    const void* listKey = &list;
    for (HandlerEntry& h : entries) {
        if (IsRunning(listKey, h)) continue;
        Running().push_back({listKey, h.callback, h.methodName});
        ResultToken result;
        ExecResult r = CallHandler(gui, h, args, result);
        auto& run = Running();
        for (size_t i = run.size(); i-- > 0;)
            if (run[i].list == listKey && run[i].callback == h.callback && run[i].method == h.methodName) {
                run.erase(run.begin() + long(i));
                break;
            }
        if (IsAbort(r)) break;
        Value v = Resolve(result.value);
        if (!(v.IsString() && v.text().empty()) && !v.IsOmitted()) {
            eventResult = v;
            break;
        }
    }
    for (HandlerEntry& h : entries)
        if (h.callback) h.callback->Release();

    if (e == GuiEvent::Close && !ctrl && gui->hwnd) {
        Value n;
        bool keep = ValueToNumber(eventResult, n) && ValueTruth(n);
        if (!keep) HideGui(gui);
    }
    if (dropStyleRemoved && gui->hwnd && gui->handlers.Has(int(GuiEvent::DropFiles)))
        SetWindowLongPtrW(gui->hwnd, GWL_EXSTYLE, GetWindowLongPtrW(gui->hwnd, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
    finishDrop();
    app::EndThread();
    return true;
}

void PostCommandEvent(GuiControlType* ctrl, int code) {
    if (ctrl->gui && ctrl->handlers.Has(code, true, false))
        PostGuiEvent(ctrl->gui, ctrl->index, GuiEvent(kCommandEvent), LPARAM(code));
}

bool RunNotifyHandlers(GuiControlType* ctrl, int code, LPARAM data, LRESULT& out) {
    GuiType* gui = ctrl->gui;
    if (!gui || !ctrl->handlers.Has(code, false, true)) return false;
    if (!app::CanLaunchThread(0)) return false;
    std::vector<HandlerEntry> entries;
    for (const HandlerEntry& h : ctrl->handlers.Entries())
        if (h.code == code && h.isNotify) {
            entries.push_back(h);
            if (h.callback) h.callback->AddRef();
        }
    Value guiHold = Value::FromObject(gui);
    std::vector<Value> args{Value::FromObject(ctrl), Value(int64_t(data))};
    bool returned = false;
    app::StartThread(0);
    for (HandlerEntry& h : entries) {
        ResultToken result;
        ExecResult r = CallHandler(gui, h, args, result);
        if (IsAbort(r)) break;
        Value v = Resolve(result.value);
        if (!(v.IsString() && v.text().empty()) && !v.IsOmitted()) {
            out = LRESULT(ValueToInteger(v));
            returned = true;
            break;
        }
    }
    for (HandlerEntry& h : entries)
        if (h.callback) h.callback->Release();
    app::EndThread();
    return returned;
}

bool TranslateGuiKeyboardMessage(MSG* msg) {
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !msg->hwnd) return false;
    HWND top = GetAncestor(msg->hwnd, GA_ROOT);
    GuiType* gui = GuiFromWindow(top);
    if (!gui) {
        // A Gui that is itself a child window (the Parent option).
        for (HWND h = msg->hwnd; h && !gui; h = GetParent(h)) gui = GuiFromWindow(h);
        if (!gui) return false;
        top = gui->hwnd;
    }
    return IsDialogMessageW(top, msg) != 0;
}

}  // namespace tdw::gui
