// Event handler lists of Guis and controls: registration rules and the entries the event
// dispatcher runs.
#pragma once
#include <vector>
#include "exec/value.h"
#include "gui/control_types_parse.h"

namespace tdw {
class Object;
}

namespace tdw::gui {

struct HandlerEntry {
    IObject* callback = nullptr;  // a function object (referenced), or null with a method name
    String methodName;            // looked up in the Gui's event sink when callback is null
    int code = 0;                 // GuiEvent, or the numeric command/notify code
    bool isCommand = false, isNotify = false;
    int running = 0;              // threads running this handler (at most 1)
};

class HandlerList {
public:
    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList() { Clear(); }

    // AddRemove: 1 appends (or keeps the place of an existing entry for the same callback),
    // -1 inserts in front, 0 removes. Takes its own reference to the callback.
    void Update(IObject* callback, StringView methodName, int code, bool isCommand, bool isNotify, int addRemove);
    bool Has(int code, bool isCommand = false, bool isNotify = false) const;
    int CountOf(int code, bool isCommand = false, bool isNotify = false) const;
    void Clear();
    std::vector<HandlerEntry>& Entries() { return entries_; }

private:
    std::vector<HandlerEntry> entries_;
};

class GuiType;
class GuiControlType;

// OnEvent / OnCommand / OnNotify after the event or code has been resolved: validates the
// callback (p[1]) and AddRemove (p[2]), updates the list of the Gui (ctrl null) or control,
// and turns on the styles that make the window report the event.
ExecResult RegisterHandler(GuiType* gui, GuiControlType* ctrl, int code, bool isCommand, bool isNotify, int paramCount,
                           Value** p, int count);

// Stores every named control's submitted value as a property of `out`.
void SubmitInto(GuiType* gui, Object* out);

}  // namespace tdw::gui
