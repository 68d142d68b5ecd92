#include "gui/gui_handlers.h"
#include "exec/text_compare.h"
#include "objects/iobject.h"

namespace tdw::gui {

namespace {
bool SameCallback(const HandlerEntry& e, IObject* cb, StringView method) {
    return cb ? e.callback == cb : (!e.callback && EqualsNoCase(e.methodName, method));
}
}  // namespace

void HandlerList::Update(IObject* cb, StringView method, int code, bool isCommand, bool isNotify, int addRemove) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        HandlerEntry& e = entries_[i];
        if (e.code != code || e.isCommand != isCommand || e.isNotify != isNotify || !SameCallback(e, cb, method)) continue;
        if (addRemove == 0) {
            if (e.callback) e.callback->Release();
            entries_.erase(entries_.begin() + long(i));
        } else if (addRemove < 0 && i != 0) {
            HandlerEntry moved = e;
            entries_.erase(entries_.begin() + long(i));
            entries_.insert(entries_.begin(), moved);
        }
        return;
    }
    if (addRemove == 0) return;
    HandlerEntry e;
    e.callback = cb;
    if (cb) cb->AddRef();
    e.methodName = String(method);
    e.code = code;
    e.isCommand = isCommand;
    e.isNotify = isNotify;
    if (addRemove < 0) entries_.insert(entries_.begin(), e);
    else entries_.push_back(e);
}

bool HandlerList::Has(int code, bool isCommand, bool isNotify) const { return CountOf(code, isCommand, isNotify) > 0; }

int HandlerList::CountOf(int code, bool isCommand, bool isNotify) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.code == code && e.isCommand == isCommand && e.isNotify == isNotify) ++n;
    return n;
}

void HandlerList::Clear() {
    std::vector<HandlerEntry> old;
    old.swap(entries_);
    for (auto& e : old)
        if (e.callback) e.callback->Release();
}

}  // namespace tdw::gui
